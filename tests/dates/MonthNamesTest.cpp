/*
 * Checks the conversions between month words, calendar codes and month numbers, and the long names
 * that depend on the report language. Zero marks a word or code that is not recognised, and an
 * empty string marks a calendar or month without a name, except that LongMonth answers an
 * out-of-range month with its digits. A language is set up on a phrase table by its name, its date
 * rules and then its phrases.
 */
#include "dates/MonthNames.h"
#include "dates/PhraseProvider.h"
#include "report/language/LanguageRules.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

TEST(MonthNames, IsAlphaMonthReadsWholeWordsAndKnownAbbreviations)
{
    // The whole word has to match: MARCHING and DECEMBERISH give 0 although they begin with a
    // month. A shortened form counts only if it is known, so JUIL gives 7 but MAYO gives 0. Case
    // matters too, as jan shows.
    const std::pair<const char*, int> cases[] = {
        {"MAY", 5},       {"MAYO", 0},         {"MEI", 5},          {"M\u00C5", 5},
        {"M\u00C5J", 0},  {"JUIN", 6},         {"JUILLET", 7},      {"JUIL", 7},
        {"AGOSTO", 8},    {"SETTEMBRE", 9},    {"SEPT", 9},         {"M\u00C4RZ", 0},
        {"AOUT", 0},      {"AO\u00DBT", 8},    {"jan", 0},          {"", 0},
        {"JANUARY", 1},   {"JANU", 1},         {"F\u00C9VRIER", 2}, {"DEZEMBER", 12},
        {"OKT", 10},      {"MAART", 3},        {"SPRING", 0},       {"WINTER", 0},
        {"SPR", 2},       {"WINTERMAAND", 12}, {"DECEMBERISH", 0},  {"MARCHING", 0},
        {"GRASMAAND", 4}, {"JUNI", 6},
    };
    for (const auto& [word, month] : cases)
        EXPECT_EQ(IsAlphaMonth(QString::fromUtf8(word)), month) << word;
}

TEST(MonthNames, CalendarCodes)
{
    EXPECT_EQ(StandardMonthNum(Julian, u"JAN"), 1);
    EXPECT_EQ(StandardMonthNum(Hebrew, u"ADA"), 6);
    // ADS has a number of its own after ADA, which is why the Hebrew count runs to 13 at ELL.
    EXPECT_EQ(StandardMonthNum(Hebrew, u"ADS"), 7);
    EXPECT_EQ(StandardMonthNum(Hebrew, u"ELL"), 13);
    EXPECT_EQ(StandardMonthNum(FrenchRepublican, u"COMP"), 13);
    EXPECT_EQ(StandardMonthNum(Gregorian, u"jan"), 0);
    EXPECT_EQ(StandardMonthNum(4, u"JAN"), 0);
    EXPECT_EQ(GetHebrewMonthNumber(u"TSH"), 1);
    EXPECT_EQ(GetFrenchMonthNumber(u"VEND"), 1);

    // Month 13 has a name in the Hebrew and French Republican calendars below, but not in the
    // Gregorian one.
    EXPECT_EQ(ShortMonth(Gregorian, 13), QString());
    EXPECT_EQ(ShortMonth(Julian, 0), QString());
    EXPECT_EQ(ShortMonth(Hebrew, 13), QStringLiteral("ELL"));
    EXPECT_EQ(ShortMonth(FrenchRepublican, 13), QStringLiteral("COMP"));
    EXPECT_EQ(ShortMonth(5, 1), QString());
    EXPECT_EQ(LongMonthEnglish(Hebrew, 7), QStringLiteral("Adar Sheni"));
    EXPECT_EQ(LongMonthEnglish(Gregorian, 13), QString());
}

TEST(MonthNames, LongMonthFollowsTheReportLanguage)
{
    PhraseTable none;
    // 55 reads as month 5, and 63 further down as month 13, each being fifty above the month. With
    // no phrase set, the English name is returned.
    EXPECT_EQ(LongMonth(Gregorian, 55, none), QStringLiteral("May"));
    PhraseTable german;
    german.setLanguage(QStringLiteral("German"));
    german.setDateRules(LanguageRulesFor(u"German").dateRules());
    german.setPhrase(QStringLiteral("MAY"), QStringLiteral("Mai"));
    EXPECT_EQ(LongMonth(Gregorian, 55, german), QStringLiteral("Mai"));
    EXPECT_EQ(LongMonth(Gregorian, 13, german), QStringLiteral("13"));
    EXPECT_EQ(LongMonth(Hebrew, 63, german), QStringLiteral("Elul"));
    EXPECT_EQ(LongMonth(FrenchRepublican, 14, german), QStringLiteral("14"));
    EXPECT_EQ(LongMonth(5, 1, german), QString());
    EXPECT_EQ(CasedLongMonth(Gregorian, 5, german), QStringLiteral("Mai"));

    PhraseTable french;
    french.setLanguage(QStringLiteral("French"));
    french.setDateRules(LanguageRulesFor(u"French").dateRules());
    // This is the same phrase as in the German table, so the lower-case result below comes from
    // the language setup and not from the phrase.
    french.setPhrase(QStringLiteral("MAY"), QStringLiteral("Mai"));
    EXPECT_EQ(CasedLongMonth(Gregorian, 5, french), QStringLiteral("mai"));
    // No phrase was set for these months, so the English names appear, with every word in lower
    // case.
    EXPECT_EQ(CasedLongMonth(Hebrew, 1, french), QStringLiteral("tishrei"));
    EXPECT_EQ(CasedLongMonth(Hebrew, 7, french), QStringLiteral("adar sheni"));
    EXPECT_EQ(CasedLongMonth(FrenchRepublican, 13, french), QStringLiteral("jour complimentairs"));
}

TEST(MonthNames, ExpandsCalendarCodesStandingAsWords)
{
    // Spaces around the text are dropped. Ads and tsh expand without being in capitals, but ada
    // stays as it is.
    const std::pair<const char*, const char*> hebrew[] = {
        {"5 ADA 5770", "5 Adar 5770"},       {"5 ada 5770", "5 ada 5770"},
        {"5 Ads 5770", "5 Adar Sheni 5770"}, {"  12 tsh 5600  ", "12 Tishrei 5600"},
        {"15 NSN 5600", "15 Nissan 5600"},
    };
    for (const auto& [in, out] : hebrew)
        EXPECT_EQ(ExpandHebrewMonth(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    // A code has to stand as a whole word: the comma keeps VEND from matching, and VENDANGE merely
    // begins with it.
    const std::pair<const char*, const char*> french[] = {
        {"1 VEND, 2", "1 VEND, 2"},
        {"VENDANGE", "VENDANGE"},
        {"COMP", "Jour Complimentairs"},
        {"3 Brum 12", "3 Brumaire 12"},
    };
    for (const auto& [in, out] : french)
        EXPECT_EQ(ExpandFrenchMonth(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

} // namespace
