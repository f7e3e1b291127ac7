#include "gedcom/LogicalLineSource_p.h"

#include "platform/Worker.h"

#include <cstring>
#include <deque>
#include <limits>
#include <new>

namespace rw {

void LineBatch::clear(qint64 lineBefore, int lines, qsizetype units)
{
    entries.clear();
    // A batch that had to hold a huge line does not keep its room for the next ones.
    for (UnitBuffer* texts : {&text, &nextText}) {
        if (texts->capacity() > size_t(4 * units))
            texts->release();
        texts->clear();
        texts->reserve(size_t(units) + 256);
    }
    entries.reserve(size_t(lines));
    this->lineBefore = lineAdded = lineBefore;
    bytesRead = 0;
    last = false;
}

namespace {

// A text's size in an entry; a text of four thousand million characters or more cannot be one.
quint32 EntrySize(qsizetype size)
{
    if (size > qsizetype(std::numeric_limits<quint32>::max()))
        throw std::bad_alloc();
    return quint32(size);
}

} // namespace

void UnitBuffer::reserve(std::size_t units)
{
    if (units <= capacity_)
        return;
    auto grown = std::make_unique_for_overwrite<char16_t[]>(units);
    if (size_ > 0)
        std::memcpy(grown.get(), units_.get(), size_ * sizeof(char16_t));
    units_ = std::move(grown);
    capacity_ = units;
}

void UnitBuffer::release()
{
    units_.reset();
    size_ = capacity_ = 0;
}

void LineBatch::add(qint64 number, const LogicalLine& line, QStringView openedTag,
                    QStringView openedValue, bool openingKept)
{
    if (!entries.empty()) {
        if (openingKept) {
            Entry& before = entries.back();
            before.nextTagSize = EntrySize(openedTag.size());
            before.nextValueSize = EntrySize(openedValue.size());
            before.nextFollows = true;
        } else {
            lookAheadOfLast(openedTag, openedValue);
        }
    }
    Entry e;
    e.key = line.key;
    e.lineDelta = EntrySize(number - lineAdded);
    e.level = line.level;
    e.tagSize = EntrySize(line.tag.size());
    e.valueSize = EntrySize(line.value.size());
    e.nextTagSize = 0;
    e.nextValueSize = 0;
    e.nextFollows = false;
    text.append(line.tag);
    text.append(line.value);
    entries.push_back(e);
    lineAdded = number;
}

void LineBatch::lookAheadOfLast(QStringView tag, QStringView value)
{
    Entry& last = entries.back();
    last.nextTagSize = EntrySize(tag.size());
    last.nextValueSize = EntrySize(value.size());
    nextText.append(tag);
    nextText.append(value);
}

// The worker: it owns the input and the builder from its start until it is joined, and fills
// batches that the source takes in order. It never touches the store or the parser.
class LineStage {
public:
    // Starts the worker; false from started() when no thread could be had.
    LineStage(GedcomInput& input, LogicalLineBuilder& builder, qint64 lineNumber,
              const LineStageLimits& limits)
        : input_(input), builder_(builder), limits_(limits), linesRead_(lineNumber),
          batches_(size_t(qMax(limits.depth, 1)) + 1)
    {
        for (LineBatch& b : batches_)
            free_.push_back(&b);
        started_ = worker_.start([this] { run(); });
    }
    LineStage(const LineStage&) = delete;
    LineStage& operator=(const LineStage&) = delete;

    bool started() const { return started_; }

    // Gives done back (when not null) and waits for the next batch; null once the run is over.
    LineBatch* take(LineBatch* done)
    {
        std::unique_lock lock(worker_.mutex());
        if (done)
            free_.push_back(done);
        worker_.notify();
        worker_.wait(lock, [this] { return !ready_.empty() || worker_.finished(); });
        if (ready_.empty())
            return nullptr;
        LineBatch* batch = ready_.front();
        ready_.pop_front();
        return batch;
    }

    // After the run: the physical lines read in all.
    qint64 lineNumber() const { return linesRead_; }
    // Joins the worker, throwing what ended its run other than its lines.
    void finish() { worker_.join(); }

private:
    void run()
    {
        // Texts written at every line come from this thread's heap, apart from the loading
        // thread's.
        builder_.renewBuffers();
        while (LineBatch* batch = freeBatch()) {
            fill(*batch);
            const bool last = batch->last;
            {
                const std::lock_guard lock(worker_.mutex());
                ready_.push_back(batch);
            }
            worker_.notify();
            if (last)
                break;
        }
    }

    LineBatch* freeBatch()
    {
        std::unique_lock lock(worker_.mutex());
        worker_.wait(lock, [this] { return worker_.stopRequested() || !free_.empty(); });
        if (worker_.stopRequested())
            return nullptr;
        LineBatch* batch = free_.back();
        free_.pop_back();
        return batch;
    }

    void fill(LineBatch& batch)
    {
        qint64 lineNumber = linesRead_;
        // (the batch's lines are numbered from where the pending line began)
        batch.clear(lineNumber - builder_.linesBackToStart(), limits_.batchLines,
                    limits_.batchUnits);
        while (batch.entries.size() < size_t(limits_.batchLines) &&
               qsizetype(batch.text.size()) < limits_.batchUnits) {
            if (worker_.stopRequested())
                break;
            const QStringView raw = input_.nextLine();
            if (input_.atEnd()) {
                batch.last = true;
                break;
            }
            ++lineNumber;
            if (builder_.take(raw) != LineStep::Closes)
                continue; // the header was read before the start: no first line comes here
            const LogicalLine& closed = builder_.closed();
            batch.add(lineNumber - builder_.linesBackToStart(), closed, builder_.openedTag(),
                      builder_.openedValue(), builder_.openingKept());
            const bool header = MayStartHeader(closed);
            builder_.open();
            if (header) {
                batch.last = true;
                break;
            }
        }
        // The line that closed the last one is pending in the builder, as it opened or joined.
        if (!batch.entries.empty())
            batch.lookAheadOfLast(builder_.openedTag(), builder_.openedValue());
        linesRead_ = lineNumber;
        batch.bytesRead = input_.bytesRead();
    }

    GedcomInput& input_;
    LogicalLineBuilder& builder_;
    const LineStageLimits limits_;
    qint64 linesRead_;
    std::vector<LineBatch> batches_;
    // Under the worker's mutex:
    std::vector<LineBatch*> free_;
    std::deque<LineBatch*> ready_;
    bool started_ = false;
    Worker worker_;
};

LogicalLineSource::LogicalLineSource(GedcomInput& input, LineRules rules, const qint16& program,
                                     LineStageLimits limits)
    : input_(input), builder_(std::move(rules)), program_(program), limits_(limits)
{
}

LogicalLineSource::~LogicalLineSource() = default;

// Where the next line comes from once a batch is used up: the worker's next batch, this thread
// (while or once no worker runs), or nowhere at the end of the input.
LogicalLineSource::Found LogicalLineSource::refill()
{
    for (;;) {
        if (stage_) {
            LineBatch* batch = stage_->take(batch_);
            if (!batch) {
                finishStage();
                continue;
            }
            takeBatch(batch);
            if (entry_ != end_)
                return Found::Batch;
            continue;
        }
        if (!readHere())
            return Found::End;
        if (!stage_)
            return Found::Here;
    }
}

// The reading side keeps its own copies of where the batch's lines are, so that it reads the
// batch object once, not at every line.
void LogicalLineSource::takeBatch(LineBatch* batch)
{
    batch_ = batch;
    entry_ = batch ? batch->entries.data() : nullptr;
    end_ = batch ? entry_ + batch->entries.size() : nullptr;
    text_ = batch ? batch->text.data() : nullptr;
    nextText_ = batch ? batch->nextText.data() : nullptr;
    if (!batch)
        return;
    batchLine_ = batch->lineBefore;
    bytesRead_ = batch->bytesRead;
}

// The next line read on this thread into here_; false at the end. Where a worker can take over
// from the line it opens, it starts and the line comes from its batches instead.
bool LogicalLineSource::readHere()
{
    LogicalLineBuilder& lines = builder();
    if (closing_) {
        lines.open();
        closing_ = false;
        if (closedRecordStart_ && worthAWorker()) {
            startStage();
            if (stage_)
                return true;
        }
    }
    for (;;) {
        const QStringView raw = input_.nextLine();
        if (input_.atEnd())
            return false;
        ++lineNumber_;
        ++linesHere_;
        lines.setProgram(program_);
        const LineStep step = lines.take(raw);
        if (step == LineStep::Within)
            continue;
        if (step == LineStep::NotGedcom) {
            notGedcom_ = true;
            return false;
        }
        closing_ = true;
        const LogicalLine& closed = lines.closed();
        closedRecordStart_ = closed.level == 0 && !MayStartHeader(closed);
        here_ = LogicalLineView{lineNumber_ - lines.linesBackToStart(),
                                closed.level,
                                closed.key,
                                closed.tag,
                                closed.value,
                                lines.nextTag(),
                                lines.nextValue()};
        return true;
    }
}

bool LogicalLineSource::last(LogicalLineView& line)
{
    LogicalLineBuilder& lines = builder();
    if (!lines.closeLast())
        return false;
    const LogicalLine& closed = lines.closed();
    line = LogicalLineView{lineNumber_ - lines.linesBackToStart(),
                           closed.level,
                           closed.key,
                           closed.tag,
                           closed.value,
                           {},
                           {}};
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
    builder().setProgram(program_);
    bytesRead_ = input_.bytesRead(); // the input is the worker's from here on
    stage_ = std::make_unique<LineStage>(input_, builder(), lineNumber_, limits_);
    if (!stage_->started()) {
        stage_.reset();
        noThreads_ = true; // the lines go on here
    }
}

void LogicalLineSource::finishStage()
{
    const std::unique_ptr<LineStage> stage = std::move(stage_);
    lineNumber_ = stage->lineNumber();
    takeBatch(nullptr);
    linesHere_ = 0;
    stage->finish();
}

} // namespace rw
