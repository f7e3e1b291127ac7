// The date dialog's engine: date values spread over the fields and built back, the checks of
// the fields, calendar changes, and every built value read back unchanged through the GEDCOM
// reader.
#include "weave/DateEntry.h"

#include "display/DisplayFixture.h"
#include "gedcom/ReaderTestSupport.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::DisplayTest;
using E = EntrySpan;
using C = EntryCalendar;

// Day and year are texts as typed, so malformed ones can be tested too. The month is a number from
// 1, with 0 for none. Qualifier 0 is none, 1 writes ABT and 2 writes EST. The sunset flag shows
// only in the Hebrew escape.
DateLine Line(const char* day, int month, const char* year, bool bc = false, int qualifier = 0,
              bool sunset = false)
{
    return DateLine{QString::fromUtf8(day), month, QString::fromUtf8(year), bc, qualifier, sunset};
}

// The second line and the phrase default to empty, which is how a kind with one date, or an open
// "FROM", is set up.
DateFields Fields(C calendar, E span, DateLine first, DateLine second = {}, const char* phrase = "")
{
    return DateFields{calendar, span, {first, second}, QString::fromUtf8(phrase)};
}

// Supplies `d`, which reading and checking take. Building a phrase and changing the calendar work
// from the fields alone.
class DateEntry : public DisplayTest {};

TEST_F(DateEntry, FieldsBuildEveryFormInEachCalendar)
{
    // The Hebrew escape carries one sunset letter for a single date and two for a pair, in the
    // order of the dates: "/NY" is no for the first, yes for the second. The flag counts just with
    // a day, so "ADR 5600" gets the plain escape although its flag is set. B.C. is left out under
    // the French calendar, and runs of spaces inside an interpreted phrase shrink to one.
    const struct {
        DateFields fields;
        const char* phrase;
    } cases[] = {
        {Fields(C::Gregorian, E::Plain, Line("12", 3, "1850")), "12 MAR 1850"},
        {Fields(C::Julian, E::About, Line("", 0, "1700")), "@#DJULIAN@ ABT 1700"},
        {Fields(C::Gregorian, E::Between, Line("", 0, "1850"), Line("", 0, "1860")),
         "BET 1850 AND 1860"},
        {Fields(C::Gregorian, E::From, Line("1", 1, "1900")), "FROM 1 JAN 1900"},
        {Fields(C::Gregorian, E::From, Line("", 0, "1900"), Line("", 0, "1910")),
         "FROM 1900 TO 1910"},
        {Fields(C::Gregorian, E::Before, Line("", 0, "1850", false, 1)), "BEF ABT 1850"},
        {Fields(C::Gregorian, E::Between, Line("", 0, "1850", false, 1), Line("", 0, "1860")),
         "BET ABT 1850 AND 1860"},
        {Fields(C::Gregorian, E::From, Line("", 0, "1850", false, 1),
                Line("", 0, "1860", false, 2)),
         "FROM ABT 1850 TO EST 1860"},
        {Fields(C::Gregorian, E::Interpreted, Line("", 0, "1850"), {}, "about  harvest time"),
         "INT 1850 (about harvest time)"},
        {Fields(C::Gregorian, E::Interpreted, Line("", 0, "1850")), "INT 1850"},
        {Fields(C::Hebrew, E::Plain, Line("5", 1, "5600", false, 0, true)),
         "@#DHEBREW/Y@ 5 TSH 5600"},
        {Fields(C::Hebrew, E::Between, Line("", 0, "5600"), Line("3", 1, "5610", false, 0, true)),
         "@#DHEBREW/NY@ BET 5600 AND 3 TSH 5610"},
        {Fields(C::Hebrew, E::From, Line("1", 13, "5600", false, 0, true), Line("2", 8, "5601")),
         "@#DHEBREW/YN@ FROM 1 ELL 5600 TO 2 NSN 5601"},
        {Fields(C::Hebrew, E::Plain, Line("", 6, "5600", false, 0, true)), "@#DHEBREW@ ADR 5600"},
        {Fields(C::French, E::Estimated, Line("1", 13, "3")), "@#DFRENCH R@ EST 1 COMP 3"},
        {Fields(C::French, E::After, Line("", 1, "2", true)), "@#DFRENCH R@ AFT VEND 2"},
        {Fields(C::Gregorian, E::Plain, Line("15", 3, "44", true)), "15 MAR 44 B.C."},
        {Fields(C::Julian, E::Calculated, Line("", 0, "44", true)), "@#DJULIAN@ CAL 44 B.C."},
        {Fields(C::Gregorian, E::To, Line("10", 2, "1700/01")), "TO 10 FEB 1700/01"},
        // A second date under a kind without a second line, a qualifier under a kind without
        // qualifiers: neither is written.
        {Fields(C::Gregorian, E::About, Line("", 0, "1850", false, 2), Line("", 0, "1860")),
         "ABT 1850"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildDatePhrase(c.fields), c.phrase) << c.phrase;
}

TEST_F(DateEntry, DatesReadIntoFieldsBuildBackTheSame)
{
    // These are already in the form the builder writes, so reading and building must give back the
    // identical text. They cover spans with one and two dates, qualifiers, eras, dual years and
    // the sunset letters.
    const char* dates[] = {
        "12 MAR 1850",
        "BET ABT 1850 AND 1860",
        "FROM 1900 TO 1910",
        "FROM 1900",
        "INT 1850 (about harvest time)",
        "15 MAR 44 B.C.",
        "@#DHEBREW/Y@ 5 TSH 5600",
        "@#DFRENCH R@ 1 VEND 1",
        "10 FEB 1700/01",
        "@#DJULIAN@ TO 5 OCT 1582",
        "AFT CAL 1850",
        "@#DHEBREW/NY@ BET 5600 AND 3 TSH 5610",
    };
    for (const char* date : dates) {
        const DateReading reading = ReadDateFields(d, date);
        EXPECT_TRUE(reading.understood) << date;
        // The fields must also pass the checks, otherwise a stored date could be opened in the
        // dialog but not confirmed again.
        EXPECT_EQ(DateFieldsProblem(d, reading.fields), "") << date;
        EXPECT_EQ(BuildDatePhrase(reading.fields), date);
    }
    // The calendar escape always comes first.
    EXPECT_EQ(BuildDatePhrase(ReadDateFields(d, "ABT @#DJULIAN@ 1700").fields),
              "@#DJULIAN@ ABT 1700");
}

// Whatever is typed into the date box, OK stores only a date that reads back and builds the
// same again, or refuses.
TEST_F(DateEntry, TypedPhrasesComeBackAsReadableDatesOrAreRefused)
{
    // A mix of loose notations, impossible days, reversed spans and incomplete dates. Which of
    // them are refused is left open here; the test fixes just the rule that holds for both
    // outcomes.
    const char* typed[] = {
        "abt. 1850",
        "1850-1860",
        "-1850",
        "ABT 1850-1860",
        "C1850",
        "12 jan 1850",
        "31 FEB 1850",
        "29 FEB 1900",
        "12 JAN",
        "JAN 15 1850",
        "(unknown date)",
        "1850 AND 1860",
        "BET 1850 AND ABT 1860",
        "@#DHEBREW@ 40 TSH 5600",
        "@#DJULIAN@ 31 FEB 1700",
        "BET 1 MAR 1850 AND 1 JAN 1850",
        "FROM 1850 TO 1800",
        "1700/0",
        "INT 1850 (in  the spring)",
        "@#DFRENCH R@ 6 COMP 4",
        "BEF 44 B.C.",
    };
    for (const char* text : typed) {
        const DateReading reading = ReadDateFields(d, text);
        // The fields decide, not the `understood` flag of the first reading, since it is the
        // fields that get built and stored. A reported problem is a valid outcome and ends this
        // case.
        if (!DateFieldsProblem(d, reading.fields).isEmpty())
            continue;
        const QString built = BuildDatePhrase(reading.fields);
        // The second reading starts from the built text, not the typed one, because the built text
        // is what gets stored. It has to be a fixed point: reading and building it once more
        // changes nothing.
        const DateReading again = ReadDateFields(d, built);
        EXPECT_TRUE(again.understood) << text << " built " << qPrintable(built);
        EXPECT_EQ(BuildDatePhrase(again.fields), built) << text;
    }
}

TEST_F(DateEntry, UnreadableTextKeepsOnlyItsCalendar)
{
    const DateReading words = ReadDateFields(d, "@#DJULIAN@ in the war");
    EXPECT_FALSE(words.understood);
    EXPECT_TRUE(words.parserMessage.startsWith("Format error: "))
        << qPrintable(words.parserMessage);
    // The words are dropped but the calendar escape before them is kept, so the fields come back
    // as an empty plain date in the Julian calendar.
    EXPECT_EQ(words.fields, Fields(C::Julian, E::Plain, {}));
    const DateReading empty = ReadDateFields(d, "");
    EXPECT_FALSE(empty.understood);
    // Empty text is not understood either, and leaves the fields at their default values.
    EXPECT_EQ(empty.fields, DateFields{});
}

TEST_F(DateEntry, ChecksRefuseIncompleteImpossibleAndReversedDates)
{
    // An empty text stands for "no problem", and that is what the callers test for.
    const QString none;
    const QString year = "ERROR: Year must be specified.";
    const QString month = "ERROR: Month must be specified when Day is specified.";
    const QString days = "ERROR: Too many Days in Month.";
    const QString span = "ERROR: Invalid Year span.";
    const QString year2 = "ERROR: Second Year must be specified.";
    const QString month2 = "ERROR: Second Month must be specified when Day is specified.";
    const QString later = "ERROR: Second Year must be later than first Year.";
    const QString laterDate = "ERROR: Second Date must be later than first Date.";
    const QString badYear = "ERROR: Invalid Year.";
    // One problem is reported per set of fields, so the order of the checks shows. A day without
    // month and year gives the year message, not the month one. A second date of day 5 without a
    // month, in 1800 after 1850, gives the missing month, not the reversed order.
    const struct {
        // Month lengths follow the calendar's own leap rule. 29 February 1900 is refused as
        // Gregorian, since 1900 divides by 100 but not by 400, yet accepted as Julian, where
        // dividing by 4 is enough. The 13th French month has a sixth day in year 3 but not in year
        // 4.
        DateFields fields;
        // In a dual year the two digits after the slash belong to the following year, so "1799/00"
        // is valid: 1799 + 1 ends in 00. B.C. years run backwards, so 500 B.C. to 400 B.C. is in
        // order and the reverse is not. Within one year a missing month or day gives nothing to
        // compare: March 1850 to plain 1850 passes.
        QString problem;
    } cases[] = {
        {Fields(C::Hebrew, E::About, Line("", 0, "1850")), none},
        {Fields(C::Gregorian, E::Plain, Line("12", 0, "")), year},
        {Fields(C::Gregorian, E::Plain, Line("", 3, "")), year},
        {Fields(C::Gregorian, E::Plain, Line("12", 0, "1850")), month},
        {Fields(C::Gregorian, E::Plain, Line("29", 2, "1900")), days},
        {Fields(C::Gregorian, E::Plain, Line("29", 2, "2000")), none},
        {Fields(C::Gregorian, E::Plain, Line("29", 2, "4")), none},
        {Fields(C::Gregorian, E::Plain, Line("0", 1, "1850")), days},
        {Fields(C::Gregorian, E::Plain, Line("32", 1, "1850")), days},
        {Fields(C::Gregorian, E::Plain, Line("366", 1, "1850")), days},
        {Fields(C::Gregorian, E::Plain, Line("31", 1, "1700/01")), none},
        // Every calendar has its month lengths.
        {Fields(C::Julian, E::Plain, Line("29", 2, "1900")), none},
        {Fields(C::Julian, E::Plain, Line("29", 2, "1901")), days},
        {Fields(C::Julian, E::Plain, Line("31", 4, "1900")), days},
        {Fields(C::Hebrew, E::Plain, Line("40", 1, "5600")), days},
        {Fields(C::Hebrew, E::Plain, Line("30", 1, "5600")), none},
        {Fields(C::Hebrew, E::Plain, Line("30", 13, "5600")), days},
        {Fields(C::French, E::Plain, Line("30", 12, "3")), none},
        {Fields(C::French, E::Plain, Line("6", 13, "3")), none},
        {Fields(C::French, E::Plain, Line("6", 13, "4")), days},
        // Dual years: complete ones in the Gregorian calendar only, with or without a day.
        {Fields(C::Gregorian, E::Plain, Line("", 0, "1799/00")), none},
        {Fields(C::Gregorian, E::Plain, Line("", 0, "1700/")), span},
        {Fields(C::Gregorian, E::Plain, Line("", 0, "1700/0")), span},
        {Fields(C::Gregorian, E::Plain, Line("", 0, "170/")), span},
        {Fields(C::Gregorian, E::Plain, Line("11", 2, "1700/0")), span},
        {Fields(C::Julian, E::Plain, Line("", 0, "1700/01")), span},
        {Fields(C::Gregorian, E::Plain, Line("", 0, "18a0")), badYear},
        {Fields(C::Gregorian, E::Plain, Line("", 0, "18500")), badYear},
        // The second date.
        {Fields(C::Gregorian, E::Between, Line("", 0, "1850")), year2},
        {Fields(C::Gregorian, E::From, Line("", 0, "1850")), none},
        {Fields(C::Gregorian, E::From, Line("", 0, "1850"), Line("", 3, "")), year2},
        {Fields(C::Gregorian, E::Between, Line("", 0, "1850"), Line("5", 0, "1800")), month2},
        {Fields(C::Gregorian, E::Between, Line("", 0, "1850"), Line("31", 2, "1860")), days},
        // The reader takes no qualifier after "AND".
        {Fields(C::Gregorian, E::Between, Line("", 0, "1850"), Line("", 0, "1860", false, 2)),
         "ERROR: The second date of Between cannot be qualified."},
        {Fields(C::Gregorian, E::From, Line("", 0, "1850"), Line("", 0, "1860", false, 2)), none},
        // Order: whenever both years are given, then the months and days of one year.
        {Fields(C::Gregorian, E::Between, Line("", 0, "1850"), Line("", 0, "1800")), later},
        {Fields(C::Julian, E::From, Line("", 0, "1850"), Line("", 0, "1800")), later},
        {Fields(C::Hebrew, E::Between, Line("", 0, "5610"), Line("", 0, "5600")), later},
        {Fields(C::Gregorian, E::Between, Line("5", 3, "1850"), Line("1", 1, "1850")), laterDate},
        {Fields(C::Gregorian, E::Between, Line("5", 3, "1850"), Line("1", 3, "1850")), laterDate},
        {Fields(C::Gregorian, E::Between, Line("5", 3, "1850"), Line("5", 3, "1850")), none},
        {Fields(C::Gregorian, E::Between, Line("", 3, "1850"), Line("", 0, "1850")), none},
        {Fields(C::Gregorian, E::Between, Line("", 0, "500", true), Line("", 0, "400", true)),
         none},
        {Fields(C::Gregorian, E::Between, Line("", 0, "400", true), Line("", 0, "500", true)),
         later},
        {Fields(C::Gregorian, E::Between, Line("", 0, "10"), Line("", 0, "5", true)), later},
        {Fields(C::Gregorian, E::Between, Line("", 0, "5", true), Line("", 0, "10")), none},
    };
    // On failure the built phrase is printed, which names the case more readably than the raw
    // fields would.
    for (const auto& c : cases)
        EXPECT_EQ(DateFieldsProblem(d, c.fields), c.problem)
            << qPrintable(BuildDatePhrase(c.fields));
}

TEST_F(DateEntry, CalendarChangeConvertsTheShownDates)
{
    // Full dates are converted to the day: 15 October 1582 Gregorian is 5 October Julian, ten days
    // apart. A year alone has no day to convert, so 1900 stays 1900 between those two calendars.
    // What has no counterpart comes back blank, such as 21 September 1792, the day before the
    // French calendar begins.
    const struct {
        // A Hebrew day begins at the sunset before, so 1 TSH 5785 is 3 October 2024, but with the
        // sunset flag 2 October. For the year alone, 3000 B.C. counts as -2999, and -2999 + 3760
        // gives the Hebrew year 761.
        DateFields from;
        C to;
        // The hidden second date of an "about" value keeps its day and year but loses its month,
        // since month numbers mean other months in the new calendar. Under "between" the same date
        // is shown, so 1 January 1910 becomes 19 December 1909, thirteen days back.
        DateFields shown;
    } cases[] = {
        {Fields(C::Gregorian, E::Plain, Line("22", 9, "1792")), C::French,
         Fields(C::French, E::Plain, Line("1", 1, "1"))},
        {Fields(C::Gregorian, E::Plain, Line("21", 9, "1792")), C::French,
         Fields(C::French, E::Plain, Line("", 0, ""))},
        {Fields(C::Gregorian, E::Plain, Line("15", 10, "1582")), C::Julian,
         Fields(C::Julian, E::Plain, Line("5", 10, "1582"))},
        {Fields(C::Julian, E::Plain, Line("5", 10, "1582")), C::Gregorian,
         Fields(C::Gregorian, E::Plain, Line("15", 10, "1582"))},
        {Fields(C::Gregorian, E::Plain, Line("", 0, "1900")), C::Julian,
         Fields(C::Julian, E::Plain, Line("", 0, "1900"))},
        {Fields(C::Gregorian, E::Plain, Line("", 0, "44", true)), C::Julian,
         Fields(C::Julian, E::Plain, Line("", 0, "44", true))},
        {Fields(C::Gregorian, E::Plain, Line("3", 10, "2024")), C::Hebrew,
         Fields(C::Hebrew, E::Plain, Line("1", 1, "5785"))},
        {Fields(C::Hebrew, E::Plain, Line("1", 1, "5785")), C::Gregorian,
         Fields(C::Gregorian, E::Plain, Line("3", 10, "2024"))},
        {Fields(C::Hebrew, E::Plain, Line("1", 1, "5785", false, 0, true)), C::Gregorian,
         Fields(C::Gregorian, E::Plain, Line("2", 10, "2024"))},
        {Fields(C::Gregorian, E::Plain, Line("10", 2, "1700/01")), C::Julian,
         Fields(C::Julian, E::Plain, Line("31", 1, "1700"))},
        // No year: the day stays, the month of the old calendar does not.
        {Fields(C::Gregorian, E::Plain, Line("12", 3, "")), C::Hebrew,
         Fields(C::Hebrew, E::Plain, Line("12", 0, ""))},
        // B.C. is no era of the Hebrew and French Republican calendars.
        {Fields(C::Julian, E::Plain, Line("", 0, "3000", true)), C::Hebrew,
         Fields(C::Hebrew, E::Plain, Line("", 0, "761"))},
        // A second date is converted only when it is shown.
        {Fields(C::Gregorian, E::Between, Line("", 0, "1900"), Line("1", 1, "1910")), C::Julian,
         Fields(C::Julian, E::Between, Line("", 0, "1900"), Line("19", 12, "1909"))},
        {Fields(C::Gregorian, E::About, Line("", 0, "1900"), Line("1", 1, "1910")), C::Julian,
         Fields(C::Julian, E::About, Line("", 0, "1900"), Line("1", 0, "1910"))},
        // An impossible day has no Hebrew date.
        {Fields(C::Gregorian, E::Plain, Line("31", 2, "1900")), C::Hebrew,
         Fields(C::Hebrew, E::Plain, Line("", 0, ""))},
        {Fields(C::Julian, E::Plain, Line("3", 4, "1800")), C::Julian,
         Fields(C::Julian, E::Plain, Line("3", 4, "1800"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangeCalendar(c.from, c.to), c.shown)
            << qPrintable(BuildDatePhrase(c.from)) << " to " << static_cast<int>(c.to) << " gave "
            << qPrintable(BuildDatePhrase(ChangeCalendar(c.from, c.to)));
}

TEST_F(DateEntry, ConversionsThereAndBackAgreeOverCenturies)
{
    // Starting in 1793 keeps each date after 22 September 1792, where the French calendar begins;
    // an earlier one would come back blank. The step of 7 reaches leap and common years alike, and
    // hits 1800, a leap year in the Julian calendar but not in the Gregorian. Day 28 exists in
    // every month, February included.
    for (int year = 1793; year <= 2100; year += 7)
        for (int month = 1; month <= 12; ++month) {
            const DateFields greg = Fields(C::Gregorian, E::Plain, Line("28", month, ""));
            DateFields start = greg;
            start.lines[0].year = QString::number(year);
            for (const C other : {C::Hebrew, C::Julian, C::French}) {
                const DateFields there = ChangeCalendar(start, other);
                // Ties the conversion to the month lengths of the checks: a converted day the
                // checks refuse would leave the user with a date that cannot be confirmed.
                EXPECT_EQ(DateFieldsProblem(d, there), "") << qPrintable(BuildDatePhrase(there));
                // Compares whole fields, so the way back must restore day, month and year and
                // leave the era and flags as they were.
                EXPECT_EQ(ChangeCalendar(there, C::Gregorian), start)
                    << qPrintable(BuildDatePhrase(there));
            }
        }
}

// Everything the dialog builds is a date the GEDCOM reader takes in as it stands and reads
// into the same fields.
TEST_F(DateEntry, BuiltDatesReadBackUnchangedThroughTheReader)
{
    std::vector<DateFields> built;
    for (const C calendar : {C::Gregorian, C::Hebrew, C::Julian, C::French})
        for (int span = 0; span <= 9; ++span) {
            const auto s = static_cast<E>(span);
            // An era is set just where the calendar has one. Elsewhere B.C. is not written, so
            // setting it would test nothing.
            const bool eras = CalendarHasEras(calendar);
            const int months = MonthsInCalendar(calendar);
            // The second qualifier is given just where the kind takes one. Under "between" the
            // checks would refuse it, and the ASSERT further down would end the test.
            const int q2 = SpanHasSecondQualifier(s) ? 2 : 0;
            // Years alone, with a qualifier on the first. The phrase is passed for every kind but
            // written just for the interpreted one.
            built.push_back(Fields(calendar, s, Line("", 0, "1850", false, 1),
                                   Line("", 0, "1860", false, q2), "at the harvest"));
            // Day 1 of the calendar's last month is valid even in the short 13th French month.
            // With the era set the first date is 1800 B.C., still before 1801, so the order check
            // passes. q2 / 2 makes the second qualifier 1 where one is allowed and 0 elsewhere.
            built.push_back(Fields(calendar, s, Line("1", months, "1800", eras, 3, true),
                                   Line("2", 1, "1801", false, q2 / 2, true)));
            // A month without a day against a year alone, the mix in which one date is less exact
            // than the other.
            built.push_back(Fields(calendar, s, Line("", 2, "1800"), Line("", 0, "1900"), ""));
        }
    built.push_back(Fields(C::Gregorian, E::Plain, Line("10", 2, "1700/01")));

    QString ged = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME A /B/\r\n";
    std::vector<QString> phrases;
    // Four calendars, ten kinds and three shapes give 120 dates, and the dual year makes 121. Each
    // becomes an event of its own, so the reader returns them in the order of `phrases`.
    for (const DateFields& f : built) {
        // The checks come before building, as in the dialog: the promise that a date reads back
        // holds for fields that passed them.
        ASSERT_EQ(DateFieldsProblem(d, f), "") << qPrintable(BuildDatePhrase(f));
        phrases.push_back(BuildDatePhrase(f));
        ged += "1 EVEN\r\n2 DATE " + phrases.back() + "\r\n";
    }
    ged += "0 TRLR\r\n";
    test::ReaderRun run;
    ASSERT_TRUE(run.readText(ged)) << qPrintable(run.refusal);
    std::vector<QString> read;
    for (Row r = 1; r <= run.slot().EventRecords.count(); ++r)
        read.push_back(run.event(r).Date);
    // With a date lost or added the pairs below would no longer belong together, and the index
    // could run past the end, so the test stops here.
    ASSERT_EQ(read.size(), phrases.size());
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        // The reader must keep the text letter for letter, without rewriting it to a form of its
        // own.
        EXPECT_EQ(read[i], phrases[i]);
        const DateReading again = ReadDateFields(d, read[i]);
        EXPECT_TRUE(again.understood) << qPrintable(phrases[i]);
        // The phrases are compared, not the fields, because some fields hold parts that are not
        // written, such as a second date under "about". Those cannot come back from the text.
        EXPECT_EQ(BuildDatePhrase(again.fields), phrases[i]);
    }
}

} // namespace
} // namespace rw
