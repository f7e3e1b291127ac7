#include "report/run/html/HtmlChartPages.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/html/ChartPages.h"
#include "output/html/HtmlTarget.h"
#include "output/html/PagesBeside.h"
#include "report/charts/AncestryCharts.h"
#include "report/charts/DescendantChart.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/run/ReportRunState.h"
#include "report/run/html/HtmlSiteRun.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"

namespace rw {

namespace {

HtmlTarget& Target(ReportRunState& state)
{
    return static_cast<HtmlTarget&>(*state.target);
}

ChartPageStyle StyleOf(const ReportRunState& state)
{
    ChartPageStyle style;
    style.fontSize = state.site->options().fontSize;
    style.linkColour = state.site->options().linkColour;
    return style;
}

bool Going(ReportRunState& state)
{
    CheckStop(state.run);
    return state.active();
}

} // namespace

void WriteHtmlAncestryChart(ReportRunState& state, const AncestryChart& chart)
{
    if (!state.site)
        return;
    std::vector<AncestryPageRow> grid(1);
    grid.reserve(chart.rows.size() + 1);
    for (const AncChartRow& r : chart.rows) {
        // The code's letter before its first "I" is the person's own step: F a father's place.
        qsizetype own = r.code.indexOf(u'I') - 1;
        if (own < 0)
            own = r.code.size() - 1;
        const bool fathersPlace = own >= 0 && r.code.at(own) == u'F';
        grid.push_back({r.generation, r.person, r.section, r.continuation, fathersPlace});
    }
    HtmlTarget& target = Target(state);
    SentenceContext& text = *state.text;
    const bool dates = state.options.ChartLifeYears == 1;
    const ChartPersonOf person = [&](qint32 p) {
        ChartPerson shown;
        const ReportIndi& indi = state.model.ReportIndis[p];
        shown.sex = indi.Sex.toString();
        // The name links to the person's entry unless the numbers are the links.
        text.names.HTMLNameLinks = text.normalHtmlNameLinks();
        text.names.PDFNameLinks = 1;
        shown.name = target.html(FullName(text, false, p));
        shown.numberRef = target.html(CrossRef(text, indi.EntryNumber));
        if (dates)
            shown.lifeSpan = target.html(BornDied(text, p, true));
        return shown;
    };
    AncestryPage page(*state.site, chart.letter, grid, person, StyleOf(state));
    for (qint32 j = 0; j <= chart.AncSectionCount(); ++j) {
        state.progress(QString(), j, chart.AncSectionCount());
        if (!Going(state))
            return;
        page.writePart(j, chart.sections[size_t(j)].StartGen);
    }
}

namespace {

// The lines of the descendants chart's page, their texts as HTML.
std::vector<DescendantPageLine> DescendantLines(const HtmlTarget& target,
                                                const DescendantChart& chart)
{
    std::vector<DescendantPageLine> lines;
    lines.reserve(size_t(chart.DescChartLineCount()));
    for (qint32 i = 1; i <= chart.DescChartLineCount(); ++i) {
        const DescChartLine& line = chart.lines[size_t(i)];
        // The block's label is where the cut line's link lands; the cut line is where the
        // label's link lands back.
        QStringList anchors;
        if (line.Level < 0)
            anchors << QStringLiteral("Z%1").arg(2 * line.Group - 1);
        if (line.LineNumber > 0)
            anchors << QStringLiteral("W%1").arg(line.LineNumber);
        if (line.ContGroup > 0)
            anchors << QStringLiteral("Z%1").arg(2 * line.ContGroup);
        lines.push_back({qint16(line.Level), line.Kind, target.html(line.Text.trimmed()), anchors});
    }
    return lines;
}

} // namespace

// The chart's tables go on the page beside the sections after it, unless the run makes its
// pages in turn: the chart and the link tables are only read from here on.
void WriteHtmlDescendantChart(ReportRunState& state, const DescendantChart& chart)
{
    if (!state.site)
        return;
    const HtmlTarget& target = Target(state);
    const ChartPageStyle style = StyleOf(state);
    if (state.request.indexPageThreads != 1) {
        FillHtmlLinkTables(state);
        const bool handed = state.site->finishPageBeside(
            [&target, &chart, style](HtmlSite& page, unsigned) {
                HTMLDescendants(page, DescendantLines(target, chart), style, {});
            },
            PagesBeside::defaultHelpers());
        if (handed)
            return;
    }
    const std::vector<DescendantPageLine> lines = DescendantLines(target, chart);
    const qint32 count = qint32(lines.size());
    qint32 done = 0;
    HTMLDescendants(*state.site, lines, style, [&] {
        state.progress(QString(), ++done, count);
        return Going(state);
    });
}

} // namespace rw
