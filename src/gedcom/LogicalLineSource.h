// LogicalLineSource: the logical lines of one GEDCOM input for the read loop, built on a worker
// thread a few batches ahead of the parser where the file is large enough, else on the caller's
// thread. Either way the caller gets the same lines, with the same look-ahead and line numbers.
//
// What the builder reads besides the lines (LineRules) is fixed while the worker runs, except
// the writing program, which the parser sets from a header record's SOUR line. So the header is
// read here, line by line in step with the parser, and the worker starts only once the parser
// has taken a level-0 line that opens some other record; it stops after a line that may open a
// header record again (MayStartHeader), and the lines go on here until the next such start.
#pragma once

#include "gedcom/GedcomInput.h"
#include "gedcom/LogicalLines.h"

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
    int batchLines = 1024;          // logical lines a batch holds at most
    qsizetype batchUnits = 1 << 16; // a batch is full once its texts reach this many units
    int depth = 4;                  // batches that may wait to be taken
};

// Logical lines in one flat text buffer, with one entry per line.
struct LineBatch {
    struct Entry {
        qint64 lineNumber;
        TagKey key;
        qsizetype at; // the tag, value, next tag and next value follow each other from here
        qsizetype tagSize;
        qsizetype valueSize;
        qsizetype nextTagSize;
        qsizetype nextValueSize;
        int level;
    };
    std::vector<Entry> entries;
    std::vector<char16_t> text;
    qint64 bytesRead = 0; // of the input, when the batch was complete
    bool last = false;    // the worker's run ends with this batch

    void clear(qsizetype units);
    void add(qint64 lineNumber, const LogicalLine& line, QStringView nextTag, QStringView nextValue);
    LogicalLineView view(size_t i) const
    {
        const Entry& e = entries[i];
        const char16_t* p = text.data() + e.at;
        LogicalLineView v;
        v.lineNumber = e.lineNumber;
        v.level = e.level;
        v.key = e.key;
        v.tag = QStringView(p, e.tagSize);
        p += e.tagSize;
        v.value = QStringView(p, e.valueSize);
        p += e.valueSize;
        v.nextTag = QStringView(p, e.nextTagSize);
        p += e.nextTagSize;
        v.nextValue = QStringView(p, e.nextValueSize);
        return v;
    }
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
        if (at_ < batch_->entries.size()) {
            line = batch_->view(at_++);
            return true;
        }
        return nextFromStage(line);
    }
    // The last logical line, once next() has found the end; false when there is none.
    bool last(LogicalLineView& line);

    bool notGedcom() const { return notGedcom_; }
    bool sawFirstLine() const { return builder_.sawFirstLine(); }
    bool fontMarkerSeen() const { return builder_.fontMarkerSeen(); }
    // Input bytes behind the lines taken so far, as far as this thread knows them.
    qint64 bytesRead() const { return stage_ ? batch_->bytesRead : input_.bytesRead(); }

private:
    bool nextFromStage(LogicalLineView& line);
    bool readHere(LogicalLineView& line);
    bool worthAWorker() const;
    void startStage();
    void finishStage();

    GedcomInput& input_;
    LogicalLineBuilder builder_;
    const qint16& program_;
    const LineStageLimits limits_;
    std::unique_ptr<LineStage> stage_;
    LineBatch here_;          // empty: the batch while lines are read on this thread
    LineBatch* batch_ = &here_; // the batch being taken
    size_t at_ = 0;
    qint64 lineNumber_ = 0;
    qint64 linesHere_ = 0;   // physical lines read here since the worker last ran
    bool closing_ = false;   // the builder waits for open()
    bool closedRecordStart_ = false; // the line handed on last opens a record, not a header
    bool notGedcom_ = false;
    bool noThreads_ = false; // a thread could not be started
};

} // namespace rw
