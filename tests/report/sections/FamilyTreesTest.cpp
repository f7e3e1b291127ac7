// The family trees of a report: the partition of a small family with two marriages, an adopted
// daughter, seventeen children of one couple, a living and a withheld person; the report trees
// chosen, merged and ordered from it; the lookups; and the rules of the steps on hand-made
// records.
#include "report/charts/FamilyTrees.h"
#include "press/FileTargets.h"
#include "support/GoldenText.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "dates/CharClasses.h"
#include "output/AttPrimitives.h"
#include "output/recording/RecordingTarget.h"
#include "platform/TextFile.h"
#include "report/charts/FamilyTreesSection.h"
#include "report/charts/TreeCharts.h"
#include "report/charts/TreeNames.h"
#include "report/citations/CitationWalk.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/OutputSettingsFrom.h"
#include "report/layout/PageLayout.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"
#include "report/text/SentenceContext.h"
#include "support/EnglishReportTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineF>
#include <QRectF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace rw {
namespace {

// The trees fixture, analysed around John Smith and numbered for a report.
struct TreeFixture {
    RunContext run;
    ReportModel model;
    ReportOptions options;
    ReportPhrases phrases;
    Population pop;
    std::unique_ptr<SentenceContext> context;
    FamTreePartition partition;
    ReportTreeSet trees;

    // The subject is I1 of the fixture, or of another file its first person with a partner.
    explicit TreeFixture(const std::function<void(ReportOptions&)>& set = {},
                         const QString& path = rw::test::FixturePath("/report/trees.ged"),
                         QString subject = QStringLiteral("I1"))
    {
        phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
        options.IncludeIndirect = 1;
        options.IncludeTreeCharts = 1;
        if (set)
            set(options);
        run.flags().processActive = true;
        loaded = LoadModelFromGedcom(path, model, LoaderOptions(options), run).loaded;
        for (qint32 i = 1; subject.isEmpty() && i <= model.ReportIndis.count(); ++i)
            if (model.ReportIndis[i].SpouseFamCount > 0)
                subject = model.ReportIndis[i].IndiId.toString();
        loaded = loaded && !subject.isEmpty() &&
                 PopulationAnalysis(model, options, run, pop).Run(subject);
        run.flags().processActive = true;
    }

    bool loaded = false;

    qint32 person(const char* id) const
    {
        for (qint32 i = 1; i <= model.ReportIndis.count(); ++i)
            if (model.ReportIndis[i].IndiId.toString() == QLatin1String(id))
                return i;
        return 0;
    }
    qint32 family(const char* id) const
    {
        for (qint32 i = 1; i <= model.ReportFams.count(); ++i)
            if (model.ReportFams[i].FamId.toString() == QLatin1String(id))
                return i;
        return 0;
    }

    // Numbering (with the withheld person left out), the partition and the report trees.
    void prepare(const char* withheld = "I52")
    {
        if (withheld)
            model.ReportIndis[person(withheld)].Withheld = -1;
        context = std::make_unique<SentenceContext>(model, pop, options, phrases);
        NumberReportPersons(model, pop, context->membership(), options,
                            GenerationOrder(pop, options, 2));
        partition = CreateTrees(model, pop, run);
        trees = PrepareReportTrees(model, *context, partition, run);
    }

    qint32 treeOf(const char* fam) const
    {
        for (qint32 i = 1; i <= trees.ReportTreeCount(); ++i)
            if (trees.tree(i).CentralFamily == family(fam))
                return i;
        return 0;
    }
};

TEST(FamilyTrees, ReportTreesOfTwoMarriagesAnAdoptionAndSeventeenChildren)
{
    TreeFixture f;
    ASSERT_TRUE(f.loaded);
    f.prepare();
    // Every family with a reached partner and a partner or child has a tree of its own.
    EXPECT_EQ(f.partition.FamTreeCount(), 7);
    const FamTreeRecord& own = f.partition.FamTrees[1];
    EXPECT_EQ(own.CentralFamily, f.family("F1"));
    EXPECT_EQ(own.Parents[1], f.person("I6"));
    EXPECT_EQ(own.Grandparents[1], f.person("I32"));
    EXPECT_EQ(own.Parents[3], f.person("I30"));
    EXPECT_EQ(own.GenerationRows, 4);
    EXPECT_EQ(own.PersonCount, 10);

    // The parents' couples of John's first marriage have no tree of their own left: the one
    // of Mary's parents stands in the tree as parents, John's grandparents as grandparents.
    ASSERT_EQ(f.trees.ReportTreeCount(), 5);
    const qint32 first = f.treeOf("F1"), second = f.treeOf("F2");
    EXPECT_EQ(f.treeOf("F4"), 0);
    EXPECT_EQ(f.treeOf("F5"), 0);
    EXPECT_EQ(f.trees.tree(first).FamilyList, EntrySep + QString::number(f.family("F1")) +
                                                  EntrySep + QString::number(f.family("F4")) +
                                                  EntrySep + QString::number(f.family("F5")));
    EXPECT_EQ(f.model.ReportIndis[f.person("I30")].TreeAsPartner, -first);
    // In the order of the couples' report numbers.
    for (qint32 i = 2; i <= f.trees.ReportTreeCount(); ++i)
        EXPECT_LT(f.trees.tree(i - 1).TreeSortKey, f.trees.tree(i).TreeSortKey);
    // All seventeen children; the withheld Otto is left out of his parents' tree.
    EXPECT_EQ(f.trees.tree(second).ChildCount, 17);
    EXPECT_EQ(f.trees.children(second).size(), 17u);
    EXPECT_EQ(f.trees.tree(f.treeOf("F7")).ChildCount, 1);
    EXPECT_EQ(f.trees.children(f.treeOf("F7"))[0], f.person("I4"));
    // Anna is adopted by John and Mary and born to the Bergs: her tree is her birth family's.
    const ReportIndi& anna = f.model.ReportIndis[f.person("I4")];
    EXPECT_EQ(anna.TreeAsChild, f.treeOf("F7"));
    EXPECT_EQ(anna.TreeOther, first);
    EXPECT_EQ(anna.TreeIndexMark, f.treeOf("F7"));
    // John is a partner first in the tree that comes first.
    EXPECT_EQ(f.model.ReportIndis[f.person("I1")].TreeAsPartner, std::min(first, second));
    EXPECT_TRUE(f.trees.TreesMultipleMarriages);
    EXPECT_TRUE(f.trees.TreesAdoptions);
}

TEST(FamilyTrees, LookupsAnswerFromTheReportTrees)
{
    TreeFixture f;
    ASSERT_TRUE(f.loaded);
    f.prepare();
    const ReportTreeSet& t = f.trees;
    const qint32 first = f.treeOf("F1"), second = f.treeOf("F2"), parents = f.treeOf("F3");
    const qint32 john = f.person("I1"), mary = f.person("I2");
    EXPECT_EQ(t.WhichTree(f.family("F1"), f.model), first);
    EXPECT_EQ(t.WhichTree(f.family("F4"), f.model), first);   // Mary's parents, as parents
    EXPECT_EQ(t.WhichTree(f.family("F3"), f.model), parents); // its own tree wins
    EXPECT_EQ(t.WhichTree(0, f.model), 0);
    EXPECT_EQ(t.PrevMarriageTree(std::max(first, second), john), std::min(first, second));
    EXPECT_EQ(t.NextMarriageTree(std::min(first, second), john), std::max(first, second));
    EXPECT_EQ(t.PrevMarriageTree(1, john), 0);
    EXPECT_EQ(t.NextMarriageTree(t.ReportTreeCount(), john), 0);
    EXPECT_TRUE(t.ChildInTree(f.person("I4")));
    EXPECT_FALSE(t.ChildInTree(f.person("I5")));
    EXPECT_TRUE(IsAdopted(f.model, john, mary, f.person("I4")));
    EXPECT_FALSE(IsAdopted(f.model, john, mary, f.person("I3")));
    EXPECT_FALSE(IsAdopted(f.model, john, mary, f.person("I10")));
    EXPECT_EQ(t.FindTree(f.person("I6"), f.person("I7"), john, 0), parents);
    EXPECT_EQ(t.FindTree(f.person("I30"), f.person("I31"), mary, 0), -first);
    EXPECT_EQ(t.FindTree(f.person("I32"), f.person("I33"), f.person("I6"), first), -first);
    EXPECT_EQ(t.FindTree(f.person("I6"), f.person("I7"), john, t.ReportTreeCount() + 1), 0);

    ReportOutputKind plain, linked;
    linked.OutputToPDF = linked.PDFHyperlinks = true;
    EXPECT_EQ(FamilyTreeRef(f.phrases, plain, 4), QStringLiteral("Family Tree\u00A04"));
    EXPECT_EQ(FamilyTreeRef(f.phrases, linked, 4),
              LinkStartMark + QStringLiteral("T4") + LinkTextMark +
                  QStringLiteral("Family Tree\u00A04") + LinkEndMark);
    EXPECT_EQ(TreeDestination(4), QStringLiteral("T.4"));
    // The reference stands where the phrase names the tree, kept to the word before it.
    const QString ref = QStringLiteral("Tree 4");
    const struct {
        QString phrase, written;
    } phrases[] = {
        {QStringLiteral("shown in <tree>"), QStringLiteral("shown in\u00A0Tree 4")},
        {QStringLiteral("<tree> shows it"), QStringLiteral("Tree 4 shows it")},
        {QStringLiteral("in <tree> and <tree>"), QStringLiteral("in\u00A0Tree 4 and\u00A0Tree 4")},
        {QStringLiteral("(<tree>) in <tree>"), QStringLiteral("(<tree>) in\u00A0Tree 4")},
        {QStringLiteral("no tree named"), QStringLiteral("no tree named")},
    };
    for (const auto& p : phrases)
        EXPECT_EQ(WithTreeRef(p.phrase, ref), p.written) << p.phrase.toStdString();
}

TEST(FamilyTrees, DirectOnlyAndTheEstimate)
{
    TreeFixture direct([](ReportOptions& o) { o.TreeChartsDirectOnly = 1; });
    ASSERT_TRUE(direct.loaded);
    direct.prepare();
    // The Bergs' tree holds only Anna of the direct line: it is not chosen.
    EXPECT_EQ(direct.treeOf("F7"), 0);

    TreeFixture estimate;
    ASSERT_TRUE(estimate.loaded);
    estimate.prepare();
    const ReportTreeSet counted =
        CountReportTrees(estimate.model, *estimate.context, estimate.partition, estimate.run);
    // Nothing merged: every partition row with two persons in the report.
    EXPECT_EQ(counted.ReportTreeCount(), 7);
    EXPECT_EQ(counted.tree(1).SourceTree, 1);
}

TEST(FamilyTrees, CancelLeavesNoPartition)
{
    TreeFixture f;
    ASSERT_TRUE(f.loaded);
    f.prepare();
    qint64 calls = 0;
    const FamTreePartition none =
        CreateTrees(f.model, f.pop, f.run, [&](const QString&, qint64, qint64) {
            if (++calls == 3)
                f.run.flags().processActive = false;
        });
    EXPECT_EQ(none.FamTreeCount(), 0);
}

TEST(FamilyTrees, WithinTreeTakesASmallTreeShownWhole)
{
    FamTreeRecord large;
    large.Parents = {0, 11, 12, 13, 14};
    large.Grandparents = {0, 21, 22, 23, 24, 25, 26, 27, 28};
    const auto small = [](qint32 family, qint32 h, qint32 w, std::array<qint32, 5> parents = {}) {
        FamTreeRecord s;
        s.CentralFamily = family;
        s.Husband = h;
        s.Wife = w;
        s.Parents = parents;
        s.GenerationRows = parents[1] || parents[2] || parents[3] || parents[4] ? 3 : 2;
        s.FamilyList = EntrySep + QString::number(family);
        return s;
    };
    struct Case {
        const char* what;
        FamTreeRecord s;
        bool within;
    } cases[] = {
        {"husband's parents with the same grandparents", small(5, 11, 12, {0, 21, 22, 23, 24}),
         true},
        {"husband's parents with other parents", small(5, 11, 12, {0, 21, 22, 23, 99}), false},
        {"wife's parents with the same grandparents", small(5, 13, 14, {0, 25, 26, 27, 28}), true},
        {"a grandparent couple", small(5, 23, 24), true},
        {"a couple the tree does not show", small(5, 23, 26), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithinTree(c.s, large), c.within) << c.what;
    FamTreeRecord absorbed = small(5, 23, 24);
    absorbed.FamilyList += EntrySep + QStringLiteral("9");
    EXPECT_FALSE(WithinTree(absorbed, large)) << "a grandparent couple that took another tree";
    FamTreeRecord parentsAbsorbed = small(5, 11, 12, {0, 21, 22, 23, 24});
    parentsAbsorbed.FamilyList += EntrySep + QStringLiteral("9");
    EXPECT_TRUE(WithinTree(parentsAbsorbed, large)) << "a parents couple that took another tree";
    FamTreeRecord withChildren = small(5, 23, 24);
    withChildren.ChildCount = 2;
    EXPECT_FALSE(WithinTree(withChildren, large)) << "two children";
}

void ExpectGolden(const QString& actual, const char* name)
{
    ExpectGoldenFile(actual, rw::test::FixturePath("/report/") + QLatin1String(name));
}

TEST(FamilyTreesSection, PlainTextOfAWholeReportRun)
{
    TreeFixture f([](ReportOptions& o) {
        o.OutputFormat = 6;
        o.LivingAsLiving = 1;
    });
    ASSERT_TRUE(f.loaded);
    f.model.ReportIndis[f.person("I52")].Withheld = -1;
    f.model.ReportIndis[f.person("I40")].LivingFlag = -1;
    QTemporaryDir folder;
    FileTargets targets;
    ReportRunRequest request{.targets = &targets};
    request.outputFolder = folder.path();
    request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
    const ReportRunOutcome outcome =
        DoReport(f.run, f.model, f.pop, f.options, f.phrases, request, {});
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    const QStringList lines = ReadTextFileLines(outcome.files.front(), false).lines;
    const qsizetype from =
        lines.lastIndexOf(QRegularExpression(QStringLiteral("^\\d+\\. FAMILY TREES$")));
    ASSERT_GE(from, 0);
    ExpectGolden(lines.mid(from).join(u'\n'), "trees_text.txt");
}

TEST(FamilyTreesSection, ListsInTreeOrderAndBySurname)
{
    TreeFixture f([](ReportOptions& o) { o.LivingAsLiving = 1; });
    ASSERT_TRUE(f.loaded);
    f.model.ReportIndis[f.person("I40")].LivingFlag = -1;
    f.prepare();
    QStringList inOrder, sorted;
    for (const TreeListEntry& e : TreeListEntries(*f.context, f.trees, false))
        inOrder << QString::number(e.tree) + QStringLiteral(". ") + e.text;
    for (const TreeListEntry& e : TreeListEntries(*f.context, f.trees, true))
        sorted << QString::number(e.tree) + QStringLiteral(". ") + e.text;
    EXPECT_EQ(inOrder.size(), f.trees.ReportTreeCount());
    // A couple is listed under both surnames; the living wife by the living-person words.
    EXPECT_EQ(sorted.size(), 2 * f.trees.ReportTreeCount());
    const qint32 peter = f.treeOf("F6");
    EXPECT_TRUE(inOrder.contains(QString::number(peter) + QStringLiteral(". SMITH, Peter and ") +
                                 f.phrases.DataUCase(f.phrases.text(Phrase::LIVING_PERSON_LAST)) +
                                 QStringLiteral(", ") +
                                 f.phrases.text(Phrase::LIVING_PERSON_FIRST)))
        << inOrder.join(u'|').toStdString();
    EXPECT_TRUE(
        sorted.first().startsWith(QString::number(f.treeOf("F7")) + QStringLiteral(". BERG, Carl")))
        << sorted.join(u'|').toStdString();
}

TEST(FamilyTreesSection, ExplanationIsThePassageOfTheIntroductionFile)
{
    const QStringList file = {
        QStringLiteral("{IF}FAMILYTREES"), QStringLiteral("The charts show_"),
        QStringLiteral("each family."),    QStringLiteral("#"),
        QStringLiteral("Numbers refer_"),  QStringLiteral("to the narrative."),
        QStringLiteral("{ELSE}"),          QStringLiteral("Other text."),
        QStringLiteral("{ENDIF}")};
    EXPECT_EQ(TreeExplanationParagraphs(file),
              (QStringList{QStringLiteral("The charts show each family."), QString(),
                           QStringLiteral("Numbers refer to the narrative.")}));
    EXPECT_TRUE(TreeExplanationParagraphs({QStringLiteral("No passage.")}).isEmpty());
    // A passage that begins with "#" lines writes nothing for them; "!" lines are comments.
    EXPECT_EQ(TreeExplanationParagraphs({QStringLiteral("{IF}FAMILYTREES"), QStringLiteral("#"),
                                         QStringLiteral("!note"), QStringLiteral("Text."),
                                         QStringLiteral("{ENDIF}")}),
              QStringList{QStringLiteral("Text.")});
}

TEST(FamilyTreesSection, NamesInBoxes)
{
    const LetterTest letters;
    const struct {
        const char* given;
        const char* initials;
    } cases[] = {{"Peter Paul", "P. P."},
                 {"Mary-Ann", "M-A."},
                 {"Jean-Luc Marie", "J-L. M."},
                 {"J. R.", "J.. R.."},
                 {"", "."}};
    for (const auto& c : cases)
        EXPECT_EQ(InitsOnly(QString::fromUtf8(c.given), letters), QString::fromUtf8(c.initials))
            << c.given;
    EXPECT_EQ(TreeCharts::SplitPoint(QStringLiteral("Smith-Jones")), 7);
    EXPECT_EQ(TreeCharts::SplitPoint(QStringLiteral("Mary (Molly)")), 6);
    EXPECT_EQ(TreeCharts::SplitPoint(QStringLiteral("Bartholomew")), 6);
    // A blank far from the middle still comes before a break inside a word.
    EXPECT_EQ(TreeCharts::SplitPoint(QStringLiteral("Christopher G")), 13);
}

// Given names in a box are the first one and middle initials, but a regnal number stays
// whole: it is part of the name, not a further given name.
TEST(FamilyTreesSection, ARegnalNumberStaysWholeInABox)
{
    TreeFixture f;
    ASSERT_TRUE(f.loaded);
    f.prepare();
    f.context->names.TreeTextNames = true;
    const LetterTest letters;
    const struct {
        const char* given;
        const char* initials; // as the loader makes them
        const char* shown;
    } cases[] = {{"Elizabeth II Alexandra Mary", " I A M", "Elizabeth II"},
                 {"Elizabeth_II Alexandra Mary", " A M", "Elizabeth II"},
                 {"Anna_Maria Louise", " L", "Anna_Maria L"},
                 {"Henry VIII", " V", "Henry VIII"},
                 {"Charles I", " I", "Charles I"},
                 {"John Ivor Smith", " I S", "John I S"},
                 {"Mary Ix", " I", "Mary I"}};
    const qint32 p = f.person("I5");
    for (const auto& c : cases) {
        f.model.ReportIndis[p].GivenNames = QString::fromUtf8(c.given);
        f.model.ReportIndis[p].MiddleInitials = QString::fromUtf8(c.initials);
        EXPECT_EQ(GetTreeFirstNames(*f.context, letters, p), QString::fromUtf8(c.shown)) << c.given;
    }
}

// The charts of the fixture drawn on the recording target: pages of 595 by 842 with margins of
// 40, the boxes and lines read back from the recorded calls.
struct RecordedCharts {
    struct Text {
        QRectF extent; // from the top of its capitals to the foot of its descenders
        QString text;
    };
    struct Page {
        std::vector<QRectF> boxes;
        std::vector<QLineF> lines;
        std::vector<Text> texts;
    };
    std::vector<Page> pages{1};
};

// The output and page layout the charts are drawn on: pages of 595 by 842 with margins of 40,
// the pen at the top margin in Times 10.
struct ChartDesk {
    OutputSettings output;
    AttPrimitives att;
    PageState pageState;
    PageLayout layout;

    ChartDesk(TreeFixture& f, RecordingTarget& target, bool linked, float bottomMargin = 40)
        : output(OutputSettingsFrom(f.options)), att(f.run, output, target),
          layout(att, pageState, f.options)
    {
        att.state().PDFHyperlinks = linked;
        layout.setPhrases(&f.phrases);
        pageState.PageTopMargin = 40;
        pageState.PageBottomMargin = bottomMargin;
        layout.hooks().setMargins = [this] {
            att.state().PageLeftMargin = 40;
            att.state().PageRightMargin = 40;
        };
        layout.hooks().setMargins();
        att.AttSetFont(QStringLiteral("Times"));
        att.AttSetFontSize(10);
        att.AttSetCurrentY(40);
    }
};

// How the charts draw the trees: in turn, as a run does (a person's box drawn again laid out as
// measured before); each tree by charts of its own, which remember nothing of the trees before;
// or in turn with every box measured anew.
enum class Charts { InTurn, FreshEachTree, EveryBoxMeasured };

RecordedCharts Record(TreeFixture& f, RecordingTarget& target, bool linked = false,
                      Charts drawing = Charts::InTurn)
{
    f.options.OutputFormat = 1;
    ChartDesk desk(f, target, linked);
    AttPrimitives& att = desk.att;
    PageLayout& layout = desk.layout;
    auto charts = std::make_unique<TreeCharts>(att, layout, *f.context, f.trees, f.run);
    charts->setKeepsBoxLayouts(drawing != Charts::EveryBoxMeasured);
    for (qint32 i = 1; i <= f.trees.ReportTreeCount(); ++i)
        f.trees.ReportTrees[size_t(i)].ChartHeight = qint16(charts->SizeTree(f.trees, i));
    charts->startSection(true);
    for (qint32 i = 1; i <= f.trees.ReportTreeCount(); ++i) {
        if (drawing == Charts::FreshEachTree && i > 1) {
            charts = std::make_unique<TreeCharts>(att, layout, *f.context, f.trees, f.run);
            charts->startSection(true);
        }
        charts->DrawTree(i);
    }
    RecordedCharts out;
    size_t text = 0;
    for (const QString& call : target.calls()) {
        const QStringList a = call.split(u' ');
        if (a[0] == u"endPage")
            out.pages.emplace_back();
        else if (a[0] == u"drawText" && text < target.texts().size()) {
            // The pen of the page targets stands on the baseline.
            const RecordedText& t = target.texts()[text++];
            out.pages.back().texts.push_back(
                {QRectF(t.x, t.y - 0.75 * t.size, t.endX - t.x, 0.97 * t.size), t.text});
        } else if (a[0] == u"drawRect" && a.size() >= 5)
            out.pages.back().boxes.emplace_back(a[1].toFloat(), a[2].toFloat(), a[3].toFloat(),
                                                a[4].toFloat());
        else if (a[0] == u"drawLine" && a.size() >= 5)
            out.pages.back().lines.emplace_back(a[1].toFloat(), a[2].toFloat(), a[3].toFloat(),
                                                a[4].toFloat());
    }
    return out;
}

// The calls from `from` on as a reader of the page sees them: each text drawn with the font it
// is drawn in, and no font call of its own. The charts choose fonts to measure in as well, and a
// box drawn again is laid out as measured before, so the font calls between two texts differ
// where what is drawn does not.
QStringList DrawnCalls(const QStringList& calls, qsizetype from = 0)
{
    QStringList drawn;
    QString font;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const QString& call = calls[i];
        if (call.startsWith(QStringLiteral("selectFont ")))
            font = call;
        else if (i >= from)
            drawn << (call.startsWith(QStringLiteral("drawText ")) ? call + u' ' + font : call);
    }
    return drawn;
}

// The same calls, or where they first part.
void ExpectSameCalls(const QStringList& a, const QStringList& b)
{
    qsizetype same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same])
        ++same;
    EXPECT_EQ(same, a.size()) << "the calls part at " << same << ":\n"
                              << a.mid(same - 3, 8).join(u'\n').toStdString() << "\n----\n"
                              << b.mid(same - 3, 8).join(u'\n').toStdString();
    EXPECT_EQ(a.size(), b.size());
}

bool Crosses(const QLineF& line, const QRectF& box)
{
    // The inside of the box, less a hair, so that a connector may end on its edge.
    const QRectF inside = box.adjusted(0.5, 0.5, -0.5, -0.5);
    for (int k = 0; k <= 20; ++k)
        if (inside.contains(line.pointAt(k / 20.0)))
            return true;
    return false;
}

// A person stands in several trees (a child in the parents', a partner in the couple's, a parent
// and a grandparent below), and the charts make the texts of the person's box once: every box
// reads as when each tree is drawn by charts that remember nothing of the trees before.
TEST(TreeCharts, APersonInSeveralTreesReadsAsIfDrawnAfresh)
{
    TreeFixture f;
    ASSERT_TRUE(f.loaded);
    f.prepare();
    const auto texts = [&](bool fresh) {
        RecordingTarget target;
        QStringList all;
        for (const auto& page :
             Record(f, target, false, fresh ? Charts::FreshEachTree : Charts::InTurn).pages)
            for (const auto& text : page.texts)
                all << text.text;
        return all;
    };
    const QStringList remembered = texts(false);
    ASSERT_GT(remembered.size(), 50);
    EXPECT_EQ(remembered, texts(true));
    // Persons stand in more than one tree: some of the texts come again.
    EXPECT_LT(QSet<QString>(remembered.begin(), remembered.end()).size(), remembered.size());
}

// A person's box drawn again in another tree is laid out as measured before: the charts draw what
// charts that measure every box anew draw, call for call and each text in its font, for boxes of
// every shape (names that fit at once, names set smaller in one step or several, a long word
// broken, many given names on several rows, a name shortened to fit, dates that give way), with
// links (compact boxes, the dates on the last row) and without. And they measure less.
TEST(TreeCharts, BoxesLaidOutAsMeasuredBeforeAreThoseMeasuredAnew)
{
    const char* const givenNames[] = {"Ann",
                                      "Bartholomew",
                                      "Bartholomew Maximilian",
                                      "Elisabeth Charlotte",
                                      "Anna Maria Louisa",
                                      "Wolfeschlegelsteinhausenbergerdorff",
                                      "Johann Georg Friedrich Wilhelm Ludwig",
                                      "Maria Theresia Walburga Amalia Christina von Habsburg"};
    const char* const surnames[] = {"Smith", "Montgomery-Fitzwilliam", "", "O"};
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "not linked");
        TreeFixture f;
        ASSERT_TRUE(f.loaded);
        for (qint32 p = 1; p <= f.model.ReportIndis.count(); ++p) {
            ReportIndi& person = f.model.ReportIndis[p];
            person.GivenNames = QString::fromUtf8(givenNames[size_t(p) % std::size(givenNames)]);
            person.Surname = QString::fromUtf8(surnames[size_t(p / 3) % std::size(surnames)]);
        }
        f.model.ReportIndis[f.person("I5")].GivenNames = QString(300, u'x');
        f.prepare();
        const auto draw = [&](Charts drawing) {
            RecordingTarget target;
            Record(f, target, linked, drawing);
            return target.calls();
        };
        const QStringList kept = draw(Charts::InTurn), measured = draw(Charts::EveryBoxMeasured);
        const QStringList a = DrawnCalls(kept), b = DrawnCalls(measured);
        ExpectSameCalls(a, b);
        EXPECT_GT(a.filter(QStringLiteral("drawText")).size(), 100);
        EXPECT_LT(kept.size(), measured.size());
    }
}

// The page breaks found beforehand, on an output of their own, split the charts into ranges that
// each begin a page after a full one: each range drawn by charts and an output of its own, begun
// as the section began (as a helper beside the others would draw it), draws what the charts
// drawn one after another draw (DrawnCalls). The pages a chart too tall for the slot left begins
// stay inside a range (its calls before the break belong to the page before).
TEST(TreeCharts, ChartsDrawnInRangesFromTheirPageBreaksAreThoseDrawnInTurn)
{
    RW_NEEDS_TESTDATA();
    size_t breaksOfEachKind[2] = {0, 0};
    // The fixture's trees (one of seventeen children), and two files of many trees.
    for (const char* file : {"", "programs/royal92.ged", "programs/kennedy.ged"})
        for (const qint16 twoPerPage : {qint16(0), qint16(1)}) {
            // A low page (a wide bottom margin) leaves charts too tall for the slot left.
            const float bottomMargin = twoPerPage ? 300 : 40;
            SCOPED_TRACE(std::string(file) + (twoPerPage ? ", two a low page" : ""));
            const bool fixture = *file == 0;
            const auto options = [&](ReportOptions& o) { o.TwoTreesPerPage = twoPerPage; };
            TreeFixture f =
                fixture
                    ? TreeFixture(options)
                    : TreeFixture(options, rw::test::TestdataPath("/") + QString::fromLatin1(file),
                                  QString());
            ASSERT_TRUE(f.loaded);
            f.prepare(fixture ? "I52" : nullptr);
            RecordingTarget sizing;
            Record(f, sizing); // sets each tree's chart height
            // The calls that draw trees from to to on a desk and a target of their own (the calls
            // that set the desk up left out but for the first range: the later ones begin from
            // the state the first began from).
            const auto draw = [&](qint32 from, qint32 to, bool first) {
                RecordingTarget target;
                ChartDesk desk(f, target, false, bottomMargin);
                const qsizetype setUp = first ? 0 : target.calls().size();
                TreeCharts charts(desk.att, desk.layout, *f.context, f.trees, f.run);
                if (first)
                    charts.startSection(true);
                else
                    charts.startPage();
                for (qint32 n = from; n < to; ++n)
                    charts.DrawTree(n);
                return DrawnCalls(target.calls(), setUp);
            };
            const qint32 end = f.trees.ReportTreeCount() + 1;
            const QStringList a = draw(1, end, true);

            RecordingTarget scratch;
            ChartDesk planning(f, scratch, false, bottomMargin);
            const std::vector<TreeCharts::PageBreak> breaks =
                TreeCharts(planning.att, planning.layout, *f.context, f.trees, f.run)
                    .pageBreaks(true);
            ASSERT_FALSE(breaks.empty());
            for (const TreeCharts::PageBreak& b : breaks)
                ++breaksOfEachKind[b.unfitted ? 1 : 0];
            EXPECT_TRUE(scratch.callsOf(QStringLiteral("drawText")).isEmpty());

            std::vector<qint32> starts{1};
            for (const TreeCharts::PageBreak& b : breaks)
                if (!b.unfitted)
                    starts.push_back(b.tree);
            starts.push_back(end);
            QStringList b;
            for (size_t k = 0; k + 1 < starts.size(); ++k)
                b << draw(starts[k], starts[k + 1], k == 0);
            ExpectSameCalls(a, b);
        }
    EXPECT_GT(breaksOfEachKind[0], 0u);
    EXPECT_GT(breaksOfEachKind[1], 0u);
}

TEST(TreeCharts, NoBoxOverlapsAnotherAndNoLineCrossesABoxOrTheFooter)
{
    TreeFixture f;
    ASSERT_TRUE(f.loaded);
    f.prepare();
    RecordingTarget target;
    const RecordedCharts charts = Record(f, target);
    size_t boxes = 0;
    for (size_t p = 0; p < charts.pages.size(); ++p) {
        const auto& page = charts.pages[p];
        boxes += page.boxes.size();
        for (size_t i = 0; i < page.boxes.size(); ++i) {
            EXPECT_GE(page.boxes[i].top(), 40 - 0.5) << "page " << p + 1;
            EXPECT_LE(page.boxes[i].bottom(), 842 - 40 + 0.5) << "page " << p + 1;
            for (size_t k = i + 1; k < page.boxes.size(); ++k)
                EXPECT_FALSE(page.boxes[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(page.boxes[k]))
                    << "page " << p + 1 << " boxes " << i << " and " << k;
        }
        for (const QLineF& line : page.lines) {
            EXPECT_LE(std::max(line.y1(), line.y2()), 842 - 40 + 0.5) << "page " << p + 1;
            for (const QRectF& box : page.boxes)
                EXPECT_FALSE(Crosses(line, box)) << "page " << p + 1;
        }
    }
    // Every person of every tree has a box, the seventeen children fourteen and a count box.
    EXPECT_GT(boxes, 30u);
}

// Whether a line of the charts (each is upright or level) runs through the rectangle.
bool Meets(const QLineF& line, const QRectF& r)
{
    const QRectF span = QRectF(line.p1(), line.p2()).normalized();
    return span.left() <= r.right() && span.right() >= r.left() && span.top() <= r.bottom() &&
           span.bottom() >= r.top();
}

// What a reader of a chart page sees wrong, as one line per fault: a box's text outside it, on
// its upper edge or cut by its lower one; a text crossed by a line; a reference number or a
// heading on a box; two texts on one another.
QStringList ChartFaults(const RecordedCharts& charts)
{
    QStringList faults;
    const auto at = [](size_t page, const QString& text) {
        return QStringLiteral("page %1, \"%2\": ").arg(page + 1).arg(text);
    };
    for (size_t p = 0; p < charts.pages.size(); ++p) {
        const auto& page = charts.pages[p];
        for (size_t i = 0; i < page.texts.size(); ++i) {
            const auto& t = page.texts[i];
            const QRectF inner = t.extent.adjusted(0.3, 0.3, -0.3, -0.3);
            const auto box =
                std::find_if(page.boxes.begin(), page.boxes.end(),
                             [&](const QRectF& b) { return b.contains(t.extent.center()); });
            if (box != page.boxes.end()) {
                if (t.extent.left() < box->left() - 0.01 || t.extent.right() > box->right() + 0.01)
                    faults << at(p, t.text) + QStringLiteral("wider than its box");
                if (t.extent.top() < box->top() + 0.5)
                    faults << at(p, t.text) + QStringLiteral("on the upper edge of its box");
                if (t.extent.bottom() > box->bottom() - 0.01)
                    faults << at(p, t.text) + QStringLiteral("cut by the lower edge of its box");
            } else {
                for (const QRectF& b : page.boxes)
                    if (inner.intersects(b))
                        faults << at(p, t.text) + QStringLiteral("printed on a box");
            }
            for (const QLineF& line : page.lines)
                if (Meets(line, t.extent))
                    faults << at(p, t.text) + QStringLiteral("crossed by a line");
            for (size_t k = i + 1; k < page.texts.size(); ++k)
                if (inner.intersects(page.texts[k].extent))
                    faults << at(p, t.text) + QStringLiteral("on \"%1\"").arg(page.texts[k].text);
        }
    }
    return faults;
}

// Every chart of the outside test data, with and without links (compact boxes, dates on the
// last row).
TEST(TreeCharts, EveryTextOfEveryChartOfTheTestDataStandsClear)
{
    RW_NEEDS_TESTDATA();
    size_t texts = 0;
    for (const QString& file : test::TestdataGedcomFiles()) {
        for (const bool linked : {false, true}) {
            TreeFixture f({}, file, QString());
            if (!f.loaded)
                continue;
            f.prepare(nullptr);
            RecordingTarget target;
            const RecordedCharts charts = Record(f, target, linked);
            for (const auto& page : charts.pages)
                texts += page.texts.size();
            const QStringList faults = ChartFaults(charts);
            EXPECT_TRUE(faults.isEmpty())
                << QFileInfo(file).fileName().toStdString() << (linked ? " linked: " : ": ")
                << faults.size() << " faults, first "
                << faults.mid(0, 8).join(QStringLiteral("; ")).toStdString();
        }
    }
    EXPECT_GT(texts, 1000u);
}

TEST(TreeCharts, ALongNameStaysInItsBoxAndThousandsOfChildrenTakeOneCountBox)
{
    TreeFixture f;
    ASSERT_TRUE(f.loaded);
    f.model.ReportIndis[f.person("I5")].GivenNames = QString(300, u'x');
    f.prepare();
    // Five thousand children in Ellen's tree.
    FamTreeRecord& t = f.trees.ReportTrees[size_t(f.treeOf("F2"))];
    t.FirstChild = qint32(f.trees.ReportTreeMembers.size());
    t.ChildCount = 5000;
    f.trees.ReportTreeMembers.insert(f.trees.ReportTreeMembers.end(), 5000, f.person("I10"));
    RecordingTarget target;
    const RecordedCharts charts = Record(f, target);
    bool counted = false;
    for (const RecordedText& text : target.texts())
        counted |= text.text.contains(QStringLiteral("4986"));
    EXPECT_TRUE(counted);
    // The long name is shrunk and shortened: to the width of its box, and in the chart's
    // heading to the width between the margins.
    const float boxWidth = charts.pages.front().boxes.front().width();
    bool inBox = false;
    for (const RecordedText& text : target.texts())
        if (text.text.contains(QStringLiteral("xxxx"))) {
            inBox |= text.endX - text.x <= boxWidth;
            EXPECT_LE(text.endX, 595 - 40 + 0.5);
            EXPECT_GE(text.x, 40 - 0.5);
        }
    EXPECT_TRUE(inBox);
}

TEST(TreeCharts, EveryTreeReferenceJumpsToATreeHeading)
{
    TreeFixture f;
    ASSERT_TRUE(f.loaded);
    f.prepare();
    RecordingTarget target;
    Record(f, target, true);
    QSet<QString> destinations, jumps;
    for (const QString& call : target.calls()) {
        const QStringList a = call.split(u' ');
        if (a[0] == u"defineDestination")
            destinations << QStringLiteral("ref:") + a[1];
        else if (a[0] == u"linkLastText" && a[1].startsWith(QStringLiteral("ref:T.")))
            jumps << a[1];
    }
    EXPECT_FALSE(jumps.isEmpty());
    for (const QString& jump : jumps)
        EXPECT_TRUE(destinations.contains(jump)) << jump.toStdString();
    for (qint32 i = 1; i <= f.trees.ReportTreeCount(); ++i)
        EXPECT_TRUE(destinations.contains(QStringLiteral("ref:T.") + QString::number(i)));
}

// A tree without partners is named by the report language's phrase, in the sorted list (after
// every surname) and at the head of its chart; never by English words.
TEST(TreeCharts, TreesWithoutPartnersAreNamedInTheReportLanguage)
{
    TreeFixture f;
    ASSERT_TRUE(f.loaded);
    f.prepare();
    FamTreeRecord& t = f.trees.ReportTrees[size_t(f.treeOf("F6"))];
    t.Husband = t.Wife = 0;
    f.phrases.setText(Phrase::NO_RECORDED_PARENTS_FAMILY,
                      QStringLiteral("Familie <person> ohne Eltern"));
    const QString name = QStringLiteral("Familie Smith ohne Eltern");
    EXPECT_EQ(NoRecordedParents(*f.context, f.trees, f.treeOf("F6")), name);
    const auto sorted = TreeListEntries(*f.context, f.trees, true);
    EXPECT_EQ(sorted.back().text, name);
    EXPECT_EQ(sorted.back().tree, f.treeOf("F6"));
    RecordingTarget target;
    Record(f, target);
    bool headed = false;
    for (const RecordedText& text : target.texts()) {
        headed |= text.text.contains(name);
        EXPECT_FALSE(text.text.contains(QStringLiteral("No Recorded Parents")));
    }
    EXPECT_TRUE(headed);
}

} // namespace
} // namespace rw
