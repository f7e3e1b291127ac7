/*
 * Writes the chart sections of a report: the family trees, the ancestry charts and the descendants
 * chart. ChartSectionOf gathers what a section needs from the run's state; then the caption, the
 * heading and any introductory text go out, and the trees or the chart follow. Trees become lines
 * of text in a text file and drawn charts on paged outputs, while a site has its own HTML writers.
 * WriteTreeRun draws a range of trees with no heading or introduction, so that the trees can be
 * written in separate runs.
 */
#include "report/run/ChartSections.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "platform/TextFile.h"
#include "report/charts/AncestryCharts.h"
#include "report/charts/ChartPage.h"
#include "report/charts/DescendantChart.h"
#include "report/charts/FamilyTrees.h"
#include "report/charts/FamilyTreesSection.h"
#include "report/charts/TreeCharts.h"
#include "report/layout/PageLayout.h"
#include "report/layout/SectionHeadings.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/run/html/HtmlChartPages.h"
#include "report/run/html/HtmlTreePages.h"
#include "report/text/LinkMarks.h"
#include "report/text/SentenceContext.h"

#include <QFileInfo>

namespace rw {

namespace {

ChartPage ChartPageOf(ReportRunState& state)
{
    // The state's text, output layer and layout are dereferenced here, so all three must exist by
    // now. The progress callback keeps a reference to the state, which must outlive the page.
    return ChartPage{
        .run = state.run,
        .model = state.model,
        .text = *state.text,
        .out = *state.out,
        .layout = *state.layout,
        .textFile = state.request.format == ReportFormat::Text,
        .pdfDocument = state.request.format == ReportFormat::Pdf,
        .progress = [&state](qint64 done, qint64 total) { state.progress(QString(), done, total); },
    };
}

// The lines of the file at path; none when there is no such file.
QStringList FileLines(const QString& path)
{
    return path.isEmpty() ? QStringList() : ReadTextFileLines(path, false).lines;
}

void PrintExplanation(ChartSection& section)
{
    // The explanation stands between two empty lines, and an empty paragraph in it becomes an
    // empty line of its own.
    AttPrimitives& out = section.page.out;
    out.AttActionPrintOut(QString());
    for (const QString& p : TreeExplanationParagraphs(section.introduction)) {
        if (p.isEmpty())
            out.AttActionPrintOut(QString());
        else
            section.page.layout.PrintWrap(0, 0, p, 0);
    }
    out.AttActionPrintOut(QString());
}

QString Linked(const ChartSection& section, qint32 tree, const QString& text)
{
    // Where the output has no links the text goes back unmarked, so that no in-band link codes are
    // printed as text. Otherwise the tree's number is the link's target.
    const ReportOutputKind& output = section.page.text.output();
    if (!output.PDFHyperlinks && !output.OutputToHTML)
        return text;
    return InBandLink(TreeLinkKind, QString::number(tree), text);
}

void PrintList(ChartSection& section, bool sorted)
{
    AttPrimitives& out = section.page.out;
    PageLayout& layout = section.page.layout;
    // The unit of the list's indents is the width of a four-digit number with its point and space.
    const float column = out.AttGetTextWidth(QStringLiteral("9999. "));
    const bool pdf = section.page.text.output().OutputToPDF;
    for (const TreeListEntry& e : TreeListEntries(section.page.text, *section.trees, sorted)) {
        if (!Going(section.page))
            return;
        // An entry starts only where four lines or more are left; with three left it goes to a new
        // page.
        if (layout.LinesLeftOnPage() < 4)
            layout.DoNewpage();
        out.AttSetCurrentX(0);
        const QString number = QString::number(e.tree) + QStringLiteral(". ");
        const QString text = Linked(section, e.tree, e.text);
        const float numberWidth = out.AttGetTextWidth(number);
        // A target that takes the entry as a list item is given the number as a value, so only the
        // text is printed after it.
        if (out.target().beginListItem(ListLayout::Plain, e.tree)) {
            layout.PrintWrap(0, 0, text, 0);
        } else if (!sorted) {
            // The negative first indent hangs the number to the left of the text. With a column of
            // 30 and a number 15 wide, the number starts at 75 and the text, with its wrapped
            // lines, at 90.
            layout.PrintWrap(-numberWidth, 3 * column, number + text, 0);
        } else if (pdf) {
            // The number right-aligned before the column that holds the link.
            layout.PrintWrap(0, 2 * column - numberWidth, number, 0);
            // The number is written out first and the position then moved back up by one main
            // line, so that the text starts on the number's own line. With a column of 30 and a
            // number 15 wide, the number runs from 45 to 60 and the text begins at 60.
            out.AttOutputWrapBuffer();
            out.AttSetCurrentY(out.AttGetCurrentY() - out.state().MainLineHeight);
            layout.PrintWrap(0, 2 * column, text, 0);
        } else {
            layout.PrintWrap(-numberWidth, 2 * column, number + text, 0);
        }
    }
    out.target().endList();
}

// The names in the trees' own form while body writes.
void InTreeNames(ChartSection& section, const std::function<void()>& body)
{
    // The switch is set to false afterwards, not to its earlier value, so calls must not be
    // nested: the rest of the outer body would lose the trees' form of names.
    NameSwitches& names = section.page.text.names;
    names.TreeTextNames = true;
    body();
    names.TreeTextNames = false;
}

// The trees section's heading, with the names in the trees' own form while body writes the
// section.
void WithTreeNames(ChartSection& section, const QString& heading, const std::function<void()>& body)
{
    // The trees are dereferenced for the count in the caption, so callers test for them first. The
    // heading is printed before the switch is set and keeps the ordinary names.
    const RunContext& run = section.page.run;
    section.caption(run.GuiStr(QStringLiteral("Adding ")) +
                    QString::number(section.trees->ReportTreeCount()) + u' ' +
                    run.GuiStr(QStringLiteral("family trees")) + QStringLiteral("..."));
    section.page.out.AttSetFontItalic(false);
    PrintSectionHeading(section.page.layout, section.phrases, heading, heading, true);
    InTreeNames(section, body);
}

// The text before the trees: the section's own, the explanation, or two empty lines.
void PrintTreesIntroduction(ChartSection& section)
{
    AttPrimitives& out = section.page.out;
    // Own text, where the section has it, replaces the explanation even if it turns out to print
    // nothing; its result only decides whether an empty line follows.
    if (section.ownText) {
        if (section.ownText())
            out.AttActionPrintOut(QString());
    } else if (section.options.IncludeIntroduction == 0) {
        // The explanation belongs to the option's value 0; other values leave just the two empty
        // lines.
        PrintExplanation(section);
    } else {
        out.AttActionPrintOut(QString());
        out.AttSetCurrentX(out.state().PageLeftMargin);
        out.AttActionPrintOut(QString());
    }
}

void DrawTreeCharts(ChartSection& section, TreeCharts& charts, qint32 from, qint32 to)
{
    // Draws from up to but not including to: 1 and 8 draw the trees 1 to 7. Progress is counted
    // against all the report's trees, also when only a part of them is drawn here.
    ChartPage& page = section.page;
    for (qint32 i = from; i < to; ++i) {
        if (!Going(page))
            break;
        if (page.progress)
            page.progress(i, section.trees->ReportTreeCount());
        charts.DrawTree(i);
    }
}

// The section's page breaks, found on its own output as it stands before the first chart, which
// is then as it was: the charts set what they measure in before they measure it but for the
// size of the first one's line unit.
std::vector<TreeCharts::PageBreak> PageBreaksOf(ChartSection& section, TreeCharts& charts,
                                                bool firstChartOwnsPage)
{
    AttPrimitives& out = section.page.out;
    const TextState before = out.state();
    const float size = out.AttGetFontSize();
    std::vector<TreeCharts::PageBreak> breaks = charts.pageBreaks(firstChartOwnsPage);
    // The size goes back through the primitive and the whole state after it, so that whatever the
    // primitive changes in the state is overwritten too.
    out.AttSetFontSize(size);
    out.state() = before;
    return breaks;
}

void DrawTrees(ChartSection& section)
{
    const ReportTreeSet& trees = *section.trees;
    ChartPage& page = section.page;
    PrintTreesIntroduction(section);
    TreeCharts charts(page.out, page.layout, page.text, trees, page.run);
    const bool list = section.options.TreeListSection == 1;
    if (list)
        PrintList(section, section.options.TreeListSorted == 1);
    const bool ownText = bool(section.ownText);
    // This is also true when the explanation was left out, though the new page below is taken only
    // after a list or own text.
    const bool ownPage = list || ownText || section.options.IncludeIntroduction != 0;
    charts.startSection(ownPage);
    qint32 end = trees.ReportTreeCount() + 1;
    // splitTrees is given the page breaks and answers with the first tree not to be drawn here. Of
    // 40 trees an answer of 15 leaves 1 to 14 to this section; without splitTrees the end is 41
    // and all are drawn.
    if (section.splitTrees)
        end = section.splitTrees(PageBreaksOf(section, charts, ownPage));
    if (list || ownText)
        page.layout.DoNewpage();
    DrawTreeCharts(section, charts, 1, end);
}

void WriteTreeLines(ChartSection& section)
{
    if (section.ownText()) // the file has no explanation, but the user's own text it keeps
        section.page.out.AttActionPrintOut(QString());
    const ReportTreeSet& trees = *section.trees;
    for (qint32 i = 1; i <= trees.ReportTreeCount(); ++i) {
        if (!Going(section.page))
            break;
        for (const QString& line : TreeTextLines(section.page.text, trees, i))
            section.page.out.AttActionPrintOut(line);
    }
}

} // namespace

ChartSection ChartSectionOf(ReportRunState& state, const SectionEntry* row)
{
    // The trees are borrowed from the state and null when the run has none. The introduction and
    // splitTrees are not filled in here: ReadTreeExplanation reads the first, and without the
    // second DrawTrees draws every tree itself.
    ChartSection section{
        .page = ChartPageOf(state),
        .phrases = state.phrases,
        .options = state.options,
        .format = state.request.format,
        .trees = state.trees.get(),
        .caption = [&state](const QString& caption) { state.progress(caption); },
    };
    // Without a row there is no own text, which suits DrawTreesFrom, as WriteTreeRun does not ask
    // for it.
    if (row)
        section.ownText = ChartOwnText(state, *row, section.page);
    return section;
}

SectionIntro ChartOwnText(const ReportRunState& state, const SectionEntry& row,
                          const ChartPage& page)
{
    // The own text goes on while the run is active and the page's stop flag, if it has one, is not
    // set. The check refers to the page's run context, which must outlive the returned text.
    return SectionIntroOf(state, row,
                          UserTextPage{page.out, page.layout, page.text, page.model, nullptr,
                                       [&run = page.run, stopped = page.stopped] {
                                           return run.flags().processActive &&
                                                  !(stopped && stopped->load());
                                       }});
}

void ReadTreeExplanation(const ReportRunState& state, ChartSection& section)
{
    // A user's file with the template's file name takes its place, but only if it exists as a
    // regular file. This must come before WriteTreeSection, which prints the lines read here.
    QString introduction = state.request.introTemplate;
    const QString ownIntroduction = state.userFile(QFileInfo(introduction).fileName());
    if (!ownIntroduction.isEmpty() && QFileInfo(ownIntroduction).isFile())
        introduction = ownIntroduction;
    section.introduction = FileLines(introduction);
}

void WriteTreeSection(ChartSection& section, const QString& heading)
{
    // Without trees not even the heading is written.
    if (!section.trees)
        return;
    WithTreeNames(section, heading, [&section] {
        if (section.format == ReportFormat::Text)
            WriteTreeLines(section);
        else
            DrawTrees(section);
    });
}

void WriteTreeRun(ChartSection& section, qint32 from, qint32 to)
{
    // An empty or reversed range is left before the output is touched.
    if (!section.trees || from >= to)
        return;
    ChartPage& page = section.page;
    // The names are switched here again, as a run of trees does not pass through WithTreeNames.
    InTreeNames(section, [&] {
        TreeCharts charts(page.out, page.layout, page.text, *section.trees, page.run);
        // The run begins with a page of its own rather than a section, since no heading or list
        // comes before its first tree.
        charts.startPage();
        DrawTreeCharts(section, charts, from, to);
    });
}

void DrawTreesFrom(ReportRunState& state, qint32 from)
{
    if (!state.trees)
        return;
    ChartSection section = ChartSectionOf(state);
    // The end is one past the last tree, so with 40 trees a start of 41 gives an empty range and
    // nothing is drawn.
    WriteTreeRun(section, from, state.trees->ReportTreeCount() + 1);
}

void DoTreeReport(ReportRunState& state, const SectionEntry& row)
{
    if (!state.trees)
        return;
    ChartSection section = ChartSectionOf(state, &row);
    // A text file prints no explanation, so none is read for it.
    if (state.request.format != ReportFormat::Text)
        ReadTreeExplanation(state, section);
    if (!state.site) {
        WriteTreeSection(section, state.heading(row));
        return;
    }
    // The site lists the trees on the section's page, each tree on its own page.
    WithTreeNames(section, state.heading(row), [&] {
        PrintTreesIntroduction(section);
        // The list is printed here whatever TreeListSection says, unlike in DrawTrees.
        PrintList(section, state.options.TreeListSorted == 1);
        WriteHtmlTreePages(state);
    });
}

namespace {

// A chart's own text stands on the page of its heading, the chart after it.
void PrintChartText(ChartSection& section)
{
    // When the own text prints nothing, the chart follows on the heading's page.
    if (!section.ownText())
        return;
    section.page.layout.DoNewpage();
    section.page.out.AttActionPrintOut(QString());
}

void BeginAncestryChart(ChartSection& section, const AncestryChart& chart, const QString& title)
{
    RunContext& run = section.page.run;
    // The letter F makes the chart paternal, and any other letter maternal.
    const QString word =
        run.GuiStr(chart.letter == u'F' ? QStringLiteral("paternal") : QStringLiteral("maternal"));
    section.caption(run.GuiStr(QStringLiteral("Adding ")) + word + u' ' +
                    run.GuiStr(QStringLiteral("ancestry chart")) + QStringLiteral("..."));
    PrintSectionHeading(section.page.layout, section.phrases, title, title, true);
    PrintChartText(section);
}

void BeginDescendantChart(ChartSection& section, const QString& title)
{
    section.caption(section.page.run.GuiStr(QStringLiteral("Adding descendants chart")) +
                    QStringLiteral("..."));
    PrintSectionHeading(section.page.layout, section.phrases, title, title, true);
    PrintChartText(section);
}

} // namespace

void WriteAncestryChart(ChartSection& section, const AncestryChart& chart, const QString& title)
{
    BeginAncestryChart(section, chart, title);
    DrawAncestryChart(section.page, chart);
}

void OutputAncestryChart(ReportRunState& state, const AncestryChart& chart, const SectionEntry& row)
{
    const QString title = state.heading(row);
    ChartSection section = ChartSectionOf(state, &row);
    // Site and paged output share the caption, heading and own text; only the drawing of the chart
    // differs.
    if (!state.site) {
        WriteAncestryChart(section, chart, title);
        return;
    }
    BeginAncestryChart(section, chart, title);
    WriteHtmlAncestryChart(state, chart);
}

void WriteDescendantChart(ChartSection& section, DescendantChart& chart, const QString& title)
{
    BeginDescendantChart(section, title);
    DrawDescendantChart(section.page, chart);
}

void ReportDescendantChart(ReportRunState& state, DescendantChart& chart, const SectionEntry& row)
{
    const QString title = state.heading(row);
    ChartSection section = ChartSectionOf(state, &row);
    // The paged path writes its heading inside WriteDescendantChart, so it returns before the
    // site's heading below, which would otherwise be a second one.
    if (!state.site) {
        WriteDescendantChart(section, chart, title);
        return;
    }
    BeginDescendantChart(section, title);
    WriteHtmlDescendantChart(state, chart);
}

} // namespace rw
