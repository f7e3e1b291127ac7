// The editing operations on the small family: each leaves what it says and a consistent store.
#include "EditFixture.h"

#include "store/RefLists.h"

#include <functional>

using namespace rw;
using namespace rw::testing;

namespace {

using RecordEditingTest = EditFixture;

// One row of the operations table. The run step edits a project that was just read, and the expect
// step inspects the same project afterwards. Both receive it by reference, so the lambdas capture
// nothing.
struct OperationCase {
    const char* name;
    std::function<void(FamilyProject&)> run;
    std::function<void(FamilyProject&)> expect;
    // Rows that leave this out expect DataChanged to be true. A row whose calls are all refused
    // has to state false.
    bool changes = true; // the project is marked modified afterwards
};

// Checks the starting point. If the fixture itself were inconsistent, the store check after an
// operation would fail without saying anything about that operation.
TEST_F(RecordEditingTest, FixtureStartsConsistent)
{
    EXPECT_TRUE(consistent());
}

// The table holds the operations and the loop below it holds the shared checks. Since a row gets
// its own project, rows can be reordered or added freely, and the next free identifiers are I7 and
// F3 wherever a row starts creating records.
TEST(RecordEditing, EachOperationDoesWhatItSaysAndKeepsTheStoreConsistent)
{
    const OperationCase cases[] = {
        {"attach a child", [](auto& f) { f.edit.AttachChild(f.indi("I5"), f.fam("F1")); },
         [](auto& f) {
             // The new child goes to the end of the list, after the two children the fixture gives
             // F1.
             EXPECT_EQ(f.family("F1").ChildIds, Ids({"I3", "I4", "I5"}));
             EXPECT_EQ(f.parentFams("I5"), Ids({"F1"}));
             // Record rows count from 1, so the row equal to count() is the newest link, the one
             // just made. Code 1 is birth, which is why no adoption may appear for I5.
             EXPECT_EQ(f.t().FamcLinkRecords[f.t().FamcLinkRecords.count()].PediCode, 1);
             EXPECT_EQ(f.adoptions("I5"), 0);
         }},
        {"attach a husband to a family that has one",
         [](auto& f) { f.edit.AttachHusband(f.indi("I5"), f.fam("F1")); },
         [](auto& f) {
             EXPECT_EQ(f.family("F1").HusbandId, "I5");
             // Replacing a husband has two sides: the family names I5, and the previous husband I1
             // must also lose F1 from his own list.
             EXPECT_EQ(f.spouseFams("I1"), "");
             EXPECT_EQ(f.spouseFams("I5"), Ids({"F1"}));
         }},
        {"attach the husband the family already has",
         [](auto& f) { f.edit.AttachHusband(f.indi("I1"), f.fam("F1")); },
         [](auto& f) { EXPECT_EQ(f.spouseFams("I1"), Ids({"F1"})); }},
        {"remove the husband stamps the husband, not the current individual",
         [](auto& f) { f.edit.DetachHusband(f.fam("F1")); },
         [](auto& f) {
             EXPECT_EQ(f.family("F1").HusbandId, "");
             EXPECT_EQ(f.spouseFams("I1"), "");
             // A ChanRow of 0 means the record has no change record. I1 gets one because his link
             // was removed, while I5 and the remaining wife I2 must stay at 0.
             EXPECT_NE(f.person("I1").ChanRow, 0);
             EXPECT_EQ(f.person("I5").ChanRow, 0);
             EXPECT_EQ(f.person("I2").ChanRow, 0);
         }},
        {"remove a wife from a family without one changes no individual",
         [](auto& f) {
             // The first call removes I2, so the second one meets an empty WifeId. That second
             // call is the case under test and must leave the store consistent.
             f.edit.DetachWife(f.fam("F1"));
             f.edit.DetachWife(f.fam("F1"));
         },
         [](auto& f) {
             EXPECT_EQ(f.family("F1").WifeId, "");
             EXPECT_EQ(f.spouseFams("I2"), "");
         }},
        {"detach a child lowers a stated count that matched the list",
         [](auto& f) { f.edit.DetachChild(f.indi("I3"), f.fam("F1")); },
         [](auto& f) {
             EXPECT_EQ(f.family("F1").ChildIds, Ids({"I4"}));
             // One listed child remains after I3 leaves, and the stated count follows the list
             // down to 1.
             EXPECT_EQ(f.family("F1").ChildCount, 1);
             EXPECT_EQ(f.parentFams("I3"), "");
         }},
        {"detach every child never takes the count below zero",
         [](auto& f) {
             // Makes the stated count disagree with the two listed children. Subtracting one per
             // detached child would give -1 and then -2, but the count has to stay at 0.
             f.family("F1").ChildCount = 0;
             f.edit.DetachChild(f.indi("I3"), f.fam("F1"));
             f.edit.DetachChild(f.indi("I4"), f.fam("F1"));
             // I4 is already detached here, so this call finds no link to remove.
             f.edit.DetachChild(f.indi("I4"), f.fam("F1"));
         },
         [](auto& f) {
             EXPECT_EQ(f.family("F1").ChildIds, "");
             EXPECT_EQ(f.family("F1").ChildCount, 0);
         }},
        {"detach an adopted child takes its adoption with it",
         [](auto& f) { f.edit.DetachChild(f.indi("I4"), f.fam("F1")); },
         [](auto& f) {
             EXPECT_EQ(f.adoptions("I4"), 0);
             // Removing the adoption must also clear what F1 records about it, or the family would
             // keep a back reference to something that no longer exists.
             EXPECT_EQ(f.family("F1").BackRefs, "");
         }},
        {"a child linked twice loses both links",
         [](auto& f) {
             // I3 is already a child of F1, so this adds a second link. The single DetachChild
             // that follows has to clear both from the family and from the child.
             f.edit.AttachChild(f.indi("I3"), f.fam("F1"));
             f.edit.DetachChild(f.indi("I3"), f.fam("F1"));
         },
         [](auto& f) {
             EXPECT_EQ(f.family("F1").ChildIds, Ids({"I4"}));
             EXPECT_EQ(f.parentFams("I3"), "");
         }},
        {"a new child of the family",
         [](auto& f) {
             NameParts name;
             name.given = QStringLiteral("Eve");
             name.surname = QStringLiteral("Smith");
             f.edit.AddIndi(NewIndiRole::Child, f.fam("F1"), name);
         },
         [](auto& f) {
             // The fixture's highest individual is I6, so the new one becomes I7 and joins the end
             // of the list.
             EXPECT_EQ(f.family("F1").ChildIds, Ids({"I3", "I4", "I7"}));
             // The role of child says nothing about sex, so the field stays empty. The husband
             // role in the next row sets M.
             EXPECT_EQ(f.person("I7").Sex, "");
             EXPECT_EQ(f.parentFams("I7"), Ids({"F1"}));
             // The list line is found through the identifier, not the record row, because the
             // individuals list has its own indexing.
             const IndLisRow& line = f.store.IndLisRows[size_t(f.store.GetIndLisTableInd(u"I7"))];
             EXPECT_EQ(line.GivenText, "Eve");
             EXPECT_EQ(line.SurnameText, "Smith");
         }},
        {"a new husband replaces the old one on both sides",
         [](auto& f) { f.edit.AddIndi(NewIndiRole::Husband, f.fam("F2")); },
         [](auto& f) {
             EXPECT_EQ(f.family("F2").HusbandId, "I7");
             EXPECT_EQ(f.person("I7").Sex, "M");
             // I6 was the husband of F2. He must lose the family from his list even though the
             // call named only the family and the role.
             EXPECT_EQ(f.spouseFams("I6"), "");
             // No name was passed, so the stored value is two slashes around an empty surname. An
             // entry in NameRows starts with a separator, which mid(1) drops before the row number
             // is read.
             EXPECT_EQ(f.t()
                           .NameRecords[ListEntryRow(f.person("I7").NameRows.view().mid(1))]
                           .Rare->NameValue,
                       "//");
         }},
        {"a new family is married and empty", [](auto& f) { f.edit.AddFam(); },
         [](auto& f) {
             EXPECT_EQ(f.family("F3").Married, 1);
             EXPECT_EQ(f.family("F3").HusbandId, "");
             // The lookup gives 0 for an identifier that is not in the list, so 1 or more shows
             // that the new family has a line.
             EXPECT_GE(f.store.GetFamLisTableInd(u"F3"), 1);
         }},
        {"move the second child up",
         [](auto& f) { EXPECT_TRUE(f.edit.MoveChild(f.fam("F1"), 2, -1)); },
         [](auto& f) {
             // Positions count from 1 and a negative step moves up: position 2 moved by -1 turns
             // I3, I4 into I4, I3.
             EXPECT_EQ(f.family("F1").ChildIds, Ids({"I4", "I3"}));
         }},
        {"moves that leave the list do nothing",
         [](auto& f) {
             // The three calls would move the first child to position 0, the second of two
             // children to position 3, and the sole spouse family of I3 to position 2. They return
             // false, and the row's final false demands that the project is not marked modified.
             EXPECT_FALSE(f.edit.MoveChild(f.fam("F1"), 1, -1));
             EXPECT_FALSE(f.edit.MoveChild(f.fam("F1"), 2, 1));
             EXPECT_FALSE(f.edit.MoveSpouseFam(f.indi("I3"), 1, 1));
         },
         [](auto& f) {
             EXPECT_EQ(f.family("F1").ChildIds, Ids({"I3", "I4"}));
         },
         false},
        {"move a spouse family down",
         [](auto& f) {
             // I3 is already the wife in F2, so the new family becomes her second. Moving position
             // 1 down by one then swaps F2, F3 into F3, F2.
             const Row f3 = f.edit.AddFam();
             f.edit.AttachWife(f.indi("I3"), f3);
             EXPECT_TRUE(f.edit.MoveSpouseFam(f.indi("I3"), 1, 1));
         },
         [](auto& f) {
             EXPECT_EQ(f.spouseFams("I3"), Ids({"F3", "F2"}));
         }},
        {"adopted, then back to birth",
         [](auto& f) {
             // Code 0 is adopted and creates an adoption for I3. It is checked here, before going
             // back to code 1, because the expect step sees just the end state, where the adoption
             // is gone.
             EXPECT_TRUE(f.edit.SetPedigree(f.indi("I3"), f.fam("F1"), 0, true, true));
             EXPECT_EQ(f.adoptions("I3"), 1);
             EXPECT_TRUE(f.edit.SetPedigree(f.indi("I3"), f.fam("F1"), 1));
         },
         [](auto& f) {
             EXPECT_EQ(f.adoptions("I3"), 0);
             // I5 has no link to F1, so there is no pedigree to set and the call returns false.
             EXPECT_FALSE(f.edit.SetPedigree(f.indi("I5"), f.fam("F1"), 0));
         }},
        {"delete a child: the parents lose it, its own family loses its wife, both are stamped",
         [](auto& f) {
             // Establishes that neither family has a change record yet, so the nonzero rows found
             // afterwards can be credited to the deletion.
             EXPECT_EQ(f.family("F1").ChanRow, 0);
             EXPECT_EQ(f.family("F2").ChanRow, 0);
             EXPECT_TRUE(f.edit.DeleteIndi(f.indi("I3")).deleted);
         },
         [](auto& f) {
             EXPECT_NE(f.family("F1").ChanRow, 0);
             EXPECT_NE(f.family("F2").ChanRow, 0);
             EXPECT_EQ(f.family("F1").ChildIds, Ids({"I4"}));
             EXPECT_EQ(f.family("F1").ChildCount, 1);
             // I3 is a child in F1 and the wife in F2, so one deletion has to clean up both kinds
             // of link.
             EXPECT_EQ(f.family("F2").WifeId, "");
             // Both lookups give 0 for an identifier that is gone. The record table and the
             // individuals list are separate, so each is checked.
             EXPECT_EQ(f.store.GetITableInd(u"I3"), 0);
             EXPECT_EQ(f.store.GetIndLisTableInd(u"I3"), 0);
             EXPECT_EQ(f.t().DelIndiCount, 1);
         }},
        {"delete the highest individual: a new one takes a fresh number",
         [](auto& f) {
             f.edit.DeleteIndi(f.indi("I6"));
             f.edit.AddIndi();
         },
         [](auto& f) {
             // The freed identifier is not handed out again: I6 stays unknown and the new
             // individual is I7. Reuse would let an old mention of I6 point to a different person.
             EXPECT_EQ(f.indi("I6"), 0);
             EXPECT_EQ(f.person("I7").Deleted, 0);
             EXPECT_EQ(f.family("F2").HusbandId, "");
         }},
        {"delete an individual others are associated with",
         [](auto& f) { f.edit.DeleteIndi(f.indi("I1")); },
         [](auto& f) {
             // I5 holds an association to I1. The entry has to go from the record of I5, since it
             // would otherwise lead to a deleted individual.
             EXPECT_EQ(f.person("I5").Rare->AssoRows, "");
             EXPECT_EQ(f.family("F1").HusbandId, "");
         }},
        {"delete an individual with a shared note",
         [](auto& f) { f.edit.DeleteIndi(f.indi("I5")); },
         [](auto& f) { EXPECT_EQ(f.t().NoteRecords[1].BackRefs, ""); }},
        {"delete a family: members lose their links, the adoption goes, each is stamped",
         [](auto& f) { EXPECT_TRUE(f.edit.DeleteFam(f.fam("F1")).individualsTouched); },
         [](auto& f) {
             for (const char* member : {"I1", "I2", "I3"})
                 EXPECT_NE(f.person(member).ChanRow, 0) << member;
             // I6 belongs to F2 and not to F1, so deleting F1 must leave him without a change
             // record.
             EXPECT_EQ(f.person("I6").ChanRow, 0);
             EXPECT_EQ(f.spouseFams("I1"), "");
             EXPECT_EQ(f.spouseFams("I2"), "");
             EXPECT_EQ(f.parentFams("I3"), "");
             EXPECT_EQ(f.adoptions("I4"), 0);
             EXPECT_EQ(f.fam("F1"), 0);
             EXPECT_EQ(f.t().DelFamCount, 1);
         }},
        {"delete the highest family: a new one takes a fresh number",
         [](auto& f) {
             f.edit.DeleteFam(f.fam("F2"));
             f.edit.AddFam();
         },
         [](auto& f) {
             // As with individuals, the number of a deleted family is not reused: F2 stays unknown
             // and the new family is F3.
             EXPECT_EQ(f.fam("F2"), 0);
             EXPECT_GE(f.fam("F3"), 1);
             EXPECT_EQ(f.spouseFams("I6"), "");
         }},
        {"deleting twice deletes once",
         [](auto& f) {
             f.edit.DeleteIndi(f.indi("I5"));
             // The row number is passed directly because indi() gives 0 once the identifier is
             // gone. The call must recognise the deleted record, return false and leave the
             // deletion count at 1.
             EXPECT_FALSE(f.edit.DeleteIndi(5).deleted);
         },
         [](auto& f) { EXPECT_EQ(f.t().DelIndiCount, 1); }},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyProject f;
        // A failed read ends the whole test here, since the remaining steps would work on a
        // project without its records.
        ASSERT_TRUE(f.read());
        c.run(f);
        c.expect(f);
        // Runs after the expect step, so it also covers a refused call made there, such as the
        // SetPedigree for I5.
        EXPECT_TRUE(f.consistent());
        EXPECT_EQ(f.project.DataChanged, c.changes);
    }
}

TEST_F(RecordEditingTest, RepeatedChangesKeepOneChangeRecord)
{
    int minute = 0;
    // Replaces the clock with one that moves on a minute per reading, so successive stamps can be
    // told apart: 9:05:07, 9:06:07, 9:07:07.
    edit.hooks.clock = [&] { return QDateTime(QDate(1998, 3, 7), QTime(9, 5 + minute++, 7)); };
    const Row i1 = indi("I1");
    const Row changes = t().ChanRecords.count();
    edit.SetIndiChange(i1);
    edit.SetIndiChange(i1);
    edit.SetFamChange(fam("F1"));
    // Three stamps add two records. The second stamp of I1 rewrites the record made by the first,
    // and F1 gets its own.
    EXPECT_EQ(t().ChanRecords.count(), changes + 2);
    const ChanRecord& stamp = t().ChanRecords[person("I1").ChanRow];
    EXPECT_EQ(stamp.ChangeDate, "7 MAR 1998");
    // The time is that of the second stamp, which shows the record was updated and not merely
    // kept. The hour has no leading zero.
    EXPECT_EQ(stamp.ChangeTime, "9:06:07");
    EXPECT_EQ(stamp.Owner, ListSep + QString::number(i1).prepend(u'I'));
    EXPECT_EQ(t().ChanRecords[family("F1").ChanRow].Owner, ListSep + QStringLiteral("E1"));
    EXPECT_TRUE(project.DataChanged && project.RecoverChanged);
    EXPECT_TRUE(consistent());
}

TEST_F(RecordEditingTest, TypedChildCountsOutsideTheFieldAreRefused)
{
    // The rows run in order on the same family, so a refused text repeats the number stored before
    // it. For example, 32767 is the largest qint16 and is stored. The next text, 32768, must be
    // refused and not wrap to a negative number, so 32767 is still expected.
    const struct {
        const char16_t* text;
        ChildCountResult result;
        qint16 stored;
    } cases[] = {
        // F1 lists two children.
        {u"12", ChildCountResult::Stored, 12},
        {u"12", ChildCountResult::Unchanged, 12},
        {u" 2 ", ChildCountResult::Stored, 2},
        {u"1", ChildCountResult::BelowListed, 2},
        {u"0", ChildCountResult::BelowListed, 2},
        {u"32767", ChildCountResult::Stored, 32767},
        {u"32768", ChildCountResult::Refused, 32767},
        {u"99999", ChildCountResult::Refused, 32767},
        {u"-1", ChildCountResult::Refused, 32767},
        {u"1x", ChildCountResult::Refused, 32767},
        {u"", ChildCountResult::Emptied, 32767},
        {u"99999999999999999999", ChildCountResult::Refused, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(edit.SetChildCount(fam("F1"), c.text), c.result);
        // Checked for all results, including Emptied: clearing the text is reported to the caller
        // but leaves the stored number as it was.
        EXPECT_EQ(family("F1").ChildCount, c.stored);
    }
}

TEST_F(RecordEditingTest, NamePartsRefreshTheNameValueAndTheListLineAndRefuseASlash)
{
    NameParts name;
    name.given = QStringLiteral("Jan");
    name.surnamePrefix = QStringLiteral("van");
    // Slashes enclose the surname in the stored name value, so one inside a name part would make
    // the value ambiguous. SetNameParts refuses the whole name.
    name.surname = QStringLiteral("Berg / Smit");
    const Row added = edit.AddIndi();
    EXPECT_FALSE(edit.SetNameParts(added, name));
    name.surname = QStringLiteral("Berg-Smit");
    name.suffix = QStringLiteral("Jr");
    EXPECT_TRUE(edit.SetNameParts(added, name));
    // False also means that nothing changed, as here where the same parts are given again.
    EXPECT_FALSE(edit.SetNameParts(added, name));
    const NameRecord& stored = t().NameRecords[ListEntryRow(person("I7").NameRows.view().mid(1))];
    // The surname prefix goes inside the slashes with the surname, and the suffix follows the
    // closing slash without a space.
    EXPECT_EQ(stored.Rare->NameValue, "Jan /van Berg-Smit/Jr");
    const IndLisRow& line = store.IndLisRows[size_t(store.GetIndLisTableInd(u"I7"))];
    EXPECT_EQ(line.GivenText, "Jan");
    // The list line orders the parts differently: surname, suffix, then the prefix after a comma,
    // so the text starts with Berg and not with van.
    EXPECT_EQ(line.SurnameText, "Berg-Smit Jr, van");
    EXPECT_TRUE(consistent());
}

} // namespace
