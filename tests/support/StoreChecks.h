// The store invariant checker as a test assertion: success, or every finding one a line.
#pragma once

#include "edit/StoreInvariants.h"
#include "store/FieldList.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace rw::testing {

inline ::testing::AssertionResult StoreConsistent(RecordStore& store)
{
    const std::vector<StoreFinding> findings = CheckStoreInvariants(store);
    if (findings.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const StoreFinding& f : findings)
        failure << StoreFaultName(f.fault).toStdString() << ": " << f.text.toStdString() << '\n';
    return failure;
}

} // namespace rw::testing

namespace rw::testing {

// Every field of every record of the active slot, its libraries and its identifier counters, one
// line a field, so that two states of a store compare field by field.
class StoreSnapshot {
public:
    explicit StoreSnapshot(RecordStore& store)
    {
        SlotTables& t = store.active();
        int table = 0;
        t.forEachTable([&](auto& records) {
            lines_ << QStringLiteral("table %1 count %2").arg(table).arg(records.count());
            for (Row r = 1; r <= records.count(); ++r)
                add(QStringLiteral("%1/%2").arg(table).arg(r), records[r]);
            ++table;
        });
        for (Row r = 1; r <= t.PlaceLibrary.count(); ++r)
            add(QStringLiteral("place library %1").arg(r), t.PlaceLibrary[r]);
        for (Row r = 1; r <= t.MediaLibrary.count(); ++r)
            add(QStringLiteral("media library %1").arg(r), t.MediaLibrary[r]);
        lines_ << QStringLiteral("libraries %1 %2")
                      .arg(t.PlaceLibrary.count())
                      .arg(t.MediaLibrary.count());
    }

    // Success, or the first lines in which the two differ.
    friend ::testing::AssertionResult operator==(const StoreSnapshot& a, const StoreSnapshot& b)
    {
        if (a.lines_ == b.lines_)
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure();
        int shown = 0;
        for (qsizetype i = 0; i < std::max(a.lines_.size(), b.lines_.size()) && shown < 10; ++i)
            if (a.lines_.value(i) != b.lines_.value(i)) {
                failure << "- " << a.lines_.value(i).toStdString() << "\n+ "
                        << b.lines_.value(i).toStdString() << '\n';
                ++shown;
            }
        return failure;
    }

private:
    template <class R> void add(const QString& where, R& record)
    {
        forEachField(record, [&](const char* name, const auto& value, unsigned) {
            using V = std::decay_t<decltype(value)>;
            QString text;
            if constexpr (std::is_same_v<V, Text>)
                text = value.toString();
            else
                text = QString::number(value);
            lines_ << where + u' ' + QLatin1String(name) + u'=' + text;
        });
    }

    QStringList lines_;
};

} // namespace rw::testing

namespace rw::testing {

// The owner's first event of the tag, 0 when it has none.
inline Row FirstEventOf(RecordStore& store, Row owner, const char* tag, bool family = false)
{
    SlotTables& t = store.active();
    const Text& rows = family ? t.FamRecords[owner].EventRows : t.IndiRecords[owner].EventRows;
    Row found = 0;
    ForEachListedRow(rows.view(), t.EventRecords.count(), [&](Row e) {
        if (!found && t.EventRecords[e].Tag == QLatin1String(tag))
            found = e;
    });
    return found;
}

} // namespace rw::testing
