/*
 * Checks which dates count as one exact day and how ages are worked out between such days.
 * GETDOxFromDate, GetDOE and GetDOB give the day as year/month/day text, or an empty text when the
 * date isn't exact, and CalcAge takes two such texts. ExactDayOf, BirthDayOf and AgeBetween do the
 * same with numbers, so the tests run both ways side by side and demand equal answers. The last
 * test covers month lengths and ages that count as equal.
 */
#include "display/ExactDates.h"

#include "DisplayFixture.h"

using namespace rw;
using namespace rw::testing;

namespace {

class ExactDates : public DisplayTest {};

TEST_F(ExactDates, OnlyOnePlainGregorianDay)
{
    // The result has no leading zeros. A qualifier, a range, a dual year, another calendar or a
    // missing day or month gives an empty text, and so does 29 February in 1900, which was no leap
    // year. A B.C. year comes out without a sign, as in 800/1/5.
    const struct {
        const char* date;
        const char* day;
    } cases[] = {
        {"5 JAN 1900", "1900/1/5"},
        {"ABT 5 JAN 1900", ""},
        {"JAN 1900", ""},
        {"1900", ""},
        {"5 JAN 1900/01", ""},
        {"@#DJULIAN@ 5 JAN 1900", ""},
        {"BET 1 JAN 1900 AND 5 JAN 1900", ""},
        {"29 FEB 2000", "2000/2/29"},
        {"29 FEB 1900", ""},
        {"5 JAN 800 B.C.", "800/1/5"},
    };
    for (const auto& c : cases) {
        // Both functions are held to the same expected day.
        EXPECT_EQ(GETDOxFromDate(d, c.date), c.day) << c.date;
        EXPECT_EQ(GetDOE(d, c.date), c.day) << c.date;
    }
    // A free text after a full date gives nothing, never the day read before it.
    EXPECT_EQ(GETDOxFromDate(d, "5 JAN 1900"), "1900/1/5");
    EXPECT_EQ(GETDOxFromDate(d, "in the spring"), "");
}

TEST_F(ExactDates, BirthDayAndYearFromTheFirstBirth)
{
    const Row p = addIndi("I1");
    EXPECT_EQ(GetDOB(d, p), "");
    addIndiEvent(p, "OCCU", "5 JAN 1890");
    addIndiEvent(p, "BIRT", "1850");
    addIndiEvent(p, "BIRT", "5 JAN 1851");
    // The first birth alone decides. It has only a year, so there is no day of birth, even though
    // the second birth has a full date.
    EXPECT_EQ(GetDOB(d, p), "");
    EXPECT_EQ(GetYOB(d, p), "1850");

    // The year is read more freely than the day: a qualifier, another calendar or a range is
    // accepted, the range giving its first year. A dual year still gives nothing.
    const struct {
        const char* date;
        const char* year;
    } years[] = {{"ABT 1850", "1850"},
                 {"BET 1850 AND 1855", "1850"},
                 {"@#DJULIAN@ 3 MAR 1850", "1850"},
                 {"1850/51", ""},
                 {"some words", ""}};
    for (const auto& c : years) {
        // The id comes from the number of people so far, which keeps it unique as the loop adds
        // more.
        const Row q = addIndi("I" + QString::number(t().IndiRecords.count() + 1));
        addIndiEvent(q, "BIRT", c.date);
        EXPECT_EQ(GetYOB(d, q), c.year) << c.date;
    }
}

TEST_F(ExactDates, Ages)
{
    // Later date first. Units that are zero are left out, except that equal days give "0d". From
    // 20 December to 10 January the day difference is -10, and the 31 days of December make it 21.
    // From 31 January to 1 March, one month leads to the end of February and one more day to 1
    // March. An empty or incomplete date gives no age.
    const struct {
        const char* later;
        const char* earlier;
        const char* age;
    } cases[] = {
        {"1950/3/15", "1900/3/15", "50y"},
        {"1900/3/15", "1900/3/15", "0d"},
        {"1900/3/1", "1900/1/31", "1m 1d"},
        {"1901/1/10", "1900/12/20", "21d"},
        {"1900/3/1", "1900/2/28", "1d"},
        {"2000/3/1", "2000/2/28", "2d"},
        {"1950/7/20", "1900/3/15", "50y 4m 5d"},
        // The borrowed days are those of the month before the event's, not of the birth month.
        {"1862/3/10", "1820/1/25", "42y 1m 13d"},
        {"1862/6/10", "1820/3/25", "42y 2m 16d"},
        {"1850/3/1", "1850/1/31", "1m 1d"},
        {"1950/7/20", "", ""},
        {"1950/7", "1900/3/15", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcAge(d, c.later, c.earlier), c.age) << c.later << " " << c.earlier;
    EXPECT_EQ(CalcAge(d, "1950/x/20", "1900/3/15"), "");
}

// The numeric days and ages the checks use give what the texts give, pair by pair.
TEST_F(ExactDates, NumericDaysAndAgesMatchTheirTexts)
{
    const char* const dates[] = {"5 JAN 1900",  "31 JAN 1900", "1 MAR 1900",     "29 FEB 2000",
                                 "28 FEB 2001", "5 JAN 0850",  "5 JAN 800 B.C.", "ABT 1900",
                                 "31 DEC 1899", "15 MAR 1950", "some words",     "30 FEB 1900"};
    // Every date is paired with every other in both orders, so spans that run backwards are
    // compared as well.
    for (const char* later : dates) {
        const std::optional<ExactDay> a = ExactDayOf(d, later);
        ASSERT_EQ(a.has_value(), !GetDOE(d, later).isEmpty()) << later;
        for (const char* earlier : dates) {
            const std::optional<ExactDay> b = ExactDayOf(d, earlier);
            if (a && b) {
                EXPECT_EQ(AgeBetween(*a, *b), CalcAge(d, GetDOE(d, later), GetDOE(d, earlier)))
                    << later << " " << earlier;
            }
        }
        // Each date needs a person of its own, because only the first birth of a person is read.
        const Row p = addIndi("I" + QString::number(t().IndiRecords.count() + 1));
        addIndiEvent(p, "BIRT", later);
        const std::optional<ExactDay> birth = BirthDayOf(d, p);
        ASSERT_EQ(birth.has_value(), !GetDOB(d, p).isEmpty()) << later;
        if (birth) {
            EXPECT_EQ(AgeBetween(*birth, ExactDay{1700, 6, 30}),
                      CalcAge(d, GetDOB(d, p), QStringLiteral("1700/6/30")));
        }
    }
}

// The commonest form is read without the date parser: every variant of it, well formed or not,
// gives the day the parser's reading gives.
TEST_F(ExactDates, TheShortReadingOfAPlainDayIsTheParsers)
{
    // Turns the text from GetDOE back into numbers. An empty text splits into one part, not three,
    // and so becomes no day at all.
    const auto parsed = [&](const QString& date) -> std::optional<ExactDay> {
        const QStringList parts = GetDOE(d, date).split(u'/');
        if (parts.size() != 3)
            return std::nullopt;
        return ExactDay{parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    };
    // The values sit around the limits: days 0, 31 and 32, a day of three digits, month names in
    // other spellings, and years of one to five digits. Three ways of spacing each bring the total
    // to 2376 texts.
    const QStringList days = {"0", "1", "05", "28", "29", "30", "31", "32", "99", "123", "x"};
    const QStringList months = {"JAN", "FEB", "APR", "DEC", "Feb", "FEBRUARY", "XYZ", ""};
    const QStringList years = {"0", "1", "0850", "1900", "2000", "2023", "9999", "10000", "-5"};
    int exact = 0;
    for (const QString& day : days)
        for (const QString& month : months)
            for (const QString& year : years)
                for (const QString& date : {day + u' ' + month + u' ' + year,
                                            day + QStringLiteral("  ") + month + u' ' + year,
                                            u' ' + day + u' ' + month + u' ' + year + u' '}) {
                    const std::optional<ExactDay> quick = ExactDayOf(d, date);
                    const std::optional<ExactDay> slow = parsed(date);
                    // Both readings must agree on whether there is a day before either is opened
                    // for its numbers.
                    ASSERT_EQ(quick.has_value(), slow.has_value()) << date.toStdString();
                    if (quick) {
                        ++exact;
                        EXPECT_EQ(std::tie(quick->year, quick->month, quick->day),
                                  std::tie(slow->year, slow->month, slow->day))
                            << date.toStdString();
                    }
                }
    // Two readers that refuse everything would also agree, so a good number of real days must have
    // been compared.
    EXPECT_GT(exact, 100);
}

TEST(ExactDatesPlain, DaysInAndEquivalentAges)
{
    // 1900 divides by 100 but not by 400 and has no leap day, while 2000 divides by 400 and has
    // one.
    EXPECT_EQ(DaysIn(2, 1900), 28);
    EXPECT_EQ(DaysIn(2, 2000), 29);
    EXPECT_EQ(DaysIn(2, 2024), 29);
    EXPECT_EQ(DaysIn(4, 2023), 30);
    EXPECT_EQ(DaysIn(12, 2023), 31);
    EXPECT_TRUE(EquivAge("0d", "infant"));
    EXPECT_TRUE(EquivAge("Stillborn", "0d"));
    EXPECT_FALSE(EquivAge("0d", "0D"));
    // Each of the two words equals "0d", yet they don't equal each other, so equal ages can't be
    // chained.
    EXPECT_FALSE(EquivAge("INFANT", "STILLBORN"));
    EXPECT_TRUE(EquivAge("5y", "5y"));
}

} // namespace
