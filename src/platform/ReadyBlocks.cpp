#include "platform/ReadyBlocks.h"

#include "platform/LargeMemory.h"

#include <new>

#include <unistd.h>

namespace rw {

ReadyBlocks::ReadyBlocks(std::size_t blockBytes, int ahead, int startAfter)
    : blockBytes_(blockBytes), ahead_(ahead), startAfter_(startAfter)
{
    if (startAfter_ <= 0)
        startWorker();
}

ReadyBlocks::~ReadyBlocks()
{
    worker_.stop();
    for (void* block : ready_)
        UnmapLargeBlock(block, blockBytes_);
}

void* ReadyBlocks::take()
{
    if (++taken_ > startAfter_ && !worker_.started() && !noWorker_)
        startWorker();
    if (worker_.started()) {
        std::unique_lock lock(worker_.mutex());
        if (!ready_.empty()) {
            void* block = ready_.back();
            ready_.pop_back();
            lock.unlock();
            worker_.notify();
            return block;
        }
    }
    // None ready: a fresh block, faulted in by the caller as it writes.
    return MapLargeBlock(blockBytes_, blockBytes_);
}

int ReadyBlocks::readyCount() const
{
    const std::lock_guard lock(worker_.mutex());
    return int(ready_.size());
}

void ReadyBlocks::startWorker()
{
    ready_.reserve(std::size_t(ahead_));
    if (!worker_.start([this] { work(); }))
        noWorker_ = true; // carry on without: take() maps every block itself
}

void ReadyBlocks::work()
{
    std::unique_lock lock(worker_.mutex());
    for (;;) {
        worker_.wait(lock,
                     [this] { return worker_.stopRequested() || int(ready_.size()) < ahead_; });
        if (worker_.stopRequested())
            return;
        lock.unlock();
        void* block = nullptr;
        try {
            block = MapLargeBlock(blockBytes_, blockBytes_);
            faultIn(block);
        } catch (const std::bad_alloc&) {
            // Out of memory: stop preparing; take() maps its own blocks and reports the lack.
            return;
        }
        lock.lock();
        ready_.push_back(block);
    }
}

void ReadyBlocks::faultIn(void* block) const noexcept
{
    // One write per small page: where the block got huge pages the first write of each brings
    // the whole huge page and the rest only touch memory that is there. Writing a zero keeps the
    // block as fresh memory looks.
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    auto* bytes = static_cast<volatile char*>(block);
    for (std::size_t at = 0; at < blockBytes_; at += page)
        bytes[at] = 0;
}

} // namespace rw
