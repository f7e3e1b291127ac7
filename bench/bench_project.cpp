// The project file of a large tree: 1,000,000 individuals with a name, a birth with a date and a
// place and a death each, 350,000 families with their links, back references and both
// libraries, saved and loaded in each encoding. Reports the megabytes per second of project file
// each way, the file size, and how much the resident memory grows with the store built and saved,
// with the store loaded again and at the peak of the load (the load should need the store and
// one read buffer). The save and the load each run in a child process of their own.
#include "BenchMain.h"
#include "core/RunContext.h"
#include "platform/FileEncoding.h"
#include "store/BackRefs.h"
#include "store/Libraries.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/ProjectValueLines.h"
#include "store/ProjectWriter.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

namespace rw {
namespace {

// RW_BENCH_PEOPLE makes the tree smaller, for profiling. RW_BENCH_PROJECT_KEEP names a folder
// that keeps each saved file (big-<encoding>.rtwv); RW_BENCH_PROJECT_FILE names a saved file
// that ProjectLoadOnly loads in this process, without building or saving a tree (for profilers).
const Row People = qEnvironmentVariableIntValue("RW_BENCH_PEOPLE") > 0
                       ? qEnvironmentVariableIntValue("RW_BENCH_PEOPLE")
                       : 1'000'000;
const Row Families = People * 7 / 20;

using bench::CpuSeconds;
using bench::PeakResidentMiB;
using bench::ResidentMiB;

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

// What one child process measured; plain data, sent back through a pipe.
struct Measured {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;
    double storeMiB = 0; // resident growth with the store built (and saved) or loaded
    double peakMiB = 0;  // resident peak of the child, above its start
};

// Runs work in a child process, so that each measurement starts from a fresh heap: the memory
// a store took is not lent to the next one, and no run pays for the frees of another.
template <class Work> Measured InChild(Work&& work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const Measured m = work();
        const bool sent = write(fds[1], &m, sizeof m) == ssize_t(sizeof m);
        _exit(sent && m.ok ? 0 : 1);
    }
    close(fds[1]);
    Measured m;
    if (child < 0 || read(fds[0], &m, sizeof m) != ssize_t(sizeof m))
        m.ok = false;
    close(fds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return m;
}

// Times f, in wall-clock and processor seconds.
template <class F> void Timed(Measured& m, F&& f)
{
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    const double c0 = CpuSeconds();
    f();
    m.cpuSeconds = CpuSeconds() - c0;
    m.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_ProjectSaveLoad(benchmark::State& state)
{
    const qint16 encoding = qint16(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        ProjectState project;
        project.ProjectFolder = dir.path() + u'/';
        project.ProjectFile = project.ProjectFolder + QStringLiteral("big.rtwv");
        project.ProjectEncoding = encoding;
        ProjectProgress progress;
        ProjectHooks hooks;

        const Measured saved = InChild([&] {
            Measured m;
            RunContext ctx;
            const double before = ResidentMiB();
            RecordStore store(ctx);
            ctx.flags().processActive = true;
            BuildTree(store);
            ProjectFiles saving{ctx, store, project, progress, hooks};
            Timed(m, [&] { SaveProject(saving); });
            m.storeMiB = ResidentMiB() - before;
            m.peakMiB = PeakResidentMiB() - before;
            m.ok = QFileInfo::exists(project.ProjectFile);
            return m;
        });
        const Measured loaded = InChild([&] {
            Measured m;
            RunContext ctx;
            const double before = ResidentMiB();
            RecordStore store(ctx);
            ProjectFiles loading{ctx, store, project, progress, hooks};
            ctx.flags().processActive = true;
            Timed(m, [&] { LoadProject(loading); });
            m.storeMiB = ResidentMiB() - before;
            m.peakMiB = PeakResidentMiB() - before;
            m.ok = ctx.flags().processActive && store.active().IndiRecords.count() == People;
            return m;
        });
        if (const QString keep = qEnvironmentVariable("RW_BENCH_PROJECT_KEEP"); !keep.isEmpty()) {
            const QString kept = keep + QStringLiteral("/big-%1.rtwv").arg(encoding);
            QFile::remove(kept);
            QFile::copy(project.ProjectFile, kept);
        }
        if (!saved.ok || !loaded.ok) {
            state.SkipWithError("the project did not save and load back");
            break;
        }
        const double fileMiB = double(QFileInfo(project.ProjectFile).size()) / (1024.0 * 1024.0);
        state.counters["file_MiB"] = fileMiB;
        state.counters["save_MBps"] = fileMiB / saved.seconds;
        state.counters["load_MBps"] = fileMiB / loaded.seconds;
        state.counters["save_cpu_MBps"] = fileMiB / saved.cpuSeconds;
        state.counters["load_cpu_MBps"] = fileMiB / loaded.cpuSeconds;
        // The store as it was built and saved, beside the store as the load left it and the
        // peak of the load: the load should need the store and one read buffer.
        state.counters["store_MiB"] = saved.storeMiB;
        state.counters["loaded_MiB"] = loaded.storeMiB;
        state.counters["load_peak_MiB"] = loaded.peakMiB;
    }
}
BENCHMARK(BM_ProjectSaveLoad)
    ->Arg(EncodingAnsiCrLf)
    ->Arg(EncodingUtf8Bom)
    ->Arg(EncodingUtf16LEBom)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Loads the file RW_BENCH_PROJECT_FILE names, once, in this process; RW_BENCH_SIDE_BY_SIDE_ROWS
// sets the size from which tables are read side by side (0: one after the other), and
// RW_BENCH_READ_ONLY=1 loads without making the last good copy.
void BM_ProjectLoadOnly(benchmark::State& state)
{
    const QString file = qEnvironmentVariable("RW_BENCH_PROJECT_FILE");
    LoadSharing sharing;
    if (qEnvironmentVariableIsSet("RW_BENCH_SIDE_BY_SIDE_ROWS"))
        sharing.sideBySideRows = qEnvironmentVariableIntValue("RW_BENCH_SIDE_BY_SIDE_ROWS");
    for (auto _ : state) {
        ProjectState project;
        project.ProjectFolder = QFileInfo(file).absolutePath() + u'/';
        project.ProjectFile = QFileInfo(file).absoluteFilePath();
        project.ReadOnlyLoad = qEnvironmentVariableIntValue("RW_BENCH_READ_ONLY") == 1;
        ProjectProgress progress;
        ProjectHooks hooks;
        // Left to the end of the process: the store's frees are not part of the load.
        RunContext& ctx = *new RunContext;
        const double before = ResidentMiB();
        RecordStore& store = *new RecordStore(ctx);
        ProjectFiles loading{ctx, store, project, progress, hooks};
        ctx.flags().processActive = true;
        Measured m;
        Timed(m, [&] { LoadProject(loading, sharing); });
        if (!ctx.flags().processActive) {
            state.SkipWithError("the project did not load");
            break;
        }
        const double fileMiB = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
        state.counters["file_MiB"] = fileMiB;
        state.counters["load_MBps"] = fileMiB / m.seconds;
        state.counters["load_cpu_MBps"] = fileMiB / m.cpuSeconds;
        state.counters["loaded_MiB"] = ResidentMiB() - before;
        state.counters["load_peak_MiB"] = PeakResidentMiB() - before;
    }
}

// Loads the file RW_BENCH_PROJECT_FILE names once, then saves it again and again into a folder
// of its own: the values formatted into memory alone, and the whole save to the disk (created,
// written, synced and moved over the old file). RW_BENCH_SAVE_ONLY_COPIES sets how many saves.
void BM_ProjectSaveOnly(benchmark::State& state)
{
    const QString file = qEnvironmentVariable("RW_BENCH_PROJECT_FILE");
    const int copies = std::max(1, qEnvironmentVariableIntValue("RW_BENCH_SAVE_ONLY_COPIES"));
    RunContext& ctx = *new RunContext;
    RecordStore& store = *new RecordStore(ctx);
    ProjectProgress progress;
    ProjectHooks hooks;
    ProjectState loadedFrom;
    loadedFrom.ProjectFolder = QFileInfo(file).absolutePath() + u'/';
    loadedFrom.ProjectFile = QFileInfo(file).absoluteFilePath();
    ProjectFiles loading{ctx, store, loadedFrom, progress, hooks};
    ctx.flags().processActive = true;
    LoadProject(loading);
    if (!ctx.flags().processActive) {
        state.SkipWithError("the project did not load");
        return;
    }
    QTemporaryDir dir(QFileInfo(file).absolutePath() + QStringLiteral("/save-only-XXXXXX"));
    ProjectState project = loadedFrom;
    project.ProjectFolder = dir.path() + u'/';
    project.ProjectFile = project.ProjectFolder + QStringLiteral("big.rtwv");
    for (auto _ : state) {
        double formatBest = 1e9, oneThreadBest = 1e9, saveBest = 1e9, saveSum = 0;
        for (int i = 0; i < copies; ++i) {
            const auto format = [&](unsigned threads, QByteArray& bytes) {
                Measured formatted;
                Timed(formatted, [&] {
                    ProjectFiles files{ctx, store, project, progress, hooks};
                    ProjectLineWriter writer(project.ProjectEncoding, files.ansi);
                    writer.openInMemory();
                    WriteProjectValues(files, writer, [](qint64) { return true; }, {threads});
                    writer.finish();
                    bytes = writer.bytes();
                });
                return formatted.seconds;
            };
            QByteArray shared, oneByOne;
            formatBest = std::min(formatBest, format(0, shared));
            oneThreadBest = std::min(oneThreadBest, format(1, oneByOne));
            if (shared != oneByOne) {
                state.SkipWithError("the shares do not join into the bytes of one thread");
                return;
            }
            Measured saved;
            ProjectFiles saving{ctx, store, project, progress, hooks};
            ctx.flags().processActive = true;
            Timed(saved, [&] { SaveProject(saving); });
            saveBest = std::min(saveBest, saved.seconds);
            saveSum += saved.seconds;
        }
        state.counters["format_best_s"] = formatBest;
        state.counters["format_one_thread_best_s"] = oneThreadBest;
        state.counters["save_best_s"] = saveBest;
        state.counters["save_mean_s"] = saveSum / copies;
        state.counters["file_MiB"] =
            double(QFileInfo(project.ProjectFile).size()) / (1024.0 * 1024.0);
    }
}

const bool SaveOnlyRegistered = !qEnvironmentVariable("RW_BENCH_PROJECT_FILE").isEmpty() &&
                                benchmark::RegisterBenchmark("ProjectSaveOnly", BM_ProjectSaveOnly)
                                    ->Iterations(1)
                                    ->Unit(benchmark::kSecond);

const bool LoadOnlyRegistered = !qEnvironmentVariable("RW_BENCH_PROJECT_FILE").isEmpty() &&
                                benchmark::RegisterBenchmark("ProjectLoadOnly", BM_ProjectLoadOnly)
                                    ->Iterations(1)
                                    ->Unit(benchmark::kSecond);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    return rw::bench::RunBenchmarks(argc, argv);
}
