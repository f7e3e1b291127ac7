/*
 * Checks the store's record tables and key indexes, mostly through the StoreTest fixture, and the
 * IdIndex map on its own. The store has two slots with tables and indexes of their own; t() and
 * the lookups work on the active one, while slot(n) reaches either without switching. Rows count
 * from 1, so a lookup answers 0 for a missing key. What happens to a duplicate key depends on the
 * index and on flags, which the tests therefore set and clear around their calls.
 */
#include "StoreFixture.h"

namespace rw {
namespace {

using testing::StoreTest;

TEST_F(StoreTest, AppendingPastAChunkKeepsEveryRowOfBothSlots)
{
    for (int i = 1; i <= 1500; ++i)
        t().EventRecords[t().EventRecords.append()].Tag = QString::number(i);
    store.setActiveSlot(1);
    t().EventRecords[t().EventRecords.append()].Tag = u"slot1";
    // The reference is held across 3000 more appends; storage that moved its rows when growing
    // would leave it dangling.
    EventRecord& first = store.slot(0).EventRecords[1];
    store.setActiveSlot(0);
    for (int i = 0; i < 3000; ++i)
        t().EventRecords.append();
    EXPECT_EQ(&first, &store.slot(0).EventRecords[1]) << "rows never move";
    EXPECT_EQ(store.slot(0).EventRecords[1500].Tag, "1500");
    // 1500 rows from the first loop and 3000 from the second; the append to slot 1 is not among
    // them.
    EXPECT_EQ(store.slot(0).EventRecords.count(), 4500);
    EXPECT_EQ(store.slot(1).EventRecords.count(), 1);
    EXPECT_EQ(store.slot(1).EventRecords[1].Tag, "slot1");
}

TEST_F(StoreTest, RowsOutsideTheTableAreSubscriptErrors)
{
    t().IndiRecords.append();
    // Row 0 may be indexed although it is not a counted record, so the one append makes 0 and 1
    // valid and 2 the first bad row.
    EXPECT_NO_THROW(t().IndiRecords[0]);
    EXPECT_NO_THROW(t().IndiRecords[1]);
    // Tries a negative row, the row just past the end and one far beyond it.
    for (Row bad : {-1, 2, 1 << 20}) {
        try {
            (void)t().IndiRecords[bad];
            ADD_FAILURE() << bad;
        } catch (const ProgramError& e) {
            EXPECT_EQ(e.number(), SubscriptOutOfRangeError);
        }
    }
}

TEST_F(StoreTest, ResetEmptiesBothSlotsAndResetSlotKeepsTheOther)
{
    addIndi("I1");
    store.setActiveSlot(1);
    // Both slots hold the same key, so a reset that reached the wrong index would show in the
    // lookups below.
    addIndi("I1");
    store.ResetSlot(1);
    EXPECT_EQ(store.slot(1).IndiRecords.count(), 0);
    EXPECT_EQ(store.GetITableInd(u"I1"), 0);
    store.setActiveSlot(0);
    EXPECT_EQ(store.GetITableInd(u"I1"), 1);
    t().HighIds[HighIdNums::Individual] = 41;
    // Besides the rows and the index, the highest ids go back to 0, so numbering starts over.
    store.ResetTables();
    EXPECT_EQ(store.slot(0).IndiRecords.count(), 0);
    EXPECT_EQ(store.GetITableInd(u"I1"), 0);
    EXPECT_EQ(t().HighIds[HighIdNums::Individual], 0);
}

TEST_F(StoreTest, NewRecordIdsCountOnFromTheHighestSeen)
{
    // The counter holds the last number used: 41 gives I42 and is then stored as 42. The other
    // kinds count separately, so a family still starts at F1.
    t().HighIds[HighIdNums::Individual] = 41;
    EXPECT_EQ(store.NewRecordId(HighIdNums::Individual), "I42");
    EXPECT_EQ(t().HighIds[HighIdNums::Individual], 42);
    EXPECT_EQ(store.NewRecordId(HighIdNums::Family), "F1");
    // Private ids have no letter in front but end in \x07, and notes and sources each start at 1.
    EXPECT_EQ(store.NewRecordId(HighIdNums::PrivateNote), QStringView(u"1\x07").toString());
    EXPECT_EQ(store.NewRecordId(HighIdNums::PrivateSource), QStringView(u"1\x07").toString());
    EXPECT_EQ(store.NewRecordId(HighIdNums::Submitter), "U1");
}

TEST_F(StoreTest, IndexLookupsAndReplacementRules)
{
    EXPECT_EQ(store.GetITableInd(u"I5"), 0) << "never entered";
    store.AddToITable(u"I5", 7);
    store.AddToITable(u"I5", 9);
    EXPECT_EQ(store.GetITableInd(u"I5"), 9) << "outside a long operation the new row replaces";
    EXPECT_EQ(store.GetITableInd(u"i5"), 9) << "keys ignore letter case";

    // While this flag is set, a second row for a key is ignored; keys still match without regard
    // to case, so i6 is a duplicate of I6.
    ctx.flags().processActive = true;
    store.AddToITable(u"I6", 1);
    store.AddToITable(u"i6", 2);
    EXPECT_EQ(store.GetITableInd(u"I6"), 1) << "during a load the first row wins";
    EXPECT_FALSE(store.flags().ProjectLoadFailed);
    // With a project load active, the same duplicate is also reported through ProjectLoadFailed,
    // which the step before left unset.
    store.flags().ProjectLoadActive = true;
    store.AddToITable(u"I6", 3);
    EXPECT_TRUE(store.flags().ProjectLoadFailed);
    ctx.flags().processActive = false;

    store.AddToPTable(u"OSLO\x07\x07", 4);
    store.AddToPTable(u"OSLO\x07\x07", 5);
    EXPECT_EQ(store.GetPTableInd(u"OSLO\x07\x07"), 4) << "a place key keeps its first row";

    // Removing a key that was never entered must do nothing.
    store.RemoveFromITable(u"nothing");
    store.RemoveFromITable(u"i5");
    EXPECT_EQ(store.GetITableInd(u"I5"), 0);
}

TEST_F(StoreTest, IndexesBelongToTheirSlotButListIndexesAreShared)
{
    store.AddToFTable(u"F1", 3);
    store.AddToIndLisTable(u"I1", 8);
    store.setActiveSlot(1);
    EXPECT_EQ(store.GetFTableInd(u"F1"), 0);
    // The row entered under slot 0 is found from slot 1, unlike F1 just above.
    EXPECT_EQ(store.GetIndLisTableInd(u"I1"), 8);
    store.AddToFTable(u"F1", 4);
    store.setActiveSlot(0);
    EXPECT_EQ(store.GetFTableInd(u"F1"), 3);

    // During a list rebuild the first row wins, so 9 is ignored; once the flag is cleared, the
    // same call replaces 8.
    store.flags().ListRebuildActive = true;
    store.AddToIndLisTable(u"I1", 9);
    EXPECT_EQ(store.GetIndLisTableInd(u"I1"), 8);
    store.flags().ListRebuildActive = false;
    store.AddToIndLisTable(u"I1", 9);
    EXPECT_EQ(store.GetIndLisTableInd(u"I1"), 9);
}

TEST(IdIndex, SurvivesGrowthAndRemovalsAgainstAReferenceMap)
{
    // Random inserts and removals checked against a plain map of folded keys.
    IdIndex index;
    std::map<QString, Row> reference;
    quint32 seed = 12345;
    // Unsigned arithmetic wraps at 32 bits, which gives a repeatable sequence from the fixed seed.
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int step = 0; step < 20000; ++step) {
        // Drawing from 3000 keys over 20000 steps makes repeated inserts, removals of absent keys
        // and later reinserts common.
        const QString key = QStringLiteral("i%1").arg(next() % 3000);
        const QString folded = key.toCaseFolded();
        if (next() % 3 == 0) {
            // Removes by the upper case form of a key that was inserted in lower case, so removal
            // must fold keys too.
            index.remove(key.toUpper());
            reference.erase(folded);
        } else {
            const Row row = Row(next() % 100000 + 1);
            const bool inserted = index.insert(key, row);
            EXPECT_EQ(inserted, reference.count(folded) == 0);
            // emplace leaves an existing entry as it is, matching an insert that answers false and
            // keeps the first row.
            reference.emplace(folded, row);
        }
    }
    EXPECT_EQ(index.size(), qsizetype(reference.size()));
    for (int k = 0; k < 3000; ++k) {
        const QString key = QStringLiteral("I%1").arg(k);
        auto it = reference.find(key.toCaseFolded());
        // Rows were drawn from 1 upwards, so 0 can only mean that the key is absent.
        EXPECT_EQ(index.find(key), it == reference.end() ? 0 : it->second) << key.toStdString();
    }
}

} // namespace
} // namespace rw
