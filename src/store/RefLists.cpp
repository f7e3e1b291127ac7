/*
 * Edits and searches framed entry lists: the editing functions return a new string, the others
 * turn an entry into a position or row.
 */
#include "store/RefLists.h"

#include "core/ProgramError.h"

#include <algorithm>
#include <limits>

namespace rw {

QString AddIfAbsent(QStringView list, QStringView entry)
{
    if (entry.isEmpty())
        return list.toString();
    // Separators on both sides make the search match whole entries, the last included: 1 is not
    // found in a list holding only 12.
    const QString framed = ListSep + list.toString() + ListSep;
    const QString needle = ListSep + entry.toString() + ListSep;
    if (framed.contains(needle, Qt::CaseInsensitive))
        return list.toString();
    return list.toString() + ListSep + entry.toString();
}

QString RemoveFromList(QStringView list, QStringView entry)
{
    QString result = list.toString() + ListSep;
    const QString needle = ListSep + entry.toString() + ListSep;
    const qsizetype at = result.indexOf(needle);
    // One separator replaces the needle's two, so the neighbours stay apart; removing the sole
    // entry leaves a lone separator, which the chop turns into the empty list.
    if (at >= 0)
        result.replace(at, needle.size(), ListSep);
    if (result.endsWith(ListSep))
        result.chop(1);
    if (!result.isEmpty() && !result.startsWith(ListSep))
        result.prepend(ListSep);
    return result;
}

qint16 ChildSeq(QStringView list, QStringView id)
{
    int found = 0;
    ForEachListEntry(list, [&](QStringView entry, int position) {
        if (entry == id)
            found = position;
        return found == 0;
    });
    // A position past what 16 bits hold stays the highest, never 0 or below: a child listed
    // after the first 32,767 is still listed.
    return qint16(std::min(found, int(std::numeric_limits<qint16>::max())));
}

Row RowOfEntry(QStringView entry)
{
    // ListEntryRow answers 0 for damaged text as well as for row 0, so only the exact text "0"
    // passes; "00" throws.
    const Row row = ListEntryRow(entry);
    if (row == 0 && entry != u"0")
        throw ProgramError(TypeMismatchError, QStringLiteral("Type mismatch"));
    return row;
}

} // namespace rw
