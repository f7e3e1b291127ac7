/*
 * Drives RecordChanged through its use of row 0: a stored row is copied there, edited, and then
 * compared with the copy. EditAndTest runs these steps for one record type and one edit, and
 * checks that row 0 is blank afterwards. The second test skips the copy, to cover new records and
 * a row that was never appended. The third checks two resets: the change lists with their flags,
 * and the cached dates of the active slot.
 */
#include "StoreFixture.h"

#include "store/ChangeTests.h"

namespace rw {
namespace {

using testing::List;
using testing::StoreTest;

// Fills a stored row, copies it into row 0 as a confirming dialog does, applies the edit to the
// stored row and runs the table's change test.
template <class R, class Edit> bool EditAndTest(RecordTable<R>& table, const R& before, Edit edit)
{
    const Row n = table.append();
    table[n] = before;
    // The copy has to come before the edit, so that the edit is the only difference between the
    // two rows.
    table.row0() = table[n];
    edit(table[n]);
    const bool changed = RecordChanged(table, n);
    EXPECT_TRUE(FieldsEqual(table.row0(), R{}, 0)) << "row 0 is emptied after every test";
    return changed;
}

TEST_F(StoreTest, ChangeTestsSeeEveryEditableField)
{
    CiteRecord cite;
    cite.SourceId = u"S1";
    cite.Page = u"p. 4";
    cite.Rare.edit().DataDate = u"1 JAN 1900";
    cite.DisplayDate = u"1 January 1900";
    auto& cites = t().CiteRecords;
    EXPECT_TRUE(EditAndTest(cites, cite, [](CiteRecord& c) { c.SourceId = u"S2"; }));
    EXPECT_TRUE(
        EditAndTest(cites, cite, [](CiteRecord& c) { c.Rare.edit().DataDate = u"2 JAN 1900"; }));
    EXPECT_FALSE(EditAndTest(cites, cite, [](CiteRecord& c) { c.DisplayDate = Text(); }))
        << "a display cache emptied is no edit";
    EXPECT_TRUE(EditAndTest(cites, cite, [](CiteRecord& c) { c.Page = u"P. 4"; }))
        << "letter case counts";
    // Owner is filled by the back-reference walk, so a new value there does not count as an edit.
    EXPECT_FALSE(EditAndTest(cites, cite, [](CiteRecord& c) {
        c.Owner = u"\x07"
                  "I3";
    }));
    // The baseline: an untouched copy must compare equal, or the true results above would prove
    // nothing.
    EXPECT_FALSE(EditAndTest(cites, cite, [](CiteRecord&) {}));

    SubmRecord subm;
    subm.Name = u"Ann";
    EXPECT_TRUE(EditAndTest(t().SubmRecords, subm, [](SubmRecord& s) { s.AddrRow = 3; }));
    EXPECT_TRUE(
        EditAndTest(t().SubmRecords, subm, [](SubmRecord& s) { s.MediaRows = List({"2"}); }));
    EXPECT_FALSE(EditAndTest(t().SubmRecords, subm, [](SubmRecord& s) { s.ChanRow = 4; }));

    SourceEventRecord event;
    event.EventTypes = u"BIRT";
    EXPECT_TRUE(
        EditAndTest(t().SourceEventRecords, event, [](SourceEventRecord& e) { e.AddrRow = 1; }));
    EXPECT_FALSE(EditAndTest(t().SourceEventRecords, event,
                             [](SourceEventRecord& e) { e.DisplayDate = u"1900"; }));

    NameRecord name;
    name.Given = u"John";
    EXPECT_FALSE(EditAndTest(t().NameRecords, name, [](NameRecord& n) { n.TagRows = List({"1"}); }))
        << "preserved lines are not edited by the dialog";
    EXPECT_TRUE(EditAndTest(t().NameRecords, name,
                            [](NameRecord& n) { n.Rare.edit().Nickname = u"Jack"; }));

    AddrRecord addr;
    EXPECT_TRUE(EditAndTest(t().AddrRecords, addr, [](AddrRecord& a) { a.Phone3 = u"1"; }));
}

TEST_F(StoreTest, NewRecordsAndMissingRows)
{
    // A new record: row 0 stays empty and any filled field counts as a change.
    Row n = t().NoteRecords.append();
    t().NoteRecords[n].Text = u"x";
    EXPECT_TRUE(RecordChanged(t().NoteRecords, n));
    // The second new row is left blank, so it matches row 0, which is still blank after the test
    // above.
    n = t().NoteRecords.append();
    EXPECT_FALSE(RecordChanged(t().NoteRecords, n));

    // No repository row is appended here, so row 5 lies past the table's end: the answer is true
    // and, unlike after a completed test, row 0 keeps its content.
    t().RepoRecords.row0().Name = u"kept";
    EXPECT_TRUE(RecordChanged(t().RepoRecords, 5));
    EXPECT_EQ(t().RepoRecords.row0().Name, "kept") << "a failed test leaves row 0 alone";
}

TEST_F(StoreTest, ReloadFlagsAndPrettyDates)
{
    // Both lists get an entry first, so that finding them empty afterwards shows they were
    // cleared.
    store.changes().IndiChangeList = List({"1"});
    store.changes().RepoChangeList = List({"2"});
    InitRTPSChangesFlags(store);
    for (bool f : store.changes().RTPSChangesFlags)
        EXPECT_TRUE(f);
    EXPECT_TRUE(store.changes().IndiChangeList.isEmpty());
    EXPECT_TRUE(store.changes().RepoChangeList.isEmpty());

    // Both slots get the same cached dates, and the loop ends with slot 1 active, so the reset
    // must empty the caches there and leave slot 0 alone.
    for (int s : {0, 1}) {
        store.setActiveSlot(s);
        t().EventRecords[t().EventRecords.append()].DisplayDate = u"shown";
        t().CiteRecords[t().CiteRecords.append()].DisplayDate = u"shown";
        t().SourceEventRecords[t().SourceEventRecords.append()].DisplayDate = u"shown";
    }
    ResetPrettyDates(store); // slot 1 active
    EXPECT_TRUE(store.slot(1).EventRecords[1].DisplayDate.isEmpty());
    EXPECT_TRUE(store.slot(1).CiteRecords[1].DisplayDate.isEmpty());
    EXPECT_TRUE(store.slot(1).SourceEventRecords[1].DisplayDate.isEmpty());
    EXPECT_EQ(store.slot(0).EventRecords[1].DisplayDate, "shown");
}

} // namespace
} // namespace rw
