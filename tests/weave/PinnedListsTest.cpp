// The bookmarks and to-dos: entries never twice, moves and removals by position, the record an
// entry names, and entries that follow their record's new name.
#include "weave/PinnedLists.h"

#include "display/DisplayFixture.h"
#include "edit/EditNotice.h"
#include "store/CompanionFiles.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::DisplayTest;

class PinnedLists : public DisplayTest {};

TEST_F(PinnedLists, EntriesNameTheirRecordsAndAreNeverAddedTwice)
{
    const Row anna = addPerson("I12", {"", "Anna", "", "Berg", ""});
    const Row lars = addPerson("I3", {"", "Lars", "", "Berg", ""});
    const Row fam = addFam("F3", "I3", "I12");
    const QString bookmark = IndividualEntry(d, anna);
    EXPECT_EQ(bookmark, "Anna Berg  [I12]");
    const QString family = FamilyEntry(d, fam);
    EXPECT_TRUE(family.contains(u'+'));
    EXPECT_TRUE(family.endsWith(u"[F3]"));

    QStringList items;
    EXPECT_TRUE(AppendPinned(items, bookmark));
    EXPECT_FALSE(AppendPinned(items, bookmark));
    EXPECT_TRUE(AppendPinned(items, ToDoEntry(bookmark, "check the baptism date")));
    EXPECT_FALSE(AppendPinned(items, ToDoEntry(bookmark, ""))); // the bare entry is there
    EXPECT_TRUE(AppendPinned(items, family));
    EXPECT_EQ(items.size(), 3);

    const auto record = [this](const QString& entry) {
        const PinnedRecord r = RecordOfEntry(store, entry);
        return std::pair(r.family, r.row);
    };
    EXPECT_EQ(record(bookmark), std::pair(false, anna));
    EXPECT_EQ(record(items[1]), std::pair(false, anna));
    EXPECT_EQ(record(family), std::pair(true, fam));
    // "+" names a family first, an individual when no family has the id.
    EXPECT_EQ(record("Somebody + Else [I3]"), std::pair(false, lars));
    EXPECT_EQ(record("Gone [I99]"), std::pair(false, Row(0)));
    EXPECT_EQ(record("no brackets"), std::pair(false, Row(0)));
    EXPECT_EQ(ToDoTip(items[1]), "Anna Berg  [I12]\r\ncheck the baptism date");
}

TEST(PinnedListMoves, MoveAndRemoveByPosition)
{
    QStringList items{"A [I1]", "B [I2]", "C [I3]"};
    EXPECT_EQ(MovePinned(items, 1, -1), 0);
    EXPECT_EQ(MovePinned(items, 3, 1), 0);
    EXPECT_EQ(MovePinned(items, 3, -1), 2);
    EXPECT_EQ(items, (QStringList{"A [I1]", "C [I3]", "B [I2]"}));
    EXPECT_EQ(MovePinned(items, 1, 1), 2);
    EXPECT_EQ(items, (QStringList{"C [I3]", "A [I1]", "B [I2]"}));
    EXPECT_EQ(PinnedPosition(items, "B [I2]"), 3);
    EXPECT_FALSE(RemovePinned(items, 0));
    EXPECT_TRUE(RemovePinned(items, 2));
    EXPECT_EQ(items, (QStringList{"C [I3]", "B [I2]"}));
}

// A removed record's entries go, its to-dos with them; another record's to-do that mentions it
// in its text stays, as does a record whose identifier only begins alike.
TEST(PinnedListRemovals, EveryEntryOfTheRecordGoesAndNoOther)
{
    QStringList items{"Berg + Lund [F1]", "Berg + Lund [F1] - ask the parish",
                      "Anna Berg [I2] - see [F1]", "Anna Berg [I2] - ask about [F1] - the banns",
                      "Berg + Ek [F12]"};
    EXPECT_EQ(RemovePinnedOfRecord(items, u"F1"), 2);
    EXPECT_EQ(items,
              (QStringList{"Anna Berg [I2] - see [F1]",
                           "Anna Berg [I2] - ask about [F1] - the banns", "Berg + Ek [F12]"}));
    EXPECT_EQ(RemovePinnedOfRecord(items, u"F1"), 0);
}

// After an edit that renamed an individual, the entries of the individual and of its families
// take the new name; a to-do keeps its text, and what a to-do's text mentions names no record.
TEST_F(PinnedLists, EntriesFollowTheirRecordsNewName)
{
    const Row anna = addPerson("I12", {"", "Anna", "", "Berg", ""});
    addPerson("I13", {"", "Anna", "", "Bergman", ""});
    addPerson("I3", {"", "Lars", "", "Berg", ""});
    const Row fam = addFam("F3", "I3", "I12");
    addFam("F4", "I3", "");
    const QString old = IndividualEntry(d, anna);
    const QString oldFamily = FamilyEntry(d, fam);
    const QString other = IndividualEntry(d, store.GetITableInd(u"I13"));
    const QString unrelated = FamilyEntry(d, store.GetFTableInd(u"F4"));
    QStringList items{old,       ToDoEntry(old, "visit the archive"),
                      other,     ToDoEntry(other, "ask about [I12] - her cousin"),
                      oldFamily, ToDoEntry(oldFamily, "marriage place?"),
                      unrelated, "no brackets at all"};
    t().IndiRecords[anna].NameRows = ListEntry(addName({"", "Anna", "", "Lind", ""}));
    const QString renamed = IndividualEntry(d, anna);
    const QString renamedFamily = FamilyEntry(d, fam);
    ASSERT_EQ(renamed, "Anna Lind  [I12]");
    ASSERT_NE(renamedFamily, oldFamily);

    CompanionLists lists;
    lists.ToDoItems = items;
    ProjectState project;
    EditNotice rename;
    rename.individuals = {anna};
    rename.renamed = {anna};
    EXPECT_EQ(FollowEditInPinned(d, lists, project, rename), 4);
    EXPECT_EQ(lists.ToDoItems,
              (QStringList{renamed, ToDoEntry(renamed, "visit the archive"), other,
                           ToDoEntry(other, "ask about [I12] - her cousin"), renamedFamily,
                           ToDoEntry(renamedFamily, "marriage place?"), unrelated,
                           "no brackets at all"}));
    EXPECT_TRUE(project.DataChanged);
    // Once followed, nothing is left to change, and an edit of nobody listed changes nothing.
    project.DataChanged = false;
    EXPECT_EQ(FollowEditInPinned(d, lists, project, rename), 0);
    EXPECT_EQ(FollowEditInPinned(d, lists, project, EditNotice{}), 0);
    EXPECT_FALSE(project.DataChanged);
}

} // namespace
} // namespace rw
