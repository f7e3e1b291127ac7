// Unrecognised lines kept as preserved-tag groups: what the reader keeps and where it hangs
// them, the forms this program writes them in and reads back, and a whole import, own-dialect
// export and import again that must give the same groups.
#include "ReaderTestSupport.h"
#include "WriterTestSupport.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/ProjectFiles.h"

#include "store/RefLists.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace rw::test {
namespace {

QString Header(const char* source)
{
    return Ged({"0 HEAD", "1 CHAR UTF-8"}) + QStringLiteral("1 SOUR ") +
           QString::fromLatin1(source) + QStringLiteral("\r\n");
}

QString File(std::initializer_list<const char*> body, const char* source = "FTM")
{
    return Header(source) + Ged(body) + Ged({"0 TRLR"});
}

bool Lists(QStringView list, Row row)
{
    bool found = false;
    ForEachListedRow(list, row, [&](Row r) { found = found || r == row; });
    return found;
}

// "Event 1": the structure whose tag list holds the group; empty when none does.
QString OwnerOf(SlotTables& s, Row row)
{
    QString owner;
    auto look = [&](auto& table, const char* name) {
        for (Row r = 1; r <= table.count(); ++r)
            if (Lists(table[r].TagRows.view(), row))
                owner += QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(r);
    };
    look(s.IndiRecords, "Indi");
    look(s.FamRecords, "Fam");
    look(s.NameRecords, "Name");
    look(s.EventRecords, "Event");
    look(s.PlaceDetailRecords, "Place");
    look(s.FamcLinkRecords, "Famc");
    look(s.FamsLinkRecords, "Fams");
    look(s.CiteRecords, "Cite");
    look(s.SourceRecords, "Source");
    look(s.RepoRecords, "Repo");
    look(s.SubmRecords, "Subm");
    look(s.ChanRecords, "Chan");
    look(s.AssoRecords, "Asso");
    look(s.SourceDataRecords, "Data");
    look(s.RepoCiteRecords, "RepoCite");
    look(s.MediaRecords, "Media");
    if (Lists(s.Head.TagRows.view(), row))
        owner += QStringLiteral("Head");
    if (Lists(s.Subn.TagRows.view(), row))
        owner += QStringLiteral("Subn");
    return owner;
}

// Every group of the slot as "origin / owner tag / owning structure / lines", in row order.
QStringList GroupList(SlotTables& s)
{
    QStringList out;
    for (Row r = 1; r <= s.TagRecords.count(); ++r) {
        const TagRecord& g = s.TagRecords[r];
        out << QStringLiteral("%1 / %2 / %3 / %4")
                   .arg(g.Origin.toString(), g.ContextText.toString(), OwnerOf(s, r),
                        g.Lines.toString().replace(QStringLiteral("\r\n"), QStringLiteral("|")));
    }
    return out;
}

// The same, one group a line, for readable comparisons.
std::string Groups(SlotTables& s)
{
    return GroupList(s).join(u'\n').toStdString();
}

std::string OneString(const QStringList& groups)
{
    return groups.join(u'\n').toStdString();
}

struct KeepCase {
    const char* what;
    std::initializer_list<const char*> body;
    QStringList groups; // as Groups() gives them
};

TEST(PreservedTags, UnhandledLinesBecomeGroupsOfTheirOwner)
{
    const KeepCase cases[] = {
        {"nested lines below an event, the event's own line handled after them",
         {"0 @I1@ INDI", "1 BIRT", "2 _XYZ abc", "3 _SUB def", "2 DATE 1900"},
         {"FTM / BIRT / Event 1 / (0 @I1@ INDI)|(1 BIRT)|2 _XYZ abc|3 _SUB def"}},
        {"a family's own line",
         {"0 @F1@ FAM", "1 _XYZ on the family"},
         {"FTM / FAM / Fam 1 / (0 @F1@ FAM)|1 _XYZ on the family"}},
        {"a value with line breaks goes on in CONT lines",
         {"0 @I1@ INDI", "1 BIRT", "2 _MEMO one", "3 CONT two", "3 CONT three"},
         {"FTM / BIRT / Event 1 / (0 @I1@ INDI)|(1 BIRT)|2 _MEMO one|3 CONT two|3 CONT three"}},
        {"an unknown record is one group without owner, nothing of it dispatched",
         {"0 @X1@ _ABC", "1 NAME Not a person", "1 NOTE not a note", "0 @I1@ INDI"},
         {"FTM /  /  / 0 @X1@ _ABC|1 NAME Not a person|1 NOTE not a note"}},
        {"a structure that takes no notes passes the group to the one above it",
         {"0 @I1@ INDI", "1 RESI", "2 ADDR 1 Main St", "3 _GPS 51,0"},
         {"FTM / ADDR / Event 1 / (0 @I1@ INDI)|(1 RESI)|(2 ADDR 1 Main St)|3 _GPS 51,0"}},
        {"the submission record's own line, in the submission's list",
         {"0 @SUB1@ SUBN", "1 _XYZ sub"},
         {"FTM / SUBN / Subn / (0 @SUB1@ SUBN)|1 _XYZ sub"}},
        {"a kept line that steps back out of the group's structure starts a group there",
         {"0 @I1@ INDI", "1 BIRT", "2 _A deep", "1 _B shallow", "1 _C next"},
         {"FTM / BIRT / Event 1 / (0 @I1@ INDI)|(1 BIRT)|2 _A deep",
          "FTM / INDI / Indi 1 / (0 @I1@ INDI)|1 _B shallow|1 _C next"}},
        {"_RTWV_FROM names the program of the group that follows it, up to a handled line",
         {"0 @I1@ INDI", "1 _RTWV_FROM PAF", "1 _UID 1", "1 _RTWV_FROM Legacy", "1 _UID 2",
          "1 SEX M", "1 _UID 3"},
         {"PAF / INDI / Indi 1 / (0 @I1@ INDI)|1 _UID 1",
          "Legacy / INDI / Indi 1 / (0 @I1@ INDI)|1 _UID 2",
          "FTM / INDI / Indi 1 / (0 @I1@ INDI)|1 _UID 3"}},
    };
    for (const KeepCase& k : cases) {
        SCOPED_TRACE(k.what);
        ReaderRun run;
        run.load.options.PUNT = 1;
        ASSERT_TRUE(run.readText(File(k.body)));
        EXPECT_EQ(Groups(run.slot()), OneString(k.groups));
    }
}

TEST(PreservedTags, HeaderLinesAndDataStayApart)
{
    ReaderRun run;
    run.load.options.PUNT = 1;
    ASSERT_TRUE(run.readText(Header("FTM") +
                             Ged({"2 _TREE Main", "1 _HME x", "0 @I1@ INDI", "1 NAME Ann /Lee/",
                                  "1 BIRT", "2 _XYZ a", "2 DATE 1900", "0 TRLR"})));
    EXPECT_EQ(Groups(run.slot()),
              OneString({"FTM / SOUR / Head / (0 HEAD)|(1 SOUR FTM)|2 _TREE Main",
                         "FTM / HEAD / Head / (0 HEAD)|1 _HME x",
                         "FTM / BIRT / Event 1 / (0 @I1@ INDI)|(1 BIRT)|2 _XYZ a"}));
    EXPECT_EQ(run.name(1).Surname.toString(), u"Lee");
    EXPECT_EQ(run.event(1).Date.toString(), u"1900");
}

TEST(PreservedTags, WhenLinesAreKept)
{
    struct Case {
        const char* source;
        qint16 punt;
        bool autoPreserve;
        bool rebuild; // the project read back from its own export
        bool kept;
    } cases[] = {
        {"FTM", 1, false, false, true},     {"FTM", 0, true, false, false},
        {"Legacy", 0, true, false, true},   {"FAMILY_HISTORIAN", 0, true, false, true},
        {"Legacy", 0, false, false, false}, {"RTWV", 0, false, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 PUNT %2 auto %3 rebuild %4")
                         .arg(QString::fromLatin1(k.source))
                         .arg(k.punt)
                         .arg(k.autoPreserve)
                         .arg(k.rebuild)
                         .toStdString());
        ReaderRun run;
        run.load.options.PUNT = k.punt;
        // The report engine on its own keeps those programs' tags; the editor does not.
        run.context.flags().reportEmbedded = !k.autoPreserve;
        run.load.RebuildActive = k.rebuild;
        ASSERT_TRUE(run.readText(File({"0 @I1@ INDI", "1 _UID 7", "1 _UID 8"}, k.source)));
        EXPECT_EQ(run.slot().TagRecords.count(), k.kept ? 1 : 0);
        // Lines left out are counted in the processing report.
        const QString notices = EnglishOf(run.load.notices).join(u'\n');
        EXPECT_EQ(notices.contains(u"Lines with unrecognised tags left out: 2. The import option"),
                  !k.kept)
            << notices.toStdString();
    }
}

// The report names the tags of the lines left out, the most frequent first; tags too long for
// a tag key are counted too. A child's relationship to a parent is read into the child's link,
// not left out. Kept, the same lines are counted as kept.
TEST(PreservedTags, LinesLeftOutAreCountedByTag)
{
    const QString file = File({"0 @I1@ INDI", "1 _UID 7", "1 FACT Miller", "2 TYPE Trade",
                               "1 _UID 8", "1 _VERYLONGTAG x", "1 NAME Ann /Roe/", "1 FAMC @F1@",
                               "0 @F1@ FAM", "1 CHIL @I1@", "2 _FREL Adopted", "2 _MREL Natural"},
                              "TEST");
    ReaderRun kept;
    ASSERT_TRUE(kept.readText(file));
    EXPECT_EQ(kept.load.dropped.total, 0);
    EXPECT_EQ(kept.load.kept.total, 7);
    EXPECT_TRUE(
        EnglishOf(kept.load.notices)
            .contains(u"Lines with unrecognised tags kept: 7. The editor does not show them in its "
                      u"windows; "
                      u"they stay with their records and are written back when the project is "
                      u"exported as "
                      u"GEDCOM. By tag: _UID 2, FACT 1, TYPE 1, _FREL 1, _MREL 1, _VERYLONGTAG 1."))
        << EnglishOf(kept.load.notices).join(u'\n').toStdString();

    ReaderRun run;
    run.load.options.PUNT = 0;
    ASSERT_TRUE(run.readText(file));
    EXPECT_EQ(run.load.dropped.total, 5);
    EXPECT_FALSE(run.load.dropped.preserving);
    const std::vector<std::pair<QString, qint64>> expected = {
        {"_UID", 2}, {"FACT", 1}, {"TYPE", 1}, {"_VERYLONGTAG", 1}};
    EXPECT_EQ(run.load.dropped.byTag, expected);
    EXPECT_TRUE(
        EnglishOf(run.load.notices)
            .contains(u"Lines with unrecognised tags left out: 5. The import option \"Preserve "
                      u"unrecognized "
                      u"tags\" keeps them. By tag: _UID 2, FACT 1, TYPE 1, _VERYLONGTAG 1."))
        << EnglishOf(run.load.notices).join(u'\n').toStdString();
}

TEST(PreservedTags, LinesNothingCanOwnAreCounted)
{
    ReaderRun run;
    run.load.options.PUNT = 1;
    ASSERT_TRUE(run.readText(File({"0 _PLAC_DEFN", "1 PLAC Paris", "1 _CODE 75", "2 _SUB x"})));
    EXPECT_EQ(run.slot().TagRecords.count(), 0);
    EXPECT_TRUE(EnglishOf(run.load.notices)
                    .contains(u"Lines with unrecognised tags left out: 2. No record or structure "
                              u"above them can keep "
                              u"them. By tag: _CODE 1, _SUB 1."))
        << EnglishOf(run.load.notices).join(u'\n').toStdString();
}

// The end of the file is handled once: its report line is not repeated.
TEST(PreservedTags, EndOfFileReportsOnce)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(File({"0 @I1@ INDI", "1 _UID 7"})));
    EXPECT_EQ(EnglishOf(run.load.notices).filter(u"unrecognised").size(), 1)
        << EnglishOf(run.load.notices).join(u'\n').toStdString();
}

// The options that join continuation lines leave the lines of a group as they are.
TEST(PreservedTags, NotesOfThisProgramReadBackAsGroups)
{
    for (const auto& [unwrap, joinAtMarks] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
        SCOPED_TRACE(QStringLiteral("UNWC %1 SUNC %2").arg(unwrap).arg(joinAtMarks).toStdString());
        ReaderRun run;
        run.load.options.PUNT = 1;
        run.load.options.UNWC = qint16(unwrap);
        run.load.options.SUNC = qint16(joinAtMarks);
        ASSERT_TRUE(run.readText(File({
            "0 @I1@ INDI",
            "1 NOTE RTWV_PRESERVED_TAG [PAF] (0 @I1@ INDI)",
            "2 CONT 1 _XYZ abc",
            "1 NOTE RTWV_PRESERVED_TAG [PAF](1 BIRT)",
            "2 CONT 2 _UID 42",
            "1 _NEXT kept apart from the group read back",
            "1 NOTE RTWV_PRESERVED_TAG [RTWV](1 BIRT)",
            "2 CONT 2 _GONE x",
            "1 NOTE RTWV_PRESERVED_TAG ]broken[",
            "0 @RTWV_UNK_TAG_1@ NOTE",
            "1 CONT [FTM]",
            "1 CONT 0 @X1@ _LOC",
            "1 CONT 1 NAME Hill",
            "0 @RTWV_UNK_TAG_2@ NOTE",
            "1 CONT 0 @@X2@@ _LOC",
            "1 CONT 1 _NOTE mail@@example.org",
        })));
        SlotTables& s = run.slot();
        EXPECT_EQ(Groups(s), OneString({
                                 "PAF / INDI /  / (0 @I1@ INDI)|1 _XYZ abc",
                                 "PAF / INDI /  / (1 BIRT)|2 _UID 42",
                                 "FTM / INDI / Indi 1 / (0 @I1@ INDI)|1 _NEXT kept apart from the "
                                 "group read back",
                                 " /  /  / ",
                                 "FTM /  /  / 0 @X1@ _LOC|1 NAME Hill",
                                 " /  /  / 0 @X2@ _LOC|1 _NOTE mail@example.org",
                             }));
        EXPECT_EQ(s.TagRecords[1].ContextNumber, 1);
        // None of them became a note of the individual or a note record.
        EXPECT_EQ(s.NoteRecords.count(), 0);
        EXPECT_TRUE(run.indi(1).NoteRows.isEmpty());
    }
}

TEST(PreservedTags, GroupsOfAMergedFileAreNotTakenIn)
{
    ReaderRun run;
    run.store.setActiveSlot(1);
    run.load.MergeIdPrefix = QStringLiteral("M1_");
    run.load.options.PUNT = 1;
    ASSERT_TRUE(
        run.readText(File({"0 @RTWV_UNK_TAG_1@ NOTE", "1 CONT [FTM]", "1 CONT 0 @X1@ _LOC"})));
    ASSERT_EQ(run.slot().TagRecords.count(), 1);
    EXPECT_TRUE(run.slot().TagRecords[1].Lines.isEmpty());
    EXPECT_EQ(run.slot().NoteRecords.count(), 0);
}

TEST(PreservedTags, ThousandsOfUnknownTagsLoadInLinearTime)
{
    auto file = [](int people) {
        QString text = Header("FTM");
        for (int i = 1; i <= people; ++i) {
            text += QStringLiteral("0 @I%1@ INDI\r\n1 _UID %1\r\n1 SEX M\r\n1 _MARK %1\r\n"
                                   "2 _SUB x\r\n0 @X%1@ _LOC\r\n1 _A 1\r\n1 _B 2\r\n")
                        .arg(i);
        }
        return text + QStringLiteral("0 TRLR\r\n");
    };
    auto load = [&](int people, qint64& ms) {
        ReaderRun run;
        run.load.options.PUNT = 1;
        const QString path = run.write(file(people).toUtf8());
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(run.read(path));
        ms = timer.elapsed();
        return run.slot().TagRecords.count();
    };
    qint64 small = 0, large = 0;
    EXPECT_EQ(load(2000, small), 3 * 2000);
    EXPECT_EQ(load(16000, large), 3 * 16000);
    // Eight times the lines may take eight times as long, with room for a busy machine.
    EXPECT_LT(large, 30 * std::max<qint64>(small, 10));
}

// Giving groups back, line by line.
class PreservedWriting : public WriterTest {
protected:
    Row group(const char* origin, const char* lines)
    {
        const Row r = t().TagRecords.append();
        t().TagRecords[r].Origin = QString::fromLatin1(origin);
        t().TagRecords[r].Lines = QString::fromLatin1(lines).replace(u'|', QStringLiteral("\r\n"));
        return r;
    }
    bool written(Row r) { return t().TagRecords[r].Written != 0; }
};

TEST_F(PreservedWriting, AGroupFollowsTheLineItStoodUnder)
{
    c.writingFile = true;
    c.target = TargetGedcom55;
    // At signs: the writer doubles them in a text and not in a pointer; the stored lines hold
    // them single.
    const Row note = group("PAF", "(1 NOTE mail@example.org)|2 _X a");
    const Row link = group("PAF", "(1 _LINK @I1@)|2 _Y b");
    c.out.writeChecked(1, u"NOTE", u"mail@example.org");
    CheckForInlineTags(c, RowList({note, link}));
    c.out.writePointer(1, u"_LINK", u"I1");
    CheckForInlineTags(c, RowList({note, link}));
    EXPECT_EQ(lines(),
              (QStringList{"1 NOTE mail@@example.org", "2 _X a", "1 _LINK @I1@", "2 _Y b"}));
    EXPECT_TRUE(written(note) && written(link));

    // A value continued on CONT lines leaves its last line as the one written last.
    const Row split = group("PAF", "(1 NOTE one)|2 _Z c");
    c.out.WriteGEDCOMRecord(1, u"NOTE", u"one\r\ntwo");
    CheckForInlineTags(c, RowList({split}));
    EXPECT_EQ(lines(), (QStringList{"1 NOTE one", "2 CONT two"}));
    EXPECT_FALSE(written(split));
    SaveTags(c, 2, RowList({split}));
    EXPECT_EQ(lines(), QStringList{"2 _Z c"});
}

TEST_F(PreservedWriting, LongLinesGoOnInConcLinesThatReadBackWhole)
{
    c.writingFile = true;
    c.target = TargetGedcom55;
    QString memo;
    for (int i = 0; i < 60; ++i)
        memo += QStringLiteral("word%1 ").arg(i);
    memo = memo.trimmed();
    const Row g = t().TagRecords.append();
    t().TagRecords[g].Lines = QStringLiteral("(1 BIRT)\r\n2 _MEMO ") + memo;
    c.out.WriteGEDCOMRecord(1, u"BIRT");
    CheckForInlineTags(c, RowList({g}));
    const QStringList written = lines();
    ASSERT_GE(written.size(), 3);
    QString joined;
    for (const QString& line : written) {
        EXPECT_LE(line.size(), MaxGedcomLine);
        if (line.startsWith(u"2 _MEMO "))
            joined = line.mid(8);
        else if (line.startsWith(u"3 CONC "))
            joined += line.mid(7);
    }
    EXPECT_EQ(joined, memo);

    ReaderRun back;
    back.load.options.PUNT = 1;
    ASSERT_TRUE(back.readText(Header("FTM") + QStringLiteral("0 @I1@ INDI\r\n") +
                              written.join(QStringLiteral("\r\n")) +
                              QStringLiteral("\r\n0 TRLR\r\n")));
    ASSERT_EQ(back.slot().TagRecords.count(), 1);
    EXPECT_TRUE(back.slot().TagRecords[1].Lines.view().endsWith(QStringLiteral("2 _MEMO ") + memo));
}

TEST_F(PreservedWriting, TargetsAndOptionsThatWriteNothing)
{
    c.writingFile = true;
    const Row g = group("PAF", "(1 BIRT)|2 _UID 42");
    c.out.WriteGEDCOMRecord(1, u"BIRT");
    // The minimal target writes nothing inline, yet a structure's end still gives it back.
    c.target = TargetGedcom55Minimal;
    CheckForInlineTags(c, RowList({g}));
    EXPECT_FALSE(written(g));
    SaveTags(c, 2, RowList({g}));
    EXPECT_EQ(lines(), (QStringList{"1 BIRT", "2 _UID 42"}));

    const Row other = group("PAF", "(1 BIRT)|2 _UID 43");
    c.target = TargetRootweave;
    c.settings.unknownTags = 0;
    c.out.WriteGEDCOMRecord(1, u"BIRT");
    CheckForInlineTags(c, RowList({other}));
    SaveTags(c, 2, RowList({other}));
    c.settings.unknownTags = 1;
    c.flags.mergeAnalysisMode = true;
    CheckForInlineTags(c, RowList({other}));
    SaveTags(c, 2, RowList({other}));
    EXPECT_EQ(lines(), QStringList{"1 BIRT"});
    EXPECT_FALSE(written(other));
}

TEST_F(PreservedWriting, AsNotesAtTheLevelOfTheStructure)
{
    c.writingFile = true;
    c.target = TargetGedcom55;
    c.settings.unknownTags = 2;
    const Row own = group("FTM", "(0 @I1@ INDI)|1 _UID 7");
    const Row event = group("FTM", "(0 @I1@ INDI)|(1 BIRT)|2 _XYZ a");
    SaveTags(c, 0, RowList({own}));
    SaveTags(c, 2, RowList({event}));
    EXPECT_EQ(OneString(lines()),
              OneString({"1 NOTE RTWV_PRESERVED_TAG [FTM](0 @@I1@@ INDI)", "2 CONT 1 _UID 7",
                         "2 NOTE RTWV_PRESERVED_TAG [FTM](0 @@I1@@ INDI)", "3 CONT (1 BIRT)",
                         "3 CONT 2 _XYZ a"}));
    // Given back once per export.
    SaveTags(c, 2, RowList({own, event}));
    EXPECT_TRUE(lines().isEmpty());
}

// Import, own-dialect export, import again.
class PreservedRoundTrip : public ::testing::Test {
protected:
    ReaderRun first;
    ReaderRun second;
    LetterTest letters{QLocale(QLocale::English, QLocale::UnitedStates)};
    PhraseTable phrases = PhraseTable::englishUS();
    TextLookup gui;
    DateParserContext dates{letters, phrases, gui, false};

    // The project read by `from` exported in the own dialect and character set; the file's
    // bytes.
    QByteArray exportFirst(ReaderRun& from, ExportCharSet charSet, int unknownTags = 1)
    {
        ExportOutcome outcome;
        return exportAs(from, TargetRootweave, outcome, charSet, unknownTags);
    }
    // The same for an export target, with what the export told.
    QByteArray exportAs(ReaderRun& from, int target, ExportOutcome& outcome,
                        ExportCharSet charSet = ExportCharSet::Utf8, int unknownTags = 1)
    {
        ExportJob job(from.store);
        job.target = target;
        job.settings.charSet = charSet;
        job.settings.unknownTags = qint16(unknownTags);
        job.flags.gedExportActive = true;
        job.dates = &dates;
        const QString path = from.dir.filePath(QStringLiteral("export.ged"));
        outcome = SaveGed(job, path);
        EXPECT_EQ(outcome.status, ExportStatus::Written);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The groups without their context lines, which the reader makes anew from the lines the
// writer wrote (an event written "1 BIRT Y" gives the context "(1 BIRT Y)").
std::string KeptLines(SlotTables& s)
{
    QStringList groups = GroupList(s);
    for (QString& g : groups)
        g.remove(QRegularExpression(QStringLiteral("\\([^|]*\\)\\|")));
    groups.sort();
    return OneString(groups);
}

std::string SortedGroups(SlotTables& s)
{
    QStringList groups = GroupList(s);
    groups.sort();
    return OneString(groups);
}

TEST_F(PreservedRoundTrip, OwnDialectGivesTheSameGroupsBackInEveryCharacterSet)
{
    first.load.options.PUNT = 1;
    ASSERT_TRUE(first.read(rw::test::FixturePath("/gedcom/preserved-roundtrip.ged")));
    ASSERT_EQ(first.slot().TagRecords.count(), 20);
    const std::string kept = KeptLines(first.slot());
    for (ExportCharSet set : {ExportCharSet::Unicode, ExportCharSet::Utf8, ExportCharSet::Ansel}) {
        SCOPED_TRACE(ExportCharSetName(set).toStdString());
        const QByteArray bytes = exportFirst(first, set);
        // The kept lines go through the export's character set like every other line: "Müller"
        // in ANSEL has the diaeresis (E8) before its letter.
        if (set == ExportCharSet::Ansel) {
            EXPECT_TRUE(bytes.contains("\r\n2 _FAMNAME M\xe8uller\r\n"));
        }
        ReaderRun again;
        again.load.options.PUNT = 1;
        ASSERT_TRUE(again.read(again.write(bytes)));
        EXPECT_EQ(KeptLines(again.slot()), kept);
        EXPECT_EQ(again.event(1).Date.toString(), first.event(1).Date.toString());
        // Once written by this program, a file gives the same groups every time.
        ReaderRun third;
        third.load.options.PUNT = 1;
        ASSERT_TRUE(third.read(third.write(exportFirst(again, set))));
        EXPECT_EQ(SortedGroups(third.slot()), SortedGroups(again.slot()));
    }
}

TEST_F(PreservedRoundTrip, TheProjectRebuildKeepsEveryGroup)
{
    first.load.options.PUNT = 1;
    ASSERT_TRUE(first.read(rw::test::FixturePath("/gedcom/preserved-roundtrip.ged")));
    const std::string kept = KeptLines(first.slot());
    ProjectState state;
    state.ProjectFile = first.dir.filePath(QStringLiteral("family.rtwv"));
    state.ProjectBaseName = QStringLiteral("family");
    state.ProjectFolder = first.dir.path() + u'/';
    ProjectProgress progress;
    ProjectHooks hooks;
    ProjectFiles files{first.context, first.store, state, progress, hooks};
    ASSERT_EQ(RebuildProject(files, &dates), RebuildEnd::Rebuilt);
    EXPECT_EQ(KeptLines(first.slot()), kept);
}

// Origin and kept lines of every group, sorted: what must survive whatever owns it.
std::string OriginsAndLines(SlotTables& s)
{
    QStringList groups;
    for (Row r = 1; r <= s.TagRecords.count(); ++r) {
        QString kept = s.TagRecords[r].Origin.toString();
        const QString lines = s.TagRecords[r].Lines.toString();
        for (QStringView line : QStringView(lines).split(u"\r\n"))
            if (!line.startsWith(u'('))
                kept += u'|' + line.toString();
        groups << kept;
    }
    groups.sort();
    return OneString(groups);
}

TEST_F(PreservedRoundTrip, OtherProgramsFilesKeepEveryPreservedLine)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = TestdataFiles();
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        ReaderRun original;
        original.load.options.PUNT = 1;
        if (!original.read(path) || original.slot().TagRecords.isEmpty())
            continue; // refused (GEDCOM 7) or nothing kept
        ReaderRun again;
        again.load.options.PUNT = 1;
        ASSERT_TRUE(again.read(again.write(exportFirst(original, ExportCharSet::Utf8))));
        EXPECT_EQ(OriginsAndLines(again.slot()), OriginsAndLines(original.slot()));
        EXPECT_EQ(again.slot().IndiRecords.count(), original.slot().IndiRecords.count());
    }
}

TEST_F(PreservedRoundTrip, GroupsWrittenAsNotesComeBackWithTheirLines)
{
    first.load.options.PUNT = 1;
    ASSERT_TRUE(first.read(rw::test::FixturePath("/gedcom/preserved-roundtrip.ged")));
    const QByteArray bytes = exportFirst(first, ExportCharSet::Utf8, 2);
    second.load.options.PUNT = 1;
    ASSERT_TRUE(second.read(second.write(bytes)));
    // Inline matches go out as found in the own dialect; the rest as notes, whose groups come
    // back with origin and lines.
    QStringList linesBefore, linesAfter;
    for (Row r = 1; r <= first.slot().TagRecords.count(); ++r)
        linesBefore << first.slot().TagRecords[r].Origin.toString() + u'/' +
                           first.slot().TagRecords[r].Lines.toString();
    // A group that stood under an event line goes out right after it, and comes back under
    // the line as written, with the occurred mark the target gives it.
    for (Row r = 1; r <= second.slot().TagRecords.count(); ++r)
        linesAfter << second.slot().TagRecords[r].Origin.toString() + u'/' +
                          second.slot().TagRecords[r].Lines.toString().replace(
                              QRegularExpression(QStringLiteral("^\\((1 [A-Z]+) Y\\)"),
                                                 QRegularExpression::MultilineOption),
                              QStringLiteral("(\\1)"));
    linesBefore.sort();
    linesAfter.sort();
    EXPECT_EQ(OneString(linesAfter), OneString(linesBefore)) << bytes.toStdString();
}

// Some programs hang pictures on a place or a note, which list no media here: the object, in
// place or linked, is kept with the lines below it and written back where it stood, and the
// import counts it among the lines it kept.
TEST_F(PreservedRoundTrip, ObjectsOfStructuresWithoutMediaComeBackWhereTheyStood)
{
    first.load.options.PUNT = 1;
    ASSERT_TRUE(first.readText(File({"0 @I1@ INDI", "1 BIRT", "2 PLAC Town", "3 OBJE",
                                     "4 FILE hall.jpg", "4 TITL Town hall", "1 NOTE A letter",
                                     "2 OBJE @M1@", "0 @M1@ OBJE", "1 FILE letter.jpg"})));
    EXPECT_EQ(first.slot().MediaRecords.count(), 1); // only the record
    EXPECT_EQ(first.load.kept.total, 4);
    const QByteArray bytes = exportFirst(first, ExportCharSet::Utf8);
    EXPECT_TRUE(bytes.contains("2 PLAC Town\r\n3 _RTWV_FROM FTM\r\n3 OBJE\r\n4 FILE hall.jpg\r\n"
                               "4 TITL Town hall\r\n"))
        << bytes.toStdString();
    second.load.options.PUNT = 1;
    ASSERT_TRUE(second.read(second.write(bytes)));
    EXPECT_EQ(OriginsAndLines(second.slot()), OriginsAndLines(first.slot()));
    EXPECT_EQ(second.slot().MediaRecords.count(), 1);

    ReaderRun dropping;
    dropping.load.options.PUNT = 0;
    ASSERT_TRUE(dropping.readText(File({"0 @I1@ INDI", "1 BIRT", "2 PLAC Town", "3 OBJE @M1@"})));
    EXPECT_EQ(dropping.load.dropped.total, 1);
}

// An object may name several files (GEDCOM 5.5.1): the object holds the first with its form
// and title, and each further file is kept with its own lines, written back below the object.
TEST_F(PreservedRoundTrip, FurtherFilesOfAnObjectComeBackWithTheirFormAndTitle)
{
    first.load.options.PUNT = 1;
    ASSERT_TRUE(first.readText(
        File({"0 @I1@ INDI", "1 OBJE @M1@", "0 @M1@ OBJE", "1 FILE front.jpg", "2 FORM jpg",
              "2 TITL Front", "1 FILE back.png", "2 FORM png", "2 TITL Back"})));
    ASSERT_EQ(first.slot().MediaRecords.count(), 1);
    const MediaRecord& object = first.slot().MediaRecords[1];
    EXPECT_EQ(object.File, u"front.jpg");
    EXPECT_EQ(object.Format, u"jpg");
    EXPECT_EQ(object.Title, u"Front");
    EXPECT_EQ(first.load.kept.total, 3);
    const QByteArray bytes = exportFirst(first, ExportCharSet::Utf8);
    EXPECT_TRUE(bytes.contains("1 FILE back.png\r\n2 FORM png\r\n2 TITL Back\r\n"))
        << bytes.toStdString();
    second.load.options.PUNT = 1;
    ASSERT_TRUE(second.read(second.write(bytes)));
    EXPECT_EQ(OriginsAndLines(second.slot()), OriginsAndLines(first.slot()));
    EXPECT_EQ(second.slot().MediaRecords[1].File, u"front.jpg");
}

// A kept line below a line the export leaves out (a link to a family the file lacks, a call
// number's form) has no place in its structure: it goes out as a note record, never levels
// below the line written last.
TEST_F(PreservedRoundTrip, KeptLinesBelowALineLeftOutKeepTheLevelsWellFormed)
{
    first.load.options.PUNT = 1;
    ASSERT_TRUE(first.readText(File(
        {"0 @I1@ INDI", "1 ADOP", "2 FAMC @VOID@", "3 ADOP BOTH", "4 PHRASE Adoption phrase",
         "2 NOTE after the link", "0 @S1@ SOUR", "1 REPO @R1@", "2 CALN 12", "3 MEDI Book",
         "4 PHRASE Booklet", "2 NOTE after the call number", "0 @R1@ REPO", "1 NAME Archive"})));
    const QByteArray bytes = exportFirst(first, ExportCharSet::Utf8);
    int previous = -1;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const int level = line.left(line.indexOf(' ')).toInt();
        EXPECT_LE(level, previous + 1) << line.toStdString() << "\n" << bytes.toStdString();
        previous = level;
    }
    EXPECT_TRUE(bytes.contains("3 MEDI Book\r\n4 _RTWV_FROM FTM\r\n4 PHRASE Booklet"))
        << bytes.toStdString();
    second.load.options.PUNT = 1;
    ASSERT_TRUE(second.read(second.write(bytes)));
    EXPECT_EQ(OriginsAndLines(second.slot()), OriginsAndLines(first.slot()));
}

// GEDCOM 7's null pointer @VOID@ points to no record: the line and the lines below it are kept
// as they stand, never taken as a link to a missing record, in the import and in the import of
// the own export; another program's file gets no such pointer and is told of it.
TEST_F(PreservedRoundTrip, ANullPointerIsKeptAsItsLinesNeverAsALink)
{
    const QString file = Ged({"0 HEAD",        "1 GEDC",        "2 VERS 7.0",
                              "1 SOUR Maker",  "0 @I1@ INDI",   "1 NAME Ann /Roe/",
                              "1 FAMC @VOID@", "2 PEDI FOSTER", "1 FAMS @F1@",
                              "1 ASSO @VOID@", "2 ROLE FRIEND", "1 ASSO @VOID@",
                              "2 ROLE NGHBR",  "1 ALIA @VOID@", "1 ADOP",
                              "2 FAMC @VOID@", "3 ADOP BOTH",   "0 @F1@ FAM",
                              "1 HUSB @I1@",   "1 CHIL @VOID@", "2 PHRASE Second child",
                              "0 TRLR"});
    const auto expectNoLink = [](ReaderRun& run) {
        SlotTables& s = run.slot();
        EXPECT_EQ(s.FamcLinkRecords.count(), 0);
        EXPECT_EQ(s.AssoRecords.count(), 0);
        ASSERT_EQ(s.FamRecords.count(), 1);
        EXPECT_TRUE(s.FamRecords[1].ChildIds.isEmpty());
        EXPECT_TRUE(s.IndiRecords[1].Rare->AliasIds.isEmpty());
        for (Row e = 1; e <= s.EventRecords.count(); ++e) {
            EXPECT_TRUE(s.EventRecords[e].Rare->FamcId.isEmpty());
            EXPECT_TRUE(s.EventRecords[e].Rare->AdoptedBy.isEmpty());
        }
        EXPECT_FALSE(EnglishOf(run.load.notices)
                         .join(u' ')
                         .contains(u"Links to records that are not in the file"));
    };
    first.load.options.PUNT = 1;
    ASSERT_TRUE(first.readText(file));
    expectNoLink(first);
    const QByteArray own = exportFirst(first, ExportCharSet::Utf8);
    for (const char* lines :
         {"1 FAMC @VOID@\r\n2 PEDI FOSTER\r\n",
          "1 ASSO @VOID@\r\n2 ROLE FRIEND\r\n1 ASSO @VOID@\r\n2 ROLE NGHBR\r\n",
          "2 FAMC @VOID@\r\n3 ADOP BOTH\r\n", "1 CHIL @VOID@\r\n2 PHRASE Second child\r\n"})
        EXPECT_TRUE(own.contains(lines)) << lines << "\n" << own.toStdString();
    second.load.options.PUNT = 1;
    ASSERT_TRUE(second.read(second.write(own)));
    expectNoLink(second);
    EXPECT_EQ(OriginsAndLines(second.slot()), OriginsAndLines(first.slot()));

    ExportOutcome told;
    const QByteArray other = exportAs(first, TargetGedcom551, told);
    EXPECT_FALSE(other.contains("VOID")) << other.toStdString();
    EXPECT_FALSE(other.contains("FOSTER")) << other.toStdString();
    EXPECT_EQ(told.missing.count, 6);
    EXPECT_TRUE(told.missing.shown.contains(QStringLiteral("FAMC @VOID@")));
}

// Lines kept under a note in place, under a note record, under a pointer to one, and below an
// unknown tag whatever their own tags (a PLAC with its MAP) go back where they stood, in the own
// dialect and for another program, as the import's notice promises: no note record of their own
// at the file's end, no copy of the note's text.
TEST_F(PreservedRoundTrip, KeptLinesUnderNotesAndUnknownTagsComeBackInPlace)
{
    first.load.options.PUNT = 1;
    ASSERT_TRUE(first.readText(File(
        {"0 @I1@ INDI", "1 NAME John /Smith/", "1 NOTE A note in place",
         "2 CONT with a second line", "2 _NSTY Y", "1 NOTE @N1@", "2 _LNK under the pointer",
         "1 _MILT", "2 PLAC Camp", "3 MAP", "4 LATI N5.0", "4 LONG E3.0", "2 NOTE about the camp",
         "1 SEX M", "0 @N1@ NOTE A shared note", "1 _SNX kept in the note"})));
    const char* inPlace[] = {"1 NOTE A note in place\r\n2 CONT with a second line\r\n",
                             "2 _NSTY Y\r\n1 NOTE @N1@\r\n",
                             "1 NOTE @N1@\r\n",
                             "2 _LNK under the pointer\r\n",
                             "1 _MILT\r\n2 PLAC Camp\r\n3 MAP\r\n4 LATI N5.0\r\n4 LONG E3.0\r\n2 "
                             "NOTE about the camp\r\n",
                             "0 @N1@ NOTE A shared note\r\n",
                             "1 _SNX kept in the note\r\n"};
    for (const int target : {TargetRootweave, TargetGedcom551}) {
        SCOPED_TRACE(target);
        ExportOutcome outcome;
        QByteArray bytes = exportAs(first, target, outcome);
        bytes.replace("2 _RTWV_FROM FTM\r\n", "").replace("1 _RTWV_FROM FTM\r\n", "");
        EXPECT_FALSE(bytes.contains("RTWV_UNK_TAG")) << bytes.toStdString();
        EXPECT_EQ(bytes.count("A note in place"), 1) << bytes.toStdString();
        for (const char* lines : inPlace)
            EXPECT_TRUE(bytes.contains(lines)) << lines << "\n" << bytes.toStdString();
    }
    // The camp's place is no place of the record's: nothing took its coordinates.
    EXPECT_EQ(first.slot().PlaceLibrary.count(), 0);
    second.load.options.PUNT = 1;
    ASSERT_TRUE(second.read(second.write(exportFirst(first, ExportCharSet::Utf8))));
    EXPECT_EQ(OriginsAndLines(second.slot()), OriginsAndLines(first.slot()));
}

} // namespace
} // namespace rw::test
