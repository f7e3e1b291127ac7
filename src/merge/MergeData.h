// What a merge in progress holds in memory besides the incoming records of slot 1: the match
// tables, the merge's marks on the project records, the identifier prefix of the incoming data,
// and the job a long step reports to (progress, Cancel, worker threads).
#pragma once

#include "core/Job.h"
#include "merge/MergeTables.h"
#include "platform/SystemInfo.h"

#include <QString>

namespace rw {

struct MergeData {
    MatchTables tables;
    ProjectMarks marks;
    QString MergeIdPrefix = QStringLiteral("#"); // before every identifier of slot 1
};

// The long steps of a merge report here and stop once cancel() was called (from any thread).
class MergeJob {
public:
    virtual ~MergeJob() = default;
    // A stage begins: its label (English, the window translates it) and the bar at 0.
    virtual void stage(const QString& /*label*/) {}
    virtual void progress(int /*percent*/) {}
    // Between two rows of a pair loop, on the thread that reports: a job told to stop from
    // elsewhere (a window's Stop) cancels here, so that no loop runs on for a chunk of rows.
    virtual void poll() {}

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
    CancelToken stop_;
    int workers_ = 0;
};

} // namespace rw
