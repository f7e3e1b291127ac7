// The GEDCOM export: the open project (the store's active slot) written as one GEDCOM file for an
// export target, in its record order, through a temporary file that replaces the target file
// only once every record reached it. The menus' whole-project and branch exports, the project
// rebuild and the batch tool all come through here.
#pragma once

#include "gedcom/writer/WriteContext.h"
#include "platform/CodePage.h"

#include <QString>
#include <QStringList>

#include <span>

namespace rw {

struct EditorSettings;
struct ProjectFiles;
struct ProjectProgress;

// One entry of the "Export for..." and "Branch Export for..." menus, which list the same
// entries in the same order; a separator has the target -1 and no caption.
struct ExportMenuEntry {
    const char* caption;
    int target;
};
// The menus' entries, separators included, in menu order.
std::span<const ExportMenuEntry> ExportMenuEntries();

// The file name of the export command's save dialog answer: every Chr(0) removed, ".ged"
// appended unless the name ends in it (in any case); empty for an empty answer, which ends the
// command.
QString ExportFileName(QString answer);

// The export options of the editor's settings file (an empty character set is UTF-8, an
// unknown one UNICODE).
ExportSettings ExportSettingsFrom(const EditorSettings& settings);
// The longest side of an embedded picture for an index of the size list; 0 for "No Limit" and
// for any index outside the list.
int EmbedPixelLimitFor(int embedImageLimit);

// One export to a file, as the command that starts it sets it up.
struct ExportJob {
    explicit ExportJob(RecordStore& store) : store(store) {}

    RecordStore& store;
    int target = TargetRootweave;
    ExportSettings settings;
    qint16 embedImageLimit = 0;               // the size list index of the embedded pictures
    WriteFlags flags;                         // gedExportActive, branchExportActive, rebuildActive
    const BranchMembers* branch = nullptr;    // while flags.branchExportActive
    const DateParserContext* dates = nullptr; // the date check; none: dates as stored
    CodePage ansi;
    const ProjectProgress* progress = nullptr; // the progress window; none: no progress shown
    QString caption;                           // the progress window's caption (the project's name)
    QDateTime now = QDateTime::currentDateTime(); // the header's DATE and TIME
    // The embedded objects of the embedded-objects target (the media writer's).
    std::function<void(WriteContext& c, qint32 number, const QString& file)> saveBlob;
};

enum class ExportStatus {
    Written,   // the target file was replaced
    Cancelled, // Cancel, or an error that stopped the export; the target file is untouched
    Failed,    // the file could not be written or moved, or an error was reported while it was
               // written; the target file is untouched
};

struct ExportOutcome {
    ExportStatus status = ExportStatus::Failed;
    QString failure;        // why a failed export failed (a system message), for the caller's line
    EncodeStats stats;      // what the character set could not hold
    MissingTargets missing; // pointers left out because their records are not in the project
    qint64 individuals = 0;
    qint64 families = 0;
    QStringList notices; // media files that were not embedded, one line each
};

// Writes the GEDCOM file at path. The run's processActive flag is set for the export and clear
// afterwards; Cancel clears it and ends the export without touching path. An error that a
// record writer reports lets the export carry on to the end, but path then stays as it was
// (Failed, with "GEDCOM file was not replaced." and the reason shown). Messages (cancelled,
// branch exported, characters the character set could not hold) go through the run's shell.
ExportOutcome SaveGed(ExportJob& job, const QString& path);

// The warning of an export that left out pointers to records the project lacks, its English
// texts through translate: "3 links to records that are not in the project were left out: WIFE
// @I99@, ..." (for one: "1 link to a record that is not in the project was left out: ...").
QString MissingTargetsText(const MissingTargets& missing,
                           const std::function<QString(const char*)>& translate);

// How a project rebuild ended.
enum class RebuildEnd {
    Rebuilt,   // read back and saved as the project
    Untouched, // stopped before the read: the records in memory are as they were
    ReadBack,  // stopped once the read had begun: the records in memory are not the project's
};

// The project rebuild: the project exported in the own dialect, with the settings that keep
// every stored detail, to a file of its own beside the project file, read back into the active
// slot and saved as the project, whose header then names the project file. Unless it was
// rebuilt, "Project was not rebuilt." is shown; the project file is then as it was.
RebuildEnd RebuildProject(ProjectFiles& files, const DateParserContext* dates = nullptr);

// The export of the batch tool: the whole project, or one branch of it, for a target and
// character set.
struct ExportRequest {
    int target = TargetRootweave;
    QString path;
    // "ASCII", "ANSEL", "ANSI", "UTF-8" or "UNICODE" (any case); empty: the settings' own.
    QString charSet;
    const EditorSettings* settings = nullptr; // the editor's settings; none: their defaults
    QString caption;
    const ProjectProgress* progress = nullptr; // the progress window; none: no progress shown
    // The records of a branch export; none: the whole project.
    const BranchMembers* branch = nullptr;
};

struct ExportResult {
    bool ok = false;
    QString message; // one line: why the export failed, or a warning after one that succeeded
    // Of that warning, what the export did not tell in a message box of its own (the links to
    // missing records it does): the characters the character set could not hold.
    QString untold;
    qint64 individuals = 0;
    qint64 families = 0;
    QStringList notices; // what the export left out, one line each (ExportOutcome::notices)
};

ExportResult ExportGedcom(RecordStore& store, const ExportRequest& request);

} // namespace rw
