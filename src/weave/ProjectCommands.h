// ProjectCommands: the editor's project commands without their windows: new project, save, save
// as, backups and restore, rebuild and export. Each answers whether it did its work and, when it
// did not, the message for the user; a command that failed leaves the project on disk as it was
// and the edits in memory with their change flags, so nothing is lost and the next close still
// asks about them. The main window asks its questions, runs these on the worker thread where
// they are long, and shows the outcome.
#pragma once

#include "store/ProjectFiles.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace rw {

class EditorContext;
class TextLookup;
struct BranchMembers;

struct CommandOutcome {
    bool ok = true;
    QString message;   // why the command failed, or what it wants the user told
    bool told = false; // the message box that says so was shown already (by the save itself)

    static CommandOutcome success() { return {}; }
    static CommandOutcome failure(QString why) { return {false, std::move(why)}; }
};

// Holds the open project's file against a second editor opening it meanwhile: a lock file beside
// it ("<file>.lock") with this process's id, taken over when the process that made it is gone.
class ProjectLock {
public:
    ProjectLock();
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    // Takes the lock of projectFile, giving up the one held before; false when another running
    // editor holds it (the one held before is kept then).
    bool acquire(const QString& projectFile);
    void release();
    const QString& file() const { return file_; }

private:
    struct Held;
    std::unique_ptr<Held> held_;
    QString file_;
};

// The letters of the backup copies: manual, after a save, before a rebuild, before a restore;
// 'e' is listed as manual and written by nothing.
namespace BackupLetter {
inline constexpr char Manual = 'm';
inline constexpr char AfterSave = 's';
inline constexpr char BeforeRebuild = 'b';
inline constexpr char BeforeRestore = 'r';
} // namespace BackupLetter

// "<folder of the project file>/Backup/".
QString BackupFolder(const QString& projectFile);
// "yyyymmdd_hhmmss.rtwvak" + letter, in local time.
QString BackupFileName(const QDateTime& at, char letter);

struct BackupCopy {
    QString path;
    QDateTime at;
    char letter = BackupLetter::Manual;
    qint64 bytes = 0;
    // "Manual", "Automatic (After Save Project)", ... by the letter.
    QString method() const;
};

// A byte copy of the project file as it is on disk, replacing a copy of the same name; the
// folder is made when missing. The outcome's message names the file that could not be written.
CommandOutcome WriteBackup(const QString& projectFile, char letter, const QDateTime& at,
                           QString* written = nullptr);
// The copies in the project's backup folder, newest first.
std::vector<BackupCopy> ListBackups(const QString& projectFile);

// The longest project name, in UTF-8 bytes: its folder and its files ("<name>.rtwv" and the
// companions named after it) must stay within the 255 bytes of a file name.
inline constexpr int ProjectNameMaxBytes = 200;
// Why a typed project name cannot be used, empty when it can: "Invalid characters in project
// name." for the nine characters a file name cannot hold and for control characters, a message
// for a name that begins or ends with a dot (".", ".." among them) and for a name too long.
QString ProjectNameProblem(const QString& name);
// The project file of a name under the projects root: "<root>/<name>/<name>.rtwv".
QString ProjectFileFor(const QString& projectsRoot, const QString& name);
// Makes the open project's folder, with the cache folders the settings ask for; false with the
// message for the user when the folder cannot be made.
bool MakeProjectFolder(EditorContext& editor, QString& reason);
// The same for the folder (ending with "/") of a project about to be written.
bool MakeProjectFolder(EditorContext& editor, const QString& folder, QString& reason);
// Takes out a project folder that holds nothing but the empty cache folders MakeProjectFolder
// makes, as a project that was never written leaves it; anything else in it keeps it.
void RemoveEmptyProjectFolder(const QString& folder);
// Whether a project of this name is on disk now: its folder or its project file exists (letter
// case counts, as it does for the folders). Asked of the disk, not of a list read earlier, so a
// project made earlier in the run is found too.
bool ProjectNameTaken(const QString& projectsRoot, const QString& name);

// Removes the project of this name from the projects root for good, its folder with everything
// in it. Refused for the open project (letter case counts, as for the folders), for a project
// another editor has open, for a name that is no project name or that leads outside the root,
// and reported when the folder is still there afterwards.
CommandOutcome RemoveProject(const QString& projectsRoot, const QString& name,
                             const QString& openProjectName);
// Deletes backup copies of the project; only files of its backup folder. Reports the files that
// could not be deleted.
CommandOutcome RemoveBackups(const QString& projectFile, const QStringList& backupFiles);
// The size column of the backup list: the kilobytes rounded up, grouped by thousands ("1,234 KB";
// "1.234 KB" with a decimal comma); a file of 0 bytes gives " KB".
QString BackupSizeText(qint64 bytes, bool decimalComma);
// The date and time columns of the backup list, as the restore question names the copy too, read
// from the time stamp its name begins with: the day with its leading zero, the month's name in
// the interface language and the year ("05 March 2009"); hours, minutes and seconds
// ("14:03:09"). A month that is not 1 to 12 shows its two characters, and a name that is no time
// stamp whatever its characters give.
QString BackupDateText(const BackupCopy& copy, const TextLookup& text);
QString BackupTimeText(const BackupCopy& copy);

// Saves the open project over its file and, when the settings ask for it, writes the "s" copy.
// The change flags are cleared only when the file was written.
CommandOutcome SaveOpenProject(EditorContext& editor, ProjectProgress& progress,
                               const QDateTime& now = QDateTime::currentDateTime());
// Writes the open project as the project of another name (its folder made when missing), in
// `encoding` (GetFileEncoding's code; -1: the open project's), and stays on the open project,
// with its names, encoding and change flags as they were.
CommandOutcome SaveProjectCopy(EditorContext& editor, ProjectProgress& progress,
                               const QString& name, qint16 encoding = -1);
// Makes the new project of this name: its folder, no merge state, an empty store with one
// individual, one family and the program's header, written at once. The open project must be
// settled first. On failure the editor holds no project.
CommandOutcome CreateNewProject(EditorContext& editor, ProjectProgress& progress,
                                const QString& name, qint16 encoding,
                                const QDateTime& now = QDateTime::currentDateTime());
// Puts a backup copy in place of the project file (after the "r" copy when the settings ask for
// it); the caller then loads the project again. The file is replaced in one step.
CommandOutcome RestoreBackup(EditorContext& editor, const QString& backupFile,
                             const QDateTime& now = QDateTime::currentDateTime());
// Writes the open project as a GEDCOM file for an export target (0 to 14) with the export
// options of the settings; only the records of branch when one is given.
CommandOutcome ExportOpenProject(EditorContext& editor, const ProjectProgress* progress, int target,
                                 const QString& path, const BranchMembers* branch = nullptr);
// Rewrites the project file from its own GEDCOM export: the unsaved edits are saved first (a
// failed save stops the rebuild with nothing lost), the "b" copy is written when the settings
// ask for it, and a rebuild that fails after the tables were emptied reads the saved project
// back, so the editor ends with the project either way; one that fails before leaves the tables
// alone.
struct RebuildOutcome : CommandOutcome {
    bool readAgain = false; // the tables were read anew: from the rebuilt file or the saved one
};
RebuildOutcome RebuildOpenProject(EditorContext& editor, ProjectProgress& progress,
                                  const QDateTime& now = QDateTime::currentDateTime());

// The merge state files of a project file (".rtwm", ".rtwx", ".rtwd"), removed.
void DeleteMergeState(EditorContext& editor, const QString& projectFile);
// The recovery set of the open project, removed: only for a project that was loaded in this run,
// so that the recovery copy of an interrupted run is never lost to a project never opened.
void DeleteRecoveryCompanions(EditorContext& editor, bool projectLoaded);

} // namespace rw
