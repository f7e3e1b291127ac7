// ReadyBlocks: large blocks of fresh memory (MapLargeBlock) that a worker thread maps and faults
// in ahead of need. The first write to a fresh page stops the writing thread while the kernel
// finds and zeroes the page; a thread that fills memory in bulk (a load of a million records)
// takes blocks whose pages are already there instead, and the zeroing runs beside it.
//
// The worker starts only once `startAfter` blocks have been taken, so that short uses never
// start a thread; with 0 (a user that knows it will take many) it starts with the supply. It
// keeps up to `ahead` blocks ready. A taker that fills blocks faster than one thread faults them
// in asks for more `workers`, which prepare blocks side by side. take() never waits for them:
// when no block is ready it maps a fresh one itself. The end of the supply stops and joins the
// workers and gives back the blocks nobody took. The workers handle raw memory only; a block is
// the taker's from the moment take() returns it.
#pragma once

#include "platform/Worker.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace rw {

class ReadyBlocks {
public:
    // Blocks of `blockBytes` (a multiple of the page size), each aligned to its own size.
    static constexpr int DefaultAhead = 4;
    explicit ReadyBlocks(std::size_t blockBytes, int ahead = DefaultAhead, int startAfter = 2,
                         int workers = 1);
    ~ReadyBlocks();
    ReadyBlocks(const ReadyBlocks&) = delete;
    ReadyBlocks& operator=(const ReadyBlocks&) = delete;

    // A zeroed block, given back with UnmapLargeBlock(block, blockBytes()). Throws
    // std::bad_alloc when the system has no memory.
    void* take();
    std::size_t blockBytes() const { return blockBytes_; }

    // For tests: whether the workers run, and how many blocks wait to be taken.
    bool working() const { return !workers_.empty(); }
    int readyCount() const;

private:
    void startWorkers();
    void work();
    void faultIn(void* block) const noexcept;

    const std::size_t blockBytes_;
    const int ahead_;
    const int startAfter_;
    const int workerCount_;
    int taken_ = 0;
    bool noWorker_ = false; // the system would not start a thread

    // The workers wait on the condition for a block taken or the supply's end.
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<void*> ready_; // under lock_, as the two below
    int preparing_ = 0;        // blocks being faulted in
    bool ending_ = false;
    std::vector<std::unique_ptr<Worker>> workers_; // last: joined before the rest goes
};

} // namespace rw
