// Worker: one job on a thread of its own beside the thread that owns the worker, and what the two
// share to talk to each other: a stop flag, one mutex and one condition variable.
//
// The owner starts the job and may then wait on the worker's condition for state of its own,
// which both sides change only under mutex() and announce with notify(). It raises the stop flag
// when the job is to end early, and joins. Where the system will not start a thread, start()
// says so and nothing runs: the owner then does the work on its own thread, with the same result.
// What the job throws is kept and thrown again by join(). The destructor raises the stop flag and
// waits for the job, dropping what it threw, so a worker declared after the state its job uses is
// gone before that state is.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace rw {

class Worker {
public:
    Worker() = default;
    ~Worker() { stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs job on a new thread; false, with nothing run, when the system would not start one.
    // A worker runs one job at a time: a joined worker may start another.
    [[nodiscard]] bool start(std::function<void()> job);
    // Whether a job was started and has not been joined yet.
    bool started() const { return thread_.joinable(); }

    // Raises the stop flag and wakes every wait on the condition. The job looks at
    // stopRequested(), or hands stopFlag() to the code it runs, and ends soon after.
    void requestStop();
    bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }
    const std::atomic<bool>& stopFlag() const { return stop_; }

    // Waits for the job to end and throws again what it threw; nothing when none was started.
    void join();
    // Waits for the job to end; false when it threw (what it threw is dropped), for an owner
    // that does the job again itself when its worker failed.
    bool joinCleanly() noexcept;
    // Waits at most `timeout` for the job to end; true once it has.
    bool waitFor(std::chrono::milliseconds timeout);
    // Raises the stop flag and waits for the job, dropping what it threw.
    void stop() noexcept;

    // What the job and the owner share is guarded by this mutex; a side that changes it
    // notifies, and a side that needs a change waits.
    std::mutex& mutex() const { return mutex_; }
    template <class Ready> void wait(std::unique_lock<std::mutex>& lock, Ready ready)
    {
        changed_.wait(lock, ready);
    }
    void notify() { changed_.notify_all(); }
    // Whether the job has returned or thrown; read under the lock of mutex().
    bool finished() const { return finished_; }

private:
    void run(const std::function<void()>& job);

    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool finished_ = false;
    std::exception_ptr failure_; // the job's, read after the join
    std::thread thread_;
};

} // namespace rw
