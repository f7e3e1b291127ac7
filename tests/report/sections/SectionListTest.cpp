// The section list: the section control file read, completed and written, the volumes it
// makes and which custom sections a run includes.
#include "report/options/SectionList.h"
#include "core/ReportMarks.h"
#include "platform/TextFile.h"
#include "report/options/ReportOptions.h"
#include "report/run/OutputDocuments.h"
#include "report/run/SectionMembership.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Lines are joined with CR LF and no line end follows the last one, in UTF-8 without a mark, so
// the loader is also given files unlike those it writes itself. The return type has to be void
// because ASSERT_TRUE leaves the function with a plain return. WriteOnly truncates, so a test can
// use one path for several cases, and the destructor closes the file before the caller loads it.
void WriteLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
}

// Keeps the order of the rows, so comparing two results checks the sequence as well as which
// sections are there.
std::vector<qint16> Sects(const SectionList& list)
{
    std::vector<qint16> out;
    for (const SectionEntry& row : list.rows)
        out.push_back(row.SECT);
    return out;
}

// The 27 standard sections in their order.
std::vector<qint16> StandardCodes()
{
    return {FrontPageSection,        ContentsSection,
            IntroductionSection,     PaternalAncestrySection,
            MaternalAncestrySection, DescendantsChartSection,
            DirectRelationsCode,     IndirectRelationsCode,
            AssociatedSectionCode,   AssociatedIndividualsCode,
            UnconnectedSectionCode,  UnconnectedIndividualsCode,
            FamilyTreesSection,      PhotographsSection,
            PlacesOfRestSection,     DocumentsSection,
            NotesSectionCode,        SourcesSectionCode,
            NameDerivationsSection,  OccupationIndexSection,
            PlaceIndexSection,       AtlasSection,
            DateIndexSection,        AnniversaryIndexSection,
            CausesOfDeathSection,    RelationshipPathsSection,
            IndividualIndexSection};
}

TEST(SectionList, AMissingOrOldFileBecomesTheStandardSetWrittenBack)
{
    QTemporaryDir dir;
    // The first pass has no file at all, the second has one without a LOGICVER line. The names
    // differ because the first pass leaves a current file behind in the same folder.
    for (const bool old : {false, true}) {
        const QString path =
            dir.filePath(old ? QStringLiteral("old.sec") : QStringLiteral("rtps.sec"));
        if (old)
            WriteLines(path, {QStringLiteral("TITLE:no version and no rows")});
        // A fresh list for each pass, so the second cannot succeed on rows left by the first.
        SectionList list;
        const SectionFileOutcome outcome = LoadAppendixConfig(path, list);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.warnings.isEmpty());
        EXPECT_EQ(Sects(list), StandardCodes());
        EXPECT_EQ(list.rows[0].TITLE, QStringLiteral("Front Page"));
        // Written in UTF-16LE with its mark, and read back as a current file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("\xFF\xFE"));
        const TextFileLines lines = ReadTextFileLines(path, true);
        // Stops here on a shorter file, since the next check indexes the first line.
        ASSERT_GE(lines.lines.size(), 2);
        EXPECT_EQ(lines.lines[0], QStringLiteral("LOGICVER:3"));
    }
}

TEST(SectionList, AFileThatCannotBeRenewedEndsWithTheStandardSetAndAWarning)
{
    // The folder does not exist: the completed set cannot be written, and reading again would
    // never see a current file.
    SectionList list;
    const SectionFileOutcome outcome =
        LoadAppendixConfig(QStringLiteral("/nonexistent-folder-of-the-test/rtps.sec"), list);
    // Failing to write is no error for the caller: ok stays true, the list is usable and the
    // failure shows up as exactly one warning.
    EXPECT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.warnings.size(), 1);
    EXPECT_EQ(Sects(list), StandardCodes());
}

TEST(SectionList, RowsRoundTripAndTheMissingStandardRowsAreInserted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("set.con"));
    SectionList list;
    // On an empty list this fills in all 27 standard rows, and the fixed positions used below rely
    // on that order: index 21 is the Atlas.
    CheckAppendComplete(list);
    // Atlas deleted; a custom section after the Front Page; a volume break before the Notes.
    list.rows.erase(list.rows.begin() + 21);
    SectionEntry custom;
    custom.SECT = 101;
    // The file holds KEY:value lines, so a colon within the value must survive reading. The
    // semicolon and the umlaut in NAME test the same for that field.
    custom.TITLE = QStringLiteral("A note: on colons");
    custom.FILE = QStringLiteral("preface.txt");
    custom.NAME = QStringLiteral("Weber; Köhler");
    custom.OCC = QStringLiteral("Weaver");
    custom.INACT = 3;
    list.rows.insert(list.rows.begin() + 1, custom);
    SectionEntry volume;
    volume.SECT = 1091;
    // The separator in FILE is what marks the row as a volume break; isVolumeBreak() is checked on
    // it after reading.
    volume.FILE = QString(ListSep);
    volume.NAME = QStringLiteral("The Sources");
    // The Notes stood at index 16 and moved to 17 when the custom row went in at 1, so inserting
    // at 17 puts the break directly before them.
    list.rows.insert(list.rows.begin() + 17, volume);
    // Index 7 is now the Direct Relations row, a standard one. Its RepeatIntro and FILE are kept
    // in the file while its OCC is dropped, unlike the OCC of the custom row.
    list.rows[7].RepeatIntro = true;
    list.rows[7].FILE = QStringLiteral("intro 700.txt");
    list.rows[7].OCC = QStringLiteral("never written for a standard row");
    list.AutoAppendices = 1;
    ASSERT_TRUE(SaveAppendixConfig(path, list));

    SectionList read;
    ASSERT_TRUE(LoadAppendixConfig(path, read).ok);
    // 27 standard rows less the Atlas, plus the custom row and the break, make 28. Loading a
    // current file therefore does not add the missing standard row; only the explicit completion
    // below does.
    ASSERT_EQ(read.size(), 28);
    EXPECT_EQ(read.AutoAppendices, 1);
    EXPECT_EQ(read.rows[1].TITLE, custom.TITLE);
    EXPECT_EQ(read.rows[1].NAME, custom.NAME);
    EXPECT_EQ(read.rows[1].OCC, custom.OCC);
    EXPECT_EQ(read.rows[1].INACT, 3);
    EXPECT_TRUE(read.rows[17].isVolumeBreak());
    EXPECT_TRUE(read.rows[7].RepeatIntro);
    EXPECT_EQ(read.rows[7].FILE, QStringLiteral("intro 700.txt"));
    EXPECT_TRUE(read.rows[7].OCC.isEmpty());
    EXPECT_FALSE(SectionFileLines(read).contains(QStringLiteral("DEFAULT:0")));

    // Completion puts the Atlas back in front of the first row above 1600.
    CheckAppendComplete(read);
    ASSERT_EQ(read.size(), 29);
    const auto atlas = std::find_if(read.rows.begin(), read.rows.end(),
                                    [](const SectionEntry& r) { return r.SECT == AtlasSection; });
    // Must hold before the iterator is dereferenced and advanced.
    ASSERT_NE(atlas, read.rows.end());
    EXPECT_EQ((atlas + 1)->SECT, DateIndexSection);
    EXPECT_EQ(atlas->TITLE, QStringLiteral("Atlas"));
    // A complete list stays as it is.
    const std::vector<qint16> before = Sects(read);
    CheckAppendComplete(read);
    EXPECT_EQ(Sects(read), before);
}

TEST(SectionList, EdgesOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rtps.sec"));
    SectionList list;
    // A current file without rows is an empty list, not the standard set.
    WriteLines(path, {QStringLiteral("LOGICVER:3")});
    ASSERT_TRUE(LoadAppendixConfig(path, list).ok);
    EXPECT_EQ(list.size(), 0);
    // SECT 0 places a row between the Relationship Paths and the Index of Individuals.
    WriteLines(path, {QStringLiteral("LOGICVER:3"), QStringLiteral("SECT:0"),
                      QStringLiteral("FILE:x.txt"), QStringLiteral("MAPSPAGE:0")});
    ASSERT_TRUE(LoadAppendixConfig(path, list).ok);
    ASSERT_EQ(list.size(), 1);
    // The file gives no DEFAULT, and the zero code is replaced by 2001 on reading.
    EXPECT_EQ(list.rows[0].SECT, 2001);
    // A MAPSPAGE of 0 is raised to 1.
    EXPECT_EQ(list.MapsPerPage, 1);
    // A standard row of no known section, and a number that is none, are refused by name.
    WriteLines(path, {QStringLiteral("LOGICVER:3"), QStringLiteral("SECT:110"),
                      QStringLiteral("DEFAULT:110")});
    SectionFileOutcome outcome = LoadAppendixConfig(path, list);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("unknown section 110")))
        << outcome.error.toStdString();
    WriteLines(path, {QStringLiteral("LOGICVER:3"), QStringLiteral("SECT:ten")});
    outcome = LoadAppendixConfig(path, list);
    EXPECT_FALSE(outcome.ok);
    // Line numbers in messages count from one: the bad SECT is the second line written.
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("line 2")));
}

TEST(SectionList, VolumesCountOnlyBreaksBetweenContent)
{
    // Rows: c content, e empty, | break.
    const struct {
        // A break counts when content stands before it and more content follows, and breaks with
        // only empty rows between them count once. In "c|ee|c|" the first two breaks merge into
        // one and the last has nothing after it, which gives 1.
        const char* rows;
        qint32 breaks;
    } cases[] = {{"ccc", 0}, {"c|c", 1},   {"c||c", 1},  {"|cc", 0}, {"cc|", 0},
                 {"c|e", 0}, {"c|e|c", 1}, {"c|c|c", 2}, {"e|c", 0}, {"c|ee|c|", 1}};
    for (const auto& c : cases) {
        SectionList list;
        const QString rows = QString::fromLatin1(c.rows);
        for (const QChar kind : rows) {
            SectionEntry row;
            row.SECT = kind == u'|' ? 1001 : 1000;
            row.FILE = kind == u'|' ? QString(ListSep) : QString();
            // The title carries the pattern letter, so the callback below can tell content from
            // empty rows by index alone.
            row.TITLE = kind;
            list.rows.push_back(row);
        }
        const qint32 breaks = CheckVolumeCount(
            list, 0, [&](qsizetype i) { return list.rows[size_t(i)].TITLE == u"c"; });
        EXPECT_EQ(breaks, c.breaks) << c.rows;
    }
}

TEST(SectionList, CustomSectionsFollowTheirRuleAndTheirNeighbours)
{
    SectionList list;
    const auto add = [&](qint16 sect, qint16 inact) {
        SectionEntry row;
        row.SECT = sect;
        // Codes divisible by ten become standard rows and the others custom ones: 1200 gets
        // DEFAULT 1200, 1201 gets 0.
        row.DEFAULT = sect % 10 == 0 ? sect : 0;
        row.INACT = inact;
        row.FILE = QStringLiteral("t.txt");
        list.rows.push_back(row);
    };
    add(100, 0);  // 0 front page, present
    add(101, 0);  // 1
    add(102, 1);  // 2
    add(1200, 0); // 3 sources, absent
    add(1201, 2); // 4 after the sources
    add(1202, 3); // 5 before the index
    add(2100, 0); // 6 index, present
    add(2101, 4); // 7 after the index, nothing below
    add(2102, 2); // 8
    ReportOptions options;
    options.IncludeCustomSections = 1;
    // Every section but the Sources counts as present, so the rows next to 1200 and those next to
    // 2100 see different neighbours.
    const SectionPresent present = [](qint16 code) { return code != SourcesSectionCode; };
    // Row 4 depends on the absent Sources above it and is left out, row 5 on the present index
    // below it and is kept. Row 7 is left out although the index above it is present, as no
    // standard section follows. Row 8 looks past the custom row 7 to the index and is kept. The
    // entries for the standard rows 0, 3 and 6 are placeholders that are not compared.
    const bool expected[] = {false, true, false, false, false, true, false, false, true};
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list.rows[size_t(i)].isStandard()) {
            EXPECT_EQ(AppInReport(list, i, options, present), expected[i]) << i;
        }
    }
    list.AutoPrefaces = 1;
    list.AutoAppendices = 1;
    PrefAppCounts counts = SetPrefAppCounts(list, options, present);
    // Rows 1, 5 and 8 are included, yet the two counts add up to only 2, so being included does
    // not by itself make a row a preface or an appendix.
    EXPECT_EQ(counts.PrefaceCount, 1);
    EXPECT_EQ(counts.AppendixCount, 1);
    // The option overrides the rule of the row: row 1 was included before and now is not, and both
    // counts fall to zero although AutoPrefaces and AutoAppendices are still 1.
    options.IncludeCustomSections = 0;
    EXPECT_FALSE(AppInReport(list, 1, options, present));
    counts = SetPrefAppCounts(list, options, present);
    EXPECT_EQ(counts.PrefaceCount + counts.AppendixCount, 0);
}

} // namespace
} // namespace rw
