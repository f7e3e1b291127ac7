// Faults that an error path is tested with, made through the process's resource limits, so that
// they hold for every user, root included (file permissions do not stop root). Each guard sets
// the soft limit for its lifetime and puts the old one back; the hard limit stays, so the old
// soft limit can always be restored.
#pragma once

#include "support/Sanitizers.h"

#include <QByteArray>
#include <QFile>

#include <csignal>

#include <sys/resource.h>

namespace rw::testing {

class SoftLimit {
public:
    SoftLimit(int resource, rlim_t value) : resource_(resource)
    {
        getrlimit(resource_, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = value;
        setrlimit(resource_, &lowered);
    }
    ~SoftLimit() { setrlimit(resource_, &old_); }
    SoftLimit(const SoftLimit&) = delete;
    SoftLimit& operator=(const SoftLimit&) = delete;

private:
    int resource_;
    rlimit old_{};
};

// No file can be opened meanwhile (open fails with EMFILE); files open before stay usable.
class NoFileOpens : SoftLimit {
public:
    NoFileOpens() : SoftLimit(RLIMIT_NOFILE, 0) {}
};

// Files cannot grow beyond `bytes` meanwhile: a write past it fails with EFBIG, as a full disk
// makes writes fail (the signal such a write raises is ignored meanwhile).
class FileSizeLimit : SoftLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
        : SoftLimit(RLIMIT_FSIZE, bytes), oldHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
    }
    ~FileSizeLimit() { std::signal(SIGXFSZ, oldHandler_); }

private:
    void (*oldHandler_)(int);
};

// The address space the process uses now, in bytes (0 when the system does not say).
inline rlim_t AddressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    }
    return 0;
}

// No thread can be started meanwhile: the address space keeps a few megabytes of room beyond
// what is in use, enough for small work and too little for a thread's stack. Used in a child
// process of its own (a threadsafe death test), where no stack of a thread joined before waits
// to be reused.
class NoRoomForThreads : SoftLimit {
public:
    static constexpr rlim_t Room = rlim_t(4) << 20;
    NoRoomForThreads() : SoftLimit(RLIMIT_AS, AddressSpaceInUse() + Room) {}
};

} // namespace rw::testing
