#include "platform/TextReadAhead.h"

#include <exception>

namespace rw {

TextReadAhead::TextReadAhead(TextBlockReader& source, int depth)
    : source_(source), depth_(size_t(qMax(depth, 1)))
{
    worker_ = std::thread([this] { run(); });
}

TextReadAhead::~TextReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void TextReadAhead::run()
{
    for (;;) {
        TextLineBlock block;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stop_ || ready_.size() < depth_; });
            if (stop_)
                return;
            if (!spare_.empty()) {
                block = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        bool more = false;
        try {
            more = source_.read(block, &stop_);
        } catch (const std::exception& e) {
            // Memory ran out on a huge line: the read ends as a failed one.
            const std::lock_guard lock(mutex_);
            failure_ = QStringLiteral("Cannot read the file: %1").arg(QString::fromLocal8Bit(e.what()));
        }
        {
            const std::lock_guard lock(mutex_);
            if (more)
                ready_.push_back(std::move(block));
            else
                done_ = true;
        }
        changed_.notify_all();
        if (!more)
            return;
    }
}

bool TextReadAhead::read(TextLineBlock& block)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty() || done_; });
    if (ready_.empty())
        return false;
    std::swap(block, ready_.front());
    spare_.push_back(std::move(ready_.front()));
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return true;
}

QString TextReadAhead::errorString()
{
    const std::lock_guard lock(mutex_);
    return failure_;
}

} // namespace rw
