// LogicalLineSource: the logical lines of one GEDCOM input for the read loop, built on a worker
// thread a few batches ahead of the parser where the file is large enough, else on the caller's
// thread. Either way the caller gets the same lines, with the same look-ahead and line numbers.
//
// What the worker reads while it runs, and why none of it changes under it:
// - the input and the builder (pending line, first-line check, Reunion note flag, font marker
//   seen): the worker's alone from its start until it is joined;
// - the builder's LineRules, copied when the source is made: the import options (never changed
//   during a load), ANSEL input (settled before the first line), whether a GEDCOM file is read
//   (set by whoever starts the load), and the writing program. Only the program can change: the
//   parser sets it from the SOUR line of a header record. So the header is read here, line by
//   line in step with the parser; the worker starts only once the parser has taken a level-0
//   line that opens some other record, and it stops after a logical line that may open a header
//   record again (MayStartHeader). The lines then go on here, with the program as the parser
//   leaves it, until the next such start.
// The worker never touches the store, the parser or the load.
#pragma once

#include "gedcom/GedcomInput_p.h"
#include "gedcom/LogicalLines_p.h"
#include "platform/UnitCopy.h"

#include <QStringView>

#include <algorithm>
#include <cstddef>

#include <memory>
#include <vector>

namespace rw {

// A logical line as the parser takes it, with the physical line that closed it: its number and
// its tag and raw value (the parser's look-ahead; empty after the last line). The views stay
// valid until the next call of the source.
struct LogicalLineView {
    qint64 lineNumber = 0;
    int level = 0;
    TagKey key = 0;
    QStringView tag;
    QStringView value;
    QStringView nextTag;
    QStringView nextValue;
};

// How the worker hands its lines over.
struct LineStageLimits {
    // The worker starts only where this much of the file is left to read, and only after a
    // batch's worth of lines read here (after the header, and after each stop).
    qint64 minRemainingBytes = qint64(1) << 20;
    int batchLines = 2048;          // logical lines a batch holds at most
    qsizetype batchUnits = 1 << 17; // a batch is full once its texts reach this many units
    int depth = 8;                  // batches that may wait to be taken
};

// The texts of a batch, one after the other: a buffer that grows as a vector does but copies a
// text in without first setting the units it takes, since most are a few units long.
class UnitBuffer {
public:
    const char16_t* data() const { return units_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    // Room for at least units in all, the texts kept.
    void reserve(std::size_t units);
    // Gives the room back.
    void release();
    void append(QStringView text)
    {
        const auto n = std::size_t(text.size());
        if (capacity_ - size_ < n) [[unlikely]]
            reserve(std::max(2 * capacity_, size_ + n));
        MoveUnits(units_.get() + size_, text.utf16(), qsizetype(n));
        size_ += n;
    }

private:
    std::unique_ptr<char16_t[]> units_;
    std::size_t size_ = 0, capacity_ = 0;
};

// Logical lines in flat text buffers, with one small entry per line. The loading thread reads
// the tags and values one after the other. A line's look-ahead (the tag and value of the line
// that closed it) is most often the start of the next line's own texts and is then read there;
// the others, which the parser seldom reads, are kept apart so that they do not travel between
// the threads with the lines. A batch keeps cache lines of its own, as the worker fills one
// while the loading thread reads the one beside it.
struct alignas(64) LineBatch {
    struct Entry {
        TagKey key;
        quint32 lineDelta; // physical lines since the line before
        qint32 level;
        quint32 tagSize; // the texts follow each other in text and in nextText
        quint32 valueSize;
        quint32 nextTagSize;
        quint32 nextValueSize;
        bool nextFollows; // the look-ahead starts the next entry's texts, else in nextText
    };
    std::vector<Entry> entries;
    UnitBuffer text;       // tag and value of each line
    UnitBuffer nextText;   // the next tag and next value of each line
    qint64 lineBefore = 0; // the physical line before the batch's first
    qint64 lineAdded = 0;  // the line that closed the last line added
    qint64 bytesRead = 0;  // of the input, when the batch was complete
    bool last = false;     // the worker's run ends with this batch

    void clear(qint64 lineBefore, int lines, qsizetype units);
    // The line that closed the batch's last line: its tag and value as they opened, and whether
    // its own texts still start with them. The last line's look-ahead is settled by the next
    // add() or, at the batch's end, by lookAheadOfLast().
    void add(qint64 lineNumber, const LogicalLine& line, QStringView openedTag,
             QStringView openedValue, bool openingKept);
    // The look-ahead of the batch's last line, kept in nextText: the line that closed it does
    // not follow in this batch.
    void lookAheadOfLast(QStringView tag, QStringView value);
};

// A value on cache lines of its own. What a worker writes at every line is kept apart from what
// another thread reads at every line, so that neither waits for the other's writes.
template <class T> struct alignas(64) OwnCacheLines {
    template <class... Args>
    explicit OwnCacheLines(Args&&... args) : value(std::forward<Args>(args)...)
    {
    }
    T value;
};

class LineStage;

class LogicalLineSource {
public:
    // input is open and belongs to the source until the lines end; program is where the parser
    // keeps the writing program (read on the caller's thread only).
    LogicalLineSource(GedcomInput& input, LineRules rules, const qint16& program,
                      LineStageLimits limits = {});
    // Stops the worker, if one runs, and joins it.
    ~LogicalLineSource();
    LogicalLineSource(const LogicalLineSource&) = delete;
    LogicalLineSource& operator=(const LogicalLineSource&) = delete;

    // The next logical line; false at the end of the input (the last line then waits for
    // last()) or when the file is no GEDCOM file (notGedcom()). An exception the worker met is
    // thrown here, after the lines before it.
    bool next(LogicalLineView& line)
    {
        // The slow path takes no reference to line, which so stays in the caller's registers.
        if (entry_ == end_) [[unlikely]] {
            const Found found = refill();
            if (found != Found::Batch) {
                if (found == Found::Here)
                    line = here_;
                return found == Found::Here;
            }
        }
        const LineBatch::Entry& e = *entry_++;
        __builtin_prefetch(entry_ + 8);
        __builtin_prefetch(text_ + 256);
        line.lineNumber = batchLine_ += e.lineDelta;
        line.level = e.level;
        line.key = e.key;
        line.tag = QStringView(text_, e.tagSize);
        text_ += e.tagSize;
        line.value = QStringView(text_, e.valueSize);
        text_ += e.valueSize;
        if (e.nextFollows) {
            line.nextTag = QStringView(text_, e.nextTagSize);
            line.nextValue = QStringView(text_ + e.nextTagSize, e.nextValueSize);
        } else {
            line.nextTag = QStringView(nextText_, e.nextTagSize);
            nextText_ += e.nextTagSize;
            line.nextValue = QStringView(nextText_, e.nextValueSize);
            nextText_ += e.nextValueSize;
        }
        return true;
    }
    // The last logical line, once next() has found the end; false when there is none.
    bool last(LogicalLineView& line);
    // True when the next call leaves the texts of the lines taken so far where they are: the
    // lines still come from the batch being taken. A line read on this thread is gone at the next
    // call.
    bool keepsTexts() const { return entry_ != end_; }

    bool notGedcom() const { return notGedcom_; }
    bool sawFirstLine() const { return builder().sawFirstLine(); }
    bool fontMarkerSeen() const { return builder().fontMarkerSeen(); }
    // Input bytes behind the lines taken so far, as far as this thread knows them.
    qint64 bytesRead() const { return stage_ ? bytesRead_ : input_.bytesRead(); }

private:
    LogicalLineBuilder& builder() { return builder_.value; }
    const LogicalLineBuilder& builder() const { return builder_.value; }
    void takeBatch(LineBatch* batch);
    enum class Found : quint8 { Batch, Here, End };
    Found refill();
    bool readHere();
    bool worthAWorker() const;
    void startStage();
    void finishStage();

    GedcomInput& input_;
    OwnCacheLines<LogicalLineBuilder> builder_; // the worker's while it runs
    const qint16& program_;
    const LineStageLimits limits_;
    std::unique_ptr<LineStage> stage_;
    LineBatch* batch_ = nullptr;              // the worker's batch being taken
    const LineBatch::Entry* entry_ = nullptr; // its next line
    const LineBatch::Entry* end_ = nullptr;
    const char16_t* text_ = nullptr;     // its tag
    const char16_t* nextText_ = nullptr; // its next tag
    qint64 batchLine_ = 0;               // the physical line that closed the line before it
    qint64 bytesRead_ = 0;               // of the batch being taken
    LogicalLineView here_;               // the line read on this thread
    qint64 lineNumber_ = 0;
    qint64 linesHere_ = 0;           // physical lines read here since the worker last ran
    bool closing_ = false;           // the builder waits for open()
    bool closedRecordStart_ = false; // the line handed on last opens a record, not a header
    bool notGedcom_ = false;
    bool noThreads_ = false; // a thread could not be started
};

} // namespace rw
