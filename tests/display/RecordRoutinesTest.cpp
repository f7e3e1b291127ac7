/*
 * Checks two sets of routines on small hand-built tables: the mirroring of one person's alias list
 * into the lists of the people it names, and the climb from a back reference through owners to the
 * records at the top, with the family and child counts beside it. The alias tests record what the
 * hooks receive, so both the stored links and the reports can be compared. The root tests chain
 * rows through their Owner or BackRefs text, then ask for either the full root list or the first
 * root alone.
 */
#include "display/Aliases.h"
#include "display/RecordCounts.h"
#include "display/ReferenceRoots.h"

#include "DisplayFixture.h"

using namespace rw;
using namespace rw::testing;

namespace {

class Aliases : public DisplayTest {
protected:
    Row a = addPerson("I1", {"", "Anna"});
    Row b = addPerson("I2", {"", "Berta"});
    Row c = addPerson("I3", {"", "Clara"});
    Row e = addPerson("I4", {"", "Emma"});
    QList<Row> changed;
    QStringList shown;
    // Both lambdas append to members of the fixture, so the lists grow across calls within one
    // test. Later expectations therefore count everything reported since the test began, not just
    // the latest call.
    AliasHooks hooks{[this](Row r) { changed.append(r); },
                     [this](const QString& text) { shown.append(text); }};
    QString aliases(Row r) { return t().IndiRecords[r].Rare->AliasIds.toString(); }
};

TEST_F(Aliases, AddedOnceAndRemovedAsWholeEntries)
{
    // The first list is the new state and the second the old one: I2 is only in the new list, so
    // Berta's own list gains I1.
    CheckComplementaryAliases(d, a, List({"I2"}), "", true, hooks);
    EXPECT_EQ(aliases(b), List({"I1"}));
    EXPECT_EQ(shown, QStringList{"Complementary association added to Berta  [I2]."});
    // Already there: nothing appended, nothing counted, nothing shown.
    CheckComplementaryAliases(d, a, List({"I2"}), "", true, hooks);
    EXPECT_EQ(aliases(b), List({"I1"}));
    EXPECT_EQ(changed, QList<Row>{b});
    EXPECT_EQ(shown.size(), 1);

    // I12 begins with the text I1. Removing I1 by plain text search would leave a stray 2 here, so
    // Clara's list shows that whole entries are compared.
    t().IndiRecords[c].Rare.edit().AliasIds = List({"I12"});
    // Both I2 and I3 are dropped, but only Berta's list held I1. The message therefore uses the
    // form for one person and names her alone.
    CheckComplementaryAliases(d, a, "", List({"I2", "I3"}), true, hooks);
    EXPECT_EQ(aliases(b), "");
    EXPECT_EQ(aliases(c), List({"I12"}));
    EXPECT_EQ(shown.last(), "Complementary association removed from Berta  [I2].");
}

TEST_F(Aliases, OnlyTheDifferencesCount)
{
    // The same two entries in another order make no difference between old and new, so neither
    // hook is called.
    CheckComplementaryAliases(d, a, List({"I2", "I3"}), List({"I3", "I2"}), true, hooks);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(shown.isEmpty());

    t().IndiRecords[e].Rare.edit().AliasIds = List({"I1"});
    // I2 and I3 gain the link and I99 names nobody, so the count is 2, not 3. One removal is
    // reported by name, while several additions are reported by number.
    CheckComplementaryAliases(d, a, List({"I2", "I3", "I99"}), List({"I4"}), true, hooks);
    EXPECT_EQ(shown, QStringList{"2 complementary associations added; removed from Emma  [I4]."});
    EXPECT_EQ(aliases(e), "");

    // Without the report the links are kept all the same.
    CheckComplementaryAliases(d, a, List({"I4"}), "", false, hooks);
    EXPECT_EQ(aliases(e), List({"I1"}));
    EXPECT_EQ(shown.size(), 1);
}

class Roots : public DisplayTest {
protected:
    Row note(const QString& backRefs)
    {
        // The row is used as an index only after append has made it; the tests pass it on to build
        // references to this note.
        const Row r = t().NoteRecords.append();
        t().NoteRecords[r].BackRefs = backRefs;
        return r;
    }
    // Works for any table whose records have an Owner field, which lets a test build a chain from
    // the top record downwards.
    template <class Table> Row owned(Table& table, const QString& owner)
    {
        const Row r = table.append();
        table[r].Owner = owner;
        return r;
    }
    QString ref(char letter, Row row) { return QString(QChar(letter)) + QString::number(row); }
};

TEST_F(Roots, FollowsOwnersUpToIndividualsAndFamilies)
{
    EXPECT_EQ(RootRefs(d, "", false), "");
    EXPECT_EQ(RootRefs(d, "", true), "");

    const Row anna = addIndi("I1");
    const Row link = owned(t().FamsLinkRecords, List({ref('I', anna)}));
    // The climb goes from the spouse link G to its owner I, and the result names the individual,
    // not the link.
    EXPECT_EQ(RootRefs(d, List({ref('G', link)}), false), List({"I1"}));

    // A citation of an event of a deleted individual leads nowhere.
    const Row gone = addIndi("I2");
    t().IndiRecords[gone].Deleted = FlagTrue;
    const Row event = owned(t().EventRecords, List({ref('I', gone)}));
    const Row cite = owned(t().CiteRecords, List({ref('D', event)}));
    EXPECT_EQ(RootRefs(d, List({ref('B', cite)}), false), "");

    // A submitter stays as a root without an individual; A and other letters stay as they are.
    EXPECT_EQ(RootRefs(d, List({"K1", "A7"}), false), List({"K1", "A7"}));
    EXPECT_EQ(RootRefs(d, List({"K1"}), true), "K1" + QString(ListSep));
}

TEST_F(Roots, CyclesEndAndEachRootIsListedOnce)
{
    // The first note starts without references because the second one's row is not known yet. The
    // circle is closed two lines further on.
    const Row first = note("");
    const Row second = note(List({ref('N', first)}));
    t().NoteRecords[first].BackRefs = List({ref('N', second)});
    EXPECT_EQ(RootRefs(d, List({ref('N', first)}), false), "");

    const Row anna = addIndi("I1");
    const Row name = owned(t().NameRecords, List({ref('I', anna)}));
    const Row event = owned(t().EventRecords, List({ref('I', anna)}));
    // The name and the event are separate paths to the same individual, and the result still holds
    // I1 once.
    EXPECT_EQ(RootRefs(d, List({ref('V', name), ref('D', event)}), false), List({"I1"}));
}

TEST_F(Roots, FirstRootOnlyStopsAtTheFirstLiveRecord)
{
    addIndi("I1");
    addIndi("I2");
    addIndi("I3");
    addIndi("I4");
    // With the flag set, the result is one entry followed by a separator, and I4 is left out.
    EXPECT_EQ(RootRefs(d, List({"I3", "I4"}), true), "I3" + QString(ListSep));
    EXPECT_EQ(RootRefs(d, List({"I3", "I4"}), false), List({"I3", "I4"}));
}

TEST_F(Roots, ADamagedEntryDropsItsLevelOnly)
{
    addIndi("I1");
    // An entry whose letter is not followed by a number yields no root from this note, yet I1
    // beside the note is still found.
    const Row bad = note(List({"Dx"}));
    EXPECT_EQ(RootRefs(d, List({ref('N', bad), "I1"}), false), List({"I1"}));
    // The number is well formed but lies beyond the rows of the event table, with the same result
    // as an unreadable one.
    const Row beyond = note(List({"D999"}));
    EXPECT_EQ(RootRefs(d, List({ref('N', beyond), "I1"}), false), List({"I1"}));
}

TEST_F(Roots, RecordedFamiliesAndChildren)
{
    const Row p = addIndi("I1");
    EXPECT_EQ(RecordedFamilies(d, p), 0);
    EXPECT_EQ(RecordedChildren(d, p), 0);
    const Row f1 = addFam("F1");
    t().FamRecords[f1].ChildIds = List({"I5", "I6", "I7"});
    t().FamRecords[f1].ChildCount = 5;
    const Row f2 = addFam("F2");
    t().FamRecords[f2].ChildCount = 2;
    for (const char* fam : {"F1", "F2"}) {
        const Row link = t().FamsLinkRecords.append();
        t().FamsLinkRecords[link].FamilyId = fam;
        // FamsRows lists rows of link records, and the link in turn names the family by its id;
        // both steps are needed to reach the family.
        t().IndiRecords[p].FamsRows.append(ListSep + QString::number(link));
    }
    EXPECT_EQ(RecordedFamilies(d, p), 2);
    // F1 lists 3 children but records 5, and F2 records 2. The answer is 5, so the families are
    // not added up to 7.
    EXPECT_EQ(RecordedChildren(d, p), 5);
    t().FamRecords[f1].ChildCount = 0;
    // Without its recorded count F1 falls back on its 3 listed children, which still exceeds the 2
    // of F2.
    EXPECT_EQ(RecordedChildren(d, p), 3);
}

} // namespace
