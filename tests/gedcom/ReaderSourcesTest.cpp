// Citations, private sources, source records and repositories as the reader stores them, on
// small crafted files (tests/fixtures/gedcom/sources-*.ged) and on files of other programs.
#include "ReaderTestSupport.h"

#include "store/RefLists.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace rw::test {
namespace {

// Reads small GEDCOM texts through a fresh ReaderRun in each test and checks the rows the reader
// leaves in the slot's tables. The checks follow the links between tables: an owner lists its
// citation rows, a citation holds a source id, and GetSTableInd turns that id into a source row.
// Rows count from 1 in the order the reader makes them, so the fixed numbers below depend on the
// order of lines in the input. The last test has no fixed rows; it compares the tables with what a
// separate Python scan finds in the same files.
QString Fixture(const char* name)
{
    return rw::test::FixturePath("/gedcom/") + QLatin1StringView(name);
}

QString Str(const Text& t)
{
    return t.toString();
}

// A row list as the reader writes it: ListSep before every row.
QString Rows(std::initializer_list<int> rows)
{
    // Comparing a stored list with this text checks order and completeness as well as membership:
    // Rows({1, 2}) is the entry for 1 directly followed by the entry for 2, and no rows give an
    // empty string.
    QString out;
    for (int r : rows)
        out += ListEntry(r);
    return out;
}

TEST(ReaderSources, CitationDetailsReachTheirCitation)
{
    ReaderRun run;
    ASSERT_TRUE(run.read(Fixture("sources-citation-details.ged")));
    const SlotTables& s = run.slot();
    // Stops the test on a wrong count, because rows 1 to 7 are indexed below.
    ASSERT_EQ(s.CiteRecords.count(), 7);
    for (Row r = 1; r <= 7; ++r)
        EXPECT_EQ(Str(s.CiteRecords[r].SourceId), u"S1") << r;

    // Where each citation is listed, and which carry the note-or-place mark.
    EXPECT_EQ(Str(run.name(1).CiteRows), Rows({1}));
    EXPECT_EQ(Str(s.PlaceDetailRecords[1].CiteRows), Rows({2}));
    EXPECT_EQ(Str(run.event(1).CiteRows), Rows({3}));
    EXPECT_EQ(Str(s.AssoRecords[1].CiteRows), Rows({4}));
    EXPECT_EQ(Str(run.indi(1).CiteRows), Rows({5}));
    EXPECT_EQ(Str(run.fam(1).CiteRows), Rows({6}));
    EXPECT_EQ(Str(s.NoteRecords[1].CiteRows), Rows({7}));
    // Indexed by row, so the entry at 0 is a filler. The marks stand at 2 and 7, the citations
    // that the place and the note list above.
    const qint16 marks[] = {0, 0, FlagTrue, 0, 0, 0, 0, FlagTrue};
    for (Row r = 1; r <= 7; ++r)
        EXPECT_EQ(s.CiteRecords[r].Rare->NoteOrPlaceOwner, marks[r]) << r;

    EXPECT_EQ(Str(s.CiteRecords[2].Page), u"on the place");
    // Citation 3, the event's, carries the full set of details; the others mainly show where a
    // citation is listed.
    const CiteRecord& c = s.CiteRecords[3];
    EXPECT_EQ(Str(c.Page), u"p. 12");
    EXPECT_EQ(Str(c.Quality), u"3");
    EXPECT_EQ(Str(c.Rare->EventCited), u"BIRT");
    EXPECT_EQ(Str(c.Rare->Role), u"CHIL") << "a ROLE straight below the citation is no role";
    EXPECT_EQ(Str(c.Rare->DataDate), u"2 FEB 1900")
        << "a DATE straight below the citation counts only in Legacy files";
    // Checked with ASSERT since both extracts are read by row next. Two extracts of one citation
    // stay separate rows in their order and are not joined into one text.
    ASSERT_EQ(Str(c.Rare->CiteTextRows), Rows({1, 2}));
    // The outer blanks survive, and the break inside the extract is stored as CR LF.
    EXPECT_EQ(Str(s.CiteTextRecords[1].Text), u" Born at home,\r\n in the morning. ");
    EXPECT_EQ(Str(s.CiteTextRecords[2].Text), u"second extract");
    EXPECT_TRUE(s.CiteRecords[4].Rare->Role.isEmpty()) << "ROLE below an association";
    EXPECT_EQ(Str(s.AssoRecords[1].Relation), u"Witness");
}

TEST(ReaderSources, APrivateSourceIsWrittenInPlace)
{
    ReaderRun run;
    ASSERT_TRUE(run.read(Fixture("sources-private.ged")));
    const SlotTables& s = run.slot();
    ASSERT_EQ(s.SourceRecords.count(), 2);
    ASSERT_EQ(s.CiteRecords.count(), 2);
    // Private sources are numbered by a counter of their own: two of them raise it to 2, while the
    // counter of ordinary source records stays at 0.
    EXPECT_EQ(s.HighIds[HighIdNums::PrivateSource], 2);
    EXPECT_EQ(s.HighIds[HighIdNums::Source], 0);

    const SourceRecord& bible = s.SourceRecords[1];
    // The id of a private source is its running number followed by ListSep. That ending is what
    // tells it from the cross-reference of a source record, and the last test counts private
    // sources by it.
    EXPECT_EQ(Str(bible.Id), QStringLiteral("1") + ListSep);
    EXPECT_EQ(Str(bible.Title), u"Family Bible of the Smiths\r\nkept by Ann");
    EXPECT_EQ(Str(bible.Author), u"  Ann Smith") << "AUTH keeps its blanks";
    EXPECT_EQ(Str(bible.Abbreviation), u"Bible") << "ABBR is trimmed";
    EXPECT_EQ(Str(bible.Publication), u"privately");
    EXPECT_EQ(Str(bible.Text), u" Ann, born 1900 ");
    EXPECT_FALSE(bible.NoteRows.isEmpty());
    EXPECT_EQ(Str(s.CiteRecords[1].SourceId), Str(bible.Id));
    EXPECT_EQ(Str(s.CiteRecords[1].Page), u"not a field of a private source")
        << "the citation's, which the private source stands for";
    EXPECT_EQ(s.SourceDataRecords.count(), 0) << "DATA opens nothing below a private source";
    EXPECT_EQ(s.SourceEventRecords.count(), 0);
    // The lookup needs the whole id, separator included; the result is the source's row.
    EXPECT_EQ(run.store.GetSTableInd(bible.Id.view()), 1);
    // The event lists the citation's row, not the source's. Both happen to be 1 here, so the link
    // to the source is checked through SourceId above.
    EXPECT_EQ(Str(run.event(1).CiteRows), Rows({1}));

    // A source holds one repository link, the first; a second REPO with its call numbers is
    // left to the unrecognised lines.
    ASSERT_EQ(s.RepoCiteRecords.count(), 1);
    EXPECT_EQ(bible.RepoCiteRow, 1);
    EXPECT_EQ(Str(s.RepoCiteRecords[1].RepoId), u"R1");
    EXPECT_EQ(Str(s.RepoCiteRecords[1].CallRows), Rows({1}));
    EXPECT_EQ(s.RepoCallRecords.count(), 1);

    const SourceRecord& letter = s.SourceRecords[2];
    // The second private source takes the next number, 2, although it is cited by the individual
    // and not by the event.
    EXPECT_EQ(Str(letter.Id), QStringLiteral("2") + ListSep);
    EXPECT_EQ(Str(letter.Title), u"Letter from Tom");
    EXPECT_EQ(Str(run.indi(1).CiteRows), Rows({2}));
}

TEST(ReaderSources, ASourceRecordWithDataRepositoriesAndCallNumbers)
{
    ReaderRun run;
    ASSERT_TRUE(run.read(Fixture("sources-record-repo.ged")));
    const SlotTables& s = run.slot();
    ASSERT_EQ(s.SourceRecords.count(), 1);
    const SourceRecord& census = s.SourceRecords[1];
    EXPECT_EQ(Str(census.Id), u"S1");
    EXPECT_EQ(Str(census.Title), u" Census 1901");
    EXPECT_EQ(Str(census.Author), u" General Register Office");
    EXPECT_EQ(Str(census.Abbreviation), u"Census");
    EXPECT_EQ(Str(census.Publication), u"HMSO");
    EXPECT_EQ(Str(census.Text), u"The page\r\nof names");

    // A second DATA line replaces the link to the first.
    ASSERT_EQ(s.SourceDataRecords.count(), 2);
    EXPECT_EQ(census.DataRow, 2);
    // The events are listed by the first DATA row, which the source no longer links to, so the row
    // is read directly and not through census.DataRow.
    const SourceDataRecord& data = s.SourceDataRecords[1];
    EXPECT_EQ(Str(data.Agency), u"Registrar");
    ASSERT_EQ(Str(data.SourceEventRows), Rows({1, 2}));
    const SourceEventRecord& births = s.SourceEventRecords[1];
    EXPECT_EQ(Str(births.EventTypes), u"BIRT, CHR");
    EXPECT_EQ(Str(births.Date), u"FROM 1850 TO 1901");
    // PlaceRow is a row number into another table; holds() makes sure it points to a row before it
    // is used as an index.
    ASSERT_TRUE(s.PlaceDetailRecords.holds(births.PlaceRow));
    EXPECT_EQ(Str(s.PlaceDetailRecords[births.PlaceRow].Place), u"Leeds, Yorkshire");
    EXPECT_EQ(Str(s.PlaceDetailRecords[births.PlaceRow].PlaceExtra), u"City, County");
    const SourceEventRecord& census1901 = s.SourceEventRecords[2];
    EXPECT_EQ(Str(census1901.EventTypes), u"CENS");
    ASSERT_TRUE(s.AddrRecords.holds(census1901.AddrRow));
    EXPECT_EQ(Str(s.AddrRecords[census1901.AddrRow].AddrText), u"Town Hall");
    EXPECT_TRUE(s.AddrRecords[census1901.AddrRow].Phone1.isEmpty());

    ASSERT_EQ(s.RepoCiteRecords.count(), 1) << "the second REPO is no field of the source";
    EXPECT_EQ(census.RepoCiteRow, 1);
    EXPECT_EQ(Str(s.RepoCiteRecords[1].RepoId), u"R9");
    EXPECT_EQ(Str(s.RepoCiteRecords[1].CallRows), Rows({1}));
    EXPECT_EQ(Str(s.RepoCallRecords[1].MediaType), u"Film") << "a MEDI below no CALN";
    EXPECT_EQ(s.RepoCallRecords.count(), 1);

    // Repositories: PHON before ADDR shares one address, so do the other contact lines; a
    // fourth phone is not stored.
    ASSERT_EQ(s.RepoRecords.count(), 2);
    const RepoRecord& kew = s.RepoRecords[1];
    EXPECT_EQ(Str(kew.Name), u"The National Archives");
    ASSERT_TRUE(s.AddrRecords.holds(kew.AddrRow));
    const AddrRecord& address = s.AddrRecords[kew.AddrRow];
    EXPECT_EQ(Str(address.AddrText), u"Kew\r\nRichmond");
    EXPECT_EQ(Str(address.City), u"London");
    EXPECT_EQ(Str(address.Post), u"TW9 4DU");
    EXPECT_EQ(Str(address.Phone1), u"020 1");
    EXPECT_EQ(Str(address.Phone2), u"020 2");
    EXPECT_EQ(Str(address.Phone3), u"020 3");
    EXPECT_EQ(Str(address.Email), u"info@example.org");
    ASSERT_TRUE(s.PlaceDetailRecords.holds(kew.PlaceRow));
    EXPECT_EQ(Str(s.PlaceDetailRecords[kew.PlaceRow].Place), u"Kew, Surrey");
    EXPECT_EQ(Str(s.PlaceDetailRecords[kew.PlaceRow].PlaceExtra), u"Town, County");

    const RepoRecord& phoneOnly = s.RepoRecords[2];
    ASSERT_TRUE(s.AddrRecords.holds(phoneOnly.AddrRow)) << "a phone alone is not lost";
    EXPECT_EQ(Str(s.AddrRecords[phoneOnly.AddrRow].Phone1), u"555");

    // Both places entered the place library with their owners.
    bool sourceEventPlace = false;
    bool repositoryPlace = false;
    // Searches the whole library, so the order of its entries does not matter. The keys hold the
    // place in capitals ("Leeds, Yorkshire" becomes "LEEDS, YORKSHIRE"), and as just their start
    // is compared, further text in a key is allowed.
    for (Row r = 1; r <= s.PlaceLibrary.count(); ++r) {
        const PlaceLibEntry& e = s.PlaceLibrary[r];
        sourceEventPlace |= e.PlaceKey.view().startsWith(u"LEEDS, YORKSHIRE");
        repositoryPlace |= e.PlaceKey.view().startsWith(u"KEW, SURREY");
    }
    EXPECT_TRUE(sourceEventPlace);
    EXPECT_TRUE(repositoryPlace);
}

TEST(ReaderSources, LegacyDataDatesAndNotApplicableAddresses)
{
    ReaderRun run;
    ASSERT_TRUE(run.read(Fixture("sources-legacy.ged")));
    const SlotTables& s = run.slot();
    // The expectations below depend on the program named in the header, so the test stops here if
    // the file was not recognised as Legacy's.
    ASSERT_EQ(run.load.SourceProgramCode, ProgramLegacy);
    EXPECT_EQ(Str(s.CiteRecords[1].Rare->DataDate), u"3 MAR 1903");
    const SourceEventRecord& marriage = s.SourceEventRecords[1];
    EXPECT_EQ(Str(s.AddrRecords[marriage.AddrRow].AddrText), u"Church Lane");
    EXPECT_EQ(Str(s.AddrRecords[s.RepoRecords[1].AddrRow].AddrText), u"High Street");
    EXPECT_EQ(Str(s.AddrRecords[s.RepoRecords[2].AddrRow].AddrText), u"n/a")
        << "an address that is only n/a keeps it";
}

TEST(ReaderSources, UnknownSourcesAndSourcesCitedTwice)
{
    ReaderRun run;
    ASSERT_TRUE(run.read(Fixture("sources-unknown-and-shared.ged")));
    const SlotTables& s = run.slot();
    ASSERT_EQ(s.CiteRecords.count(), 4);
    EXPECT_EQ(s.SourceRecords.count(), 1) << "a citation makes no record of the source it names";
    EXPECT_EQ(Str(s.CiteRecords[1].SourceId), u"S99");
    // Row 0 means not found. The citation keeps the id S99 all the same, so an undefined source is
    // not lost from it.
    EXPECT_EQ(run.store.GetSTableInd(u"S99"), 0);
    EXPECT_TRUE(s.CiteRecords[3].SourceId.isEmpty()) << "a lone @ is a pointer to nothing";
    // The citation with the empty pointer still has a row and stays in the list between its
    // neighbours.
    EXPECT_EQ(Str(run.indi(1).CiteRows), Rows({1, 2, 3}));
    EXPECT_EQ(Str(run.indi(2).CiteRows), Rows({4}));
    EXPECT_EQ(Str(s.CiteRecords[2].Page), u"first use");
    EXPECT_EQ(Str(s.CiteRecords[4].Page), u"second use");
    EXPECT_EQ(run.store.GetSTableInd(u"s1"), 1);
    EXPECT_EQ(Str(s.SourceRecords[1].Title), u"Shared");
    EXPECT_EQ(s.HighIds[HighIdNums::Source], 1);
}

// Records each turn of a private source with the rows of the source table at that moment.
struct ConversionLog : GedcomParserHooks {
    // Keeps a reference to the run, which must outlive the log.
    explicit ConversionLog(ReaderRun& run) : run(run) {}
    void ConvertPrivateSource(Row cite, Row source) override
    {
        // Calls without a citation row are not logged. The table's size is taken during the call,
        // as it shows which source rows existed at that moment and could not be recovered after
        // the read.
        if (cite > 0)
            calls.push_back({cite, source, run.slot().SourceRecords.count()});
    }
    struct Call {
        Row cite, source, sourceCount;
        bool operator==(const Call&) const = default;
    };
    ReaderRun& run;
    std::vector<Call> calls;
};

QString WithHeader(std::initializer_list<const char*> body)
{
    // Names TEST as the writing program, so the steps tied to a particular program such as Legacy
    // stay out of these texts.
    return Ged({"0 HEAD", "1 SOUR TEST", "1 CHAR UTF-8"}) + Ged(body) + Ged({"0 TRLR"});
}

TEST(ReaderSources, PrivateSourcesTakeTheirTurnOnceTheirLinesAreRead)
{
    // Four private sources and one record share the source table: Bible is row 1, Letter 2, Diary
    // 3, the record S1 4 and Last one 5. The citations number 1 to 4, as the record has none.
    const QString text =
        WithHeader({"0 @I1@ INDI", "1 BIRT", "2 SOUR Bible", "3 TEXT page one", "2 DATE 1900",
                    "1 DEAT", "2 SOUR Letter", "1 SOUR Diary", "0 @S1@ SOUR", "1 TITL Shared",
                    "0 @I2@ INDI", "1 SOUR Last one"});
    using Call = ConversionLog::Call;
    {
        ReaderRun run;
        // Both this option and an inactive rebuild are needed for the turns to come; the loop
        // below switches off one or the other.
        run.load.options.CVPS = 1;
        ConversionLog log(run);
        ASSERT_TRUE(run.read(run.write(text.toUtf8()), &log));
        // Each private source is the newest source row when its turn comes: the one before a
        // new record is converted before that record is made, and the last at the end.
        const std::vector<Call> expected = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 5, 5}};
        EXPECT_EQ(log.calls, expected);
    }
    // The first pass has the option off, the second has it on during a rebuild. Neither may report
    // a turn.
    for (const bool rebuild : {false, true}) {
        ReaderRun run;
        run.load.options.CVPS = rebuild ? 1 : 0;
        run.load.RebuildActive = rebuild;
        ConversionLog log(run);
        ASSERT_TRUE(run.read(run.write(text.toUtf8()), &log));
        EXPECT_TRUE(log.calls.empty()) << rebuild;
        // The five source rows are made either way; what falls away is the call to the hook.
        EXPECT_EQ(run.slot().SourceRecords.count(), 5);
    }
}

TEST(ReaderSources, APrivateSourceOfAMergeFileCarriesThePrefix)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(WithHeader({"0 @I1@ INDI", "1 SOUR Project source"})));
    // The reader stores into the active slot, so the switch must come before the second read, or
    // the merge file would land among the project's rows.
    run.store.setActiveSlot(1);
    // Set before the read, since ids receive the prefix while the lines are stored.
    run.load.MergeIdPrefix = QStringLiteral("M");
    ASSERT_TRUE(run.readText(
        WithHeader({"0 @I1@ INDI", "1 SOUR Merged source", "1 SOUR @S2@", "0 @S2@ SOUR"})));
    const SlotTables& s = run.slot();
    // Numbering starts again in the second slot: the project already has a private source 1, and
    // the prefix keeps this one apart as M1 plus the separator.
    const QString id = QStringLiteral("M1") + ListSep;
    EXPECT_EQ(Str(s.SourceRecords[1].Id), id);
    EXPECT_EQ(Str(s.CiteRecords[1].SourceId), id);
    EXPECT_EQ(run.store.GetSTableInd(id), 1);
    // The pointer and the record it names must both gain the prefix, or the citation would no
    // longer find its source. Here the citation even comes before the record.
    EXPECT_EQ(Str(s.CiteRecords[2].SourceId), u"MS2");
    EXPECT_EQ(Str(s.SourceRecords[2].Id), u"MS2");
    // Back in the first slot, the project's source must be untouched by the merge read.
    run.store.setActiveSlot(0);
    EXPECT_EQ(run.slot().SourceRecords.count(), 1);
    EXPECT_EQ(Str(run.slot().SourceRecords[1].Title), u"Project source");
}

// The cross-references of the level-0 SOUR and REPO records of each file, read by a few lines
// of Python straight from the file's text (as tools/gedcount.py counts them), one list per file.
std::vector<std::vector<std::pair<QString, QString>>> OutsideRecordIds(const QStringList& paths)
{
    // A byte order mark selects UTF-16, a zero second byte after a non-zero first means UTF-16 LE
    // without a mark, and the rest is read as Latin-1, which accepts any byte. The line "0 @S1@
    // SOUR" prints "SOUR S1", and "--" closes each file, even one without such records.
    const QString script =
        QStringLiteral("import re, sys\n"
                       "for f in sys.argv[1:]:\n"
                       "    b = open(f, 'rb').read()\n"
                       "    if b[:2] in (b'\\xff\\xfe', b'\\xfe\\xff'): t = b.decode('utf-16')\n"
                       "    elif len(b) > 1 and b[0] and not b[1]: t = b.decode('utf-16-le')\n"
                       "    else: t = b.decode('latin-1')\n"
                       "    for line in re.split(r'\\r\\n|\\r|\\n', t):\n"
                       "        m = re.match(r'\\s*0\\s+@([^@]+)@\\s+(SOUR|REPO)\\b', line)\n"
                       "        if m: print(m.group(2), m.group(1))\n"
                       "    print('--', flush=True)\n");
    QProcess process;
    process.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + paths);
    // False when python3 cannot be started or takes longer than 60 seconds. The empty result then
    // fails the caller's comparison of sizes.
    if (!process.waitForFinished(60000))
        return {};
    // Starts with one open list, and every "--" opens another, so a surplus empty list is left at
    // the end and popped. Two files give two separators and three lists, of which two remain.
    std::vector<std::vector<std::pair<QString, QString>>> all(1);
    const QString out = QString::fromLatin1(process.readAllStandardOutput());
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        if (line == u"--")
            all.emplace_back();
        else
            all.back().emplace_back(line.left(4), line.mid(5));
    }
    all.pop_back();
    return all;
}

TEST(ReaderSources, EverySourceAndRepositoryOfOtherProgramsFilesArrives)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = TestdataFiles();
    const auto ids = OutsideRecordIds(files);
    // The lists are matched to the files by position, so the sizes must agree before ids is
    // indexed. A script that breaks off early prints fewer separators and is caught here too.
    ASSERT_EQ(ids.size(), size_t(files.size())) << "python3 did not answer";
    qsizetype sourcesSeen = 0;
    qsizetype privateSeen = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        ReaderRun run;
        ASSERT_TRUE(run.read(files[i])) << run.refusal.toStdString();
        const SlotTables& s = run.slot();
        Row sources = 0;
        Row repos = 0;
        for (const auto& [kind, id] : ids[size_t(i)]) {
            const bool source = kind == u"SOUR";
            const Row row = source ? run.store.GetSTableInd(id) : run.store.GetRTableInd(id);
            // Must stop the test on a miss, because row is the index in the next check. That check
            // compares the stored id itself, which a successful lookup alone does not prove.
            ASSERT_NE(row, 0) << kind.toStdString() << " " << id.toStdString();
            EXPECT_EQ(Str(source ? s.SourceRecords[row].Id : s.RepoRecords[row].Id), id);
            (source ? sources : repos) += 1;
        }
        Row privateSources = 0;
        for (Row r = 1; r <= s.SourceRecords.count(); ++r)
            privateSources += s.SourceRecords[r].Id.view().endsWith(ListSep);
        // Finding each id does not rule out extra rows; the exact total does. With 3 records in
        // the file and 2 private sources the table must hold 5 rows.
        EXPECT_EQ(s.SourceRecords.count(), sources + privateSources);
        EXPECT_EQ(s.RepoRecords.count(), repos);
        // Every citation names a source of the file, its own private source, or (in the
        // torture tests) an id that no record defines; a private source has its citation.
        for (Row c = 1; c <= s.CiteRecords.count(); ++c) {
            const QStringView id = s.CiteRecords[c].SourceId.view();
            // Ids without the separator are passed over, as they may name a source that the file
            // never defines.
            if (id.endsWith(ListSep)) {
                EXPECT_NE(run.store.GetSTableInd(id), 0) << c;
            }
        }
        // An upper bound, not an equality, because citations of ordinary source records are
        // counted as well.
        EXPECT_LE(privateSources, s.CiteRecords.count());
        sourcesSeen += sources;
        privateSeen += privateSources;
    }
    // Without these two totals the test would also pass on files that hold no sources at all,
    // having compared nothing.
    EXPECT_GT(sourcesSeen, 0);
    EXPECT_GT(privateSeen, 0);
}

} // namespace
} // namespace rw::test
