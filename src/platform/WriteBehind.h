// WriteBehind: a file written from its start to its end, handed to the disk as it grows.
//
// The system holds what a program writes in memory for a long time before writing it out (up to
// a tenth of memory, for minutes), so a large file synced at its end, as a ReplacementFile is,
// would wait there for all of it. Started on the way instead, the disk's writing runs beside the
// program's work and the final sync has little left. The file is synced on a thread of its own,
// which waits for the disk: writing that nobody waits for is the kind the system holds back to
// keep the machine responsive, and a disk fed that way takes a large file at a fraction of its
// speed. The writer itself never waits for the disk. Where the system cannot sync the file (a
// pipe), nothing more is tried.
#pragma once

#include "platform/Worker.h"

#include <QtGlobal>

namespace rw {

class WriteBehind {
public:
    WriteBehind() = default;
    // Lets go of the file; the sync in hand is waited for.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // The file fd is now `size` bytes long: what was written before it is sent on its way once
    // a step's worth has come since the last start.
    void written(int fd, qint64 size);
    // The file begun again from its start, or a new file. An error the disk gave so far is kept
    // for finish().
    void reset();
    // Waits for the sync in hand and lets go of the file: call it before the file is closed. The
    // system's error that the disk gave a range, 0 when none. An error met on the way is not told
    // again by the file's final sync, so the file is whole only when both succeed.
    int finish();
    // How far the writing has been started.
    qint64 started() const { return started_; }

    // The bytes gathered before a start.
    static constexpr qint64 Step = qint64(8) << 20;

private:
    void begin(int fd);
    void syncRanges();
    int stop();

    // The owner's.
    qint64 started_ = 0;
    int fd_ = -1;   // the file as the owner knows it, once a step has come
    int held_ = -1; // the same file, the syncing thread's own handle while it runs
    int error_ = 0; // what the syncing met before a reset, for finish()
    // Shared with the syncing thread, under worker_.mutex().
    qint64 wanted_ = 0; // the end to sync up to
    qint64 synced_ = 0; // how far the syncing has come
    int syncError_ = 0;
    Worker worker_; // last: stopped before the state it uses goes
};

} // namespace rw
