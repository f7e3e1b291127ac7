#include "platform/SideBySide.h"

#include "platform/Worker.h"

#include <atomic>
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

// What the threads of one RunInOrder share, guarded by `lock`.
class OrderedTasks {
public:
    OrderedTasks(size_t count, size_t slots,
                 const std::function<void(size_t task, size_t slot)>& make)
        : count_(count), slots_(slots), made_(slots, 0), make_(make)
    {
    }

    // A helper's loop: the next task whose slot is free, until none is left or the run ends.
    void help()
    {
        for (;;) {
            size_t task = 0;
            {
                std::unique_lock guard(lock_);
                changed_.wait(
                    guard, [&] { return stopped_ || next_ >= count_ || next_ < taken_ + slots_; });
                if (stopped_ || next_ >= count_)
                    return;
                task = next_++;
            }
            if (!makeTask(task))
                return;
        }
    }

    // Waits until `task` is made, making it here when no helper has begun it. False when the
    // run ended first.
    bool awaitMade(size_t task)
    {
        std::unique_lock guard(lock_);
        if (!stopped_ && next_ == task) {
            ++next_;
            guard.unlock();
            return makeTask(task);
        }
        changed_.wait(guard, [&] { return stopped_ || made_[task % slots_] == task + 1; });
        return !stopped_;
    }

    // Frees the slot of the task just taken; go false ends the run.
    void taken(size_t task, bool go)
    {
        {
            std::lock_guard guard(lock_);
            taken_ = task + 1;
            if (!go)
                stopped_ = true;
        }
        changed_.notify_all();
    }

    void stop()
    {
        {
            std::lock_guard guard(lock_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

    // What a make() threw, read once every helper has stopped.
    std::exception_ptr failure() const { return failure_; }

private:
    bool makeTask(size_t task)
    {
        try {
            make_(task, task % slots_);
        } catch (...) {
            {
                std::lock_guard guard(lock_);
                if (!failure_)
                    failure_ = std::current_exception();
                stopped_ = true;
            }
            changed_.notify_all();
            return false;
        }
        {
            std::lock_guard guard(lock_);
            made_[task % slots_] = task + 1;
        }
        changed_.notify_all();
        return true;
    }

    const size_t count_;
    const size_t slots_;
    std::mutex lock_;
    std::condition_variable changed_;
    size_t next_ = 0;          // the first task no thread has begun
    size_t taken_ = 0;         // the tasks taken so far
    std::vector<size_t> made_; // per slot: 1 + the task last made there, 0 for none
    bool stopped_ = false;
    std::exception_ptr failure_;
    const std::function<void(size_t, size_t)>& make_;
};

} // namespace

bool RunInOrder(size_t count, unsigned threads, size_t slots,
                const std::function<void(size_t task, size_t slot)>& make,
                const std::function<bool(size_t task, size_t slot)>& take)
{
    slots = std::max<size_t>(1, slots);
    OrderedTasks tasks(count, slots, make);
    std::vector<std::unique_ptr<Worker>> helpers;
    // The slots bound the tasks in hand: more helpers than slots would only wait.
    const size_t helperCount = std::min(SideBySideThreads(count, threads) - 1, slots);
    for (size_t t = 0; t < helperCount; ++t) {
        auto helper = std::make_unique<Worker>();
        if (!helper->start([&tasks] { tasks.help(); }))
            break; // this thread makes what no helper does
        helpers.push_back(std::move(helper));
    }
    bool complete = true;
    try {
        for (size_t task = 0; complete && task < count; ++task) {
            complete = tasks.awaitMade(task);
            if (complete) {
                complete = take(task, task % slots);
                tasks.taken(task, complete);
            }
        }
    } catch (...) {
        tasks.stop();
        for (auto& helper : helpers)
            helper->stop();
        throw;
    }
    tasks.stop();
    for (auto& helper : helpers)
        helper->join();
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
