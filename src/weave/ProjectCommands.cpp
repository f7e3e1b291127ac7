/*
 * Carries out the commands on whole projects: save, copy, create, restore, rebuild, export and
 * remove, together with the backup copies kept beside a project. Commands answer with an outcome
 * that holds success or a message. Saves go through WriteProject, which reads the result from the
 * project's changed mark. The project state in EditorContext is shared: PointAt turns it to
 * another file, SaveProjectCopy turns it back afterwards and CreateNewProject leaves it there.
 * Names pass ProjectNameProblem before these commands write or remove anything under them.
 */
#include "weave/ProjectCommands.h"

#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "core/WriteTarget.h"
#include "dates/ChangeStamps.h"
#include "edit/RecordEdits.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/ProjectLoader.h"
#include "store/ProjectWriter.h"
#include "store/RecoverySave.h"
#include "weave/EditorContext.h"
#include "weave/LoadDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

#ifndef RW_MAKER_NAME
// The build may define both names itself; they end up in the header that FillNewProject writes.
#define RW_MAKER_NAME "Rootweave"
#endif
#ifndef RW_MAKER_WEB
#define RW_MAKER_WEB "https://rootweave.org"
#endif

namespace rw {

namespace {

// The extension without its last letter, which BackupFileName adds to tell the kind of backup.
// ListBackups spells out the full extensions, so a change here has to be made there too.
const QString BackupStem = QStringLiteral(".rtwvak");

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The save's own message ("Project was not saved." and why), else a plain one.
CommandOutcome NotSaved(EditorContext& editor, const QString& file)
{
    QString why = editor.run.GuiStr(QStringLiteral("Project was not saved."));
    CommandOutcome outcome = CommandOutcome::failure(why + QStringLiteral("\n") + Native(file));
    outcome.told = true;
    return outcome;
}

// SaveProject keeps the project marked as changed when it did not write the file; marking it
// first tells a failed save from a good one also when there was nothing to save.
bool WriteProject(EditorContext& editor, ProjectProgress& progress)
{
    ProjectState& state = editor.project;
    const bool changed = state.DataChanged;
    const bool recover = state.RecoverChanged;
    state.DataChanged = true;
    ProjectFiles files = editor.projectFiles(progress);
    SaveProject(files);
    if (state.DataChanged) {
        // A failed write puts both marks back as they were on entry; otherwise the marking above
        // would make a project without edits look changed.
        state.DataChanged = changed;
        state.RecoverChanged = recover;
        return false;
    }
    state.RecoverChanged = false;
    return true;
}

void PointAt(ProjectState& state, const QString& root, const QString& name)
{
    // The three fields must agree, so they are set together: root "/data" and name "Berg" give the
    // folder "/data/Berg/" and the file "/data/Berg/Berg.rtwv". The folder keeps its closing slash
    // because file names are appended to it directly.
    state.ProjectBaseName = name;
    state.ProjectFolder = QDir(root).filePath(name) + u'/';
    state.ProjectFile = state.ProjectFolder + name + QStringLiteral(".rtwv");
}

// The first family and individual of a new project, and its header.
void FillNewProject(EditorContext& editor, const QDateTime& now)
{
    // Expects tables that were just reset: CreateNewProject afterwards takes row 1 of each as the
    // current family and individual.
    RecordEditing edits(editor.store, editor.project);
    edits.AddFam();
    edits.AddIndi();
    SlotTables& slot = editor.store.active();
    HeadRecord& head = slot.Head;
    head.SourceSystem = QStringLiteral("RTWV");
    head.SourceVersion = QStringLiteral("%1.120929").arg(2012);
    head.SourceName = QStringLiteral("Rootweave");
    head.Corporation = QStringLiteral(RW_MAKER_NAME);
    // The address lives in a table of its own and the header holds just its row, so the row is
    // appended first and linked below.
    const Row addr = slot.AddrRecords.append();
    slot.AddrRecords[addr].AddrText = QStringLiteral(RW_MAKER_WEB);
    slot.AddrRecords[addr].Country = QStringLiteral("UK");
    head.CorpAddrRow = addr;
    head.HeadDate = DateOfChange(now.date()).toUpper();
    head.HeadTime = TimeOfChange(now.time());
    head.GedcomVersion = QStringLiteral("5.5");
    head.GedcomForm = QStringLiteral("LINEAGE-LINKED");
    head.CharSet = QStringLiteral("UTF-8");
}

} // namespace

struct ProjectLock::Held {
    // With a stale time of 0 a lock never expires by age, so a project that stays open for hours
    // remains locked.
    explicit Held(const QString& name) : lock(name) { lock.setStaleLockTime(0); }
    QLockFile lock;
};

// Defined here, where Held is complete, because destroying what held_ points to needs the full
// type.
ProjectLock::ProjectLock() = default;
ProjectLock::~ProjectLock() = default;

bool ProjectLock::acquire(const QString& projectFile)
{
    const QString file = QFileInfo(projectFile).absoluteFilePath();
    // Asking again for the project already held must not reach tryLock: a second QLockFile on the
    // same file would fail against our own lock.
    if (held_ && file == file_)
        return true;
    // The new lock is tried while the old one is still held, so a refusal leaves the caller with
    // the project it had.
    auto next = std::make_unique<Held>(file + QStringLiteral(".lock"));
    if (!next->lock.tryLock(0)) {
        // This error means that another holder has the lock; other errors mean that the lock file
        // could not be made.
        if (next->lock.error() == QLockFile::LockFailedError)
            return false;
        // A folder that cannot take a lock file (a read-only project) stops nobody: that
        // project cannot be saved either, and its save says so. The one before is left all
        // the same.
        held_.reset();
        file_ = file;
        return true;
    }
    // The assignment destroys the previous Held, and its QLockFile gives up the former project's
    // lock as it goes.
    held_ = std::move(next);
    file_ = file;
    return true;
}

void ProjectLock::release()
{
    held_.reset();
    file_.clear();
}

QString BackupFolder(const QString& projectFile)
{
    // For "/data/Berg/Berg.rtwv" this is "/data/Berg/Backup/"; WriteBackup appends the file name
    // straight to the closing slash.
    return QFileInfo(projectFile).absolutePath() + QStringLiteral("/Backup/");
}

QString BackupFileName(const QDateTime& at, char letter)
{
    // The letter m at 10:15:00 on 5 March 2009 gives "20090305_101500.rtwvakm". The fixed widths
    // matter: ListBackups sorts by the name, and the date and time texts cut it by position.
    return at.toString(QStringLiteral("yyyyMMdd_HHmmss")) + BackupStem + QChar::fromLatin1(letter);
}

QString BackupCopy::method() const
{
    switch (letter) {
    case BackupLetter::AfterSave:
        return QStringLiteral("Automatic (After Save Project)");
    case BackupLetter::BeforeRebuild:
        return QStringLiteral("Automatic (Before Rebuild Project)");
    case BackupLetter::BeforeRestore:
        return QStringLiteral("Automatic (Before Restore Project)");
    // A letter without a case of its own also reads as manual.
    default:
        return QStringLiteral("Manual");
    }
}

CommandOutcome WriteBackup(const QString& projectFile, char letter, const QDateTime& at,
                           QString* written)
{
    const QString folder = BackupFolder(projectFile);
    // The stamp counts whole seconds, so two backups with the same letter within one second have
    // the same target.
    const QString target = folder + BackupFileName(at, letter);
    if (!QDir().mkpath(folder))
        return CommandOutcome::failure(
            QStringLiteral("The backup folder %1 cannot be created.").arg(Native(folder)));
    if (!CopyReplacing(projectFile, target))
        return CommandOutcome::failure(
            QStringLiteral("The backup copy %1 was not written.").arg(Native(target)));
    // The path is handed out only once the copy exists; after a failure *written keeps its old
    // value.
    if (written)
        *written = target;
    return CommandOutcome::success();
}

std::vector<BackupCopy> ListBackups(const QString& projectFile)
{
    std::vector<BackupCopy> copies;
    const QDir folder(BackupFolder(projectFile));
    const QStringList filters = {QStringLiteral("*.rtwvakm"), QStringLiteral("*.rtwvakr"),
                                 QStringLiteral("*.rtwvake"), QStringLiteral("*.rtwvakb"),
                                 QStringLiteral("*.rtwvaks")};
    // The letter case of the extensions counts: "20090305_101500.RTWVAKM" is no backup.
    for (const QFileInfo& file : folder.entryInfoList(filters, QDir::Files | QDir::CaseSensitive)) {
        BackupCopy copy;
        copy.path = file.absoluteFilePath();
        // The filters let through only names that end in one of the five letters, so the last
        // character is the kind of backup.
        copy.letter = char(file.fileName().back().toLatin1());
        // A name that does not begin with a stamp gives an invalid date here, yet the file is
        // still listed.
        copy.at =
            QDateTime::fromString(file.fileName().left(15), QStringLiteral("yyyyMMdd_HHmmss"));
        copy.bytes = file.size();
        copies.push_back(copy);
    }
    // Newest first: the names begin with their time stamps, compared without regard to case.
    std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
        return QFileInfo(a.path).fileName().compare(QFileInfo(b.path).fileName(),
                                                    Qt::CaseInsensitive) > 0;
    });
    return copies;
}

QString ProjectNameProblem(const QString& name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    const QString trimmed = name.trimmed();
    // A blank name is no problem by this answer, so that callers must test for it themselves, as
    // SaveProjectCopy, CreateNewProject and RemoveProject do.
    if (trimmed.isEmpty())
        return QString();
    if (std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) {
            return refused.contains(c) || c.unicode() < 32 || c == u'\x7f';
        }))
        return QStringLiteral("Invalid characters in project name.");
    // A name of dots would make the projects root or its parent the project's folder; a name
    // that begins or ends with one is hidden or lost by the file managers.
    if (trimmed.startsWith(u'.') || trimmed.endsWith(u'.'))
        return QStringLiteral("A project name cannot begin or end with a dot.");
    // The limit counts UTF-8 bytes, not characters: "é" takes two of them.
    if (trimmed.toUtf8().size() > ProjectNameMaxBytes)
        return QStringLiteral("Project name is too long.");
    return QString();
}

QString ProjectFileFor(const QString& projectsRoot, const QString& name)
{
    // The name goes in twice and as it stands, so callers trim it first.
    return QDir(projectsRoot).filePath(name) + u'/' + name + QStringLiteral(".rtwv");
}

bool MakeProjectFolder(EditorContext& editor, QString& reason)
{
    return MakeProjectFolder(editor, editor.project.ProjectFolder, reason);
}

bool MakeProjectFolder(EditorContext& editor, const QString& folder, QString& reason)
{
    if (!QDir().mkpath(folder)) {
        reason = QStringLiteral("The project folder %1 cannot be created.").arg(Native(folder));
        return false;
    }
    CacheFolders caches;
    CheckCacheFolders(caches, folder, editor.settings.CacheThumbnails == 1,
                      editor.settings.CacheCutouts == 1);
    return true;
}

void RemoveEmptyProjectFolder(const QString& folder)
{
    const QDir project(folder);
    // rmdir takes only an empty folder: the innermost go first.
    for (const char* inner : {"Image Cache/Thumbnails", "Image Cache/Cutouts", "Image Cache"})
        project.rmdir(QString::fromLatin1(inner));
    QDir().rmdir(project.absolutePath());
}

bool ProjectNameTaken(const QString& projectsRoot, const QString& name)
{
    const QString trimmed = name.trimmed();
    // A plain file of that name also counts as taken, since no folder could be made in its place.
    return QFileInfo::exists(QDir(projectsRoot).filePath(trimmed)) ||
           QFileInfo::exists(ProjectFileFor(projectsRoot, trimmed));
}

namespace {

// Whether path is the folder `inside` itself or lies beneath it, after links are followed.
bool LiesInside(const QString& path, const QString& folder)
{
    const QString inner = QFileInfo(path).canonicalFilePath();
    const QString outer = QFileInfo(folder).canonicalFilePath();
    // A path that does not exist has an empty canonical form and so counts as outside. The added
    // slash keeps "/data/Projects2" from passing as part of "/data/Projects"; the folder itself
    // does not pass either.
    return !inner.isEmpty() && !outer.isEmpty() && inner.startsWith(outer + u'/');
}

} // namespace

CommandOutcome RemoveProject(const QString& projectsRoot, const QString& name,
                             const QString& openProjectName)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !ProjectNameProblem(trimmed).isEmpty())
        return CommandOutcome::failure(QStringLiteral("Invalid characters in project name."));
    if (trimmed == openProjectName)
        return CommandOutcome::failure(QStringLiteral("The open project cannot be removed."));
    const QString folder = QDir(projectsRoot).filePath(trimmed);
    const QFileInfo info(folder);
    // A project that is already gone counts as removed, so a repeated call succeeds.
    if (!info.exists())
        return CommandOutcome::success();
    // A link named like a project goes by itself; what it points to stays.
    if (info.isSymLink() || !LiesInside(folder, projectsRoot)) {
        // QFile::remove takes a link or a file but not a real directory, so this branch never
        // empties a folder.
        if (!QFile::remove(folder))
            return CommandOutcome::failure(
                QStringLiteral("The project folder %1 was not removed.").arg(Native(folder)));
        return CommandOutcome::success();
    }
    // A project another editor has open stays; this lock keeps it from being opened while its
    // folder goes.
    ProjectLock held;
    const QString projectFile = ProjectFileFor(projectsRoot, trimmed);
    if (!held.acquire(projectFile))
        return CommandOutcome::failure(
            QStringLiteral("The project is open in another Rootweave window:") + u'\n' +
            Native(projectFile));
    // Links inside the folder go as links; nothing outside it is touched.
    QDir(folder).removeRecursively();
    // Success is judged by whether the folder is gone; what could be deleted before a failure
    // stays deleted.
    if (QFileInfo::exists(folder))
        return CommandOutcome::failure(
            QStringLiteral("The project folder %1 was not removed.").arg(Native(folder)));
    return CommandOutcome::success();
}

CommandOutcome RemoveBackups(const QString& projectFile, const QStringList& backupFiles)
{
    const QString folder = BackupFolder(projectFile);
    QStringList kept;
    for (const QString& file : backupFiles) {
        const QFileInfo info(file);
        // The tests run from left to right, so a file outside the backup folder or a link is
        // listed as kept without an attempt to delete it. One that no longer exists is listed too,
        // as LiesInside finds no path for it. The remaining files are still tried.
        if (!LiesInside(file, folder) || info.isSymLink() || !QFile::remove(file))
            kept << Native(file);
    }
    if (kept.isEmpty())
        return CommandOutcome::success();
    return CommandOutcome::failure(QStringLiteral("These backups were not removed:") + u'\n' +
                                   kept.join(u'\n'));
}

namespace {

// The stem of a backup's file name, which begins with its time stamp: the name without its
// extension.
QString StampOf(const BackupCopy& copy)
{
    // "20090305_101500.rtwvakm" becomes "20090305_101500", the text that the date and time below
    // are cut from.
    return QFileInfo(copy.path).completeBaseName();
}

} // namespace

QString BackupDateText(const BackupCopy& copy, const TextLookup& text)
{
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    // Read from the name as it stands: a name that is no time stamp shows its own characters.
    const QString stem = StampOf(copy);
    // For the stem "20090305_101500" the month is "03", which becomes March, and the result is "05
    // March 2009". A stem such as "holiday" has "da" there; that is no number, so it goes into the
    // text unchanged.
    const QString month = stem.mid(4, 2);
    bool isNumber = false;
    const int number = month.toInt(&isNumber);
    const QString monthText = isNumber && number >= 1 && number <= 12
                                  ? text.GuiStr(QLatin1String(months[number - 1]))
                                  : month;
    return stem.mid(6, 2) + u' ' + monthText + u' ' + stem.left(4);
}

QString BackupTimeText(const BackupCopy& copy)
{
    const QString stem = StampOf(copy);
    // The time starts at 9, behind the eight digits of the date and the underscore:
    // "20090305_101500" gives "10:15:00".
    return stem.mid(9, 2) + u':' + stem.mid(11, 2) + u':' + stem.mid(13, 2);
}

QString BackupSizeText(qint64 bytes, bool decimalComma)
{
    // Rounds up to whole kilobytes: 1024 bytes are 1, 1025 are 2.
    const qint64 kilobytes = (bytes + 1023) / 1024;
    QString digits = kilobytes == 0 ? QString() : QString::number(kilobytes);
    // Separators go in from the right so that the positions still to come do not shift: 1234567
    // becomes "1234,567" at 4, then "1,234,567" at 1. Three digits start at 0 and get none. Where
    // the decimal sign is a comma, the dot groups.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, decimalComma ? u'.' : u',');
    return digits + QStringLiteral(" KB");
}

CommandOutcome SaveOpenProject(EditorContext& editor, ProjectProgress& progress,
                               const QDateTime& now)
{
    // The write has to come first, as WriteBackup copies the project file from disk.
    if (!WriteProject(editor, progress))
        return NotSaved(editor, editor.project.ProjectFile);
    if (editor.settings.BackupAfterSave == 1) {
        // The project is saved; a backup that fails is told, the save still stands.
        CommandOutcome backup =
            WriteBackup(editor.project.ProjectFile, BackupLetter::AfterSave, now);
        if (!backup.ok)
            return {true, backup.message};
    }
    return CommandOutcome::success();
}

CommandOutcome SaveProjectCopy(EditorContext& editor, ProjectProgress& progress,
                               const QString& name, qint16 encoding)
{
    const QString problem = ProjectNameProblem(name);
    if (!problem.isEmpty() || name.trimmed().isEmpty())
        return CommandOutcome::failure(editor.run.GuiStr(problem));
    ProjectState& state = editor.project;
    // A full copy, not a reference: PointAt overwrites the paths in state, and the originals are
    // needed for the checks and for the way back.
    const ProjectState kept = state;
    PointAt(state, editor.folders.ProjectsRoot, name.trimmed());
    QString refusal = WriteTargetProblem(
        state.ProjectFile, {{kept.ProjectFile, "open project file"}}, &editor.run.textLookup());
    // Compares absolute paths, so the copy is refused when its name leads back to the open
    // project's own file.
    if (refusal.isEmpty() && QFileInfo(state.ProjectFile).absoluteFilePath() ==
                                 QFileInfo(kept.ProjectFile).absoluteFilePath())
        refusal = editor.run.GuiStr(
            QStringLiteral("The copy must have another name than the open project."));
    if (!refusal.isEmpty()) {
        // Nothing has been written yet, so the whole state can go back at once. After the save
        // only the redirected fields and the changed marks return.
        state = kept;
        return CommandOutcome::failure(refusal);
    }
    QString reason;
    bool saved = MakeProjectFolder(editor, reason);
    // Kept for the failure message, because state.ProjectFile names the open project again by
    // then.
    const QString target = state.ProjectFile;
    // A negative encoding means that the copy keeps the open project's.
    if (encoding >= 0)
        state.ProjectEncoding = encoding;
    if (saved)
        saved = WriteProject(editor, progress);
    // Back on the open project, whose edits are still to be saved there.
    state.ProjectEncoding = kept.ProjectEncoding;
    state.ProjectBaseName = kept.ProjectBaseName;
    state.ProjectFolder = kept.ProjectFolder;
    state.ProjectFile = kept.ProjectFile;
    state.DataChanged = kept.DataChanged;
    state.RecoverChanged = kept.RecoverChanged;
    // A reason is set only when the folder could not be made, and then no save was tried; an empty
    // one means that the save itself failed.
    if (!saved)
        return reason.isEmpty() ? NotSaved(editor, target) : CommandOutcome::failure(reason);
    return CommandOutcome::success();
}

CommandOutcome CreateNewProject(EditorContext& editor, ProjectProgress& progress,
                                const QString& name, qint16 encoding, const QDateTime& now)
{
    const QString problem = ProjectNameProblem(name);
    if (!problem.isEmpty() || name.trimmed().isEmpty())
        return CommandOutcome::failure(editor.run.GuiStr(problem));
    ProjectState& state = editor.project;
    PointAt(state, editor.folders.ProjectsRoot, name.trimmed());
    QString reason;
    // The folder is made before the tables are reset, so a failure here leaves the records in
    // memory.
    if (!MakeProjectFolder(editor, reason))
        return CommandOutcome::failure(reason);
    // Merge files left under this name would belong to other records than the ones made below.
    DeleteMergeState(editor, state.ProjectFile);
    RecordStore& store = editor.store;
    store.ResetTables();
    // The person and family lists belong to the store as a whole: a new project starts them
    // empty too.
    store.IndLisRows.assign(1, IndLisRow{});
    store.FamLisRows.assign(1, FamLisRow{});
    store.ClearIndLisTable();
    store.ClearFamLisTable();
    store.changes() = ChangeTracking{};
    editor.lists = CompanionLists{};
    state.ProjectEncoding = encoding;
    state.View = ViewState{};
    state.CustomEvents = CustomEventTypes{};
    state.ReportDataStale = true;
    FillNewProject(editor, now);
    // Row 1 exists in both tables only after FillNewProject, so the view is pointed there
    // afterwards.
    state.View.CurrentIndi = 1;
    state.View.CurrentFam = 1;
    if (!WriteProject(editor, progress))
        return NotSaved(editor, state.ProjectFile);
    return CommandOutcome::success();
}

CommandOutcome RestoreBackup(EditorContext& editor, const QString& backupFile, const QDateTime& now)
{
    const QString project = editor.project.ProjectFile;
    if (!FileExists(backupFile))
        return CommandOutcome::failure(
            QStringLiteral("The backup copy %1 cannot be found.").arg(Native(backupFile)));
    if (editor.settings.BackupBeforeRestore == 1 && FileExists(project)) {
        CommandOutcome before = WriteBackup(project, BackupLetter::BeforeRestore, now);
        // When the backup of the present state fails, the command ends before the project file is
        // replaced.
        if (!before.ok)
            return before;
    }
    FinishLastGoodCopy(editor.project);
    // This replaces the file alone; the records in memory stay as they were until the caller loads
    // the project again.
    if (!CopyReplacing(backupFile, project))
        return CommandOutcome::failure(
            QStringLiteral("The project file %1 was not restored.").arg(Native(project)));
    return CommandOutcome::success();
}

CommandOutcome ExportOpenProject(EditorContext& editor, const ProjectProgress* progress, int target,
                                 const QString& path, const BranchMembers* branch)
{
    // The target is checked before ExportGedcom gets the path, with the open project file given as
    // one that must not be written over.
    if (const QString refusal = WriteTargetProblem(
            path, {{editor.project.ProjectFile, "open project file"}}, &editor.run.textLookup());
        !refusal.isEmpty())
        return CommandOutcome::failure(refusal);
    ExportRequest request;
    request.branch = branch;
    request.target = target;
    request.path = path;
    request.settings = &editor.settings;
    request.caption = editor.project.ProjectBaseName;
    request.progress = progress;
    const ExportResult result = ExportGedcom(editor.store, request);
    // The export told the links it left out as it ended: they are not told twice.
    return {result.ok, result.ok ? result.untold : result.message};
}

RebuildOutcome RebuildOpenProject(EditorContext& editor, ProjectProgress& progress,
                                  const QDateTime& now)
{
    ProjectState& state = editor.project;
    const QString notRebuilt = editor.run.GuiStr(QStringLiteral("Project was not rebuilt."));
    // Unsaved edits go to the file first: the backup copies that file, and a failed rebuild is
    // reloaded from it at the end.
    if (state.DataChanged && !WriteProject(editor, progress)) {
        CommandOutcome failed = NotSaved(editor, state.ProjectFile);
        failed.message = notRebuilt + u'\n' + failed.message;
        return {failed};
    }
    if (editor.settings.BackupBeforeRebuild != 0) {
        CommandOutcome backup = WriteBackup(state.ProjectFile, BackupLetter::BeforeRebuild, now);
        if (!backup.ok)
            return {CommandOutcome::failure(notRebuilt + u'\n' + backup.message)};
    }
    ProjectFiles files = editor.projectFiles(progress);
    const RebuildEnd end = RebuildProject(files);
    // The second value is true here and after the reload below, the two endings in which the
    // tables were filled anew; it is left out when they were untouched.
    if (end == RebuildEnd::Rebuilt)
        return {CommandOutcome::success(), true};
    CommandOutcome failed = CommandOutcome::failure(notRebuilt);
    failed.told = true; // by RebuildProject
    if (end == RebuildEnd::Untouched)
        return {failed};
    // The tables may be half read back: the saved project, which holds every edit, comes back.
    LoadWindow quiet;
    LoadDriver driver(editor.projectFiles(progress), editor.lists, quiet);
    driver.GetFileData(LoadRequest{});
    // The tables now match the saved file, so nothing is left to save or recover.
    state.DataChanged = false;
    state.RecoverChanged = false;
    return {failed, true};
}

void DeleteMergeState(EditorContext& editor, const QString& projectFile)
{
    for (const QString& file : {MergeDatasetFile(projectFile), MergeComparisonFile(projectFile),
                                MergeHistoryFile(projectFile)})
        if (FileExists(file))
            KillFile(editor.run, file);
}

void DeleteRecoveryCompanions(EditorContext& editor, bool projectLoaded)
{
    // Without a loaded project, or without a path for it, the recovery files are left where they
    // are.
    if (projectLoaded && !editor.project.ProjectFile.isEmpty())
        DeleteRecoverySet(editor.run, editor.project);
}

} // namespace rw
