/*
 * Pins how free-text dates are read: a test hands a text to a Normaliser and checks the
 * fixed-width code and the notices that come back. The options and the day/month order evidence
 * live in that Normaliser, so evidence adds up over several reads on one instance and an option
 * holds until the test changes it. Tests that rely on counts or on default options therefore need
 * a new instance or a fixed order of reads. Code, notices and evidence are checked apart from each
 * other, because a reading can be accepted silently, accepted with doubt, or refused as PARSEFAIL.
 */
#include "DateTestSupport.h"
#include "dates/MonthNames.h"

#include <gtest/gtest.h>

using namespace rw;
using rw::test::Normaliser;

namespace {

struct Case {
    const char* text;
    // Two halves of eleven characters, one for each date of a range: a qualifier letter, two
    // digits of day, two of month, four of year and two for the second year of a dual year. A
    // month given as a word is stored as 50 plus its number, a numeric month as it stands, so "12
    // MAR 1850" has 53 where "12/3/1850" has 03. A lower-case letter marks a B.C. year, and a
    // second half of N and zeros means there is no second date.
    const char* code;
    bool notice; // doubt, unknown-date or failure lines written
};

// The grammar of free-text dates, with the Gregorian calendar and default options.
TEST(NormDate, ReadsTheDateGrammar)
{
    // The dash cases depend on each other. "1850-51" is a dual year, but "1850-1851" is a range.
    // With a month, two consecutive full years form a dual year up to 24 March and a range from 25
    // March, the old start of the year: "2 MAR 1618-1619" keeps 1618 with 19 as its second year,
    // while "25 MAR 1618-1619" becomes E...1618 and U...1619. BET/AND gives the letters A and B,
    // FROM/TO gives F and U, and a bare range gives E and U.
    const Case cases[] = {
        {"12 MAR 1850", "E1253185000N0000000000", false},
        {"12/3/1850", "E1203185000N0000000000", false},
        {"ABT 1850", "C0000185000N0000000000", false},
        {"BEF 3 JUN 1850", "B0356185000N0000000000", false},
        {"BET 1850 AND 1860", "A0000185000B0000186000", false},
        {"FROM 1 JAN 1850 TO 31 DEC 1860", "F0151185000U3162186000", false},
        {"1850/51", "E0000185051N0000000000", false},
        {"44 BC", "e0000004400N0000000000", false},
        {"44 B.C.", "e0000004400N0000000000", false},
        {"12 MAR", "E1253000000N0000000000", true},
        {"12 1850 MAR", "E1253185000N0000000000", true},
        {"JAN TO MAR 1850", "E0051185000U0053185000", true},
        {"JAN-MAR 1850", "E0051185000U0053185000", true},
        {"12 MAR TO 15 APR 1850", "PARSEFAIL", true},
        {"12 MAR 1850 TO 15 APR 1850", "E1253185000U1554185000", false},
        {"1700/1701 TO 1710", "E0000170001U0000171000", false},
        {"1850 TO 1860/1861", "PARSEFAIL", true},
        {"1850 TO 1860 5", "E0000185000U0000186000", true},
        {"CHRISTMAS 1850", "C0000185000N0000000000", true},
        {"1850 CHRISTMAS", "E0000185000N0000000000", false},
        {"MAR 12 1850", "E1253185000N0000000000", false},
        {"FROM 1850 TO MAR 12 1850", "F0000185000U1253185000", false},
        {"100 BC TO 50 BC", "e0000010000u0000005000", false},
        {"50 BC TO 100 BC", "PARSEFAIL", true},
        {"1860 TO 1850", "PARSEFAIL", true},
        {"1850 TO 2150", "PARSEFAIL", true},
        {"31 APR 1850", "E3154185000N0000000000", false},
        {"32 MAR 1850", "PARSEFAIL", true},
        {"WFT EST 1850", "W0000185000N0000000000", false},
        {"INT 1850 (about then)", "I0000185000N0000000000", false},
        {"INT 1850", "C0000185000N0000000000", true},
        {"1850-1860", "E0000185000U0000186000", false},
        {"1850-51", "E0000185051N0000000000", false},
        {"1850-1851", "E0000185000U0000185100", false},
        {"2 MAR 1618-1619", "E0253161819N0000000000", false},
        {"Bef 1 Jan 1561-1562", "B0151156162N0000000000", false},
        {"FEB 1700-1701", "E0052170001N0000000000", false},
        {"25 MAR 1618-1619", "E2553161800U0000161900", false},
        {"1850 ?", "C0000185000N0000000000", false},
        {"12 MAR 1850 ?", "C1253185000N0000000000", false},
        {"<1850", "B0000185000N0000000000", false},
        {">1850", "A0000185000N0000000000", false},
        {"MAR1850", "E0053185000N0000000000", false},
        {"12.3.1850", "E1203185000N0000000000", false},
        {"15 JUILLET 1850", "E1557185000N0000000000", false},
        {"1 F\u00C9VRIER 1850", "E0152185000N0000000000", false},
        {"3 SEPT 1850", "E0359185000N0000000000", false},
        {"EST 1850", "K0000185000N0000000000", false},
        {"", "N0000000000N0000000000", false},
        {"   ", "N0000000000N0000000000", false},
        {"Unknown", "N0000000000N0000000000", true},
        {"UNK 1850", "C0000185000N0000000000", true},
        {"Q2 1850", "C0005185000Q0000000000", false},
        {"(in the spring)", "N0000000000N0000000000", false},
        {"@#DJULIAN@ 1 JAN 1700", "", false},
    };
    // A new Normaliser for each case keeps the options at their defaults and stops one text from
    // influencing the next.
    for (const Case& c : cases) {
        Normaliser n;
        const NormDateResult r = n.read(QString::fromUtf8(c.text));
        EXPECT_EQ(r.code.text(), QString::fromLatin1(c.code)) << c.text;
        // Only the presence of notices is compared here; their wording is pinned by the tests
        // below.
        EXPECT_EQ(!r.notices.isEmpty(), c.notice) << c.text << "\n"
                                                  << r.notices.join('\n').toStdString();
    }
}

// A doubtful reading writes three lines in a fixed order: the owner, the text as it was given, and
// the code it was taken for. The quoted code must be the one returned, here day 12, month 53 and a
// zero year.
TEST(NormDate, WritesTheDoubtNoticeWithTheInterpretation)
{
    Normaliser n;
    const NormDateResult r = n.read(QStringLiteral("12 MAR"));
    ASSERT_EQ(r.notices.size(), 3);
    EXPECT_EQ(r.notices[0], QStringLiteral("Individual I1:"));
    EXPECT_EQ(r.notices[1], QStringLiteral("      GEDCOM data: \"12 MAR\""));
    EXPECT_EQ(r.notices[2], QStringLiteral("      Interpreted as: \"<E1253000000N0000000000>\""));
}

// The code and the notice differ on purpose in this case. The returned code carries W for the
// whole phrase, while the last notice quotes the reading of the inner estimate, which begins with
// K as "EST 1850" does in the grammar table.
TEST(NormDate, WftInterpretationQuotesThePhraseOfTheEstimate)
{
    Normaliser n;
    const NormDateResult r = n.read(QStringLiteral("WFT EST XMAS 1850"));
    ASSERT_FALSE(r.notices.isEmpty());
    EXPECT_TRUE(r.code.text().startsWith('W')) << r.code.text().toStdString();
    EXPECT_TRUE(r.notices.last().contains(QStringLiteral("<K"))) << r.notices.last().toStdString();
}

// Three kinds of refusal on one Normaliser, each step building on the options set before it. The
// second notice tells them apart: "Could not reliably interpret" for a text that looks like a
// date, "Detected date as phrase" for one wholly in brackets.
TEST(NormDate, WritesTheFailureNotices)
{
    Normaliser n;
    NormDateResult r = n.read(QStringLiteral("32 MAR 1850"));
    ASSERT_EQ(r.notices.size(), 3);
    EXPECT_EQ(r.notices[1],
              QStringLiteral("      Could not reliably interpret date - \"32 MAR 1850\""));
    EXPECT_EQ(r.notices[2], QStringLiteral("      It will be reported as: \"32 MAR 1850\"."));

    // With the default options the same text gives the empty-date code without a notice, so this
    // switch alone turns it into a phrase. The reported form drops the brackets.
    n.options.ignoreDateParenthetics = false;
    r = n.read(QStringLiteral("(in the spring)"));
    EXPECT_EQ(r.code.text(), QStringLiteral("PARSEFAIL"));
    ASSERT_EQ(r.notices.size(), 3);
    EXPECT_EQ(r.notices[1], QStringLiteral("      Detected date as phrase - \"(in the spring)\""));
    EXPECT_EQ(r.notices[2], QStringLiteral("      It will be reported as: \"in the spring\"."));

    // A bracketed remark after a readable date does not make the text a phrase, even with the
    // remarks no longer ignored.
    r = n.read(QStringLiteral("12 MAR 1850 (bapt.)"));
    EXPECT_EQ(r.code.text(), QStringLiteral("E1253185000N0000000000"));

    // Keeping wholly bracketed dates takes precedence over ignoring bracketed remarks: with both
    // set, the result is the phrase failure again and not an empty date.
    n.options.ignoreDateParenthetics = true;
    n.options.keepWhollyParentheticDates = true;
    r = n.read(QStringLiteral("(in the spring)"));
    EXPECT_EQ(r.code.text(), QStringLiteral("PARSEFAIL"));
    EXPECT_TRUE(r.notices.value(1).contains(QStringLiteral("Detected date as phrase")));
}

// Without an owner kind the head line shrinks to a bare colon but is still written, so the message
// stays at index 1. The message is indented by five spaces here, not six as in the other notices,
// and the comparison is exact.
TEST(NormDate, UnknownDateNoticeAndEmptyOwnerHead)
{
    Normaliser n;
    const NormDateResult r = n.read(QStringLiteral("Unknown"), 0, QString(), 0);
    ASSERT_EQ(r.notices.size(), 2);
    EXPECT_EQ(r.notices[0], QStringLiteral(":"));
    EXPECT_EQ(r.notices[1],
              QStringLiteral("     Date \"Unknown\" will be reported as \"(date unknown)\"."));
}

// A single future year is kept and merely noted, whereas as the end of a range, "1850 TO 2150" in
// the grammar table, it fails the reading. The notice comes without the "Interpreted as" line,
// hence two lines and not three.
TEST(NormDate, FutureYearsAreNotedButStand)
{
    Normaliser n;
    const NormDateResult r = n.read(QStringLiteral("2150"));
    EXPECT_EQ(r.code.text(), QStringLiteral("E0000215000N0000000000"));
    ASSERT_EQ(r.notices.size(), 2);
    EXPECT_EQ(r.notices[1],
              QStringLiteral("      Date specifies the year \"2150\" which is in the future."));
}

// The texts cover the different things a loud reading leaves behind: a doubt, order evidence, a
// failure, an unknown date, a future year and an unknown word. Quiet parsing must suppress all of
// these and still return the same code.
TEST(NormDate, QuietParsingGivesTheSameCodesAndNoTrace)
{
    const char* texts[] = {"12 MAR",  "3/15/1850", "32 MAR 1850",
                           "Unknown", "2150",      "CHRISTMAS 1850"};
    for (const char* text : texts) {
        Normaliser loud;
        Normaliser quiet;
        quiet.options.quietDateParsing = true;
        const NormDateResult a = loud.read(QString::fromLatin1(text));
        const NormDateResult b = quiet.read(QString::fromLatin1(text));
        EXPECT_EQ(a.code, b.code) << text;
        EXPECT_TRUE(b.notices.isEmpty()) << text;
        EXPECT_EQ(quiet.evidence.MonthFirstCount + quiet.evidence.DayFirstCount, 0) << text;
    }
}

// Evidence is counted only when the numbers settle the order. In 3/15/1850 the 15 cannot be a
// month, so the text is month first; 15/3/1850 is day first for the same reason. Both give the
// same code, day 15 and month 03.
TEST(NormDate, CountsDayMonthOrderEvidence)
{
    Normaliser n;
    EXPECT_EQ(n.code(QStringLiteral("3/15/1850")), QStringLiteral("E1503185000N0000000000"));
    EXPECT_EQ(n.evidence.MonthFirstCount, 1);
    ASSERT_EQ(n.evidence.MDstack.size(), 1);
    EXPECT_EQ(n.evidence.MDstack[0].dateText, QStringLiteral("3/15/1850"));
    EXPECT_EQ(n.evidence.MDstack[0].ownerKind, QStringLiteral("I"));
    // One kind of evidence is not yet a conflict; BothDateTypes turns true after the day-first
    // text below.
    EXPECT_FALSE(n.evidence.BothDateTypes());
    EXPECT_EQ(n.code(QStringLiteral("15/3/1850")), QStringLiteral("E1503185000N0000000000"));
    EXPECT_EQ(n.evidence.DayFirstCount, 1);
    EXPECT_TRUE(n.evidence.BothDateTypes());
    // Neither text may count: 3/5/1850 fits both orders, and in 15 MAR 1850 the month is a word.
    // The counts checked afterwards must still be those of the first two texts.
    n.code(QStringLiteral("3/5/1850"));
    n.code(QStringLiteral("15 MAR 1850"));
    EXPECT_EQ(n.evidence.MonthFirstCount, 1);
    EXPECT_EQ(n.evidence.DayFirstCount, 1);
}

// A pass that proves month-first order and is then rejected must leave no evidence: only the
// pass whose code is returned counts.
TEST(NormDate, RejectedPassesLeaveNoEvidence)
{
    Normaliser n;
    // Pass 1 reads 1/13/1850 month first, then rejects the pass for the leftover year-marked
    // number; pass 2 fails as well.
    const NormDateResult r = n.read(QStringLiteral("1/13/1850 1/13/1860/1861"));
    EXPECT_EQ(r.code.text(), QStringLiteral("PARSEFAIL"));
    // Both the count and the stack are checked, since a rejected pass has to undo the two
    // together.
    EXPECT_EQ(n.evidence.MonthFirstCount, 0);
    EXPECT_TRUE(n.evidence.MDstack.isEmpty());
}

// Lower-case "b.c." is an era as much as "B.C." is.
TEST(NormDate, LowerCaseEraIsBeforeChrist)
{
    Normaliser n;
    for (const char* text : {"44 b.c.", "44 B.C.", "44 bc", "44 b.c.e.", "44 BCE"})
        EXPECT_EQ(n.code(QString::fromLatin1(text)), QStringLiteral("e0000004400N0000000000"))
            << text;
}

// Season words are no months: "SPRING 1850" is an unknown word before a year, about 1850 with
// the doubt notice, not February.
TEST(NormDate, SeasonWordsAreUnknownWords)
{
    // Three notices are the full doubt form: owner, given text and interpretation.
    for (const char* text : {"SPRING 1850", "WINTER 1850", "Winter 1850"}) {
        Normaliser n;
        const NormDateResult r = n.read(QString::fromLatin1(text));
        EXPECT_EQ(r.code.text(), QStringLiteral("C0000185000N0000000000")) << text;
        EXPECT_EQ(r.notices.size(), 3) << text;
    }
}

// With dateInterpretation at 2 the reader first asks the standard-date service, passing strict as
// true. A refusal there ends the reading, so even "12 MAR 1850", which otherwise reads without
// doubt, becomes PARSEFAIL.
TEST(NormDate, StandardDateGate)
{
    Normaliser n;
    n.options.dateInterpretation = 2;
    // Starts false so that the expectation below also proves the service was called at all.
    bool askedStrict = false;
    n.services.standard = [&](const QString&, bool strict) {
        askedStrict = strict;
        return false;
    };
    const NormDateResult r = n.read(QStringLiteral("12 MAR 1850"));
    EXPECT_TRUE(askedStrict);
    EXPECT_EQ(r.code.text(), QStringLiteral("PARSEFAIL"));
    EXPECT_TRUE(r.notices.value(1).contains(QStringLiteral("Could not reliably interpret date")));
}

// Other calendars share the code layout but not all the Gregorian leniency. Their thirteenth month
// is stored as 63, that is 50 plus 13, for both ELL and COMP, and the year 12 is padded to 0012.
TEST(NormDate, OtherCalendars)
{
    Normaliser n;
    EXPECT_EQ(n.code(QStringLiteral("1 JAN 1700"), Julian),
              QStringLiteral("E0151170000N0000000000"));
    // The same text in the Gregorian calendar is accepted with doubt and a zero year; here a
    // missing year fails the reading.
    EXPECT_EQ(n.code(QStringLiteral("12 MAR"), Julian), QStringLiteral("PARSEFAIL"));
    EXPECT_EQ(n.code(QStringLiteral("5 ELL 5600"), Hebrew),
              QStringLiteral("E0563560000N0000000000"));
    // A number in the month's place is stored without the added 50, so month 5 is 05.
    EXPECT_EQ(n.code(QStringLiteral("13 5 5600"), Hebrew),
              QStringLiteral("E1305560000N0000000000"));
    // The 13 in "13 5 5600" would settle the order in a Gregorian date, but dates of other
    // calendars must add nothing to the evidence.
    EXPECT_EQ(n.evidence.MonthFirstCount + n.evidence.DayFirstCount, 0);
    EXPECT_EQ(n.code(QStringLiteral("1 COMP 12"), FrenchRepublican),
              QStringLiteral("E0163001200N0000000000"));
    // A Gregorian reading of an escaped text gives the empty code: the alternate-calendar route
    // takes it.
    EXPECT_EQ(n.code(QStringLiteral("@#DHEBREW@ 1 TSH 5600")), QString());
}

// A range becomes a quarter when it covers exactly the three months of one quarter in one year.
// January to March 1850 turns into an "about" code with the quarter's middle month, 02, and a
// second half beginning with Q. FEB to APR crosses a quarter and MAR 1851 lies in another year, so
// both stay ordinary A/B ranges.
TEST(NormDate, QuarterRanges)
{
    Normaliser n;
    n.options.convertQuarterDates = true;
    EXPECT_EQ(n.code(QStringLiteral("BET JAN 1850 AND MAR 1850")),
              QStringLiteral("C0002185000Q0000000000"));
    EXPECT_EQ(n.code(QStringLiteral("BET FEB 1850 AND APR 1850")),
              QStringLiteral("A0052185000B0054185000"));
    EXPECT_EQ(n.code(QStringLiteral("BET JAN 1850 AND MAR 1851")),
              QStringLiteral("A0051185000B0053185100"));
    // With the option off the first text is a plain range again, months 51 to 53.
    n.options.convertQuarterDates = false;
    EXPECT_EQ(n.code(QStringLiteral("BET JAN 1850 AND MAR 1850")),
              QStringLiteral("A0051185000B0053185000"));
}

// Whatever the text, the answer is a code or PARSEFAIL with its notice, never a crash, and codes
// are well formed.
TEST(NormDate, AnyTextGivesACodeOrParseFail)
{
    // The list mixes numbers beyond the integer range, separators without numbers, control
    // characters, a lone surrogate, unfinished escapes and brackets, and texts of about 10000
    // characters. The long repeated ones would expose a pass whose recursion or running time grows
    // badly with the number of words.
    const QString texts[] = {
        QString(10000, QLatin1Char('9')),
        QString(10000, QLatin1Char('x')),
        QStringLiteral("99999"),
        QStringLiteral("1 JAN 99999"),
        QStringLiteral("\x01\x02\x1f"),
        QStringLiteral("40000 JAN 1850"),
        QStringLiteral("1/2/3/4/5/6/7/8"),
        QStringLiteral("0 0 0"),
        QStringLiteral("- - -"),
        QStringLiteral("B C E"),
        QStringLiteral("Q"),
        QStringLiteral("Q 99999"),
        QStringLiteral("QTR -5"),
        QStringLiteral("@#DROMAN@"),
        QStringLiteral("((((("),
        QStringLiteral("12 12 12 12 12 12"),
        QStringLiteral("2147483648"),
        QStringLiteral("99991850"),
        QStringLiteral("1850 99999999999999999999"),
        QStringLiteral("\xD800 1850"),
        QStringLiteral("A ").repeated(5000),
        QStringLiteral("1 ? ").repeated(2500),
        QStringLiteral("X 1 ").repeated(2500),
        QStringLiteral("12 MAR 1850 ").repeated(800),
    };
    for (const QString& text : texts) {
        Normaliser n;
        const NormDateResult r = n.read(text);
        const DateCode& code = r.code;
        // An empty code counts as a valid answer because a Gregorian reading of an escaped text
        // returns one and leaves the date to the alternate-calendar route.
        EXPECT_TRUE(code.isParseFail() || code.isWellFormed() || code.isEmpty())
            << text.left(40).toStdString() << " -> " << code.text().toStdString();
        // A refusal must come with its complete notice: owner, reason, and the form in which the
        // date will be reported.
        if (code.isParseFail()) {
            EXPECT_EQ(r.notices.size(), 3) << text.left(40).toStdString();
        }
    }
}

// A number too large for the field it is read into (a year or a second year past 32 bits) fails
// the whole reading at once, whichever pass meets it.
TEST(NormDate, ANumberTooLargeForItsFieldFailsTheReading)
{
    // 2147483648 is 2^31, one more than a signed 32-bit integer holds. 4294967296 is 2^32, which
    // would wrap to 0 if it were cut to 32 bits and could then pass for a missing second year.
    for (const char* text : {"2147483648", "1 JAN 2147483648", "1850/4294967296", "1850-4294967296",
                             "FROM 1850 TO 99999999999"}) {
        Normaliser n;
        const NormDateResult r = n.read(QString::fromLatin1(text));
        EXPECT_TRUE(r.code.isParseFail()) << text << " -> " << r.code.text().toStdString();
        EXPECT_EQ(r.notices.size(), 3) << text;
    }
}

} // namespace
