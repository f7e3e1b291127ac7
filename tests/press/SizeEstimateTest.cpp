/*
 * Checks the page arithmetic of the report size estimate and the message built from it. The first
 * tests fill a SizeEstimateInput by hand, turn it into page figures with EstimateReportSize and
 * compare single figures or the whole text. The last one takes its counts from a small family
 * loaded from a GEDCOM file. There the order matters: load, population analysis, general count,
 * then the tree count, which needs the reached flags filled by the general count and whose result
 * the caller stores in the input.
 */
#include "press/SizeEstimate.h"

#include "core/RunContext.h"
#include "dates/PrintQString.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "support/EnglishReportTables.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Stands where a translation would go and returns each phrase unchanged, so the expected texts are
// the English ones.
QString Same(const QString& text)
{
    return text;
}

// The same input goes in twice because the message prints counts next to pages: the counts come
// from the input or the estimate, the pages from the estimate.
QString Message(const SizeEstimateInput& in)
{
    return SizeEstimateMessage(in, EstimateReportSize(in), Same);
}

// The message uses CR LF line ends, and a comparison of the whole text fails without them.
const QString Head = QStringLiteral("This is an approximate estimate of the size of a formatted\r\n"
                                    "report using font size 10.\r\n\r\n");

TEST(SizeEstimate, MessagesOfTheEdgeCases)
{
    // With nothing ticked just the title pages and the individuals remain: 2 + 10 = 12 pages.
    SizeEstimateInput bare;
    bare.persons = 100;
    bare.loadedPersons = 100;
    bare.latchCount = 1;
    EXPECT_EQ(Message(bare), Head + QStringLiteral("         Title pages (2 pages)\r\n"
                                                   "         100 Individuals (10 pages)\r\n"
                                                   "\r\nTotal: 12 pages"));

    // Starts from the bare input, so persons and loadedPersons stay equal and the loaded counts
    // are not scaled down.
    SizeEstimateInput all = bare;
    all.sectionsOnRight = true;
    all.sources = all.notes = all.media = all.trees = true;
    all.occupationIndex = all.placeIndex = all.dateIndex = all.individualsIndex = true;
    all.loadedSources = 101; // 151.5 sources, 152 by the half-to-even rule
    // Seven is one more than fits on a page: six items take 1 page in the table below, seven take
    // 2.
    all.mediaItems = 7;
    all.noteMeasure = 1000;
    // At three trees a page, rounded up, 46 trees take 16 pages; with twoTreesPerPage they take
    // 23.
    all.treeCount = 46;
    all.occupationRows = 200; // (1.1 x 200 + 40) / 40 is 6.5: the even 6 pages
    // An index without rows still takes a page. The expected figures agree with the formula above:
    // (0 + 40) / 40 is 1, and for 50 dates (55 + 40) / 40 is 2.375, so 2 pages.
    all.placeRows = 0;
    all.dateRows = 50;
    EXPECT_EQ(Message(all),
              Head + QStringLiteral("         Title pages (4 pages)\r\n"
                                    "         100 Individuals (10 pages)\r\n"
                                    "         46 FamilyTrees (16 pages)\r\n"
                                    "         100 Lines of Notes (3 pages)\r\n"
                                    "         7 Media Items (2 pages)\r\n"
                                    "         152 Sources (17 pages)\r\n"
                                    "         200 Occupation Index Entries (6 pages)\r\n"
                                    "         0 Place Index Entries (1 pages)\r\n"
                                    "         50 Date Index Entries (2 pages)\r\n"
                                    "         100 Index Entries (2 pages)\r\n"
                                    "         Section Pagination (8 pages)\r\n"
                                    "\r\nTotal: 71 pages"));
}

TEST(SizeEstimate, PageRules)
{
    struct Case {
        const char* what;
        SizeEstimateInput in;
        // A pointer to member names the one figure a case is about, so a single loop can check
        // different figures without comparing the whole estimate.
        qint64 SizeEstimate::*figure;
        qint64 expected;
    };
    // Persons stay at 0 unless a case sets them, which is what the one-page minimum for
    // individuals is tested with.
    SizeEstimateInput base;
    base.loadedPersons = 100;
    // Each case changes its own copy of base, so no setting carries over from one row to the next.
    const auto with = [&](auto change) {
        SizeEstimateInput in = base;
        change(in);
        return in;
    };
    const Case cases[] = {
        {"font 12, 100 persons", with([](auto& i) { i.persons = 100, i.fontSize = 12; }),
         &SizeEstimate::individualPages, 12},
        {"stored size 0 reads as 10", with([](auto& i) { i.persons = 100, i.fontSize = 0; }),
         &SizeEstimate::individualPages, 10},
        {"no person still one page", with([](auto&) {}), &SizeEstimate::individualPages, 1},
        {"six media items", with([](auto& i) { i.media = true, i.mediaItems = 6; }),
         &SizeEstimate::mediaPages, 1},
        {"one tree", with([](auto& i) { i.trees = true, i.treeCount = 1; }),
         &SizeEstimate::treePages, 1},
        {"46 trees, two a page",
         with([](auto& i) { i.trees = true, i.treeCount = 46, i.twoTreesPerPage = true; }),
         &SizeEstimate::treePages, 23},
        {"sources ticked, none loaded", with([](auto& i) { i.sources = true; }),
         &SizeEstimate::sourcePages, 2},
        {"small note measure", with([](auto& i) { i.notes = true, i.noteMeasure = 150; }),
         &SizeEstimate::notePages, 0},
        {"one branch, three steps", with([](auto& i) {
             // Sources, occupation index and place index make three steps, and one branch then
             // needs 4 pages.
             i.sectionsOnRight = true, i.latchCount = 1;
             i.sources = i.occupationIndex = i.placeIndex = true;
         }),
         &SizeEstimate::sectionPagination, 4},
        {"one branch, two steps", with([](auto& i) {
             // Without the occupation index two steps are left, and the figure falls from 4 pages
             // to 2.
             i.sectionsOnRight = true, i.latchCount = 1, i.sources = i.placeIndex = true;
         }),
         &SizeEstimate::sectionPagination, 2},
        {"one branch, no step", with([](auto& i) { i.sectionsOnRight = true, i.latchCount = 1; }),
         &SizeEstimate::sectionPagination, 0},
        {"three branches, two steps", with([](auto& i) {
             // The same two steps as in the one-branch case, with latchCount 3 instead of 1: 4
             // pages and not 2, so the figure grows with the branches but is not simply multiplied
             // by them.
             i.sectionsOnRight = true, i.latchCount = 3, i.sources = i.placeIndex = true;
         }),
         &SizeEstimate::sectionPagination, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EstimateReportSize(c.in).*c.figure, c.expected) << c.what;
}

// A model without persons: no division by zero, the sources estimated as none.
TEST(SizeEstimate, EmptyModel)
{
    SizeEstimateInput in;
    in.sources = true;
    in.loadedSources = 50;
    // With no persons loaded the share is defined as 0 instead of dividing by zero, and 50 loaded
    // sources times 0 give none.
    EXPECT_EQ(ReportedShare(0, 0), 0.0);
    const SizeEstimate e = EstimateReportSize(in);
    EXPECT_EQ(e.sourceCount, 0);
    // Two title pages, the one-page minimum for individuals, and the two pages a ticked Sources
    // section takes even without a source.
    EXPECT_EQ(e.total, 2 + 1 + 2);
}

// The family trees of a small family (two marriages, an adoption, seventeen children of one
// couple): counted from the walk's persons as the report would choose them, the model's report
// marks left as they were, and the count in the message.
TEST(SizeEstimate, FamilyTreesAreCountedFromTheWalk)
{
    RunContext run;
    ReportModel model;
    ReportOptions options;
    options.IncludeIndirect = 1;
    options.IncludeTreeCharts = 1;
    ReportPhrases phrases;
    phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
    Population population;
    run.flags().processActive = true;
    ASSERT_TRUE(LoadModelFromGedcom(rw::test::FixturePath("/report/trees.ged"), model,
                                    LoaderOptions(options), run)
                    .loaded);
    ASSERT_TRUE(PopulationAnalysis(model, options, run, population).Run(QStringLiteral("I1")));
    // The flag is off before counting starts, so the tree count has to work outside a running
    // process and, as checked below, leave the flag off again.
    run.flags().processActive = false;

    std::vector<bool> reached;
    SizeEstimateInput in = CountForSizeEstimate(model, population, options, &reached);
    // Persons are numbered from 1, so the flags need one element more than there are persons and
    // element 0 stands for nobody.
    ASSERT_EQ(reached.size(), size_t(model.ReportIndis.count()) + 1);
    // The report marks are copied before the tree count, which chooses persons as a report would
    // and could otherwise leave its choice behind. Here person p is at p - 1.
    std::vector<qint32> marks;
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p)
        marks.push_back(model.ReportIndis[p].InReport);

    in.treeCount = CountTreesForEstimate(model, population, options, phrases, run, reached);
    EXPECT_EQ(in.treeCount, 7);
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p)
        EXPECT_EQ(model.ReportIndis[p].InReport, marks[size_t(p - 1)]) << p;
    EXPECT_FALSE(run.flags().processActive);
    EXPECT_TRUE(Message(in).contains(QStringLiteral("7 FamilyTrees (")))
        << Message(in).toStdString();

    // The general count is taken afresh with the option off, so the line must be missing
    // altogether and not appear with 0 trees.
    options.IncludeTreeCharts = 0;
    EXPECT_FALSE(Message(CountForSizeEstimate(model, population, options))
                     .contains(QStringLiteral("FamilyTrees")));

    // The family cites nothing: a report of it has no Sources section, ticked or not.
    ASSERT_EQ(model.totals.CiteRecordCount, 0);
    options.IncludeSources = 1;
    EXPECT_FALSE(Message(CountForSizeEstimate(model, population, options))
                     .contains(QStringLiteral("Sources (")));
}

} // namespace
} // namespace rw
