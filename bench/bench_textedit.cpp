// The line editor's document engine on the million-person GEDCOM file (GedcomGenerator.h, UTF-8,
// written once into a temporary folder): opening it, a search that runs through every line,
// saving it (unchanged, and after an edit), building the link tables, and each check with the
// tables current.
//
//   bench_textedit                                  every benchmark on the 1,000,000-person file
//   bench_textedit --benchmark_filter=Open/100000   a smaller file
#include "BenchMain.h"
#include "textedit/Checks.h"
#include "textedit/GedFileSaver.h"
#include "textedit/LineEditor.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "GedcomGenerator.h"

#include <map>

namespace {

using namespace rw::textedit;

QString FileFor(int individuals)
{
    return rw::bench::GeneratedGedcomFile(individuals);
}

// One open editor per size, shared by the benchmarks that need the file open.
LineEditor& EditorFor(int individuals)
{
    static std::map<int, std::unique_ptr<LineEditor>> editors;
    auto& editor = editors[individuals];
    if (!editor) {
        editor = std::make_unique<LineEditor>();
        editor->open(FileFor(individuals));
    }
    return *editor;
}

void Open(benchmark::State& state)
{
    const QString path = FileFor(int(state.range(0)));
    for (auto _ : state) {
        LineEditor editor;
        if (!editor.open(path))
            state.SkipWithError("the file did not open");
        benchmark::DoNotOptimize(editor.document().lineCount());
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peak_RSS_MB"] = rw::bench::PeakResidentMiB();
}
BENCHMARK(Open)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void Search(benchmark::State& state)
{
    LineEditor& editor = EditorFor(int(state.range(0)));
    for (auto _ : state) {
        const LineNo found =
            editor.findString(0, true, QStringLiteral("no such text"), state.range(1) != 0);
        if (found)
            state.SkipWithError("found what is not there");
    }
    state.counters["lines"] = double(editor.document().lineCount());
}
BENCHMARK(Search)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

void Save(benchmark::State& state)
{
    LineEditor& editor = EditorFor(int(state.range(0)));
    if (state.range(1)) {
        editor.selectLine(editor.lineAt(4));
        editor.change(editor.SelStart, QStringLiteral("1 SOUR EDITED"));
    }
    const QString target = FileFor(int(state.range(0))) + QStringLiteral(".saved.ged");
    for (auto _ : state) {
        if (!SaveGedFile(editor.document(), target, editor.document().encoding()))
            state.SkipWithError("the save failed");
    }
    if (state.range(1))
        editor.Undo();
}
BENCHMARK(Save)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

// Building the link tables, which the first check after an edit or an open waits for.
void LinkTablesBuild(benchmark::State& state)
{
    LineEditor& editor = EditorFor(1000000);
    for (auto _ : state) {
        LinkTables links;
        links.rebuild(editor.document());
        benchmark::DoNotOptimize(links.records().size());
    }
}
BENCHMARK(LinkTablesBuild)->Unit(benchmark::kMillisecond);

// One check with the editor's link tables current, as a check frame runs it after the first.
void Check(benchmark::State& state)
{
    LineEditor& editor = EditorFor(1000000);
    const CheckKind kind = AllChecks[state.range(0)];
    state.SetLabel(CheckName(kind).toStdString());
    editor.links();
    size_t findings = 0;
    for (auto _ : state)
        findings = RunCheck(editor.document(), editor.links(), kind).size();
    state.counters["findings"] = double(findings);
}
BENCHMARK(Check)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return rw::bench::RunBenchmarks(argc, argv);
}
