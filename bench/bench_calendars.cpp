// Reading stored date codes back (phrases and sort keys, as a report does for every event) and
// converting dates between calendars.
#include "dates/Calendars.h"
#include "dates/DatePhrasing.h"
#include "dates/Hebrew.h"
#include "dates/PhraseProvider.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

using namespace rw;

// Codes of the shapes the normaliser writes, over two centuries.
QStringList codeMix()
{
    // The markers are swapped by literal replace() because QString::arg would read the start of
    // "%153" as marker 15. In the fifth shape both %1 take the same day: with n at 5 and year 1700
    // it becomes F0651170000U0662170700.
    const char* shapes[] = {"E%153%2N0000000000", "C0000%2N0000000000", "B%156%2N0000000000",
                            "A0000%2B0000%3",     "F%151%2U%162%3",     "E0000%2N0000000000",
                            "E%103%2N0000000000", "C0008%2Q0000000000"};
    QStringList codes;
    int n = 0;
    for (int year = 1700; year < 1900; ++year)
        for (const char* shape : shapes) {
            ++n;
            // n is raised before use, so the days run 02, 03 and on to 28, then 01, and never pass
            // the end of a month. Eight shapes over 200 years give 1600 codes.
            const QString day = QStringLiteral("%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
            codes << QString::fromLatin1(shape)
                         .replace(QLatin1String("%1"), day)
                         .replace(QLatin1String("%2"), QString::number(year) + QLatin1String("00"))
                         .replace(QLatin1String("%3"),
                                  QString::number(year + 7) + QLatin1String("00"));
        }
    return codes;
}

PhraseTable EnglishPhrases()
{
    PhraseTable phrases = PhraseTable::englishUS();
    const char* texts[][2] = {
        {"DATE_ON", "on"},           {"DATE_IN_M", "in"},       {"DATE_IN_Y", "in"},
        {"DATE_ABOUT", "about"},     {"DATE_BEFORE", "before"}, {"DATE_AFTER", "after"},
        {"DATE_BETWEEN", "between"}, {"DATE_AND", "and"},       {"DATE_FROM", "from"},
        {"DATE_TO", "to"},           {"Nth3", "<num>rd"}};
    for (const auto& text : texts)
        phrases.setPhrase(QString::fromLatin1(text[0]), QString::fromLatin1(text[1]));
    return phrases;
}

void RunStyle(benchmark::State& state, int mode)
{
    // Codes, phrases and era texts are built ahead of the loop, so only ExtractDate is timed.
    // MakeEraTexts takes the phrase table, which therefore has to be filled first.
    const QStringList codes = codeMix();
    const PhraseTable phrases = EnglishPhrases();
    DatePhrasingOptions options;
    options.eraTexts = MakeEraTexts(0, phrases);
    for (auto _ : state)
        for (const QString& code : codes)
            benchmark::DoNotOptimize(
                ExtractDate(code, QString(), QString(), mode, options, phrases));
    // One iteration walks the whole list, so the reported rate is per code, not per pass.
    state.SetItemsProcessed(state.iterations() * codes.size());
}

void BM_DatePhrases(benchmark::State& state)
{
    RunStyle(state, 3);
}
void BM_SortKeys(benchmark::State& state)
{
    RunStyle(state, 6);
}

void BM_ConvertToGregorian(benchmark::State& state)
{
    const QStringList texts = {QStringLiteral("Julian: E0151170000N0000000000"),
                               QStringLiteral("Hebrew/yn: A0101576000B0201576000"),
                               QStringLiteral("French Republican: E1852000800N0000000000")};
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(ConvertToGregorian(text));
    state.SetItemsProcessed(state.iterations() * texts.size());
}

void BM_HebrewDays(benchmark::State& state)
{
    const qint64 first = ConvertGregorianToBaseDay(1800, 1, 1);
    qint64 day = first;
    for (auto _ : state) {
        // A round trip from Gregorian to Hebrew and back; the step from base day to Gregorian is
        // timed with it.
        const CalendarDate hebrew = GregToHeb(ConvertBaseDayToGregorian(day));
        benchmark::DoNotOptimize(HebToGreg(hebrew, false));
        // The walk uses offsets 0 to 100001 from the first day, about 274 years, and then starts
        // again, so the dates vary within a fixed range however many iterations run.
        day = day - first > 100000 ? first : day + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_DatePhrases);
BENCHMARK(BM_SortKeys);
BENCHMARK(BM_ConvertToGregorian);
BENCHMARK(BM_HebrewDays);
BENCHMARK_MAIN();
