#include "gedcom/LogicalLineSource.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace rw {

void LineBatch::clear(qsizetype units)
{
    entries.clear();
    // A batch that had to hold a huge line does not keep its room for the next ones.
    if (text.capacity() > size_t(4 * units))
        text = {};
    text.clear();
    text.reserve(size_t(units) + 256);
    bytesRead = 0;
    last = false;
}

void LineBatch::add(qint64 lineNumber, const LogicalLine& line, QStringView nextTag,
                    QStringView nextValue)
{
    Entry e;
    e.lineNumber = lineNumber;
    e.key = line.key;
    e.at = qsizetype(text.size());
    e.tagSize = line.tag.size();
    e.valueSize = line.value.size();
    e.nextTagSize = nextTag.size();
    e.nextValueSize = nextValue.size();
    e.level = line.level;
    for (const QStringView part : {QStringView(line.tag), QStringView(line.value), nextTag, nextValue})
        text.insert(text.end(), part.utf16(), part.utf16() + part.size());
    entries.push_back(e);
}

// The worker: it owns the input and the builder from its start until it is joined, and fills
// batches that the source takes in order. It never touches the store or the parser.
class LineStage {
public:
    LineStage(GedcomInput& input, LogicalLineBuilder& builder, qint64 lineNumber,
              const LineStageLimits& limits)
        : input_(input), builder_(builder), limits_(limits), lineNumber_(lineNumber),
          batches_(size_t(qMax(limits.depth, 1)) + 1)
    {
        for (LineBatch& b : batches_)
            free_.push_back(&b);
        worker_ = std::thread([this] { run(); }); // may throw: nothing runs then
    }
    ~LineStage()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
    LineStage(const LineStage&) = delete;
    LineStage& operator=(const LineStage&) = delete;

    // Gives done back (when not null) and waits for the next batch; null once the run is over.
    LineBatch* take(LineBatch* done)
    {
        std::unique_lock lock(mutex_);
        if (done)
            free_.push_back(done);
        changed_.notify_all();
        changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
        if (ready_.empty())
            return nullptr;
        LineBatch* batch = ready_.front();
        ready_.pop_front();
        return batch;
    }

    // After the run: the physical lines read in all, and what ended it other than its lines.
    qint64 lineNumber() const { return lineNumber_; }
    std::exception_ptr failure() const { return failure_; }

private:
    void run()
    {
        try {
            while (LineBatch* batch = freeBatch()) {
                fill(*batch);
                const bool last = batch->last;
                {
                    const std::lock_guard lock(mutex_);
                    ready_.push_back(batch);
                }
                changed_.notify_all();
                if (last)
                    break;
            }
        } catch (...) {
            failure_ = std::current_exception(); // read by the source after the join
        }
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
    }

    LineBatch* freeBatch()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stop_ || !free_.empty(); });
        if (stop_)
            return nullptr;
        LineBatch* batch = free_.back();
        free_.pop_back();
        return batch;
    }

    void fill(LineBatch& batch)
    {
        batch.clear(limits_.batchUnits);
        while (batch.entries.size() < size_t(limits_.batchLines) &&
               qsizetype(batch.text.size()) < limits_.batchUnits) {
            if (stop_.load(std::memory_order_relaxed))
                break;
            const QStringView raw = input_.nextLine();
            if (input_.atEnd()) {
                batch.last = true;
                break;
            }
            ++lineNumber_;
            if (builder_.take(raw) != LineStep::Closes)
                continue; // the header was read before the start: no first line comes here
            const LogicalLine& closed = builder_.closed();
            batch.add(lineNumber_, closed, builder_.nextTag(), builder_.nextValue());
            const bool header = MayStartHeader(closed);
            builder_.open();
            if (header) {
                batch.last = true;
                break;
            }
        }
        batch.bytesRead = input_.bytesRead();
    }

    GedcomInput& input_;
    LogicalLineBuilder& builder_;
    const LineStageLimits limits_;
    qint64 lineNumber_;
    std::vector<LineBatch> batches_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<LineBatch*> free_;
    std::deque<LineBatch*> ready_;
    bool finished_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

LogicalLineSource::LogicalLineSource(GedcomInput& input, LineRules rules, const qint16& program,
                                     LineStageLimits limits)
    : input_(input), builder_(std::move(rules)), program_(program), limits_(limits)
{
}

LogicalLineSource::~LogicalLineSource() = default;

bool LogicalLineSource::nextFromStage(LogicalLineView& line)
{
    while (stage_) {
        LineBatch* batch = stage_->take(batch_ == &here_ ? nullptr : batch_);
        if (!batch) {
            finishStage();
            break;
        }
        batch_ = batch;
        at_ = 0;
        if (!batch->entries.empty()) {
            line = batch->view(at_++);
            return true;
        }
    }
    return readHere(line);
}

bool LogicalLineSource::readHere(LogicalLineView& line)
{
    if (closing_) {
        builder_.open();
        closing_ = false;
        if (closedRecordStart_ && worthAWorker()) {
            startStage();
            if (stage_)
                return nextFromStage(line);
        }
    }
    for (;;) {
        const QStringView raw = input_.nextLine();
        if (input_.atEnd())
            return false;
        ++lineNumber_;
        ++linesHere_;
        builder_.setProgram(program_);
        const LineStep step = builder_.take(raw);
        if (step == LineStep::Within)
            continue;
        if (step == LineStep::NotGedcom) {
            notGedcom_ = true;
            return false;
        }
        closing_ = true;
        const LogicalLine& closed = builder_.closed();
        closedRecordStart_ = closed.level == 0 && !MayStartHeader(closed);
        line = LogicalLineView{lineNumber_, closed.level, closed.key,         closed.tag,
                               closed.value, builder_.nextTag(), builder_.nextValue()};
        return true;
    }
}

bool LogicalLineSource::last(LogicalLineView& line)
{
    if (!builder_.closeLast())
        return false;
    const LogicalLine& closed = builder_.closed();
    line = LogicalLineView{lineNumber_, closed.level, closed.key, closed.tag, closed.value, {}, {}};
    return true;
}

bool LogicalLineSource::worthAWorker() const
{
    return !noThreads_ && linesHere_ >= limits_.batchLines &&
           input_.size() - input_.bytesRead() >= limits_.minRemainingBytes;
}

void LogicalLineSource::startStage()
{
    // The parser has taken every line before the pending one, and none of them left a header
    // record open: the writing program stays as it is until the worker stops.
    builder_.setProgram(program_);
    here_.bytesRead = input_.bytesRead(); // the input is the worker's from here on
    try {
        stage_ = std::make_unique<LineStage>(input_, builder_, lineNumber_, limits_);
    } catch (const std::system_error&) {
        noThreads_ = true; // the lines go on here
    }
}

void LogicalLineSource::finishStage()
{
    const std::exception_ptr failure = stage_->failure();
    lineNumber_ = stage_->lineNumber();
    stage_.reset();
    batch_ = &here_;
    at_ = 0;
    linesHere_ = 0;
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace rw
