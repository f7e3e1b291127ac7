// Submitters, researchers, the submission and the header: each save writes what the dialogs
// confirmed and marks only a real change; the submitter list's reorder and removal keep every
// link and every row-keyed entry pointing at the right submitter, through a project save and
// load and a GEDCOM export read back.
#include "../edit/FamilyProjectTest.h"

#include "edit/SubmitterEdits.h"
#include "gedcom/writer/WriteRecords.h"
#include "store/RefLists.h"
#include "support/TestPaths.h"

using namespace rw;
using namespace rw::testing;

namespace {

// The submitters fixture in place of the small family, as a saved project holds it.
class Submitters : public FamilyProjectTest {
protected:
    // Runs instead of the base class's SetUp and does not call it. The file is imported, saved and
    // loaded back into the same store, so each test begins with a loaded project. A failed ASSERT
    // in here keeps the test body from running.
    void SetUp() override
    {
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/weave/submitters.ged")));
        // An import counts some uses of media apart from a project load: start from the load.
        save(EncodingUtf8Bom);
        ASSERT_TRUE(loadInto(store));
        ASSERT_EQ(t().SubmRecords.count(), 3);
        ASSERT_TRUE(consistent());
        // Loading may leave marks of its own, so both the change tracking and the project's
        // changed flag are cleared. What a test finds set afterwards comes from its own edits.
        store.changes() = ChangeTracking{};
        state.DataChanged = false;
    }
    const SubmRecord& subm(Row r) { return t().SubmRecords[r]; }
    // Joins the names in row order, so that one comparison checks the number of submitters and
    // their order together.
    QString names()
    {
        QStringList out;
        for (Row r = 1; r <= t().SubmRecords.count(); ++r)
            out << subm(r).Name.toString();
        return out.join(u',');
    }
};

TEST_F(Submitters, ANewSubmitterTakesTheNextNumberAndAChangeRecordItOwns)
{
    // Puts the highest number used above the three submitters present, which separates row from
    // identifier: the new record goes into row 4, the next free one, but is numbered U8 from this
    // counter and not U4.
    t().HighIds[HighIdNums::Submitter] = 7;
    SubmitterFields f{};
    f.name = QStringLiteral("Dora Dahl");
    // The empty second language has to keep its place: Klingon is expected in Language3 and must
    // not move up. It also shows that a language outside the known names is stored as given.
    f.languages = {QStringLiteral("German"), QString(), QStringLiteral("Klingon")};
    f.address = QStringLiteral("4 Elm Road");
    // Row 0 asks for a new submitter; any other row in these tests edits the one that is there.
    const SubmitterSave saved = SaveSubmitter(edit, 0, f);
    EXPECT_EQ(saved.row, 4);
    EXPECT_EQ(saved.id, "U8");
    EXPECT_TRUE(saved.changed);
    const SubmRecord& s = subm(4);
    // Checked with ASSERT because the next line indexes the table with this row. The link runs
    // both ways: the submitter holds the row of its change record, and that record's Owner holds
    // the letter K and the submitter's row.
    ASSERT_TRUE(t().ChanRecords.holds(s.ChanRow));
    EXPECT_EQ(t().ChanRecords[s.ChanRow].Owner, EntryText(u'K', 4).view().toString());
    EXPECT_EQ(t().AddrRecords[s.AddrRow].AddrText, "4 Elm Road");
    EXPECT_EQ(s.Language3, "Klingon");
    EXPECT_TRUE(store.changes().flag(ChangeKind::Submitters));
    EXPECT_TRUE(state.DataChanged);
    EXPECT_TRUE(Consistent(store));
    EXPECT_TRUE(reloadsTheSame());
}

TEST_F(Submitters, OnlyANameRfnOrLanguageChangeGivesANewChangeDate)
{
    // Gives the fields exactly as stored, so that a test can alter one and leave the others. The
    // address is nullopt, which stands for no edit of it; saving these fields as they are must
    // report no change. The values are listed by position and have to follow the order of the
    // struct's members.
    const auto fieldsOf = [&](Row r) {
        const SubmRecord& s = subm(r);
        return SubmitterFields{
            s.Name.toString(),
            s.Rfn.toString(),
            {s.Language1.toString(), s.Language2.toString(), s.Language3.toString()},
            std::nullopt,
            s.AddrRow,
            s.MediaRows.toString()};
    };
    // Copied as a string before any save, so that the later comparison is with the old date and
    // not with whatever the record holds by then.
    const QString stamped = t().ChanRecords[subm(1).ChanRow].ChangeDate.toString();
    EXPECT_FALSE(SaveSubmitter(edit, 1, fieldsOf(1)).changed);
    EXPECT_FALSE(state.DataChanged);

    // The address alone: a change of the project, not a new change date.
    SubmitterFields address = fieldsOf(1);
    address.address = QStringLiteral("2 Main Street");
    EXPECT_TRUE(SaveSubmitter(edit, 1, address).changed);
    EXPECT_EQ(t().ChanRecords[subm(1).ChanRow].ChangeDate, stamped);
    EXPECT_TRUE(state.DataChanged);

    SubmitterFields rfn = fieldsOf(3);
    rfn.rfn = QStringLiteral("333");
    // Row 0 means that this submitter has no change record yet. The ASSERT makes sure of that
    // starting point, as otherwise the check below would not show that the save created one.
    ASSERT_EQ(subm(3).ChanRow, 0);
    EXPECT_TRUE(SaveSubmitter(edit, 3, rfn).changed);
    ASSERT_TRUE(t().ChanRecords.holds(subm(3).ChanRow)) << "a change record made for it";
    EXPECT_FALSE(t().ChanRecords[subm(3).ChanRow].ChangeDate.isEmpty());
    EXPECT_TRUE(Consistent(store));
}

TEST_F(Submitters, AReorderMovesEveryRowKeyedEntryWithItsSubmitter)
{
    // Taken before the reorder, since afterwards row 1 is another submitter. The change record
    // itself stays in its row; only its Owner is rewritten, from row 1 to row 2.
    const QString aliceMedia = subm(1).MediaRows.toString();
    const qint32 aliceChange = subm(1).ChanRow;
    // The position in the list is the new row and the value is the old one. {3, 1, 2} therefore
    // puts old row 3, Carol, first, Alice second and Bob third.
    EXPECT_TRUE(ApplySubmitterOrder(edit, {3, 1, 2}));
    EXPECT_EQ(names(), "Carol Cole,Alice Archer,Bob Baker");
    EXPECT_EQ(subm(2).MediaRows, aliceMedia);
    EXPECT_EQ(t().ChanRecords[aliceChange].Owner, EntryText(u'K', 2).view().toString());
    EXPECT_TRUE(store.changes().flag(ChangeKind::Submitters)) << "a reorder is a change";
    EXPECT_TRUE(state.DataChanged);
    EXPECT_TRUE(Consistent(store));
    EXPECT_TRUE(reloadsTheSame());

    // Cleared again so that the check after the next call speaks of that call alone.
    state.DataChanged = false;
    EXPECT_FALSE(ApplySubmitterOrder(edit, {1, 2, 3})) << "the same order changes nothing";
    EXPECT_FALSE(state.DataChanged);
}

TEST_F(Submitters, ARemovalTakesItsLinksAndNoOtherSubmitterInheritsThem)
{
    EXPECT_EQ(SubmitterLinkCount(store, u"U2"), 3); // ANCI, the family and the submission
    // A row left out of the order is removed. Old row 2, Bob with U2, is missing here, while Carol
    // and Alice change places in the same call.
    EXPECT_TRUE(ApplySubmitterOrder(edit, {3, 1}));
    EXPECT_EQ(names(), "Carol Cole,Alice Archer");
    EXPECT_EQ(SubmitterLinkCount(store, u"U2"), 0);
    EXPECT_TRUE(t().IndiRecords[1].Rare->AnciIds.isEmpty());
    EXPECT_TRUE(t().FamRecords[1].SubmIds.isEmpty());
    EXPECT_TRUE(t().Subn.SubmId.isEmpty());
    // These lists name submitters by identifier and not by row, so the link to U3 reads the same
    // although Carol has moved from row 3 to row 1. A separator stands in front of each
    // identifier, the first included.
    EXPECT_EQ(t().IndiRecords[1].Rare->DesiIds, ListSep + QStringLiteral("U3"));
    EXPECT_TRUE(Consistent(store));

    // A second store reads the exported text, which shows that the removed links are gone from the
    // file too and not only from the tables in memory.
    RecordStore reread(ctx);
    exportInto(reread);
    EXPECT_EQ(reread.active().SubmRecords.count(), 2);
    EXPECT_TRUE(reread.active().IndiRecords[1].Rare->AnciIds.isEmpty());

    // The whole list emptied: the numbers start again, as nothing names an old one.
    EXPECT_TRUE(ApplySubmitterOrder(edit, {}));
    EXPECT_EQ(t().SubmRecords.count(), 0);
    EXPECT_EQ(t().HighIds[HighIdNums::Submitter], 0);
    EXPECT_TRUE(Consistent(store));
}

TEST_F(Submitters, AnEmptiedListNeverNumbersBelowALinkNamingNoSubmitter)
{
    // A link read from a file that names no submitter of the project.
    t().IndiRecords[1].SubmIds = ListSep + QStringLiteral("U1") + ListSep + QStringLiteral("U9");
    // U1 names a real submitter and its link goes with the list, but U9 stays in the individual's
    // record. If the counter fell to 0, later submitters would be numbered up to U9 and one of
    // them would take over that link. It stops at 9 instead, and the next one becomes U10.
    ApplySubmitterOrder(edit, {});
    EXPECT_EQ(t().HighIds[HighIdNums::Submitter], 9);
    EXPECT_EQ(SaveSubmitter(edit, 0, SubmitterFields{}).id, "U10");
}

TEST_F(Submitters, ResearcherListsKeepDuplicatesAndUnknownIdentifiers)
{
    // The flag chooses between an individual (false) and a family (true), and the number is the
    // record's row. For an individual, list 0 is stored in SubmIds and list 2 in DesiIds, as the
    // checks below show.
    ResearcherLists lists = ReadResearchers(store, false, 1);
    EXPECT_EQ(lists.lists[0], QStringList{"U1"});
    EXPECT_FALSE(SaveResearchers(edit, false, 1, lists));
    lists.lists[0] << QStringLiteral("U1") << QStringLiteral("U77");
    lists.lists[2].clear();
    EXPECT_TRUE(SaveResearchers(edit, false, 1, lists));
    EXPECT_EQ(t().IndiRecords[1].SubmIds, ListSep + QStringLiteral("U1") + ListSep +
                                              QStringLiteral("U1") + ListSep +
                                              QStringLiteral("U77"));
    EXPECT_TRUE(t().IndiRecords[1].Rare->DesiIds.isEmpty());

    ResearcherLists fam = ReadResearchers(store, true, 1);
    EXPECT_EQ(fam.lists[0], QStringList{"U2"});
    fam.lists[0] = {QStringLiteral("U3")};
    EXPECT_TRUE(SaveResearchers(edit, true, 1, fam));
    EXPECT_EQ(t().FamRecords[1].SubmIds, ListSep + QStringLiteral("U3"));

    // The back references are worked out from the identifier lists, so this runs after the saves.
    // US1 is the entry for the individual in row 1 naming this submitter.
    BuildSubmitterRefs(store, ctx.errorReporter());
    EXPECT_TRUE(subm(1).BackRefs.view().contains(u"US1"));
}

TEST(SubmitterLists, LanguagesAreFoundByTagAndAnUnknownOneIsKept)
{
    // Translates just two names and returns the others unchanged, so that the text shown and the
    // tag stored differ for exactly these two.
    const GuiText german = [](const QString& e) {
        return e == u"German"    ? QStringLiteral("Deutsch")
               : e == u"English" ? QStringLiteral("Englisch")
                                 : e;
    };
    // The entry counts below rest on this number: 86 names and the empty entry make 87, and a
    // stored language that is not among the names adds one more for 88.
    EXPECT_EQ(GedLanguageNames.size(), 86u);
    struct Case {
        const char* stored;
        bool sorted;
        const char* shown;
        int entries;
    } cases[] = {
        {"", false, "", 87},
        {"English", false, "Englisch", 87},
        {"english", false, "english", 88}, // letter case counts: an entry of its own
        {"Serbo_Croa", true, "Serbo_Croa", 87},
        {"Klingon", true, "Klingon", 88},
        {"Englisch", true, "Englisch", 88}, // shown like a name, yet a tag of its own
    };
    for (const Case& c : cases) {
        const TaggedList list = LanguageList(german, QString::fromUtf8(c.stored), c.sorted);
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(list.texts.size(), c.entries);
        EXPECT_EQ(list.texts[list.selected], QString::fromUtf8(c.shown));
        // The tag at the selected place equals the stored text in every case, so a user who
        // changes nothing gets the same value written back.
        EXPECT_EQ(list.tags[list.selected], QString::fromUtf8(c.stored));
        EXPECT_TRUE(list.texts[0].isEmpty());
    }
    const TaggedList sorted = LanguageList(german, QString(), true);
    // Starts after the empty entry, which stays first and is not part of the sorted range.
    EXPECT_TRUE(std::is_sorted(
        sorted.texts.begin() + 1, sorted.texts.end(),
        [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; }));
    // Proves that the shown texts are sorted and not the tags: by tag, English would come before
    // German, but Deutsch comes before Englisch.
    EXPECT_LT(sorted.texts.indexOf(QStringLiteral("Deutsch")),
              sorted.texts.indexOf(QStringLiteral("Englisch")));
}

TEST(SubmitterLists, OrdinanceFlagsAndGenerationCounts)
{
    const GuiText same = [](const QString& e) { return e; };
    struct Case {
        const char* stored;
        int entries;
        int selected;
        const char* stores;
    } cases[] = {
        {"", 3, 0, ""},     {"yes", 2, 0, "yes"}, {"YES", 2, 0, "yes"},
        {"NO", 2, 1, "no"}, {"Y", 3, 0, "Y"},
    };
    // The entries yes and no are matched without regard to case and stored in lower case, so YES
    // is written as yes. An empty or unknown value such as Y gets an entry of its own in front,
    // which makes three, and is written back unchanged.
    for (const Case& c : cases) {
        const TaggedList list = OrdinanceList(same, QString::fromUtf8(c.stored));
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(list.texts.size(), c.entries);
        EXPECT_EQ(list.selected, c.selected);
        EXPECT_EQ(OrdinanceValue(list.tags[list.selected]), QString::fromUtf8(c.stores));
    }
    // Accepts an empty text, or digits with an optional minus sign in front; leading zeros are
    // allowed. A plus sign, a space, a decimal point, or a minus without digits is refused.
    for (const char* good : {"", "0", "007", "-5", "12"})
        EXPECT_TRUE(IsGenerationCount(QString::fromUtf8(good))) << good;
    for (const char* bad : {"+5", "1.5", " 5", "12a", "-", "x"})
        EXPECT_FALSE(IsGenerationCount(QString::fromUtf8(bad))) << bad;
}

TEST_F(Submitters, TheSubmissionAndHeaderAreWrittenAndExportedAsEdited)
{
    SubmissionFields s = ReadSubmission(store);
    EXPECT_EQ(s.submitterId, "U2");
    EXPECT_EQ(s.temple, "OGDEN");
    EXPECT_FALSE(SaveSubmission(edit, s));
    EXPECT_FALSE(state.DataChanged);
    s.submitterId = QStringLiteral("U3");
    s.ordinance = QStringLiteral("no");
    s.ancestorGens = QStringLiteral("5");
    EXPECT_TRUE(SaveSubmission(edit, s));
    EXPECT_TRUE(store.changes().flag(ChangeKind::Submission));

    HeaderFields h = ReadHeader(store);
    EXPECT_FALSE(SaveHeader(edit, h));
    h.copyright = QStringLiteral("(c) 2026 The Archers");
    h.language = QStringLiteral("Swedish");
    h.placeForm = QStringLiteral("City, County, Country");
    h.note = QStringLiteral("Line one\nLine two");
    EXPECT_TRUE(SaveHeader(edit, h));
    EXPECT_TRUE(store.changes().flag(ChangeKind::Header));
    EXPECT_EQ(ReadHeader(store).note, h.note);
    // Forgets the marks of the first header save before the second one, which differs from it only
    // in the case of a single letter.
    store.changes() = ChangeTracking{};
    HeaderFields caseOnly = h;
    caseOnly.copyright = QStringLiteral("(C) 2026 The Archers");
    EXPECT_TRUE(SaveHeader(edit, caseOnly)) << "letter case counts";

    RecordStore reread(ctx);
    exportInto(reread);
    const SlotTables& r = reread.active();
    EXPECT_EQ(r.Subn.SubmId, "U3");
    EXPECT_EQ(r.Subn.Ordinance, "no");
    EXPECT_EQ(r.Subn.AncestorGens, "5");
    EXPECT_EQ(r.Subn.Temple, "OGDEN");
    EXPECT_EQ(r.Head.HeadCopr, "(C) 2026 The Archers");
    EXPECT_EQ(r.Head.Language, "Swedish");
    EXPECT_EQ(r.Head.HeadPlaceForm, "City, County, Country");
    EXPECT_EQ(ReadHeader(reread).note, h.note);
}

TEST_F(Submitters, HeaderDetailsShowTheCorporationAddressOnOneLine)
{
    const Row a = t().AddrRecords.append();
    // The line break inside the address is what is being tested: the two lines are expected as
    // one, joined by a comma and a space.
    t().AddrRecords[a].AddrText = QStringLiteral("1 Main St\r\nSpringfield");
    t().AddrRecords[a].Phone2 = QStringLiteral("555-0101");
    t().Head.CorpAddrRow = a;
    t().Head.Corporation = QStringLiteral("Maker Inc");
    // The details are known by their position alone, so an entry inserted or moved in the array
    // changes what each index below refers to.
    const std::array<QString, 19> d = HeaderDetails(store);
    EXPECT_EQ(d[0], "TEST");
    EXPECT_EQ(d[3], "Maker Inc");
    EXPECT_EQ(d[4], "1 Main St, Springfield");
    EXPECT_EQ(d[6], "555-0101");
    EXPECT_EQ(d[17], "UTF-8");
}

} // namespace
