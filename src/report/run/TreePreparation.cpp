#include "report/run/TreePreparation.h"

#include "core/RunContext.h"
#include "platform/SideBySide.h"
#include "platform/Worker.h"
#include "report/charts/FamilyTrees.h"
#include "report/charts/TreeCharts.h"
#include "report/layout/PageLayout.h"
#include "report/options/ReportOptions.h"
#include "report/run/BesideContexts.h"
#include "report/run/BesideMeasure.h"
#include "report/run/ReportRunState.h"

#include <QStringList>

#include <tuple>

namespace rw {

namespace {

bool TreesWanted(const ReportRunState& state)
{
    return state.options.IncludeTreeCharts == 1 && state.options.PrepareTreeCharts == 1;
}

// Whether each tree is measured with the run's output, as it is laid on a page of its own.
bool TreesSizedOnOutput(const ReportRunState& state)
{
    return state.options.TwoTreesPerPage == 0 && state.request.format != ReportFormat::Text;
}

// The first step's caption, told on the run's thread.
void TellTreesBegun(ReportRunState& state)
{
    state.progress(state.run.GuiStr(QStringLiteral("Constructing tree sections")) +
                   QStringLiteral("..."));
}

// The partition of the families, then the report's trees, sized by size when given.
ReportTreeSet MakeTrees(ReportRunState& state, const SentenceContext& text, RunContext& run,
                        const TreeProgress& progress, const TreeSizer& size = {})
{
    const FamTreePartition partition = CreateTrees(state.model, state.population, run, progress);
    progress(run.GuiStr(QStringLiteral("Structuring report (preparing trees)")) +
                 QStringLiteral("..."),
             0, 0);
    return PrepareReportTrees(state.model, text, partition, run, progress, size);
}

// What of the page the trees' sizing reads.
auto SizedFor(const PageState& page)
{
    return std::tie(page.PageTopMargin, page.PageBottomMargin);
}

// The trees over the run's own contexts.
void MakeTreesInTurn(ReportRunState& state)
{
    const TreeProgress progress = [&state](const QString& caption, qint64 done, qint64 total) {
        state.progress(caption, done, total);
    };
    state.trees = std::make_unique<ReportTreeSet>();
    TreeSizer size;
    std::unique_ptr<TreeCharts> charts;
    if (TreesSizedOnOutput(state)) {
        charts = std::make_unique<TreeCharts>(*state.out, *state.layout, *state.text, *state.trees,
                                              state.run);
        size = [&charts](const ReportTreeSet& set, qint32 n) { return charts->SizeTree(set, n); };
    }
    *state.trees = MakeTrees(state, *state.text, state.run, progress, size);
}

// The run's output as sizing the trees on it leaves it: every tree is sized in the same fonts,
// from the report's font back to it, the trees of a second row of children with one size more;
// one such tree sized on it makes the same font calls, in the same order.
void LeaveAsSized(ReportRunState& state)
{
    const ReportTreeSet& trees = *state.trees;
    const qint32 count = trees.ReportTreeCount();
    if (count < 1)
        return;
    qint32 n = 1;
    while (n < count && trees.tree(n).ChildCount < 9)
        ++n;
    if (trees.tree(n).ChildCount < 9)
        n = 1;
    TreeCharts(*state.out, *state.layout, *state.text, trees, state.run).SizeTree(trees, n);
}

} // namespace

// What the helper works on: its own run context, a copy of the sentences as they stood and, for
// trees sized on the run's output, a measure of it and a copy of the page they are sized for.
struct TreePreparation::Beside : BesideContexts {
    Beside(ReportRunState& state, bool sized)
        : BesideContexts(state), page(state.pageState),
          measure(sized ? BesideMeasure::of(state, run) : nullptr)
    {
    }

    void makeTrees(ReportRunState& state, const TreeProgress& progress)
    {
        if (!measure) {
            trees = MakeTrees(state, text, run, progress);
        } else {
            measure->measuring([&] {
                PageLayout layout(measure->out(), page, state.options);
                TreeCharts charts(measure->out(), layout, text, trees, run);
                trees = MakeTrees(state, text, run, progress,
                                  [&charts](const ReportTreeSet& set, qint32 n) {
                                      return charts.SizeTree(set, n);
                                  });
            });
        }
        made = clean();
    }

    PageState page;
    std::unique_ptr<BesideMeasure> measure;
    ReportTreeSet trees;
    QStringList captions; // the steps begun, told on the run's thread
    bool made = false;
    Worker worker; // last: gone before what its job uses
};

TreePreparation::TreePreparation(ReportRunState& state, unsigned threads) : state_(state)
{
    const bool sized = TreesSizedOnOutput(state);
    if (!TreesWanted(state) || SideBySideThreads(2, threads) < 2 ||
        (sized && !BesideMeasure::offeredBy(state)))
        return;
    TellTreesBegun(state);
    told_ = true;
    if (!state.active())
        return;
    beside_ = std::make_unique<Beside>(state, sized);
    Beside& b = *beside_;
    const TreeProgress progress = [&b](const QString& caption, qint64, qint64 total) {
        if (total == 0 && !caption.isEmpty())
            b.captions << caption;
    };
    if (!b.worker.start([&b, &state, progress] { b.makeTrees(state, progress); }))
        beside_.reset();
}

TreePreparation::~TreePreparation() = default;

void TreePreparation::finish()
{
    if (!TreesWanted(state_) || !state_.active())
        return; // a helper still at work is waited for as it goes
    if (!told_)
        TellTreesBegun(state_);
    if (const std::unique_ptr<Beside> b = std::move(beside_)) {
        const bool made = b->worker.joinCleanly() && b->made;
        if (!state_.active())
            return;
        if (made && SizedFor(b->page) == SizedFor(state_.pageState)) {
            for (const QString& caption : std::as_const(b->captions))
                state_.progress(caption);
            state_.trees = std::make_unique<ReportTreeSet>(std::move(b->trees));
            if (b->measure)
                LeaveAsSized(state_);
            return;
        }
    }
    MakeTreesInTurn(state_);
}

} // namespace rw
