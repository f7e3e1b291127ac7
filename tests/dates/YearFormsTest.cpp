/*
 * Checks the short forms made from date codes: years for display, plain year numbers, sort keys
 * and age keys. ExtractDate picks the form by its mode number, while ExtractAgeKey and AgeKeyText
 * build the age key directly and can measure a range from its start. A YearSetup holds the phrases
 * and options for these calls, so changing an option on it affects every later call in the same
 * test.
 */
#include "dates/DatePhrasing.h"

#include "PhraseFixture.h"
#include "PrintQString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

using namespace rw;
using rw::test::FixturePhrases;

namespace {

// The era texts are made in the constructor body, when the phrases are already loaded. Format 0
// gives "B.C." and "A.D.", format 1 the "B.C.E." family.
struct YearSetup {
    explicit YearSetup(int eraFormat = 0) { options.eraTexts = MakeEraTexts(eraFormat, phrases); }

    QString operator()(const char* code, int mode) const
    {
        return ExtractDate(QString::fromLatin1(code), {}, {}, mode, options, phrases);
    }

    FixturePhrases phrases;
    DatePhrasingOptions options;
};

struct Case {
    const char* code;
    const char* form;
};

// The failure message names the code and mode, since the line number is the same for every case of
// a list.
void ExpectForms(const YearSetup& setup, int mode, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(setup(c.code, mode), QString::fromLatin1(c.form)) << c.code << " mode " << mode;
}

} // namespace

TEST(YearForms, QualifiedYears)
{
    // The era is written for years below 100, so 45 becomes "45 A.D." and 100 stays bare. A B.C.
    // year carries its era in any case. Middle years that end in a half go to the even year: 1850
    // and 1851 give 1850, 1851 and 1852 give 1852, 1515 and 1520 give 1518.
    YearSetup words;
    ExpectForms(words, 1,
                {
                    {"E1253185000N0000000000", "1850"},
                    {"B0000185000N0000000000", "bef. 1850"},
                    {"A0000185000N0000000000", "aft. 1850"},
                    {"F0000185000N0000000000", "aft. 1850"},
                    {"C0000185000N0000000000", "abt. 1850"},
                    {"U0000185000N0000000000", "abt. 1850"},
                    {"K0000185000N0000000000", "est. 1850"},
                    {"I0000185000N0000000000", "est. 1850"},
                    {"E0053000000N0000000000", "0"},
                    {"E0000004500N0000000000", "45 A.D."},
                    {"E0000010000N0000000000", "100"},
                    {"e0000004400N0000000000", "44 B.C."},
                    {"b0000004400N0000000000", "bef. 44 B.C."},
                    {"e1253000000N0000000000", ""},
                    // A range with both years stands for its middle year, halves to the even year.
                    {"A0000185000B0000186000", "abt. 1855"},
                    {"A0000185000B0000185100", "abt. 1850"},
                    {"A0000185100B0000185200", "abt. 1852"},
                    {"K0000185000K0000186000", "est. 1855"},
                    {"W0000185000B0000186000", "est. 1855"},
                    {"A0000000000B0000186000", "aft. 0"},
                    // A dual year keeps its second year as the date phrase writes it; a range
                    // has only its middle year.
                    {"E1153151516N0000000000", "1515/16"},
                    {"E0000170506N0000000000", "1705/6"},
                    {"C0000149495N0000000000", "abt. 1494/95"},
                    {"A0000151516B0000152000", "abt. 1518"},
                    // The Hebrew calendar has no qualified years.
                });
    ExpectForms(words, 11, {{"E0000576000N0000000000", ""}});
    // Mode 2 is the compact form: the era loses its space and full stops, and a dual year keeps
    // its second part.
    ExpectForms(words, 2,
                {
                    {"E0000004500N0000000000", "45AD"},
                    {"e0000004400N0000000000", "44BC"},
                    {"E0000185000N0000000000", "1850"},
                    {"E1153151516N0000000000", "1515/16"},
                });

    YearSetup symbols(1);
    // Symbols merge qualifiers that the words keep apart: about and estimated both become "~",
    // after and from both ">".
    symbols.options.qualifierSymbols = true;
    ExpectForms(symbols, 1,
                {
                    {"B0000185000N0000000000", "<1850"},
                    {"A0000185000N0000000000", ">1850"},
                    {"F0000185000N0000000000", ">1850"},
                    {"C0000185000N0000000000", "~1850"},
                    {"K0000185000N0000000000", "~1850"},
                    {"U0000185000N0000000000", "~1850"},
                    {"E0000185000N0000000000", "1850"},
                    {"B0053000000N0000000000", "<0"},
                    {"e0000004400N0000000000", "44 B.C.E."},
                    {"A0000185000B0000186000", "~1855"},
                });
    ExpectForms(symbols, 2,
                {{"e0000004400N0000000000", "44BCE"}, {"E0000004500N0000000000", "45CE"}});
}

// Mode 5 gives a bare number for calculation: B.C. years are negative, a missing year is 0, and a
// range gives its middle year by the same rounding to even.
TEST(YearForms, YearNumbers)
{
    YearSetup setup;
    ExpectForms(setup, 5,
                {
                    {"E1253185000N0000000000", "1850"},
                    {"e0000004400N0000000000", "-44"},
                    {"E1253000000N0000000000", "0"},
                    {"A0000185000B0000185100", "1850"},
                    {"A0000185100B0000185200", "1852"},
                });
}

// A key has twelve digits: 1 for a known year or 2 for none, then 100000 plus the year in six
// digits, the qualifier rank from 1 to 4, and month and day. 44 B.C. gives 100000 - 44 = 099956,
// which keeps B.C. years positive and in order as text. A missing day counts as the 15th, a
// missing month and day as 30 June, and a range is placed by its first year.
TEST(YearForms, SortKeysOrderDates)
{
    YearSetup setup;
    ExpectForms(setup, 6,
                {
                    {"E1253185000N0000000000", "110185020312"},
                    {"E0053185000N0000000000", "110185020315"},
                    {"E0000185000N0000000000", "110185020630"},
                    {"E1253000000N0000000000", "210000020312"},
                    {"B1253185000N0000000000", "110185010312"},
                    {"C1253185000N0000000000", "110185030312"},
                    {"A1253185000N0000000000", "110185040312"},
                    {"e0000004400N0000000000", "109995620630"},
                    {"A0000185000B0000186000", "110185040630"},
                });

    // Sorted as text the keys give date order: B.C. first, dates without a year last; within a
    // year the qualifier ranks before the day (before, exact, about, after), so "BEF 1850" comes
    // before every exact date of 1850 and "AFT 1850" after them.
    const char* inOrder[] = {
        "e0000004400N0000000000", "E0000004500N0000000000", "B1253185000N0000000000",
        "B0000185000N0000000000", "E1253185000N0000000000", "E0154185000N0000000000",
        "C1253185000N0000000000", "A1253185000N0000000000", "A0000185000N0000000000",
        "E0151185100N0000000000", "E1253000000N0000000000"};
    QStringList keys;
    for (const char* code : inOrder)
        keys << setup(code, 6);
    // Sorting a copy and comparing it with the keys as listed catches any key that is out of
    // place.
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, keys);
}

// An age key is the qualifier, then day, month and year, with the 50 taken off a word month: 12
// MAR 1850 gives E12031850. A range has no day of its own and is taken as about 1 July of its
// middle year, 1855 for 1850 to 1860.
TEST(YearForms, AgeKeys)
{
    YearSetup setup;
    ExpectForms(setup, 7,
                {
                    {"E1253185000N0000000000", "E12031850"},
                    {"C0000185000N0000000000", "C00001850"},
                    {"e0000004400N0000000000", "e00000044"},
                    {"A0000185000B0000186000", "C01071855"},
                    {"a0000004400b0000004000", "C01070042"},
                });
    // Holds setup by reference, so the changes to dateFormat below reach the later calls.
    const auto key = [&](const char* code, bool rangeStart) {
        return ExtractAgeKey(QString::fromLatin1(code), rangeStart, {}, setup.options,
                             setup.phrases);
    };
    // Measured from its start, the range uses 1850 and not the middle year 1855, still at 1 July.
    EXPECT_EQ(key("A0000185000B0000186000", true), QStringLiteral("C01071850"));
    EXPECT_EQ(key("a0000004400b0000004000", true), QStringLiteral("c01070044"));
    // For a single date the start flag changes nothing.
    EXPECT_EQ(key("E1253185000N0000000000", true), QStringLiteral("E12031850"));
    // The year-only format leaves no day and month to measure by.
    setup.options.dateFormat = 2;
    EXPECT_EQ(key("E1253185000N0000000000", false), QStringLiteral("E00001850"));
    // A date known only in another calendar is keyed by its Gregorian equivalent.
    setup.options.dateFormat = 0;
    // 1 January 1700 in the Julian calendar is 11 January in the Gregorian, ten days later.
    EXPECT_EQ(ExtractAgeKey({}, false, QStringLiteral("Julian: E0151170000N0000000000"),
                            setup.options, setup.phrases),
              QStringLiteral("E11011700"));
}

// AgeKeyText must give the same key as ExtractAgeKey for any input, malformed codes included. The
// fixed seed repeats the same cases on each run, so a reported difference can be reproduced.
TEST(YearForms, AgeKeysHeldInPlaceMatchTheFullSteps)
{
    YearSetup setup;
    // Sixteen letters, matching the "% 16" below; std::size would also count the terminating null.
    // The space and the x are not qualifiers and test the handling of unknown letters.
    const char letters[] = "EeBbCcAaNKWIFU x";
    const char* ends[] = {"N0000000000", "B0000186000", "b0000004000",
                          "Q0000000000", "E0000000000", "N0000x00000"};
    // Whole codes of the wrong shape: empty, refused, unknown, cut short, and one character too
    // long.
    const QString fixed[] = {QString(),
                             QStringLiteral("PARSEFAIL"),
                             QStringLiteral("N0000000000N0000000000"),
                             QStringLiteral("E1253"),
                             QStringLiteral("E12531850"),
                             QStringLiteral("E1253185000N00000000000")};
    const QString alt[] = {QString(), QStringLiteral("Julian: E0151170000N0000000000")};
    std::mt19937 random(7);
    for (int round = 0; round < 6000; ++round) {
        setup.options.dateFormat = random() % 3;
        const bool rangeStart = random() % 2 == 0;
        QString code;
        if (round % 10 == 0) {
            code = fixed[random() % std::size(fixed)];
        } else {
            // Padding with zeros holds each part to its width, so the first half has 11 characters
            // and the code 22. Month values up to 63 cover numeric months, word months and the
            // unused numbers between them.
            code = QStringLiteral("%1%2%3%4%5")
                       .arg(QChar::fromLatin1(letters[random() % 16]))
                       .arg(int(random() % 32), 2, 10, QLatin1Char('0'))
                       .arg(int(random() % 64), 2, 10, QLatin1Char('0'))
                       .arg(int(random() % 3000), 4, 10, QLatin1Char('0'))
                       .arg(int(random() % 60), 2, 10, QLatin1Char('0')) +
                   QLatin1String(ends[random() % std::size(ends)]);
            if (random() % 10 == 0)
                code[int(random() % 22)] = QLatin1Char('?');
        }
        const QString& calendarText = alt[random() % std::size(alt)];
        const AgeKeyText held(code, rangeStart, calendarText, setup.options, setup.phrases);
        EXPECT_EQ(held.view().toString(),
                  ExtractAgeKey(code, rangeStart, calendarText, setup.options, setup.phrases))
            << code.toStdString() << " from its start " << rangeStart << " format "
            << setup.options.dateFormat;
    }
}
