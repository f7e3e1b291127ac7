// The change record and restriction edits: one linked change record however the record starts,
// stamps only when something changed, notes that name their change, and the restriction list
// with the words a GEDCOM file may bring.
#include "edit/ChangeRecordEdits.h"

#include "EditFixture.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using ChangeRecordEditsTest = testing::EditFixture;

TEST(RestrictionChoices, StoredWordsSelectAndStore)
{
    const struct {
        const char* stored;
        int selected;
        const char* stores; // what OK writes back with the selection unchanged
    } cases[] = {
        {"", 0, ""},
        {"locked", 1, "locked"},
        {"Private", 2, "private"},
        {"CONFIDENTIAL", 3, "confidential"},
        {"none", 0, ""},
        {"None", 0, ""},           // both spellings alike
        {"privacy", 4, "privacy"}, // a word from a file is kept as it stands
        {"Secret Stuff", 4, "Secret Stuff"},
    };
    for (const auto& c : cases) {
        const RestrictionChoices choices = RestrictionChoicesFor(QString::fromUtf8(c.stored));
        EXPECT_EQ(choices.selected, c.selected) << c.stored;
        EXPECT_EQ(choices.tags.size(), c.selected == 4 ? 5 : 4) << c.stored;
        EXPECT_EQ(RestrictionOfChoice(choices, choices.selected), QString::fromUtf8(c.stores))
            << c.stored;
    }
    const RestrictionChoices plain = RestrictionChoicesFor(u"");
    EXPECT_EQ(RestrictionOfChoice(plain, 2), "private");
    EXPECT_EQ(RestrictionOfChoice(plain, 9), "");
}

TEST_F(ChangeRecordEditsTest, ARecordWithoutAChangeGetsExactlyOneLinkedRecord)
{
    edit.hooks.clock = [] { return QDateTime(QDate(2009, 3, 5), QTime(9, 5, 3)); };
    const Row carl = indi("I5");
    ASSERT_EQ(t().IndiRecords[carl].ChanRow, 0);
    const Row before = t().ChanRecords.count();
    const Row note = store.GetNTableInd(u"N1");
    ChangeRecordEdit change;
    change.notes = ListEntry(note);
    change.setsRestriction = true;
    change.restriction = "private";
    const ChangeRecordOutcome done =
        ApplyChangeRecordEdit(edit, {IndiRecord::Letter, carl}, change);
    EXPECT_EQ(t().ChanRecords.count(), before + 1);
    EXPECT_EQ(done.changeRow, t().IndiRecords[carl].ChanRow);
    EXPECT_TRUE(done.restrictionChanged);
    const ChanRecord& record = t().ChanRecords[done.changeRow];
    EXPECT_EQ(record.Owner.view(), EntryText(IndiRecord::Letter, carl).view());
    EXPECT_EQ(record.NoteRows.view(), change.notes);
    EXPECT_EQ(record.ChangeDate.view(), u"5 MAR 2009");
    EXPECT_EQ(record.ChangeTime.view(), u"9:05:03");
    EXPECT_EQ(t().IndiRecords[carl].Restriction.view(), u"private");
    EXPECT_TRUE(project.DataChanged);
    EXPECT_TRUE(project.ReportDataStale);
    EXPECT_TRUE(consistent());

    // The same edit again changes nothing and stamps nothing; dropping the note unlinks it.
    edit.hooks.clock = [] { return QDateTime(QDate(2010, 1, 1), QTime(10, 0, 0)); };
    project.DataChanged = false;
    EXPECT_FALSE(ApplyChangeRecordEdit(edit, {IndiRecord::Letter, carl}, change).changed);
    EXPECT_FALSE(project.DataChanged);
    EXPECT_EQ(record.ChangeDate.view(), u"5 MAR 2009");
    change.notes.clear();
    EXPECT_TRUE(ApplyChangeRecordEdit(edit, {IndiRecord::Letter, carl}, change).changed);
    EXPECT_EQ(t().ChanRecords.count(), before + 1);
    EXPECT_EQ(record.ChangeDate.view(), u"1 JAN 2010");
    EXPECT_TRUE(consistent());
}

TEST_F(ChangeRecordEditsTest, OwnersOfEveryKindAndMissingOwners)
{
    const Row before = t().ChanRecords.count();
    const Row note = store.GetNTableInd(u"N1");
    // A shared note without a change record: an edit that changes nothing makes none, one that
    // attaches a note to the change makes its own.
    EXPECT_FALSE(
        ApplyChangeRecordEdit(edit, {NoteRecord::Letter, note}, ChangeRecordEdit{}).changed);
    EXPECT_EQ(t().ChanRecords.count(), before);
    ChangeRecordEdit noted;
    noted.notes = ListEntry(note);
    const ChangeRecordOutcome done = ApplyChangeRecordEdit(edit, {NoteRecord::Letter, note}, noted);
    EXPECT_TRUE(done.changed);
    EXPECT_EQ(t().NoteRecords[note].ChanRow, done.changeRow);
    EXPECT_EQ(t().ChanRecords.count(), before + 1);
    EXPECT_TRUE(consistent());
    // A family with an unchanged restriction: nothing is made, the restriction untouched.
    const Row f1 = fam("F1");
    ChangeRecordEdit same;
    same.setsRestriction = true;
    same.restriction = t().FamRecords[f1].Restriction.toString();
    const ChangeRecordOutcome family = ApplyChangeRecordEdit(edit, {FamRecord::Letter, f1}, same);
    EXPECT_FALSE(family.restrictionChanged);
    EXPECT_FALSE(family.changed);
    EXPECT_EQ(t().ChanRecords.count(), before + 1);
    EXPECT_TRUE(consistent());
    // No such record: nothing made.
    EXPECT_EQ(ApplyChangeRecordEdit(edit, {IndiRecord::Letter, 9999}, same).changeRow, 0);
    EXPECT_EQ(ApplyChangeRecordEdit(edit, {u'Z', 1}, same).changeRow, 0);
    EXPECT_EQ(t().ChanRecords.count(), before + 1);
}

} // namespace
} // namespace rw
