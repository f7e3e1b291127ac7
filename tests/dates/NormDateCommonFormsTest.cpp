// The direct reading of the common date forms against the token passes: for every text, with
// every option that changes a reading, both must give the same code, the same notices and the
// same day/month order evidence.
#include "DateTestSupport.h"
#include "dates/MonthNames.h"

#include <gtest/gtest.h>

#include <random>

using namespace rw;
using rw::test::Normaliser;

namespace {

// Dates in the common forms and next to them: every keyword, day and month word at the edges
// of their ranges, years of every length, future years, and single changes that take a text out
// of the common forms (a second keyword, a missing year, a day without a month, "BCE", other
// separators, an escape, a bracketed remark).
QStringList generatedTexts()
{
    const char* keywords[] = {"",     "ABT",   "abt", "Bef", "AFT", "EST",  "CAL",   "BET",
                              "FROM", "TO",    "AND", "C",   "A",   "B",    "K",     "U",
                              "BY",   "CIRCA", "INT", "WFT", "BCE", "XMAS", "UNTIL", "BETWEEN"};
    const char* ends[] = {"AND", "TO", "and", "BEF", "UNT", "ABT", "EST", "AFT", "FROM", "X"};
    const char* days[] = {"", "", "1", "01", "12", "13", "29", "31", "32", "0", "00", "123"};
    const char* months[] = {"",         "",       "JAN",     "Feb",     "mar",    "APR",
                            "MAY",      "JUNE",   "JULY",    "AUGUST",  "SEPT",   "OCT",
                            "NOVEMBER", "DEC",    "DECEM",   "JUILLET", "SPRING", "WINTER",
                            "X",        "MARCH1", "MAANDAG", "AB",      "QTR"};
    const char* years[] = {"1850", "1850", "850",  "0850", "50",   "5",   "10000", "2026",
                           "2027", "2150", "1650", "2051", "9999", "100", "0"};
    const char* tails[] = {"",         "",    "",      "",      " BC", " ?",
                           " (bapt.)", "/51", "-1860", " 1860", "  ",  " X"};

    std::mt19937 random(7);
    auto pick = [&random](const auto& list) {
        return QString::fromUtf8(list[random() % std::size(list)]);
    };
    auto date = [&]() {
        QString text;
        for (const QString& word : {pick(days), pick(months), pick(years)})
            if (!word.isEmpty())
                text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        return text;
    };
    QStringList texts;
    for (int n = 0; n < 40000; ++n) {
        QString text = pick(keywords);
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + date();
        if (random() % 3 == 0)
            text += QLatin1Char(' ') + pick(ends) + QLatin1Char(' ') + date();
        text += pick(tails);
        if (random() % 16 == 0)
            text = QStringLiteral("  ") + text;
        texts << text;
    }
    // The common forms themselves, each with a year near the future limit.
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 31; d += 3) {
            for (int year : {1700, 2026, 2027}) {
                const QString code = ShortMonth(Gregorian, m);
                texts << QStringLiteral("%1 %2 %3").arg(d).arg(code).arg(year)
                      << QStringLiteral("BET %1 %2 AND %3").arg(code).arg(year).arg(year)
                      << QStringLiteral("FROM %1 %2 %3 TO %4 DEC %5")
                             .arg(d)
                             .arg(code)
                             .arg(year)
                             .arg(d)
                             .arg(year + m * 20);
            }
        }
    }
    return texts;
}

struct Reading {
    NormDateResult result;
    QList<DateOrderEntry> monthFirst;
    QList<DateOrderEntry> dayFirst;
};

Reading readWith(Normaliser& n, bool byPasses, const QString& text, int calendar)
{
    n.evidence = DateOrderEvidence{};
    Reading reading;
    reading.result = byPasses ? NormDateByPasses(calendar, QStringLiteral("I"), 7, text, n.context)
                              : NormDate(calendar, QStringLiteral("I"), 7, text, n.context);
    reading.monthFirst = n.evidence.MDstack;
    reading.dayFirst = n.evidence.DMstack;
    return reading;
}

TEST(NormDateCommonForms, ReadLikeThePasses)
{
    const QStringList texts = generatedTexts();
    struct Setting {
        bool convertQuarters;
        bool quiet;
        int calendar;
    };
    const Setting settings[] = {{false, false, Gregorian},
                                {true, false, Gregorian},
                                {false, true, Gregorian},
                                {false, false, Julian}};
    for (const Setting& s : settings) {
        Normaliser n;
        n.options.convertQuarterDates = s.convertQuarters;
        n.options.quietDateParsing = s.quiet;
        int differences = 0;
        for (const QString& text : texts) {
            const Reading direct = readWith(n, false, text, s.calendar);
            const Reading passes = readWith(n, true, text, s.calendar);
            const bool same = direct.result.code == passes.result.code &&
                              direct.result.notices == passes.result.notices &&
                              direct.monthFirst.size() == passes.monthFirst.size() &&
                              direct.dayFirst.size() == passes.dayFirst.size();
            if (!same && ++differences <= 10) {
                ADD_FAILURE() << "\"" << text.toStdString()
                              << "\": " << direct.result.code.text().toStdString() << " / "
                              << passes.result.code.text().toStdString() << "\n"
                              << direct.result.notices.join('\n').toStdString() << "\n---\n"
                              << passes.result.notices.join('\n').toStdString();
            }
        }
        EXPECT_EQ(differences, 0) << "calendar " << s.calendar << ", quarters " << s.convertQuarters
                                  << ", quiet " << s.quiet;
    }
}

} // namespace
