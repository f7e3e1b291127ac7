// The project file of a large tree: 1,000,000 individuals with a name, a birth with a date and a
// place and a death each, 350,000 families with their links, back references and both
// libraries, saved and loaded in each encoding. Reports the megabytes per second of project file
// each way, the file size, and how much the resident memory grows while the store is built, after
// it is loaded again and at the peak (the load should need the store and one read buffer).
#include "core/RunContext.h"
#include "platform/FileEncoding.h"
#include "store/BackRefs.h"
#include "store/Libraries.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/ProjectWriter.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

namespace rw {
namespace {

// RW_BENCH_PEOPLE makes the tree smaller, for profiling.
const Row People = qEnvironmentVariableIntValue("RW_BENCH_PEOPLE") > 0
                       ? qEnvironmentVariableIntValue("RW_BENCH_PEOPLE")
                       : 1'000'000;
const Row Families = People * 7 / 20;

using bench::CpuSeconds;
using bench::PeakResidentMiB;

double ResidentMiB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Fills slot 0 the way an imported tree looks.
void BuildTree(RecordStore& store)
{
    SlotTables& t = store.active();
    std::mt19937 rng(2024);
    QStringList places, surnames;
    for (int i = 0; i < 50'000; ++i)
        places.append(QStringLiteral("Parish %1, County %2, Sweden").arg(i).arg(i % 25));
    for (int i = 0; i < 20'000; ++i)
        surnames.append(QStringLiteral("Surname%1").arg(i));
    static const char16_t* const given[] = {u"Anna", u"Johan", u"Maria", u"Erik", u"Karin"};
    auto event = [&](const char* tag, const Text& owner, bool withPlace) {
        const Row e = t.EventRecords.append();
        EventRecord& ev = t.EventRecords[e];
        ev.Tag = QString::fromLatin1(tag);
        ev.Date = QStringLiteral("%1 MAR %2").arg(rng() % 28 + 1).arg(1700 + rng() % 300);
        ev.OwnerId = owner;
        if (withPlace) {
            const Row p = t.PlaceDetailRecords.append();
            t.PlaceDetailRecords[p].Place = places[int(rng() % places.size())];
            ev.PlaceRow = p;
        }
        return e;
    };
    for (Row p = 1; p <= People; ++p) {
        const Row row = t.IndiRecords.append();
        IndiRecord& person = t.IndiRecords[row];
        person.Id = QStringLiteral("I%1").arg(p);
        store.AddToITable(person.Id.view(), row);
        person.Sex = p % 2 ? u"M" : u"F";
        const Row n = t.NameRecords.append();
        NameRecord& name = t.NameRecords[n];
        name.Given = given[rng() % std::size(given)];
        name.Surname = surnames[int(rng() % surnames.size())];
        name.ImportedName =
            name.Given.toString() + QStringLiteral(" /") + name.Surname.toString() + u'/';
        person.NameRows = ListEntry(n);
        person.EventRows = ListEntry(event("BIRT", person.Id, true));
        person.EventRows.append(ListEntry(event("DEAT", person.Id, false)));
    }
    for (Row f = 1; f <= Families; ++f) {
        const Row row = t.FamRecords.append();
        FamRecord& fam = t.FamRecords[row];
        fam.Id = QStringLiteral("F%1").arg(f);
        store.AddToFTable(fam.Id.view(), row);
        fam.HusbandId = t.IndiRecords[2 * f - 1].Id;
        fam.WifeId = t.IndiRecords[2 * f].Id;
        fam.EventRows = ListEntry(event("MARR", fam.Id, true));
        for (Row spouse : {2 * f - 1, 2 * f}) {
            const Row l = t.FamsLinkRecords.append();
            t.FamsLinkRecords[l].FamilyId = fam.Id;
            t.IndiRecords[spouse].FamsRows = ListEntry(l);
        }
        const Row child = 2 * Families + f;
        if (child <= People) {
            fam.ChildIds = ListSep + t.IndiRecords[child].Id.toString();
            const Row l = t.FamcLinkRecords.append();
            t.FamcLinkRecords[l].FamilyId = fam.Id;
            t.FamcLinkRecords[l].PediCode = 1;
            t.IndiRecords[child].FamcRows = ListEntry(l);
        }
    }
    InsertBackReferences(store);
    RecreatePlaceLibrary(store);
    CreateMediaLibrary(store, false);
}

void BM_ProjectSaveLoad(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const qint16 encoding = qint16(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        RunContext ctx;
        ProjectState project;
        project.ProjectFolder = dir.path() + u'/';
        project.ProjectFile = project.ProjectFolder + QStringLiteral("big.rtwv");
        project.ProjectEncoding = encoding;
        ProjectProgress progress;
        ProjectHooks hooks;

        const double before = ResidentMiB();
        auto source = std::make_unique<RecordStore>(ctx);
        ctx.flags().processActive = true;
        BuildTree(*source);
        const double storeMiB = ResidentMiB() - before;

        ProjectFiles saving{ctx, *source, project, progress, hooks};
        const auto t0 = Clock::now();
        const double c0 = CpuSeconds();
        SaveProject(saving);
        const double c1 = CpuSeconds();
        const auto t1 = Clock::now();
        const double fileMiB = double(QFileInfo(project.ProjectFile).size()) / (1024.0 * 1024.0);
        source.reset();

        RecordStore loaded(ctx);
        ProjectFiles loading{ctx, loaded, project, progress, hooks};
        ctx.flags().processActive = true;
        const auto t2 = Clock::now();
        const double c2 = CpuSeconds();
        LoadProject(loading);
        const double c3 = CpuSeconds();
        const auto t3 = Clock::now();
        if (!ctx.flags().processActive || loaded.active().IndiRecords.count() != People)
            state.SkipWithError("the project did not load back");
        const double loadedMiB = ResidentMiB() - before;

        const double save = std::chrono::duration<double>(t1 - t0).count();
        const double load = std::chrono::duration<double>(t3 - t2).count();
        state.counters["file_MiB"] = fileMiB;
        state.counters["save_MBps"] = fileMiB / save;
        state.counters["load_MBps"] = fileMiB / load;
        state.counters["save_cpu_MBps"] = fileMiB / (c1 - c0);
        state.counters["load_cpu_MBps"] = fileMiB / (c3 - c2);
        state.counters["store_MiB"] = storeMiB;
        // The store freed before the load leaves its memory to the loaded one: the loaded store's
        // size and the peak of the whole run, beside the size of the store as it was built,
        // show whether the load needed more than the store and its read buffer.
        state.counters["loaded_MiB"] = loadedMiB;
        state.counters["peak_rss_MiB"] = PeakResidentMiB();
    }
}
BENCHMARK(BM_ProjectSaveLoad)
    ->Arg(EncodingAnsiCrLf)
    ->Arg(EncodingUtf8Bom)
    ->Arg(EncodingUtf16LEBom)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
