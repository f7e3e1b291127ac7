/*
 * Checks how ProcessDate splits a GEDCOM date text into kind, days, months, years, qualifiers and
 * phrase, and which texts it refuses. Parser owns the parts, which stay in place between calls,
 * and lends its letter test and phrase table to each call through a context. A large table covers
 * the grammar; smaller tests cover strict mode, calendar escapes, month-first dates, hostile input
 * and IsStandardDate. The last test runs the DATE lines of real files and demands a minimum share
 * of successes.
 */
#include "gedcom/dates/DateParser.h"
#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/PhraseProvider.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace rw;

namespace {

struct Parser {
    LetterTest letters{QLocale(QLocale::English, QLocale::UnitedStates)};
    // The phrase table and the letter test are both US English, so the results do not depend on
    // the locale of the machine running the tests.
    PhraseTable phrases = PhraseTable::englishUS();
    TextLookup gui;
    bool eventDateFormatCheck = false;
    // ProcessDate writes its result here. A call that leaves the parts alone therefore shows the
    // values of the call before it.
    DateParts parsed;

    bool parse(const QString& text, bool strict = false, int pass = 0)
    {
        // The context is built at each call, so a test can change eventDateFormatCheck between two
        // parses and the next one sees it.
        const DateParserContext context{letters, phrases, gui, eventDateFormatCheck};
        return ProcessDate(text, strict, pass, parsed, context);
    }
};

// One row holds the text, the mode, the expected return value and the expected parts. Fields
// ending in 1 belong to the first date and those ending in 2 to the second; 0 or an empty year
// means that the part was not given.
struct Case {
    const char* text;
    bool strict;
    bool result;
    // The rows give 1 for a single date, 2 for about, 3 for before, 5 for to, 8 for between, 9 for
    // from-to and 10 for an interpreted date. A format error leaves -1, and an empty text 0.
    int kind;
    int day1, month1;
    // Years are compared as text, which keeps a double year such as 1850/51 whole.
    const char* year1;
    int day2, month2;
    const char* year2;
    // A qualifier is 1 for ABT, 2 for EST and 3 for CAL. It is set where the word does not already
    // decide the kind: ABT 1850 is kind 2 with qualifier 0, but BEF ABT 1850 is kind 3 with
    // qualifier 1.
    int q1, q2, bc1;
    // On a format error this holds the message naming the piece that could not be placed, with a
    // blank after the closing quote.
    const char* phrase;
};

TEST(ProcessDate, ReadsTheGrammar)
{
    // A dash depends on what precedes it: 1850-1860 reads as from-to, kind 9, ABT 1850-1860 as
    // between, kind 8, with the first date qualified, and -1850 as to, kind 5. Refused rows list
    // parts as well, because a non-strict first pass keeps what it had read: 31 FEB 1850 returns
    // false with day 31 and month 2 in place.
    const Case cases[] = {
        {"12 JAN 1850", false, true, 1, 12, 1, "1850", 0, 0, "", 0, 0, 0, ""},
        {"12 jan 1850", true, true, 1, 12, 1, "1850", 0, 0, "", 0, 0, 0, ""},
        {"abt. 1850", false, true, 2, 0, 0, "1850", 0, 0, "", 0, 0, 0, ""},
        {"ABT 1850", true, true, 2, 0, 0, "1850", 0, 0, "", 0, 0, 0, ""},
        {"BET 1850 AND 1860", true, true, 8, 0, 0, "1850", 0, 0, "1860", 0, 0, 0, ""},
        {"FROM 1850 TO ABT 1860", false, true, 9, 0, 0, "1850", 0, 0, "1860", 0, 1, 0, ""},
        {"FROM 1850 TO EST 1860", false, true, 9, 0, 0, "1850", 0, 0, "1860", 0, 2, 0, ""},
        {"FROM 1850 TO CAL 1860", false, true, 9, 0, 0, "1850", 0, 0, "1860", 0, 3, 0, ""},
        {"BEF ABT 1850", false, true, 3, 0, 0, "1850", 0, 0, "", 1, 0, 0, ""},
        {"@#DJULIAN@ TO 1700", false, true, 5, 0, 0, "1700", 0, 0, "", 0, 0, 0, ""},
        {"1850-1860", false, true, 9, 0, 0, "1850", 0, 0, "1860", 0, 0, 0, ""},
        {"-1850", false, true, 5, 0, 0, "1850", 0, 0, "", 0, 0, 0, ""},
        {"ABT 1850-1860", false, true, 8, 0, 0, "1850", 0, 0, "1860", 1, 0, 0, ""},
        {"1850 AND 1860", false, true, 1, 0, 0, "1850", 0, 0, "1860", 0, 0, 0, ""},
        {"C1850", false, true, 2, 0, 0, "1850", 0, 0, "", 0, 0, 0, ""},
        {"C.1850", false, true, 2, 0, 0, "1850", 0, 0, "", 0, 0, 0, ""},
        {"1850/51", false, true, 1, 0, 0, "1850/51", 0, 0, "", 0, 0, 0, ""},
        {"1 JAN 1850 BC", false, true, 1, 1, 1, "1850", 0, 0, "", 0, 0, 1, ""},
        {"1 JAN 1850 B.C.", true, true, 1, 1, 1, "1850", 0, 0, "", 0, 0, 1, ""},
        {"1850BC", false, true, 1, 0, 0, "1850", 0, 0, "", 0, 0, 1, ""},
        {"1 JAN 1850 A.D.", true, true, 1, 1, 1, "1850", 0, 0, "", 0, 0, 0, ""},
        {"29 FEB 2000", true, true, 1, 29, 2, "2000", 0, 0, "", 0, 0, 0, ""},
        {"15 1850", false, true, 1, 15, 0, "1850", 0, 0, "", 0, 0, 0, ""},
        {"1 JAN 1850 (guess)", false, true, 1, 1, 1, "1850", 0, 0, "", 0, 0, 0, "guess"},
        {"INT 1 JAN 1850 (from a letter)", false, true, 10, 1, 1, "1850", 0, 0, "", 0, 0, 0,
         "from a letter"},
        {"INT 1 JAN 1850 (pages 3-4)", false, true, 10, 1, 1, "1850", 0, 0, "", 0, 0, 0,
         "pages 3-4"},
        {"INT 1850 (born to Ann and Tom)", false, true, 10, 0, 0, "1850", 0, 0, "", 0, 0, 0,
         "born to Ann and Tom"},
        {"INT 1912 (Phrase)", false, true, 10, 0, 0, "1912", 0, 0, "", 0, 0, 0, "Phrase"},
        // A range or period may follow a phrase; a dash inside one splits nothing.
        {"BET 1 JAN 1850 (bapt) AND 1860", false, true, 8, 1, 1, "1850", 0, 0, "1860", 0, 0, 0,
         "bapt"},
        {"FROM 1850 (approx) TO 1860", false, true, 9, 0, 0, "1850", 0, 0, "1860", 0, 0, 0,
         "approx"},
        {"ABT 1850 (pp.3-4) - 1860", false, true, 8, 0, 0, "1850", 0, 0, "1860", 1, 0, 0, "pp.3-4"},
        {"BET 1850 AND 1860 (sic)", false, true, 8, 0, 0, "1850", 0, 0, "1860", 0, 0, 0, "sic"},
        {"ABT", false, true, 2, 0, 0, "", 0, 0, "", 0, 0, 0, ""},
        {"BEF", true, true, 3, 0, 0, "", 0, 0, "", 0, 0, 0, ""},
        {"12 JANU 1850", false, true, 1, 12, 1, "1850", 0, 0, "", 0, 0, 0, ""},
        {"12 J 1850", false, true, 1, 12, 1, "1850", 0, 0, "", 0, 0, 0, ""},
        {"12 SEPT 1850", false, true, 1, 12, 9, "1850", 0, 0, "", 0, 0, 0, ""},
        {"12 January 1850", false, true, 1, 12, 1, "1850", 0, 0, "", 0, 0, 0, ""},
        {"12  JAN   1850", false, true, 1, 12, 1, "1850", 0, 0, "", 0, 0, 0, ""},
        {"BET 1850  AND  1860", false, true, 8, 0, 0, "1850", 0, 0, "1860", 0, 0, 0, ""},
        {"abt 1850 - 1860", false, true, 8, 0, 0, "1850", 0, 0, "1860", 1, 0, 0, ""},
        {"12 jan 1850 b.c.", false, true, 1, 12, 1, "1850", 0, 0, "", 0, 0, 1, ""},
        // Refusals.
        {"31 FEB 1850", false, false, 1, 31, 2, "1850", 0, 0, "", 0, 0, 0, ""},
        {"29 FEB 1900", false, false, 1, 29, 2, "1900", 0, 0, "", 0, 0, 0, ""},
        {"12 JAN", false, false, 1, 12, 1, "", 0, 0, "", 0, 0, 0, ""},
        {"JAN 15 1850", false, false, -1, 0, 1, "15", 0, 0, "", 0, 0, 0, "Format error: \"1850\" "},
        {"BET 1850 AND ABT 1860", false, false, -1, 0, 0, "1850", 0, 0, "1860", 0, 0, 0,
         "Format error: \"ABT\" "},
        {"(unknown date)", false, false, -1, 0, 0, "", 0, 0, "", 0, 0, 0,
         "Format error: \"(unknown date)\" "},
        // The " AND " inside the brackets splits nothing.
        {"1 JAN 1850 (see AND note)", false, false, -1, 1, 1, "1850", 0, 0, "", 0, 0, 0,
         "Format error: \"(see AND note)\" "},
        {"", false, false, 0, 0, 0, "", 0, 0, "", 0, 0, 0, ""},
        {"@#DJULIAN@", false, false, 1, 0, 0, "", 0, 0, "", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // A new Parser for each row keeps parts left by one text from satisfying the checks of the
        // next.
        Parser p;
        EXPECT_EQ(p.parse(QString::fromLatin1(c.text), c.strict), c.result) << c.text;
        const DateParts& d = p.parsed;
        EXPECT_EQ(d.Kind, c.kind) << c.text;
        EXPECT_EQ(d.Day[1], c.day1) << c.text;
        EXPECT_EQ(d.Month[1], c.month1) << c.text;
        EXPECT_EQ(d.Year[1], QLatin1String(c.year1)) << c.text;
        EXPECT_EQ(d.Day[2], c.day2) << c.text;
        EXPECT_EQ(d.Month[2], c.month2) << c.text;
        EXPECT_EQ(d.Year[2], QLatin1String(c.year2)) << c.text;
        EXPECT_EQ(d.Qualifier[1], c.q1) << c.text;
        EXPECT_EQ(d.Qualifier[2], c.q2) << c.text;
        EXPECT_EQ(d.BC[1], c.bc1) << c.text;
        EXPECT_EQ(d.Phrase, QLatin1String(c.phrase)) << c.text << " / " << d.Phrase.toStdString();
    }
}

TEST(ProcessDate, StrictModeRefusesSynonymsAndLeavesThePartsAlone)
{
    Parser p;
    ASSERT_TRUE(p.parse(QStringLiteral("12 JAN 1850")));
    // This is a copy, since p.parsed is the object that the following calls could change.
    const DateParts before = p.parsed;
    // Strictness goes by spelling: BC without dots is refused here, while B.C. passes in the table
    // above.
    for (const char* text : {"abt. 1850", "1 JAN 1850 BC", "C1850", "12 January 1850"}) {
        EXPECT_FALSE(p.parse(QString::fromLatin1(text), true)) << text;
        EXPECT_EQ(p.parsed, before) << text;
    }
    // A non-zero pass keeps the parts too, also when not strict.
    EXPECT_FALSE(p.parse(QStringLiteral("JAN 15 1850"), false, 1));
    // With pass 0 the same text would have replaced the parts by kind -1 and a format error.
    EXPECT_EQ(p.parsed, before);
}

TEST(ProcessDate, CalendarEscapesAndSunsetMarks)
{
    Parser p;
    // The letters behind the slash mark the two dates in turn: N leaves the first at 0 and Y sets
    // the second to 1.
    EXPECT_TRUE(p.parse(QStringLiteral("@#DHEBREW/NY@ FROM 1 TSH 5770 TO 3 TSH 5770")));
    EXPECT_EQ(p.parsed.Calendar, 1);
    EXPECT_EQ(p.parsed.AfterSunset[1], 0);
    EXPECT_EQ(p.parsed.AfterSunset[2], 1);
    EXPECT_EQ(p.parsed.Month[1], 1);
    EXPECT_EQ(p.parsed.Day[2], 3);
    EXPECT_TRUE(p.parse(QStringLiteral("@#DHEBREW/Y@ 1 ADR 5770")));
    EXPECT_EQ(p.parsed.AfterSunset[1], 1);
    EXPECT_EQ(p.parsed.AfterSunset[2], 0); // a single date has no second date to mark
    EXPECT_TRUE(p.parse(QStringLiteral("@#DFRENCH R@ 1 COMP 12")));
    EXPECT_EQ(p.parsed.Calendar, 3);
    // COMP stands for the extra days after the twelve French Republican months and counts as month
    // 13. There are at most six of them, so day 7 is refused below.
    EXPECT_EQ(p.parsed.Month[1], 13);
    EXPECT_FALSE(p.parse(QStringLiteral("@#DFRENCH R@ 7 COMP 12")));
    // In the Julian calendar every fourth year is a leap year, so 1700 has a 29 February; the
    // Gregorian rule refuses 29 FEB 1900 in the table.
    EXPECT_TRUE(p.parse(QStringLiteral("@#DJULIAN@ 29 FEB 1700")));
    EXPECT_EQ(p.parsed.Calendar, 2);
}

TEST(ProcessDate, MonthFirstOnlyDuringTheFormatCheck)
{
    Parser p;
    EXPECT_FALSE(p.parse(QStringLiteral("JAN 15 1850")));
    // With the flag set, JAN 15 1850 gives day 15 and month 1. Without it, 15 is taken for the
    // year and 1850 is left over as an error.
    p.eventDateFormatCheck = true;
    EXPECT_TRUE(p.parse(QStringLiteral("JAN 15 1850")));
    EXPECT_EQ(p.parsed.Day[1], 15);
    EXPECT_EQ(p.parsed.Month[1], 1);
    // Strict mode refuses the month-first order even while the flag is set.
    EXPECT_FALSE(p.parse(QStringLiteral("JAN 15 1850"), true));
}

TEST(ProcessDate, BadInputNeverThrows)
{
    Parser p;
    // These are numbers too large for a day, a year or an integer, control characters, blanks, and
    // separators, brackets and keywords with nothing between them. The loop asks only that no
    // exception escapes.
    const QString texts[] = {QString(10000, QLatin1Char('9')),  QStringLiteral("40000 JAN 1850"),
                             QStringLiteral("\x01\x02"),        QStringLiteral("   "),
                             QStringLiteral("- - -"),           QStringLiteral("( ( ( ) ) )"),
                             QStringLiteral("BET AND TO FROM"), QStringLiteral("99999 JAN 99999")};
    for (const QString& t : texts)
        EXPECT_NO_THROW(p.parse(t)) << t.left(30).toStdString();
    // 40000 lies beyond a signed 16-bit integer, and a day of that size has to end as an ordinary
    // refusal.
    EXPECT_FALSE(p.parse(QStringLiteral("40000 JAN 1850")));
}

TEST(IsStandardDate, NeedsYearsForDaysAndMonths)
{
    Parser p;
    // IsStandardDate takes no parts to fill, so the context is built here directly, with the
    // month-first format check off.
    const DateParserContext context{p.letters, p.phrases, p.gui, false};
    EXPECT_TRUE(IsStandardDate(QStringLiteral("12 JAN 1850"), true, context));
    EXPECT_TRUE(IsStandardDate(QStringLiteral("JAN 1850"), true, context));
    // ProcessDate accepts this text as day 15 of 1850 without a month, so a successful parse alone
    // does not make a date standard.
    EXPECT_FALSE(IsStandardDate(QStringLiteral("15 1850"), false, context));
    // The dotted lower-case form counts as standard only when the strict argument is false.
    EXPECT_FALSE(IsStandardDate(QStringLiteral("abt. 1850"), true, context));
    EXPECT_TRUE(IsStandardDate(QStringLiteral("abt. 1850"), false, context));
}

// Every DATE value of the real files of other programs: nothing throws, and nearly all parse.
TEST(ProcessDate, DatesOfRealFiles)
{
    RW_NEEDS_TESTDATA();
    const QString root = rw::test::TestdataPath();
    // Matches a level number, the DATE tag and its value, without the blanks around the value. A
    // line that ends right after the tag does not match and is not counted.
    static const QRegularExpression dateLine(QStringLiteral("^\\s*\\d+\\s+DATE\\s+(.*?)\\s*$"));
    Parser p;
    int total = 0;
    int parsed = 0;
    QStringList refused;
    QDirIterator it(root, {QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Splitting on runs of CR and LF copes with each style of line end and drops empty lines.
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]+")));
        for (const QString& line : lines) {
            const QRegularExpressionMatch m = dateLine.match(line);
            if (!m.hasMatch())
                continue;
            ++total;
            // Starts as false so that a parse that throws is counted as refused.
            bool ok = false;
            EXPECT_NO_THROW(ok = p.parse(m.captured(1)));
            // Up to 200 different refused texts are kept for the printout, but each occurrence
            // still counts in total.
            if (ok)
                ++parsed;
            else if (refused.size() < 200 && !refused.contains(m.captured(1)))
                refused << m.captured(1);
        }
    }
    // Stops the test when too few dates were found for the share to mean anything, and keeps the
    // division below from having a zero divisor.
    ASSERT_GT(total, 1000);
    const double share = double(parsed) / total;
    std::cout << "dates parsed: " << parsed << " of " << total << "\n";
    for (const QString& r : refused)
        std::cout << "  refused: " << r.toStdString() << "\n";
    // The bound is exclusive: of 2000 dates, 1901 must parse, since 1900 gives exactly 0.95. The
    // refused texts are printed before this check so that they are at hand when it fails.
    EXPECT_GT(share, 0.95);
}

} // namespace
