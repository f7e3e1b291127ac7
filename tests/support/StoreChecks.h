// The store invariant checker as a test assertion: success, or every finding one a line.
#pragma once

#include "edit/StoreInvariants.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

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
