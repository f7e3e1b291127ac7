#include "platform/WriteBehind.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace rw {

namespace {

// Whether err says the file cannot be synced at all (a pipe), rather than that the disk failed.
bool Unsyncable(int err)
{
    return err == EINVAL || err == EROFS || err == ENOSYS || err == EOPNOTSUPP || err == EBADF;
}

// Writes what fd holds so far to the disk and waits for it; 0, or the system's error. A sync of
// the whole file, not of a range: only a sync that reaches the disk's own cache lets the disk
// keep up, and the pages synced before are clean by then.
int SyncSoFar(int fd)
{
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR)
            return errno ? errno : EIO;
    }
    return 0;
}

} // namespace

WriteBehind::~WriteBehind()
{
    finish();
}

void WriteBehind::written(int fd, qint64 size)
{
    if (fd < 0)
        return;
    if (fd_ >= 0 && fd != fd_)
        reset(); // another file: the last one's syncing ends first
    if (size < started_ + Step)
        return;
    if (fd_ < 0)
        begin(fd);
    if (held_ >= 0) {
        {
            const std::lock_guard lock(worker_.mutex());
            wanted_ = size;
        }
        worker_.notify();
    }
    started_ = size;
}

void WriteBehind::reset()
{
    const int met = stop();
    if (error_ == 0)
        error_ = met;
    fd_ = -1;
    started_ = 0;
}

int WriteBehind::finish()
{
    reset();
    const int met = error_;
    error_ = 0;
    return met;
}

void WriteBehind::begin(int fd)
{
    fd_ = fd;
    // A handle of its own, so that the owner may close the file while a sync is in hand.
    held_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    wanted_ = synced_ = 0;
    syncError_ = 0;
    if (held_ >= 0 && !worker_.start([this] { syncRanges(); })) {
        ::close(held_); // no thread: the writing is left to the final sync
        held_ = -1;
    }
}

void WriteBehind::syncRanges()
{
    std::unique_lock lock(worker_.mutex());
    for (;;) {
        worker_.wait(lock, [&] { return worker_.stopRequested() || wanted_ > synced_; });
        if (worker_.stopRequested())
            return;
        const qint64 to = wanted_;
        lock.unlock();
        const int err = SyncSoFar(held_);
        lock.lock();
        synced_ = to;
        if (err != 0 && Unsyncable(err))
            return; // nothing more is tried: the final sync does it all
        if (err != 0 && syncError_ == 0)
            syncError_ = err;
    }
}

int WriteBehind::stop()
{
    if (held_ < 0)
        return 0;
    worker_.requestStop();
    worker_.joinCleanly();
    ::close(held_);
    held_ = -1;
    return syncError_;
}

} // namespace rw
