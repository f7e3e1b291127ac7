/*
 * Edits a GEDCOM document in numbered steps that can be undone and redone. A command opens a step
 * with IncEditSeq, then marks old rows deleted and links new ones in, stamping each with the
 * step's number; a step that changes nothing is withdrawn. Undo and Redo find the rows of a step
 * by that number, so deleted rows stay in the list until Apply. Link tables and list positions are
 * caches made on demand. The tables may be built by a worker that reads the document, so methods
 * that alter the lines stop it first. Text searches pass rows through a filter before the exact
 * test.
 */
#include "textedit/LineEditor.h"

#include "platform/Worker.h"
#include "textedit/Checks.h"
#include "textedit/NameChecks.h"

#include <algorithm>
#include <chrono>

namespace rw::textedit {
namespace {

// Appends text upper-cased: ASCII by table, the rest through QChar.
void AppendUpper(QString& out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out += QChar(u >= u'a' && u <= u'z' ? u - 32 : u);
        else
            out += c.toUpper();
    }
}

// Whether c, upper-cased, is the upper-case ASCII character n: ASCII by table, and the two letters
// beyond ASCII whose capitals are ASCII (dotless i, long s).
inline bool UpperIs(char16_t c, char16_t n)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) == n;
    return (c == 0x131 && n == u'I') || (c == 0x17F && n == u'S');
}

// Reads as many units as the needle has without looking for the end of text; the caller must leave
// that much room.
inline bool UpperMatchAt(const char16_t* text, QStringView upperNeedle)
{
    for (qsizetype j = 0; j < upperNeedle.size(); ++j)
        if (!UpperIs(text[j], upperNeedle[j].unicode()))
            return false;
    return true;
}

// Where an upper-case ASCII needle stands in text read upper-cased, from `from` on (forward) or
// starting at `from` or before (backward); -1 when nowhere. Far faster than a search by case
// folding, which looks each character up.
qsizetype FindUpperAscii(QStringView text, QStringView upperNeedle, qsizetype from, bool forward)
{
    const char16_t* data = text.utf16();
    // The last place the needle, which must not be empty, still fits: 6 for 10 units of text and a
    // needle of 4. With a shorter text it is negative and neither loop runs.
    const qsizetype last = text.size() - upperNeedle.size();
    const char16_t first = upperNeedle[0].unicode();
    const char16_t lower = first >= u'A' && first <= u'Z' ? char16_t(first + 32) : first;
    const bool special = first == u'I' || first == u'S';
    auto candidate = [&](char16_t c) { return c == first || c == lower || (special && c >= 0x80); };
    if (forward) {
        for (qsizetype i = qMax<qsizetype>(0, from); i <= last; ++i)
            if (candidate(data[i]) && UpperMatchAt(data + i, upperNeedle))
                return i;
    } else {
        for (qsizetype i = qMin(from, last); i >= 0; --i)
            if (candidate(data[i]) && UpperMatchAt(data + i, upperNeedle))
                return i;
    }
    return -1;
}

// Tells which lines of the file cannot hold a text, from searches through the decoded text of the
// whole file, which is far faster than testing line after line. Only lines whose text reads as
// they are shown are passed over; every other line is left to the exact test.
class FilePrefilter {
public:
    // Rows must be asked for in the search's direction: the hit found last is kept, and answers
    // for the rows on the way to it without another search.
    FilePrefilter(const GedDocument& doc, const QString& needle, bool caseSensitive, bool forward)
        : doc_(doc), needle_(needle), cs_(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive),
          forward_(forward)
    {
        AppendUpper(upperNeedle_, needle);
        // Without regard to case, the file's text is searched by case folding, which agrees
        // with upper-casing for needles of plain ASCII.
        enabled_ = !needle.isEmpty();
        // A needle with a letter beyond ASCII turns the filter off, and then each row goes to the
        // exact test.
        if (!caseSensitive)
            for (const QChar c : needle)
                enabled_ = enabled_ && c.unicode() < 0x80;
    }

    bool mayMatch(LineNo row)
    {
        const GedLineRec& rec = doc_.line(row);
        // The text of these rows is not what the file's text holds, so a search there says nothing
        // about them.
        if (!enabled_ || rec.madeByEdit || !rec.canonical)
            return true;
        // With a forward hit at row 500, rows 10 to 499 are refused and 500 is let through; row
        // 501 has passed it and starts a new search. When nothing is left, the hit lies outside
        // the file's rows and no further search is made.
        if (forward_ ? (known_ && hit_ >= row) : (known_ && hit_ <= row))
            return hit_ == row;
        hit_ = forward_ ? nextHit(row) : previousHit(row);
        known_ = true;
        return hit_ == row;
    }

private:
    // The first file line from row on whose text holds the needle (past the last when none).
    LineNo nextHit(LineNo row) const
    {
        const QStringView text = doc_.fileText();
        qsizetype from = doc_.line(row).textStart;
        while (from >= 0) {
            const qsizetype at = find(text, from, true);
            if (at < 0)
                break;
            const LineNo hit = doc_.fileRowAt(at);
            // A find can run past the end of its line's text. It is no hit in that line, so the
            // search goes on one character further.
            if (hit && at + needle_.size() <= doc_.line(hit).textStart + doc_.line(hit).textLength)
                return hit;
            from = at + 1;
        }
        return doc_.fileLineCount() + 1;
    }
    LineNo previousHit(LineNo row) const
    {
        const QStringView text = doc_.fileText();
        const GedLineRec& rec = doc_.line(row);
        qsizetype from = rec.textStart + rec.textLength - needle_.size();
        // The loop must not go on with a negative from, which lastIndexOf would count from the end
        // of the text.
        while (from >= 0) {
            const qsizetype at = find(text, from, false);
            if (at < 0)
                break;
            const LineNo hit = doc_.fileRowAt(at);
            if (hit && at + needle_.size() <= doc_.line(hit).textStart + doc_.line(hit).textLength)
                return hit;
            from = at - 1;
        }
        return 0;
    }

    qsizetype find(QStringView text, qsizetype from, bool forward) const
    {
        if (cs_ == Qt::CaseSensitive)
            return forward ? text.indexOf(needle_, from) : text.lastIndexOf(needle_, from);
        return FindUpperAscii(text, upperNeedle_, from, forward);
    }

    const GedDocument& doc_;
    QString needle_;
    QString upperNeedle_;
    Qt::CaseSensitivity cs_;
    bool forward_;
    bool enabled_ = false;
    bool known_ = false;
    LineNo hit_ = 0;
};

} // namespace

// Splits "DEAT{aft1}Smith" into first "DEAT", ancestorLevel 1 and second "Smith". Whatever does
// not parse as the operator leaves the whole text as a plain search, which is why first is set to
// all of it at the start.
FindPattern ParseFindText(const QString& text)
{
    FindPattern pattern;
    pattern.first = text;
    const qsizetype p = text.indexOf(u"{aft");
    if (p <= 0)
        return pattern;
    const qsizetype q = text.indexOf(u'}', p);
    if (q < 0)
        return pattern;
    const QString levelText = text.mid(p + 4, q - p - 4);
    if (!levelText.isEmpty()) {
        bool number = false;
        const int level = levelText.toInt(&number);
        if (!number || levelText.size() > 2)
            return pattern;
        // -1 makes lineMatches look at the line just before.
        pattern.ancestorLevel = level < 0 ? -1 : level;
    }
    pattern.first = text.left(p);
    pattern.second = text.mid(q + 1);
    pattern.hasSecond = true;
    return pattern;
}

// The view returned points into scratch and holds until scratch is used again. The tag is
// upper-cased even when case counts, so "1 name John" reads "1 NAME John".
QStringView SearchText(const GedDocument& doc, LineNo row, bool caseSensitive, QString& scratch)
{
    scratch.resize(0);
    const qint16 level = doc.level(row);
    if (level < 0) {
        scratch += doc.data(row);
    } else {
        scratch += QString::number(level);
        const QStringView tag = doc.tagView(row);
        const QStringView data = doc.data(row);
        if (!tag.isEmpty()) {
            scratch += u' ';
            AppendUpper(scratch, tag);
        }
        if (!data.isEmpty()) {
            scratch += u' ';
            if (caseSensitive)
                scratch += data;
            else
                AppendUpper(scratch, data);
        }
    }
    return scratch;
}

// A build under way: it fills tables of its own, so links_ is not touched until collectLinkBuild
// moves them over.
struct LineEditor::LinkBuild {
    LinkTables tables;
    bool complete = false; // read after the worker is joined
    Worker worker;         // last, so that it stops before the tables go
};

LineEditor::LineEditor()
{
    resetState();
}

LineEditor::~LineEditor()
{
    stopLinkBuild();
}

void LineEditor::resetState()
{
    SelStart = SelEnd = 0;
    SelBackward = false;
    CurrentLine = doc_.first();
    EditSeq = EditSeqLimit = 0;
    EditHistory.assign(51, ViewState());
    EditMessage.clear();
    PendingNameLine = PendingNamePartLine = 0;
    stepIds_.assign(51, 0);
    // nextStateId_ goes on counting across documents, so an id is not given twice. The fresh state
    // counts as the saved one.
    baseId_ = savedStateId_ = nextStateId_++;
    savedEncoding_ = doc_.encoding();
    linksStale_ = true;
    positionsStale_ = true;
    batchDepth_ = batchEdits_ = 0;
}

void LineEditor::adopt(GedDocument&& doc)
{
    stopLinkBuild();
    doc_ = std::move(doc);
    resetState();
}

// Returns tables that fit the lines now: waits for a build under way and takes its result, or
// builds here if there is none to take.
const LinkTables& LineEditor::links()
{
    collectLinkBuild(true);
    if (linksStale_) {
        links_.rebuild(doc_);
        linksStale_ = false;
    }
    return links_;
}

// For callers that must not wait: null means a build is under way and the call has to be made
// again later. A build starts only when the tables are stale and none runs.
const LinkTables* LineEditor::linksIfBuilt()
{
    collectLinkBuild(false);
    if (!linksStale_)
        return &links_;
    if (!linkBuild_) {
        linkBuild_ = std::make_unique<LinkBuild>();
        LinkBuild* build = linkBuild_.get();
        const bool started = build->worker.start([this, build] {
            build->complete = build->tables.rebuild(doc_, &build->worker.stopFlag());
        });
        if (!started) { // no thread to be had: the tables are built here and now
            linkBuild_.reset();
            return &links();
        }
    }
    return nullptr;
}

void LineEditor::collectLinkBuild(bool wait)
{
    if (!linkBuild_ || (!wait && !linkBuild_->worker.waitFor(std::chrono::milliseconds(0))))
        return;
    linkBuild_->worker.join();
    if (linkBuild_->complete) {
        links_ = std::move(linkBuild_->tables);
        linksStale_ = false;
    }
    linkBuild_.reset();
}

void LineEditor::stopLinkBuild()
{
    // Has to be called before doc_ changes, since the worker reads it. Even finished tables are
    // thrown away if they were not yet collected, because they describe the lines before the
    // change.
    if (!linkBuild_)
        return;
    linkBuild_->worker.stop();
    linkBuild_.reset();
}

void LineEditor::setEncoding(FileEncodingCode code)
{
    stopLinkBuild();
    if (code != doc_.encoding()) {
        doc_.setEncoding(code);
        touched();
    }
}

// ---- selection --------------------------------------------------------------------------

void LineEditor::SetSelect(LineNo line, bool on)
{
    if (line == 0)
        return;
    if (on) {
        SelBackward = false;
        if (SelEnd > 0) {
            // Finds on which side of line the end of the selection lies by walking both ways in
            // turn, so the cost follows the distance rather than the file's length. If neither
            // walk meets SelEnd, the direction stays forward.
            LineNo forward = line, backward = line;
            while (forward || backward) {
                if (forward == SelEnd)
                    break;
                if (backward == SelEnd) {
                    SelBackward = true;
                    break;
                }
                if (forward)
                    forward = doc_.next(forward);
                if (backward)
                    backward = doc_.prev(backward);
            }
        }
    }
    for (LineNo row = line; row;) {
        doc_.line(row).Selected = on;
        if (SelEnd == 0 || row == SelEnd)
            break;
        row = SelBackward ? doc_.prev(row) : doc_.next(row);
    }
    if (on) {
        if (SelStart == 0)
            SelStart = line;
    } else {
        SelStart = SelEnd = 0;
    }
}

void LineEditor::selectLine(LineNo line)
{
    SetSelect(SelStart, false);
    SelEnd = line;
    SetSelect(line, true);
}

// ---- positions ----------------------------------------------------------------------------

void LineEditor::buildPositions() const
{
    // Marks one row in each positionStride_, so a row's place is found from a nearby mark and not
    // from the top: a stride of 100 would mark places 1, 101 and 201. Deleted rows still in the
    // list count too.
    marks_.clear();
    markOfRow_.clear();
    qint64 position = 0;
    for (LineNo row = doc_.first(); row; row = doc_.next(row)) {
        if (position % positionStride_ == 0) {
            markOfRow_.emplace(row, marks_.size());
            marks_.push_back({position + 1, row});
        }
        ++position;
    }
    listLength_ = position;
    markMoves_ = 0;
    positionsStale_ = false;
}

void LineEditor::noteLinked(LineNo row)
{
    // Keeps the marks right after an insertion without a rebuild. A row linked in at place 7 moves
    // a mark at 101 to 102 and leaves one at 1 alone.
    if (positionsStale_)
        return;
    // Insertions lengthen the stretches between marks; after 256 of them the next question
    // rebuilds the marks evenly.
    if (++markMoves_ > 256) {
        positionsStale_ = true;
        return;
    }
    const LineNo prev = doc_.prev(row);
    const qint64 at = (prev ? listPosition(prev) : 0) + 1;
    auto mark = std::lower_bound(marks_.begin(), marks_.end(), at,
                                 [](const PlaceMark& m, qint64 p) { return m.position < p; });
    for (; mark != marks_.end(); ++mark)
        ++mark->position;
    ++listLength_;
}

qint64 LineEditor::listPosition(LineNo line) const
{
    // An undone row still names its old neighbour, but the neighbour no longer leads to it; such a
    // row has no place and gives 0. Row 0 acts as the head of the list, so the test also holds for
    // the first line.
    if (line <= 0 || line > doc_.lineCount() || doc_.line(doc_.prev(line)).NextLine != line)
        return 0;
    if (positionsStale_)
        buildPositions();
    qint64 steps = 0;
    for (LineNo row = line; row; row = doc_.prev(row), ++steps) {
        const auto known = markOfRow_.find(row);
        if (known != markOfRow_.end())
            return marks_[known->second].position + steps;
    }
    return 0;
}

LineNo LineEditor::lineAt(qint64 position) const
{
    if (positionsStale_)
        buildPositions();
    if (position < 1)
        position = 1;
    if (position > listLength_ || marks_.empty())
        return 0;
    // The first mark beyond the place, then one back: with marks at 1, 101 and 201, place 150
    // starts from 101 and takes 49 steps.
    auto mark = std::upper_bound(marks_.begin(), marks_.end(), position,
                                 [](qint64 p, const PlaceMark& m) { return p < m.position; });
    --mark;
    LineNo row = mark->row;
    for (qint64 steps = position - mark->position; row && steps > 0; --steps)
        row = doc_.next(row);
    return row;
}

qint64 LineEditor::listLength() const
{
    if (positionsStale_)
        buildPositions();
    return listLength_;
}

LineNo LineEditor::liveBefore(LineNo row) const
{
    for (LineNo at = doc_.prev(row); at; at = doc_.prev(at))
        if (!doc_.line(at).Deleted)
            return at;
    return 0;
}

LineNo LineEditor::liveAfter(LineNo row) const
{
    for (LineNo at = doc_.next(row); at; at = doc_.next(at))
        if (!doc_.line(at).Deleted)
            return at;
    return 0;
}

// ---- steps ----------------------------------------------------------------------------------

void LineEditor::IncEditSeq()
{
    stopLinkBuild();
    // The steps above the current one can no longer be redone: their marks go.
    if (EditSeqLimit > EditSeq) {
        // Rows are visited by number, not through the list, because undone rows are no longer
        // linked. After undoing from step 5 to 3, the marks of 4 and 5 are cleared and the new
        // step is 4.
        for (LineNo row = 1; row <= doc_.lineCount(); ++row) {
            GedLineRec& rec = doc_.line(row);
            if (rec.RedoCreatedSeq > EditSeq)
                rec.RedoCreatedSeq = 0, rec.RedoChanged = false;
            if (rec.RedoDeletedSeq > EditSeq)
                rec.RedoDeletedSeq = 0;
        }
    }
    ++EditSeq;
    EditSeqLimit = EditSeq;
    if (EditHistory.size() <= size_t(EditSeq))
        EditHistory.resize(size_t(EditSeq) + 51);
    if (stepIds_.size() <= size_t(EditSeq))
        stepIds_.resize(size_t(EditSeq) + 51);
    // The view before the step, taken before any row changes; Undo and Redo both return to it.
    EditHistory[size_t(EditSeq)] = {CurrentLine, SelStart, SelEnd, SelBackward};
    // A new id for each step, so that a new step 4 is not mistaken for an earlier, saved step 4.
    stepIds_[size_t(EditSeq)] = nextStateId_++;
}

void LineEditor::withdrawStep()
{
    // Only for a step under which no row was stamped: otherwise the next step would take the same
    // number and Undo would mix the two. Steps discarded by IncEditSeq do not return, so the limit
    // goes down as well.
    --EditSeq;
    EditSeqLimit = EditSeq;
}

void LineEditor::restoreView(const ViewState& view)
{
    // The order matters: the old range is unmarked with its own end, SelStart is cleared because
    // SetSelect keeps one that is set, and SelEnd is in place before SetSelect works out the
    // direction.
    SetSelect(SelStart, false);
    CurrentLine = view.top;
    SelStart = 0;
    SelEnd = view.selEnd;
    SetSelect(view.selStart, true);
}

void LineEditor::Undo()
{
    if (!canUndo())
        return;
    stopLinkBuild();
    const qint32 step = EditSeq;
    // Highest rows first, so that redo, going the other way, links each line back between the
    // neighbours it had.
    for (LineNo row = doc_.lineCount(); row >= 1; --row) {
        GedLineRec& rec = doc_.line(row);
        if (rec.CreatedSeq == step) {
            // The row is taken out of the list but keeps its own PrevLine and NextLine, by which
            // Redo puts it back.
            const LineNo prev = rec.PrevLine, next = rec.NextLine;
            doc_.line(prev).NextLine = next;
            if (next)
                doc_.line(next).PrevLine = prev;
            rec.RedoCreatedSeq = step;
            rec.RedoChanged = rec.Changed;
            rec.CreatedSeq = 0;
            rec.Inserted = rec.Changed = rec.Selected = false;
        }
        if (rec.DeletedSeq == step) {
            rec.RedoDeletedSeq = step;
            rec.DeletedSeq = 0;
            rec.Deleted = false;
        }
    }
    restoreView(EditHistory[size_t(step)]);
    EditSeq = step - 1;
    positionsStale_ = true;
    touched();
}

void LineEditor::Redo()
{
    if (!canRedo())
        return;
    stopLinkBuild();
    const qint32 step = EditSeq + 1;
    for (LineNo row = 1; row <= doc_.lineCount(); ++row) {
        GedLineRec& rec = doc_.line(row);
        if (rec.RedoCreatedSeq == step) {
            doc_.line(rec.PrevLine).NextLine = row;
            if (rec.NextLine)
                doc_.line(rec.NextLine).PrevLine = row;
            rec.CreatedSeq = step;
            rec.Inserted = true;
            rec.Changed = rec.RedoChanged;
            rec.RedoCreatedSeq = 0;
            rec.RedoChanged = false;
        }
        if (rec.RedoDeletedSeq == step) {
            rec.DeletedSeq = step;
            rec.Deleted = true;
            rec.RedoDeletedSeq = 0;
        }
    }
    EditSeq = step;
    restoreView(EditHistory[size_t(step)]);
    positionsStale_ = true;
    touched();
}

void LineEditor::Apply()
{
    // Makes the lines as they stand the new starting point: deleted rows leave the list, the step
    // marks are cleared and nothing can be undone any more.
    stopLinkBuild();
    SetSelect(SelStart, false);
    for (LineNo row = doc_.first(); row;) {
        const LineNo next = doc_.next(row);
        if (doc_.line(row).Deleted) {
            if (CurrentLine == row)
                CurrentLine = liveAfter(row) ? liveAfter(row) : liveBefore(row);
            doc_.unlink(row);
        }
        row = next;
    }
    for (LineNo row = 1; row <= doc_.lineCount(); ++row) {
        GedLineRec& rec = doc_.line(row);
        rec.Inserted = rec.Deleted = rec.Changed = rec.RedoChanged = false;
        rec.CreatedSeq = rec.DeletedSeq = rec.RedoCreatedSeq = rec.RedoDeletedSeq = 0;
    }
    // The lines stay as they were: saved before, they are still saved.
    const bool wasSaved = stateId() == savedStateId_;
    EditSeq = EditSeqLimit = 0;
    baseId_ = nextStateId_++;
    if (wasSaved)
        savedStateId_ = baseId_;
    if (CurrentLine == 0)
        CurrentLine = doc_.first();
    positionsStale_ = true;
    touched();
}

void LineEditor::beginBatch()
{
    // Batches nest: only the outermost opens a step, so that all its edits are undone together.
    if (batchDepth_++ == 0) {
        batchEdits_ = 0;
        IncEditSeq();
    }
}

int LineEditor::endBatch()
{
    if (--batchDepth_ == 0 && batchEdits_ == 0)
        withdrawStep();
    return batchEdits_;
}

// ---- lines --------------------------------------------------------------------------------

QString LineEditor::lineTextFor(const QString& typed, QStringView closing)
{
    // Brings typed text to the stored form: "  1 name John" becomes "1 NAME John". An empty result
    // means refusal, with the reason in EditMessage.
    if (typed.contains(u'\n') || typed.contains(u'\r')) {
        EditMessage = gui("A line cannot hold a line break.") + QStringLiteral("\r\n\r\n") +
                      closing.toString();
        return {};
    }
    QStringView text(typed);
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    const LineParts parts = DeconstructRec(text);
    QString stored =
        parts.level < 0
            ? QString()
            : ConstructRec(parts.level,
                           text.sliced(parts.tagStart, parts.tagLength).toString().toUpper(),
                           text.sliced(parts.dataStart, parts.dataLength));
    if (stored.isEmpty() || DeconstructRec(stored).level < 0) {
        EditMessage = gui("\"%1\" is not a GEDCOM line: a line starts with its level number, a "
                          "blank and its tag.")
                          .arg(typed) +
                      QStringLiteral("\r\n\r\n") + closing.toString();
        return {};
    }
    return stored;
}

void LineEditor::noteContent(LineNo row)
{
    const QStringView tag = doc_.tagView(row);
    // Only a line an edit makes starts the name repair: a deleted piece must not empty the NAME.
    if (doc_.line(row).Deleted)
        return;
    if (tag.compare(u"NAME", Qt::CaseInsensitive) == 0)
        PendingNameLine = row;
    else if (IsNameSubtag(tag))
        PendingNamePartLine = row;
}

LineNo LineEditor::makeLine(const QString& text, LineNo before, LineNo endOf)
{
    // Needs checked text and an open step, whose number goes on the row. endOf names the row whose
    // line ending the new one takes; 0 names none.
    stopLinkBuild();
    const LineNo row = doc_.appendLine(text, endOf);
    doc_.linkBefore(row, before);
    noteLinked(row);
    GedLineRec& rec = doc_.line(row);
    rec.Inserted = true;
    rec.CreatedSeq = EditSeq;
    noteContent(row);
    if (CurrentLine == before)
        CurrentLine = row;
    ++batchEdits_;
    touched();
    return row;
}

void LineEditor::markDeleted(LineNo row)
{
    stopLinkBuild();
    GedLineRec& rec = doc_.line(row);
    // A row deleted earlier keeps the number of that step, or undoing the step would not bring it
    // back.
    if (rec.Deleted)
        return;
    rec.Deleted = true;
    rec.DeletedSeq = EditSeq;
    noteContent(row);
    ++batchEdits_;
    touched();
}

QString LineEditor::replacementText(LineNo line, const QString& typed)
{
    // Checks a change without making it, so a refusal leaves the rows as they were. An empty
    // result is a refusal explained in EditMessage.
    EditMessage.clear();
    if (line == doc_.first()) {
        EditMessage = gui("Cannot alter the first line.");
        return {};
    }
    const QString text = lineTextFor(typed, gui("Change ignored."));
    if (text.isEmpty())
        return {};
    const int level = DeconstructRec(text).level;
    const LineNo before = liveBefore(line), after = liveAfter(line);
    const int p = before ? doc_.level(before) : 0;
    const int n = after ? doc_.level(after) : 0;
    // ValidLevSeq takes the level before, the first and last level of the new lines, and the level
    // after; a single line gives its level twice. Replacing a line between levels 1 and 2 by a
    // level 1 line asks for 1, 1, 1, 2; an answer of 0 accepts.
    if (const int test = ValidLevSeq(p, level, level, n)) {
        EditMessage = LevelMessage(texts(), test, p, level, level, n, gui("Change ignored."));
        return {};
    }
    return text;
}

bool LineEditor::changeLine(LineNo line, const QString& typed)
{
    const QString text = replacementText(line, typed);
    if (text.isEmpty())
        return false;
    markDeleted(line);
    const LineNo made = makeLine(text, line, line);
    doc_.line(made).Changed = true;
    if (SelStart == line) {
        doc_.line(line).Selected = false;
        SelStart = made;
        SelEnd = 0;
        doc_.line(made).Selected = true;
    }
    return true;
}

bool LineEditor::deleteWithDeeperLines(LineNo line)
{
    if (line == doc_.first() || doc_.line(line).Deleted)
        return false;
    // In a run of levels 1, 2, 3, 2, 1 deleting the first takes the next three and stops at the
    // last.
    const qint16 level = doc_.level(line);
    markDeleted(line);
    // The deeper lines below go with it; lines already deleted are passed over, so that the
    // live lines after them are judged by their own level.
    for (LineNo row = doc_.next(line); row; row = doc_.next(row)) {
        if (doc_.line(row).Deleted)
            continue;
        if (doc_.level(row) <= level)
            break;
        markDeleted(row);
    }
    return true;
}

// ---- commands -------------------------------------------------------------------------------

bool LineEditor::change(LineNo line, const QString& text)
{
    IncEditSeq();
    if (!changeLine(line, text)) {
        // changeLine refuses before it marks a row, so the step is still empty and can be
        // withdrawn.
        withdrawStep();
        return false;
    }
    repairPendingNames();
    return true;
}

bool LineEditor::insert(LineNo before, const QString& typed)
{
    EditMessage.clear();
    if (before == 0 || before == doc_.first()) {
        EditMessage = gui("Cannot alter the first line.");
        return false;
    }
    const QString text = lineTextFor(typed, gui("Insert ignored."));
    if (text.isEmpty())
        return false;
    const int level = DeconstructRec(text).level;
    const LineNo prev = liveBefore(before);
    const LineNo next = doc_.line(before).Deleted ? liveAfter(before) : before;
    const int p = prev ? doc_.level(prev) : 0;
    const int n = next ? doc_.level(next) : 0;
    if (const int test = ValidLevSeq(p, level, level, n)) {
        EditMessage = LevelMessage(texts(), test, p, level, level, n, gui("Insert ignored."));
        return false;
    }
    IncEditSeq();
    const LineNo made = makeLine(text, before, 0);
    SetSelect(SelStart, false);
    selectLine(made);
    repairPendingNames();
    return true;
}

bool LineEditor::deleteSelection()
{
    EditMessage.clear();
    if (SelStart == 0)
        return false;
    // A single selected first line is refused with a message; in a group it is passed over and the
    // rest is deleted.
    if (!GroupSelect() && SelStart == doc_.first()) {
        EditMessage = gui("Cannot delete the first line.");
        return false;
    }
    IncEditSeq();
    bool any = false;
    for (LineNo row = SelStart; row;) {
        // The call stands before any, so that it is made for each row even once any is true. A row
        // that went with an earlier one is already deleted and is skipped.
        if (!doc_.line(row).Deleted && row != doc_.first())
            any = deleteWithDeeperLines(row) || any;
        if (SelEnd == 0 || row == SelEnd)
            break;
        row = SelBackward ? doc_.prev(row) : doc_.next(row);
    }
    if (!any)
        withdrawStep();
    return any;
}

QString LineEditor::copy()
{
    copyBuffer_.clear();
    if (SelBackward) {
        std::swap(SelStart, SelEnd);
        SelBackward = false;
    }
    QString clipboard;
    for (LineNo row = SelStart; row; row = doc_.next(row)) {
        if (!doc_.line(row).Deleted) {
            CopiedLine copied{doc_.level(row), doc_.constructRec(row)};
            clipboard += copied.text + QStringLiteral("\r\n");
            copyBuffer_.push_back(std::move(copied));
        }
        if (SelEnd == 0 || row == SelEnd)
            break;
    }
    return clipboard;
}

QString LineEditor::cut()
{
    const QString clipboard = copy();
    deleteSelection();
    return clipboard;
}

bool LineEditor::paste()
{
    EditMessage.clear();
    if (SelStart == 0 || copyBuffer_.empty())
        return false;
    const LineNo before = SelStart;
    if (before == doc_.first()) {
        EditMessage = gui("Cannot paste above the first line.");
        return false;
    }
    const LineNo prev = liveBefore(before);
    const LineNo next = doc_.line(before).Deleted ? liveAfter(before) : before;
    const int p = prev ? doc_.level(prev) : 0;
    const int n = next ? doc_.level(next) : 0;
    // The block meets the file at two places: its first line follows prev and its last is followed
    // by next.
    const int f = copyBuffer_.front().level, l = copyBuffer_.back().level;
    if (const int test = ValidLevSeq(p, f, l, n)) {
        EditMessage = LevelMessage(texts(), test, p, f, l, n, gui("Insert ignored."));
        return false;
    }
    IncEditSeq();
    for (const CopiedLine& copied : copyBuffer_)
        makeLine(copied.text, before, 0);
    SelEnd = 0;
    return true;
}

// ---- search ---------------------------------------------------------------------------------

LineNo LineEditor::stepFrom(LineNo row, int direction, bool includeDeleted) const
{
    do
        row = direction < 0 ? doc_.prev(row) : doc_.next(row);
    while (row && !includeDeleted && doc_.line(row).Deleted);
    return row;
}

LineNo LineEditor::searchStart(int direction, bool includeDeleted) const
{
    if (direction == 0)
        return doc_.first();
    // A repeated search starts beside the selected line, or it would find the same line again.
    const LineNo from = SelStart ? SelStart : CurrentLine;
    return from ? stepFrom(from, direction, includeDeleted) : 0;
}

bool LineEditor::lineMatches(LineNo row, const FindPattern& pattern, bool includeDeleted,
                             bool caseSensitive, QString& scratch) const
{
    if (!SearchText(doc_, row, caseSensitive, scratch).contains(pattern.first))
        return false;
    if (!pattern.hasSecond)
        return true;
    LineNo earlier = stepFrom(row, -1, includeDeleted);
    if (pattern.ancestorLevel >= 0) {
        const qint16 level = doc_.level(row);
        // The nearest earlier line at the level asked for, which must be smaller than the row's
        // own. For a level 2 row and ancestorLevel 1 that is the last level 1 line before it; for
        // ancestorLevel 2 there is none and the row does not match.
        while (earlier &&
               !(doc_.level(earlier) == pattern.ancestorLevel && doc_.level(earlier) < level))
            earlier = stepFrom(earlier, -1, includeDeleted);
    }
    return earlier && SearchText(doc_, earlier, caseSensitive, scratch).contains(pattern.second);
}

LineNo LineEditor::findString(int direction, bool includeDeleted, const QString& findText,
                              bool caseSensitive)
{
    FindPattern pattern = ParseFindText(findText);
    if (!caseSensitive) {
        pattern.first = pattern.first.toUpper();
        pattern.second = pattern.second.toUpper();
    }
    // Read before the selection is cleared, since SetSelect sets SelStart to 0.
    LineNo row = searchStart(direction, includeDeleted);
    SetSelect(SelStart, false);
    QString scratch;
    // The filter takes the text as typed and upper-cases it itself, so it is parsed again rather
    // than taken from pattern.
    FilePrefilter prefilter(doc_, ParseFindText(findText).first, caseSensitive, direction >= 0);
    for (; row; row = stepFrom(row, direction, includeDeleted)) {
        if (prefilter.mayMatch(row) &&
            lineMatches(row, pattern, includeDeleted, caseSensitive, scratch)) {
            SelStart = CurrentLine = row;
            return row;
        }
    }
    return 0;
}

LineNo LineEditor::findDate(int direction, QString* lineText, QString* proposal)
{
    LineNo row = searchStart(direction, false);
    SetSelect(SelStart, false);
    for (; row; row = stepFrom(row, direction, false)) {
        if (IsLineFinding(doc_, row, CheckKind::BadDate, NameForm::Full, lineText, proposal)) {
            SelStart = CurrentLine = row;
            return row;
        }
    }
    return 0;
}

bool LineEditor::replace(const QString& findText, const QString& replacement, bool caseSensitive)
{
    // An empty findText puts replacement in the place of the whole line; otherwise only the first
    // occurrence in the line is replaced.
    EditMessage.clear();
    const LineNo line = SelStart;
    if (line == 0)
        return false;
    if (line == doc_.first()) {
        EditMessage = gui("Cannot alter the first line.");
        return false;
    }
    const QString text = doc_.constructRec(line);
    QString changed;
    if (findText.isEmpty()) {
        changed = replacement;
        // A line made by the step just before is rewritten within that step.
        const GedLineRec& rec = doc_.line(line);
        // CreatedSeq is 0 for a row no step made, and EditSeq is 0 before the first step, hence
        // the test for 0. Inside a batch the line is changed the ordinary way.
        if (rec.CreatedSeq != 0 && rec.CreatedSeq == EditSeq && batchDepth_ == 0) {
            const QString stored = replacementText(line, changed);
            if (stored.isEmpty())
                return false;
            stopLinkBuild();
            noteContent(line);
            doc_.rewriteLine(line, stored);
            noteContent(line);
            // The step now leaves other lines than before.
            stepIds_[size_t(EditSeq)] = nextStateId_++;
            touched();
            return true;
        }
    } else {
        const qsizetype at =
            text.indexOf(findText, 0, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        if (at < 0)
            return false;
        changed = text.left(at) + replacement + text.mid(at + findText.size());
    }
    // The batch already has its step; change would open a second one.
    if (batchDepth_ > 0)
        return changeLine(line, changed);
    return change(line, changed);
}

LineEditor::ReplaceAllResult LineEditor::replaceAll(const QString& findText,
                                                    const QString& replacement, bool caseSensitive)
{
    ReplaceAllResult result;
    FindPattern pattern = ParseFindText(findText);
    // The part before an "{aft" operator is what is replaced, in the letters the user typed.
    const QString findPart = pattern.first;
    if (findPart.isEmpty())
        return result;
    if (!caseSensitive) {
        pattern.first = pattern.first.toUpper();
        pattern.second = pattern.second.toUpper();
    }
    // One step for all lines, so one Undo takes everything back; endBatch withdraws it if no line
    // changed.
    beginBatch();
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString scratch;
    FilePrefilter prefilter(doc_, findPart, caseSensitive, true);
    // Starts at the second row, as the first cannot be altered. A new row is linked above the one
    // it replaces, so the walk does not meet it and replacing "a" by "aa" comes to an end.
    for (LineNo row = doc_.next(doc_.first()); row;) {
        const LineNo next = doc_.next(row);
        if (!doc_.line(row).Deleted && prefilter.mayMatch(row) &&
            lineMatches(row, pattern, false, caseSensitive, scratch)) {
            result.lastMatch = row;
            if (doc_.tagIs(row, u"FILE")) {
                ++result.skipped;
            } else {
                // The occurrence replaced is the one the search matched: the first under the
                // same case rule.
                const QString text = doc_.constructRec(row);
                const qsizetype at = text.indexOf(findPart, 0, cs);
                if (at >= 0 &&
                    changeLine(row, text.left(at) + replacement + text.mid(at + findPart.size())))
                    ++result.changed;
                else
                    ++result.refused;
            }
        }
        row = next;
    }
    endBatch();
    EditMessage.clear();
    result.message = ReplaceAllMessage(result.changed, result.refused, result.skipped, texts());
    return result;
}

QString ReplaceAllMessage(int changed, int refused, int skipped, const TextLookup& text)
{
    const QString paragraph = QStringLiteral("\r\n\r\n");
    const auto gui = [&text](const char* english) {
        return text.GuiStr(QString::fromUtf8(english));
    };
    const auto counted = [&text](int count, const char* one, const char* many) {
        return CountedText(text, count, QString::fromUtf8(one), QString::fromUtf8(many));
    };
    const QString lines = counted(changed, "%1 line changed.", "%1 lines changed.");
    QString message;
    // With 3 changed and 1 refused this gives "3 lines changed." and, as its own paragraph, "1
    // level error - changes ignored."; the note on FILE tags is added to whichever text was
    // chosen.
    if (changed == 0 && refused == 0)
        message = gui("Text not found.  No changes made.");
    else if (changed == 0)
        message = counted(refused, "%1 level error - no changes made.",
                          "%1 level errors - no changes made.");
    else if (refused > 0)
        message = lines + paragraph +
                  counted(refused, "%1 level error - changes ignored.",
                          "%1 level errors - changes ignored.");
    else
        message = lines;
    if (skipped > 0)
        message +=
            paragraph +
            counted(skipped, "%1 FILE tag was not changed.", "%1 FILE tags were not changed.") +
            paragraph +
            gui("(Use \"Change All\" under \"Missing FILEs\" to change FILE tag data.)");
    return message;
}

bool LineEditor::firstLineRefused() const
{
    // Compared in the interface language, so these texts must stay the same, letter for letter, as
    // those the commands set.
    return EditMessage == gui("Cannot alter the first line.") ||
           EditMessage == gui("Cannot delete the first line.") ||
           EditMessage == gui("Cannot paste above the first line.");
}

} // namespace rw::textedit
