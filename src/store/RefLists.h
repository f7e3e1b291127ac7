// Reference lists: a list of rows, identifiers or back-reference entries held in one text field,
// each entry preceded by ListSep ("" is the empty list; "\x07" "12" "\x07" "15" lists 12 and 15).
// Readers split at ListSep and skip the piece before the first separator.
#pragma once

#include "store/Records.h"

#include <limits>

namespace rw {

// The list with entry appended, unless entry is empty or already listed (letter case ignored).
QString AddIfAbsent(QStringView list, QStringView entry);
// The list with the first occurrence of entry taken out (exact comparison), in the normal form.
QString RemoveFromList(QStringView list, QStringView entry);
// Position (from 1) of the first entry equal to id (exact comparison), 0 when absent; a position
// above 32,767 is told as 32,767.
qint16 ChildSeq(QStringView list, QStringView id);

// Calls f(entry, position) for every entry, positions counted from 1; f returns false to stop.
template <class F> void ForEachListEntry(QStringView list, F&& f)
{
    // Lists are short and scanned by the million: a plain loop beats a library search call.
    const char16_t* const chars = list.utf16();
    const qsizetype size = list.size();
    const char16_t sep = ListSep.unicode();
    qsizetype start = 0;
    while (start < size && chars[start] != sep)
        ++start;
    for (int position = 1; start < size; ++position) {
        qsizetype end = start + 1;
        while (end < size && chars[end] != sep)
            ++end;
        if (!f(QStringView(chars + start + 1, end - start - 1), position))
            return;
        start = end;
    }
}

// The row an entry of a row list names; a damaged entry (no decimal number) throws a type
// mismatch (core/ProgramError.h). Row 0, the work copy, is "0".
Row RowOfEntry(QStringView entry);

// The row number an entry of a row list names, or 0 when the entry is not a plain decimal row.
inline Row ListEntryRow(QStringView entry)
{
    if (entry.isEmpty() || entry.size() > 10)
        return 0;
    const char16_t* chars = entry.utf16();
    qint64 value = 0;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        if (chars[i] < u'0' || chars[i] > u'9')
            return 0;
        value = value * 10 + (chars[i] - u'0');
    }
    return value > std::numeric_limits<Row>::max() ? 0 : Row(value);
}

// Calls f(row) for every entry of a row list that names a row from 1 to count; entries naming no
// row of the table are passed over (the data checks report them).
template <class F> void ForEachListedRow(QStringView list, Row count, F&& f)
{
    ForEachListEntry(list, [&](QStringView entry, int) {
        const Row row = ListEntryRow(entry);
        if (row >= 1 && row <= count)
            f(row);
        return true;
    });
}

// Writes the decimal digits of a row that is not negative to out (room for 10); the count.
inline int WriteDecimal(char16_t* out, Row row)
{
    int n = 1;
    for (Row rest = row; rest >= 10; rest /= 10)
        ++n;
    for (int i = n - 1; i >= 0; --i, row /= 10)
        out[i] = char16_t(u'0' + row % 10);
    return n;
}

// ListSep, a table letter and a row: one back-reference list entry, built without allocating.
class EntryText {
public:
    EntryText(QChar letter, Row row)
    {
        buf_[size_++] = ListSep.unicode();
        buf_[size_++] = letter.unicode();
        size_ += WriteDecimal(buf_ + size_, row);
    }
    QStringView view() const { return QStringView(buf_, size_); }

private:
    char16_t buf_[16];
    qsizetype size_ = 0;
};

// Appends ListSep and the row to a list field (a Text, or a QString being built), without a
// temporary string.
template <class List> void AppendListEntry(List& list, Row row)
{
    if (row < 0) {
        list.append(ListSep + QString::number(row));
        return;
    }
    char16_t buf[12];
    buf[0] = ListSep.unicode();
    list.append(QStringView(buf, 1 + WriteDecimal(buf + 1, row)));
}

// ListSep followed by the number: one list entry of a row, in one allocation.
inline QString ListEntry(Row row)
{
    if (row < 0)
        return ListSep + QString::number(row);
    char16_t buf[12];
    buf[0] = ListSep.unicode();
    const int size = 1 + WriteDecimal(buf + 1, row);
    return QString(reinterpret_cast<const QChar*>(buf), size);
}

} // namespace rw
