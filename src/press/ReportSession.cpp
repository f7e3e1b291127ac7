#include "press/ReportSession.h"

#include "core/ErrorReporter.h"
#include "gedcom/charset/Locale.h"
#include "platform/Registry.h"
#include "press/WebReportLink.h"
#include "report/indexes/DescriptorFiles.h"
#include "report/language/CustomLanguage.h"
#include "report/language/IntroTemplate.h"
#include "report/language/LanguageFiles.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/ImageStore.h"
#include "report/model/LoaderOptions.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/OptionRanges.h"
#include "report/options/ReportSettingsFile.h"
#include "report/population/Population.h"
#include "report/population/PopulationAnalysis.h"
#include "store/ChangeTests.h"
#include "store/ProjectLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace rw {

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool IsProjectFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(u"rtwv", Qt::CaseInsensitive) == 0;
}

// A line of the processing log as one line: its line breaks become blanks; its leading blanks,
// which set the lines of a block in under its head, stay as they are.
QString LogLine(const QString& line)
{
    QString one = line;
    one.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    one.replace(u'\r', u' ');
    one.replace(u'\n', u' ');
    while (one.endsWith(u' '))
        one.chop(1);
    return one;
}

// The picture shown in place of one that is missing.
QString NoPictureFile(const DataFolders& folders)
{
    return QDir(folders.RTPSCommonFolder).filePath(QStringLiteral("nopic.jpg"));
}

// The folders a run reads its section list, introduction, pictures ... from, for a report in
// that language.
ReportRunRequest RunRequestFrom(const DataFolders& folders, const QString& reportLanguage)
{
    ReportRunRequest request;
    request.sectionFile = QDir(folders.IniPath()).filePath(QStringLiteral("rtps.sec"));
    request.defaultSectionSet =
        QDir(folders.RTPSUserFolder).filePath(QStringLiteral("Custom Sections/custom.con"));
    request.customFolder = QDir(folders.RTPSUserFolder).filePath(QStringLiteral("Custom Sections"));
    request.introTemplate = IntroTemplatePath(GetIntroFilename(reportLanguage, false),
                                              folders.CustomFilesFolder, folders.RTPSCommonFolder);
    request.volumeFootFile = QDir(folders.CustomFilesFolder).filePath(QStringLiteral("volume.txt"));
    request.htmlTemplatesFolder =
        QDir(folders.RTPSCommonFolder).filePath(QStringLiteral("HTML Templates"));
    request.customFilesFolder = folders.CustomFilesFolder;
    request.noPictureFile = NoPictureFile(folders);
    request.imageStoreFolder = folders.ImageStoreFolder;
    return request;
}

// The logo of the host program's maker, which a report made in host mode shows at the foot of
// its front page, from the program folder.
constexpr char PartnerLogoFileName[] = "verodudavar.edu";

} // namespace

QString MakeOutputFolder(const QString& path)
{
    if (path.isEmpty())
        throw SessionFailure{QStringLiteral("No output folder given")};
    QDir dir(path);
    if (!dir.exists() && !QDir().mkpath(path))
        throw SessionFailure{QStringLiteral("Cannot make the output folder %1").arg(path)};
    if (!QFileInfo(dir.absolutePath()).isWritable())
        throw SessionFailure{QStringLiteral("Cannot write into the output folder %1").arg(path)};
    return dir.absolutePath();
}

MadeOutputFolders::MadeOutputFolders(const QString& path)
{
    if (!path.isEmpty()) {
        for (QDir dir(QDir(path).absolutePath()); !dir.exists();
             dir.setPath(QFileInfo(dir.path()).path())) {
            made_.prepend(dir.path());
            if (dir.isRoot())
                break;
        }
    }
    MakeOutputFolder(path);
}

MadeOutputFolders::~MadeOutputFolders()
{
    for (qsizetype i = made_.size() - 1; i >= 0; --i)
        if (!QDir().rmdir(made_[i]))
            break; // not empty: what holds it holds the folders above too
}

DataFolders ReportDataFolders(bool hostMode, const QString& programFolder)
{
    const Registry registry;
    DataFolders folders;
    SetRTPSFileLocations(folders, ReadDataFolderSettings(registry, programFolder, hostMode));
    return folders;
}

void RequireReadableFile(const QString& path, const char* kind)
{
    const QFileInfo info(path);
    QString why;
    if (info.isDir()) {
        why = QStringLiteral("it is a folder");
    } else if (!info.exists() && !info.isSymLink()) {
        why = QStringLiteral("no such file");
    } else if (!info.exists()) {
        why = QStringLiteral("it is a link to nothing");
    } else if (!info.isFile()) {
        // A pipe or a device is not opened: reading one may never end.
        why = QStringLiteral("it is not a regular file");
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            why = file.errorString();
    }
    if (!why.isEmpty())
        throw SessionFailure{QStringLiteral("Cannot open the %1 file %2: %3")
                                 .arg(QLatin1StringView(kind), Native(path), why)};
}

void RequireLoaded(const QString& path, const LoadOutcome& outcome)
{
    if (outcome.loaded)
        return;
    QString message = outcome.message.simplified();
    if (message.isEmpty())
        throw SessionFailure{QStringLiteral("The load was cancelled.")};
    if (!outcome.title.isEmpty())
        message = outcome.title + QStringLiteral(": ") + message;
    // "No Data: This is an empty file." says which file only with its name.
    if (!message.contains(path))
        message = path + QStringLiteral(": ") + message;
    throw SessionFailure{message};
}

ReportSession::ReportSession() : phrases_(std::make_unique<ReportPhrases>())
{
    context.setShell(shell);
    // Reports run as the editor runs them: the engine counts as running inside it.
    context.flags().reportEmbedded = true;
    // What an error report tells of the report: the language's quote marks and colon, and the
    // subject of the analysis.
    ErrorReportSources& sources = context.errorReporter().sources();
    sources.quoteMarks = [this] {
        return std::pair{phrases_->tables().openQuote, phrases_->tables().closeQuote};
    };
    sources.separatorColon = [this] { return phrases_->tables().separators[0]; };
    sources.reportSubjectId = [this] {
        const qint32 subject = population_ ? population_->ReportSubject : 0;
        if (!model_ || subject <= 0 || subject > model_->ReportIndis.count())
            return QString();
        return model_->ReportIndis[subject].IndiId.toString();
    };
    // Data text is cased by the rules of the user's locale (Polish, Turkish).
    phrases_->setSystemLocaleId(SystemLocaleId());
}

ReportSession::~ReportSession() = default;

void ReportSession::setProjectFile(const QString& path)
{
    const QFileInfo info(path);
    project.ProjectFile = info.absoluteFilePath();
    project.ProjectFolder = info.absolutePath() + u'/';
    project.ProjectBaseName = info.completeBaseName();
}

void ReportSession::loadProject(const QString& path, bool keepLastGoodCopy)
{
    load(path, keepLastGoodCopy ? ProjectLoadKind::Editing : ProjectLoadKind::ReadOnly);
}

void ReportSession::loadProjectRecords(const QString& path)
{
    load(path, ProjectLoadKind::RecordsOnly);
}

void ReportSession::load(const QString& path, ProjectLoadKind kind)
{
    RequireReadableFile(path, "project");
    setProjectFile(path);
    project.ReadOnlyLoad = kind != ProjectLoadKind::Editing;
    project.RecordsOnlyLoad = kind == ProjectLoadKind::RecordsOnly;
    context.flags().processActive = true;
    ProjectFiles projectFiles = files();
    LoadProject(projectFiles);
    // A session has no user at work to hide the copy's way to the disk behind.
    FinishLastGoodCopy(project);
    if (!context.flags().processActive) {
        const QString why = shell.firstText();
        throw SessionFailure{
            why.isEmpty() ? QStringLiteral("The project file %1 was not loaded.").arg(Native(path))
                          : Native(path) + QStringLiteral(": ") + why};
    }
    context.flags().processActive = false;
}

void ReportSession::notice(const QString& line) const
{
    if (notice_)
        notice_(line);
    else
        QTextStream(stderr) << line << '\n';
}

const DataFolders& ReportSession::folders()
{
    if (!folders_)
        folders_ = std::make_unique<DataFolders>(ReportDataFolders());
    return *folders_;
}

void ReportSession::moveFolders(const DataFolders& folders)
{
    folders_ = std::make_unique<DataFolders>(folders);
}

void ReportSession::enterHostMode(const QString& programFolder)
{
    context.flags().hostMode = true;
    programFolder_ = programFolder;
    folders_ = std::make_unique<DataFolders>(ReportDataFolders(true, programFolder));
}

QString ReportSession::hostSettingsFile() const
{
    const QString inHostFolder =
        folders_ ? QDir(folders_->HostModeFolder).filePath(QLatin1String(HostSettingsFileName))
                 : QString();
    if (!inHostFolder.isEmpty() && QFileInfo(inHostFolder).isFile())
        return inHostFolder;
    return QDir(programFolder_).filePath(QLatin1String(HostSettingsFileName));
}

ReportOptions ReportSession::readOptions(const QString& path, bool refuseProblems,
                                         ImportOptions* importOptions,
                                         QHash<QString, QString>* olderKeys) const
{
    ReportSettingsContext settings;
    settings.importOptions = importOptions;
    settings.text = &context.textLookup();
    QStringList warnings; // told once the file is known to read
    settings.warn = [&warnings](const QString& message) { warnings << message; };
    if (hostMode()) {
        settings.hostMode = true;
        settings.hostDataFolder = folders_ ? folders_->HostModeFolder : QString();
        settings.runFolder = programFolder_;
    }
    ReportOptions read;
    SetDefaultOpts(read, settings);
    // The host's settings file is the host's affair: without one the defaults apply.
    if (!path.isEmpty() && (!hostMode() || QFileInfo(path).isFile())) {
        RequireReadableFile(path, "report options");
        const ReportSettingsRead result = ReadRTPSini(path, read, settings);
        if (olderKeys)
            *olderKeys = result.olderKeys;
        if (refuseProblems && !result.problems.isEmpty())
            throw SessionFailure{QStringLiteral("The report options file %1 does not read: %2")
                                     .arg(path, result.problems.front())};
    }
    for (const QString& warning : warnings)
        notice(warning);
    return read;
}

void ReportSession::useOptions(const QString& path, bool refuseProblems)
{
    olderOptionKeys_.clear();
    options_ = readOptions(path, refuseProblems, &importOptions_, &olderOptionKeys_);
    if (refuseProblems)
        if (const QString refusal = OptionsRefusal(options_, olderOptionKeys_); !refusal.isEmpty())
            throw SessionFailure{refusal};
    optionsFile_ = path;
    // The index choices that the descriptor files of the custom-files folder cannot serve.
    ApplyDescPresence(CheckDescsExist(folders().CustomFilesFolder), options_);
}

void ReportSession::chooseFormat(ReportFormat format)
{
    SetOutputChoice(options_, format);
}

void ReportSession::loadLanguage(const QString& name)
{
    ReportPhrases& phrases = *phrases_;
    const QString chosen = name.isEmpty() ? options_.ReportLanguage : name;
    const ReportLanguageSpec* spec =
        chosen.isEmpty() ? &EnglishUSLanguageSpec() : FindReportLanguage(chosen);
    const QString commonFolder = folders().RTPSCommonFolder;
    if (!spec)
        throw SessionFailure{QStringLiteral("No report language is called \"%1\"; the report "
                                            "languages are %2")
                                 .arg(chosen, ReportLanguageNamesForUse(commonFolder))};
    phrases.setReportLanguage(QString::fromLatin1(spec->name));
    // A language named here (the command line's) stands for the settings' choice: the button
    // pictures and the language's rules of layout follow it too.
    if (!name.isEmpty())
        options_.ReportLanguage = phrases.reportLanguage();
    if (!QFileInfo(ReportLanguageFilePath(commonFolder, *spec)).isFile())
        throw SessionFailure{
            QStringLiteral("The report language \"%1\" is not installed: %2 "
                           "is missing")
                .arg(phrases.reportLanguage(), ReportLanguageFilePath(commonFolder, *spec))};
    LanguageLoadServices services;
    services.commonFolder = commonFolder;
    services.text = &context.textLookup();
    services.notice = [this](const QString& text) { notice(text.simplified()); };
    LanguageLoader loader(context.errorReporter(), services);
    loader.LoadLangTexts(phrases);
}

namespace {

// The cut-outs of media regions are kept in the image store with the report's other copies; a
// missing picture's are cut from the missing-picture image.
CutoutMaker StoreCutouts(const DataFolders& folders, const LargePictureHooks& largePicture)
{
    if (folders.ImageStoreFolder.isEmpty())
        return {};
    return [store = ImageStore(folders.ImageStoreFolder, &largePicture, NoPictureFile(folders))](
               const QString& picture, qint32 left, qint32 top, qint32& width, qint32& height) {
        return store.CreateCutoutFile(picture, left, top, width, height);
    };
}

} // namespace

LoadOutcome ReportSession::loadModel(const QString& path, const LoaderOptions& loaderOptions,
                                     bool* restored)
{
    if (restored)
        *restored = false;
    population_.reset();
    model_ = std::make_unique<ReportModel>();
    builtSignature_.clear();
    lastLoadUpdated_ = false;
    dataFile_ = path;
    if (IsProjectFile(path)) {
        BuildRequest request;
        request.embedded = true;
        request.makeCutout = StoreCutouts(folders(), largePicture);
        request.progress = loadProgress;
        request.fetchWebMedia =
            WebMediaIntoFolder(context, DownloadedMediaFolder(folders().ImageStoreFolder));
        if (editorStore_) {
            // The editor's store lives on its own thread: the model copies what it takes.
            request.ownTexts = true;
            request.mediaFolders.projectFile = QFileInfo(path).absoluteFilePath();
            return loadEditorModel(loaderOptions, request);
        }
        loadProject(path);
        request.mediaFolders.projectFile = project.ProjectFile;
        return LoadModelFromStore(store, *model_, loaderOptions, request, context);
    }
    RequireReadableFile(path, "GEDCOM");
    context.flags().reportEmbedded = false;
    GedcomMedia media;
    media.makeCutout = StoreCutouts(folders(), largePicture);
    media.progress = loadProgress;
    media.fetchWebMedia =
        WebMediaIntoFolder(context, DownloadedMediaFolder(folders().ImageStoreFolder));
    media.imageStoreFolder = folders().ImageStoreFolder;
    return LoadModelCached(path, folders().RTPSAppDataFolder, *model_, loaderOptions, context,
                           restored, media);
}

LoadOutcome ReportSession::loadEditorModel(const LoaderOptions& loaderOptions,
                                           BuildRequest& request)
{
    const QString signature = loaderOptions.signature();
    const ChangeTracking& changes = editorStore_->changes();
    if (kept_ && kept_->model && kept_->signature == signature && ReportModelUpdatable(changes)) {
        model_ = std::move(kept_->model);
        request.fullRebuild = false;
        request.indiChangeList = changes.IndiChangeList.toString();
        request.famChangeList = changes.FamChangeList.toString();
        lastLoadUpdated_ = true;
    }
    if (kept_)
        kept_->model.reset(); // in use here, or of data that changed too much
    LoadOutcome outcome =
        LoadModelFromStore(*editorStore_, *model_, loaderOptions, request, context);
    if (outcome.loaded)
        builtSignature_ = signature;
    return outcome;
}

bool ReportSession::keepModel()
{
    if (!kept_)
        return false;
    if (!model_ || builtSignature_.isEmpty()) {
        kept_->model.reset();
        return false;
    }
    population_.reset();
    kept_->model = std::move(model_);
    kept_->signature = builtSignature_;
    builtSignature_.clear();
    return true;
}

LoaderOptions ReportSession::reportLoaderOptions(const QString& path)
{
    // The file reported is the data file whose folder holds the pictures it names.
    options_.CurrentGedFile = QFileInfo(path).absoluteFilePath();
    LoaderOptions loaderOptions(options_, importOptions_);
    loaderOptions.admitSubject(admittedSubject_);
    return loaderOptions;
}

void ReportSession::loadModel(const QString& path)
{
    const LoadOutcome loaded = loadModel(path, reportLoaderOptions(path));
    // What the load left out (a picture that cannot be found ...) is told as the run's warnings
    // are; a model restored from the cache was told when the file was first loaded.
    for (const QString& line : loaded.log)
        notice(LogLine(line));
    RequireLoaded(path, loaded);
}

qint32 ReportSession::findSubject(const QString& id) const
{
    if (!model_)
        return 0;
    QString key = id;
    if (key.size() > 2 && key.startsWith(u'@') && key.endsWith(u'@'))
        key = key.mid(1, key.size() - 2);
    for (qint32 row = 1; row <= model_->ReportIndis.count(); ++row)
        if (model_->ReportIndis[row].IndiId.view() == key)
            return row;
    return 0;
}

void ReportSession::analyse(const QString& subject)
{
    // A report window falls back to the first person; a session names the mistake instead.
    if (findSubject(subject) == 0)
        throw SessionFailure{
            QStringLiteral("No individual has the identifier %1 in %2").arg(subject, dataFile_)};
    population_ = std::make_unique<Population>();
    PopulationAnalysis analysis(*model_, options_, context, *population_);
    if (!analysis.Run(subject)) {
        population_.reset();
        throw SessionFailure{shell.firstMessage().isEmpty()
                                 ? QStringLiteral("The analysis was cancelled.")
                                 : shell.firstMessage()};
    }
}

ReportRunRequest ReportSession::runRequest(const ReportOutput& output)
{
    ReportRunRequest request = RunRequestFrom(folders(), phrases_->reportLanguage());
    request.format = output.format;
    request.olderOptionKeys = olderOptionKeys_;
    request.outputFolder = MakeOutputFolder(output.folder);
    targets_ = std::make_unique<FileTargets>(output.makePrinterTarget);
    request.targets = targets_.get();
    if (!output.baseName.isEmpty())
        request.baseName = output.baseName;
    request.endsTheProcess = output.endsTheProcess;
    if (context.flags().hostMode)
        request.partnerLogoFile = QDir(programFolder_).filePath(QLatin1String(PartnerLogoFileName));
    request.readFiles = {{dataFile_, IsProjectFile(dataFile_) ? "project file" : "GEDCOM file"},
                         {optionsFile_, "report options file"}};
    return request;
}

ReportRunOutcome ReportSession::writeReport(const ReportOutput& output,
                                            const ReportRunHooks& runHooks)
{
    if (!population_)
        throw SessionFailure{QStringLiteral("No population has been analysed for the report")};
    chooseFormat(output.format);
    ReportRunRequest request = runRequest(output);
    // A Custom report follows the grammar of its base language, takes the Custom introduction
    // and passes every printed line through the user's replacements; an English one takes the
    // user's possessive form and great-great limit. The rules and phrases are as loaded again
    // when the run ends, however it ends.
    const ReportLanguageRun language(*phrases_, context.errorReporter(), folders().RTPSCommonFolder,
                                     {options_.PossessiveForm, options_.GreatGreatLimit});
    if (language.customLangActive()) {
        request.customReplacements = &language.replacements();
        request.introTemplate =
            IntroTemplatePath(GetIntroFilename(CustomLanguage, true), folders().CustomFilesFolder,
                              folders().RTPSCommonFolder);
    }
    ReportRunOutcome outcome =
        DoReport(context, *model_, *population_, options_, *phrases_, request, runHooks);
    // A web report can be reached from the reports folder too: its folder is its pages'.
    if (outcome.ok && output.format == ReportFormat::Html && options_.HTMLShortcut == 1 &&
        !context.flags().hostMode && !outcome.files.isEmpty())
        if (const QString why = LinkWebReport(QFileInfo(outcome.files.front()).absolutePath(),
                                              folders().RTPSUserFolder);
            !why.isEmpty())
            outcome.warnings << why;
    for (const QString& warning : outcome.warnings)
        notice(warning.simplified());
    // The outcome tells why in one line; the reporter's text is for a window.
    if (!outcome.ok && outcome.error.isEmpty())
        outcome.error = shell.firstText();
    return outcome;
}

void ReportSession::leaveToProcessEnd()
{
#if !defined(__SANITIZE_ADDRESS__)
    (void)population_.release();
    (void)model_.release();
    for (const int slot : {0, 1})
        (void)new SlotTables(std::move(store.slot(slot)));
#endif
}

} // namespace rw
