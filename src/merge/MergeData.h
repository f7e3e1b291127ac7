// What a merge in progress holds in memory besides the incoming records of slot 1: the match
// tables, the merge's marks on the project records, the identifier prefix of the incoming data,
// and the job of a long step (where it shows its progress, its Stop, its worker threads).
#pragma once

#include "core/Job.h"
#include "merge/MergeTables.h"
#include "platform/SystemInfo.h"

#include <QString>

namespace rw {

class RunContext;
struct ProjectProgress;

struct MergeData {
    MatchTables tables;
    ProjectMarks marks;
    QString MergeIdPrefix = QStringLiteral("#"); // before every identifier of slot 1
};

// A merge's long steps, run as every long task of the engine runs (core/Job.h). They show their
// stages and how far each came through the progress window's hooks the job is handed, and end
// once the job's token is raised: between rows the thread that runs the job asks the run it
// belongs to for a Stop (CheckStop), which raises the token, and every worker thread of the pair
// loops checks it. A job handed neither shows nothing and ends on cancel() alone.
class MergeJob {
public:
    MergeJob() = default;
    // Shown in `progress`; the Stop of the job that runs on `run` ends it, and the stages are
    // shown in the run's language (none: in English, and only cancel() ends it).
    explicit MergeJob(const ProjectProgress& progress, RunContext* run = nullptr)
        : progress_(&progress), run_(run)
    {
    }

    // The hooks the steps report to: a stage as the window's step, how far it came as the bar.
    const ProjectProgress& progress() const;
    // A stage begins: its label (English) as the step, and the bar at 0; with a caption
    // (English), the window comes up anew under it.
    void showStage(const QString& label, const QString& caption = {});
    // On the thread that runs the job, between rows: false once the job is to end.
    bool goOn();

    void cancel() { stop_.cancel(); }
    bool cancelled() const { return stop_.cancelled(); }
    // The worker threads of the pair loops; 0 for the processors this process may use, a few
    // fewer on a busy machine.
    int threads = 0;
    // The threads the pair loops run on: decided at the first loop and kept for the job, so
    // that the job's own load does not count as the machine's.
    int workerThreads()
    {
        if (workers_ == 0)
            workers_ = SpareWorkerThreads(threads);
        return workers_;
    }

private:
    const ProjectProgress* progress_ = nullptr;
    RunContext* run_ = nullptr;
    CancelToken stop_;
    int workers_ = 0;
};

} // namespace rw
