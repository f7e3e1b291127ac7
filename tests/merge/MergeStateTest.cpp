// The state of a merge kept across sessions, and the apply: the comparison and history files
// round trip and refuse any damage, a self-merge applies without changing the project, a merge
// into an empty project brings every record in, and an apply that fails half way leaves the
// project as it was.
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "merge/ApplyMerge.h"
#include "merge/Confirmation.h"
#include "merge/IncomingFile.h"
#include "merge/MatchPipeline.h"
#include "merge/RecordComparison.h"
#include "merge/SlotRecords.h"
#include "merge/StateFiles.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace rw;

namespace {

// Defined ahead of Kennedy and Royal because they are built from it: objects at namespace scope
// are initialised in the order they stand in the file.
const QString Testdata = rw::test::TestdataPath();

// One project with the merge into it. The calls go readProject, match, apply; leaving out
// readProject merges into an empty project. The store takes a reference to the context, so the
// context has to stay declared before it.
struct Session {
    RunContext context;
    RecordStore store{context};
    MergeData data;
    MergeJob job;

    // Reads a file as the project itself, into slot 0. A failed ASSERT in this helper or in match
    // ends the helper and not the test that called it, so the failure is recorded and the test
    // runs on.
    void readProject(const QString& path)
    {
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(store, load);
        ASSERT_TRUE(reader.ReadGEDCOMFile(path));
    }
    // Reads the incoming file beside the project, pairs the records and then derives the grid
    // flags from the finished tables. It expects the run to succeed, so a test of a cancelled run
    // has to build its own pipeline.
    void match(const QString& incoming, MergeOptions options = {})
    {
        ASSERT_TRUE(ReadIncomingFile(store, data, incoming).ok);
        MatchPipeline pipeline(store, data, options, {}, job);
        ASSERT_TRUE(pipeline.DoMergeMatches());
        data.tables.DeriveGridFlags();
    }
    // Dependencies are confirmed and alternatives settled before the apply, since the apply works
    // from the tables these two steps leave behind.
    ApplyResult apply(ApplyOptions options = {})
    {
        ConfirmMergeDependencies(store, data);
        SettleAlternatives(data, {});
        return ApplyMergeToProject(store, data, options);
    }
    // Every project record as GEDCOM text, in table order.
    QStringList projectTexts()
    {
        MergeRenderer renderer(store);
        QStringList texts;
        // Rows count from 1, so the loop runs up to and including the record count. An empty table
        // adds no text.
        for (MergeKind kind : MergeKinds)
            for (Row r = 1; r <= RecordCount(store.slot(0), kind); ++r)
                texts << renderer.render(0, kind, r);
        return texts;
    }
};

const QString Kennedy = Testdata + QStringLiteral("/programs/kennedy.ged");
const QString Royal = Testdata + QStringLiteral("/programs/royal92.ged");

TEST(MergeStateFiles, RoundTripRestoresIdenticalTables)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("family.rtwv"));
    Session s;
    s.readProject(Kennedy);
    s.match(Kennedy);
    // A choice and a negative flag are set by hand, so the round trip has to carry values other
    // than those the matching left.
    s.data.tables.row(MergeKind::Indi, 3).ChoiceMark = 1;
    s.data.tables.row(MergeKind::Indi, 4).ConfirmFlag = -1;
    // The three encodings save under the same project path, so each pass replaces the file of the
    // pass before and loads it into a fresh MergeData.
    for (qint16 encoding : {qint16(0), qint16(2), qint16(3)}) {
        ASSERT_TRUE(SaveMergeData(s.store, s.data, project, encoding, {}).ok);
        MergeData loaded;
        const StateFileResult read = LoadMergeData(s.store, loaded, project, {});
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        EXPECT_TRUE(loaded.tables == s.data.tables) << encoding;
        // The marks are held beside the tables, so the comparison above does not cover them. In a
        // self-merge row 5 is matched with row 5, and the load has to bring that hit back.
        EXPECT_EQ(loaded.marks.hitOf(MergeKind::Indi, 5), 5);
    }
    // Empty tables: the version line, six counts and the checksum.
    Session empty;
    ASSERT_TRUE(SaveMergeData(empty.store, empty.data, project, 0, {}).ok);
    QFile file(MergeComparisonFile(project));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 1 version line + 6 counts + 1 checksum make 8 line ends, so the checksum line is closed by
    // one too.
    EXPECT_EQ(file.readAll().count("\r\n"), 8);
    // With no rows there is nothing left to decide, and an empty merge counts as finished.
    EXPECT_TRUE(empty.data.tables.MergeIsFinished());
}

TEST(MergeStateFiles, DamageAtAnyByteIsRefusedAndTheMergeKept)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("family.rtwv"));
    Session s;
    // A small file keeps this affordable: nearly every byte of both state files costs two writes
    // and two loads, one changed and one cut short.
    const QString small =
        Testdata + QStringLiteral("/permutations/Gedcom_Permutations_All_Genders.ged");
    s.readProject(small);
    s.match(small);
    ASSERT_TRUE(SaveMergeData(s.store, s.data, project, 2, {}).ok);
    ASSERT_TRUE(SaveMergeDoneData(s.store, s.data, project, 2, {}).ok);
    for (const QString& path : {MergeComparisonFile(project), MergeHistoryFile(project)}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray good = file.readAll();
        file.close();
        // Writes the bytes over the state file and loads it into a copy of the merge. A refusal
        // counts only if the load fails, gives a message and leaves the tables of the copy as they
        // were.
        auto refused = [&](const QByteArray& bytes) {
            QFile out(path);
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            out.write(bytes);
            out.close();
            MergeData kept = s.data;
            // The last letter of the path picks the loader: the comparison file's name ends in x,
            // and the other path goes to the history loader.
            const StateFileResult r = path.endsWith(u'x')
                                          ? LoadMergeData(s.store, kept, project, {})
                                          : LoadMergeDoneData(s.store, kept, project, {});
            return !r.ok && !r.message.isEmpty() && kept.tables == s.data.tables;
        };
        for (qsizetype at = 0; at < good.size(); ++at) {
            QByteArray damaged = good;
            // Exclusive-or with a value other than zero changes the byte whatever it was: a '0'
            // (0x30) becomes 0x11, a carriage return (0x0D) becomes a comma (0x2C).
            damaged[at] = char(damaged[at] ^ 0x21);
            EXPECT_TRUE(refused(damaged)) << path.toStdString() << " byte " << at;
            // Only the line end after the last value may go.
            if (at < good.size() - 2) {
                // A cut at 0 leaves an empty file, which has to be refused as well. For a file of
                // 100 bytes the cuts run from 0 to 97; 98 and 99 would take away no more than the
                // last line end.
                EXPECT_TRUE(refused(good.left(at))) << path.toStdString() << " cut at " << at;
            }
        }
        // The undamaged bytes load through the same helper, which shows that the refusals above
        // came from the damage and not from the way the file is written here.
        EXPECT_FALSE(refused(good));
    }
}

// The apply changes the project in memory only, and nothing here saves it. State stored after such
// an apply must therefore open with its rows still to be done, or their records would be missing
// from the project on disk.
TEST(MergeStateFiles, AppliedRowsReopenUntilTheProjectIsSaved)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("family.rtwv"));
    Session s;
    s.readProject(Royal);
    s.match(Royal);
    ASSERT_TRUE(s.apply().ok);
    ASSERT_TRUE(SaveMergeData(s.store, s.data, project, 3, {}).ok);
    MergeData reopened;
    ASSERT_TRUE(LoadMergeData(s.store, reopened, project, {}).ok);
    EXPECT_EQ(reopened.tables.row(MergeKind::Indi, 1).Done, 0);
    // The match itself is kept: the row is open again but still paired with project row 1.
    EXPECT_EQ(reopened.tables.row(MergeKind::Indi, 1).ProjectRow, 1);
    // The incoming record has to be present again too, as a reopened row needs it for the next
    // apply.
    EXPECT_EQ(s.store.slot(1).IndiRecords[1].Deleted, 0);
}

TEST(MergeApply, SelfMergeChangesNothing)
{
    RW_NEEDS_TESTDATA();
    Session s;
    s.readProject(Royal);
    // Rendered before the match, so a change made by the matching would show as well as one made
    // by the apply.
    const QStringList before = s.projectTexts();
    s.match(Royal);
    const ApplyResult applied = s.apply();
    ASSERT_TRUE(applied.ok) << applied.message.toStdString();
    // Identical records count neither as created nor as merged, yet no row is left over: the rows
    // are dealt with although nothing was written.
    EXPECT_EQ(applied.created, 0);
    EXPECT_EQ(applied.merged, 0);
    EXPECT_EQ(applied.rowsLeft, 0);
    EXPECT_EQ(s.projectTexts(), before);
    // The marks still tell where an incoming record went: number 7 ended up in project record 7.
    EXPECT_EQ(s.data.marks.mergedOf(MergeKind::Indi, 7), 7);
}

TEST(MergeApply, IntoAnEmptyProjectEveryRecordComesInWhole)
{
    RW_NEEDS_TESTDATA();
    Session s;
    s.match(Kennedy);
    const ApplyResult applied = s.apply();
    ASSERT_TRUE(applied.ok) << applied.message.toStdString();
    // The same file read directly as a project serves as the measure for what the merge brought
    // in.
    Session original;
    original.readProject(Kennedy);
    for (MergeKind kind : MergeKinds)
        EXPECT_EQ(RecordCount(s.store.slot(0), kind), RecordCount(original.store.slot(0), kind))
            << KindTag(kind).toStdString();
    // Every new individual in the change list, once.
    EXPECT_EQ(s.store.changes().IndiChangeList.toString().count(ListSep),
              s.store.slot(0).IndiRecords.count());
    // Counters past every new identifier.
    EXPECT_EQ(s.store.slot(0).HighIds[HighIdNums::Individual],
              double(s.store.slot(0).IndiRecords.count()));
    // The same records under new identifiers: no record empty that was not empty in the file
    // (links to media records, which a merge does not bring, aside).
    auto bodies = [](Session& session) {
        MergeRenderer renderer(session.store);
        QStringList all;
        for (MergeKind kind : MergeKinds) {
            QStringList texts;
            for (Row r = 1; r <= RecordCount(session.store.slot(0), kind); ++r) {
                QStringList kept;
                // Stays set from "1 CHAN" until the next level-1 line, so the date and time below
                // it are dropped with it: after "1 CHAN", "2 DATE" goes, and a following "1 SEX"
                // clears the flag and is kept.
                bool inChange = false;
                for (QString line : renderer.render(0, kind, r).split(QStringLiteral("\r\n"))) {
                    if (line.startsWith(u"1 "))
                        inChange = line == u"1 CHAN";
                    if (inChange || line.startsWith(u"1 OBJE @") || line.startsWith(u"1 RIN"))
                        continue;
                    // Identifiers become one placeholder, so "1 FAMS @F3@" and "1 FAMS @F8@" both
                    // read "1 FAMS @X@". The comparison shows that a link is there, not which
                    // record it leads to.
                    kept << line.replace(QRegularExpression(QStringLiteral("@[^@]+@")),
                                         QStringLiteral("@X@"));
                }
                texts << kept.join(u'|');
            }
            // Sorted within the kind, because the merge need not bring the records in in file
            // order. The kinds stay in their own order.
            texts.sort();
            all += texts;
        }
        return all;
    };
    EXPECT_EQ(bodies(s), bodies(original));
}

// The apply works on the live store, so after an error it has to take back records, identifier
// counters and the Done flags of the rows together.
TEST(MergeApply, AnErrorHalfWayLeavesTheProjectAsItWas)
{
    RW_NEEDS_TESTDATA();
    Session s;
    s.readProject(Kennedy);
    const QStringList before = s.projectTexts();
    // A copy, not a reference: it has to keep the counters from before the apply.
    const HighIdNums highBefore = s.store.slot(0).HighIds;
    const Row indis = s.store.slot(0).IndiRecords.count();
    s.match(Royal);
    const MatchTables tablesBefore = s.data.tables;
    ApplyOptions failing;
    // The hook is called with the number of records written so far. Throwing at 50 makes sure
    // there is work in the project to undo; an error before the first record would prove little.
    failing.afterRecord = [](qint32 written) {
        if (written == 50)
            throw ProgramError(InternalError, QStringLiteral("injected"));
    };
    // The same two steps that Session::apply runs, in the same order, before the apply that is
    // made to fail.
    ConfirmMergeDependencies(s.store, s.data);
    SettleAlternatives(s.data, {});
    const ApplyResult applied = ApplyMergeToProject(s.store, s.data, failing);
    // The error does not leave ApplyMergeToProject as an exception: it comes back as a failed
    // result whose message holds the text that was thrown.
    EXPECT_FALSE(applied.ok);
    EXPECT_TRUE(applied.message.contains(u"injected")) << applied.message.toStdString();
    EXPECT_EQ(s.store.slot(0).IndiRecords.count(), indis);
    EXPECT_EQ(s.store.slot(0).HighIds.value, highBefore.value);
    EXPECT_EQ(s.projectTexts(), before);
    // A row left marked as done would be passed over by the next attempt, although its record was
    // taken out again.
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= s.data.tables.count(kind); ++r)
            EXPECT_EQ(s.data.tables.row(kind, r).Done, 0);
    (void)tablesBefore;
}

// The incoming file's notices name its records as the file writes them, without the merge's
// prefix; in GEDCOM 7 a @VOID@ pointer points to no record and is no missing link.
TEST(MergeIncoming, TheNoticesNameLinksAsTheFileWritesThem)
{
    QTemporaryDir dir;
    // Writes a small file of the given GEDCOM version, reads it into a fresh session and returns
    // the notices on missing links. It returns a value, so it checks with EXPECT: the ASSERT
    // macros need a function returning void.
    auto read = [&](const char* version, const char* body) {
        const QString path = dir.filePath(QStringLiteral("incoming.ged"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The QByteArray at the front makes each plus a joining of text; two plain character
        // pointers could not be added.
        file.write(QByteArray("0 HEAD\n1 GEDC\n2 VERS ") + version + "\n1 CHAR UTF-8\n" + body +
                   "0 TRLR\n");
        file.close();
        Session s;
        const IncomingRead incoming = ReadIncomingFile(s.store, s.data, path);
        EXPECT_TRUE(incoming.ok);
        return incoming.notices.filter(QStringLiteral("not in the file")).join(u'\n');
    };
    // Two pointers without a record: @VOID@, which has a meaning of its own in GEDCOM 7, and @F9@,
    // which no record in the file carries.
    const char* const links = "0 @I1@ INDI\n1 NAME Ann /Roe/\n1 FAMC @VOID@\n1 FAMS @F9@\n";
    EXPECT_TRUE(read("7.0", links).contains(u": 1 (FAMS @F9@)"))
        << read("7.0", links).toStdString();
    // In 5.5.1 @VOID@ is an identifier like another, so the same lines now give two missing links
    // instead of one.
    EXPECT_TRUE(read("5.5.1", links).contains(u": 2 (FAMC @VOID@, FAMS @F9@)"))
        << read("5.5.1", links).toStdString();
    // Void pointers in a person and in a family, with no other link beside them, must raise no
    // such notice.
    EXPECT_EQ(read("7.0", "0 @I1@ INDI\n1 FAMC @VOID@\n0 @F1@ FAM\n1 CHIL @VOID@\n"), "");
}

// A record the apply brings in is written into the project through the reader, one record and
// then the file's end: that end is no line of the record, and kept as one it came back as an
// extra note record ("0 TRLR") on every new person of every merge.
TEST(MergeApply, ANewRecordComesInWithoutTheLinesOfItsRewrite)
{
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& body) {
        const QString path = dir.filePath(QLatin1StringView(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n" + body + "0 TRLR\n");
        return path;
    };
    const QByteArray john = "0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 DATE 1900\n";
    // The project holds a record of an unknown tag, which is kept as a tag record. It gives a
    // starting count of 1, against which an extra one shows.
    const QString project = write("project.ged", john + "0 _EVENT_DEFN Title\n1 TYPE I\n");
    const QString incoming =
        write("incoming.ged", john + "0 @I2@ INDI\n1 NAME Ann /Brown/\n1 SEX F\n");
    Session s;
    s.readProject(project);
    ASSERT_EQ(s.store.slot(0).TagRecords.count(), 1);
    s.match(incoming);
    const ApplyResult applied = s.apply();
    ASSERT_TRUE(applied.ok) << applied.message.toStdString();
    // John is in both files and is matched with himself, so Ann is the one record created and
    // takes row 2 of the project.
    EXPECT_EQ(applied.created, 1);
    const SlotTables& t = s.store.slot(0);
    ASSERT_EQ(t.IndiRecords.count(), 2);
    // The project's own kept record, nothing else.
    ASSERT_EQ(t.TagRecords.count(), 1);
    EXPECT_TRUE(t.TagRecords[1].Lines.toString().contains(u"_EVENT_DEFN"));
    // Nothing may hang on Ann's own record either: a stray line would show as a tag row of hers.
    EXPECT_TRUE(t.IndiRecords[2].TagRows.isEmpty());
}

} // namespace

namespace {

TEST(MergeRematch, UnalteredKeepsTheRowsTheUserChose)
{
    RW_NEEDS_TESTDATA();
    Session s;
    s.readProject(Royal);
    s.match(Royal);
    // The user picked another candidate for row 10 and left row 11 to the matching.
    MatchRow& chosen = s.data.tables.row(MergeKind::Indi, 10);
    chosen.ProjectRow = 20;
    chosen.Score = 61;
    chosen.ChoiceMark = 1;
    const MatchRow kept = chosen;
    // Row 11 is given a wrong partner too, but no ChoiceMark, so the rematch is free to put it
    // right.
    s.data.tables.row(MergeKind::Indi, 11).ProjectRow = 30;
    // The hits of the first match are cleared, so the second run starts without them.
    s.data.marks.clearHits();
    MatchPipeline rematch(s.store, s.data, MergeOptions{}, {true, true}, s.job);
    ASSERT_TRUE(rematch.DoMergeMatches());
    // The kept row keeps its match, score and candidates; its shown score follows the new score.
    MatchRow after = s.data.tables.row(MergeKind::Indi, 10);
    EXPECT_EQ(after.ShownScore, 61);
    // ShownScore is the one field allowed to differ. With the old value put back, a single
    // comparison covers the rest of the row.
    after.ShownScore = kept.ShownScore;
    EXPECT_TRUE(after == kept);
    // In a self-merge the matching pairs 11 with 11, so the 30 set by hand is gone and the row
    // still bears no choice.
    EXPECT_EQ(s.data.tables.row(MergeKind::Indi, 11).ProjectRow, 11);
    EXPECT_EQ(s.data.tables.row(MergeKind::Indi, 11).ChoiceMark, NoValue);
}

TEST(MergeRematch, CancelStopsTheRunAndSaysSo)
{
    RW_NEEDS_TESTDATA();
    Session s;
    s.readProject(Royal);
    ASSERT_TRUE(ReadIncomingFile(s.store, s.data, Royal).ok);
    // Cancelled before the pipeline even exists: the request stays with the job, and the run
    // started afterwards has to notice it and return false.
    s.job.cancel();
    MatchPipeline pipeline(s.store, s.data, MergeOptions{}, {}, s.job);
    EXPECT_FALSE(pipeline.DoMergeMatches());
}

} // namespace
