#include "platform/ReadyBlocks.h"

#include "platform/LargeMemory.h"

#include <algorithm>
#include <new>

#include <unistd.h>

namespace rw {

ReadyBlocks::ReadyBlocks(std::size_t blockBytes, int ahead, int startAfter, int workers)
    : blockBytes_(blockBytes), ahead_(ahead), startAfter_(startAfter),
      workerCount_(std::max(1, workers))
{
    if (startAfter_ <= 0)
        startWorkers();
}

ReadyBlocks::~ReadyBlocks()
{
    {
        const std::lock_guard lock(lock_);
        ending_ = true;
    }
    changed_.notify_all();
    workers_.clear(); // each joined
    for (void* block : ready_)
        UnmapLargeBlock(block, blockBytes_);
}

void* ReadyBlocks::take()
{
    if (++taken_ > startAfter_ && workers_.empty() && !noWorker_)
        startWorkers();
    if (!workers_.empty()) {
        std::unique_lock lock(lock_);
        if (!ready_.empty()) {
            void* block = ready_.back();
            ready_.pop_back();
            lock.unlock();
            changed_.notify_one();
            return block;
        }
    }
    // None ready: a fresh block, faulted in by the caller as it writes.
    return MapLargeBlock(blockBytes_, blockBytes_);
}

int ReadyBlocks::readyCount() const
{
    const std::lock_guard lock(lock_);
    return int(ready_.size());
}

void ReadyBlocks::startWorkers()
{
    ready_.reserve(std::size_t(ahead_));
    for (int k = 0; k < workerCount_; ++k) {
        auto worker = std::make_unique<Worker>();
        if (!worker->start([this] { work(); }))
            break;
        workers_.push_back(std::move(worker));
    }
    noWorker_ = workers_.empty(); // carry on without: take() maps every block itself
}

void ReadyBlocks::work()
{
    std::unique_lock lock(lock_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || int(ready_.size()) + preparing_ < ahead_; });
        if (ending_)
            return;
        ++preparing_;
        lock.unlock();
        void* block = nullptr;
        try {
            block = MapLargeBlock(blockBytes_, blockBytes_);
            faultIn(block);
        } catch (const std::bad_alloc&) {
            // Out of memory: stop preparing; take() maps its own blocks and reports the lack.
            lock.lock();
            --preparing_;
            return;
        }
        lock.lock();
        --preparing_;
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
