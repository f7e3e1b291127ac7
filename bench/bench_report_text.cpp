// The blood relationship of every married couple of a model of 100,000 persons with 40,000
// marriages, named in English as the narrative names it: founder couples whose children marry
// within their generation (so most couples are related, many of them several ways), partners
// from outside, second marriages, a few adoptions. Reported: the seconds (processor time) for
// the search's per-run index and for naming every couple, how many couples came out related,
// and (reference_s) what the plain walk over every descendant of every ancestor would take
// for all couples, measured on a sample of them.
//
//   bench_report_text                   100,000 persons, 40,000 marriages
//   bench_report_text --persons=N       about N persons
//
// RW_BENCH_DIGEST=1 prints a digest of every couple's words, which a change that makes the
// search faster must leave as it was.
#include "BenchSupport.h"

#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "report/language/LanguageLoader.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/text/PartnerRelation.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"

#include "../tests/report/population/FamilyBuilder.h"
#include "../tests/report/text/ReferenceSearch.h"

#include <benchmark/benchmark.h>

#include <QMap>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

using namespace rw;

int Persons = 100000;
int Marriages = 40000;

class ModelMaker : public rw::testing::FamilyBuilder {
public:
    std::vector<std::pair<qint32, qint32>> couples;

    void build(int persons, int marriages)
    {
        std::mt19937 random(20261219);
        auto chance = [&](int percent) { return int(random() % 100) < percent; };
        model.ReportIndis.reserve(persons + persons / 10);
        std::vector<qint32> current;
        auto marry = [&](qint32 husband, qint32 wife) {
            couples.emplace_back(husband, wife);
            const qint32 f = family(husband, wife);
            current.push_back(f);
            return f;
        };
        for (int i = 0; i < 1500; ++i)
            marry(person("M"), person("F"));
        while (model.ReportIndis.count() < persons && int(couples.size()) < marriages) {
            std::vector<qint32> parents = std::move(current);
            current.clear();
            std::vector<qint32> men, women;
            for (qint32 f : parents) {
                const int children = int(random() % 6);
                for (int c = 0; c < children; ++c) {
                    const bool male = chance(50);
                    const qint32 kid = person(male ? "M" : "F");
                    child(f, kid, chance(2) ? 0 : 1);
                    (male ? men : women).push_back(kid);
                }
            }
            std::shuffle(women.begin(), women.end(), random);
            size_t w = 0;
            for (qint32 man : men) {
                if (int(couples.size()) >= marriages || !chance(95))
                    continue;
                const qint32 wife = w < women.size() && chance(75) ? women[w++] : person("F");
                marry(man, wife);
                if (chance(4) && int(couples.size()) < marriages)
                    marry(man, person("F")); // a second marriage
            }
            if (current.empty())
                break;
        }
        while (model.ReportIndis.count() < persons) // unmarried persons from outside
            person(chance(50) ? "M" : "F");
    }
};

quint64 Digest(const QStringList& words)
{
    quint64 h = 1469598103934665603ull;
    for (const QString& t : words) {
        for (qsizetype k = 0; k < t.size(); ++k)
            h = (h ^ t[k].unicode()) * 1099511628211ull;
        h = (h ^ 0xFFFF) * 1099511628211ull;
    }
    return h;
}

void BM_PartnerRelations(benchmark::State& state)
{
    ModelMaker maker;
    maker.build(Persons, Marriages);
    ReportOptions options;
    RunContext context;
    Population population;
    PopulationAnalysis(maker.model, options, context, population)
        .Run(maker.model.ReportIndis[maker.couples.back().first].IndiId.toString());
    ReportPhrases phrases;
    phrases.setTables(ParseLanguageLines(
                          ReadTextFileLines(QStringLiteral(RW_SOURCE_DATA_DIR) +
                                                QStringLiteral("/Languages/Reports/english_us.txt"),
                                            true)
                              .lines)
                          .tables,
                      QStringLiteral("English (US)"));
    RelationshipWords words(phrases, options, context.errorReporter());
    SentenceContext sentences(maker.model, population, options, phrases);
    RelationshipNames names(words, sentences);

    double indexSeconds = 0, namingSeconds = 0;
    qint64 related = 0;
    QStringList all;
    for (auto _ : state) {
        context.flags().processActive = true;
        const double start = rw::bench::CpuSeconds();
        PartnerRelations relations(maker.model, population, names, context);
        const double indexed = rw::bench::CpuSeconds();
        all.clear();
        related = 0;
        for (const auto& [husband, wife] : maker.couples) {
            all << relations.FindIncestRelationship(husband, wife);
            related += !all.back().isEmpty();
        }
        namingSeconds = rw::bench::CpuSeconds() - indexed;
        indexSeconds = indexed - start;
        benchmark::DoNotOptimize(all);
    }
    if (std::getenv("RW_BENCH_DIGEST")) {
        std::fprintf(stderr, "digest %016llx\n", static_cast<unsigned long long>(Digest(all)));
        QMap<QString, int> counts;
        for (const QString& t : all)
            ++counts[t];
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > 100)
                std::fprintf(stderr, "%6d %s\n", it.value(), qPrintable(it.key()));
    }
    // The walk the search stands for (every descendant of every ancestor), on a sample of the
    // couples: the time it would take for all of them.
    const double referenceStart = rw::bench::CpuSeconds();
    const size_t sample = 200;
    for (size_t i = 0; i < sample; ++i) {
        const auto& [husband, wife] = maker.couples[i * maker.couples.size() / sample];
        benchmark::DoNotOptimize(rw::testing::ReferenceSearch(maker.model, husband, wife));
    }
    state.counters["reference_s"] =
        (rw::bench::CpuSeconds() - referenceStart) * double(maker.couples.size()) / sample;
    state.counters["persons"] = maker.model.ReportIndis.count();
    state.counters["marriages"] = double(maker.couples.size());
    state.counters["related"] = double(related);
    state.counters["index_s"] = indexSeconds;
    state.counters["naming_s"] = namingSeconds;
}
BENCHMARK(BM_PartnerRelations)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--persons=", 10) == 0) {
            Persons = std::atoi(argv[i] + 10);
            Marriages = Persons * 2 / 5;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
