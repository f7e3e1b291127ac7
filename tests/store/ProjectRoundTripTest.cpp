// Save and load: every stored field of every table comes back, in every encoding; the golden
// files of a small project hold exactly the lines of the layout.
#include "ProjectTestSupport.h"
#include "StoreFixture.h"

#include "platform/FileEncoding.h"
#include "store/Libraries.h"
#include "store/ProjectValueLines.h"
#include "support/TestPaths.h"

#include <map>
#include <string_view>

namespace rw::testing {
namespace {

class ProjectRoundTrip : public ProjectTest {};

// Every id of the records that the loader indexes finds the same row in loaded as in
// reference.
::testing::AssertionResult SameIndexes(RecordStore& reference, RecordStore& loaded)
{
    SlotTables& t = reference.active();
    const auto agree = [&](const auto& table, auto lookUp, const char* kind) {
        for (Row r = 1; r <= table.count(); ++r) {
            const Text& id = table[r].Id;
            if (id.isEmpty())
                continue;
            const Row want = lookUp(reference, id);
            const Row got = lookUp(loaded, id);
            if (got != want)
                return ::testing::AssertionFailure() << kind << " " << id.toString().toStdString()
                                                     << ": row " << got << ", not " << want;
        }
        return ::testing::AssertionSuccess();
    };
    const auto indi = [](RecordStore& s, const Text& id) { return s.GetITableInd(id.view()); };
    const auto fam = [](RecordStore& s, const Text& id) { return s.GetFTableInd(id.view()); };
    const auto note = [](RecordStore& s, const Text& id) { return s.GetNTableInd(id.view()); };
    const auto src = [](RecordStore& s, const Text& id) { return s.GetSTableInd(id.view()); };
    for (auto result :
         {agree(t.IndiRecords, indi, "individual"), agree(t.FamRecords, fam, "family"),
          agree(t.NoteRecords, note, "note"), agree(t.SourceRecords, src, "source")})
        if (!result)
            return result;
    return ::testing::AssertionSuccess();
}

TEST_F(ProjectRoundTrip, EveryStoredFieldSurvivesInEveryEncoding)
{
    for (qint16 encoding :
         {qint16(EncodingAnsiCrLf), qint16(EncodingUtf8Bom), qint16(EncodingUtf16LEBom)}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            RecordStore source(ctx);
            FillStore(source, seed * 7919u + unsigned(encoding), 40, Letters::Any);
            if (encoding == EncodingAnsiCrLf) {
                // ANSI holds what windows-1252 holds: take the others out of the expectation.
                CodePage ansi;
                auto toAnsi = [&](auto& record) {
                    forEachField(record, [&](const char*, auto& v, unsigned) {
                        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, Text>)
                            v = ansi.toUnicode(ansi.fromUnicode(v.toString()));
                    });
                };
                forEachFileTable(source.active(), [&](auto& table) {
                    for (Row r = 1; r <= table.count(); ++r)
                        toAnsi(table[r]);
                });
                toAnsi(source.active().Head);
                toAnsi(source.active().Subn);
                for (IndLisRow& line : source.IndLisRows)
                    toAnsi(line);
            }
            ProjectFiles saveFiles{ctx, source, state, progress, hooks};
            state.ProjectEncoding = encoding;
            state.DataChanged = true;
            SaveProject(saveFiles);
            ASSERT_FALSE(state.DataChanged) << "encoding " << encoding;
            ASSERT_FALSE(state.SavingProject);
            EXPECT_EQ(GetFileEncoding(state.ProjectFile), encoding);

            // The tables one after the other, and side by side (every table here, whole and in
            // pieces), which must index every id as the first way does.
            RecordStore inTurn(ctx);
            ASSERT_TRUE(loadInto(inTurn, 0, LoadSharing{0}));
            for (const LoadSharing sharing :
                 {LoadSharing{0}, LoadSharing{4, 0}, LoadSharing{4, 7}, LoadSharing{4, 7, 64}}) {
                RecordStore loaded(ctx);
                ASSERT_TRUE(loadInto(loaded, 0, sharing))
                    << "encoding " << encoding << " seed " << seed << " pieces "
                    << sharing.pieceRows;
                EXPECT_FALSE(state.LoadingProject);
                EXPECT_TRUE(SameStoredFields(source, loaded)) << "encoding " << encoding;
                EXPECT_TRUE(SameIndexes(inTurn, loaded)) << "encoding " << encoding;
                EXPECT_EQ(loaded.GetITableInd(u"i7"),
                          loaded.active().IndiRecords[7].Deleted ? 0 : 7);
                EXPECT_EQ(loaded.GetSTableInd(u"S3"), 3);
                EXPECT_EQ(loaded.GetIndLisTableInd(u"I5"), 5);
                EXPECT_TRUE(shell.messages.empty());
            }
        }
    }
}

// Tables just over, at and just under the size of a piece (the last piece of one row), with a
// note many slices long, load by slices and pieces as they do one table after the other.
TEST_F(ProjectRoundTrip, TablesAroundThePieceSizeAndALongNoteLoadAsInTurn)
{
    constexpr Row Rows = 120;
    RecordStore source(ctx);
    FillStore(source, 5150, Rows);
    source.active().NoteRecords[60].Text = QStringLiteral("A long note. ").repeated(3000);
    ProjectFiles saveFiles{ctx, source, state, progress, hooks};
    for (qint16 encoding : {qint16(EncodingAnsiCrLf), qint16(EncodingUtf16LEBom)}) {
        state.ProjectEncoding = encoding;
        state.DataChanged = true;
        SaveProject(saveFiles);
        RecordStore inTurn(ctx);
        ASSERT_TRUE(loadInto(inTurn, 0, LoadSharing{0}));
        ASSERT_TRUE(SameStoredFields(source, inTurn));
        for (const Row piece : {Rows - 1, Rows, Rows + 1}) {
            RecordStore loaded(ctx);
            ASSERT_TRUE(loadInto(loaded, 0, LoadSharing{16, piece, 1024}))
                << "encoding " << encoding << " pieces of " << piece;
            EXPECT_TRUE(SameStoredFields(inTurn, loaded)) << encoding << " " << piece;
            EXPECT_TRUE(SameIndexes(inTurn, loaded)) << encoding << " " << piece;
            EXPECT_TRUE(shell.messages.empty());
        }
    }
}

// A load of the records alone (for a command that reads them and ends) passes over the person
// list, in turn and side by side, and reads every record, back reference and index as the full
// load does from what follows the list.
TEST_F(ProjectRoundTrip, ARecordsOnlyLoadReadsEverythingButThePersonList)
{
    RecordStore source(ctx);
    FillStore(source, 977, 300, Letters::Any);
    ASSERT_GT(source.IndLisRows.size(), 100u);
    ProjectFiles saveFiles{ctx, source, state, progress, hooks};
    state.ProjectEncoding = EncodingUtf8Bom;
    state.DataChanged = true;
    SaveProject(saveFiles);
    RecordStore full(ctx);
    ASSERT_TRUE(loadInto(full, 0, LoadSharing{0}));
    ASSERT_EQ(full.GetIndLisTableInd(u"I5"), 5);
    state.RecordsOnlyLoad = true;
    for (const qint32 sideBySide : {0, 16}) {
        RecordStore loaded(ctx);
        ASSERT_TRUE(loadInto(loaded, 0, LoadSharing{sideBySide, 5, 64})) << sideBySide;
        EXPECT_EQ(loaded.IndLisRows.size(), 1u);
        EXPECT_EQ(loaded.GetIndLisTableInd(u"I5"), 0);
        EXPECT_TRUE(SameIndexes(full, loaded)) << sideBySide;
        loaded.IndLisRows = source.IndLisRows;
        EXPECT_TRUE(SameStoredFields(source, loaded)) << sideBySide;
        EXPECT_TRUE(shell.messages.empty());
    }
}

// A project of some thousands of rows a table: the loader reads each column through a memo, so
// the values a column repeats come back sharing one block and the columns of distinct values
// (lists of rows, back references) end their look-ups on the way; every value comes back as it
// was saved either way.
TEST_F(ProjectRoundTrip, RepeatedValuesShareABlockAndEveryValueComesBack)
{
    RecordStore source(ctx);
    FillStore(source, 4242, 6000, Letters::Any);
    ProjectFiles saveFiles{ctx, source, state, progress, hooks};
    state.ProjectEncoding = EncodingUtf16LEBom;
    state.DataChanged = true;
    SaveProject(saveFiles);
    ASSERT_FALSE(state.DataChanged);

    RecordStore loaded(ctx);
    ASSERT_TRUE(loadInto(loaded));
    EXPECT_TRUE(SameStoredFields(source, loaded));
    const auto& names = loaded.active().NameRecords;
    std::map<QString, const void*> blockOf;
    int shared = 0;
    for (Row r = 1; r <= names.count(); ++r) {
        // Values with line breaks are seldom repeated and are read on their own.
        const Text& given = names[r].Given;
        if (given.isEmpty() || given.view().contains(u'\n'))
            continue;
        const auto [at, first] = blockOf.try_emplace(given.toString(), given.block());
        if (!first) {
            EXPECT_EQ(at->second, given.block()) << "row " << r;
            ++shared;
        }
    }
    EXPECT_GT(shared, 1000);
}

// The rows of a large project mostly leave an event's cause, an individual's aliases and the
// like empty: a load makes the part that holds them only for the rows that have one.
TEST_F(ProjectRoundTrip, OnlyRowsThatHoldARareFieldLoadWithItsPart)
{
    SlotTables& t = store.active();
    for (int i = 1; i <= 3; ++i) {
        t.IndiRecords[t.IndiRecords.append()].Id = QStringLiteral("I%1").arg(i);
        t.EventRecords[t.EventRecords.append()].Tag = u"BIRT";
        t.NameRecords[t.NameRecords.append()].Given = u"Anna";
        t.CiteRecords[t.CiteRecords.append()].Page = u"12";
    }
    t.EventRecords[2].Rare.edit().Cause = u"fever";
    t.IndiRecords[3].Rare.edit().Afn = u"1234";
    t.NameRecords[1].Rare.edit().Nickname = u"Annie";
    t.CiteRecords[3].Rare.edit().Role = u"WITN";
    save(EncodingUtf8Bom);

    RecordStore loaded(ctx);
    ASSERT_TRUE(loadInto(loaded));
    EXPECT_TRUE(SameStoredFields(store, loaded));
    const SlotTables& l = loaded.active();
    const auto held = [](const auto& table) {
        QString marks;
        for (Row r = 1; r <= table.count(); ++r)
            marks += table[r].Rare.held() ? u'x' : u'-';
        return marks;
    };
    EXPECT_EQ(held(l.EventRecords), u"-x-");
    EXPECT_EQ(held(l.IndiRecords), u"--x");
    EXPECT_EQ(held(l.NameRecords), u"x--");
    EXPECT_EQ(held(l.CiteRecords), u"--x");
    EXPECT_EQ(l.EventRecords[2].Rare->Cause, u"fever");
}

// Control characters in the user's own text (a hand-edited file, or one an older program wrote)
// would print as the report's marks: the loader takes them out of those fields, as the GEDCOM
// reader does, and keeps the tab and the line breaks. The lists and keys joined by Chr(7) and
// Chr(8) in the other fields come back as they were.
TEST_F(ProjectRoundTrip, StrayControlsLeaveTheUserTextAndOnlyIt)
{
    using namespace std::literals;
    struct Value {
        std::u16string_view stored;
        std::u16string_view loaded;
    };
    static const Value values[] = {
        {u"Lon\x01\x01"
         u"don, Eng\x03\x03land"sv,
         u"London, England"sv},
        {u"Sm\x07ith\x1F"sv, u"Smith"sv},
        {u"\x0B\x0C\x0E\x10\x00"sv, u""sv},
        {u"line\r\nnext\tcolumn\x04\x08"sv, u"line\r\nnext\tcolumn"sv},
    };
    // Gives the user-text fields of every record the values in turn, as stored or as loaded.
    auto fillUserText = [](RecordStore& store, std::u16string_view Value::*side) {
        size_t next = 0;
        auto fill = [&](auto& record) {
            forEachField(record, [&](const char*, auto& value, unsigned flags) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Text>) {
                    if (flags & FreeText)
                        value = QStringView(values[next++ % std::size(values)].*side);
                }
            });
        };
        forEachFileTable(store.active(), [&](auto& table) {
            for (Row r = 1; r <= table.count(); ++r)
                fill(table[r]);
        });
        fill(store.active().Head);
        for (IndLisRow& line : store.IndLisRows)
            fill(line);
        return next;
    };
    for (qint16 encoding : {qint16(EncodingUtf8Bom), qint16(EncodingUtf16LEBom)}) {
        RecordStore source(ctx);
        FillStore(source, 4242u, 20);
        ASSERT_GT(fillUserText(source, &Value::stored), 400u);
        ProjectFiles saveFiles{ctx, source, state, progress, hooks};
        state.ProjectEncoding = encoding;
        SaveProject(saveFiles);

        RecordStore loaded(ctx);
        ASSERT_TRUE(loadInto(loaded)) << "encoding " << encoding;
        fillUserText(source, &Value::loaded);
        EXPECT_TRUE(SameStoredFields(source, loaded)) << "encoding " << encoding;
        EXPECT_TRUE(shell.messages.empty());
    }
}

// A library entry whose place held controls loads clean as the place itself does, so the clean
// key finds it. Where the cleaning makes two keys alike the entries become one with the uses of
// both, the clean entry's text kept; a key holds the coordinates, so a place alike but for them
// stays an entry of its own. The library stays in key order for the bisection.
// (The first entry's text differs from the second's but for the control, so the survivor shows.)
TEST_F(ProjectRoundTrip, PlaceLibraryEntriesLoadCleanAndInKeyOrder)
{
    using namespace Qt::StringLiterals;
    struct Entry {
        QString place, latitude, longitude, referrers;
        qint32 uses;
    };
    const QString sep(ListSep);
    auto key = [&](const Entry& e) {
        return e.place.toUpper() + sep + e.latitude + sep + e.longitude;
    };
    const std::vector<Entry> stored = {
        {u"OS\x01LO"_s, u"N59.9"_s, u"E10.7"_s, sep + u"D2"_s + sep + u"D3"_s, 2},
        {u"Oslo"_s, u"N59.9"_s, u"E10.7"_s, sep + u"D1"_s, 1},
        {u"Oslo"_s, u"N60"_s, u"E10"_s, sep + u"D4"_s, 1},
        {u"\x02\x1F"
         u"Bergen"_s,
         {},
         {},
         sep + u"O1"_s,
         1},
        {u"Arendal"_s, {}, {}, sep + u"D5"_s, 1},
    };
    const std::vector<Entry> loaded = {
        {u"Arendal"_s, {}, {}, sep + u"D5"_s, 1},
        {u"Bergen"_s, {}, {}, sep + u"O1"_s, 1},
        {u"Oslo"_s, u"N59.9"_s, u"E10.7"_s, sep + u"D1"_s + sep + u"D2"_s + sep + u"D3"_s, 3},
        {u"Oslo"_s, u"N60"_s, u"E10"_s, sep + u"D4"_s, 1},
    };
    RecordStore source(ctx);
    FillStore(source, 52u, 20);
    LibraryTable<PlaceLibEntry>& library = source.active().PlaceLibrary;
    library.clear();
    for (const Entry& e : stored) {
        PlaceLibEntry entry;
        entry.Place = e.place;
        entry.Latitude = e.latitude;
        entry.Longitude = e.longitude;
        entry.PlaceKey = key(e);
        entry.Referrers = e.referrers;
        entry.UseCount = e.uses;
        library.append(std::move(entry));
    }
    ProjectFiles saveFiles{ctx, source, state, progress, hooks};
    state.ProjectEncoding = EncodingUtf8Bom;
    SaveProject(saveFiles);

    RecordStore project(ctx);
    ASSERT_TRUE(loadInto(project));
    const LibraryTable<PlaceLibEntry>& places = project.active().PlaceLibrary;
    ASSERT_EQ(places.count(), Row(loaded.size()));
    for (Row r = 1; r <= places.count(); ++r) {
        const Entry& e = loaded[size_t(r - 1)];
        const PlaceLibEntry& p = places[r];
        EXPECT_EQ(p.Place, e.place) << r;
        EXPECT_EQ(p.PlaceKey, key(e)) << r;
        EXPECT_EQ(p.Latitude, e.latitude) << r;
        EXPECT_EQ(p.Longitude, e.longitude) << r;
        EXPECT_EQ(p.Referrers, e.referrers) << r;
        EXPECT_EQ(p.UseCount, e.uses) << r;
        EXPECT_EQ(p.DisplayText, UplacWithCoords(key(e), false)) << r;
        EXPECT_EQ(ChopPlaceLibFor(project, key(e)), r);
    }
    EXPECT_TRUE(shell.messages.empty());
}

// The rows formatted in shares on several threads give the bytes of one thread writing value
// after value, in every encoding and whatever the size of the shares, and the save is asked
// before every row in the same order; a stop asked for ends both at the same row.
TEST_F(ProjectRoundTrip, RowsFormattedInSharesGiveTheBytesOfOneThread)
{
    FillStore(store, 58, 300);
    const auto written = [&](qint16 encoding, ValueSharing sharing, qint64 stopAt,
                             std::vector<qint64>& asked) {
        state.ProjectEncoding = encoding;
        ProjectLineWriter writer(encoding);
        writer.openInMemory();
        asked.clear();
        const bool complete = WriteProjectValues(
            files, writer,
            [&](qint64 rows) {
                asked.push_back(rows);
                return rows != stopAt;
            },
            sharing);
        EXPECT_TRUE(writer.finish());
        return complete ? writer.bytes() : QByteArray();
    };
    for (qint16 encoding :
         {qint16(EncodingAnsiCrLf), qint16(EncodingUtf8Bom), qint16(EncodingUtf16LEBom)}) {
        std::vector<qint64> askedOne, asked;
        const QByteArray one = written(encoding, {1}, -1, askedOne);
        ASSERT_FALSE(one.isEmpty());
        for (qint64 shareValues : {qint64(1), qint64(13), qint64(500), qint64(1) << 16}) {
            EXPECT_EQ(written(encoding, {3, shareValues}, -1, asked), one)
                << "encoding " << encoding << ", shares of " << shareValues;
            EXPECT_EQ(asked, askedOne) << "shares of " << shareValues;
        }
        for (unsigned threads : {1u, 3u}) {
            EXPECT_TRUE(written(encoding, {threads, 13}, 1000, asked).isEmpty());
            EXPECT_EQ(asked.back(), 1000) << threads << " threads";
            EXPECT_EQ(asked.size(), 1000u) << threads << " threads";
        }
    }
}

TEST_F(ProjectRoundTrip, MergeDatasetGoesBesideTheProjectWithoutCountersOrPersonList)
{
    store.setActiveSlot(1);
    FillStore(store, 99, 12);
    save(EncodingUtf8Bom);
    const QString merge = MergeDatasetFile(state.ProjectFile);
    ASSERT_TRUE(QFile::exists(merge));
    EXPECT_FALSE(QFile::exists(state.ProjectFile));

    RecordStore loaded(ctx);
    loaded.setActiveSlot(1);
    ProjectState mergeState = state;
    ProjectFiles into{ctx, loaded, mergeState, progress, hooks};
    ctx.flags().processActive = true;
    LoadProject(into);
    ASSERT_TRUE(ctx.flags().processActive);
    EXPECT_EQ(mergeState.MergeIdPrefix, "#");
    EXPECT_EQ(loaded.active().IndiRecords.count(), 12);
    EXPECT_EQ(loaded.active().IndiRecords[3].Id, "I3");
    EXPECT_FALSE(QFile::exists(LastGoodCopyFile(state.ProjectFile)));
}

// The small project of the golden files: one of each of the main records, a note with two
// lines, a place with coordinates and many empty fields.
void FillSmallProject(RecordStore& store)
{
    SlotTables& t = store.active();
    t.HighIds[HighIdNums::Individual] = 2;
    t.HighIds[HighIdNums::Family] = 1;
    t.HighIds[HighIdNums::Note] = 1;
    t.Head.SourceSystem = QStringLiteral("Rootweave");
    t.Head.CharSet = QStringLiteral("UTF-8");
    t.Head.HeadNote = QStringLiteral("Släktforskning\r\nrad två");
    Row p = t.IndiRecords.append();
    t.IndiRecords[p].Id = QStringLiteral("I1");
    t.IndiRecords[p].Sex = QStringLiteral("F");
    t.IndiRecords[p].NameRows = List({QStringLiteral("1")});
    t.IndiRecords[p].EventRows = List({QStringLiteral("1")});
    t.IndiRecords[p].FamsRows = List({QStringLiteral("1")});
    t.IndiRecords[p].NoteRows = List({QStringLiteral("1")});
    p = t.IndiRecords.append();
    t.IndiRecords[p].Id = QStringLiteral("I2");
    t.IndiRecords[p].Sex = QStringLiteral("M");
    t.IndiRecords[p].RecordNumber = QStringLiteral("77");
    t.IndiRecords[p].FamsRows = List({QStringLiteral("2")});
    Row n = t.NameRecords.append();
    t.NameRecords[n].ImportedName = QStringLiteral("Åsa /Öberg/");
    t.NameRecords[n].Given = QStringLiteral("Åsa");
    t.NameRecords[n].Surname = QStringLiteral("Öberg");
    t.NameRecords[n].Owner = List({QStringLiteral("I1")});
    Row f = t.FamRecords.append();
    t.FamRecords[f].Id = QStringLiteral("F1");
    t.FamRecords[f].HusbandId = QStringLiteral("I2");
    t.FamRecords[f].WifeId = QStringLiteral("I1");
    t.FamRecords[f].Married = 1;
    for (int i = 0; i < 2; ++i) {
        Row s = t.FamsLinkRecords.append();
        t.FamsLinkRecords[s].FamilyId = QStringLiteral("F1");
        t.FamsLinkRecords[s].Owner = List({QStringLiteral("I%1").arg(i + 1)});
    }
    Row e = t.EventRecords.append();
    t.EventRecords[e].Tag = QStringLiteral("BIRT");
    t.EventRecords[e].Date = QStringLiteral("3 MAR 1850");
    t.EventRecords[e].PlaceRow = 1;
    t.EventRecords[e].OwnerId = QStringLiteral("I1");
    t.EventRecords[e].Owner = List({QStringLiteral("I1")});
    Row d = t.PlaceDetailRecords.append();
    t.PlaceDetailRecords[d].Place = QStringLiteral("Göteborg");
    t.PlaceDetailRecords[d].Latitude = QStringLiteral("N57.7");
    t.PlaceDetailRecords[d].Longitude = QStringLiteral("E11.97");
    t.PlaceDetailRecords[d].Owner = List({QStringLiteral("D1")});
    Row note = t.NoteRecords.append();
    t.NoteRecords[note].Id = QStringLiteral("N1");
    t.NoteRecords[note].Text = QStringLiteral("Born at home.\r\nBaptised €5 later.");
    t.NoteRecords[note].BackRefs = List({QStringLiteral("I1")});
    t.PlaceLibrary.append(PlaceLibEntry{});
    t.PlaceLibrary[1].Place = QStringLiteral("Göteborg");
    t.PlaceLibrary[1].Latitude = QStringLiteral("N57.7");
    t.PlaceLibrary[1].Longitude = QStringLiteral("E11.97");
    t.PlaceLibrary[1].PlaceKey =
        QStringLiteral("GÖTEBORG") + ListSep + "N57.7" + ListSep + "E11.97";
    t.PlaceLibrary[1].DisplayText = QStringLiteral("GÖTEBORG (N57.7, E11.97)");
    t.PlaceLibrary[1].Referrers = List({QStringLiteral("D1")});
    t.PlaceLibrary[1].UseCount = 1;
    store.IndLisRows.assign(3, IndLisRow{});
    store.IndLisRows[1] = {QStringLiteral("Åsa"), QStringLiteral("Öberg"), QStringLiteral("1850"),
                           QString(), QStringLiteral("I1")};
    store.IndLisRows[2] = {QStringLiteral("Per"), QString(), QString(), QString(),
                           QStringLiteral("I2")};
}

TEST_F(ProjectRoundTrip, SmallProjectMatchesItsGoldenFileInEachEncoding)
{
    struct Case {
        qint16 encoding;
        const char* fixture;
    };
    const Case cases[] = {{EncodingAnsiCrLf, "small-ansi.rtwv"},
                          {EncodingUtf8Bom, "small-utf8.rtwv"},
                          {EncodingUtf16LEBom, "small-utf16.rtwv"}};
    for (const Case& c : cases) {
        RecordStore source(ctx);
        FillSmallProject(source);
        ProjectFiles saveFiles{ctx, source, state, progress, hooks};
        state.ProjectEncoding = c.encoding;
        SaveProject(saveFiles);
        const QString golden = rw::test::FixturePath("/project/") + c.fixture;
        const QByteArray written = fileBytes(state.ProjectFile);
        if (qEnvironmentVariableIsSet("RW_UPDATE_GOLDEN"))
            writeBytes(golden, written);
        EXPECT_EQ(written, fileBytes(golden)) << c.fixture;
        // Saving fills the default record numbers, and the loaded file gives them back.
        EXPECT_EQ(source.active().IndiRecords[1].RecordNumber, "RTWV_I1");
        EXPECT_EQ(source.active().IndiRecords[2].RecordNumber, "77");
        EXPECT_EQ(source.active().Subn.RecordNumber, "RTWV_SUB0");

        state.ProjectFile = golden;
        RecordStore loaded(ctx);
        EXPECT_TRUE(loadInto(loaded)) << c.fixture;
        EXPECT_TRUE(SameStoredFields(source, loaded)) << c.fixture;
        EXPECT_EQ(loaded.active().PlaceLibrary[1].DisplayText, u"GÖTEBORG (N57.7, E11.97)");
        FinishLastGoodCopy(state);
        QFile::remove(LastGoodCopyFile(golden));
        state.ProjectFile = state.ProjectFolder + QStringLiteral("family.rtwv");
    }
}

TEST_F(ProjectRoundTrip, EmptyProjectIsTheVersionCountersCountsAndHeader)
{
    save();
    ProjectLineReader reader;
    ASSERT_TRUE(reader.open(state.ProjectFile, EncodingAnsiCrLf));
    QString version;
    reader.read(version);
    EXPECT_EQ(version, "0 RTWV_VER 23");
    double counter = -1;
    for (int i = 0; i < 7; ++i)
        reader.read(counter);
    qint32 count = -1;
    for (int i = 0; i < 28; ++i) {
        reader.read(count);
        EXPECT_EQ(count, 0);
    }
    // 22 empty header texts, the address row 0, and 9 submission values, one of them set.
    QString text;
    for (int i = 0; i < 4; ++i)
        reader.read(text);
    reader.read(count);
    EXPECT_EQ(count, 0);
    for (int i = 0; i < 18 + 7; ++i)
        reader.read(text);
    reader.read(text);
    EXPECT_EQ(text, "RTWV_SUB0");
    reader.read(text);
    EXPECT_FALSE(reader.failed());
    reader.read(text);
    EXPECT_TRUE(reader.pastEnd());
}

} // namespace
} // namespace rw::testing
