// The branch analysis of a large project and the export of a large branch. The project is the
// file RW_BENCH_PROJECT_FILE names (RW_BENCH_PROJECT_KEEP=DIR bench_project makes one of
// 1,000,000 individuals); RW_BENCH_ROOT names the root (the first individual when unset).
// Reports the seconds of the analysis, of gathering a branch of 500,000 individuals and of
// writing it, the branch's individuals and the sections.
#include "BenchMain.h"
#include "branches/BranchAnalysis.h"
#include "branches/BranchExport.h"
#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/RecordStore.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchProject.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace rw {
namespace {

using bench::WallSeconds;

void BM_BranchAnalysisAndExport(benchmark::State& state)
{
    bench::BenchProject& loaded = bench::LoadedBenchProject("RW_BENCH_PROJECT_FILE");
    if (!loaded.ok) {
        state.SkipWithError("the project did not load");
        return;
    }
    const QString rootId = qEnvironmentVariable("RW_BENCH_ROOT");
    const Row root = rootId.isEmpty() ? 1 : loaded.store.GetITableInd(rootId);
    for (auto _ : state) {
        DisplayContext d(loaded.store);
        BranchAnalysis analysis(d);
        double t0 = WallSeconds();
        if (!analysis.run(root)) {
            state.SkipWithError("the analysis stopped");
            break;
        }
        const double analysed = WallSeconds() - t0;
        // The branch: sections in the window's order until RW_BENCH_BRANCH_PEOPLE (500,000
        // by default) members are chosen.
        const qint64 wanted = qEnvironmentVariableIntValue("RW_BENCH_BRANCH_PEOPLE") > 0
                                  ? qEnvironmentVariableIntValue("RW_BENCH_BRANCH_PEOPLE")
                                  : 500'000;
        BranchExportChoice choice;
        qint64 chosen = 0;
        for (qint32 k = 1; k <= analysis.latchCount() && chosen < wanted; ++k) {
            const qint32 row = analysis.GetLatchRef(k);
            choice.sections.push_back(row);
            chosen += analysis.latch(row).MemberCount;
        }
        t0 = WallSeconds();
        const BranchMembers members = PrepareExportCollections(analysis, loaded.store, choice);
        const double gathered = WallSeconds() - t0;
        QTemporaryDir dir;
        ExportRequest request;
        request.path = dir.filePath(QStringLiteral("branch.ged"));
        t0 = WallSeconds();
        const ExportResult result = ExportBranch(loaded.store, members, request);
        const double written = WallSeconds() - t0;
        if (!result.ok)
            state.SkipWithError(result.message.toUtf8().constData());
        state.counters["analysis_s"] = analysed;
        state.counters["gather_s"] = gathered;
        state.counters["write_s"] = written;
        state.counters["branch_individuals"] = double(members.individuals.size());
        state.counters["sections"] = analysis.latchCount();
        state.counters["people"] = analysis.personCount();
    }
}

const bool Registered =
    !qEnvironmentVariable("RW_BENCH_PROJECT_FILE").isEmpty() &&
    benchmark::RegisterBenchmark("BranchAnalysisAndExport", BM_BranchAnalysisAndExport)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    return rw::bench::RunBenchmarks(argc, argv);
}
