// The ancestry and descendants charts of a subject with a twenty-generation pedigree whose
// parents are second cousins, and three generations of descendants with four children to a
// family: sections and groups cut to the page, continuation marks that meet, one numbering of
// the lines for the destinations and the narrative's references, the plain text, and a linked
// PDF whose every chart link lands on a destination the file defines.
#include "support/GoldenText.h"
#include "support/PdfLinks.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "press/FileTargets.h"
#include "report/charts/AncestryCharts.h"
#include "report/charts/ChartReferences.h"
#include "report/charts/DescendantChart.h"
#include "report/citations/CitationWalk.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"
#include "report/text/SentenceContext.h"
#include "support/EnglishReportTables.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace rw {
namespace {

using namespace Qt::StringLiterals;

// Every test but the cycle test builds on this fixture: the constructor fills the model from the
// GEDCOM fixture and analyses the population around subject I1. Tests must assert `loaded` first,
// because a failed load or analysis shows only there and leaves the other members unfit for
// charting.
struct Lineage {
    RunContext run;
    ReportModel model;
    ReportOptions options;
    ReportPhrases phrases;
    Population pop;
    bool loaded = false;

    Lineage()
    {
        phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
        // The options are set before the load because LoaderOptions is derived from them;
        // switching a section on later would not reach the loader.
        options.IncludeParentsAncestries = 1;
        options.IncludeDescendants = 1;
        options.IncludeIndirect = 1;
        run.flags().processActive = true;
        // The && makes the analysis run only on a model that loaded, so `loaded` is true only when
        // both steps succeeded.
        loaded = LoadModelFromGedcom(rw::test::FixturePath("/report/lineage.ged"), model,
                                     LoaderOptions(options), run)
                     .loaded &&
                 PopulationAnalysis(model, options, run, pop).Run(QStringLiteral("I1"));
        // Set a second time so that the chart or report run that follows starts with the flag on,
        // whatever the load and analysis left in it.
        run.flags().processActive = true;
    }

    // Turns a GEDCOM id such as I9 into the model's index by linear search. Persons are counted
    // from 1, so 0 can stand for "no such id".
    qint32 person(const QString& id) const
    {
        for (qint32 i = 1; i <= model.ReportIndis.count(); ++i)
            if (model.ReportIndis[i].IndiId.toString() == id)
                return i;
        return 0;
    }
};

// Builds page measures that depend on no real font, so the place where a chart is cut follows from
// the number of lines passed in.
AncestryMeasure PageOf(qint32 lines)
{
    AncestryMeasure m;
    m.paged = true;
    m.linesPerPage = lines;
    m.mainLineHeight = 12;
    m.numberColumnWidth = 30;
    m.pageWidth = 595;
    // Returns one width for each text, in the order given. Every character counts 5 units, so a
    // text of 12 characters is 60 wide.
    m.widths = [](const std::vector<QString>& texts) {
        std::vector<float> widths;
        for (const QString& text : texts)
            widths.push_back(5.f * float(text.size()));
        return widths;
    };
    return m;
}

TEST(AncestryCharts, SectionsCutToThePageMeetAtTheirContinuationMarks)
{
    Lineage l;
    ASSERT_TRUE(l.loaded);
    SentenceContext context(l.model, l.pop, l.options, l.phrases);
    // The persons are numbered before the charts are prepared, the same order in each test that
    // prepares charts directly.
    NumberReportPersons(l.model, l.pop, context.membership(), l.options,
                        GenerationOrder(l.pop, l.options, 2));
    const auto charts = PrepareAncestryCharts(context, PageOf(40), l.run);
    const AncestryChart& paternal = charts[0];
    ASSERT_TRUE(paternal.present);
    ASSERT_GT(paternal.AncSectionCount(), 1);
    // Generations of ancestors count downwards from the subject, so the first row, at -20, belongs
    // to the far end of the pedigree.
    EXPECT_EQ(paternal.rows.front().generation, -20);
    // Starts at 1 because section 0 opens the chart and continues no other line. The count leaves
    // section 0 out, hence the <= and the direct use of c as an index into `sections`.
    for (qint32 c = 1; c <= paternal.AncSectionCount(); ++c) {
        // One boundary line ends with " ...(c)": it is the root of section c, in its generation.
        qint32 boundaries = 0, own = 0;
        for (const AncChartRow& r : paternal.rows) {
            if (r.continuation == c) {
                ++boundaries;
                // The boundary line must stand in a section with a lower number, so a reader
                // following the marks always moves forward and no section can continue itself.
                EXPECT_LT(r.section, c);
                EXPECT_EQ(r.generation, paternal.sections[size_t(c)].StartGen);
            }
            own += r.section == c;
        }
        EXPECT_EQ(boundaries, 1) << "section " << c;
        EXPECT_GT(own, 0) << "section " << c;
        EXPECT_LE(paternal.sections[size_t(c)].Rows, 40);
    }
    // One numbering: every line once, 1 to the number of lines, in printing order.
    std::vector<qint32> numbers;
    for (const AncChartRow& r : paternal.rows)
        numbers.push_back(r.lineNumber);
    // After sorting, a gap or a duplicate shows as a mismatch: 1, 2, 2, 4 fails at index 2, where
    // 3 is expected.
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], qint32(i + 1));
    // The couple at the head of both parents' lines stands in both charts.
    const qint32 collapse = l.person(QStringLiteral("I9"));
    // Counts the rows of one chart that hold the shared ancestor. Exactly 1 is expected, so
    // repeating him within a chart fails just as leaving him out does.
    const auto in = [&](const AncestryChart& chart) {
        return std::count_if(chart.rows.begin(), chart.rows.end(),
                             [&](const AncChartRow& r) { return r.person == collapse; });
    };
    EXPECT_EQ(in(charts[0]), 1);
    EXPECT_EQ(in(charts[1]), 1);
    // The marks link to each other: 2c - 1 at the boundary, 2c at the root.
    for (const AncChartRow& r : paternal.rows)
        if (r.continuation == 1) {
            // The same row is rendered twice. Seen from its own section it ends with the mark
            // leading on; seen from section 1, which it heads, it begins with the mark leading
            // back. For c = 1 the link names are X1 and X2, and the visible text of the first is
            // the section number.
            const QString suffix = AncestryLineText(context, paternal, r, r.section, true);
            EXPECT_TRUE(suffix.contains(LinkStartMark + QStringLiteral("X1") + LinkTextMark +
                                        QStringLiteral("1") + LinkEndMark));
            const QString prefix = AncestryLineText(context, paternal, r, 1, true);
            EXPECT_TRUE(prefix.startsWith(u'(' + LinkStartMark + QStringLiteral("X2")));
        }
}

TEST(DescendantChart, GroupsCutToThePageAndALongGroupRunsOver)
{
    Lineage l;
    ASSERT_TRUE(l.loaded);
    SentenceContext context(l.model, l.pop, l.options, l.phrases);
    NumberReportPersons(l.model, l.pop, context.membership(), l.options,
                        GenerationOrder(l.pop, l.options, 2));
    // With 0 lines to a page the chart is not cut, which gives the full line count to compare with
    // and no groups.
    const DescendantChart whole = PrepareDescendantChart(context, 0, false, l.run);
    // The subject, his wife, 4 children with partners, 16 grandchildren with partners and 64
    // great-grandchildren.
    EXPECT_EQ(whole.DescChartLineCount(), 2 + 8 + 32 + 64);
    EXPECT_EQ(whole.DescGroupCount(), 0);
    const DescendantChart paged = PrepareDescendantChart(context, 30, true, l.run);
    ASSERT_GT(paged.DescGroupCount(), 0);
    std::map<qint32, qint32> marks;
    // Chart lines are counted from 1, so the loop runs up to and including the count.
    for (qint32 i = 1; i <= paged.DescChartLineCount(); ++i) {
        const DescChartLine& line = paged.lines[size_t(i)];
        // Matches a continuation mark at the end of a line: control characters enclose the link
        // name and the visible group number. Group 2, for example, must carry link Z3, since 2 * 2
        // - 1 = 3.
        const QRegularExpressionMatch end =
            QRegularExpression(QStringLiteral("\\x06Z(\\d+)\\x0B(\\d+)\\x0C\\)$")).match(line.Text);
        if (end.hasMatch()) {
            EXPECT_EQ(end.captured(1).toInt(), 2 * end.captured(2).toInt() - 1);
            ++marks[end.captured(2).toInt()];
        }
        // Level -1 marks the line that opens a continued group; its link has the even number, so
        // group 2 starts with Z4.
        if (line.Level == -1) {
            EXPECT_TRUE(line.Text.startsWith(u'(' + LinkStartMark + u'Z' +
                                             QString::number(2 * line.Group)));
            // The person heading the group is repeated below the mark with line number 0. He has
            // his number where he first stands, and a second one would break the single numbering.
            EXPECT_EQ(paged.lines[size_t(i + 1)].LineNumber, 0);
            EXPECT_EQ(paged.lines[size_t(i + 1)].Person,
                      paged.nodes[size_t(paged.groups[size_t(line.Group)].FirstNode)].Person);
        }
    }
    // Looking up a group without a mark yields 0, so both a missing and a doubled mark fail here.
    for (qint32 g = 1; g <= paged.DescGroupCount(); ++g)
        EXPECT_EQ(marks[g], 1) << "group " << g;
    // A page too small for one family of four: nothing is lost, the group runs over pages.
    const DescendantChart tiny = PrepareDescendantChart(context, 6, false, l.run);
    qint32 persons = 0;
    for (qint32 i = 1; i <= tiny.DescChartLineCount(); ++i)
        persons += tiny.lines[size_t(i)].Level >= 0 && tiny.lines[size_t(i)].LineNumber > 0;
    EXPECT_EQ(persons, 2 + 8 + 32 + 64);
    // Running over the page must not pass silently: the chart has to leave a notice.
    EXPECT_FALSE(tiny.notices.isEmpty());
}

// Writes a whole report into a temporary folder. The folder is a member because its files are
// deleted with it, and the tests read them after write() returns.
struct LineageRun {
    Lineage l;
    QTemporaryDir folder;
    ReportRunOutcome outcome;

    bool write(ReportFormat format)
    {
        FileTargets targets;
        ReportRunRequest request{.targets = &targets};
        request.format = format;
        request.outputFolder = folder.path();
        request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
        // The format is held twice, as a number in the options and as an enum in the request;
        // setting both from one argument keeps them in agreement.
        l.options.OutputFormat = format == ReportFormat::Text ? 6 : 1;
        outcome = DoReport(l.run, l.model, l.pop, l.options, l.phrases, request, {});
        return outcome.ok;
    }
};

TEST(LineageCharts, PlainTextOfTheThreeCharts)
{
    LineageRun r;
    ASSERT_TRUE(r.l.loaded);
    ASSERT_TRUE(r.write(ReportFormat::Text)) << r.outcome.error.toStdString();
    const QStringList lines = ReadTextFileLines(r.outcome.files.front(), false).lines;
    // The last match is taken, so that an earlier line with the same wording, such as an entry in
    // a table of contents, is not mistaken for the section's heading.
    const qsizetype from =
        lines.lastIndexOf(QRegularExpression(QStringLiteral("^\\d+\\. PATERNAL ANCESTRY$")));
    const qsizetype to =
        lines.lastIndexOf(QRegularExpression(QStringLiteral("^\\d+\\. DIRECT RELATIONS$")));
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    // The slice stops just before the DIRECT RELATIONS heading, so changes in later sections leave
    // the golden text alone.
    ExpectGoldenFile(lines.mid(from, to - from).join(u'\n'),
                     rw::test::FixturePath("/report/lineage_charts.txt"));
    // The narrative names each person's charts; the subject's father stands in the paternal
    // chart once, in its section 0.
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("FRANK ROOT (Adam's father; see Paternal Ancestry)")));
    EXPECT_TRUE(all.contains(QStringLiteral("(Adam's son; see Descendants)")));
    const ReportIndi& frank = r.l.model.ReportIndis[r.l.person(QStringLiteral("I3"))];
    // Each entry of the list is preceded by the separator, so the first one follows it directly;
    // F0 is section 0 of the paternal chart.
    EXPECT_TRUE(frank.AncChartLinks.toString().startsWith(ListSep + QStringLiteral("F0/")));
}

// An ancestor met on several lines of one chart (cousins married) is pointed to that chart
// once; charts of their own sections are told apart by their numbers.
TEST(LineageCharts, ThePointerToAChartNamesEachChartOnce)
{
    Lineage l;
    ASSERT_TRUE(l.loaded);
    SentenceContext context(l.model, l.pop, l.options, l.phrases);
    ReportIndi& frank = l.model.ReportIndis[l.person(QStringLiteral("I3"))];
    // Each entry holds the chart's letter, its section and, after the slash, a number that the
    // pointer ignores. F0/4, F0/9 and F0/17 therefore give one name. Names follow first
    // appearance, and a section number is shown only when it is not 0.
    const struct {
        QString links;
        const char* expected;
    } cases[] = {
        {ListSep + u"F0/4"_s + ListSep + u"F0/9"_s + ListSep + u"F0/17"_s, "see Paternal Ancestry"},
        {ListSep + u"F0/4"_s + ListSep + u"M0/2"_s + ListSep + u"F0/9"_s,
         "see Paternal Ancestry and Maternal Ancestry"},
        {ListSep + u"F1/4"_s + ListSep + u"F2/2"_s + ListSep + u"F1/9"_s,
         "see Paternal Ancestry (1) and Paternal Ancestry (2)"},
    };
    for (const auto& c : cases) {
        frank.AncChartLinks = c.links;
        // Cleared so that the descendants chart adds nothing to the expected wording.
        frank.DescChartLinks = QString();
        EXPECT_EQ(AddAncDecLinks(context, l.person(QStringLiteral("I3"))).toStdString(),
                  c.expected);
    }
}

TEST(LineageCharts, EveryChartLinkOfTheLinkedPdfLandsOnADestination)
{
    LineageRun r;
    ASSERT_TRUE(r.l.loaded);
    ASSERT_TRUE(r.write(ReportFormat::Pdf)) << r.outcome.error.toStdString();
    const PdfLinks links = ReadPdfLinks(r.outcome.files.front());
    ASSERT_TRUE(links.read);
    const QSet<QString>& jumps = links.jumps;
    const QSet<QString>& destinations = links.destinations;
    // Counts the chart links examined, since a PDF without any would otherwise pass the loop
    // untested.
    qint32 checked = 0;
    for (const QString& jump : jumps)
        for (const char* kind :
             {"/_REF_X.", "/_REF_Q.", "/_REF_Z.", "/_REF_U.", "/_REF_V.", "/_REF_W.", "/_REF_T."})
            if (jump.startsWith(QLatin1String(kind))) {
                EXPECT_TRUE(destinations.contains(jump)) << jump.toStdString();
                ++checked;
            }
    EXPECT_GT(checked, 0);
    // These destinations are required outright, whether or not a link happens to point to them.
    for (const char* kind : {"/_REF_U.1", "/_REF_V.1", "/_REF_W.1"})
        EXPECT_TRUE(destinations.contains(QLatin1String(kind))) << kind;
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// A person who is his own grandfather: every chart and tree ends, and the report is written.
TEST(LineageCharts, ACycleInTheDataEndsEveryChart)
{
    QTemporaryDir folder;
    const QString ged = folder.filePath(QStringLiteral("cycle.ged"));
    QFile file(ged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Ann is the child of Bob in F1, and Bob is the child of Ann in F2. Going up from Bob leads to
    // Ann and back to Bob, and going down does the same, so a walk without a stop of its own would
    // never end.
    file.write("0 HEAD\n1 CHAR UTF-8\n"
               "0 @I1@ INDI\n1 NAME Ann /Loop/\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F2@\n"
               "0 @I2@ INDI\n1 NAME Bob /Loop/\n1 SEX M\n1 FAMC @F2@\n1 FAMS @F1@\n"
               "0 @I3@ INDI\n1 NAME Cat /Loop/\n1 SEX F\n1 FAMS @F1@\n"
               "0 @I4@ INDI\n1 NAME Dan /Loop/\n1 SEX M\n1 FAMS @F2@\n"
               "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
               "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I1@\n1 CHIL @I2@\n0 TRLR\n");
    // Closing flushes the buffered text, so the loader reads the complete file.
    file.close();
    RunContext run;
    ReportModel model;
    ReportOptions options;
    ReportPhrases phrases;
    phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
    options.IncludeParentsAncestries = options.IncludeDescendants = options.IncludeTreeCharts = 1;
    options.OutputFormat = 6;
    run.flags().processActive = true;
    Population pop;
    ASSERT_TRUE(LoadModelFromGedcom(ged, model, LoaderOptions(options), run).loaded);
    ASSERT_TRUE(PopulationAnalysis(model, options, run, pop).Run(QStringLiteral("I1")));
    FileTargets targets;
    ReportRunRequest request{.targets = &targets};
    request.outputFolder = folder.path();
    request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
    // Returning at all is half of the test; the check below adds that the report was also written
    // without an error.
    const ReportRunOutcome outcome = DoReport(run, model, pop, options, phrases, request, {});
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
}

} // namespace
} // namespace rw
