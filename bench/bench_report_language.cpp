// Loading a report language: the shipped English (US) file read and turned into its tables, as
// every report start and every change of the report language does; and a file that lacks most
// phrases, which also reads the English file for them.
#include "core/RunContext.h"
#include "report/language/LanguageLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace rw;

namespace {

struct Fixture {
    Fixture()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Languages/Reports"));
        const QString folder = dir.path() + QStringLiteral("/Languages/Reports/");
        QFile::copy(QStringLiteral(RW_SOURCE_DATA_DIR "/Languages/Reports/english_us.txt"),
                    folder + QStringLiteral("english_us.txt"));
        QFile german(folder + QStringLiteral("deutsch.txt"));
        if (german.open(QIODevice::WriteOnly))
            german.write("WAS_BORN:wurde geboren\r\nJANUARY:Januar\r\n");
        services.commonFolder = dir.path();
        services.notice = [](const QString&) {};
    }
    QTemporaryDir dir;
    RunContext context;
    LanguageLoadServices services;
};

void load(benchmark::State& state, const QString& language)
{
    Fixture f;
    LanguageLoader loader(f.context.errorReporter(), f.services);
    ReportPhrases phrases;
    phrases.setReportLanguage(language);
    for (auto _ : state) {
        loader.LoadLangTexts(phrases);
        benchmark::DoNotOptimize(phrases.text(Phrase::WAS_BORN));
    }
}

void BM_LoadEnglishUS(benchmark::State& state)
{
    load(state, QStringLiteral("English (US)"));
}
BENCHMARK(BM_LoadEnglishUS)->Unit(benchmark::kMicrosecond);

void BM_LoadWithEnglishFallback(benchmark::State& state)
{
    load(state, QStringLiteral("German"));
}
BENCHMARK(BM_LoadWithEnglishFallback)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
