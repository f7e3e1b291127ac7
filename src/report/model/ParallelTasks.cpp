/*
 * Spreads numbered tasks over this thread and helper workers that share one atomic counter, so a
 * free thread claims the next index and no index runs twice. RunTasks only runs the tasks, while
 * RunTasksInOrder also hands each result to the calling thread in index order through a table of
 * built flags under a mutex. In both, a shared flag ends the claiming of tasks, and a task already
 * begun runs to its end. Only the calling thread touches the run context.
 */
#include "report/model/ParallelTasks.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "platform/Worker.h"
#include "store/TextPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rw {

namespace {

// A helper's text pool, sized for its share of the input.
void StartPool(std::optional<TextPool>& pool, qint64 inputBytes, size_t threads)
{
    pool.emplace();
    pool->expectInput(inputBytes / qint64(threads));
}

} // namespace

qint32 EvenPartSize(qint32 count, qint32 most, unsigned threads)
{
    // With 100000 rows, at most 4096 a part and 8 threads in use, a round holds 32768 rows, so 4
    // rounds make 32 parts of 3125 rows.
    const qint64 used = qint64(SideBySideThreads(size_t(count), threads));
    const qint64 round = qint64(most) * used;
    const qint64 parts = std::max<qint64>(1, (count + round - 1) / round * used);
    return qint32(std::max<qint64>(1, (count + parts - 1) / parts));
}

bool RunTasks(size_t count, unsigned threads, qint64 inputBytes, RunContext& context,
              const std::function<bool(size_t)>& task)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    const size_t used = SideBySideThreads(count, threads);
    const auto work = [&](bool helper) {
        // The calling thread makes no pool here; a helper's pool object lasts as long as its loop.
        std::optional<TextPool> pool;
        if (helper)
            StartPool(pool, inputBytes, used);
        for (size_t k = next++; k < count && !failed; k = next++) {
            if (!task(k))
                failed = true;
            if (!helper) {
                // Checked on the calling thread alone; the helpers learn of a cancel through the
                // failed flag before their next task.
                CheckStop(context);
                if (!context.flags().processActive)
                    failed = true;
            }
        }
    };
    std::vector<std::unique_ptr<Worker>> helpers;
    for (size_t t = 1; t < used; ++t) {
        auto helper = std::make_unique<Worker>();
        if (!helper->start([&] { work(true); }))
            break; // the threads there are do the work
        helpers.push_back(std::move(helper));
    }
    work(false);
    for (auto& helper : helpers)
        helper->join();
    return !failed;
}

bool RunTasksInOrder(size_t count, unsigned threads, qint64 inputBytes, RunContext& context,
                     const std::function<void(size_t)>& build,
                     const std::function<void(size_t)>& take)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable builtOne;
    std::vector<char> built(count, 0); // under mutex
    const auto buildOne = [&](size_t k) {
        try {
            build(k);
        } catch (...) {
            {
                // The flag is set under the mutex so that the calling thread cannot test its wait
                // condition, miss this change and then sleep through the notification.
                const std::lock_guard<std::mutex> lock(mutex);
                stop = true;
            }
            builtOne.notify_all();
            throw;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex);
            built[k] = 1;
        }
        builtOne.notify_all();
    };
    const size_t used = SideBySideThreads(count, threads);
    std::vector<std::unique_ptr<Worker>> helpers;
    for (size_t t = 1; t < used; ++t) {
        auto helper = std::make_unique<Worker>();
        const bool started = helper->start([&] {
            std::optional<TextPool> pool;
            StartPool(pool, inputBytes, used);
            for (size_t k = next++; k < count && !stop; k = next++)
                buildOne(k);
        });
        if (!started)
            break; // the threads there are do the work
        helpers.push_back(std::move(helper));
    }
    const auto endHelpers = [&] {
        stop = true;
        for (auto& helper : helpers)
            helper->join();
    };
    try {
        for (size_t taken = 0; taken < count && !stop;) {
            bool ready = false;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                ready = built[taken] != 0;
            }
            if (ready) {
                // Taking runs outside the lock, so helpers can go on marking their tasks built
                // meanwhile.
                take(taken++);
            } else if (const size_t k = next++; k < count) {
                buildOne(k);
            } else {
                // Every index is claimed by now and the one due is still being built by a helper,
                // so waiting is all that is left.
                std::unique_lock<std::mutex> lock(mutex);
                builtOne.wait(lock, [&] { return built[taken] != 0 || stop; });
                continue;
            }
            CheckStop(context);
            if (!context.flags().processActive)
                stop = true;
        }
    } catch (...) {
        stop = true;
        for (auto& helper : helpers)
            helper->stop();
        throw;
    }
    // Read before the helpers are joined, so the answer tells whether the run was cancelled when
    // the taking ended.
    const bool cancelled = !context.flags().processActive;
    endHelpers();
    return !cancelled;
}

} // namespace rw
