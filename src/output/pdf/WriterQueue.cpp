#include "output/pdf/WriterQueue.h"

#include "pdf/QuirePDF.h"

#include <algorithm>
#include <utility>

namespace rw {

namespace {

// Calls are handed over this many at a time: a batch is a few hundred lines of a page.
constexpr size_t BatchCalls = 1024;
// The room a batch starts with for the bytes of its lines.
constexpr qsizetype BatchBytes = 64 * 1024;
// The owner waits while this many batches are still to run.
constexpr size_t QueuedBatches = 16;
// Destinations and outline entries open the page fitted to the window's width.
constexpr int FitWidth = 2;

} // namespace

WriterQueue::WriterQueue(pdf::QuirePDF& writer, int encoding, QString linkColour)
    : writer_(writer), encoding_(encoding), linkColour_(std::move(linkColour)),
      black_(QStringLiteral("#000000")), queue_(
                                             [this](Batch& batch) {
                                                 for (const Call& call : batch.calls)
                                                     apply(call, batch);
                                                 batch.clear(); // its room kept, to be filled again
                                             },
                                             {.pieces = QueuedBatches, .spares = QueuedBatches})
{
}

WriterQueue::~WriterQueue()
{
    stop();
}

void WriterQueue::start()
{
    if (!threaded_)
        threaded_ = queue_.start();
}

void WriterQueue::post(Call call)
{
    if (!threaded_) {
        apply(call, batch_);
        return;
    }
    add(std::move(call));
}

char* WriterQueue::textRoom(qsizetype size)
{
    Batch& b = batch_;
    if (b.bytesUsed + size > b.bytesRoom) {
        const qsizetype room = std::max(2 * b.bytesRoom, b.bytesUsed + size + BatchBytes);
        auto bytes = std::make_unique<char[]>(size_t(room));
        std::copy_n(b.bytes.get(), b.bytesUsed, bytes.get());
        b.bytes = std::move(bytes);
        b.bytesRoom = room;
    }
    return b.bytes.get() + b.bytesUsed;
}

void WriterQueue::postText(float x, float y, qsizetype count, bool continued)
{
    Batch& b = batch_;
    if (!threaded_) {
        writer_.DrawEncodedText(x, y, QByteArrayView(b.bytes.get() + b.bytesUsed, count),
                                continued);
        return;
    }
    Call call(Call::Text, x, y, 0, 0, continued ? 1 : 0);
    call.bytesAt = b.bytesUsed;
    call.bytesSize = count;
    b.bytesUsed += count;
    add(std::move(call));
}

void WriterQueue::add(Call call)
{
    if (batch_.calls.capacity() == 0)
        batch_.calls.reserve(BatchCalls);
    batch_.calls.push_back(std::move(call));
    if (batch_.calls.size() >= BatchCalls)
        handOver();
}

void WriterQueue::handOver()
{
    if (batch_.calls.empty())
        return;
    queue_.hand(std::exchange(batch_, queue_.spare()));
}

void WriterQueue::sync()
{
    if (!threaded_)
        return;
    handOver();
    queue_.drain(); // throws what the thread threw
}

void WriterQueue::stop() noexcept
{
    if (!threaded_)
        return;
    queue_.abandon();
    batch_.clear();
    threaded_ = false;
}

void WriterQueue::apply(const Call& call, const Batch& batch)
{
    switch (call.kind) {
    case Call::Font:
        writer_.SetFont(call.text, call.a, call.style, encoding_);
        break;
    case Call::Text:
        writer_.DrawEncodedText(call.a, call.b,
                                QByteArrayView(batch.bytes.get() + call.bytesAt, call.bytesSize),
                                call.style == 1);
        break;
    case Call::TextColour:
        writer_.SetColorText(!call.text.isEmpty() ? call.text
                             : call.style == 1    ? linkColour_
                                                  : black_);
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
    case Call::LineColour:
        writer_.SetColorLine(call.text);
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
