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

bool AncestryWanted(const ReportOptions& o, const SentenceContext& text)
{
    return o.IncludeParentsAncestries == 1 && o.ScopeLater == 0 &&
           text.membership().SubjectHasAncestors();
}

bool DescendantsWanted(const ReportOptions& o, const SentenceContext& text)
{
    return o.IncludeDescendants == 1 && o.ScopeEarlier == 0 &&
           text.membership().SubjectHasDescendants();
}

// The ancestry charts laid out in page-sized sections, over the given sentences and run, with
// every person's references to his lines in them.
std::unique_ptr<std::array<AncestryChart, 2>>
MakeAncestryCharts(ReportModel& model, const ReportOptions& o, SentenceContext& text,
                   RunContext& run, const ChartMeasures& m)
{
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p)
        model.ReportIndis[p].AncChartLinks = QString();
    if (!AncestryWanted(o, text))
        return nullptr;
    AncestryMeasure measure;
    measure.paged = m.linesPerPage > 0;
    measure.linesPerPage = m.linesPerPage;
    // An HTML chart draws each generation as two narrow columns of its table: a section spans
    // no more generations than a page's width holds.
    if (m.site)
        measure.maxDepth = 16;
    measure.mainLineHeight = m.mainLineHeight;
    measure.numberColumnWidth = m.numberColumnWidth;
    measure.pageWidth = m.pageWidth;
    measure.widths = m.widths;
    auto charts =
        std::make_unique<std::array<AncestryChart, 2>>(PrepareAncestryCharts(text, measure, run));
    if (o.ChartReferences == 1)
        for (const AncestryChart& chart : *charts)
            SetAncestryChartLinks(model, chart);
    return charts;
}

// The descendants chart cut into page-sized groups, over the given sentences and run, with every
// person's references to his lines in it.
std::unique_ptr<DescendantChart> MakeDescendantChart(ReportModel& model, const ReportOptions& o,
                                                     SentenceContext& text, RunContext& run,
                                                     const ChartMeasures& m)
{
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p)
        model.ReportIndis[p].DescChartLinks = QString();
    if (!DescendantsWanted(o, text))
        return nullptr;
    NameSwitches& names = text.names;
    names.NoNicknameInName = names.NoNicknameInFirstName = true;
    auto chart = std::make_unique<DescendantChart>(
        PrepareDescendantChart(text, m.linesPerPage, m.links, run, m.widths));
    names.NoNicknameInName = names.NoNicknameInFirstName = false;
    SetDescendantChartLinks(model, *chart);
    return chart;
}

void PrepareAncestryInTurn(ReportRunState& state)
{
    state.ancestry =
        MakeAncestryCharts(state.model, state.options, *state.text, state.run, MeasuresOf(state));
}

void PrepareDescendantsInTurn(ReportRunState& state)
{
    state.descendants =
        MakeDescendantChart(state.model, state.options, *state.text, state.run, MeasuresOf(state));
}

// The ancestry charts, then the descendants chart over the sentences as the ancestry left them.
void PrepareChartsInTurn(ReportRunState& state)
{
    PrepareAncestryInTurn(state);
    PrepareDescendantsInTurn(state);
}

// The switches the ancestry charts are expected to leave the sentences in, where they lay out a
// line: its person's name, linked, ends the pause of the name links. Only a guess, to begin the
// descendants chart beside them with: what they do leave is held to it before it is taken.
ContextSwitches AsTheAncestryLeaves(const ReportRunState& state)
{
    const SentenceContext& text = *state.text;
    ContextSwitches switches = ContextSwitches::of(text);
    if (AncestryWanted(state.options, text)) {
        switches.names.HTMLNameLinks = state.options.HTMLLinkByNumber != 0 ? 0 : 2;
        switches.names.PDFNameLinks = text.normalPdfNameLinks();
    }
    return switches;
}

} // namespace

// What one chart's helper works on: its own run context, a copy of the sentences (switched as
// given), the measures as the run's output gave them, and, where that output measures, a measure
// of it.
struct ChartPreparation::Part : BesideContexts {
    Part(ReportRunState& state, const ContextSwitches& switches)
        : BesideContexts(state), begunWith(switches), measures(MeasuresOf(state)),
          measure(OutputMeasuresNothing(state) ? nullptr : BesideMeasure::of(state, run))
    {
        switches.applyTo(text);
        if (measure)
            measures.widths = WidthsOn(measure->out(), state.request.preparationThreads);
    }

    template <typename Make> void make(Make&& charts)
    {
        if (measure)
            measure->measuring(charts);
        else
            charts();
        made = clean();
    }

    // Whether the chart was made to its end and the run's output measures now as it was measured.
    bool holds(ReportRunState& state)
    {
        return worker.joinCleanly() && made &&
               (!measure || (measure->holdsFor(*state.out) &&
                             MeasuredBy(MeasuresOf(state)) == MeasuredBy(measures)));
    }

    const ContextSwitches begunWith;
    ChartMeasures measures;
    std::unique_ptr<BesideMeasure> measure;
    bool made = false;
    Worker worker; // last: gone before what its job uses
};

// The ancestry charts and the descendants chart, each on a helper of its own: they read and write
// apart (each its own references of the persons), but for the sentence switches, which the
// descendants chart begins with as the ancestry charts will leave them. Where they do not leave
// them so, the descendants chart is prepared again in turn.
struct ChartPreparation::Beside {
    explicit Beside(ReportRunState& state)
        : ancestryPart(state, ContextSwitches::of(*state.text)),
          descendantsPart(state, AsTheAncestryLeaves(state))
    {
    }

    std::unique_ptr<std::array<AncestryChart, 2>> ancestry;
    std::unique_ptr<DescendantChart> descendants;
    Part ancestryPart;
    Part descendantsPart;
};

ChartPreparation::ChartPreparation(ReportRunState& state, unsigned threads) : state_(state)
{
    if (!ChartsWanted(state.options) || SideBySideThreads(2, threads) < 2 || !state.active() ||
        !(OutputMeasuresNothing(state) || BesideMeasure::offeredBy(state)))
        return;
    beside_ = std::make_unique<Beside>(state);
    Beside& b = *beside_;
    Part& a = b.ancestryPart;
    Part& d = b.descendantsPart;
    const bool started = a.worker.start([&a, &b, &state] {
        a.make([&] {
            b.ancestry = MakeAncestryCharts(state.model, state.options, a.text, a.run, a.measures);
        });
    }) && d.worker.start([&d, &b, &state] {
        d.make([&] {
            b.descendants =
                MakeDescendantChart(state.model, state.options, d.text, d.run, d.measures);
        });
    });
    if (!started)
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
    const bool ancestryHolds = b->ancestryPart.holds(state_);
    const bool descendantsHold = b->descendantsPart.holds(state_);
    if (!state_.active())
        return;
    if (!ancestryHolds || !b->ancestryPart.begunWith.holdIn(*state_.text)) {
        PrepareChartsInTurn(state_);
        return;
    }
    ContextSwitches::of(b->ancestryPart.text).applyTo(*state_.text);
    state_.ancestry = std::move(b->ancestry);
    if (!descendantsHold || !b->descendantsPart.begunWith.holdIn(*state_.text)) {
        PrepareDescendantsInTurn(state_);
        return;
    }
    ContextSwitches::of(b->descendantsPart.text).applyTo(*state_.text);
    state_.descendants = std::move(b->descendants);
}

} // namespace rw
