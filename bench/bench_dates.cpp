// Normalising and parsing a realistic mix of date texts, 1,000,000 per iteration.
#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/NormDate.h"
#include "dates/PhraseProvider.h"
#include "dates/QuarterDates.h"
#include "gedcom/dates/DateParser.h"

#include <QLocale>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

using namespace rw;

// The mix holds 16 shapes over 200 years, 3200 texts, so one iteration reads each of them 312 or
// 313 times.
constexpr int DatesPerIteration = 1000000;

// The shapes that GEDCOM files carry, most of them plain GEDCOM dates.
QStringList dateMix()
{
    const char* shapes[] = {
        "%1 MAR %2", "%1 JAN %2", "ABT %2",        "BEF %1 JUN %2",
        "AFT %2",    "%2",        "BET %2 AND %3", "FROM %1 JAN %2 TO %1 DEC %3",
        "EST %2",    "%1 DEC %2", "%1/%4/%2",      "CAL %2",
        "%1 SEP %2", "JUN %2",    "%2/51",         "%1 Oct %2",
    };
    QStringList texts;
    int n = 0;
    for (int year = 1700; year < 1900; ++year) {
        for (const char* shape : shapes) {
            ++n;
            // The first text is "2 MAR 1700" and the seventh "BET 1700 AND 1712", as a second year
            // lies 5 to 24 years after the first. The numeric shape gives both "12/12/1700", which
            // fits either order of day and month, and "28/4/1701", which fits only day first.
            texts << QString::fromLatin1(shape)
                         .replace(QLatin1String("%1"), QString::number(1 + n % 28))
                         .replace(QLatin1String("%2"), QString::number(year))
                         .replace(QLatin1String("%3"), QString::number(year + 5 + n % 20))
                         .replace(QLatin1String("%4"), QString::number(1 + n % 12));
        }
    }
    return texts;
}

using Normaliser = NormDateResult (*)(int, const QString&, int, const QString&, NormDateContext&);

// read is NormDate, or NormDateByPasses for the speed of the texts outside the common forms.
template <Normaliser read> void BM_Normalise(benchmark::State& state)
{
    const QStringList texts = dateMix();
    DateReadOptions options;
    const PhraseTable phrases = PhraseTable::englishUS();
    const TextLookup gui;
    const LetterTest letters(QLocale(QLocale::English, QLocale::UnitedStates));
    const NormDateServices services;
    DateOrderEvidence evidence;
    NormDateContext context{options, phrases, gui, letters, services, evidence, 2026};
    for (auto _ : state) {
        for (int i = 0; i < DatesPerIteration; ++i) {
            NormDateResult r = read(0, QStringLiteral("I"), i, texts[i % texts.size()], context);
            benchmark::DoNotOptimize(r);
        }
        // Clears what the dates have shown about day and month order, so that the next iteration
        // starts from the same state as the first.
        evidence.reset();
    }
    state.SetItemsProcessed(state.iterations() * DatesPerIteration);
}
BENCHMARK(BM_Normalise<NormDate>)->Name("BM_NormDate")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Normalise<NormDateByPasses>)
    ->Name("BM_NormDateByPasses")
    ->Unit(benchmark::kMillisecond);

void BM_ProcessDate(benchmark::State& state)
{
    const QStringList texts = dateMix();
    const PhraseTable phrases = PhraseTable::englishUS();
    const TextLookup gui;
    const LetterTest letters(QLocale(QLocale::English, QLocale::UnitedStates));
    const DateParserContext context{letters, phrases, gui, false};
    // One object takes the parts of all the calls, so creating it is not timed.
    DateParts parts;
    for (auto _ : state) {
        for (int i = 0; i < DatesPerIteration; ++i)
            benchmark::DoNotOptimize(
                ProcessDate(texts[i % texts.size()], false, 0, parts, context));
    }
    state.SetItemsProcessed(state.iterations() * DatesPerIteration);
}
// With a million dates per iteration, the milliseconds shown read as nanoseconds per date: 500 ms
// is 500 ns each.
BENCHMARK(BM_ProcessDate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
