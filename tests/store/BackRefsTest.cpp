/*
 * Exercises the back-reference lists that InsertBackReferences builds from a store's forward row
 * lists, and the functions that read them. The tests link rows by hand; some then run the walk,
 * while others write the Owner fields directly and go straight to the lookups. ConvertRefToTarget
 * turns an entry into a target or empty text, CheckRefExists looks for a part among what its
 * referrer lists, and CountReferences counts the entries that lead somewhere. The last test joins
 * them, comparing a random project with a recount from the forward lists, once after the walk and
 * again after removals.
 */
#include "BackRefsTestSupport.h"
#include "StoreFixture.h"

#include "store/BackRefs.h"
#include "store/RefLists.h"

#include <random>

namespace rw {
namespace {

using testing::List;

class BackRefsTest : public testing::StoreTest {
protected:
    void SetUp() override { ctx.flags().processActive = true; }

    // Returns the new row's number. Rows count from 1, so the seventh append to an empty table
    // gives row 7; row0() is reached separately.
    template <class R> Row add(RecordTable<R>& table) { return table.append(); }
    // Links part row `part` into the owner's list field.
    static void link(Text& list, Row part) { list.append(ListEntry(part)); }
};

TEST_F(BackRefsTest, NoteListsReferrersInWalkOrder)
{
    const Row note = add(t().NoteRecords);
    for (int i = 0; i < 7; ++i)
        addIndi(QStringLiteral("I%1").arg(i + 1));
    for (int i = 0; i < 4; ++i)
        addFam(QStringLiteral("F%1").arg(i + 1));
    add(t().ChanRecords);
    add(t().ChanRecords);
    link(t().IndiRecords[7].NoteRows, note);
    link(t().FamRecords[4].NoteRows, note);
    link(t().ChanRecords[2].NoteRows, note);
    t().IndiRecords[7].ChanRow = 2;
    InsertBackReferences(store);
    // The order is the walk's, not that of linking: the family comes first although the individual
    // was linked before it.
    EXPECT_EQ(t().NoteRecords[note].BackRefs, List({"E4", "I7", "X2"}));
    EXPECT_EQ(t().ChanRecords[2].Owner, List({"I7"}));
    EXPECT_EQ(CountReferences(store, t().NoteRecords[note].BackRefs.view()), 2)
        << "a change record leads to no record of its own";
}

TEST_F(BackRefsTest, WalkRepairsListsCountsMediaAndKeepsDanglingIdsOutOfStoredRows)
{
    Row p1 = addIndi("I1"), p2 = addIndi("I2");
    Row n5 = 0;
    for (int i = 0; i < 8; ++i)
        n5 = add(t().NoteRecords);
    // The literal is split because a hex escape takes in every hex digit that follows, so an 8
    // directly after \x07 would become part of the escape. The text stands for rows 5 and 8 in a
    // form the walk has to rewrite to match what List builds.
    t().IndiRecords[p1].NoteRows = QStringView(u"5\x07"
                                               "8")
                                       .toString();
    Row m = add(t().MediaRecords);
    link(t().IndiRecords[p1].MediaRows, m);
    link(t().IndiRecords[p2].MediaRows, m);
    Row s = addSource("S1");
    link(t().SourceRecords[s].MediaRows, m);
    link(t().IndiRecords[p2].NoteRows, 3);
    link(t().IndiRecords[p2].NoteRows, 3);
    Row c = add(t().CiteRecords);
    // No source has this id. The citation's entry B1 must therefore end up in row 0 of the source
    // table, and the back references of the real source S1 must stay empty.
    t().CiteRecords[c].SourceId = u"S404";
    Row e = add(t().EventRecords);
    link(t().IndiRecords[p1].EventRows, e);
    link(t().IndiRecords[p1].CiteRows, 99); // no such citation: passed over
    InsertBackReferences(store);

    EXPECT_EQ(t().IndiRecords[p1].NoteRows, List({"5", "8"}));
    EXPECT_EQ(t().NoteRecords[5].BackRefs, List({"I1"}));
    // n5 holds 8 here, the last of the eight appended rows, so this checks the second entry of the
    // repaired list.
    EXPECT_EQ(t().NoteRecords[n5].BackRefs, List({"I1"}));
    EXPECT_EQ(t().NoteRecords[3].BackRefs, List({"I2", "I2"})) << "a row listed twice";
    // One use each from individuals 1 and 2 and from source 1, whose back-reference entry has the
    // letter T.
    EXPECT_EQ(t().MediaRecords[m].RefCount, 3);
    EXPECT_EQ(t().MediaRecords[m].BackRefs, List({"I1", "I2", "T1"}));
    EXPECT_TRUE(t().SourceRecords[s].BackRefs.isEmpty());
    EXPECT_EQ(t().SourceRecords.row0().BackRefs, List({"B1"}));
    EXPECT_TRUE(t().PlaceDetailRecords.isEmpty());
    EXPECT_EQ(t().EventRecords[e].Owner, List({"I1"}));
}

TEST_F(BackRefsTest, CancelStopsTheWalkBetweenRows)
{
    // The stop check answers true on its third call only. It captures the shell, so the shell has
    // to live until the walk is over; its destructor removes the check.
    testing::CancellingShell shell(ctx, 3);
    const Row note = add(t().NoteRecords);
    // Must be large enough that the third stop check falls before the last citation, or the upper
    // bound below fails.
    const int citations = 1000;
    for (int i = 0; i < citations; ++i)
        link(t().CiteRecords[add(t().CiteRecords)].NoteRows, note);
    Row p = addIndi("I1");
    link(t().IndiRecords[p].NoteRows, note);
    InsertBackReferences(store);

    // The walk stopped part way through the citations, every row before the stop fully entered.
    int entered = 0;
    // Positions count from 1, so the entries must run B1, B2, B3 without a gap. An I1 entry would
    // fail the comparison, which also shows that the individual, who lists the note too, was not
    // entered.
    ForEachListEntry(t().NoteRecords[note].BackRefs.view(), [&](QStringView e, int position) {
        EXPECT_EQ(e, QStringLiteral("B%1").arg(position));
        entered = position;
        return true;
    });
    EXPECT_GT(entered, 0);
    EXPECT_LT(entered, citations);
    // The walk must not ask again once told to stop: a fourth call would be answered false.
    EXPECT_EQ(shell.runs(), 3);
}

// A small linked project for the resolving rules.
class ResolveTest : public BackRefsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to be called explicitly, since this override replaces it and the
        // processActive flag would otherwise not be set here.
        BackRefsTest::SetUp();
        for (int i = 1; i <= 9; ++i)
            addIndi(QStringLiteral("I%1").arg(i));
        for (int i = 1; i <= 6; ++i)
            addFam(QStringLiteral("F%1").arg(i));
        for (int i = 1; i <= 12; ++i)
            add(t().CiteRecords), add(t().EventRecords), add(t().NoteRecords);
        for (int i = 1; i <= 11; ++i)
            addSource(QStringLiteral("S%1").arg(i)), add(t().SourceEventRecords);
        add(t().SourceDataRecords), add(t().SourceDataRecords);
        add(t().RepoCallRecords);
    }
};

TEST_F(ResolveTest, EntriesLeadToTheRecordAUserWouldOpen)
{
    // Citation 12 of individual 5.
    link(t().IndiRecords[5].CiteRows, 12);
    t().CiteRecords[12].Owner = List({"I5"});
    // Citation 7 of event 3 of family 2.
    link(t().EventRecords[3].CiteRows, 7);
    t().CiteRecords[7].Owner = List({"D3"});
    link(t().FamRecords[2].EventRows, 3);
    t().EventRecords[3].Owner = List({"E2"});
    // Event 4 owned by individual 9, who no longer lists it.
    t().EventRecords[4].Owner = List({"I9"});
    // Recorded event 8 of source data 2 of source 11.
    link(t().SourceDataRecords[2].SourceEventRows, 8);
    // The chain is linked in both directions: S8 names R2 as owner, R2 names T11, and source 11
    // points back through DataRow 2. Hence S8 resolves to s11 in the table below.
    t().SourceEventRecords[8].Owner = List({"R2"});
    t().SourceDataRecords[2].Owner = List({"T11"});
    t().SourceRecords[11].DataRow = 2;
    t().FamRecords[6].Deleted = FlagTrue;
    t().IndiRecords[6].Deleted = FlagTrue;

    // Entry letters and target letters are separate sets: family 2 is E2 as an entry but F2 as a
    // target, and R2 as an entry is source data while the target R3 comes from O3. B7 stops at its
    // event, e3, and does not climb to family 2. Deleted records, a row past the end (I99), a
    // missing or non-numeric row (I, Bx) and letters without a target give empty text.
    struct Case {
        const char16_t* entry;
        const char* target;
    } cases[] = {
        {u"B12", "I5"}, {u"B7", "e3"}, {u"D4", ""},    {u"E6", ""},   {u"I6", ""},   {u"N6", "N6"},
        {u"K3", "B3"},  {u"O3", "R3"}, {u"T3", "S3"},  {u"U3", "M3"}, {u"W3", "P3"}, {u"X3", ""},
        {u"C3", ""},    {u"Y3", ""},   {u"S8", "s11"}, {u"Q1", ""},   {u"A1", ""},   {u"Bx", ""},
        {u"I", ""},     {u"E2", "F2"}, {u"I99", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertRefToTarget(store, c.entry), QString::fromLatin1(c.target))
            << QStringView(c.entry).toString().toStdString();
    EXPECT_EQ(t().EventRecords[4].Owner, List({"I9"})) << "an event keeps its stale owner";
    EXPECT_TRUE(t().RepoCallRecords[1].Owner.isEmpty());

    // Once the individual lets go of citation 12 the entry is stale and its owner is emptied.
    t().IndiRecords[5].CiteRows.clear();
    // The lookup also writes to the store: finding that individual 5 no longer lists citation 12,
    // it empties the citation's Owner. The next check depends on this call having run.
    EXPECT_EQ(ConvertRefToTarget(store, u"B12"), QString());
    EXPECT_TRUE(t().CiteRecords[12].Owner.isEmpty());
}

TEST_F(ResolveTest, CheckRefExistsAndCounting)
{
    EXPECT_FALSE(CheckRefExists(store, u"N4", u""));
    // The answer comes from the individual's own list, as note 4 has no back references here.
    // Entries are compared whole: with only 14 left in the list, row 4 must not be found.
    t().IndiRecords[1].NoteRows = List({"14", "4"});
    EXPECT_TRUE(CheckRefExists(store, u"N4", u"I1"));
    t().IndiRecords[1].NoteRows = List({"14"});
    EXPECT_FALSE(CheckRefExists(store, u"N4", u"I1"));
    t().SourceRecords[11].DataRow = 2;
    EXPECT_TRUE(CheckRefExists(store, u"R2", u"T11"));
    EXPECT_FALSE(CheckRefExists(store, u"R2", u"T99"));
    EXPECT_FALSE(CheckRefExists(store, u"N4", u"Z1"));

    EXPECT_EQ(CountReferences(store, u""), 0);
    t().CiteRecords[12].Owner = List({"I5"}); // stale: individual 5 lists no citation
    // B12 leads nowhere and is not counted; N4 leads to the note itself and is.
    EXPECT_EQ(CountReferences(store, List({"B12", "N4"})), 1);
}

// Property: references built at random resolve consistently, and after removing referrers no
// back reference leads to a removed one.
TEST_F(BackRefsTest, RandomProjectsResolveConsistently)
{
    // A fixed seed repeats the same project on each run with one standard library. Another library
    // may map the engine's numbers to ranges differently.
    std::mt19937 rng(20261218);
    auto pick = [&](Row count) { return Row(std::uniform_int_distribution<Row>(1, count)(rng)); };
    const Row people = 60, families = 20, notes = 25, sources = 10;
    for (Row i = 1; i <= people; ++i)
        addIndi(QStringLiteral("I%1").arg(i));
    for (Row i = 1; i <= families; ++i)
        addFam(QStringLiteral("F%1").arg(i));
    for (Row i = 1; i <= notes; ++i)
        add(t().NoteRecords);
    for (Row i = 1; i <= sources; ++i)
        addSource(QStringLiteral("S%1").arg(i));
    // Every event and citation gets exactly one owner; notes and sources are shared at random.
    auto newCitation = [&](Text& list) {
        Row c = add(t().CiteRecords);
        t().CiteRecords[c].SourceId = QStringLiteral("S%1").arg(pick(sources));
        if (rng() % 3 == 0)
            link(t().CiteRecords[c].NoteRows, pick(notes));
        link(list, c);
    };
    for (Row p = 1; p <= people; ++p) {
        for (int k = int(rng() % 4); k > 0; --k) {
            Row e = add(t().EventRecords);
            link(t().IndiRecords[p].EventRows, e);
            if (rng() % 2)
                newCitation(t().EventRecords[e].CiteRows);
            if (rng() % 3 == 0)
                link(t().EventRecords[e].NoteRows, pick(notes));
        }
        if (rng() % 2)
            newCitation(t().IndiRecords[p].CiteRows);
        if (rng() % 2)
            link(t().IndiRecords[p].NoteRows, pick(notes));
    }
    for (Row f = 1; f <= families; ++f) {
        Row e = add(t().EventRecords);
        link(t().FamRecords[f].EventRows, e);
        newCitation(t().EventRecords[e].CiteRows);
        if (rng() % 2)
            link(t().FamRecords[f].NoteRows, pick(notes));
    }
    InsertBackReferences(store);

    // Each shared record's live referrers, recounted from the forward references.
    auto expectedUses = [&](QChar kind, Row row) {
        // Adds one per referring row, however often its list names the note. That agrees with the
        // back references only because no list built here gets more than one note; a row listed
        // twice would make two entries.
        qint32 uses = 0;
        auto lists = [&](const Text& l) { return ChildSeq(l.view(), QString::number(row)) > 0; };
        for (Row c = 1; c <= t().CiteRecords.count(); ++c) {
            const CiteRecord& cite = t().CiteRecords[c];
            // Besides answering, this call empties the Owner of a citation that its owner no
            // longer lists.
            const bool owned = !ConvertRefToTarget(store, QStringLiteral("B%1").arg(c)).isEmpty();
            if (kind == u'N' && owned && lists(cite.NoteRows))
                ++uses;
            if (kind == u'T' && owned && store.GetSTableInd(cite.SourceId.view()) == row)
                ++uses;
        }
        if (kind != u'N')
            return uses;
        // An event keeps a stale Owner, so a filled field proves nothing and the owner's list has
        // to be asked. CheckRefExists takes a bare entry such as I9, so mid(1) drops the first
        // character of the one-entry Owner list.
        for (Row e = 1; e <= t().EventRecords.count(); ++e)
            uses += lists(t().EventRecords[e].NoteRows) &&
                    CheckRefExists(store, QStringLiteral("D%1").arg(e),
                                   t().EventRecords[e].Owner.view().mid(1));
        for (Row p = 1; p <= people; ++p)
            uses += lists(t().IndiRecords[p].NoteRows) && t().IndiRecords[p].Deleted == 0;
        for (Row f = 1; f <= families; ++f)
            uses += lists(t().FamRecords[f].NoteRows) && t().FamRecords[f].Deleted == 0;
        return uses;
    };
    auto checkConsistent = [&](const char* stage) {
        for (Row n = 1; n <= notes; ++n) {
            ForEachListEntry(t().NoteRecords[n].BackRefs.view(), [&](QStringView e, int) {
                const QString target = ConvertRefToTarget(store, e);
                // Stale entries may remain in a note's list as long as they resolve to nothing;
                // one that does resolve must belong to a referrer that still lists the note.
                if (!target.isEmpty()) {
                    EXPECT_TRUE(CheckRefExists(store, QStringLiteral("N%1").arg(n), e))
                        << stage << " note " << n << " " << e.toString().toStdString();
                }
                return true;
            });
            EXPECT_EQ(CountReferences(store, t().NoteRecords[n].BackRefs.view()),
                      expectedUses(u'N', n))
                << stage << " note " << n;
        }
        for (Row s = 1; s <= sources; ++s) {
            qint32 live = 0;
            ForEachListEntry(t().SourceRecords[s].BackRefs.view(), [&](QStringView e, int) {
                live += ConvertRefToTarget(store, e).size() > 1;
                return true;
            });
            EXPECT_EQ(live, expectedUses(u'T', s)) << stage << " source " << s;
        }
        // Every owned part names its owner, and its owner lists it.
        for (Row c = 1; c <= t().CiteRecords.count(); ++c) {
            // Has to come after the recounts above, whose lookups have by then emptied the owners
            // of unlinked citations. Run first, it would fail on citations whose individual had
            // its CiteRows cleared.
            const Text& owner = t().CiteRecords[c].Owner;
            if (!owner.isEmpty()) {
                EXPECT_TRUE(
                    CheckRefExists(store, QStringLiteral("B%1").arg(c), owner.view().mid(1)))
                    << stage << " citation " << c;
            }
        }
    };
    checkConsistent("built");

    // Remove referrers the way the dialogs do: a note taken off an individual is also taken out
    // of the note's back references; citations and family events are only unlinked from their
    // owners, and people and families are marked deleted.
    for (int k = 0; k < 40; ++k) {
        const Row row = pick(people);
        IndiRecord& p = t().IndiRecords[row];
        switch (rng() % 4) {
        case 0:
            // Must run before NoteRows is cleared, as that list tells which notes to visit.
            // ConvertRefToTarget is given only the entry, not the note holding it, so a leftover
            // entry of a live individual would still resolve and fail the check.
            ForEachListedRow(p.NoteRows.view(), notes, [&](Row n) {
                Text& refs = t().NoteRecords[n].BackRefs;
                refs = RemoveFromList(refs.view(), QStringLiteral("I%1").arg(row));
            });
            p.NoteRows.clear();
            break;
        case 1:
            p.CiteRows.clear();
            break;
        case 2:
            // The lists stay filled, which is why the recount tests Deleted as well as the list.
            // Picking the same row again does no harm, since each removal can be repeated.
            p.Deleted = FlagTrue;
            break;
        default: {
            FamRecord& f = t().FamRecords[pick(families)];
            f.Deleted = FlagTrue;
            f.EventRows.clear();
        }
        }
    }
    checkConsistent("after removals");
}

} // namespace
} // namespace rw
