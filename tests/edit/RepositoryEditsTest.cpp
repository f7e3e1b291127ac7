// Repositories, their citations by sources and the call numbers: each save writes what the
// dialogs confirmed, keeps the repositories' lists of citing records and the place library
// exact, marks what changed, and survives a project save and load and a GEDCOM export.
#include "FamilyProjectTest.h"

#include "edit/RepositoryEdits.h"
#include "store/BackRefs.h"
#include "store/Libraries.h"

using namespace rw;
using namespace rw::testing;

namespace {

// Adds one source to the family project, so that citations have a record to belong to, and helpers
// to link a citation and to look up a place.
class Repositories : public FamilyProjectTest {
protected:
    void SetUp() override
    {
        // The base has to set up the project first, because the lines below append to its tables.
        FamilyProjectTest::SetUp();
        // A source for the citations to belong to.
        source = t().SourceRecords.append();
        t().SourceRecords[source].Id = store.NewRecordId(HighIdNums::Source);
        // Registers the identifier for lookup. A row appended to the table is not findable by its
        // identifier until this is done.
        store.AddToSTable(t().SourceRecords[source].Id.view(), source);
    }
    // The source cites a repository through citation `cite`, as the source editor links it.
    void citeFromSource(Row cite)
    {
        // SaveRepoCite is not told which source a citation belongs to, so both directions are set
        // here: the source names the citation's row, and the citation names its owner as the
        // letter T with the source's row.
        t().SourceRecords[source].RepoCiteRow = cite;
        t().RepoCiteRecords[cite].Owner = EntryText(u'T', source).view().toString();
    }
    // Searches the library by exact text. Rows count from 1, which leaves 0 free to mean that the
    // place is not there.
    Row libraryRowOf(const char* place)
    {
        for (Row r = 1; r <= t().PlaceLibrary.count(); ++r)
            if (t().PlaceLibrary[r].Place == QString::fromUtf8(place))
                return r;
        return 0;
    }

    // Row of the source that citeFromSource links. A test may point it at another source before
    // calling the helper.
    Row source = 0;
};

TEST_F(Repositories, ANewRepositoryTakesTheNextIdentifierAndAChangeRecord)
{
    RepoFields f{};
    f.name = QStringLiteral("County Archive");
    f.address = QStringLiteral("1 High Street");
    // Row 0 asks for a new repository. Its identifier and row come back in the result, and later
    // saves pass that row to edit the same record.
    const RepoSave saved = SaveRepository(edit, display, 0, f);
    EXPECT_EQ(saved.id, "R1");
    EXPECT_TRUE(saved.changed);
    const RepoRecord& repo = t().RepoRecords[saved.row];
    EXPECT_EQ(store.GetRTableInd(u"R1"), saved.row);
    ASSERT_NE(repo.ChanRow, 0);
    EXPECT_EQ(t().AddrRecords[repo.AddrRow].AddrText, "1 High Street");
    // The change list holds row numbers as text, not identifiers such as R1.
    EXPECT_TRUE(store.changes().RepoChangeList.view().contains(QString::number(saved.row)));
    EXPECT_TRUE(state.DataChanged);
    EXPECT_TRUE(consistent());

    // The same fields again change nothing.
    store.changes() = ChangeTracking{};
    RepoFields same = f;
    // The first save gave the address a row of its own. The repeated fields must name that row to
    // describe the same state.
    same.addrRow = repo.AddrRow;
    EXPECT_FALSE(SaveRepository(edit, display, saved.row, same).changed);
    EXPECT_TRUE(store.changes().RepoChangeList.isEmpty());
    // Empty fields are enough to create a repository, which takes the next number.
    EXPECT_EQ(SaveRepository(edit, display, 0, RepoFields{}).id, "R2");
}

TEST_F(Repositories, ThePlaceIsSplitFromItsCoordinatesAndMovesInTheLibrary)
{
    RepoFields f{};
    f.name = QStringLiteral("Archive");
    // The dialog hands over the place and its coordinates as one text, and the flag below says
    // that the bracketed part is to be split off. The save must store London alone as the place,
    // with latitude and longitude in their own fields.
    f.place = QStringLiteral("London (51.5, -0.12)");
    f.placeHasCoordinates = true;
    const Row r = SaveRepository(edit, display, 0, f).row;
    const Row p = t().RepoRecords[r].PlaceRow;
    ASSERT_NE(p, 0);
    EXPECT_EQ(t().PlaceDetailRecords[p].Place, "London");
    EXPECT_FALSE(t().PlaceDetailRecords[p].Latitude.isEmpty());
    EXPECT_FALSE(t().PlaceDetailRecords[p].Longitude.isEmpty());
    const Row london = libraryRowOf("London");
    ASSERT_NE(london, 0);
    // The library notes who uses a place as a letter and a row, here O with the repository's row.
    EXPECT_TRUE(t().PlaceLibrary[london].Referrers.view().contains(QStringLiteral("O") +
                                                                   QString::number(r)));

    // Another place: the use leaves London and goes to York.
    f.place = QStringLiteral("York");
    f.placeHasCoordinates = false;
    SaveRepository(edit, display, r, f);
    // The detail row p is reused for the new place. The old coordinates must go with the old name,
    // or York would be stored at the position of London.
    EXPECT_EQ(t().PlaceDetailRecords[p].Place, "York");
    EXPECT_TRUE(t().PlaceDetailRecords[p].Latitude.isEmpty());
    // This repository was the sole user of London, so the library entry disappears when the use
    // moves away.
    EXPECT_EQ(libraryRowOf("London"), 0);
    EXPECT_NE(libraryRowOf("York"), 0);

    // An emptied place keeps its row; emptied note and citation lists are stored as empty.
    t().PlaceDetailRecords[p].NoteRows = ListEntry(1);
    f.place.clear();
    SaveRepository(edit, display, r, f);
    // Clearing the place empties the detail record but does not detach it from the repository, so
    // the row number stays valid.
    EXPECT_EQ(t().RepoRecords[r].PlaceRow, p);
    EXPECT_EQ(t().PlaceDetailRecords[p].Place, "");
    // The fields carry no notes, so the save replaces the note list set above with an empty one.
    EXPECT_EQ(t().PlaceDetailRecords[p].NoteRows, "");
    EXPECT_EQ(libraryRowOf("York"), 0);
}

TEST_F(Repositories, ChangeNotesMadeForARepositoryWithoutAChangeRecordStayWithIt)
{
    const Row r = SaveRepository(edit, display, 0, RepoFields{}).row;
    const Row made = t().RepoRecords[r].ChanRow;
    // Takes the change record away to produce the state under test: a repository without one,
    // while the caller has already made a record to hold its notes.
    t().RepoRecords[r].ChanRow = 0;
    const Row fresh = t().ChanRecords.append();
    RepoFields f{};
    f.chanRow = fresh;
    SaveRepository(edit, display, r, f);
    // The save has to adopt the row it was given. Making another record would leave the notes on
    // one that the repository does not name.
    EXPECT_EQ(t().RepoRecords[r].ChanRow, fresh);
    // Confirms that the two rows differ, so the check above cannot pass by finding the first
    // change record again.
    EXPECT_NE(fresh, made);
}

TEST(RepoCalls, MediaTypesAreMatchedWithoutCaseAndStoredInLowerCase)
{
    // The index is 0 for an empty type and -1 for one that is not in the list. A listed type is
    // stored in lower case, so VIDEO becomes video, while the unlisted Microfilm keeps the case it
    // was typed in.
    const struct {
        const char* typed;
        int index;
        const char* stored;
    } cases[] = {{"", 0, ""},
                 {"Book", 2, "book"},
                 {"book", 2, "book"},
                 {"VIDEO", 13, "video"},
                 {"Microfilm", -1, "Microfilm"}};
    FamilyProject f;
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(MediaTypeIndex(typed), c.index) << c.typed;
        const RowSave saved = SaveRepoCall(f.edit, 0, QStringLiteral("A-1"), typed);
        EXPECT_EQ(f.t().RepoCallRecords[saved.row].MediaType, QString::fromLatin1(c.stored));
        EXPECT_TRUE(saved.changed);
    }
    // The loop left Microfilm with number A-1 in the last row. Saving those values again must
    // report no change and leave the change flag clear.
    const Row last = f.t().RepoCallRecords.count();
    f.store.changes() = ChangeTracking{};
    EXPECT_FALSE(
        SaveRepoCall(f.edit, last, QStringLiteral("A-1"), QStringLiteral("Microfilm")).changed);
    EXPECT_FALSE(f.store.changes().flag(ChangeKind::RepoCallNumbers));
}

TEST_F(Repositories, ACitationMovesBetweenTheRepositoriesItNames)
{
    RepoFields a{}, b{};
    a.name = QStringLiteral("Archive");
    b.name = QStringLiteral("Library");
    const RepoSave first = SaveRepository(edit, display, 0, a);
    const RepoSave second = SaveRepository(edit, display, 0, b);
    const Row c1 = SaveRepoCall(edit, 0, QStringLiteral("Box 1"), QStringLiteral("Book")).row;
    const Row c2 = SaveRepoCall(edit, 0, QStringLiteral("Film 7"), QStringLiteral("film")).row;

    // The call numbers are given in the reverse of the order they were created in, so a list
    // sorted by row would fail the next check.
    const RowSave cite = SaveRepoCite(edit, 0, first.id, QString(), {c2, c1});
    citeFromSource(cite.row);
    EXPECT_EQ(t().RepoCiteRecords[cite.row].CallRows, ListEntry(c2) + ListEntry(c1));
    EXPECT_EQ(CountReferences(store, t().RepoRecords[first.row].BackRefs.view()), 1);
    EXPECT_TRUE(consistent());

    const std::vector<RepoListLine> lines = RepositoryLines(store);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].cited, 1);
    EXPECT_EQ(lines[1].cited, 0);

    // Same citation row, other repository. The back reference has to leave the first repository
    // and arrive at the second, otherwise both would count the citation.
    EXPECT_TRUE(SaveRepoCite(edit, cite.row, second.id, QString(), {c2, c1}).changed);
    EXPECT_EQ(t().RepoRecords[first.row].BackRefs, "");
    EXPECT_EQ(CountReferences(store, t().RepoRecords[second.row].BackRefs.view()), 1);
    EXPECT_TRUE(consistent());
    store.changes() = ChangeTracking{};
    EXPECT_FALSE(SaveRepoCite(edit, cite.row, second.id, QString(), {c2, c1}).changed);

    // Saved and loaded, and exported and read back, the citation keeps its repository and its
    // call numbers in order.
    EXPECT_TRUE(reloadsTheSame());

    RecordStore reread(ctx);
    exportInto(reread);
    SlotTables& r = reread.active();
    // Row numbers need not survive an export, so the source is looked up by identifier in the new
    // store and the citation is reached through it.
    const Row s = reread.GetSTableInd(t().SourceRecords[source].Id.view());
    const RepoCiteRecord& back = r.RepoCiteRecords[r.SourceRecords[s].RepoCiteRow];
    EXPECT_EQ(back.RepoId, second.id);
    QStringList calls;
    // The table's row count is passed as the upper limit for the listed rows, and the call numbers
    // are collected in list order.
    ForEachListedRow(back.CallRows.view(), r.RepoCallRecords.count(), [&](Row c) {
        calls << r.RepoCallRecords[c].CallNumber.toString() + u'/' +
                     r.RepoCallRecords[c].MediaType.toString();
    });
    // Film 7 comes first because c2 was listed first, and the type typed as Book reads back as
    // book.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Film 7/film"), QStringLiteral("Box 1/book")}));
}

TEST_F(Repositories, ARepositoryCitedTenThousandTimesKeepsItsCitingRecordsWhenEdited)
{
    RepoFields f{};
    f.name = QStringLiteral("Archive");
    const RepoSave repo = SaveRepository(edit, display, 0, f);
    for (int i = 0; i < 10'000; ++i) {
        // Points the member at a new source in each round, so the helper gives all citations
        // different owners.
        source = t().SourceRecords.append();
        citeFromSource(SaveRepoCite(edit, 0, repo.id, QString(), {}).row);
    }
    f.name = QStringLiteral("National Archive");
    // The fields passed here say nothing about citing records, so renaming must leave the list of
    // 10,000 back references whole.
    EXPECT_TRUE(SaveRepository(edit, display, repo.row, f).changed);
    EXPECT_EQ(CountReferences(store, t().RepoRecords[repo.row].BackRefs.view()), 10'000);
    EXPECT_EQ(RepositoryLines(store).front().cited, 10'000);
}

TEST_F(Repositories, OnlyAChoiceThatDiffersMarksRepositoriesChanged)
{
    const RepoSave first = SaveRepository(edit, display, 0, RepoFields{});
    const RepoSave second = SaveRepository(edit, display, 0, RepoFields{});
    // Creating the two repositories marked them as changed, so both records of change are reset
    // before the choice is tested.
    store.changes() = ChangeTracking{};
    state.DataChanged = false;
    // Choosing the repository that was already chosen must mark nothing.
    MarkRepoChoice(edit, first.id, first.id);
    EXPECT_FALSE(state.DataChanged);
    MarkRepoChoice(edit, first.id, second.id);
    EXPECT_TRUE(state.DataChanged);
    // Splitting compares whole entries, so row 1 is not mistaken for a part of row 12. Both the
    // repository left and the one chosen must be listed, since the citations of both are affected.
    const auto listed = store.changes().RepoChangeList.view().split(ListSep);
    EXPECT_TRUE(listed.contains(QString::number(first.row)));
    EXPECT_TRUE(listed.contains(QString::number(second.row)));
}

} // namespace
