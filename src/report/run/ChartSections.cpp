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
#include "report/run/html/HtmlChartPages.h"
#include "report/run/html/HtmlTreePages.h"
#include "report/text/LinkMarks.h"
#include "report/text/SentenceContext.h"

#include <QFileInfo>

namespace rw {

namespace {

ChartPage ChartPageOf(ReportRunState& state)
{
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

void PrintExplanation(ReportRunState& state)
{
    AttPrimitives& out = *state.out;
    QString path = state.request.introTemplate;
    const QString own = state.userFile(QFileInfo(path).fileName());
    if (!own.isEmpty() && QFileInfo(own).isFile())
        path = own;
    const QStringList lines = path.isEmpty() ? QStringList() : ReadTextFileLines(path, false).lines;
    out.AttActionPrintOut(QString());
    for (const QString& p : TreeExplanationParagraphs(lines)) {
        if (p.isEmpty())
            out.AttActionPrintOut(QString());
        else
            state.layout->PrintWrap(0, 0, p, 0);
    }
    out.AttActionPrintOut(QString());
}

QString Linked(const ReportRunState& state, qint32 tree, const QString& text)
{
    if (!state.text->output().PDFHyperlinks && !state.text->output().OutputToHTML)
        return text;
    return InBandLink(TreeLinkKind, QString::number(tree), text);
}

void PrintList(ReportRunState& state, bool sorted)
{
    AttPrimitives& out = *state.out;
    PageLayout& layout = *state.layout;
    const float column = out.AttGetTextWidth(QStringLiteral("9999. "));
    const bool pdf = state.text->output().OutputToPDF;
    for (const TreeListEntry& e : TreeListEntries(*state.text, *state.trees, sorted)) {
        GoDoEvents(state.run);
        if (!state.active())
            return;
        if (layout.LinesLeftOnPage() < 4)
            layout.DoNewpage();
        out.AttSetCurrentX(0);
        const QString number = QString::number(e.tree) + QStringLiteral(". ");
        const QString text = Linked(state, e.tree, e.text);
        const float numberWidth = out.AttGetTextWidth(number);
        if (out.target().beginListItem(ListLayout::Plain, e.tree)) {
            layout.PrintWrap(0, 0, text, 0);
        } else if (!sorted) {
            layout.PrintWrap(-numberWidth, 3 * column, number + text, 0);
        } else if (pdf) {
            // The number right-aligned before the column that holds the link.
            layout.PrintWrap(0, 2 * column - numberWidth, number, 0);
            out.AttOutputWrapBuffer();
            out.AttSetCurrentY(out.AttGetCurrentY() - out.state().MainLineHeight);
            layout.PrintWrap(0, 2 * column, text, 0);
        } else {
            layout.PrintWrap(-numberWidth, 2 * column, number + text, 0);
        }
    }
    out.target().endList();
}

} // namespace

void DoTreeReport(ReportRunState& state, const SectionEntry& row)
{
    if (!state.trees)
        return;
    AttPrimitives& out = *state.out;
    SentenceContext& text = *state.text;
    const ReportTreeSet& trees = *state.trees;
    const bool textFile = state.request.format == ReportFormat::Text;
    state.progress(state.run.GuiStr(QStringLiteral("Adding ")) +
                   QString::number(trees.ReportTreeCount()) + u' ' +
                   state.run.GuiStr(QStringLiteral("family trees")) + QStringLiteral("..."));
    out.AttSetFontItalic(false);
    const QString heading = state.heading(row);
    PrintSectionHeading(*state.layout, state.phrases, heading, heading, true);
    // Living persons are masked in the trees whatever the rest of the run does.
    const bool writing = text.names.ReportWriting;
    text.names.ReportWriting = true;
    text.names.TreeTextNames = true;
    const auto done = [&] {
        text.names.TreeTextNames = false;
        text.names.ReportWriting = writing;
    };
    if (textFile) {
        for (qint32 i = 1; i <= trees.ReportTreeCount(); ++i) {
            GoDoEvents(state.run);
            if (!state.active())
                break;
            for (const QString& line : TreeTextLines(text, trees, i))
                out.AttActionPrintOut(line);
        }
        done();
        return;
    }
    const QString own = state.userFile(row.FILE);
    const bool sectionText = !own.isEmpty() && QFileInfo(own).isFile();
    if (sectionText) {
        for (const QString& line : ReadTextFileLines(own, false).lines) {
            if (line.trimmed().isEmpty())
                out.AttActionPrintOut(QString());
            else
                state.layout->PrintWrap(0, 0, line, 0);
        }
    } else if (state.options.IncludeIntroduction == 0) {
        PrintExplanation(state);
    } else {
        out.AttActionPrintOut(QString());
        out.AttSetCurrentX(out.state().PageLeftMargin);
        out.AttActionPrintOut(QString());
    }
    if (state.site) {
        // The site lists the trees on the section's page, each tree on its own page.
        PrintList(state, state.options.TreeListSorted == 1);
        WriteHtmlTreePages(state);
        done();
        return;
    }
    TreeCharts charts(out, *state.layout, text, trees, state.run);
    const bool list = state.options.TreeListSection == 1;
    if (list)
        PrintList(state, state.options.TreeListSorted == 1);
    charts.startSection(list || sectionText || state.options.IncludeIntroduction != 0);
    if (list || sectionText)
        state.layout->DoNewpage();
    for (qint32 i = 1; i <= trees.ReportTreeCount() && state.active(); ++i) {
        GoDoEvents(state.run);
        if (!state.active())
            break;
        state.progress(QString(), i, trees.ReportTreeCount());
        charts.DrawTree(i);
    }
    done();
}

void OutputAncestryChart(ReportRunState& state, const AncestryChart& chart, const QString& title)
{
    const QString word = state.run.GuiStr(chart.letter == u'F' ? QStringLiteral("paternal")
                                                               : QStringLiteral("maternal"));
    state.progress(state.run.GuiStr(QStringLiteral("Adding ")) + word + u' ' +
                   state.run.GuiStr(QStringLiteral("ancestry chart")) + QStringLiteral("..."));
    PrintSectionHeading(*state.layout, state.phrases, title, title, true);
    if (state.site) {
        WriteHtmlAncestryChart(state, chart);
        return;
    }
    ChartPage page = ChartPageOf(state);
    DrawAncestryChart(page, chart);
}

void ReportDescendantChart(ReportRunState& state, DescendantChart& chart, const QString& title)
{
    state.progress(state.run.GuiStr(QStringLiteral("Adding descendants chart")) +
                   QStringLiteral("..."));
    PrintSectionHeading(*state.layout, state.phrases, title, title, true);
    if (state.site) {
        WriteHtmlDescendantChart(state, chart);
        return;
    }
    ChartPage page = ChartPageOf(state);
    DrawDescendantChart(page, chart);
}

} // namespace rw
