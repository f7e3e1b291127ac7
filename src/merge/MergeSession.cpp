/*
 * Starts, rematches, resumes, saves and cancels a merge, with the incoming records in slot 1, the
 * match tables in data_ and the state of both in flags_. Two loaded flags say whether memory may
 * be used, and two due flags say whether the files lag behind it. rematch and resume go through
 * ensureLoaded, which reads what is not loaded or belongs to another project; saveDue writes what
 * is due. boundFile_ ties memory to one project file, and the hooks that run on a project save
 * leave the merge alone unless it matches.
 */
#include "merge/MergeSession.h"

#include "core/FileRoutines.h"
#include "core/FlagScope.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "merge/IncomingFile.h"
#include "merge/MatchPipeline.h"
#include "merge/SlotScope.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/ProjectWriter.h"
#include "store/RecordStore.h"

#include <QFileInfo>
#include <QThread>

namespace rw {

namespace {

// After a progress text.
const QString Ellipsis = QStringLiteral("...");

MergeOutcome FromStateFile(const StateFileResult& result)
{
    return result.ok ? MergeOutcome::success() : MergeOutcome::failure(result.message);
}

} // namespace

MergeSession::MergeSession(RunContext& run, RecordStore& store, ProjectState& project)
    : run_(run), store_(store), project_(project)
{
}

QString MergeSession::datasetFile() const
{
    return MergeDatasetFile(project_.ProjectFile);
}

QString MergeSession::comparisonFile() const
{
    return MergeComparisonFile(project_.ProjectFile);
}

QString MergeSession::historyFile() const
{
    return MergeHistoryFile(project_.ProjectFile);
}

bool MergeSession::inProgress() const
{
    // The dataset file on disk is what makes a merge count as in progress, whatever is in memory.
    return !project_.ProjectFile.isEmpty() && QFileInfo::exists(datasetFile());
}

bool MergeSession::boundToProject() const
{
    // The first test matters for a project without a file name: two empty names would compare
    // equal and pass for a binding.
    return !boundFile_.isEmpty() && boundFile_ == project_.ProjectFile;
}

void MergeSession::bind()
{
    boundFile_ = project_.ProjectFile;
}

void MergeSession::projectOpened()
{
    flags_ = MergeFlags{};
    boundFile_.clear();
}

void MergeSession::dropInMemory()
{
    // Only the flags go; slot 1 and data_ keep their contents, but the next ensureLoaded reads
    // both files again instead of using them.
    flags_.MergeDatasetLoaded = false;
    flags_.MergeDataLoaded = false;
}

MergeOutcome MergeSession::match(const MergeOptions& options, MergeJob& job)
{
    // The modes are taken from flags_, so the caller has to settle them first: startNew clears
    // both, rematch sets them through FlagScope.
    const MatchModes modes{flags_.RematchMode, flags_.RematchUnalteredMode};
    data_.marks.clearHits();
    // A thread count already set in the job wins over the one in the options.
    if (job.threads == 0)
        job.threads = options.threads;
    MatchPipeline pipeline(store_, data_, options, modes, job);
    const bool matched = pipeline.DoMergeMatches();
    // The slot is put back before the result is looked at, so a failed or stopped matching leaves
    // the project slot active as well.
    store_.setActiveSlot(0);
    if (!matched)
        return job.cancelled() ? MergeOutcome::stopped()
                               : MergeOutcome::failure(QStringLiteral("The matching failed."));
    // The report's first view: the flags follow the scores, once per matching.
    data_.tables.DeriveGridFlags(flags_.RematchUnalteredMode);
    return MergeOutcome::success();
}

MergeOutcome MergeSession::startNew(const QString& incomingFile, const MergeOptions& options,
                                    MergeJob& job, ProjectProgress& progress)
{
    FlagScope analysing(flags_.MergeAnalysisMode);
    flags_.RematchMode = flags_.RematchUnalteredMode = false;
    // Whatever was in memory is replaced from here on; the files of an earlier merge stay
    // until the new one is matched.
    dropInMemory();
    data_ = MergeData{};
    store_.ResetSlot(1);
    const IncomingRead read = ReadIncomingFile(store_, data_, incomingFile);
    store_.setActiveSlot(0);
    if (!read.ok)
        return MergeOutcome::failure(read.message);
    // On a failure here both loaded flags are still false and the earlier merge's files still
    // exist, so a later resume can read that merge again.
    if (MergeOutcome matched = match(options, job); !matched.ok)
        return matched;
    for (const QString& file : {datasetFile(), comparisonFile(), historyFile()})
        KillFile(run_, file);
    bind();
    if (MergeOutcome saved = saveDataset(progress); !saved.ok)
        return saved;
    // Each loaded flag is set only once its own file has been written, so a failed save leaves
    // that part marked as not loaded.
    flags_.MergeDatasetLoaded = true;
    if (MergeOutcome saved = saveComparison(progress); !saved.ok)
        return saved;
    flags_.MergeDataLoaded = true;
    flags_.MergeDatasetSaveDue = flags_.MergeDataSaveDue = false;
    flags_.MergeRowsLeft = data_.tables.rowsLeft();
    return MergeOutcome::success();
}

MergeOutcome MergeSession::rematch(bool unaltered, const MergeOptions& options, MergeJob& job,
                                   ProjectProgress& progress)
{
    FlagScope analysing(flags_.MergeAnalysisMode);
    // The scopes put the flags back on every return, early ones included. RematchMode has to be
    // set before ensureLoaded, which passes it to the dataset load and picks its progress text by
    // it.
    FlagScope rematching(flags_.RematchMode);
    FlagScope keepChosen(flags_.RematchUnalteredMode, unaltered);
    if (MergeOutcome loaded = ensureLoaded(progress); !loaded.ok)
        return loaded;
    // Changes the report left unsaved go to the files before the tables are reset.
    if (MergeOutcome saved = saveDue(progress); !saved.ok)
        return saved;
    if (MergeOutcome matched = match(options, job); !matched.ok) {
        // The tables are half reset: the next command reads the comparison file again.
        flags_.MergeDataLoaded = false;
        return matched;
    }
    if (MergeOutcome saved = saveComparison(progress); !saved.ok) {
        // The new matches in memory are complete but newer than the file, so they stay loaded and
        // a later saveDue writes them.
        flags_.MergeDataSaveDue = true;
        return saved;
    }
    flags_.MergeRowsLeft = data_.tables.rowsLeft();
    return MergeOutcome::success();
}

MergeOutcome MergeSession::resume(ProjectProgress& progress)
{
    FlagScope analysing(flags_.MergeAnalysisMode);
    MergeOutcome loaded = ensureLoaded(progress);
    if (loaded.ok)
        flags_.MergeRowsLeft = data_.tables.rowsLeft();
    return loaded;
}

MergeOutcome MergeSession::ensureLoaded(ProjectProgress& progress)
{
    if (!inProgress())
        return MergeOutcome::failure(
            QStringLiteral("There is no merge in progress for this project."));
    // Another project's data must be given up before bind() runs; in the other order
    // boundToProject would answer true and that data would be used.
    if (!boundToProject())
        dropInMemory();
    bind();
    if (!flags_.MergeDatasetLoaded) {
        // The dataset is read afresh, so the tables read with it must come from the file too.
        flags_.MergeDataLoaded = false;
        if (MergeOutcome read = loadDataset(progress); !read.ok)
            return read;
        flags_.MergeDatasetLoaded = true;
    }
    if (!flags_.MergeDataLoaded) {
        // The file is read into a fresh object that replaces data_ only on success, so a failed
        // read leaves data_ as it was. The prefix and the marks are copied first, because the move
        // would otherwise lose them.
        MergeData loaded;
        loaded.MergeIdPrefix = data_.MergeIdPrefix;
        loaded.marks = data_.marks;
        progress.start(flags_.RematchMode ? gui("Rematching Merge Data") + Ellipsis
                                          : project_.ProjectBaseName,
                       gui("Loading merge comparison data") + Ellipsis);
        const StateFileResult read = LoadMergeData(store_, loaded, project_.ProjectFile, progress);
        store_.setActiveSlot(0);
        if (!read.ok)
            return MergeOutcome::failure(read.message);
        data_ = std::move(loaded);
        flags_.MergeDataLoaded = true;
        flags_.MergeDataSaveDue = false;
    }
    return MergeOutcome::success();
}

MergeOutcome MergeSession::loadDataset(ProjectProgress& progress)
{
    // Slot 1 has a state of its own: the project's encoding and change flags stay as they are.
    ProjectState state = project_;
    state.RematchingMerge = flags_.RematchMode;
    state.MergeAnalysisRunning = true;
    ProjectHooks none;
    ProjectFiles files{run_, store_, state, progress, none};
    SlotScope slot(store_, 1);
    store_.ResetSlot(1);
    // processActive serves as the result of LoadProject: it is set to true, and finding it false
    // afterwards means the load failed. The caller's value is then restored, so a failed dataset
    // does not look like a stopped run.
    const bool wasActive = run_.flags().processActive;
    run_.flags().processActive = true;
    LoadProject(files);
    const bool read = run_.flags().processActive;
    run_.flags().processActive = wasActive;
    if (!read) {
        // Whatever part was read is thrown away, so slot 1 does not keep half a dataset.
        store_.ResetSlot(1);
        return MergeOutcome::failure(
            QStringLiteral("The merge data (%1) could not be read.").arg(datasetFile()));
    }
    data_.MergeIdPrefix = state.MergeIdPrefix.isEmpty() ? QStringLiteral("#") : state.MergeIdPrefix;
    return MergeOutcome::success();
}

MergeOutcome MergeSession::saveDataset(ProjectProgress& progress)
{
    ProjectState state = project_;
    // DataChanged in this copy serves as the result of SaveProject: it starts true, and still
    // being true afterwards counts as a failed write. The project's own flag is not touched.
    state.DataChanged = true;
    state.MergeAnalysisRunning = true;
    ProjectHooks none;
    ProjectFiles files{run_, store_, state, progress, none};
    SlotScope slot(store_, 1);
    const bool wasActive = run_.flags().processActive;
    run_.flags().processActive = true;
    SaveProject(files);
    run_.flags().processActive = wasActive;
    if (state.DataChanged)
        return MergeOutcome::failure(
            QStringLiteral("The merge data (%1) could not be written.").arg(datasetFile()));
    return MergeOutcome::success();
}

QString MergeSession::gui(const char* english) const
{
    return run_.GuiStr(QString::fromLatin1(english));
}

MergeOutcome MergeSession::saveComparison(const ProjectProgress& progress)
{
    progress.start(project_.ProjectBaseName, gui("Saving merge data") + Ellipsis);
    const StateFileResult saved =
        SaveMergeData(store_, data_, project_.ProjectFile, project_.ProjectEncoding, progress);
    store_.setActiveSlot(0);
    return FromStateFile(saved);
}

void MergeSession::cancelMerge()
{
    for (const QString& file : {datasetFile(), comparisonFile(), historyFile()})
        KillFile(run_, file);
    dropInMemory();
    flags_.MergeDatasetSaveDue = flags_.MergeDataSaveDue = false;
    flags_.MergeRowsLeft = 0;
    data_ = MergeData{};
    store_.ResetSlot(1);
}

void MergeSession::markRecordRewritten()
{
    // This flag decides what cancelling the report does: reportCancelled then keeps the changes
    // instead of dropping them.
    flags_.MergeRecordRewritten = true;
    flags_.MergeDatasetSaveDue = true;
}

void MergeSession::reportOpened()
{
    flags_.MergeDatasetSaveDue = flags_.MergeDataSaveDue = false;
    flags_.MergeRecordRewritten = false;
}

void MergeSession::reportCancelled()
{
    // Without a rewritten record, clearing a loaded flag sends the next ensureLoaded to the file,
    // which still holds the state before the report's changes. With one, the loaded and due flags
    // stay as they are, so the changes remain in memory and a later saveDue writes them.
    if (!flags_.MergeRecordRewritten) {
        if (flags_.MergeDatasetSaveDue)
            flags_.MergeDatasetLoaded = false;
        if (flags_.MergeDataSaveDue)
            flags_.MergeDataLoaded = false;
        flags_.MergeDatasetSaveDue = flags_.MergeDataSaveDue = false;
    }
    flags_.MergeRecordRewritten = false;
}

MergeOutcome MergeSession::saveDue(ProjectProgress& progress)
{
    flags_.MergeRecordRewritten = false;
    if (!inProgress() || !boundToProject()) {
        // Finished or cancelled meanwhile: nothing of it is to be written.
        flags_.MergeDatasetSaveDue = flags_.MergeDataSaveDue = false;
        return MergeOutcome::success();
    }
    // Each due flag is cleared only after its own file was written. If the dataset succeeds and
    // the comparison fails, just the comparison is due at the next try.
    if (flags_.MergeDatasetSaveDue) {
        if (MergeOutcome saved = saveDataset(progress); !saved.ok)
            return saved;
        flags_.MergeDatasetSaveDue = false;
    }
    if (flags_.MergeDataSaveDue) {
        if (MergeOutcome saved = saveComparison(progress); !saved.ok)
            return saved;
        flags_.MergeDataSaveDue = false;
    }
    return MergeOutcome::success();
}

void MergeSession::applied()
{
    flags_.MergeRowsLeft = data_.tables.rowsLeft();
    // Nothing is written here; the next saveDue or the SaveMergeData hook does it.
    flags_.MergeDataSaveDue = true;
}

// The hooks capture this session by pointer, so it must outlive any use of them.
void MergeSession::installHooks(ProjectHooks& hooks)
{
    // While the tables do not hold this project's merge, a save leaves the merge files alone.
    hooks.MergeIsFinished = [this]() -> bool {
        if (!boundToProject() || !flags_.MergeDataLoaded)
            return false;
        return data_.tables.MergeIsFinished();
    };
    hooks.SaveMergeDoneData = [this](const ProjectProgress& progress) {
        if (!boundToProject() || !flags_.MergeDataLoaded)
            return;
        progress.setStep(gui("Saving merge history data") + Ellipsis);
        progress.setBar(0);
        SaveMergeDoneData(store_, data_, project_.ProjectFile, project_.ProjectEncoding, progress);
    };
    hooks.ClearAppliedSinceSave = [this] {
        if (!boundToProject() || !flags_.MergeDataLoaded)
            return;
        // Only Applied is zeroed; Done is left alone, so these rows do not come back into the
        // report.
        for (MergeKind kind : MergeKinds)
            for (Row r = 1; r <= data_.tables.count(kind); ++r)
                data_.tables.row(kind, r).Applied = 0;
    };
    hooks.SaveMergeData = [this](const ProjectProgress& progress) {
        if (!boundToProject() || !flags_.MergeDataLoaded)
            return;
        // After a failed save the flag stays set, and saveDue tries again.
        if (saveComparison(progress).ok)
            flags_.MergeDataSaveDue = false;
    };
    hooks.LoadMergeDoneData = [this](const ProjectProgress& progress) {
        // This clears the binding, so the hooks above do nothing until a merge command has bound
        // and loaded this project's merge. data_ is emptied next, before the history is read, so
        // nothing of the previous project mixes with it.
        projectOpened();
        data_ = MergeData{};
        if (QFileInfo::exists(historyFile())) {
            progress.setStep(gui("Loading merge history data") + Ellipsis);
            progress.setBar(0);
            LoadMergeDoneData(store_, data_, project_.ProjectFile, progress);
        }
        store_.setActiveSlot(0);
    };
}

} // namespace rw
