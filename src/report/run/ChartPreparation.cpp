#include "report/run/ChartPreparation.h"

#include "output/AttPrimitives.h"
#include "platform/SideBySide.h"
#include "platform/Worker.h"
#include "report/charts/AncestryCharts.h"
#include "report/charts/DescendantChart.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/run/BesideContexts.h"
#include "report/run/BesideMeasure.h"
#include "report/run/ReportRunState.h"
#include "report/text/ContextSwitches.h"

#include <array>
#include <functional>
#include <tuple>
#include <vector>

namespace rw {

namespace {

using Widths = std::function<std::vector<float>(const std::vector<QString>&)>;

// What the charts are laid out by, read from the run's output on its thread.
struct ChartMeasures {
    qint32 linesPerPage = 0; // 0: not paged
    bool site = false;
    float mainLineHeight = 0;
    float numberColumnWidth = 0;
    float pageWidth = 0;
    bool links = false;
    Widths widths;
};

// What of the measures is read before the charts are laid out: all but the widths.
auto MeasuredBy(const ChartMeasures& m)
{
    return std::tie(m.linesPerPage, m.site, m.mainLineHeight, m.numberColumnWidth, m.pageWidth,
                    m.links);
}

// Widths measured on out.
Widths WidthsOn(AttPrimitives& out, unsigned threads)
{
    return [&out, threads](const std::vector<QString>& texts) {
        return out.AttGetTextWidths(texts, threads);
    };
}

struct LineageCharts {
    std::unique_ptr<std::array<AncestryChart, 2>> ancestry;
    std::unique_ptr<DescendantChart> descendants;
};

// The whole lines of the main font on a page from its top margin.
qint32 LinesPerPage(ReportRunState& state)
{
    if (state.request.format == ReportFormat::Text)
        return 0;
    AttPrimitives& out = *state.out;
    const float y = out.AttGetCurrentY();
    out.AttSetCurrentY(state.pageState.PageTopMargin);
    const qint32 lines = state.layout->LinesLeftOnPage();
    out.AttSetCurrentY(y);
    return lines;
}

bool ChartsWanted(const ReportOptions& o)
{
    return (o.IncludeParentsAncestries == 1 && o.ScopeLater == 0) ||
           (o.IncludeDescendants == 1 && o.ScopeEarlier == 0);
}

// The text file measures nothing: every text is 0 wide there, as its target answers.
bool OutputMeasuresNothing(const ReportRunState& state)
{
    return state.request.format == ReportFormat::Text;
}

ChartMeasures MeasuresOf(ReportRunState& state)
{
    AttPrimitives& out = *state.out;
    ChartMeasures m;
    m.linesPerPage = LinesPerPage(state);
    m.site = state.site != nullptr;
    m.mainLineHeight = out.state().MainLineHeight;
    m.numberColumnWidth = out.AttGetTextWidth(QStringLiteral("9999. "));
    m.pageWidth = float(out.AttGetScaleWidth());
    m.links = out.state().PDFHyperlinks;
    if (OutputMeasuresNothing(state)) {
        m.widths = [](const std::vector<QString>& texts) {
            return std::vector<float>(texts.size(), 0.0f);
        };
    } else {
        m.widths = WidthsOn(out, state.request.preparationThreads);
    }
    return m;
}

// The ancestry charts laid out in page-sized sections and the descendants chart cut into
// page-sized groups, over the given sentences and run, with every person's references to his
// lines in them.
LineageCharts MakeLineageCharts(ReportModel& model, const ReportOptions& o, SentenceContext& text,
                                RunContext& run, const ChartMeasures& m)
{
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p) {
        model.ReportIndis[p].AncChartLinks = QString();
        model.ReportIndis[p].DescChartLinks = QString();
    }
    LineageCharts charts;
    if (o.IncludeParentsAncestries == 1 && o.ScopeLater == 0 &&
        text.membership().SubjectHasAncestors()) {
        AncestryMeasure measure;
        measure.paged = m.linesPerPage > 0;
        measure.linesPerPage = m.linesPerPage;
        // An HTML chart draws each generation as two narrow columns of its table: a section
        // spans no more generations than a page's width holds.
        if (m.site)
            measure.maxDepth = 16;
        measure.mainLineHeight = m.mainLineHeight;
        measure.numberColumnWidth = m.numberColumnWidth;
        measure.pageWidth = m.pageWidth;
        measure.widths = m.widths;
        charts.ancestry = std::make_unique<std::array<AncestryChart, 2>>(
            PrepareAncestryCharts(text, measure, run));
        if (o.ChartReferences == 1)
            for (const AncestryChart& chart : *charts.ancestry)
                SetAncestryChartLinks(model, chart);
    }
    if (o.IncludeDescendants == 1 && o.ScopeEarlier == 0 &&
        text.membership().SubjectHasDescendants()) {
        NameSwitches& names = text.names;
        names.NoNicknameInName = names.NoNicknameInFirstName = true;
        charts.descendants = std::make_unique<DescendantChart>(
            PrepareDescendantChart(text, m.linesPerPage, m.links, run, m.widths));
        names.NoNicknameInName = names.NoNicknameInFirstName = false;
        SetDescendantChartLinks(model, *charts.descendants);
    }
    return charts;
}

void TakeCharts(ReportRunState& state, LineageCharts charts)
{
    state.ancestry = std::move(charts.ancestry);
    state.descendants = std::move(charts.descendants);
}

void PrepareChartsInTurn(ReportRunState& state)
{
    TakeCharts(state, MakeLineageCharts(state.model, state.options, *state.text, state.run,
                                        MeasuresOf(state)));
}

} // namespace

// What the helper works on: its own run context, a copy of the sentences as they stood, the
// measures as the run's output gave them, and, where that output measures, a measure of it.
struct ChartPreparation::Beside : BesideContexts {
    explicit Beside(ReportRunState& state)
        : BesideContexts(state), begunWith(ContextSwitches::of(*state.text)),
          measures(MeasuresOf(state)),
          measure(OutputMeasuresNothing(state) ? nullptr : BesideMeasure::of(state, run))
    {
        if (measure)
            measures.widths = WidthsOn(measure->out(), state.request.preparationThreads);
    }

    void makeCharts(ReportRunState& state)
    {
        const auto make = [&] {
            charts = MakeLineageCharts(state.model, state.options, text, run, measures);
        };
        if (measure)
            measure->measuring(make);
        else
            make();
        made = clean();
    }

    // Whether the run's output measures now as the charts were measured.
    bool measuresHold(ReportRunState& state) const
    {
        return !measure || (measure->holdsFor(*state.out) &&
                            MeasuredBy(MeasuresOf(state)) == MeasuredBy(measures));
    }

    const ContextSwitches begunWith;
    ChartMeasures measures;
    std::unique_ptr<BesideMeasure> measure;
    LineageCharts charts;
    bool made = false;
    Worker worker; // last: gone before what its job uses
};

ChartPreparation::ChartPreparation(ReportRunState& state, unsigned threads) : state_(state)
{
    if (!ChartsWanted(state.options) || SideBySideThreads(2, threads) < 2 || !state.active() ||
        !(OutputMeasuresNothing(state) || BesideMeasure::offeredBy(state)))
        return;
    beside_ = std::make_unique<Beside>(state);
    Beside& b = *beside_;
    if (!b.worker.start([&b, &state] { b.makeCharts(state); }))
        beside_.reset();
}

ChartPreparation::~ChartPreparation() = default;

void ChartPreparation::finish()
{
    if (!state_.active())
        return; // a helper still at work is waited for as it goes
    if (!beside_) {
        PrepareChartsInTurn(state_);
        return;
    }
    std::unique_ptr<Beside> b = std::move(beside_);
    const bool made = b->worker.joinCleanly() && b->made;
    if (!state_.active())
        return;
    if (!made || !b->begunWith.holdIn(*state_.text) || !b->measuresHold(state_)) {
        PrepareChartsInTurn(state_);
        return;
    }
    ContextSwitches::of(b->text).applyTo(*state_.text);
    TakeCharts(state_, std::move(b->charts));
}

} // namespace rw
