// ProjectFiles: what the project writer and loader share with the rest of the editor. The state
// of the open project (its file, encoding and the flags of saves and loads), the progress display
// they drive, and the hooks through which they reach parts of the editor that live elsewhere
// (companion files, merge state, record lists, menus). A hook left empty stands for "nothing
// there": headless runs and tests leave most of them empty.
#pragma once

#include "core/Job.h"
#include "platform/CodePage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace rw {

class LastGoodCopy;
class RecordStore;
class RunContext;

// Colour of the status box bar during a recovery save.
using StatusColour = quint32;                         // 0xRRGGBB
inline constexpr StatusColour StatusGreen = 0x96FA96; // RGB 150, 250, 150

// The custom event and attribute types met in the open project.
struct CustomEventTypes {
    struct IndiType {
        QString name;
        bool attribute = false;
    };
    std::vector<IndiType> IndiCustomEvents;
    std::vector<QString> FamCustomEvents;

    // Adds the pair unless a row with the same name and flag is there.
    void AddIndiCustomEvent(const QString& name, bool attribute);
    // Adds the name unless it is there.
    void AddFamCustomEvent(const QString& name);
};

// Where the main window shows the last view of the project.
struct ViewState {
    qint32 CurrentIndi = 0;
    qint32 CurrentFam = 0;
    qint16 TreeSelectedBox = 0;
    bool ListShowsFamilies = false;
};

// The open project and the flags of its saves and loads.
struct ProjectState {
    QString ProjectFile;           // full path of the project file (".rtwv")
    QString ProjectBaseName;       // its name, the progress window's caption
    QString ProjectFolder;         // its folder, with a trailing "/"
    qint16 ProjectEncoding = 0;    // 0 ANSI, 2 UTF-8, 3 UTF-16LE (GetFileEncoding's codes)
    qint32 ProjectFileVersion = 0; // format version of the file last loaded

    bool DataChanged = false;          // unsaved changes
    bool RecoverChanged = false;       // changes since the last recovery save
    bool RecoverySave = false;         // the running save writes the recovery copy
    bool SavingProject = false;        // a project save runs
    bool LoadingProject = false;       // a project load runs
    bool RebuildActive = false;        // the project rebuild runs
    bool MergeAnalysisRunning = false; // the merge analysis uses the progress window
    bool RematchingMerge = false;      // "Rematch All" loads the merge dataset
    bool LastGoodRestored = false;     // the user put the last good copy back after a failed load
    bool ProjectReadFailed = false;
    bool ReadOnlyLoad = false; // a load that writes no file (no last good copy)
    // A load of the records alone, for a command that reads them and ends: the person list's
    // lines are passed over (IndLisRows stays empty), so nothing may show or save this store.
    bool RecordsOnlyLoad = false;
    // The last good copy of the file last loaded while its thread still writes it; whatever
    // writes the project waits for it first (FinishLastGoodCopy).
    std::shared_ptr<LastGoodCopy> LastGoodCopyInProgress;

    QString MergeIdPrefix;       // "M#" or "#", set when the merge dataset is read
    qint16 RestoreViewState = 1; // settings key RPPV: restore the view state after a load
    ViewState View;
    CustomEventTypes CustomEvents;
    // The root row of the last branch analysis: positive while it is current, negative once a
    // family link changed since (stale), 0 for none.
    qint32 BranchAnalysisRoot = 0;

    // The embedded report engine prepares its data from scratch after a load.
    bool ReportDataStale = false;
    qint32 ReportPrepCount = 0;
};

// The common progress window and the main window's status box, as saves, loads and exports drive
// them: the job's hooks (its Stop and questions as every long task has them) and the window's
// own steps. Progress is of two kinds: a step (total 0) sets the window's step line to its text,
// an empty one emptying it; a count (total above 0) moves the bar to done of total, the step line
// staying. Every hook may be empty: a batch run or a test is shown nothing.
struct ProjectProgress : JobHooks {
    // The progress window comes up with its caption (empty: "Progress"), the text of its step
    // line and the bar at 0.
    std::function<void(const QString& caption, const QString& step)> stage;
    std::function<void()> close; // the progress window goes
    std::function<void()> sound; // the warning beep
    // The main window's status box: a bar of done out of total in colour, then the text.
    std::function<void(const QString& text, int done, int total, StatusColour colour)> status;
    // The ready line with the counts of the open project.
    std::function<void()> ready;

    // The window's steps as the work calls them.
    void start(const QString& caption, const QString& step) const
    {
        if (stage)
            stage(caption, step);
    }
    void setStep(const QString& step) const { show(step, 0, 0); }
    void setBar(int percent) const { show(QString(), percent, 100); } // 0 to 100
    void unload() const
    {
        if (close)
            close();
    }
    void beep() const
    {
        if (sound)
            sound();
    }
    void showStatus(const QString& text, int done, int total, StatusColour colour) const
    {
        if (status)
            status(text, done, total, colour);
    }
    void statusReady() const
    {
        if (ready)
            ready();
    }
};

// The progress bar of a save or a load: the percentage of all rows, moved when the rows done
// pass the next mark, which advances by about a ten-thousandth of the total.
class RowProgress {
public:
    RowProgress(const ProjectProgress& progress, bool quiet, qint64 total);
    void rowDone(qint64 rows);

private:
    const ProjectProgress& progress_;
    bool quiet_;
    qint64 unit_ = 1;
    qint64 step_ = 0;
    qint64 mark_ = 0;
};

// What saves and loads ask of the rest of the editor.
struct ProjectHooks {
    std::function<void(const QString& viewStateFile)> SaveCurs; // the view state file
    std::function<void()> SaveFavorites;
    std::function<void()> SaveToDos;
    // The merge state; while MergeIsFinished is empty the merge files are left alone. Its
    // files are written and read in the save's or the load's progress window.
    std::function<bool()> MergeIsFinished;
    std::function<void(const ProjectProgress&)> SaveMergeDoneData;
    std::function<void()> ClearAppliedSinceSave;
    std::function<void(const ProjectProgress&)> SaveMergeData;
    // At the end of every load of the project: what the merge held in memory belongs to the
    // project before; the history file is read when there is one.
    std::function<void(const ProjectProgress&)> LoadMergeDoneData;
    std::function<void(bool enabled)> SetMergeMenusEnabled; // Resume, Rematch ..., Cancel
    // The main window's person and family lists, rebuilt from the records: the person list by a
    // load of a project that stored none, both after a GEDCOM read. The project file holds no
    // family list; the editor makes it once an opened project is shown.
    std::function<void()> LoadIndiList;
    std::function<void()> LoadFamList;
};

// Everything one save or load works with.
struct ProjectFiles {
    RunContext& context;
    RecordStore& store;
    ProjectState& state;
    ProjectProgress& progress;
    ProjectHooks& hooks;
    CodePage ansi = CodePage();
};

// The names of the files beside a project file F.
QString MergeDatasetFile(const QString& projectFile);    // F with its last letter "m"
QString MergeComparisonFile(const QString& projectFile); // F with its last letter "x"
QString MergeHistoryFile(const QString& projectFile);    // F with its last letter "d"
QString LastGoodCopyFile(const QString& projectFile);    // F + ".lgv"
QString DamagedCopyFile(const QString& projectFile);     // F + ".err"
QString ViewStateFile(const QString& projectFile);       // F without extension + ".init(rec)"
// The recovery set: copy, view state, favourites and to-dos.
QStringList RecoverySetFiles(const ProjectState& state);

} // namespace rw
