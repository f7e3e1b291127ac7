// The list of an individual's parts that a list dialog edits (its names, its associations): the
// parts as the dialog opened on them, and the list stored back on OK with the parts' owner
// entries following it.
#pragma once

#include "edit/BackRefUpkeep.h"
#include "store/ChangeTests.h"
#include "store/RecordTable.h"

#include <QList>

#include <vector>

namespace rw {

template <class R> struct HeldParts {
    Row owner = 0;
    QList<Row> rows;       // the list at opening
    std::vector<R> copies; // the records of those rows as they were
};

template <class R> HeldParts<R> HoldParts(const RecordTable<R>& table, Row owner, QStringView list)
{
    HeldParts<R> held;
    held.owner = owner;
    ForEachListedRow(list, table.count(), [&](Row r) {
        held.rows.append(r);
        held.copies.push_back(table[r]);
    });
    return held;
}

// The owner lists `rows` in this order, handing the list to setList(QString); parts that joined
// the list take the owner's entry, parts that left it lose it. True when the list or a listed part
// differs from what was held.
template <class R, class SetList>
bool RelistParts(RecordTable<R>& table, QStringView ownerEntry, SetList&& setList,
                 const HeldParts<R>& held, const QList<Row>& rows)
{
    for (Row r : held.rows)
        if (!rows.contains(r))
            ReleaseBackEntry(table[r], ownerEntry);
    for (Row r : rows)
        if (!held.rows.contains(r) && table.holds(r))
            EnterBackEntry(table[r], ownerEntry);
    QString text;
    for (Row r : rows)
        AppendListEntry(text, r);
    setList(std::move(text));
    bool changed = rows != held.rows;
    for (qsizetype i = 0; !changed && i < held.rows.size(); ++i)
        changed = !UserFieldsEqual(held.copies[size_t(i)], table[held.rows[i]]);
    return changed;
}

} // namespace rw
