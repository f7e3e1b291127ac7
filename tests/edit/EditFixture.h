// A small family read from tests/fixtures/edit/family.ged, with the editing operations over it:
//   F1: husband I1 John Smith, wife I2 Mary Jones, children I3 Ann and I4 Tom (adopted, with
//       its ADOP event), NCHI 2
//   F2: husband I6 Paul Brown, wife I3 Ann
//   I5 Carl Berg: single, a shared note N1, an association with I1
#pragma once

#include "core/RunContext.h"
#include "edit/RecordEdits.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rw::testing {

// The findings, one a line, for a failure message.
inline std::string Findings(const std::vector<StoreFinding>& findings)
{
    std::ostringstream out;
    for (const StoreFinding& f : findings)
        out << StoreFaultName(f.fault).toStdString() << ": " << f.text.toStdString() << '\n';
    return out.str();
}

// The store's invariants hold, or the findings.
inline ::testing::AssertionResult Consistent(RecordStore& store)
{
    const std::vector<StoreFinding> findings = CheckStoreInvariants(store);
    if (findings.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Findings(findings);
}

// A list of ids as a list field holds it.
inline QString Ids(std::initializer_list<const char*> ids)
{
    QString out;
    for (const char* id : ids)
        out += ListSep + QString::fromLatin1(id);
    return out;
}

// The family project: a store read from the fixture, with its editing operations.
struct FamilyProject {
    bool read(const QString& path = rw::test::FixturePath("/edit/family.ged"))
    {
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        return reader.ReadGEDCOMFile(path);
    }

    SlotTables& t() { return store.active(); }
    Row indi(const char* id) { return store.GetITableInd(QString::fromLatin1(id)); }
    Row fam(const char* id) { return store.GetFTableInd(QString::fromLatin1(id)); }
    IndiRecord& person(const char* id) { return t().IndiRecords[indi(id)]; }
    FamRecord& family(const char* id) { return t().FamRecords[fam(id)]; }

    // The families an individual's spouse or child links name, as a list of ids.
    QString spouseFams(const char* id) { return linked(t().FamsLinkRecords, person(id).FamsRows); }
    QString parentFams(const char* id) { return linked(t().FamcLinkRecords, person(id).FamcRows); }
    // The individual's ADOP events.
    int adoptions(const char* id)
    {
        int n = 0;
        ForEachListedRow(person(id).EventRows.view(), t().EventRecords.count(),
                         [&](Row e) { n += t().EventRecords[e].Tag == u"ADOP"; });
        return n;
    }

    ::testing::AssertionResult consistent() { return Consistent(store); }

    RunContext ctx;
    RecordStore store{ctx};
    ProjectState project;
    RecordEditing edit{store, project};

private:
    template <class Link> QString linked(const RecordTable<Link>& links, const Text& rows)
    {
        QString out;
        ForEachListedRow(rows.view(), links.count(),
                         [&](Row r) { out += ListSep + links[r].FamilyId.toString(); });
        return out;
    }
};

class EditFixture : public ::testing::Test, public FamilyProject {
protected:
    void SetUp() override { ASSERT_TRUE(read()); }
};

} // namespace rw::testing
