/*
 * Holds the lines of a list of shared sources or shared notes, with table_ choosing which record
 * table is read. load collects the shared records in row order, sort arranges them, and add and
 * refresh repeat the last sort after a change. A line keeps the record's row, not its id or title,
 * so those are read from the active slot at each call. Line numbers count from 0 and hold only
 * until the next load, sort, add or refresh.
 */
#include "weave/SharedLibrary.h"

#include "weave/NoteSpelling.h"

#include "display/DisplayContext.h"
#include "display/WebLinks.h"
#include "platform/NaturalOrder.h"
#include "store/BackRefs.h"
#include "store/RecordStore.h"

#include <algorithm>

namespace rw {

// Puts a note on one line: each line break in its plain text becomes " | ", so two lines "a" and
// "b" give "a | b".
QString NoteTitleText(const NoteRecord& note)
{
    NoteSpelling text;
    text.LoadTextArray(note.Text.toString());
    return text.MakeTextForSpellCheck(false).replace(u'\n', QStringLiteral(" | "));
}

Row SharedLibrary::rowCount() const
{
    const SlotTables& t = d_.store().active();
    return table_ == LibraryKind::Sources ? t.SourceRecords.count() : t.NoteRecords.count();
}

QStringView SharedLibrary::idOf(Row record) const
{
    const SlotTables& t = d_.store().active();
    return table_ == LibraryKind::Sources ? t.SourceRecords[record].Id.view()
                                          : t.NoteRecords[record].Id.view();
}

QStringView SharedLibrary::backRefsOf(Row record) const
{
    const SlotTables& t = d_.store().active();
    return table_ == LibraryKind::Sources ? t.SourceRecords[record].BackRefs.view()
                                          : t.NoteRecords[record].BackRefs.view();
}

bool SharedLibrary::isShared(Row record) const
{
    // The range test guards idOf, which indexes the table directly. Row 0, an empty id and an id
    // containing ListSep do not count as shared.
    if (record < 1 || record > rowCount())
        return false;
    const QStringView id = idOf(record);
    return !id.isEmpty() && !id.contains(ListSep);
}

SharedLibrary::Line SharedLibrary::lineOf(Row record) const
{
    Line line;
    line.record = record;
    // References are counted only if the last load asked for it, as this means going through the
    // record's whole back-reference list.
    if (counted_)
        line.used = CountReferences(d_.store(), backRefsOf(record));
    if (table_ == LibraryKind::Sources)
        line.link = WebLinkInString(d_, d_.store().active().SourceRecords[record].Title.toString());
    return line;
}

void SharedLibrary::load(bool countReferences)
{
    counted_ = countReferences;
    lines_.clear();
    const Row rows = rowCount();
    lines_.reserve(size_t(rows));
    for (Row row = 1; row <= rows; ++row)
        if (isShared(row))
            lines_.push_back(lineOf(row));
}

QString SharedLibrary::id(int line) const
{
    return idOf(record(line)).toString();
}

QString SharedLibrary::title(int line) const
{
    const SlotTables& t = d_.store().active();
    if (table_ == LibraryKind::Sources)
        return t.SourceRecords[record(line)].Title.toString();
    return NoteTitleText(t.NoteRecords[record(line)]);
}

// Remembers column and direction for add and refresh, fills a sort key in each line where the
// column needs one, and sorts stably, so equal lines keep the order they had.
void SharedLibrary::sort(Column column, bool ascending)
{
    column_ = column;
    ascending_ = ascending;
    auto before = [&](const Line& a, const Line& b) {
        if (column == Used)
            return a.used < b.used;
        return a.key < b.key;
    };
    if (column == Title) {
        const Collator order;
        // Keys are made once per line, before anything moves, so comparing is a plain byte
        // comparison with no collation in it.
        for (size_t i = 0; i < lines_.size(); ++i)
            lines_[i].key = order.sortKeyIgnoringCase(title(int(i)));
    } else if (column == Id) {
        // "S9" before "S10": the number counts, not its digits as text.
        for (Line& line : lines_) {
            // Skips the id's letter; a rest that is no number gives 0. Padding to 20 places
            // exceeds the 19 digits of the largest value, so byte order equals number order.
            const qint64 number = idOf(line.record).mid(1).toLongLong();
            line.key = QByteArray::number(number).rightJustified(20, '0');
        }
    }
    if (ascending)
        std::stable_sort(lines_.begin(), lines_.end(), before);
    else
        std::stable_sort(lines_.begin(), lines_.end(),
                         [&](const Line& a, const Line& b) { return before(b, a); });
    // The keys serve this one sort only, and each sort by title or id makes them anew.
    for (Line& line : lines_)
        line.key.clear();
}

int SharedLibrary::find(QStringView id) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (idOf(lines_[i].record) == id)
            return int(i);
    return -1;
}

int SharedLibrary::add(Row record)
{
    if (!isShared(record))
        return -1;
    lines_.push_back(lineOf(record));
    const QString id = idOf(record).toString();
    sort(column_, ascending_);
    // Sorting may have moved the new line from the end, so its place is looked up again by id.
    return find(id);
}

void SharedLibrary::refresh(Row record)
{
    for (Line& line : lines_)
        if (line.record == record)
            line = lineOf(record);
    sort(column_, ascending_);
}

} // namespace rw
