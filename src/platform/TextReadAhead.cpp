/*
 * Blocks circulate between two threads: run() fills one outside the lock and queues it in ready_,
 * and read() swaps it with the taker's old block, which goes to spare_ to be filled again. done_
 * is set only after the last block is queued, so the taker empties ready_ before it hears of the
 * end. When the worker cannot start, read() calls readBlock() itself and neither queue is used.
 */
#include "platform/TextReadAhead.h"

#include <exception>

namespace rw {

TextReadAhead::TextReadAhead(TextBlockReader& source, int depth)
    : source_(source), depth_(size_t(qMax(depth, 1)))
{
    here_ = !worker_.start([this] { run(); });
}

void TextReadAhead::run()
{
    for (;;) {
        TextLineBlock block;
        {
            std::unique_lock lock(worker_.mutex());
            worker_.wait(lock,
                         [this] { return worker_.stopRequested() || ready_.size() < depth_; });
            if (worker_.stopRequested())
                return;
            if (!spare_.empty()) {
                block = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        const bool more = readBlock(block);
        {
            const std::lock_guard lock(worker_.mutex());
            if (more)
                ready_.push_back(std::move(block));
            else
                done_ = true;
        }
        worker_.notify();
        if (!more)
            return;
    }
}

// One block from the source; false at its end or when it failed.
bool TextReadAhead::readBlock(TextLineBlock& block)
{
    try {
        return source_.read(block, &worker_.stopFlag());
    } catch (const std::exception& e) {
        // Memory ran out on a huge line: the read ends as a failed one.
        const std::lock_guard lock(worker_.mutex());
        failure_ = QStringLiteral("Cannot read the file: %1").arg(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

bool TextReadAhead::read(TextLineBlock& block)
{
    if (here_) {
        // Once done_ is set the source is not read again, so every later call answers false.
        if (!done_ && !readBlock(block))
            done_ = true;
        return !done_;
    }
    std::unique_lock lock(worker_.mutex());
    worker_.wait(lock, [this] { return !ready_.empty() || done_; });
    if (ready_.empty())
        return false;
    // The swap leaves the taker's old buffers in the front slot, which must move to spare_ before
    // pop_front() destroys it.
    std::swap(block, ready_.front());
    spare_.push_back(std::move(ready_.front()));
    ready_.pop_front();
    lock.unlock();
    worker_.notify();
    return true;
}

QString TextReadAhead::errorString()
{
    const std::lock_guard lock(worker_.mutex());
    return failure_;
}

} // namespace rw
