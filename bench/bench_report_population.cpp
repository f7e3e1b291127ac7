// The population analysis around a subject of a model of about a million persons with every
// section switched on (breadth 3: indirect relations, associated and unconnected groups), the
// model built directly: founder couples whose children marry within their generation, with
// second marriages, adoptions, partners from outside and unconnected families. Reported:
// the analysis time (processor seconds) and the memory the analysis takes beyond the model.
//
//   bench_report_population                 the 1,000,000-person model
//   bench_report_population --persons=N     a model of about N persons
//
// RW_BENCH_PHASES=1 prints the phases as they start; RW_BENCH_DIGEST=1 prints a digest of the
// whole result (report order, every person's fields and texts), which a change that makes the
// analysis faster must leave as it was. RW_BENCH_RUNS=N analyses the one model N times and
// reports the median time and the best (a busy machine spreads single runs widely).
#include "BenchSupport.h"

#include "core/RunContext.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"

#include "../tests/report/population/FamilyBuilder.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace rw;

int Persons = 1000000;

// A line of /proc/self/status in MiB: "VmRSS" the resident size now, "VmHWM" its peak since
// the last ResetPeak.
double StatusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key)) + 1).trimmed().split(' ').front().toDouble() /
                   1024.0;
    return 0;
}

void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// FNV-1a over the report order and every person's analysis fields and spelled-out texts.
quint64 Digest(const Population& pop)
{
    quint64 h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t size) {
        for (size_t k = 0; k < size; ++k)
            h = (h ^ static_cast<const unsigned char*>(data)[k]) * 1099511628211ull;
    };
    auto number = [&](qint64 v) { mix(&v, sizeof v); };
    auto text = [&](const QString& t) {
        mix(t.utf16(), size_t(t.size()) * 2);
        number(-1);
    };
    for (qint32 i : pop.SortedIndiIndex)
        number(i);
    for (qint32 i = 1; i < qint32(pop.persons.size()); ++i) {
        const PopulationPerson& x = pop.persons[size_t(i)];
        for (qint64 v : {qint64(x.Generation), qint64(x.RelDistance), qint64(x.MarriageSteps),
                         qint64(x.SiblingOrder), qint64(x.SpouseOrder), qint64(x.ReachedViaFam),
                         qint64(x.LatchRoot), qint64(x.ReachedFromRoot), qint64(x.ReachedInGroup),
                         qint64(x.LatchState), qint64(x.AncestorLine)})
            number(v);
        for (const QString& t :
             {pop.OrderCode(i), pop.LinkOrderCode(i), pop.RelPath(i), pop.PersonPath(i),
              pop.NumberingCode(i), pop.AncTreeSeq(i), pop.AncTreeSeqMore(i)})
            text(t);
    }
    for (const LatchRow& row : pop.LatchList)
        for (qint64 v : {qint64(row.RootIndi), qint64(row.MemberCount), qint64(row.Associated),
                         qint64(row.Depth), qint64(row.ParentRow)})
            number(v);
    for (const GenerationRun& run : pop.generationRuns)
        for (qint64 v : {qint64(run.Latch), qint64(run.Generation), qint64(run.cell.First),
                         qint64(run.cell.Last)})
            number(v);
    return h;
}

// The hand-built families of the population tests, grown to a million persons.
class ModelMaker : public rw::testing::FamilyBuilder {
public:
    qint32 person(bool male) { return FamilyBuilder::person(male ? "M" : "F"); }
    void child(qint32 f, qint32 c, qint16 kind) { FamilyBuilder::child(f, c, kind); }

    // Returns the subject: a person three generations from the youngest.
    qint32 build(int target)
    {
        std::mt19937 random(20261219);
        auto chance = [&](int percent) { return int(random() % 100) < percent; };
        model.ReportIndis.reserve(target + target / 10);
        std::vector<qint32> couples;
        for (int i = 0; i < 2000; ++i)
            couples.push_back(family(person(true), person(false)));
        std::vector<std::vector<qint32>> generations;
        while (generations.empty() || model.ReportIndis.count() < target) {
            std::vector<qint32> men, women;
            for (qint32 f : couples) {
                const int children = int(random() % 6);
                for (int c = 0; c < children; ++c) {
                    const bool male = chance(50);
                    const qint32 kid = person(male);
                    child(f, kid, chance(2) ? 0 : 1);
                    (male ? men : women).push_back(kid);
                }
            }
            generations.push_back(men);
            std::shuffle(women.begin(), women.end(), random);
            couples.clear();
            size_t w = 0;
            for (qint32 man : men) {
                if (!chance(85))
                    continue;
                const qint32 wife = w < women.size() && chance(80) ? women[w++] : person(false);
                couples.push_back(family(man, wife));
                if (chance(5))
                    couples.push_back(family(man, person(false))); // a second marriage
            }
            if (couples.empty())
                break;
        }
        // Unconnected families, a few of them named by an association.
        for (int i = 0; i < 2000; ++i) {
            const qint32 f = family(person(true), person(false));
            child(f, person(chance(50)), 1);
            if (i % 10 == 0)
                model.ReportIndis[model.ReportIndis.count()].AssocRefs =
                    Text(QStringLiteral("\a1"));
        }
        const auto& middle = generations[generations.size() > 3 ? generations.size() - 4 : 0];
        return middle[middle.size() / 2];
    }
};

// What one analysis took and left.
struct Measured {
    double seconds = 0;
    double extraMiB = 0;
    qint64 placed = 0;
    qint64 sections = 0;
};

Measured AnalyseOnce(ReportModel& model, const ReportOptions& options, const QString& id)
{
    RunContext context;
    Population population;
    ResetPeak();
    const double before = StatusMiB("VmRSS");
    const double start = rw::bench::CpuSeconds();
    AnalysisHooks hooks;
    if (std::getenv("RW_BENCH_PHASES"))
        hooks.progress = [&](const QString& caption, qint64, qint64) {
            if (!caption.isEmpty())
                std::fprintf(stderr, "%-40s %7.1f MiB %6.2f s\n", qPrintable(caption),
                             StatusMiB("VmRSS") - before, rw::bench::CpuSeconds() - start);
        };
    PopulationAnalysis(model, options, context, population, hooks).Run(id);
    Measured m;
    m.seconds = rw::bench::CpuSeconds() - start;
    m.extraMiB = StatusMiB("VmHWM") - before;
    m.placed = qint64(population.SortedIndiIndex.size());
    m.sections = population.LatchCount();
    if (std::getenv("RW_BENCH_PHASES")) {
        size_t routes = 0;
        for (const auto& [who, text] : population.treeRoutes)
            routes += text.size();
        std::fprintf(stderr, "ancestors %zu, routes of %zu persons, %zu bytes\n",
                     population.ahnentafel.size(), population.treeRoutes.size(), routes);
    }
    if (std::getenv("RW_BENCH_DIGEST"))
        std::fprintf(stderr, "digest %016llx\n",
                     static_cast<unsigned long long>(Digest(population)));
    benchmark::DoNotOptimize(population);
    return m;
}

void BM_PopulationAnalysis(benchmark::State& state)
{
    ModelMaker maker;
    const qint32 subject = maker.build(Persons);
    ReportOptions options;
    options.AnalysisBreadth = 3;
    options.IncludeIndirect = options.IncludeAssociated = options.IncludeUnconnected = 1;
    options.SeparateAssociatedUnconnected = 1;
    const QString id = maker.model.ReportIndis[subject].IndiId.toString();
    const char* runsText = std::getenv("RW_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 1);
    std::vector<double> times;
    Measured last;
    double extra = 0;
    for (auto _ : state)
        for (int round = 0; round < runs; ++round) {
            last = AnalyseOnce(maker.model, options, id);
            times.push_back(last.seconds);
            extra = std::max(extra, last.extraMiB);
        }
    std::sort(times.begin(), times.end());
    state.counters["persons"] = maker.model.ReportIndis.count();
    state.counters["placed"] = double(last.placed);
    state.counters["sections"] = double(last.sections);
    state.counters["analysis_s"] = times[times.size() / 2];
    if (times.size() > 1)
        state.counters["best_s"] = times.front();
    state.counters["analysis_MiB"] = extra;
}
BENCHMARK(BM_PopulationAnalysis)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            Persons = std::atoi(argv[i] + 10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
