#include "weave/LoadDriver.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "gedcom/charset/Blob.h"
#include "platform/FileEncoding.h"
#include "store/ChangeMarks.h"
#include "store/ChangeTests.h"
#include "store/CodePageFit.h"
#include "store/ProjectLoader.h"
#include "store/ProjectValueLines.h"
#include "store/ProjectWriter.h"
#include "store/RecordStore.h"
#include "store/RecoverySave.h"
#include "weave/ProjectRecognition.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The folders an import may write into in the project's folder. They may also hold what was
// there before (another project's files, the user's own), so a failed import takes out of them
// only what was not there when it began.
const QStringList ImportMadeFolders = {QString::fromUtf16(BlobCacheFolderName),
                                       QString::fromUtf16(InternetCacheFolderName),
                                       QStringLiteral("Image Cache")};

// Every entry below the import's folders of projectFolder, as paths relative to it.
QSet<QString> ImportFolderEntries(const QString& projectFolder)
{
    QSet<QString> entries;
    const QDir root(projectFolder);
    for (const QString& made : ImportMadeFolders) {
        const QString top = projectFolder + made;
        if (!QFileInfo(top).isDir())
            continue;
        entries.insert(made);
        QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.insert(root.relativeFilePath(it.next()));
    }
    return entries;
}

} // namespace

LoadDriver::LoadDriver(ProjectFiles files, CompanionLists& lists, LoadWindow& window)
    : files_(files), lists_(lists), window_(window)
{
    SetDefaultImportOpts(options_);
}

QString LoadDriver::gui(const char* english) const
{
    return files_.context.GuiStr(QString::fromLatin1(english));
}

bool LoadDriver::flagActive() const
{
    return files_.context.flags().processActive;
}

void LoadDriver::resetMain()
{
    files_.store.ResetTables();
    files_.state.View = ViewState{};
    window_.resetMain();
}

LoadResult LoadDriver::GetFileData(const LoadRequest& request)
{
    return Guard(files_.context.errorReporter(),
                 ErrorSite(QStringLiteral("RTWVMain"), QStringLiteral("GetFileData")),
                 LoadResult::Stopped, [&] {
                     ProjectState& state = files_.state;
                     RunFlags& run = files_.context.flags();
                     window_.lockForLoad();
                     run.processActive = true;
                     resetMain();
                     state.DataChanged = false;
                     state.RecoverChanged = false;
                     state.MergeAnalysisRunning = false;
                     projectFormatLoaded_ = false;
                     readingGedcom_ = request.ReadingGedcom;
                     // A rebuild reads back the project's own export, which may rightly hold no
                     // one.
                     importCheck_ = request.ReadingGedcom && !state.RebuildActive;

                     if (request.ReadingGedcom) {
                         entriesBefore_ = ImportFolderEntries(state.ProjectFolder);
                         readGedcom(request.ImportGedFile);
                         if (request.EncodingFromData)
                             chooseEncodingFor(request.ImportGedFile);
                     } else {
                         const std::optional<bool> format =
                             IsProjectFileFormat(files_.context, state.ProjectFile, files_.ansi);
                         if (!format.has_value())
                             run.processActive = false; // the reporter has told why
                         else if (*format)
                             readProject();
                         else
                             readUnrecognised();
                     }

                     if (run.formsUnloaded)
                         return LoadResult::Stopped;
                     window_.refresh();
                     if (!run.processActive) {
                         if (!state.RebuildActive)
                             window_.statusError(gui("Canceled"));
                         return fail();
                     }
                     if (importCheck_ && files_.store.active().IndiRecords.count() == 0) {
                         window_.statusError(
                             gui("No individuals.  Possibly not a valid GEDCOM file"));
                         return fail();
                     }
                     return succeed();
                 });
}

void LoadDriver::ReadProjectFile()
{
    ProjectState& state = files_.state;
    InitRTPSChangesFlags(files_.store);
    state.DataChanged = false;
    state.RecoverChanged = false;
    files_.store.ResetTables();
    LoadProject(files_);
    if (flagActive() || files_.context.flags().formsUnloaded)
        return;
    state.View.CurrentIndi = 0;
    state.View.CurrentFam = 0;
    window_.resetMain();
}

void LoadDriver::readProject()
{
    ProjectState& state = files_.state;
    if (FileExists(RecoveryCopyFile(state)))
        offerRecovery();
    ReadProjectFile();
    if (state.LastGoodRestored) {
        files_.context.flags().processActive = true;
        ReadProjectFile();
    }
    projectFormatLoaded_ = true;
    // Used or not, the recovery set has served once the project is loaded.
    if (flagActive())
        DeleteRecoverySet(files_.context, state);
}

void LoadDriver::offerRecovery()
{
    const ProjectState& state = files_.state;
    const QString text = gui("Your previous session was interrupted)) the data can be recovered.") +
                         CrLf + CrLf +
                         gui("Press \"Yes\" to recover the interrupted session data.") + CrLf +
                         gui("Press \"No\" to use the saved project data.");
    const QString title = QFileInfo(FileFromPath(state.ProjectFile)).completeBaseName();
    if (files_.context.shell().messageBox(text, title, MessageButtons::YesNo,
                                          MessageIcon::Exclamation) == MessageResult::Yes)
        RestoreRecoverySet(files_.context, state);
}

// A project file in no project format: GEDCOM text of its own (an import that did not finish)
// is read and then saved in the project format; anything else is damaged, reported, and
// replaced only by its last good copy if the user asks for it.
void LoadDriver::readUnrecognised()
{
    ProjectState& state = files_.state;
    if (HoldsGedcomText(state.ProjectFile, files_.ansi)) {
        readingGedcom_ = true;
        importCheck_ = true;
        readGedcom(state.ProjectFile);
        chooseEncodingFor(state.ProjectFile);
        if (flagActive()) {
            markChanged(state);
        }
        return;
    }
    state.LastGoodRestored = false;
    OfferLastGoodCopy(files_);
    if (state.LastGoodRestored &&
        IsProjectFileFormat(files_.context, state.ProjectFile, files_.ansi).value_or(false)) {
        ReadProjectFile();
        projectFormatLoaded_ = true;
        return;
    }
    files_.context.flags().processActive = false;
}

void LoadDriver::readGedcom(const QString& path)
{
    GedcomLoad load;
    load.options = options_;
    load.ReadingGedcom = true;
    load.RebuildActive = files_.state.RebuildActive;
    load.CacheFolder = files_.state.ProjectFolder;
    GedcomReader reader(files_.store, load, parserHooks_, &files_.progress, files_.ansi);
    reader.ReadGEDCOMFile(path);
    notices_ = std::move(load.notices);
    dropped_ = std::move(load.dropped);
}

// A GEDCOM file opened as a project keeps the encoding of its file, UTF-8 or UTF-16LE; any other
// file makes an ANSI project, unless the code page cannot hold a letter of its data: then the
// project is UTF-16LE, which holds every letter.
void LoadDriver::chooseEncodingFor(const QString& gedcom)
{
    qint16 code = GetFileEncoding(gedcom);
    if (ProjectTextEncoding(code) == TextEncoding::Ansi)
        code = SlotFitsCodePage(files_.store, files_.ansi) ? qint16(EncodingAnsiCrLf)
                                                           : qint16(EncodingUtf16LEBom);
    files_.state.ProjectEncoding = code;
}

void LoadDriver::chooseCurrentIndividual()
{
    ViewState& view = files_.state.View;
    const RecordStore& store = files_.store;
    if (view.CurrentIndi != 0)
        return;
    if (store.active().IndiRecords.count() > 0)
        view.CurrentIndi = 1;
    for (const QString& bookmark : lists_.BookmarkItems) {
        if (const Row row = store.GetITableInd(BracketedId(bookmark)); row > 0) {
            view.CurrentIndi = row;
            return;
        }
    }
}

// The record lists of a GEDCOM read; false when the user cancelled them.
bool LoadDriver::loadLists()
{
    if (projectFormatLoaded_)
        return true;
    RunContext& context = files_.context;
    if (!context.flags().hostMode) {
        const QString step = files_.state.RebuildActive
                                 ? gui("Step 3 of 4: Re-indexing individuals")
                                 : gui("Indexing individuals");
        files_.progress.setStep(step + QStringLiteral("..."));
        files_.progress.setBar(0);
        CheckStop(context);
    }
    if (files_.hooks.LoadIndiList)
        files_.hooks.LoadIndiList();
    if (files_.hooks.LoadFamList)
        files_.hooks.LoadFamList();
    return flagActive();
}

LoadResult LoadDriver::succeed()
{
    ProjectState& state = files_.state;
    lists_.BookmarkItems = LoadFavorites(files_.context, state, files_.store, names_, files_.ansi);
    lists_.ToDoItems = LoadToDos(files_.context, state, files_.store, names_, files_.ansi);
    chooseCurrentIndividual();
    if (!loadLists()) {
        if (!state.RebuildActive)
            window_.statusError(gui("Canceled"));
        return fail();
    }
    if (state.DataChanged)
        SaveProject(files_);
    files_.progress.unload();
    files_.context.flags().processActive = false;
    files_.progress.statusReady();
    window_.showLoaded(LoadedProject{projectFormatLoaded_, state.RebuildActive});
    return LoadResult::Loaded;
}

LoadResult LoadDriver::fail()
{
    ProjectState& state = files_.state;
    files_.progress.unload();
    if (readingGedcom_ && !FileExists(state.ProjectFile))
        removeFailedProjectFolder();
    state.RebuildActive = false;
    lists_ = CompanionLists{};
    state.ProjectBaseName.clear();
    resetMain();
    files_.context.flags().processActive = false;
    window_.showEmpty();
    return LoadResult::Failed;
}

// The folder of a new project whose import failed goes, with what the import made in it. What
// was there before the import (the user's own files, another project's) stays as it is.
void LoadDriver::removeFailedProjectFolder()
{
    const QString folder = files_.state.ProjectFolder;
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return;
    QStringList made;
    for (const QString& entry : ImportFolderEntries(folder))
        if (!entriesBefore_.contains(entry))
            made << entry;
    // The deepest first, so that a folder is empty when its turn comes.
    std::sort(made.begin(), made.end(),
              [](const QString& a, const QString& b) { return a.count(u'/') > b.count(u'/'); });
    QDir root(folder);
    for (const QString& entry : made) {
        if (QFileInfo(folder + entry).isDir() && !QFileInfo(folder + entry).isSymLink())
            root.rmdir(entry);
        else
            root.remove(entry);
    }
    KillFolder(folder);
}

void SaveImportedProject(ProjectFiles& files)
{
    markChanged(files.state);
    SaveProject(files);
}

} // namespace rw
