// ReadyBlocks: large blocks of fresh memory (MapLargeBlock) that a worker thread maps and faults
// in ahead of need. The first write to a fresh page stops the writing thread while the kernel
// finds and zeroes the page; a thread that fills memory in bulk (a load of a million records)
// takes blocks whose pages are already there instead, and the zeroing runs beside it.
//
// The worker starts only once `startAfter` blocks have been taken, so that short uses never
// start a thread; with 0 (a user that knows it will take many) it starts with the supply. It
// keeps up to `ahead` blocks ready. take() never waits for it: when no block is ready it maps a
// fresh one itself. The end of the supply stops and joins the worker and gives back the blocks
// nobody took. The worker handles raw memory only; a block is the taker's from the moment take()
// returns it.
#pragma once

#include "platform/Worker.h"

#include <cstddef>
#include <vector>

namespace rw {

class ReadyBlocks {
public:
    // Blocks of `blockBytes` (a multiple of the page size), each aligned to its own size.
    static constexpr int DefaultAhead = 4;
    explicit ReadyBlocks(std::size_t blockBytes, int ahead = DefaultAhead, int startAfter = 2);
    ~ReadyBlocks();
    ReadyBlocks(const ReadyBlocks&) = delete;
    ReadyBlocks& operator=(const ReadyBlocks&) = delete;

    // A zeroed block, given back with UnmapLargeBlock(block, blockBytes()). Throws
    // std::bad_alloc when the system has no memory.
    void* take();
    std::size_t blockBytes() const { return blockBytes_; }

    // For tests: whether the worker runs, and how many blocks wait to be taken.
    bool working() const { return worker_.started(); }
    int readyCount() const;

private:
    void startWorker();
    void work();
    void faultIn(void* block) const noexcept;

    const std::size_t blockBytes_;
    const int ahead_;
    const int startAfter_;
    int taken_ = 0;
    bool noWorker_ = false; // the system would not start a thread

    // The worker waits on its condition for a block taken or the supply's end.
    std::vector<void*> ready_; // under the worker's mutex
    Worker worker_;
};

} // namespace rw
