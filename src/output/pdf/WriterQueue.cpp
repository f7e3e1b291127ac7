#include "output/pdf/WriterQueue.h"

#include "pdf/QuirePDF.h"

#include <utility>

namespace rw {

namespace {

// Calls are handed over this many at a time: a batch is a few hundred lines of a page.
constexpr size_t BatchCalls = 1024;
// The owner waits while this many batches are still to run.
constexpr size_t QueuedBatches = 16;
// Destinations and outline entries open the page fitted to the window's width.
constexpr int FitWidth = 2;

} // namespace

WriterQueue::WriterQueue(pdf::QuirePDF& writer, int encoding) : writer_(writer), encoding_(encoding)
{
}

WriterQueue::~WriterQueue()
{
    stop();
}

void WriterQueue::start()
{
    if (!threaded_)
        threaded_ = worker_.start([this] { run(); });
}

void WriterQueue::post(Call call)
{
    if (!threaded_) {
        apply(call);
        return;
    }
    if (batch_.capacity() == 0)
        batch_.reserve(BatchCalls);
    batch_.push_back(std::move(call));
    if (batch_.size() >= BatchCalls)
        handOver();
}

void WriterQueue::handOver()
{
    if (batch_.empty())
        return;
    {
        std::unique_lock lock(worker_.mutex());
        worker_.wait(lock, [this] { return queue_.size() < QueuedBatches || worker_.finished(); });
        queue_.push_back(std::exchange(batch_, {}));
    }
    worker_.notify();
}

void WriterQueue::sync()
{
    if (!threaded_)
        return;
    handOver();
    std::unique_lock lock(worker_.mutex());
    worker_.wait(lock, [this] { return (queue_.empty() && !busy_) || worker_.finished(); });
    if (worker_.finished()) {
        lock.unlock();
        threaded_ = false;
        worker_.join(); // throws what the thread threw
    }
}

void WriterQueue::stop() noexcept
{
    if (!threaded_)
        return;
    {
        const std::lock_guard lock(worker_.mutex());
        queue_.clear();
    }
    batch_.clear();
    worker_.stop();
    threaded_ = false;
}

void WriterQueue::run()
{
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(worker_.mutex());
            worker_.wait(lock, [this] { return !queue_.empty() || worker_.stopRequested(); });
            if (queue_.empty())
                return;
            batch = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        worker_.notify(); // room in the queue
        for (const Call& call : batch)
            apply(call);
        {
            const std::lock_guard lock(worker_.mutex());
            busy_ = false;
        }
        worker_.notify();
    }
}

void WriterQueue::apply(const Call& call)
{
    switch (call.kind) {
    case Call::Font:
        writer_.SetFont(call.text, call.a, call.style, encoding_);
        break;
    case Call::Text:
        writer_.DrawText(call.a, call.b, call.text);
        break;
    case Call::TextColour:
        writer_.SetColorText(call.text);
        break;
    case Call::Link:
        writer_.LinkTo(call.text);
        break;
    case Call::Line:
        writer_.DrawLine(call.a, call.b, call.c, call.d, 0);
        break;
    case Call::LineWidth:
        writer_.SetLineWidth(call.a);
        break;
    case Call::FillColour:
        writer_.SetColorFill(call.text);
        break;
    case Call::Rect:
        writer_.DrawRect(call.a, call.b, call.c, call.d, call.style, 0, 15);
        break;
    case Call::Image:
        writer_.DrawImage(call.text, call.a, call.b, call.c, call.d, 1, {});
        break;
    case Call::BeginPage:
        writer_.BeginPage();
        break;
    case Call::EndPage:
        writer_.EndPage();
        break;
    case Call::Destination:
        writer_.DefineRef(call.text, FitWidth, 0, call.a);
        break;
    case Call::Bookmark:
        writer_.AddBookmark(call.text, call.style, FitWidth, 0, call.a);
        break;
    }
}

} // namespace rw
