// Work split into independent tasks and run on several threads at once, for the bulk passes
// over large tables (building a model's parts, keys for a sort, rows moved into new room).
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rw {

// The most threads a bulk pass works with: beyond this the memory bus, not the cores, decides.
inline constexpr unsigned MaxSideBySideThreads = 8;

// The threads a pass of `count` tasks runs on when it asks for `threads` (0: as many as the
// machine has, at most MaxSideBySideThreads): never more than the tasks or the machine's cores,
// at least 1.
size_t SideBySideThreads(size_t count, unsigned threads);

// Runs task(0) to task(count - 1) on up to `threads` threads, this one among them, always to
// the end: tasks are taken in order as threads come free. Where the system will not start a
// thread, the threads there are do the work.
void RunAllTasks(size_t count, unsigned threads, const std::function<void(size_t)>& task);

// Runs make(task, slot) for tasks 0 to count - 1 on up to `threads` threads, this one among
// them (0: as many as SideBySideThreads gives), and take(task, slot) on this thread in task
// order, each as soon as that task and all before it are made. At most `slots` tasks are made
// ahead of the last one taken, each in a slot of its own (task % slots), which is free again
// once its task is taken. take() answering false ends the run: no later task is taken, the
// helpers finish the task in hand and the answer is false. What make() throws ends the run too
// and is thrown again here, once every helper has stopped.
//
// A helper takes `batch` tasks in a row at a time (so slots should hold a batch or more), so
// that cheap tasks cost few trips to the shared state. This thread never sleeps on
// work it could do itself: a task no helper has begun it makes here, and when the task it waits
// for is in a helper's hands it makes the rest of that helper's batch meanwhile. It sleeps only
// on the one task a helper is making, and is woken only for that task; a helper sleeps only for
// want of a free slot, and is woken only when a batch's slots come free. With remake, for tasks
// cheap to make twice and that change nothing shared, it does not sleep on that task either but
// makes it again itself, in slot number `slots` (the caller keeps one slot more), and the
// helper's is left unused.
bool RunInOrder(size_t count, unsigned threads, size_t slots,
                const std::function<void(size_t task, size_t slot)>& make,
                const std::function<bool(size_t task, size_t slot)>& take, size_t batch = 1,
                bool remake = false);

// RunInOrder with make told which of the run's threads it runs on: 0 this one, 1 and up the
// helpers (below SideBySideThreads(batches, threads)), so that each thread can keep what it
// makes its tasks with for the run, in a place of its own, without asking who it is. Each
// thread calls done(thread) once it has made its last task (this one before the run returns or
// throws), to let go of that there: some things (Qt's fonts) must die on the thread that made
// them. done must not throw.
bool RunInOrderOnThreads(size_t count, unsigned threads, size_t slots,
                         const std::function<void(size_t task, size_t slot, size_t thread)>& make,
                         const std::function<bool(size_t task, size_t slot)>& take,
                         const std::function<void(size_t thread)>& done, size_t batch = 1,
                         bool remake = false);

class Worker;

// Helper threads that run tasks as they are posted, each task on the first helper free, for work
// that comes a piece at a time (a stream to compress while the writer goes on). A task hands its
// result back through what it captured (a std::packaged_task's future, say). The destructor
// waits for every task posted. Where the system will not start a thread, post() runs the task
// at once on the caller's thread.
class TaskPool {
public:
    explicit TaskPool(unsigned threads);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    void post(std::function<void()> task);
    // The helper threads running (0 when none could be started).
    size_t threads() const { return helpers_.size(); }

private:
    void help();

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    bool closing_ = false;
    std::vector<std::unique_ptr<Worker>> helpers_;
};

// Sorts `items` by `less`, a strict total order (no two items equal), as std::sort does: a large
// array in slices sorted side by side, then merged pairwise, each round's merges side by side.
template <class T, class Less>
void SortSideBySide(std::vector<T>& items, Less less, unsigned threads)
{
    constexpr size_t Slices = 8;
    const size_t count = items.size();
    if (count < (size_t(1) << 16) || threads == 1) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    const auto edge = [&](size_t k) { return items.begin() + std::ptrdiff_t(count * k / Slices); };
    RunAllTasks(Slices, threads, [&](size_t k) { std::sort(edge(k), edge(k + 1), less); });
    for (size_t width = 1; width < Slices; width *= 2)
        RunAllTasks(Slices / (2 * width), threads, [&](size_t pair) {
            const size_t first = pair * 2 * width;
            std::inplace_merge(edge(first), edge(first + width), edge(first + 2 * width), less);
        });
}

} // namespace rw
