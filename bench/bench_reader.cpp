// The GEDCOM reader end to end, from the file into the record store: a synthetic file of N
// individuals (GedcomGenerator.h) in UTF-8 or ANSEL, written once per size into a temporary
// folder. The time is the load; freeing the loaded store afterwards is not counted in it but
// reported as free_s.
//
//   bench_reader                                   the 100,000-person files
//   bench_reader --benchmark_filter=Utf8/1000000   the million-person file (about 250 MB)
//   RW_BENCH_GEDCOM=FILE bench_reader --benchmark_filter=File   a file of one's own
//   RW_BENCH_GEDCOM=FILE bench_reader --benchmark_filter=FileLogicalLines   its line stage alone
//   bench_reader --write=FILE --people=N [--charset=utf8|ansel|ansi|ascii|utf16le|utf16be]
//                                                  writes a generated file and exits
//   bench_reader --write=FILE --people=N --shape=connected
//                                                  the connected family of LineageGenerator.h
#include "core/RunContext.h"
#include "gedcom/GedcomInput_p.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/LogicalLineSource_p.h"
#include "store/RecordStore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "GedcomGenerator.h"
#include "LineageGenerator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// One generated file per size and character set for the whole run.
QString FileFor(int individuals, bool ansel)
{
    static QTemporaryDir dir;
    static std::map<std::pair<int, bool>, QString> files;
    auto& path = files[{individuals, ansel}];
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("bench-%1-%2.ged")
                                .arg(individuals)
                                .arg(ansel ? QStringLiteral("ansel") : QStringLiteral("utf8")));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(rw::bench::GenerateGedcom(individuals, ansel ? rw::bench::GedcomCharset::Ansel
                                                                : rw::bench::GedcomCharset::Utf8));
    }
    return path;
}

long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Loads path once per iteration; the store is freed outside the timed part. individuals < 0
// accepts any count.
void LoadFile(benchmark::State& state, const QString& path, int individuals)
{
    double freeSeconds = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rw::RunContext context;
        auto store = std::make_unique<rw::RecordStore>(context);
        rw::GedcomLoad load;
        rw::GedcomReader reader(*store, load);
        const bool loaded = reader.ReadGEDCOMFile(path);
        const int count = int(store->active().IndiRecords.count());
        benchmark::DoNotOptimize(count);
        state.PauseTiming();
        if (!loaded || (individuals >= 0 && count != individuals))
            state.SkipWithError("the file did not load whole");
        const auto freeing = std::chrono::steady_clock::now();
        store.reset();
        freeSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - freeing).count();
        state.ResumeTiming();
    }
    const double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() -
        freeSeconds;
    const qint64 bytes = QFileInfo(path).size();
    // bytes_per_second counts binary megabytes per second of the loading thread's processor
    // time; a load also runs on other threads (input, logical lines, memory prepared ahead), so
    // MB_per_s gives decimal megabytes per second of wall time, the figure a user meets.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB_per_s"] = double(state.iterations()) * double(bytes) / 1e6 / loadSeconds;
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["peak_RSS_MB"] = double(ResidentKilobytes()) / 1024;
    // Freeing the loaded store, per load (not part of the time above).
    const auto loads = std::max<benchmark::IterationCount>(state.iterations(), 1);
    state.counters["free_s"] = freeSeconds / double(loads);
}

void Utf8(benchmark::State& state)
{
    LoadFile(state, FileFor(int(state.range(0)), false), int(state.range(0)));
}

void Ansel(benchmark::State& state)
{
    LoadFile(state, FileFor(int(state.range(0)), true), int(state.range(0)));
}

// The file RW_BENCH_GEDCOM names; empty, with the benchmark skipped, when it names none.
QString BenchFile(benchmark::State& state)
{
    const QString path = qEnvironmentVariable("RW_BENCH_GEDCOM");
    if (path.isEmpty())
        state.SkipWithError("RW_BENCH_GEDCOM names no file");
    return path;
}

void File(benchmark::State& state)
{
    const QString path = BenchFile(state);
    if (path.isEmpty())
        return;
    LoadFile(state, path, -1);
}

// Reads RW_BENCH_GEDCOM (UTF-8) once an iteration through count, which takes the opened input
// and gives the characters it read.
template <typename Count> void ReadBenchFile(benchmark::State& state, Count&& count)
{
    const QString path = BenchFile(state);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        rw::GedcomInput input;
        input.open(path, rw::TextEncoding::Utf8);
        benchmark::DoNotOptimize(count(input));
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// The input stream alone: decoding and line breaking, no parsing.
void FileLines(benchmark::State& state)
{
    ReadBenchFile(state, [](rw::GedcomInput& input) {
        qint64 chars = 0;
        while (!input.atEnd())
            chars += input.nextLine().size();
        return chars;
    });
}

// The logical lines alone, built on the line stage's worker as a load builds them while this
// thread only takes them: the line stage's own pace.
void FileLogicalLines(benchmark::State& state)
{
    ReadBenchFile(state, [](rw::GedcomInput& input) {
        const qint16 program = rw::NoSourceProgram; // the source reads it as it goes
        rw::LogicalLineSource source(input, rw::LineRules{}, program);
        rw::LogicalLineView line;
        qint64 chars = 0;
        while (source.next(line))
            chars += line.value.size() + line.nextValue.size();
        return chars;
    });
}

BENCHMARK(File)->Unit(benchmark::kMillisecond);
BENCHMARK(FileLogicalLines)->Unit(benchmark::kMillisecond);
BENCHMARK(FileLines)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Ansel)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// --write=FILE --people=N [--charset=NAME | --shape=connected]: writes one generated file. 0
// when written, 1 when the arguments are wrong, 2 when the file cannot be written; -1 when not
// asked to write.
int WriteGenerated(const QStringList& args)
{
    QString path, people, charsetName = QStringLiteral("utf8"), shape;
    for (const QString& arg : args) {
        if (arg.startsWith(u"--write="))
            path = arg.mid(8);
        else if (arg.startsWith(u"--people="))
            people = arg.mid(9);
        else if (arg.startsWith(u"--charset="))
            charsetName = arg.mid(10);
        else if (arg.startsWith(u"--shape="))
            shape = arg.mid(8);
    }
    if (path.isEmpty())
        return -1;
    bool numeric = false;
    const int individuals = people.toInt(&numeric);
    const auto charset = rw::bench::GedcomCharsetNamed(charsetName);
    if (!numeric || individuals < 1 || !charset || !(shape.isEmpty() || shape == u"connected")) {
        std::fprintf(stderr, "usage: bench_reader --write=FILE --people=N "
                             "[--charset=utf8|ansel|ansi|ascii|utf16le|utf16be | "
                             "--shape=connected]\n");
        return 1;
    }
    const QByteArray text = shape.isEmpty()
                                ? rw::bench::GenerateGedcom(individuals, *charset)
                                : rw::bench::LineageGenerator().connected(individuals).toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.flush()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 2;
    }
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const int written = WriteGenerated(app.arguments()); written >= 0)
        return written;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
