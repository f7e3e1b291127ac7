#include "store/RefLists.h"

#include "core/ProgramError.h"

namespace rw {

QString AddIfAbsent(QStringView list, QStringView entry)
{
    if (entry.isEmpty())
        return list.toString();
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
    qint16 found = 0;
    ForEachListEntry(list, [&](QStringView entry, int position) {
        if (entry == id)
            found = qint16(position);
        return found == 0;
    });
    return found;
}

Row RowOfEntry(QStringView entry)
{
    const Row row = ListEntryRow(entry);
    if (row == 0 && entry != u"0")
        throw ProgramError(TypeMismatchError, QStringLiteral("Type mismatch"));
    return row;
}

} // namespace rw
