#include "platform/SideBySide.h"

#include "platform/Worker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace rw {

size_t SideBySideThreads(size_t count, unsigned threads)
{
    const unsigned wanted = threads == 0 ? MaxSideBySideThreads : threads;
    return std::max<size_t>(
        1, std::min<size_t>({count, wanted, std::max(1u, std::thread::hardware_concurrency())}));
}

void RunAllTasks(size_t count, unsigned threads, const std::function<void(size_t)>& task)
{
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t k = next++; k < count; k = next++)
            task(k);
    };
    std::vector<std::unique_ptr<Worker>> helpers;
    for (size_t t = 1; t < SideBySideThreads(count, threads); ++t) {
        auto helper = std::make_unique<Worker>();
        if (!helper->start(work))
            break; // the threads there are do the work
        helpers.push_back(std::move(helper));
    }
    work();
    for (auto& helper : helpers)
        helper->join();
}

namespace {

// The number RunInOrderOnThreads gives the run's own thread; its helpers count on from 1.
constexpr size_t CallerThread = 0;

// What the threads of one RunInOrder share. Helpers claim whole batches under `lock_`, then the
// tasks of their batch one at a time from the batch's `next`, which this thread may also move
// on to take the rest of the batch over. A task's slot says when it is made; the two sleeping
// sides say what they wait for, so that the other side wakes them only then.
class OrderedTasks {
public:
    OrderedTasks(size_t count, size_t slots, size_t batch, bool remake,
                 const std::function<void(size_t task, size_t slot, size_t thread)>& make)
        : count_(count), batch_(batch), slots_(slots), remake_(remake), made_(slots),
          writing_(slots), claims_(slots / batch + 2), make_(make)
    {
    }

    // The slot the task last awaited is to be taken from.
    size_t takenFrom() const { return takenFrom_; }

    // The batches that fit in the slots at once.
    size_t batchesInHand() const { return std::max<size_t>(1, slots_ / batch_); }

    // The loop of helper `thread`: the next batch whose slots are free, its tasks one by one
    // while no one else has taken them, until none is left or the run ends.
    void help(size_t thread)
    {
        for (;;) {
            size_t first = 0;
            {
                std::unique_lock guard(lock_);
                const auto ready = [&] {
                    return stopped_ || nextBatch_ * batch_ >= count_ ||
                           (nextBatch_ + 1) * batch_ <= taken_ + slots_;
                };
                if (!ready()) {
                    ++helpersWaiting_;
                    roomFreed_.wait(guard, ready);
                    --helpersWaiting_;
                }
                if (stopped_ || nextBatch_ * batch_ >= count_)
                    return;
                first = nextBatch_++ * batch_;
                claimOf(first).store(first);
            }
            const size_t end = std::min(count_, first + batch_);
            std::atomic<size_t>& next = claimOf(first);
            for (;;) {
                size_t task = next.load();
                // Once this thread has taken the batch over, next stands at its end; once the
                // batch's slots hold a later batch, beyond it.
                while (task < end && !next.compare_exchange_weak(task, task + 1)) {
                }
                if (task >= end || stopped_)
                    break;
                if (!makeTask(task, thread))
                    return;
            }
        }
    }

    // Waits until `task` is made, making it here when no helper has begun it, and while a
    // helper makes it, the rest of that helper's batch. False when the run ended first.
    bool awaitMade(size_t task)
    {
        takenFrom_ = task % slots_;
        if (stopped_)
            return false;
        if (made(task))
            return !stopped_;
        if (task >= mineFrom_ && task < mineEnd_)
            return makeTask(task, CallerThread);
        const size_t first = task - task % batch_;
        const size_t end = std::min(count_, first + batch_);
        if (claimUnbegun(first, end)) {
            mineFrom_ = first;
            mineEnd_ = end;
            return makeTask(task, CallerThread);
        }
        // A helper holds the batch: what it has not begun is this thread's now.
        std::atomic<size_t>& next = claimOf(first);
        size_t from = next.load();
        while (from < end && !next.compare_exchange_weak(from, end)) {
        }
        if (from < end) {
            mineFrom_ = from;
            mineEnd_ = end;
        }
        if (from <= task)
            return makeTask(task, CallerThread);
        for (size_t ahead = from; ahead < end && !made(task) && !stopped_; ++ahead)
            if (!makeTask(ahead, CallerThread))
                return false;
        // Made again only once its helper is seen making it: the slot then stays the helper's
        // until it is done, and no later task is made there meanwhile.
        if (remake_ && !made(task) && writing_[task % slots_] == task + 1)
            return remakeTask(task);
        std::unique_lock guard(lock_);
        awaited_ = task + 1;
        madeOne_.wait(guard, [&] { return stopped_ || made(task); });
        awaited_ = 0;
        return !stopped_;
    }

    // Frees the slot of the task just taken; go false ends the run.
    void taken(size_t task, bool go)
    {
        if (!go) {
            stop();
            return;
        }
        taken_ = task + 1;
        // A batch fits once its last task's slot is free.
        if ((task + 1 + slots_) % batch_ == 0 && helpersWaiting_ > 0) {
            std::lock_guard guard(lock_);
            roomFreed_.notify_one();
        }
    }

    void stop()
    {
        {
            std::lock_guard guard(lock_);
            stopped_ = true;
        }
        roomFreed_.notify_all();
        madeOne_.notify_all();
    }

    // What a make() threw, read once every helper has stopped.
    std::exception_ptr failure() const { return failure_; }

private:
    // Whether the batch of tasks first to end was still unbegun; it is this thread's now.
    bool claimUnbegun(size_t first, size_t end)
    {
        std::lock_guard guard(lock_);
        if (nextBatch_ * batch_ != first)
            return false;
        ++nextBatch_;
        claimOf(first).store(end);
        return true;
    }

    bool made(size_t task) const { return made_[task % slots_] == task + 1; }
    // The claims of batches in hand; a record comes round again only once its batch is taken,
    // and holds a task beyond that batch from then on.
    std::atomic<size_t>& claimOf(size_t first) { return claims_[first / batch_ % claims_.size()]; }

    bool makeTask(size_t task, size_t thread)
    {
        const size_t slot = task % slots_;
        // A helper whose task was made again here may still be making it in this slot.
        while (writing_[slot] != 0 && !stopped_)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (writing_[slot] != 0)
            return false;
        writing_[slot] = task + 1;
        const bool madeIt = tryMake(task, slot, thread);
        if (madeIt)
            made_[slot] = task + 1;
        writing_[slot] = 0;
        if (!madeIt)
            return false;
        if (awaited_ == task + 1) {
            std::lock_guard guard(lock_);
            madeOne_.notify_one();
        }
        return true;
    }

    // The task a helper has in hand made here again, in the slot after the others.
    bool remakeTask(size_t task)
    {
        takenFrom_ = slots_;
        return tryMake(task, slots_, CallerThread);
    }

    bool tryMake(size_t task, size_t slot, size_t thread)
    {
        try {
            make_(task, slot, thread);
        } catch (...) {
            {
                std::lock_guard guard(lock_);
                if (!failure_)
                    failure_ = std::current_exception();
            }
            stop();
            return false;
        }
        return true;
    }

    const size_t count_;
    const size_t batch_;
    const size_t slots_;
    const bool remake_;
    std::mutex lock_;
    std::condition_variable roomFreed_; // helpers waiting for free slots
    std::condition_variable madeOne_;   // this thread waiting for `awaited_`
    size_t nextBatch_ = 0;              // under lock_: the first batch no thread has begun
    std::atomic<size_t> taken_{0};      // the tasks taken so far
    std::atomic<size_t> helpersWaiting_{0};
    std::atomic<size_t> awaited_{0}; // 1 + the task this thread sleeps on, 0 for none
    std::atomic<bool> stopped_{false};
    // Per slot: 1 + the task last made there, 0 for none.
    std::vector<std::atomic<size_t>> made_;
    // Per slot: 1 + the task being made there, 0 for none.
    std::vector<std::atomic<size_t>> writing_;
    // Per batch in hand: the first of its tasks no thread has begun.
    std::vector<std::atomic<size_t>> claims_;
    // This thread's own tasks, each made here when it is awaited unless made ahead already.
    size_t mineFrom_ = 0;
    size_t mineEnd_ = 0;
    size_t takenFrom_ = 0;
    std::exception_ptr failure_;
    const std::function<void(size_t, size_t, size_t)>& make_;
};

} // namespace

bool RunInOrder(size_t count, unsigned threads, size_t slots,
                const std::function<void(size_t task, size_t slot)>& make,
                const std::function<bool(size_t task, size_t slot)>& take, size_t batch,
                bool remake)
{
    return RunInOrderOnThreads(
        count, threads, slots, [&make](size_t task, size_t slot, size_t) { make(task, slot); },
        take, {}, batch, remake);
}

bool RunInOrderOnThreads(size_t count, unsigned threads, size_t slots,
                         const std::function<void(size_t task, size_t slot, size_t thread)>& make,
                         const std::function<bool(size_t task, size_t slot)>& take,
                         const std::function<void(size_t thread)>& done, size_t batch, bool remake)
{
    batch = std::max<size_t>(1, batch);
    slots = std::max<size_t>(1, slots);
    OrderedTasks tasks(count, slots, batch, remake, make);
    const auto finish = [&done](size_t thread) {
        if (done)
            done(thread);
    };
    std::vector<std::unique_ptr<Worker>> helpers;
    // The slots bound the batches in hand: more helpers than that would only wait.
    const size_t helperCount = std::min(SideBySideThreads((count + batch - 1) / batch, threads) - 1,
                                        tasks.batchesInHand());
    for (size_t t = 0; t < helperCount; ++t) {
        auto helper = std::make_unique<Worker>();
        const size_t thread = helpers.size() + 1;
        if (!helper->start([&tasks, &finish, thread] {
                tasks.help(thread);
                finish(thread);
            }))
            break; // this thread makes what no helper does
        helpers.push_back(std::move(helper));
    }
    bool complete = true;
    try {
        for (size_t task = 0; complete && task < count; ++task) {
            complete = tasks.awaitMade(task);
            if (complete) {
                complete = take(task, tasks.takenFrom());
                tasks.taken(task, complete);
            }
        }
    } catch (...) {
        tasks.stop();
        for (auto& helper : helpers)
            helper->stop();
        finish(CallerThread);
        throw;
    }
    tasks.stop();
    for (auto& helper : helpers)
        helper->join();
    finish(CallerThread);
    if (const std::exception_ptr failure = tasks.failure())
        std::rethrow_exception(failure);
    return complete;
}

TaskPool::TaskPool(unsigned threads)
{
    for (unsigned t = 0; t < threads; ++t) {
        auto helper = std::make_unique<Worker>();
        if (!helper->start([this] { help(); }))
            break; // the helpers there are do the work, or post() does
        helpers_.push_back(std::move(helper));
    }
}

TaskPool::~TaskPool()
{
    {
        std::lock_guard guard(lock_);
        closing_ = true;
    }
    changed_.notify_all();
    for (auto& helper : helpers_)
        helper->join();
}

void TaskPool::post(std::function<void()> task)
{
    if (helpers_.empty()) {
        task();
        return;
    }
    {
        std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
    }
    changed_.notify_one();
}

// A helper's loop: the next task posted, until the pool closes with none left.
void TaskPool::help()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock guard(lock_);
            changed_.wait(guard, [&] { return closing_ || !tasks_.empty(); });
            if (tasks_.empty())
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

} // namespace rw
