// The saves of the source and citation dialogs on a small project of three sources, two
// repositories and two citations: what each writes, when it marks a change, that the back
// references stay exact (the invariant checker after every save), and that what was saved comes
// back from a GEDCOM export.
#include "EditFixture.h"

#include "display/DisplayContext.h"
#include "edit/CitationList.h"
#include "edit/SourceEdits.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/Libraries.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>

using namespace rw;
using namespace rw::testing;

namespace {

// Runs the source and citation saves on a project read anew from sources.ged for each test. A test
// takes or finds a row, copies a record's fields out, alters them and passes them to a save
// through the shared edit context. It then looks at the returned row, identifier and changed flag,
// at the tables, and at the marks left on the store and project. The saves return rows or lists
// that the test must put into the owning record itself, so the consistency check comes after that
// last step.
class SourceEditsTest : public ::testing::Test, public FamilyProject {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(read(rw::test::FixturePath("/edit/sources.ged")));
        ASSERT_TRUE(consistent());
        // A fixed clock makes the change records predictable: this moment is later expected as "28
        // DEC 2026" and "9:05:07", the hour without a leading zero.
        edit.hooks.clock = [] { return QDateTime(QDate(2026, 12, 28), QTime(9, 5, 7)); };
    }
    Row source(const char* id) { return store.GetSTableInd(QString::fromLatin1(id)); }
    SourceRecord& sourceRecord(const char* id) { return t().SourceRecords[source(id)]; }
    CiteRecord& citation(Row row) { return t().CiteRecords[row]; }
    // The citations of I1's birth, then of I1 itself.
    Row birthCitation()
    {
        // A row list starts with a separator, so mid(1) steps over it and ListEntryRow reads the
        // first entry. The event list must not be empty here.
        const EventRecord& birth =
            t().EventRecords[ListEntryRow(person("I1").EventRows.view().mid(1))];
        return ListEntryRow(birth.CiteRows.view().mid(1));
    }
    Row personCitation() { return ListEntryRow(person("I1").CiteRows.view().mid(1)); }
    void clearMarks()
    {
        // The store's tracking and the project's two flags are reset together. A mark left from an
        // earlier save would otherwise let a later sourcesMarked() pass without the save under
        // test having set anything.
        store.changes() = ChangeTracking{};
        project.DataChanged = project.RecoverChanged = false;
    }
    bool sourcesMarked()
    {
        // A source change has to show in three places, the store's own flag and both project
        // flags, so one missing mark fails the check.
        return store.changes().flag(ChangeKind::Sources) && project.DataChanged &&
               project.RecoverChanged;
    }
    // The project exported and read back into a second store.
    std::unique_ptr<FamilyProject> exported()
    {
        ExportRequest request;
        request.path = dir.filePath("out.ged");
        const ExportResult result = ExportGedcom(store, request);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        // The second project is filled from the written file alone, so what it holds has passed
        // through the export and the reader. Its rows need not match those of the first store;
        // look records up by identifier.
        auto back = std::make_unique<FamilyProject>();
        EXPECT_TRUE(back->read(request.path));
        return back;
    }

    QTemporaryDir dir;
    // The store belongs to the FamilyProject base, which is constructed before the members, so it
    // exists when display takes it. The records are read only afterwards, in SetUp().
    DisplayContext display{store};
};

TEST_F(SourceEditsTest, NewSourceTakesTheNextNumberAndAChangeRecord)
{
    ASSERT_EQ(t().SourceRecords.count(), 3);
    // Three rows but a highest number of 5: the gap tells row and identifier apart. The new source
    // lands in row 4 and is called S6, which a number derived from the row count would get wrong.
    ASSERT_EQ(t().HighIds[HighIdNums::Source], 5);
    clearMarks();
    const Row row = NewSourceRow(store);
    SourceFields fields;
    fields.title = QString(100000, u'x'); // a very long title is kept whole
    fields.author = "Clerk";
    const SavedRecord saved = SaveSource(edit, row, fields);
    EXPECT_EQ(saved.row, 4);
    EXPECT_EQ(saved.id, "S6");
    EXPECT_TRUE(saved.changed);
    EXPECT_EQ(source("S6"), 4);
    const SourceRecord& s = t().SourceRecords[4];
    EXPECT_EQ(s.Title.view().size(), 100000);
    ASSERT_GT(s.ChanRow, 0);
    EXPECT_EQ(t().ChanRecords[s.ChanRow].ChangeDate, "28 DEC 2026");
    EXPECT_EQ(t().ChanRecords[s.ChanRow].ChangeTime, "9:05:07");
    // The change list holds rows, not identifier numbers: 4 here, although the source is S6.
    EXPECT_EQ(store.changes().SourceChangeList, ListEntry(4));
    EXPECT_TRUE(sourcesMarked());
    EXPECT_TRUE(consistent());
}

TEST_F(SourceEditsTest, SavingWhatWasStoredMarksNothing)
{
    clearMarks();
    const Row s1 = source("S1");
    // The fields go from the record straight back into the save, so nothing differs. ChanRow
    // staying 0 shows that the save compares before it makes a change record.
    const SavedRecord saved = SaveSource(edit, s1, SourceFieldsOf(t().SourceRecords[s1]));
    EXPECT_FALSE(saved.changed);
    EXPECT_EQ(t().SourceRecords[s1].ChanRow, 0);
    EXPECT_FALSE(store.changes().flag(ChangeKind::Sources));
    EXPECT_FALSE(project.DataChanged);
    EXPECT_TRUE(consistent());
}

TEST_F(SourceEditsTest, EachLinkOfASourceMovesItsBackReference)
{
    const Row s1 = source("S1");
    const Row s5 = source("S5");
    // Copied before the loop, because the first and third cases clear these links in S1 and the
    // later cases still need the row numbers.
    const SourceFields before = SourceFieldsOf(t().SourceRecords[s1]);
    ASSERT_GT(before.repoCiteRow, 0);
    ASSERT_GT(before.dataRow, 0);
    struct Case {
        const char* what;
        Row row;
        std::function<void(SourceFields&)> change;
    };
    // The order matters, as all cases work on one store. The first frees the repository citation
    // that the second gives to S5, and the third drops the DATA part that the fourth restores.
    // With the first two swapped, S1 and S5 would both name the same citation row.
    const Case cases[] = {
        {"repository citation removed", s1, [](SourceFields& f) { f.repoCiteRow = 0; }},
        {"repository citation given to another source", s5,
         [&](SourceFields& f) { f.repoCiteRow = before.repoCiteRow; }},
        {"DATA part dropped", s1, [](SourceFields& f) { f.dataRow = 0; }},
        {"DATA part given back", s1, [&](SourceFields& f) { f.dataRow = before.dataRow; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearMarks();
        // Read again for each case, so that the saved fields differ from the stored ones in just
        // the one link.
        SourceFields fields = SourceFieldsOf(t().SourceRecords[c.row]);
        c.change(fields);
        EXPECT_TRUE(SaveSource(edit, c.row, fields).changed);
        EXPECT_TRUE(sourcesMarked());
        EXPECT_TRUE(consistent());
    }
    // The owner is written as a letter and a row, here T and the row of S5, so it must follow the
    // citation when another source takes it over.
    EXPECT_EQ(t().RepoCiteRecords[before.repoCiteRow].Owner.view(), EntryText(u'T', s5).view());
}

TEST_F(SourceEditsTest, ChangeNotesMadeBeforeTheSourceHadAChangeRecordStayItsOwn)
{
    const Row s2 = source("S2");
    ASSERT_EQ(t().SourceRecords[s2].ChanRow, 0);
    // The change record exists before any source names it. Passed as the last argument of the
    // save, it becomes the record of S2; a fresh one made by the save would leave it without an
    // owner.
    const Row change = t().ChanRecords.append(); // as the change dialog makes one
    SourceFields fields = SourceFieldsOf(t().SourceRecords[s2]);
    fields.abbreviation = "Census";
    SaveSource(edit, s2, fields, change);
    EXPECT_EQ(t().SourceRecords[s2].ChanRow, change);
    EXPECT_TRUE(consistent());
}

TEST_F(SourceEditsTest, PrivateSourcesAreNumberedApartFromSharedOnes)
{
    const PrivateSourceFields empty;
    const SavedRecord first = SavePrivateSource(edit, NewSourceRow(store), empty);
    // A shared source is saved between the two private ones to show that it does not use up a
    // private number: the second is still 2, not 3.
    SaveSource(edit, NewSourceRow(store), SourceFields{});
    const SavedRecord second = SavePrivateSource(edit, NewSourceRow(store), {"Letter", "text", {}});
    // A private identifier is a number followed by the list separator. That trailing character is
    // what tells it from a shared one such as S6, and the export test below relies on it.
    EXPECT_EQ(first.id, QString("1") + ListSep);
    EXPECT_EQ(second.id, QString("2") + ListSep);
    EXPECT_EQ(store.GetSTableInd(second.id), second.row);
    EXPECT_EQ(t().SourceRecords[second.row].Title, "Letter");
    EXPECT_EQ(t().SourceRecords[second.row].ChanRow, 0); // no change record of its own
    clearMarks();
    EXPECT_FALSE(SavePrivateSource(edit, second.row, {"Letter", "text", {}}).changed);
    EXPECT_TRUE(SavePrivateSource(edit, second.row, {"Letter", "more text", {}}).changed);
    EXPECT_TRUE(sourcesMarked());
    EXPECT_TRUE(consistent());
}

TEST_F(SourceEditsTest, DataPartIsWrittenOnlyWhenSomethingIsInIt)
{
    const Row s2 = source("S2");
    const Row s1 = source("S1");
    const Row data1 = t().SourceRecords[s1].DataRow;
    const Row dataCount = t().SourceDataRecords.count();
    clearMarks();
    // Row 0 asks for a new DATA part. With all fields empty the save appends nothing and answers
    // row 0, so the caller can store the result as "no DATA part".
    EXPECT_EQ(SaveSourceData(edit, s2, 0, {}).row, 0);
    EXPECT_EQ(t().SourceDataRecords.count(), dataCount);
    EXPECT_FALSE(project.DataChanged);

    const SavedRecord agency = SaveSourceData(edit, s2, 0, {"Registry", {}, {}});
    EXPECT_EQ(agency.row, dataCount + 1);
    EXPECT_TRUE(sourcesMarked());
    // The change is listed under S2 although S2 does not name the new part yet; that link is made
    // at the end of the test.
    EXPECT_EQ(store.changes().SourceChangeList, ListEntry(s2));

    // The stored DATA part saved as it stands is no change.
    clearMarks();
    const SourceDataFields stored = SourceDataFieldsOf(t().SourceDataRecords[data1]);
    EXPECT_EQ(stored.agency, "County office");
    EXPECT_FALSE(SaveSourceData(edit, s1, data1, stored).changed);
    EXPECT_FALSE(project.DataChanged);

    // A second recorded event, then the order changed: a change.
    const SavedRecord event =
        SaveRecordedEvent(edit, display, 0, {"MARR", "1870", "York (53.96, -1.08)"});
    // The new event goes in front of the stored ones, so the list differs both in its entries and
    // in their order.
    SourceDataFields two = stored;
    two.eventRows = ListEntry(event.row) + stored.eventRows;
    EXPECT_TRUE(SaveSourceData(edit, s1, data1, two).changed);
    // The row returned for the agency is put into S2 by a separate source save. The checker is
    // asked only once this link stands.
    SourceFields s = SourceFieldsOf(t().SourceRecords[s2]);
    s.dataRow = agency.row;
    SaveSource(edit, s2, s);
    EXPECT_TRUE(consistent());
}

TEST_F(SourceEditsTest, RecordedEventPlaceKeepsItsCoordinatesApartAndTheLibraryInStep)
{
    // Looks a place up in the library by its name and coordinates together. A result above zero
    // means the entry is there, zero or less that it is not, which is why the checks below use GT
    // and LE.
    auto libraryRow = [&](const char* place, const char* lat, const char* lon) {
        return ChopPlaceLibFor(store, PlaceKey(store, QString::fromUtf8(place),
                                               QString::fromLatin1(lat), QString::fromLatin1(lon)));
    };
    const SavedRecord saved =
        SaveRecordedEvent(edit, display, 0, {"CHR", "1860", "London (51.5, -0.12)"});
    const SourceEventRecord& event = t().SourceEventRecords[saved.row];
    ASSERT_GT(event.PlaceRow, 0);
    // This reference is used again at the end of the test, after the event has moved to Leeds, to
    // see that the old latitude is gone.
    const PlaceDetailRecord& place = t().PlaceDetailRecords[event.PlaceRow];
    EXPECT_EQ(place.Place, "London");
    EXPECT_EQ(place.Latitude, "51.5");
    EXPECT_EQ(place.Longitude, "-0.12");
    EXPECT_GT(libraryRow("London", "51.5", "-0.12"), 0);
    // The way back: the three stored parts are joined into the same line that was typed, so
    // opening and saving again does not alter the place.
    EXPECT_EQ(RecordedEventFieldsOf(display, event).placeLine, "London (51.5, -0.12)");

    // A place detail made first for the place's citations becomes the new event's place.
    const Row detail = t().PlaceDetailRecords.append();
    // The owner is the letter W and the detail's row, so the detail must be appended first, while
    // it still has no place name.
    CitationList citations(store, {}, "W" + QString::number(detail));
    citations.addPrivateSourceCitation(
        SavePrivateSource(edit, NewSourceRow(store), {"Note on the parish", {}, {}}).id);
    t().PlaceDetailRecords[detail].CiteRows = citations.commit().list;
    // The fourth field hands over the prepared detail. The event must use that row, since the
    // citations just stored hang on it.
    const SavedRecord cited = SaveRecordedEvent(edit, display, 0, {"BURI", "", "Hull", detail});
    EXPECT_EQ(t().SourceEventRecords[cited.row].PlaceRow, detail);
    EXPECT_EQ(t().PlaceDetailRecords[detail].Place, "Hull");
    EXPECT_TRUE(consistent());

    // Moved to another place: the old entry loses its use (and goes), the new one has it.
    SaveRecordedEvent(edit, display, saved.row, {"CHR", "1860", "Leeds"});
    EXPECT_LE(libraryRow("London", "51.5", "-0.12"), 0);
    EXPECT_GT(libraryRow("Leeds", "", ""), 0);
    EXPECT_EQ(place.Latitude, "");
    EXPECT_TRUE(consistent());
}

TEST_F(SourceEditsTest, CitationSourceChangeMovesTheBackReference)
{
    const Row cite = personCitation();
    ASSERT_EQ(citation(cite).SourceId, "S2");
    CitationFields fields = CitationFieldsOf(citation(cite));
    fields.sourceId = "S5";
    fields.quality = "3";
    // NewCitationText returns the row of a new text. The citation owns it only once the save has
    // stored this list.
    fields.textRows = ListEntry(NewCitationText(store, "Entry 12"));
    clearMarks();
    EXPECT_TRUE(SaveCitation(edit, cite, fields).changed);
    EXPECT_TRUE(store.changes().flag(ChangeKind::Citations));
    // A source lists its citations as the letter B and the citation's row. Changing the source
    // must take the entry out of S2 and add it to S5; doing one half only leaves a stale or
    // missing back reference.
    EXPECT_FALSE(sourceRecord("S2").BackRefs.view().contains(EntryText(u'B', cite).view()));
    EXPECT_TRUE(sourceRecord("S5").BackRefs.view().contains(EntryText(u'B', cite).view()));
    EXPECT_TRUE(consistent());
    EXPECT_FALSE(SaveCitation(edit, cite, fields).changed);

    const struct {
        const char* quality;
        int entry;
    } qualities[] = {{"0", 1}, {"3", 4}, {"", 0}, {"4", 0}, {"2a", 0}, {"primary", 0}};
    // A single digit from 0 to 3 gives the entry one higher, so "3" gives 4. Entry 0 stands for
    // the rest: blank, out of range as "4", or not a plain digit as "2a".
    for (const auto& q : qualities)
        EXPECT_EQ(QualityEntryOf(q.quality), q.entry) << q.quality;
}

// A citation that holds none of the fields most citations leave empty is saved without making
// room for them, and its links are followed all the same.
TEST_F(SourceEditsTest, ACitationWithoutItsRareFieldsIsSavedWithoutThem)
{
    const Row cite = birthCitation();
    // The test depends on the fixture here: if the birth citation already held its rare fields,
    // the later checks on held() would prove nothing.
    ASSERT_FALSE(citation(cite).Rare.held());
    CitationFields fields = CitationFieldsOf(citation(cite));
    EXPECT_FALSE(SaveCitation(edit, cite, fields).changed);
    fields.page = "p. 7";
    EXPECT_TRUE(SaveCitation(edit, cite, fields).changed);
    EXPECT_FALSE(citation(cite).Rare.held());
    EXPECT_TRUE(consistent());
    fields.textRows = ListEntry(NewCitationText(store, "Entry 12"));
    EXPECT_TRUE(SaveCitation(edit, cite, fields).changed);
    // Taking the text away again must count as a change, even though the citation ends with an
    // empty list as it began.
    fields.textRows.clear();
    EXPECT_TRUE(SaveCitation(edit, cite, fields).changed);
    EXPECT_TRUE(citation(cite).Rare->CiteTextRows.isEmpty());
    EXPECT_TRUE(consistent());
}

TEST_F(SourceEditsTest, CitationListCommitsItsOwnersAndRemovals)
{
    // The new variable hides the method of the same name even within its own initializer, so the
    // call needs this->.
    const Row indi = this->indi("I1");
    const QString opening = person("I1").CiteRows.toString();
    const Row cite = personCitation();

    // Moved and moved back, and nothing else: no change.
    {
        CitationList list(store, opening, "I" + QString::number(indi));
        const Row extra = NewCitationRow(store);
        list.add(extra);
        // Positions count from 0. I1 has one citation at 0, so the added one is at 1 and its
        // removal restores the opening list, which commit() compares with.
        list.remove(1);
        const CitationList::Outcome outcome = list.commit();
        EXPECT_EQ(outcome.list, opening);
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(citation(extra).SourceId, ""); // added and removed: blank
        EXPECT_TRUE(consistent());
    }
    // A private-source citation added before the library one, then the old one removed.
    const SavedRecord priv = SavePrivateSource(edit, NewSourceRow(store), {"Diary", {}, {}});
    CitationList list(store, opening, "I" + QString::number(indi));
    const Row added = list.addPrivateSourceCitation(priv.id);
    // The new citation was added at position 1 behind the old one. Moving it up swaps them, a
    // further move up from 0 is refused, and remove(1) then takes out the old citation.
    EXPECT_TRUE(list.move(1, -1));
    EXPECT_FALSE(list.move(0, -1));
    EXPECT_TRUE(list.citesPrivateSource(0));
    list.remove(1);
    const CitationList::Outcome outcome = list.commit();
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(outcome.list, ListEntry(added));
    person("I1").CiteRows = outcome.list; // the opener stores the list
    EXPECT_EQ(citation(cite).SourceId, "");
    // commit() has to clear the removed citation's source link too, or S2 would go on listing a
    // blank row.
    EXPECT_FALSE(sourceRecord("S2").BackRefs.view().contains(EntryText(u'B', cite).view()));
    EXPECT_EQ(citation(added).Owner.view(), EntryText(u'I', indi).view());
    EXPECT_TRUE(consistent());
}

TEST_F(SourceEditsTest, SavedSourcesAndCitationsComeBackFromAnExport)
{
    const Row row = NewSourceRow(store);
    SourceFields fields;
    fields.title = "Probate index, https://example.org/probate";
    fields.publication = "London, 1900";
    fields.repoCiteRow = sourceRecord("S1").RepoCiteRow;
    // S1 gives up its repository citation before the new source is saved with it. The row had to
    // be read into fields first, as S1 no longer holds it after this save.
    SourceFields s1 = SourceFieldsOf(sourceRecord("S1"));
    s1.repoCiteRow = 0;
    SaveSource(edit, source("S1"), s1);
    const SavedRecord saved = SaveSource(edit, row, fields);
    CitationFields cite = CitationFieldsOf(citation(birthCitation()));
    cite.sourceId = saved.id;
    cite.page = "entry 77";
    cite.quality = "1";
    SaveCitation(edit, birthCitation(), cite);
    const SavedRecord priv =
        SavePrivateSource(edit, NewSourceRow(store), {"Family letter", "Dear all", {}});
    CitationList list(store, person("I1").CiteRows.toString(), "I" + QString::number(indi("I1")));
    list.addPrivateSourceCitation(priv.id);
    person("I1").CiteRows = list.commit().list;
    ASSERT_TRUE(consistent());

    auto back = exported();
    // The identifier survives the export, so it is the key for finding the source in the second
    // store.
    const Row s = back->store.GetSTableInd(saved.id);
    ASSERT_GT(s, 0);
    const SourceFields read = SourceFieldsOf(back->t().SourceRecords[s]);
    EXPECT_EQ(read.title, fields.title);
    EXPECT_EQ(read.publication, fields.publication);
    ASSERT_GT(read.repoCiteRow, 0);
    // Follows the whole chain in the second store, from the source to its repository citation, on
    // to the repository's identifier and then its name.
    EXPECT_EQ(back->t()
                  .RepoRecords[back->store.GetRTableInd(
                      back->t().RepoCiteRecords[read.repoCiteRow].RepoId.view())]
                  .Name,
              "County archive");
    EXPECT_EQ(back->t().SourceRecords[back->store.GetSTableInd(u"S1")].RepoCiteRow, 0);
    const EventRecord& birth =
        back->t().EventRecords[ListEntryRow(back->person("I1").EventRows.view().mid(1))];
    const CiteRecord& b = back->t().CiteRecords[ListEntryRow(birth.CiteRows.view().mid(1))];
    EXPECT_EQ(b.SourceId, saved.id);
    EXPECT_EQ(b.Page, "entry 77");
    EXPECT_EQ(b.Quality, "1");
    // The private source's citation comes back embedded: a private source with its text.
    int privates = 0;
    ForEachListedRow(back->person("I1").CiteRows.view(), back->t().CiteRecords.count(), [&](Row r) {
        const SourceRecord& src =
            back->t()
                .SourceRecords[back->store.GetSTableInd(back->t().CiteRecords[r].SourceId.view())];
        // I1 still has its library citation as well, so the separator in the identifier picks out
        // the private source. Counting them makes the test fail if none came back, when these
        // inner checks would not run at all.
        if (src.Id.view().contains(ListSep)) {
            ++privates;
            EXPECT_EQ(src.Title, "Family letter");
            EXPECT_EQ(src.Text, "Dear all");
        }
    });
    EXPECT_EQ(privates, 1);
    EXPECT_TRUE(back->consistent());
}

} // namespace
