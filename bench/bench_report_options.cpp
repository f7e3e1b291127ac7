// The report settings file on the path of every report run: reading "rtps.ini" with its closing
// steps, composing its text, and saving it (with the import options file beside it).
#include "report/options/ReportSettingsFile.h"

#include "gedcom/ImportOptions.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace rw;

namespace {

// The context keeps a pointer to this object's own import member, so a copied fixture would still
// point into the original. Members are destroyed in reverse order, so import outlives context and
// the folder goes last.
struct Fixture {
    Fixture()
    {
        context.optionsFolder = dir.path();
        context.importOptions = &import;
        options.CustomEventTypeList = QStringLiteral("BURI, CENS, RESI");
        // The footnote has characters outside ASCII, so the text is longer in UTF-8 than in
        // characters: "Müller" is 6 characters but 7 bytes.
        options.PageFootnote = QString::fromUtf8("Familie Müller – Stammbaum");
        // Saving here gives BM_ReadSettings a file to read before its loop starts.
        SaveRTPSini(ReportSettingsPath(context), options, context);
    }
    QTemporaryDir dir;
    ImportOptions import;
    ReportSettingsContext context;
    ReportOptions options;
};

void BM_ReadSettings(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        // The path is composed inside the loop, so its cost is part of the measured time.
        ReportSettingsRead read = ReadRTPSini(ReportSettingsPath(f.context), f.options, f.context);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadSettings)->Unit(benchmark::kMicrosecond);

void BM_SettingsText(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        QString text = ReportSettingsText(f.options, f.context);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SettingsText)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings(benchmark::State& state)
{
    Fixture f;
    // Every pass saves to the same path, which the fixture has already written once.
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRTPSini(ReportSettingsPath(f.context), f.options, f.context));
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
