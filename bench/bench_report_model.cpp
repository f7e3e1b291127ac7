// The report model: built from a loaded store, the whole GEDCOM road (file to model), and the
// restore from the cache file, on a synthetic file of N individuals (GedcomGenerator.h). The
// model's own memory is reported as model_MiB.
//
//   bench_report_model                                   the 100,000-person file
//   bench_report_model --benchmark_filter=/1000000       the million-person file
#include "core/RunContext.h"
#include "gedcom/GedcomInput_p.h"
#include "gedcom/GedcomReadLoop.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportCache.h"
#include "report/model/ReportModel.h"
#include "store/RecordStore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "GedcomGenerator.h"

#include <map>
#include <memory>

namespace {

// The folder is made on the first call and removed with its contents at program exit, so the
// generated files outlast the benchmark that first asked for them.
QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Each size is generated once: a second request for 100000 finds the path of model-100000.ged in
// the map. Callers ask for the path before their timed loop, so generating the text is not
// measured.
QString FileFor(int individuals)
{
    static std::map<int, QString> files;
    QString& path = files[individuals];
    if (path.isEmpty()) {
        path = Folder().filePath(QStringLiteral("model-%1.ged").arg(individuals));
        // Leaving this block destroys the QFile, which flushes and closes it before a loader opens
        // the path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(rw::bench::GenerateGedcom(individuals, rw::bench::GedcomCharset::Utf8));
    }
    return path;
}

void BuildFromStore(benchmark::State& state)
{
    const int individuals = int(state.range(0));
    rw::RunContext context;
    rw::RecordStore store(context);
    rw::GedcomLoad load;
    rw::GedcomReader reader(store, load);
    // Reading the file fills the store outside the timed loop, so only the step from store to
    // model is measured.
    if (!reader.ReadGEDCOMFile(FileFor(individuals))) {
        state.SkipWithError("the file did not load");
        return;
    }
    const rw::LoaderOptions options;
    double modelMiB = 0;
    for (auto _ : state) {
        auto model = std::make_unique<rw::ReportModel>();
        const rw::LoadOutcome outcome =
            rw::LoadModelFromStore(store, *model, options, rw::BuildRequest{}, context);
        state.PauseTiming();
        if (!outcome.loaded || model->ReportIndis.count() != individuals)
            state.SkipWithError("the model was not built whole");
        // The size has to be read before reset(), which frees the model while the clock is
        // stopped, so tearing it down is not counted.
        modelMiB = double(model->memoryBytes()) / (1024.0 * 1024.0);
        model.reset();
        state.ResumeTiming();
    }
    state.counters["model_MiB"] = modelMiB;
    state.counters["peak_MiB"] = rw::bench::PeakResidentMiB();
}

// Here the clock covers reading the file as well as building the model; context and model are new
// in each pass.
void GedcomRoad(benchmark::State& state)
{
    const int individuals = int(state.range(0));
    const QString path = FileFor(individuals);
    const rw::LoaderOptions options;
    for (auto _ : state) {
        rw::RunContext context;
        auto model = std::make_unique<rw::ReportModel>();
        const rw::LoadOutcome outcome = rw::LoadModelFromGedcom(path, *model, options, context);
        state.PauseTiming();
        if (!outcome.loaded || model->ReportIndis.count() != individuals)
            state.SkipWithError("the model was not built whole");
        model.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = rw::bench::PeakResidentMiB();
}

void CacheRestore(benchmark::State& state)
{
    const int individuals = int(state.range(0));
    const QString path = FileFor(individuals);
    const QString cache = rw::RecoveryFileName(path, Folder().path());
    {
        // The inner block destroys the source model and its context before the timed loop starts.
        // A failed load short-circuits the condition, so no cache is saved from it.
        rw::RunContext context;
        rw::ReportModel model;
        if (!rw::LoadModelFromGedcom(path, model, {}, context).loaded ||
            !rw::SaveRTPSData(model, path, cache, context)) {
            state.SkipWithError("no cache file");
            return;
        }
    }
    // Decimal megabytes, unlike model_MiB: a cache of 50,000,000 bytes shows as 50, where MiB
    // would give about 47.7.
    state.counters["cache_MB"] = double(QFile(cache).size()) / 1e6;
    for (auto _ : state) {
        rw::RunContext context;
        context.flags().processActive = true;
        auto model = std::make_unique<rw::ReportModel>();
        const bool restored = rw::RecoverRTPSData(path, cache, *model, context);
        state.PauseTiming();
        if (!restored || model->ReportIndis.count() != individuals)
            state.SkipWithError("the cache was not restored");
        model.reset();
        state.ResumeTiming();
    }
}

// One iteration per size, measured in wall time; both settings also become part of the benchmark's
// name, which the default filter in main relies on.
BENCHMARK(BuildFromStore)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(GedcomRoad)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(CacheRestore)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Taken before Initialize, which removes the flags it recognises from argc.
    const bool filtered = argc > 1;
    benchmark::Initialize(&argc, argv);
    if (!filtered) {
        // Without a filter the quick sizes only.
        static char filter[] = "--benchmark_filter=/100000/";
        // Initialize skips the first entry as the program name. The closing slash of the filter
        // matters: it matches BuildFromStore/100000/iterations:1/real_time, but not
        // BuildFromStore/1000000/iterations:1/real_time, where another zero follows.
        char* args[] = {argv[0], filter};
        int n = 2;
        benchmark::Initialize(&n, args);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
