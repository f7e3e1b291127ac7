/*
 * Tests the place and media libraries, sorted tables with one entry per distinct place and
 * coordinates or per media file, holding the referrers and a use count. Entries arrive one use at
 * a time through AddToPlaceLibrary and AddToMediaLibrary, or in bulk from the records through
 * RecreatePlaceLibrary and CreateMediaLibrary, and both ways must end in the same rows.
 * ChopPlaceLibFor and ChopMediaLibFor find an entry by bisection, so they depend on that order.
 * The bulk builds run here with processActive set. The last tests rename and merge place entries
 * and compare the outcome with a rebuild from the records.
 */
#include "StoreFixture.h"

#include "store/Libraries.h"
#include "store/RefLists.h"

#include <random>
#include <set>

namespace rw {
namespace {

using testing::List;

class PlaceLibraryTest : public testing::StoreTest {
protected:
    LibraryTable<PlaceLibEntry>& lib() { return t().PlaceLibrary; }
    QString key(const QString& place, const QString& lat = {}, const QString& lon = {})
    {
        return PlaceKey(store, place, lat, lon);
    }
};

TEST_F(PlaceLibraryTest, AddsFindOneEntryPerPlaceAndCoordinates)
{
    EXPECT_EQ(ChopPlaceLibFor(store, key("Oslo")), -1) << "empty library";
    EXPECT_EQ(AddToPlaceLibrary(store, "Oslo", {}, {}, u"D", 1), 1);
    EXPECT_EQ(lib()[1].Referrers, List({"D1"}));
    EXPECT_EQ(lib()[1].UseCount, 1);
    AddToPlaceLibrary(store, "Oslo", {}, {}, u"D", 2);
    AddToPlaceLibrary(store, "oslo", {}, {}, u"D", 3);
    ASSERT_EQ(lib().count(), 1);
    EXPECT_EQ(lib()[1].UseCount, 3);
    EXPECT_EQ(lib()[1].Place, "Oslo") << "the first spelling stays";
    EXPECT_EQ(lib()[1].DisplayText, "OSLO");

    AddToPlaceLibrary(store, "Oslo", "N59.91", "E10.75", u"D", 4);
    EXPECT_EQ(lib().count(), 2) << "other coordinates, other entry";
    // Valid coordinates in brackets at the end of the text are split off, so this use gets the key
    // that "Bergen" with separate coordinates has. The display text shows them in brackets again.
    AddToPlaceLibrary(store, "Bergen (N60.39, E5.32)", {}, {}, u"D", 5);
    const Row bergen = ChopPlaceLibFor(store, key("Bergen", "N60.39", "E5.32"));
    ASSERT_GT(bergen, 0);
    EXPECT_EQ(lib()[bergen].Place, "Bergen");
    EXPECT_EQ(lib()[bergen].DisplayText, "BERGEN (N60.39, E5.32)");
    AddToPlaceLibrary(store, "Oslo (north)", {}, {}, u"D", 6);
    EXPECT_GT(ChopPlaceLibFor(store, key("Oslo (north)")), 0) << "no valid brackets: kept whole";

    EXPECT_EQ(AddToPlaceLibrary(store, {}, {}, {}, u"D", 7), 0);
    store.setActiveSlot(1);
    EXPECT_EQ(AddToPlaceLibrary(store, "Oslo", {}, {}, u"D", 8), 0);
    EXPECT_TRUE(t().PlaceLibrary.isEmpty());
}

TEST_F(PlaceLibraryTest, SortInsertAndSearchAgreeOnNaturalOrder)
{
    // Digit runs compare by value; every key added is found again and none is duplicated.
    const QStringList places = {"Plot 10", "Plot 9", "plot 100", "Ærø",           "Zell",  "Ab",
                                "Plot 9a", "Oslo",   "Åmot",     "10 Downing St", "9 Elms"};
    // Two rounds over the same places: the first inserts, the second must find what is there,
    // which leaves the row count at the number of places and the use counts at 2.
    for (int i = 0; i < places.size(); ++i)
        AddToPlaceLibrary(store, places[i], {}, {}, u"D", i + 1);
    for (int i = 0; i < places.size(); ++i)
        AddToPlaceLibrary(store, places[i], {}, {}, u"D", 100 + i);
    ASSERT_EQ(lib().count(), places.size());
    for (Row r = 1; r < lib().count(); ++r)
        EXPECT_LT(
            store.naturalOrder().compare(lib()[r].PlaceKey.view(), lib()[r + 1].PlaceKey.view()),
            0);
    EXPECT_LT(ChopPlaceLibFor(store, key("Plot 9")), ChopPlaceLibFor(store, key("Plot 10")));
    for (const QString& p : places)
        EXPECT_EQ(lib()[ChopPlaceLibFor(store, key(p))].UseCount, 2) << p.toStdString();

    // The keys of an import, sorted once, land in the same order.
    RecordStore other(ctx);
    // With ReadingGedcom set, adds are collected in order of arrival instead of being sorted in.
    // "Plot 10" came first, so adding it again below returns import row 1, although the sorted
    // library puts "9 Elms" before it.
    other.flags().ReadingGedcom = true;
    ctx.flags().processActive = true;
    for (int i = 0; i < places.size(); ++i)
        AddToPlaceLibrary(other, places[i], {}, {}, u"D", i + 1);
    EXPECT_EQ(AddToPlaceLibrary(other, places[0], {}, {}, u"D", 50), 1) << "known import row";
    // Must run after the last add of the import: it brings the collected rows into sorted order
    // and empties the import list, after which GetPTableInd no longer finds the key tested below.
    SortPlaceLibrary(other);
    ASSERT_EQ(other.active().PlaceLibrary.count(), places.size());
    for (Row r = 1; r <= lib().count(); ++r)
        EXPECT_EQ(other.active().PlaceLibrary[r].PlaceKey, lib()[r].PlaceKey);
    EXPECT_TRUE(other.active().PlaceImportList.isEmpty());
    EXPECT_EQ(other.GetPTableInd(key(places[0])), 0);
}

TEST_F(PlaceLibraryTest, BisectionCodes)
{
    AddToPlaceLibrary(store, "A", {}, {}, u"D", 1);
    AddToPlaceLibrary(store, "C", {}, {}, u"D", 2);
    // A miss returns minus the row where the key would have to be inserted: B belongs at row 2,
    // before C, and D at row 3, behind it. A hit returns the row itself, so the sign tells the two
    // apart.
    EXPECT_EQ(ChopPlaceLibFor(store, key("B")), -2);
    EXPECT_EQ(ChopPlaceLibFor(store, key("D")), -3);
    EXPECT_EQ(ChopPlaceLibFor(store, key("C")), 2);
    EXPECT_EQ(ChopPlaceLibFor(store, key("0")), -1);
    // Keys that only the separators tell apart stay apart.
    AddToPlaceLibrary(store, "AB", {}, {}, u"D", 3);
    EXPECT_GT(ChopPlaceLibFor(store, key("AB")), 0);
    EXPECT_LT(ChopPlaceLibFor(store, key("A", "B")), 0);
}

TEST_F(PlaceLibraryTest, RemovingLowersOnlyRealUses)
{
    AddToPlaceLibrary(store, "Oslo", {}, {}, u"D", 1);
    AddToPlaceLibrary(store, "Oslo", {}, {}, u"D", 2);
    AddToPlaceLibrary(store, "Bergen", {}, {}, u"O", 1);
    // Removal takes the place, latitude and longitude texts joined by separators, not the search
    // key; two trailing separators mean that both coordinates are empty.
    const QString oslo = QStringLiteral("Oslo") + ListSep + ListSep;
    RemoveFromPlaceLibrary(store, oslo, u"D", 9); // not a referrer
    EXPECT_EQ(lib()[ChopPlaceLibFor(store, key("Oslo"))].UseCount, 2);
    RemoveFromPlaceLibrary(store, oslo, u"D", 1);
    const Row r = ChopPlaceLibFor(store, key("Oslo"));
    EXPECT_EQ(lib()[r].UseCount, 1);
    EXPECT_EQ(lib()[r].Referrers, List({"D2"}));
    RemoveFromPlaceLibrary(store, oslo, u"D", 2);
    EXPECT_EQ(lib().count(), 1);
    EXPECT_EQ(lib()[1].Place, "Bergen");
    RemoveFromPlaceLibrary(store, u"Nowhere\x07\x07", u"D", 1);
    EXPECT_EQ(lib().count(), 1);
}

TEST_F(PlaceLibraryTest, RecreateCollectsEventsThenRepositoriesThenSourceEvents)
{
    ctx.flags().processActive = true;
    auto place = [&](const QString& text) {
        Row p = t().PlaceDetailRecords.append();
        t().PlaceDetailRecords[p].Place = text;
        return p;
    };
    Row e1 = t().EventRecords.append(), e2 = t().EventRecords.append();
    t().EventRecords[e1].PlaceRow = place("Oslo");
    t().EventRecords[e2].PlaceRow = 77; // no such place detail
    Row repo = t().RepoRecords.append();
    t().RepoRecords[repo].PlaceRow = place("Oslo");
    Row s = t().SourceRecords.append(), d = t().SourceDataRecords.append();
    Row se = t().SourceEventRecords.append();
    t().SourceRecords[s].DataRow = d;
    t().SourceDataRecords[d].SourceEventRows = List({"1"});
    t().SourceEventRecords[se].PlaceRow = place("Oslo");
    RecreatePlaceLibrary(store);
    ASSERT_EQ(lib().count(), 1);
    EXPECT_EQ(lib()[1].Referrers, List({"D1", "O1", "S1"}));
    EXPECT_EQ(lib()[1].UseCount, 3);
}

// Property: rebuilding from the records gives the library that adding each use in turn gives:
// the same entries in the same order, first spellings, coordinates taken from brackets, and every
// referrer once in the order the records were walked.
TEST_F(PlaceLibraryTest, RecreateAgreesWithAddingEachUse)
{
    ctx.flags().processActive = true;
    std::mt19937 rng(77);
    // Some names meet in one key through letter case or bracketed coordinates, others must stay
    // apart, and the empty one makes an entry only together with coordinates.
    const QStringList names = {"Oslo",   "oslo",   "OSLO",        "Bergen (N60.39, E5.32)",
                               "Bergen", "Lot 10", "Lot 9",       "",
                               "Ås",     "Aas",    "Oslo (north)"};
    const QStringList lats = {"", "", "N59.91", "S1.5"};
    auto place = [&](Row& placeRow) {
        const QString lat = lats[int(rng() % lats.size())];
        const QString name = names[int(rng() % names.size())];
        if (rng() % 5 == 0)
            return; // no place detail
        placeRow = t().PlaceDetailRecords.append();
        PlaceDetailRecord& p = t().PlaceDetailRecords[placeRow];
        p.Place = name;
        p.Latitude = lat;
        p.Longitude = lat.isEmpty() ? QString() : QStringLiteral("E10.75");
    };
    for (int i = 0; i < 400; ++i)
        place(t().EventRecords[t().EventRecords.append()].PlaceRow);
    for (int i = 0; i < 30; ++i)
        place(t().RepoRecords[t().RepoRecords.append()].PlaceRow);
    const Row s = t().SourceRecords.append(), d = t().SourceDataRecords.append();
    t().SourceRecords[s].DataRow = d;
    for (int i = 0; i < 30; ++i) {
        const Row e = t().SourceEventRecords.append();
        place(t().SourceEventRecords[e].PlaceRow);
        t().SourceDataRecords[d].SourceEventRows.append(List({QString::number(e)}));
    }

    // This store gets no records of its own, only library entries; their referrers name rows of
    // the first store.
    RecordStore oneByOne(ctx);
    auto addUses = [&](auto& table, QStringView kind) {
        for (Row r = 1; r <= table.count(); ++r) {
            if (!t().PlaceDetailRecords.holds(table[r].PlaceRow))
                continue;
            const PlaceDetailRecord& p = t().PlaceDetailRecords[table[r].PlaceRow];
            AddToPlaceLibrary(oneByOne, p.Place, p.Latitude, p.Longitude, kind, r);
        }
    };
    // The order D, O, S must match the walk of the rebuild, because it decides which spelling
    // comes first and how the referrers are ordered. For S the row is that of the source event,
    // not of the source.
    addUses(t().EventRecords, u"D");
    addUses(t().RepoRecords, u"O");
    addUses(t().SourceEventRecords, u"S");

    RecreatePlaceLibrary(store);
    const LibraryTable<PlaceLibEntry>& expected = oneByOne.active().PlaceLibrary;
    ASSERT_EQ(lib().count(), expected.count());
    ASSERT_GT(lib().count(), 8);
    for (Row r = 1; r <= lib().count(); ++r) {
        SCOPED_TRACE(lib()[r].PlaceKey.toString().toStdString());
        EXPECT_TRUE(FieldsEqual(lib()[r], expected[r], 0));
    }
    EXPECT_TRUE(t().PlaceImportList.isEmpty());
}

// Property: adds and removes at random keep the library sorted, free of duplicate keys, and in
// step with a plain count of the uses of each place.
TEST_F(PlaceLibraryTest, RandomAddsAndRemovesAgreeWithACount)
{
    std::mt19937 rng(1218);
    const QStringList names = {"Lot 2", "Lot 10",   "lot 1",   "Ås", "As", "Aas", "Z 9",  "Z 09",
                               "Øye",   "St. Olaf", "St Olaf", "10", "9",  "",    "Ölme", "oelme"};
    const QStringList lats = {"", "N59.9", "N5.1"};
    // A multiset, since the same row can use a place more than once and each time counts; with
    // only 40 different rows over 3000 steps such repeats are to be expected.
    std::map<QString, std::multiset<Row>> uses; // key -> referring event rows
    for (int step = 0; step < 3000; ++step) {
        const QString& name = names[int(rng() % names.size())];
        const QString lat = lats[int(rng() % lats.size())];
        const QString lon = lat.isEmpty() ? QString() : QStringLiteral("E10.7");
        const Row row = Row(rng() % 40 + 1);
        const QString k = key(name, lat, lon);
        if (rng() % 3 == 0) {
            // Many removals name a use that is not there, and the library must then change
            // nothing, just like the count below. The name goes in as spelled and must lead to the
            // same entry as its key.
            RemoveFromPlaceLibrary(store, name + ListSep + lat + ListSep + lon, u"D", row);
            auto it = uses.find(k);
            if (it != uses.end() && it->second.count(row)) {
                // Erasing by iterator takes out one use; erasing by value would drop the row's
                // other uses of this place too.
                it->second.erase(it->second.find(row));
                if (it->second.empty())
                    uses.erase(it);
            }
        } else if (!(name.isEmpty() && lat.isEmpty())) {
            // A use with neither text nor coordinates is left out of the count because the library
            // makes no entry for it; an empty name with coordinates is counted.
            AddToPlaceLibrary(store, name, lat, lon, u"D", row);
            uses[k].insert(row);
        }
    }
    ASSERT_EQ(lib().count(), Row(uses.size()));
    for (Row r = 1; r < lib().count(); ++r)
        EXPECT_LT(ChopPlaceLibFor(store, lib()[r].PlaceKey.view()),
                  ChopPlaceLibFor(store, lib()[r + 1].PlaceKey.view()));
    for (const auto& [k, rows] : uses) {
        const Row r = ChopPlaceLibFor(store, k);
        ASSERT_GT(r, 0) << k.toStdString();
        EXPECT_EQ(lib()[r].UseCount, qint32(rows.size())) << k.toStdString();
        int listed = 0;
        // The returned count is never zero, so the walk does not stop before the end of the list.
        ForEachListEntry(lib()[r].Referrers.view(), [&](QStringView, int) { return ++listed; });
        EXPECT_EQ(listed, int(rows.size()));
    }
}

class MediaLibraryTest : public testing::StoreTest {
protected:
    void SetUp() override { ctx.flags().processActive = true; } // a load runs the builds
    Row media(const QString& id, const QString& file, qint32 uses = 1)
    {
        Row m = t().MediaRecords.append();
        t().MediaRecords[m].Id = id;
        t().MediaRecords[m].File = file;
        t().MediaRecords[m].RefCount = uses;
        t().MediaRecords[m].BackRefs = List({QStringLiteral("I%1").arg(m)});
        store.AddToOTable(id, m);
        return m;
    }
    LibraryTable<MediaLibEntry>& lib() { return t().MediaLibrary; }
};

TEST_F(MediaLibraryTest, OneEntryPerFileWhateverTheLetterCase)
{
    // M1, M2 and M4 name one file but for letter case and so share an entry with 2 + 3 + 1 = 6
    // uses. M3 has the same file name in another folder and gets its own entry.
    media("M1", "C:\\Pics\\anna.jpg", 2);
    media("M2", "C:\\Pics\\anna.jpg", 3);
    media("M3", "D:\\Other\\anna.jpg");
    media("M4", "C:\\Pics\\anna.JPG");
    media("M5", "/home/u/pics/bo.png");
    CreateMediaLibrary(store, true);
    ASSERT_EQ(lib().count(), 3);
    const QString key = QStringLiteral("anna.jpg") + MediaKeySep + "C:\\Pics\\";
    const Row r = ChopMediaLibFor(store, key);
    ASSERT_GT(r, 0);
    EXPECT_EQ(lib()[r].FileKey, key) << "the key text of the first record";
    EXPECT_EQ(lib()[r].MediaRows, List({"1", "2", "4"}));
    EXPECT_EQ(lib()[r].UseCount, 6);
    EXPECT_EQ(lib()[r].Referrers, List({"I1", "I2", "I4"}));
    EXPECT_GT(ChopMediaLibFor(store, QStringLiteral("BO.PNG") + MediaKeySep + "/HOME/U/PICS/"), 0);

    // Sorting once gives what inserting one by one gives.
    CreateMediaLibrary(store, false);
    // The existing entries stay and the same records are counted in once more: there are still 3
    // entries, while 6 uses become 12 and the media rows are listed twice.
    EXPECT_EQ(lib().count(), 3);
    EXPECT_EQ(lib()[r].UseCount, 12) << "without rebuild the records are merged again";
    EXPECT_EQ(lib()[r].MediaRows, List({"1", "2", "4", "1", "2", "4"}));
}

// Property: the library sorted once at its creation is in the order its searches use, so that
// every file is found at its own row, and adding the same records one by one gives the same rows.
TEST_F(MediaLibraryTest, CreatedOrderIsTheSearchOrder)
{
    std::mt19937 rng(5);
    // Several names differ only in case, hyphen, space, accent or digits, where a sort and a
    // search with slightly different comparisons would drift apart.
    const QStringList names = {"a.jpg", "A.jpg",   "b-c.jpg", "bc.jpg", "b c.jpg", "Å.png",
                               "ä.png", "z10.gif", "z9.gif",  "ß.tif",  "ss.tif",  "é.jpg",
                               "e.jpg", "'q.jpg",  "q.jpg",   "Ω.bmp",  "x.JPG",   "x.jpg"};
    const QStringList folders = {"/home/u/", "/home/U/", "/media/pics/", "/home/u/b-c/"};
    for (int i = 0; i < 120; ++i)
        media(QStringLiteral("M%1").arg(i + 1),
              folders[int(rng() % folders.size())] + names[int(rng() % names.size())]);
    CreateMediaLibrary(store, true);
    ASSERT_GT(lib().count(), 20);
    for (Row r = 1; r <= lib().count(); ++r)
        EXPECT_EQ(ChopMediaLibFor(store, lib()[r].FileSortKey.view()), r)
            << lib()[r].FileKey.toString().toStdString();

    RecordStore oneByOne(ctx);
    for (Row m = 1; m <= t().MediaRecords.count(); ++m) {
        const Row r = oneByOne.active().MediaRecords.append();
        // AddToMediaLibrary is given a row and no file name, so the record must first be present
        // in the store it works on.
        oneByOne.active().MediaRecords[r] = t().MediaRecords[m];
        AddToMediaLibrary(oneByOne, r, u"I", m);
    }
    const LibraryTable<MediaLibEntry>& expected = oneByOne.active().MediaLibrary;
    ASSERT_EQ(expected.count(), lib().count());
    for (Row r = 1; r <= lib().count(); ++r)
        EXPECT_EQ(expected[r].FileKey, lib()[r].FileKey);
}

TEST_F(MediaLibraryTest, CutOutTakesOnlyItsParentsFile)
{
    Row parent = media("M2", "C:\\Pics\\anna.jpg", 4);
    t().MediaRecords[parent].Format = u"jpg";
    // The id is the parent's id followed by @ and a number, and the record has no file of its own.
    // The build gives it the parent's file and format, while crop, notes, citations and references
    // stay its own. Both share one entry, with 4 + 1 = 5 uses.
    Row cut = media("M2@5", "");
    MediaRecord& c = t().MediaRecords[cut];
    c.CropLeft = 10;
    c.CropWidth = 40;
    c.CropHeight = 30;
    c.NoteRows = List({"3"});
    c.CiteRows = List({"2"});
    CreateMediaLibrary(store, true);
    EXPECT_EQ(c.Id, "M2@5");
    EXPECT_EQ(c.File, "C:\\Pics\\anna.jpg");
    EXPECT_EQ(c.Format, "jpg");
    EXPECT_EQ(c.CropWidth, 40);
    EXPECT_EQ(c.NoteRows, List({"3"}));
    EXPECT_EQ(c.CiteRows, List({"2"}));
    EXPECT_EQ(c.BackRefs, List({"I2"}));
    EXPECT_EQ(c.RefCount, 1);
    ASSERT_EQ(lib().count(), 1);
    EXPECT_EQ(lib()[1].UseCount, 5);
}

TEST_F(MediaLibraryTest, AddAndRemoveUses)
{
    Row m = media("M1", "C:\\Pics\\anna.jpg");
    t().MediaRecords[m].BackRefs.clear();
    AddToMediaLibrary(store, m, u"I", 3);
    AddToMediaLibrary(store, m, u"D", 4);
    ASSERT_EQ(lib().count(), 1);
    EXPECT_EQ(lib()[1].UseCount, 2);
    // The media row is listed once per use, so one removal takes away one of the two.
    EXPECT_EQ(lib()[1].MediaRows, List({"1", "1"}));
    RemoveFromMediaLibrary(store, m, u"E", 9); // not a referrer
    EXPECT_EQ(lib()[1].UseCount, 2);
    RemoveFromMediaLibrary(store, m, u"I", 3);
    EXPECT_EQ(lib()[1].UseCount, 1);
    EXPECT_EQ(lib()[1].Referrers, List({"D4"}));
    EXPECT_EQ(lib()[1].MediaRows, List({"1"}));
    RemoveFromMediaLibrary(store, m, u"D", 4);
    EXPECT_TRUE(lib().isEmpty());
    // Removing the same use again, now from an empty library, must pass without effect.
    RemoveFromMediaLibrary(store, m, u"D", 4);
    store.setActiveSlot(1);
    AddToMediaLibrary(store, 1, u"I", 1);
    EXPECT_TRUE(lib().isEmpty());
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// Renames and merges of the place library, checked against a library rebuilt from every place
// detail row: whatever the edit, the library must be the one a full scan of the project gives.
class PlaceRenameTest : public testing::StoreTest {
protected:
    // Gives three entries in this order: Lyon with details 4, 5 and 6, paris with 1 and 2, and the
    // Paris that has coordinates with 3. Events 1 to 5 point to the detail of their own number;
    // detail 6 belongs to the repository. The tests rely on these row numbers.
    PlaceRenameTest()
    {
        ctx.flags().processActive = true;
        const char* const places[][3] = {{"paris", "", ""},
                                         {"PARIS", "", ""},
                                         {"Paris", "N48.85", "E2.35"},
                                         {"Lyon", "", ""},
                                         {"Lyon", "", ""}};
        for (const auto& [place, lat, lon] : places) {
            const Row detail = t().PlaceDetailRecords.append();
            PlaceDetailRecord& p = t().PlaceDetailRecords[detail];
            p.Place = QString::fromUtf8(place);
            p.Latitude = QString::fromLatin1(lat);
            p.Longitude = QString::fromLatin1(lon);
            const Row event = t().EventRecords.append();
            t().EventRecords[event].PlaceRow = detail;
            t().EventRecords[event].Owner = ListSep + QStringLiteral("I%1").arg(event);
        }
        const Row repoPlace = t().PlaceDetailRecords.append();
        t().PlaceDetailRecords[repoPlace].Place = QStringLiteral("Lyon");
        t().RepoRecords[t().RepoRecords.append()].PlaceRow = repoPlace;
        RecreatePlaceLibrary(store);
    }
    Row entry(const char* place, const char* lat = "", const char* lon = "")
    {
        return ChopPlaceLibFor(store, PlaceKey(store, QString::fromUtf8(place),
                                               QString::fromLatin1(lat), QString::fromLatin1(lon)));
    }
    // The library as texts, use counts and sorted referrers.
    QStringList libraryText()
    {
        QStringList rows;
        for (Row r = 1; r <= t().PlaceLibrary.count(); ++r) {
            const PlaceLibEntry& e = t().PlaceLibrary[r];
            // Sorted because an edit may leave the referrers in another order than a rebuild does,
            // and that order is not compared here.
            QStringList referrers = e.Referrers.toString().split(ListSep, Qt::SkipEmptyParts);
            referrers.sort();
            rows << QStringLiteral("%1|%2|%3 x%4 %5")
                        .arg(e.PlaceKey.toString(), e.Latitude.toString(), e.Longitude.toString())
                        .arg(e.UseCount)
                        .arg(referrers.join(u','));
        }
        return rows;
    }
    void expectLibraryOfAFullScan()
    {
        // The text must be taken before the rebuild replaces the library. Afterwards the store
        // holds the rebuilt library, and the test goes on from that one.
        const QStringList edited = libraryText();
        RecreatePlaceLibrary(store);
        EXPECT_EQ(edited, libraryText());
    }
    QString detail(Row row) { return t().PlaceDetailRecords[row].Place.toString(); }
};

TEST_F(PlaceRenameTest, ARenameReachesEveryReferrerWhateverItsCase)
{
    ASSERT_EQ(t().PlaceLibrary.count(), 3);
    // Only the letter case changes, so the entry keeps its key and nothing is merged. Details 1
    // and 2 are rewritten; detail 3 belongs to the entry with coordinates and already reads Paris.
    const PlaceEntryChange change = RenamePlaceEntry(store, entry("paris"), "Paris", {}, {});
    EXPECT_FALSE(change.merged);
    EXPECT_EQ(change.detailsChanged, 2);
    EXPECT_EQ(detail(1), "Paris");
    EXPECT_EQ(detail(2), "Paris");
    EXPECT_EQ(detail(3), "Paris");
    EXPECT_TRUE(store.changes().flag(ChangeKind::Events));
    EXPECT_FALSE(store.changes().flag(ChangeKind::Repositories));
    expectLibraryOfAFullScan();

    // A new name moves the entry; repositories follow as well as events.
    EXPECT_EQ(RenamePlaceEntry(store, entry("Lyon"), "Lugdunum", {}, {}).detailsChanged, 3);
    EXPECT_EQ(detail(6), "Lugdunum");
    EXPECT_TRUE(store.changes().flag(ChangeKind::Repositories));
    expectLibraryOfAFullScan();
}

TEST_F(PlaceRenameTest, RenamingOntoAnotherEntryMergesAndWritesTheSurvivorsTexts)
{
    // Dropping the coordinates brings this entry onto the key of paris. The survivor ends with 2 +
    // 1 = 3 uses, and detail 3 takes its spelling, "paris", rather than the "PARIS" asked for, and
    // loses its latitude.
    const PlaceEntryChange change =
        RenamePlaceEntry(store, entry("Paris", "N48.85", "E2.35"), "PARIS", {}, {});
    EXPECT_TRUE(change.merged);
    EXPECT_EQ(t().PlaceLibrary.count(), 2);
    EXPECT_EQ(t().PlaceLibrary[change.survivor].UseCount, 3);
    // The survivor's own texts, so the rows match their entry exactly afterwards.
    EXPECT_EQ(detail(3), "paris");
    EXPECT_EQ(t().PlaceDetailRecords[3].Latitude.toString(), "");
    expectLibraryOfAFullScan();

    // An empty rename is refused.
    EXPECT_EQ(RenamePlaceEntry(store, entry("Lyon"), {}, {}, {}).survivor, 0);
    EXPECT_EQ(detail(4), "Lyon");
}

TEST_F(PlaceRenameTest, MergingWithANeighbourKeepsTheSurvivor)
{
    const Row lyon = entry("Lyon");
    ASSERT_EQ(lyon, 1);
    // The first row given is the entry that goes, the second the one that stays. Lyon leaves row 1
    // and paris moves up from row 2, so the survivor is reported by its row after the merge.
    const PlaceEntryChange down = MergePlaceEntries(store, lyon, lyon + 1);
    EXPECT_EQ(down.survivor, 1);
    EXPECT_EQ(t().PlaceLibrary.count(), 2);
    EXPECT_EQ(t().PlaceLibrary[0].Place.toString(), "Lyon") << "the removed entry in row 0";
    EXPECT_EQ(detail(4), "paris");
    EXPECT_EQ(detail(6), "paris");
    EXPECT_TRUE(store.changes().flag(ChangeKind::Repositories));
    expectLibraryOfAFullScan();
    // Only two entries are left, so there is no row 3; a refused merge reports survivor 0.
    EXPECT_EQ(MergePlaceEntries(store, 1, 3).survivor, 0) << "no neighbours";
}

} // namespace
} // namespace rw
