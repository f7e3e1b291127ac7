// The display routines over a large tree: 1,000,000 individuals with a name, a birth and a
// death. Reports the time of every display name (given names first and surname first), of every
// family label, and of showing every birth date (the dates parsed afresh, as after a change of
// the interface language), then of the years that the lists show from the filled cache.
#include "BenchMain.h"
#include "core/RunContext.h"
#include "display/DateDisplay.h"
#include "display/RecordLabels.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QCoreApplication>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace rw {
namespace {

constexpr Row People = 1'000'000;

const char* const GivenNames[] = {"Anna", "Johan", "Maria", "Erik", "Karin", "Lars", "Ingrid"};
const char* const Surnames[] = {"Berg", "Lindqvist", "Andersson", "Nilsson", "Holm", "Ek"};
const char* const Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The date forms of real files: mostly full days, some years alone, some qualified.
QString DateOf(Row i)
{
    const int year = 1600 + int(i % 400);
    switch (i % 10) {
    case 0:
        return QStringLiteral("ABT %1").arg(year);
    case 1:
        return QString::number(year);
    case 2:
        return QStringLiteral("BET %1 AND %2").arg(year).arg(year + 2);
    case 3:
        return QStringLiteral("%1 %2").arg(QLatin1String(Months[i % 12])).arg(year);
    default:
        return QStringLiteral("%1 %2 %3")
            .arg(1 + i % 28)
            .arg(QLatin1String(Months[i % 12]))
            .arg(year);
    }
}

void Fill(RecordStore& store)
{
    SlotTables& t = store.active();
    t.IndiRecords.reserve(People);
    t.NameRecords.reserve(People);
    t.EventRecords.reserve(2 * People);
    for (Row i = 1; i <= People; ++i) {
        const Row r = t.IndiRecords.append();
        IndiRecord& p = t.IndiRecords[r];
        p.Id = QStringLiteral("I") + QString::number(i);
        store.AddToITable(p.Id.view(), r);
        const Row n = t.NameRecords.append();
        t.NameRecords[n].Given = QLatin1String(GivenNames[i % 7]);
        t.NameRecords[n].Surname = QLatin1String(Surnames[i % 6]);
        if (i % 9 == 0)
            t.NameRecords[n].Rare.edit().Suffix = QStringLiteral("Jr");
        AppendListEntry(p.NameRows, n);
        for (const char* tag : {"BIRT", "DEAT"}) {
            const Row e = t.EventRecords.append();
            t.EventRecords[e].Tag = QLatin1String(tag);
            t.EventRecords[e].Date = DateOf(i + (tag[0] == 'D' ? 60 : 0));
            AppendListEntry(p.EventRows, e);
        }
    }
    const Row families = People / 2;
    for (Row f = 1; f <= families; ++f) {
        const Row r = t.FamRecords.append();
        t.FamRecords[r].Id = QStringLiteral("F") + QString::number(f);
        t.FamRecords[r].HusbandId = QStringLiteral("I") + QString::number(2 * f - 1);
        t.FamRecords[r].WifeId = QStringLiteral("I") + QString::number(2 * f);
    }
}

template <class F> double Seconds(F&& work)
{
    const double t0 = bench::WallSeconds();
    work();
    return bench::WallSeconds() - t0;
}

void BM_MillionDisplayNames(benchmark::State& state)
{
    RunContext ctx;
    RecordStore store(ctx);
    Fill(store);
    DisplayContext d(store);
    d.options.ShowIdsMode = IdsForAllReferences;
    for (auto _ : state) {
        qsizetype chars = 0;
        state.counters["GetName_s"] = Seconds([&] {
            for (Row r = 1; r <= People; ++r)
                chars += GetName(d, r, IdMode::ByPreference).size();
        });
        state.counters["GetNameRev_s"] = Seconds([&] {
            for (Row r = 1; r <= People; ++r)
                chars += GetNameRev(d, r, IdMode::Never).size();
        });
        state.counters["GetFamName_s"] = Seconds([&] {
            for (Row f = 1; f <= People / 2; ++f)
                chars += GetFamName(d, f, IdMode::Always).size();
        });
        // Every birth date shown afresh.
        state.counters["PrettyDate_s"] = Seconds([&] {
            const SlotTables& t = store.active();
            for (Row e = 1; e <= t.EventRecords.count(); e += 2)
                chars += PrettyDate(d, t.EventRecords[e].Date).size();
        });
        // The years of the lists: the first pass fills the display cache, the second reads it.
        state.counters["years_first_s"] = Seconds([&] {
            for (Row r = 1; r <= People; ++r)
                GetBirtDeatYears(d, r), chars += d.BirthYearText.size();
        });
        state.counters["years_cached_s"] = Seconds([&] {
            for (Row r = 1; r <= People; ++r)
                GetBirtDeatYears(d, r), chars += d.BirthYearText.size();
        });
        benchmark::DoNotOptimize(chars);
    }
    state.counters["peak_rss_MiB"] = bench::PeakResidentMiB();
}
BENCHMARK(BM_MillionDisplayNames)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    return rw::bench::RunBenchmarks(argc, argv);
}
