/*
 * Checks small helpers that work on date text: which characters count as letters, punctuation or
 * integers, how bracketed remarks are cut away, how a quarter date becomes a 22-character code,
 * and how day and month are told apart. Several tests loop over a table of inputs and expected
 * outputs, and a failing row prints its input. The tests share no state, so a row can be added
 * without touching the others.
 */
#include "dates/CharClasses.h"
#include "dates/PhraseProvider.h"
#include "dates/QuarterDates.h"
#include "report/language/LanguageRules.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

TEST(CharClasses, LetterTest)
{
    const LetterTest letters(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const char* yes : {"a", "z", "A", "Z", "\u00C5", "\u00C4", "\u00E9", "\u00DF", "\u00F8"})
        EXPECT_TRUE(letters.IsAlpha(QString::fromUtf8(yes))) << yes;
    // Cyrillic U+0416 is a letter in Unicode but is refused under this English locale.
    for (const char* no : {"1", " ", "", "?", "_", "\u0416"})
        EXPECT_FALSE(letters.IsAlpha(QString::fromUtf8(no))) << no;
    // The listed accented capitals are letters whatever the collation.
    const LetterTest plain(QLocale::c());
    EXPECT_TRUE(plain.IsAlpha(QChar(0x00C1)));
    EXPECT_TRUE(plain.IsAlpha(QChar(0x00E5)));
}

TEST(CharClasses, DatePunctuationFollowsTheLanguageSeparators)
{
    PhraseTable english = PhraseTable::englishUS();
    PhraseTable french;
    french.setLanguage(QStringLiteral("French"));
    french.setDateRules(LanguageRulesFor(u"French").dateRules());
    const QString ec = english.separator(LangSeparator::Colon);
    const QString es = english.separator(LangSeparator::Semicolon);
    const QString fc = french.separator(LangSeparator::Colon);
    const QString fs = french.separator(LangSeparator::Semicolon);
    EXPECT_TRUE(IsPunc(QLatin1Char(','), ec, es));
    EXPECT_TRUE(IsPunc(QLatin1Char('-'), ec, es));
    EXPECT_TRUE(IsPunc(QLatin1Char('\\'), ec, es));
    EXPECT_TRUE(IsPunc(QLatin1Char(':'), ec, es));
    // The French colon is a no-break space plus the colon, so a bare colon does not count as
    // punctuation there.
    EXPECT_FALSE(IsPunc(QLatin1Char(':'), fc, fs));
    EXPECT_FALSE(IsPunc(QLatin1Char(' '), ec, es));
    EXPECT_EQ(fc, QStringLiteral("\u00A0:"));
}

TEST(CharClasses, StripParenthetics)
{
    // For one kind of bracket the cut runs from the first opener to the last closer, so the x
    // between (a) and (b) goes too. A closer standing before its opener cuts nothing. Inner spaces
    // stay, only the ends are trimmed.
    const std::pair<const char*, const char*> off[] = {
        {"ABT 1850 (circa)", "ABT 1850"},
        {"1850 [?]", "1850"},
        {"1850 (a (b) c)", "1850"},
        {"1 JAN 1850 (a) or [b]", "1 JAN 1850  or"},
        {"1850 (a) x (b) 1851", "1850  1851"},
        {"1850 ) x (", "1850 ) x ("},
        {"(illegible)", ""},
        {"<about 1850>", ""},
    };
    for (const auto& [in, out] : off)
        EXPECT_EQ(StripParenthetics(QString::fromLatin1(in), false), QString::fromLatin1(out))
            << in;
    // With the flag true, a text that is nothing but a remark is kept, trimmed, instead of coming
    // out empty.
    EXPECT_EQ(StripParenthetics(QStringLiteral(" (illegible) "), true),
              QStringLiteral("(illegible)"));
    EXPECT_EQ(StripParenthetics(QStringLiteral("<about 1850>"), true),
              QStringLiteral("<about 1850>"));
    EXPECT_EQ(StripParenthetics(QStringLiteral("ABT 1850 (circa)"), true),
              QStringLiteral("ABT 1850"));
}

TEST(CharClasses, IsInteger)
{
    for (const char* yes : {"15", "-5", "0", "00", "007", "2147483647", "-2147483648", "40000"})
        EXPECT_TRUE(IsInteger(QString::fromLatin1(yes))) << yes;
    // Leading zeros pass in 007 but not in 040000 or -05, and 2147483648 is one past the 32-bit
    // maximum.
    for (const char* no : {"1.5", "+5", "-05", "15 ", " 15", "1,000", "5E2", "", "-", "040000",
                           "2147483648", "99999999999", "&H10", "-0"})
        EXPECT_FALSE(IsInteger(QString::fromLatin1(no))) << no;
}

TEST(QuarterDates, NormQuarterDate)
{
    // A quarter is coded by its middle month, Q2 as 05 and DEC QTR as 11. Text that does not fit,
    // such as Q5 or a missing year, comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Q2 1850", "C0005185000Q0000000000"},
        {"2Q 1850", "C0005185000Q0000000000"},
        {"QTR 2 1850", "C0005185000Q0000000000"},
        {"QUARTER 2 1850", "C0005185000Q0000000000"},
        {"JUN QTR 1850", "C0005185000Q0000000000"},
        {"DEC QTR 1850", "C0011185000Q0000000000"},
        {"JAN-MAR QTR 1850", "C0002185000Q0000000000"},
        {"(Q3 1866)", "C0008186600Q0000000000"},
        {"Q1/1866", "C0002186600Q0000000000"},
        {"2ND QUARTER 1850", "2ND QUARTER 1850"},
        {"Q5 1850", "Q5 1850"},
        {"Q2 50A", "Q2 50A"},
        {"Q2 99999", "Q2 99999"},
        {"Q2", "Q2"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NormQuarterDate(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(QuarterDates, DayMonthOrderRule)
{
    // With limits 31 and 12, 3/15 can only be month first and is swapped in place to 15 and 3.
    // Where both numbers fit either role, or neither does as in 40/50, the arguments stay as they
    // were.
    struct Case {
        int day, month, limitD, limitL;
        DayMonthFinding finding;
        int dayAfter, monthAfter;
    } cases[] = {
        {15, 3, 31, 12, DayMonthFinding::DayFirst, 15, 3},
        {3, 15, 31, 12, DayMonthFinding::MonthFirst, 15, 3},
        {3, 5, 31, 12, DayMonthFinding::Ambiguous, 3, 5},
        {13, 5, 30, 13, DayMonthFinding::Ambiguous, 13, 5},
        {40, 50, 31, 12, DayMonthFinding::Ambiguous, 40, 50},
    };
    for (Case c : cases) {
        int d = c.day, m = c.month;
        EXPECT_EQ(ApplyDayMonthOrder(d, m, c.limitD, c.limitL), c.finding)
            << c.day << "/" << c.month;
        EXPECT_EQ(d, c.dayAfter);
        EXPECT_EQ(m, c.monthAfter);
    }
}

} // namespace
