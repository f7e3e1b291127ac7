// The repairs of the check windows: each writes the record at once and notes its owner, and the
// put-back gives every record back as the checks found it.
#include "checks/CheckEdits.h"

#include "core/RunContext.h"
#include "edit/RecordEdits.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

template <class R> std::vector<R> Copy(const RecordTable<R>& table)
{
    std::vector<R> out;
    for (Row r = 1; r <= table.count(); ++r)
        out.push_back(table[r]);
    return out;
}

template <class R> bool Same(const RecordTable<R>& table, const std::vector<R>& before)
{
    if (table.count() != Row(before.size()))
        return false;
    for (Row r = 1; r <= table.count(); ++r) {
        if (!FieldsEqual(table[r], before[size_t(r - 1)], 0))
            return false;
    }
    return true;
}

TEST(CheckEdits, RepairsLeaveTheirRowsAndUndoAllPutsEveryRecordBack)
{
    RunContext context;
    RecordStore store(context);
    GedcomLoad load;
    GedcomReader reader(store, load, nullptr, nullptr);
    ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/checks/every-case.ged")));
    DisplayContext d(store);
    const CheckOptions options;
    // A first pass fills the display caches, which the scans leave filled.
    for (const CheckId id : ValidationChecks())
        RunCheck(d, id, options);
    SlotTables& t = store.active();
    const auto events = Copy(t.EventRecords);
    const auto indis = Copy(t.IndiRecords);
    const auto fams = Copy(t.FamRecords);
    const auto names = Copy(t.NameRecords);

    CheckEdits edits(store);
    for (const CheckRow& row : ScanDateFormats(d)) {
        if (!row.recommended.isEmpty())
            edits.setEventDate(row.record, row.recommended);
    }
    for (const CheckRow& row : ScanEventAges(d, true))
        EXPECT_TRUE(edits.acceptAge(row));
    for (const CheckRow& row : ScanNonEvents(d))
        edits.setHappened(row.record);
    for (const CheckRow& row : ScanUnspecifiedSex(d))
        EXPECT_TRUE(edits.setSex(row.record, QStringLiteral("F")));
    for (const CheckRow& row : ScanIndividualNames(d, false)) {
        if (!row.recommended.isEmpty())
            edits.applyName(row.record, RecaseNameParts(t.NameRecords[row.record]));
    }
    const std::vector<CheckRow> sexes = ScanPartnershipSexes(d);
    ASSERT_FALSE(sexes.empty());
    edits.swapPartners(sexes[1].record); // "?-M": the man becomes the husband
    edits.setMarried(sexes[1].record, 1);

    EXPECT_EQ(ScanDateFormats(d).size(), 1u); // only the date without a recommendation
    EXPECT_TRUE(ScanEventAges(d, true).empty());
    EXPECT_TRUE(ScanNonEvents(d).empty());
    EXPECT_TRUE(ScanUnspecifiedSex(d).empty());
    EXPECT_EQ(ScanIndividualNames(d, false).size(), 1u); // the missing name
    EXPECT_EQ(ScanPartnershipSexes(d).size(), 2u);
    const Row i20 = store.GetITableInd(u"I20");
    const NameRecord& mary = t.NameRecords[t.IndiRecords[i20].NameRows.view().mid(1).toInt()];
    EXPECT_EQ(mary.Rare->NameValue, u"Mary /Smith/");
    EXPECT_FALSE(edits.changedOwners().isEmpty());
    EXPECT_FALSE(edits.setSex(i20, QStringLiteral("m")));
    CheckRow negative;
    negative.recommended = QStringLiteral("-1y 6m");
    EXPECT_FALSE(edits.acceptAge(negative));

    edits.undoAll();
    EXPECT_TRUE(Same(t.EventRecords, events));
    EXPECT_TRUE(Same(t.IndiRecords, indis));
    EXPECT_TRUE(Same(t.FamRecords, fams));
    EXPECT_TRUE(Same(t.NameRecords, names));
    EXPECT_TRUE(edits.changedOwners().isEmpty());
}

// A deleted individual's names are nobody's: the names check lists no row for them, neither the
// emptied name nor the recasing of one.
TEST(CheckScans, TheNamesOfADeletedIndividualAreNotListed)
{
    RunContext context;
    RecordStore store(context);
    GedcomLoad load;
    GedcomReader reader(store, load, nullptr, nullptr);
    ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/edit/family.ged")));
    DisplayContext d(store);
    ProjectState project;
    RecordEditing edit(store, project);
    ASSERT_TRUE(ScanIndividualNames(d, false).empty());
    for (const char* id : {"I1", "I5"})
        ASSERT_TRUE(edit.DeleteIndi(store.GetITableInd(QString::fromLatin1(id))).deleted);
    for (const CheckRow& row : ScanIndividualNames(d, false))
        ADD_FAILURE() << "listed: [" << row.text.toStdString() << "]";
}

} // namespace
