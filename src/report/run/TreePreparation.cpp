#include "report/run/TreePreparation.h"

#include "core/RunContext.h"
#include "platform/SideBySide.h"
#include "platform/Worker.h"
#include "report/charts/FamilyTrees.h"
#include "report/charts/TreeCharts.h"
#include "report/options/ReportOptions.h"
#include "report/run/BesideContexts.h"
#include "report/run/ReportRunState.h"

#include <QStringList>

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

// The trees over the run's own contexts, their first step told.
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

} // namespace

// What the helper works on: its own run context and a copy of the sentences as they stood.
struct TreePreparation::Beside : BesideContexts {
    using BesideContexts::BesideContexts;

    ReportTreeSet trees;
    QStringList captions; // the steps begun, told on the run's thread
    bool made = false;
    Worker worker; // last: gone before what its job uses
};

TreePreparation::TreePreparation(ReportRunState& state, unsigned threads) : state_(state)
{
    if (!TreesWanted(state) || TreesSizedOnOutput(state) || SideBySideThreads(2, threads) < 2)
        return;
    TellTreesBegun(state);
    if (!state.active())
        return;
    beside_ = std::make_unique<Beside>(state);
    Beside& b = *beside_;
    const TreeProgress progress = [&b](const QString& caption, qint64, qint64 total) {
        if (total == 0 && !caption.isEmpty())
            b.captions << caption;
    };
    if (!b.worker.start([&b, &state, progress] {
            b.trees = MakeTrees(state, b.text, b.run, progress);
            b.made = b.clean();
        }))
        beside_.reset();
    else
        begun_ = true;
}

TreePreparation::~TreePreparation() = default;

void TreePreparation::prepareInTurn()
{
    if (begun_ || !TreesWanted(state_) || !state_.active())
        return;
    TellTreesBegun(state_);
    MakeTreesInTurn(state_);
}

void TreePreparation::finish()
{
    if (!beside_)
        return;
    std::unique_ptr<Beside> b = std::move(beside_);
    const bool made = b->worker.joinCleanly() && b->made;
    if (!state_.active())
        return;
    if (!made) {
        MakeTreesInTurn(state_);
        return;
    }
    for (const QString& caption : std::as_const(b->captions))
        state_.progress(caption);
    state_.trees = std::make_unique<ReportTreeSet>(std::move(b->trees));
}

} // namespace rw
