/*
 * Runs a job on a thread and hands its outcome to the owner. run() stores what the job threw
 * before the thread ends, and the owner touches failure_ only after the join, so it needs no lock.
 * From there join() throws it again, joinCleanly() turns it into false and stop() drops it.
 */
#include "platform/Worker.h"

#include <QtGlobal>

#include <system_error>
#include <utility>

namespace rw {

bool Worker::start(std::function<void()> job)
{
    Q_ASSERT(!thread_.joinable());
    stop_ = false;
    finished_ = false;
    try {
        thread_ = std::thread([this, job = std::move(job)] { run(job); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Worker::run(const std::function<void()>& job)
{
    try {
        job();
    } catch (...) {
        failure_ = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

void Worker::requestStop()
{
    {
        // The flag is atomic, yet it is set under the mutex: a waiter that has tested its
        // condition but does not sleep yet would otherwise miss the notification.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
}

void Worker::join()
{
    if (!thread_.joinable())
        return;
    thread_.join();
    if (std::exception_ptr failure = std::exchange(failure_, nullptr))
        std::rethrow_exception(failure);
}

bool Worker::joinCleanly() noexcept
{
    if (!thread_.joinable())
        return true;
    thread_.join();
    return !std::exchange(failure_, nullptr);
}

bool Worker::waitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return finished_ || !thread_.joinable(); });
}

void Worker::stop() noexcept
{
    if (!thread_.joinable())
        return;
    requestStop();
    thread_.join();
    failure_ = nullptr;
}

} // namespace rw
