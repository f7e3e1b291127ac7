// MergeSession: the merge in progress of the open project. It owns the merge data of one run
// (the match tables and the merge's marks on the project records; the incoming records live in
// slot 1 of the record store), knows the three merge files beside the project (".rtwm" the
// incoming records, ".rtwx" the match tables, ".rtwd" which project records were merged) and
// keeps the flags that say what is in memory and what still has to be written.
//
// The merge menu's commands are its operations: startNew (New), rematch (Rematch All and
// Rematch Unaltered), resume (Resume) and cancelMerge (Cancel); the merge report runs between
// an operation and saveDue, and marks what it changed with markDataChanged and
// markDatasetChanged. Every operation works headless and runs on whatever thread calls it; the
// windows ask their questions first and show the report afterwards.
//
// A new merge leaves the files of an earlier merge alone until the incoming file was read and
// matched: a failed or cancelled start never loses a merge in progress. The match and confirm
// flags are derived from the scores once, right after a matching, and written at once; the
// report's grids only show them, so no rebuild of a grid can undo a decision of the user.
#pragma once

#include "merge/MergeData.h"
#include "merge/StateFiles.h"

#include <QString>

namespace rw {

struct ProjectProgress;
class RecordStore;
class RunContext;
struct ProjectHooks;
struct ProjectState;

// What is in memory and what is due, for the open project.
struct MergeFlags {
    bool MergeAnalysisMode = false;    // a merge is analysed, re-matched or resumed
    bool RematchMode = false;          // "Rematch All" runs: no file chosen, nothing read
    bool RematchUnalteredMode = false; // "Rematch Unaltered": rows the user chose are kept
    bool MergeDatasetLoaded = false;   // slot 1 holds the merge dataset of this project
    bool MergeDataLoaded = false;      // the match tables hold this project's comparison data
    bool MergeDatasetSaveDue = false;  // slot 1 changed: the ".rtwm" file is to be written
    bool MergeDataSaveDue = false;     // the match tables changed: the ".rtwx" file is due
    bool MergeRecordRewritten = false; // an incoming record was rewritten since the report opened
    qint32 MergeRowsLeft = 0;          // match rows not yet done after the last apply
};

struct MergeOutcome {
    bool ok = false;
    bool cancelled = false; // stopped by the user; message empty
    QString message;        // why the step failed

    static MergeOutcome success() { return {true, false, {}}; }
    static MergeOutcome stopped() { return {false, true, {}}; }
    static MergeOutcome failure(QString why) { return {false, false, std::move(why)}; }
};

class MergeSession {
public:
    MergeSession(RunContext& run, RecordStore& store, ProjectState& project);
    MergeSession(const MergeSession&) = delete;
    MergeSession& operator=(const MergeSession&) = delete;

    MergeData& data() { return data_; }
    const MergeData& data() const { return data_; }
    MatchTables& tables() { return data_.tables; }
    const MergeFlags& flags() const { return flags_; }
    RecordStore& store() { return store_; }

    // The merge files of the open project.
    QString datasetFile() const;
    QString comparisonFile() const;
    QString historyFile() const;
    // A merge is in progress while its dataset file exists: Resume, Rematch All, Rematch
    // Unaltered and Cancel of the merge menu are enabled then.
    bool inProgress() const;

    // New: reads the incoming GEDCOM file into slot 1 and matches it against the project. Only
    // when both succeed are the files of an earlier merge replaced: the dataset, and the
    // comparison file with the flags derived from the scores. On failure or Cancel the files
    // stay as they were and the next Resume reads them again.
    MergeOutcome startNew(const QString& incomingFile, const MergeOptions& options, MergeJob& job,
                          ProjectProgress& progress);
    // Rematch All (unaltered false) and Rematch Unaltered: the matching again over the incoming
    // data, read from the merge files when they are not in memory. The dataset file is not
    // rewritten; the comparison file is, with the flags derived again (under Rematch Unaltered
    // only for the rows the user did not choose). A stopped rematch leaves the files alone and
    // forces the next command to read the comparison file again.
    MergeOutcome rematch(bool unaltered, const MergeOptions& options, MergeJob& job,
                         ProjectProgress& progress);
    // Resume: the incoming data and the match tables read from the merge files where they are
    // not in memory. The flags are shown as they were saved.
    MergeOutcome resume(ProjectProgress& progress);
    // Cancel: deletes the three merge files; the merge in memory is dropped.
    void cancelMerge();

    // The merge report and its dialogs changed the match tables, or slot 1.
    void markDataChanged() { flags_.MergeDataSaveDue = true; }
    void markDatasetChanged() { flags_.MergeDatasetSaveDue = true; }
    // An incoming record was rewritten (a comparison stored its text): slot 1 is due too.
    void markRecordRewritten();
    // The report opens: nothing is due yet.
    void reportOpened();
    // The report was closed with Cancel: unless a record was rewritten meanwhile, what it
    // changed is dropped (the files are read again by the next command).
    void reportCancelled();
    // After the report closed: writes the dataset and the comparison file when they are due.
    MergeOutcome saveDue(ProjectProgress& progress);
    // After an apply: the rows left; 0 once the merge is finished.
    void applied();

    // The project's saves and loads reach the merge through these hooks: a save writes the
    // history and comparison files (or, when every row is done, removes all merge files); a
    // load clears what is in memory and reads the history file.
    void installHooks(ProjectHooks& hooks);
    // Another project was opened (or the open one loaded again): nothing in memory belongs to
    // it any more.
    void projectOpened();

private:
    MergeOutcome ensureLoaded(ProjectProgress& progress);
    MergeOutcome loadDataset(ProjectProgress& progress);
    MergeOutcome saveDataset(ProjectProgress& progress);
    MergeOutcome saveComparison(const ProjectProgress& progress);
    // A text of the merge's windows in the interface language.
    QString gui(const char* english) const;
    MergeOutcome match(const MergeOptions& options, MergeJob& job);
    void dropInMemory();
    bool boundToProject() const;
    void bind();

    RunContext& run_;
    RecordStore& store_;
    ProjectState& project_;
    MergeData data_;
    MergeFlags flags_;
    QString boundFile_; // the project file whose merge is in memory
};

} // namespace rw
