// Runs f(row) for rows 1 to count on worker threads, in chunks taken in order, the calling
// thread working too and reporting how far the rows are done. Every thread stops at its next row
// once the job is cancelled; the answer is false then.
#pragma once

#include "merge/MergeData.h"
#include "store/ProjectFiles.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace rw {

template <class F>
bool ParallelRows(MergeJob& job, qint32 count, F&& f, int percentFrom = 0, int percentTo = 100)
{
    if (count <= 0)
        return !job.cancelled();
    const int wanted = job.workerThreads();
    const int threads = std::clamp(std::min<qint64>(wanted, count / 16 + 1), qint64(1), qint64(64));
    const qint32 chunk = std::clamp<qint32>(count / (threads * 16), 1, 256);
    std::atomic<qint32> next{1};
    std::atomic<qint32> done{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&](bool reports) {
        try {
            for (;;) {
                if (job.cancelled())
                    return;
                const qint32 first = next.fetch_add(chunk);
                if (first > count)
                    return;
                const qint32 last = std::min(count, first + chunk - 1);
                for (qint32 r = first; r <= last && !job.cancelled(); ++r) {
                    f(r);
                    if (reports)
                        job.goOn();
                }
                const qint32 finished = done.fetch_add(last - first + 1) + (last - first + 1);
                if (reports)
                    job.progress().setBar(percentFrom +
                                          int(qint64(percentTo - percentFrom) * finished / count));
            }
        } catch (...) {
            std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            job.cancel();
        }
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work, false);
    work(true);
    for (std::thread& w : workers)
        w.join();
    if (failure)
        std::rethrow_exception(failure);
    return !job.cancelled();
}

} // namespace rw
