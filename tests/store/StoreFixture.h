// A fresh run context and record store per test, and small builders of linked records.
#pragma once

#include "core/RunContext.h"
#include "store/RecordStore.h"

#include <gtest/gtest.h>

#include <map>

namespace rw::testing {

// "\x07" "a" "\x07" "b" ... from the entries given.
inline QString List(std::initializer_list<QString> entries)
{
    QString out;
    for (const QString& e : entries)
        out += ListSep + e;
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    RunContext ctx;
    RecordStore store{ctx};
    SlotTables& t() { return store.active(); }

    Row addIndi(const QString& id)
    {
        Row r = t().IndiRecords.append();
        t().IndiRecords[r].Id = id;
        store.AddToITable(id, r);
        return r;
    }
    Row addFam(const QString& id)
    {
        Row r = t().FamRecords.append();
        t().FamRecords[r].Id = id;
        store.AddToFTable(id, r);
        return r;
    }
    Row addSource(const QString& id)
    {
        Row r = t().SourceRecords.append();
        t().SourceRecords[r].Id = id;
        store.AddToSTable(id, r);
        return r;
    }
};

} // namespace rw::testing
