// Every field of every media record and media library entry of the active slot, one line each,
// for tests that compare the store before an edit with the store after its Cancel.
#pragma once

#include "store/RecordStore.h"

#include <QStringList>

#include <tuple>
#include <type_traits>

namespace rw::test {

inline QString FieldText(const Text& t)
{
    return t.toString();
}
template <class N> QString FieldText(N n) requires std::is_arithmetic_v<N>
{
    return QString::number(n);
}

// "where.Field=value" for each field of the record.
template <class R> void AddFieldLines(QStringList& out, const QString& where, const R& r)
{
    std::apply(
        [&](auto... f) {
            ((out << where + u'.' + QString::fromLatin1(f.name) + u'=' + FieldText(r.*(f.member))),
             ...);
        },
        R::Fields());
}

inline QStringList MediaSnapshot(const RecordStore& store)
{
    const SlotTables& t = store.active();
    QStringList out{QStringLiteral("media count %1").arg(t.MediaRecords.count()),
                    QStringLiteral("library count %1").arg(t.MediaLibrary.count())};
    for (Row m = 1; m <= t.MediaRecords.count(); ++m)
        AddFieldLines(out, QStringLiteral("U%1").arg(m), t.MediaRecords[m]);
    for (Row e = 1; e <= t.MediaLibrary.count(); ++e)
        AddFieldLines(out, QStringLiteral("L%1").arg(e), t.MediaLibrary[e]);
    for (Row i = 1; i <= t.IndiRecords.count(); ++i)
        out << QStringLiteral("I%1.MediaRows=").arg(i) + t.IndiRecords[i].MediaRows.toString();
    return out;
}

} // namespace rw::test
