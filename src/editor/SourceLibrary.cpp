/*
 * Keeps a list of lines that point at source rows and answers by position in that list. Loading
 * fills it in table order without sorting; sort remembers its column and direction, and add and
 * refresh sort again by them. A line number therefore holds only until the next load, sort, add or
 * refresh.
 */
#include "editor/SourceLibrary.h"

#include "display/DisplayContext.h"
#include "display/WebLinks.h"
#include "platform/NaturalOrder.h"
#include "store/BackRefs.h"
#include "store/RecordStore.h"

#include <algorithm>

namespace rw {

namespace {

// Shared means exactly one identifier: an empty one, or one containing ListSep, keeps the source
// out of the list.
bool IsSharedSource(const SourceRecord& s)
{
    return !s.Id.isEmpty() && !s.Id.view().contains(ListSep);
}

} // namespace

SourceLibrary::Line SourceLibrary::lineOf(Row source) const
{
    const SourceRecord& s = d_.store().active().SourceRecords[source];
    Line line;
    line.source = source;
    // The choice made at load also holds for lines made later by add and refresh; without
    // counting, cited stays 0.
    if (counted_)
        line.cited = CountReferences(d_.store(), s.BackRefs.view());
    line.link = WebLinkInString(d_, s.Title.toString());
    return line;
}

void SourceLibrary::load(bool countCitations)
{
    counted_ = countCitations;
    lines_.clear();
    const RecordTable<SourceRecord>& sources = d_.store().active().SourceRecords;
    lines_.reserve(size_t(sources.count()));
    for (Row row = 1; row <= sources.count(); ++row)
        if (IsSharedSource(sources[row]))
            lines_.push_back(lineOf(row));
}

QString SourceLibrary::id(int line) const
{
    return d_.store().active().SourceRecords[source(line)].Id.toString();
}

QString SourceLibrary::title(int line) const
{
    return d_.store().active().SourceRecords[source(line)].Title.toString();
}

void SourceLibrary::sort(Column column, bool ascending)
{
    column_ = column;
    ascending_ = ascending;
    const RecordTable<SourceRecord>& sources = d_.store().active().SourceRecords;
    auto before = [&](const Line& a, const Line& b) {
        if (column == Cited)
            return a.cited < b.cited;
        return a.key < b.key;
    };
    if (column == Title) {
        const Collator order;
        for (Line& line : lines_)
            line.key = order.sortKeyIgnoringCase(sources[line.source].Title.view());
    } else if (column == Id) {
        // "S9" before "S10": the number counts, not its digits as text.
        for (Line& line : lines_) {
            const QStringView id = sources[line.source].Id.view();
            // The first character is skipped and the rest read as a number, 0 if it is none.
            // Padding with zeros to 20 characters, enough for any qint64, makes the byte order of
            // the keys the order of the numbers.
            const qint64 number = id.mid(1).toLongLong();
            line.key = QByteArray::number(number).rightJustified(20, '0');
        }
    }
    // Descending swaps the arguments instead of reversing the result, so equal lines keep their
    // earlier order in both directions.
    if (ascending)
        std::stable_sort(lines_.begin(), lines_.end(), before);
    else
        std::stable_sort(lines_.begin(), lines_.end(),
                         [&](const Line& a, const Line& b) { return before(b, a); });
    for (Line& line : lines_)
        line.key.clear();
}

int SourceLibrary::find(QStringView id) const
{
    const RecordTable<SourceRecord>& sources = d_.store().active().SourceRecords;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (sources[lines_[i].source].Id.view() == id)
            return int(i);
    return -1;
}

int SourceLibrary::add(Row source)
{
    const RecordTable<SourceRecord>& sources = d_.store().active().SourceRecords;
    if (!sources.holds(source) || !IsSharedSource(sources[source]))
        return -1;
    lines_.push_back(lineOf(source));
    // Sorting moves the new line from the end, so it is looked up again by its identifier to give
    // its final position.
    const QString id = sources[source].Id.toString();
    sort(column_, ascending_);
    return find(id);
}

void SourceLibrary::refresh(Row source)
{
    // The line is rebuilt whole, with a fresh count if counting is on, and may then move when the
    // list is sorted.
    for (Line& line : lines_)
        if (line.source == source)
            line = lineOf(source);
    sort(column_, ascending_);
}

} // namespace rw
