#include "dates/Calendars.h"
#include "dates/Hebrew.h"

#include "core/ProgramError.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <memory>
#include <ostream>
#include <set>

using namespace rw;

namespace rw {
void PrintTo(const CalendarDate& d, std::ostream* out)
{
    *out << d.year << '-' << d.month << '-' << d.day;
}
} // namespace rw

namespace {

constexpr qint64 UnixEpochJulianDay = 2440588; // 1 January 1970
constexpr double MillisPerDay = 86400000.0;

// An ICU calendar in UTC, to read the fields of a day count.
class IcuCalendar {
public:
    static IcuCalendar gregorian(bool proleptic)
    {
        UErrorCode status = U_ZERO_ERROR;
        auto* cal = new icu::GregorianCalendar(*icu::TimeZone::getGMT(), status);
        cal->setGregorianChange(proleptic ? U_DATE_MIN : U_DATE_MAX, status);
        EXPECT_TRUE(U_SUCCESS(status));
        return IcuCalendar(cal);
    }
    static IcuCalendar hebrew()
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Calendar* cal = icu::Calendar::createInstance(
            *icu::TimeZone::getGMT(), icu::Locale("en@calendar=hebrew"), status);
        EXPECT_TRUE(U_SUCCESS(status));
        EXPECT_STREQ(cal->getType(), "hebrew");
        return IcuCalendar(cal);
    }

    // Years before Christ come out negative, as in our day-count routines.
    CalendarDate date(qint64 julianDay)
    {
        UErrorCode status = U_ZERO_ERROR;
        cal_->setTime(double(julianDay - UnixEpochJulianDay) * MillisPerDay, status);
        int year = cal_->get(UCAL_YEAR, status);
        if (cal_->get(UCAL_ERA, status) == 0 && std::string_view(cal_->getType()) == "gregorian")
            year = -year;
        const int month = cal_->get(UCAL_MONTH, status) + 1;
        const int day = cal_->get(UCAL_DATE, status);
        EXPECT_TRUE(U_SUCCESS(status));
        return {year, month, day};
    }

    // Days in the month of the last date asked for.
    int monthLength()
    {
        UErrorCode status = U_ZERO_ERROR;
        const int length = cal_->getActualMaximum(UCAL_DATE, status);
        EXPECT_TRUE(U_SUCCESS(status));
        return length;
    }

private:
    explicit IcuCalendar(icu::Calendar* cal) : cal_(cal) {}
    std::unique_ptr<icu::Calendar> cal_;
};

} // namespace

TEST(DayCount, KnownDays)
{
    EXPECT_EQ(JulianDayNumForDate(2000, 1, 1, DayCountCalendar::Gregorian), 2451545);
    EXPECT_EQ(JulianDayNumForDate(-4713, 1, 1, DayCountCalendar::Julian), 0);
    EXPECT_EQ(DateForJulianDayNum(2299161, DayCountCalendar::Gregorian),
              (CalendarDate{1582, 10, 15}));
    EXPECT_EQ(DateForJulianDayNum(2299160, DayCountCalendar::Julian), (CalendarDate{1582, 10, 4}));
    EXPECT_EQ(DateForJulianDayNum(0, DayCountCalendar::Gregorian), (CalendarDate{-4714, 11, 24}));
    EXPECT_EQ(DateForJulianDayNum(0, DayCountCalendar::Julian), (CalendarDate{-4713, 1, 1}));
    // A year 0 counts as year 1; years before Christ survive a round trip.
    EXPECT_EQ(ConvertJulianToJulianDay(0, 3, 1), ConvertJulianToJulianDay(1, 3, 1));
    EXPECT_EQ(ConvertBaseDayToJulian(ConvertJulianToJulianDay(-1, 6, 30)),
              (CalendarDate{-1, 6, 30}));
    EXPECT_EQ(ConvertBaseDayToGregorian(ConvertGregorianToBaseDay(-1, 12, 31)),
              (CalendarDate{-1, 12, 31}));
    EXPECT_EQ(ConvertGregorianToBaseDay(1, 1, 1) - ConvertGregorianToBaseDay(-1, 12, 31), 1);
}

TEST(DayCount, JulianAndGregorianDates)
{
    struct Case {
        CalendarDate julian, gregorian;
    } cases[] = {
        {{1752, 9, 3}, {1752, 9, 14}},
        {{1700, 2, 30}, {1700, 3, 12}}, // 30 February counts on: 1 March Julian (a leap year)
        {{1700, 3, 1}, {1700, 3, 12}},
        {{1701, 2, 30}, {1701, 3, 13}}, // 2 March Julian
        {{1701, 3, 2}, {1701, 3, 13}},
        {{1582, 10, 5}, {1582, 10, 15}},
        {{-44, 3, 15}, {-44, 3, 13}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertJulianToGregorian(c.julian), c.gregorian);
        const CalendarDate back = ConvertGregorianToJulian(c.gregorian);
        if (c.julian.day <= 28) {
            EXPECT_EQ(back, c.julian);
        }
    }
    EXPECT_EQ(ConvertJulianToGregorian({}), CalendarDate{});
    EXPECT_EQ(ConvertGregorianToJulian({}), CalendarDate{});
    EXPECT_EQ(ConvertGregorianToJulian({-4714, 11, 23}), CalendarDate{}); // day count below 1
}

// Every day from 4800 BC to AD 10000, stepped with our own month lengths, in both calendars.
TEST(DayCount, ExactOverTheWholeRange)
{
    for (DayCountCalendar calendar : {DayCountCalendar::Gregorian, DayCountCalendar::Julian}) {
        const bool gregorian = calendar == DayCountCalendar::Gregorian;
        auto leap = [&](int year) {
            const int astro = year < 0 ? year + 1 : year;
            if (astro % 4 != 0)
                return false;
            return !gregorian || astro % 100 != 0 || astro % 400 == 0;
        };
        static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        CalendarDate day{-4800, 1, 1};
        qint64 jdn = JulianDayNumForDate(day.year, day.month, day.day, calendar);
        int failures = 0;
        while (day.year <= 10000 && failures < 5) {
            if (DateForJulianDayNum(jdn, calendar) != day ||
                JulianDayNumForDate(day.year, day.month, day.day, calendar) != jdn) {
                ADD_FAILURE() << (gregorian ? "Gregorian " : "Julian ") << day.year << '-'
                              << day.month << '-' << day.day;
                ++failures;
            }
            ++jdn;
            const int length = lengths[day.month - 1] + (day.month == 2 && leap(day.year));
            if (++day.day > length) {
                day.day = 1;
                if (++day.month > 12) {
                    day.month = 1;
                    day.year = day.year == -1 ? 1 : day.year + 1;
                }
            }
        }
    }
}

// 1 Tishrei by the method of Calendrical Calculations (Reingold and Dershowitz): elapsed days
// with the molad rule folded into one expression and the two year-length corrections; written
// apart from ours so the two can check each other.
qint64 ReferenceNewYear(int year)
{
    auto elapsed = [](qint64 y) {
        const qint64 months = (235 * y - 234) / 19;
        const qint64 parts = 12084 + 13753 * months;
        const qint64 day = 29 * months + parts / 25920;
        return (3 * (day + 1)) % 7 < 3 ? day + 1 : day;
    };
    const qint64 before = elapsed(year - 1), now = elapsed(year), after = elapsed(year + 1);
    const int correction = after - now == 356 ? 2 : now - before == 382 ? 1 : 0;
    return now + correction + 347998;
}

TEST(Hebrew, NewYearsAgreeWithAnIndependentMethod)
{
    for (int year = 1; year <= 9760; ++year)
        ASSERT_EQ(Tishrei1(year), ReferenceNewYear(year)) << year;
}

// Walks an ICU calendar month by month over a span of day counts, handing every day to check
// with the date ICU gives it: ICU is asked for the first day of each month and its length.
template <typename Check>
void ForEachIcuDay(IcuCalendar& icu, qint64 first, qint64 last, Check&& check)
{
    for (qint64 jdn = first; jdn <= last;) {
        const CalendarDate start = icu.date(jdn);
        const int length = icu.monthLength();
        for (int day = start.day; day <= length && jdn <= last; ++day, ++jdn)
            check(jdn, CalendarDate{start.year, start.month, day});
    }
}

// Every day of the years 1 to 2200 against ICU: proleptic Gregorian, proleptic Julian, Hebrew.
// ICU's Hebrew calendar starts twelve years of that span a day late (3953, 4051, ... 5807: hebcal
// and the method of Calendrical Calculations above both give Rosh Hashanah 3953 on 24 September
// 192 and 5807 on Monday 1 October 2046, ICU the day after); there the independent method
// decides, and the test insists that the disputed days lie in those years.
TEST(CalendarSweep, AgreesWithIcuOnEveryDayOfYears1To2200)
{
    const qint64 first = ConvertGregorianToBaseDay(1, 1, 1);
    const qint64 last = ConvertGregorianToBaseDay(2200, 12, 31);
    int failures = 0;
    auto expect = [&](bool ok, const char* what, qint64 jdn) {
        if (!ok && ++failures <= 5)
            ADD_FAILURE() << what << " on JDN " << jdn;
    };

    IcuCalendar icuGregorian = IcuCalendar::gregorian(true);
    ForEachIcuDay(icuGregorian, first, last, [&](qint64 jdn, const CalendarDate& date) {
        expect(ConvertBaseDayToGregorian(jdn) == date &&
                   ConvertGregorianToBaseDay(date.year, date.month, date.day) == jdn,
               "Gregorian", jdn);
    });
    IcuCalendar icuJulian = IcuCalendar::gregorian(false);
    ForEachIcuDay(icuJulian, first, last, [&](qint64 jdn, const CalendarDate& date) {
        const CalendarDate gregorian = ConvertBaseDayToGregorian(jdn);
        expect(ConvertBaseDayToJulian(jdn) == date &&
                   ConvertJulianToJulianDay(date.year, date.month, date.day) == jdn &&
                   ConvertJulianToGregorian(date) == gregorian &&
                   ConvertGregorianToJulian(gregorian) == date,
               "Julian", jdn);
    });

    const std::set<int> icuLateYears{3953, 4051, 4298, 4545, 4643, 4890,
                                     4968, 5137, 5215, 5462, 5560, 5807};
    std::set<int> lateNewYears, disputedYears;
    IcuCalendar icuHebrew = IcuCalendar::hebrew();
    ForEachIcuDay(icuHebrew, first, last, [&](qint64 jdn, const CalendarDate& date) {
        const CalendarDate gregorian = ConvertBaseDayToGregorian(jdn);
        const CalendarDate hebrew = GregToHeb(gregorian);
        expect(HebToGreg(hebrew, false) == gregorian, "Hebrew round trip", jdn);
        if (date.month == 1 && date.day == 1 && Tishrei1(date.year) != jdn)
            lateNewYears.insert(date.year);
        if (hebrew != date)
            disputedYears.insert(hebrew.year);
    });
    EXPECT_EQ(lateNewYears, icuLateYears);
    for (int year : disputedYears)
        EXPECT_TRUE(icuLateYears.count(year) || icuLateYears.count(year + 1)) << year;
}

TEST(FrenchRepublican, PublishedDates)
{
    struct Case {
        CalendarDate french, gregorian;
    } cases[] = {
        {{1, 1, 1}, {1792, 9, 22}},  {{2, 11, 9}, {1794, 7, 27}}, // 9 Thermidor II
        {{4, 1, 13}, {1795, 10, 5}},                              // 13 Vendemiaire IV
        {{8, 2, 18}, {1799, 11, 9}},                              // 18 Brumaire VIII
        {{12, 7, 7}, {1804, 3, 28}},                              // 7 Germinal XII
        {{14, 4, 11}, {1806, 1, 1}},                              // 11 Nivose XIV
        {{3, 13, 6}, {1795, 9, 22}},                              // the leap day of year III
        {{4, 1, 1}, {1795, 9, 23}},  {{4, 13, 5}, {1796, 9, 21}}, // last day of year IV
        {{5, 1, 1}, {1796, 9, 22}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertFrenchToGregorian(c.french), c.gregorian);
        EXPECT_EQ(ConvertGregorianToFrench(c.gregorian), c.french);
    }
    EXPECT_EQ(ConvertFrenchToBaseDay(1, 1, 1), 2375840);
    EXPECT_EQ(ConvertBaseDayToFrench(2375839), CalendarDate{});
    EXPECT_EQ(ConvertGregorianToFrench({1792, 9, 21}), CalendarDate{});
    // Day 6 of month 13 in a common year runs on into the next year.
    EXPECT_EQ(ConvertFrenchToGregorian({4, 13, 6}), (CalendarDate{1796, 9, 22}));
    for (const CalendarDate& bad :
         {CalendarDate{0, 1, 1}, CalendarDate{1, 0, 1}, CalendarDate{1, 14, 1},
          CalendarDate{1, 1, 31}, CalendarDate{1, 1, 0}}) {
        EXPECT_FALSE(ConvertFrenchToBaseDay(bad.year, bad.month, bad.day).has_value());
        EXPECT_EQ(ConvertFrenchToGregorian(bad), CalendarDate{});
    }
}

TEST(FrenchRepublican, EveryDayRoundTripsAndYearsHaveTheirLength)
{
    const qint64 first = *ConvertFrenchToBaseDay(1, 1, 1);
    CalendarDate previous = ConvertBaseDayToFrench(first);
    for (qint64 jdn = first + 1; jdn < first + 400 * 366; ++jdn) {
        const CalendarDate date = ConvertBaseDayToFrench(jdn);
        ASSERT_EQ(ConvertFrenchToBaseDay(date.year, date.month, date.day), jdn);
        if (date.year != previous.year) {
            const int lastDay = previous.year % 4 == 3 ? 6 : 5;
            ASSERT_EQ(previous, (CalendarDate{previous.year, 13, lastDay}));
            ASSERT_EQ(date, (CalendarDate{previous.year + 1, 1, 1}));
        }
        previous = date;
    }
}

TEST(Hebrew, YearsAndTheirLengths)
{
    EXPECT_EQ(Tishrei1(1), 347998);
    EXPECT_EQ(Tishrei1(5760), 2451433);
    EXPECT_EQ(ConvertBaseDayToGregorian(*Tishrei1(5760)), (CalendarDate{1999, 9, 11}));
    const int lengths[] = {355, 353, 384, 355, 383, 355, 354, 385, 355, 354};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(LengthOfYear(5780 + i), lengths[i]) << 5780 + i;
    EXPECT_TRUE(Hebrew_LeapYear(5784));
    EXPECT_FALSE(Hebrew_LeapYear(5783));
    int leapYears = 0;
    for (int year = 5701; year <= 5719; ++year)
        leapYears += Hebrew_LeapYear(year);
    EXPECT_EQ(leapYears, 7);
    EXPECT_TRUE(Tishrei1(9760).has_value());
    EXPECT_FALSE(Tishrei1(9761).has_value());
    EXPECT_FALSE(LengthOfYear(9760).has_value());
}

TEST(Hebrew, ToGregorian)
{
    struct Case {
        CalendarDate hebrew;
        bool afterSunset;
        CalendarDate gregorian;
    } cases[] = {
        {{5760, 1, 1}, false, {1999, 9, 11}},
        {{5760, 1, 1}, true, {1999, 9, 10}},
        {{5783, 6, 8}, false, {2023, 3, 1}}, // a common year: months 6 and 7 are one Adar
        {{5783, 7, 8}, false, {2023, 3, 1}},
        {{5760, 6, 24}, false, {2000, 3, 1}},  // a leap year: Adar I
        {{5760, 7, 1}, false, {2000, 3, 8}},   // Adar II
        {{1, 1, 1}, false, {-3760, 9, 7}},     // astronomical year numbering
        {{5784, 4, 30}, false, {2024, 1, 11}}, // 30 Tevet runs on to 1 Shevat
        {{5784, 5, 1}, false, {2024, 1, 11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HebToGreg(c.hebrew, c.afterSunset), c.gregorian);
    for (const CalendarDate& outside :
         {CalendarDate{9760, 1, 1}, CalendarDate{0, 1, 1}, CalendarDate{5760, 14, 1}})
        EXPECT_FALSE(HebToGreg(outside, false).has_value());
    // A failed conversion leaves nothing behind.
    EXPECT_EQ(HebToGreg({5760, 1, 1}, false), (CalendarDate{1999, 9, 11}));
}

TEST(Hebrew, FromGregorian)
{
    struct Case {
        CalendarDate gregorian, hebrew;
    } cases[] = {
        {{2023, 3, 1}, {5783, 7, 8}}, // a common year's Adar is month 7
        {{2000, 3, 1}, {5760, 6, 24}}, {{2024, 3, 1}, {5784, 6, 21}}, {{1999, 9, 11}, {5760, 1, 1}},
        {{-3760, 9, 7}, {1, 1, 1}},    {{-3760, 9, 6}, {}},           {{-3900, 1, 1}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GregToHeb(c.gregorian), c.hebrew);
    for (const CalendarDate& bad :
         {CalendarDate{2023, 2, 30}, CalendarDate{2023, 13, 1}, CalendarDate{-3901, 12, 31},
          CalendarDate{6000, 1, 1}, CalendarDate{5999, 12, 31}})
        EXPECT_THROW(GregToHeb(bad), ProgramError) << bad.year << '-' << bad.month;
}

TEST(ConvertToGregorian, AlternateCalendarCodes)
{
    struct Case {
        const char* text;
        const char* code;
    } cases[] = {
        // A Julian full date: the word month becomes a number, the qualifier stays.
        {"Julian: E0151170000N0000000000", "E1101170000N0000000000"},
        {"Julian: B0151170000N0000000000", "B1101170000N0000000000"},
        // A year alone is converted at 1 July and becomes an about-date.
        {"Julian: E0000170000N0000000000", "C0000170000N0000000000"},
        // A month alone at its 15th, in the year after the slash; the dual year is dropped.
        {"Julian: E0052170001N0000000000", "C0002170100N0000000000"},
        // "11 FEB 1731/32" is 11 February 1732 counted from 1 January: 22 February 1732.
        {"Julian: E1152173132N0000000000", "E2202173200N0000000000"},
        {"Julian: E1152173102N0000000000", "E2202173200N0000000000"}, // "1731/2"
        // "1731/32" alone is the year that began on 25 March 1731: about 1731.
        {"Julian: E0000173132N0000000000", "C0000173100N0000000000"},
        // Digits that do not follow on name no second year: the day stays in 1731.
        {"Julian: E1152173145N0000000000", "E2202173100N0000000000"},
        // A dual year at the end of a range moves that half alone.
        {"Julian: A0000173000B1152173132", "A0000173000B2202173200"},
        // Before Christ: lower-case letter in and out.
        {"Julian: e1553004400N0000000000", "e1303004400N0000000000"},
        // French Republican: 18 Brumaire VIII; the complementary days at their third day.
        {"French Republican: E1852000800N0000000000", "E0911179900N0000000000"},
        {"French Republican: E0063000300N0000000000", "C0009179500N0000000000"},
        // Hebrew, with the after-sunset marks of each half.
        {"Hebrew: E0151576000N0000000000", "E1109199900N0000000000"},
        {"Hebrew/y: E0151576000N0000000000", "E1009199900N0000000000"},
        {"Hebrew/yn: A0101576000B0201576000", "A1009199900B1209199900"},
        {"Hebrew/ny: A0101576000B0201576000", "A1109199900B1109199900"},
        {"Hebrew: E0000576000N0000000000", "C0000200000N0000000000"}, // 23 Adar 5760
        // Hebrew dates before Christ keep the years-before-Christ numbering (year 1 is 3761 BC).
        {"Hebrew: E0101000100N0000000000", "e0709376100N0000000000"},
        // A range: each half by its own precision.
        {"Julian: A0000170000B0151171000", "A0000170000B1201171000"},
        // Things that cannot be converted give nothing.
        {"Gregorian: E0151170000N0000000000", ""},
        {"Roman: 'ides of March'", ""},
        {"Julian: PARSEFAIL", ""},
        {"Julian: E01X1170000N0000000000", ""},
        {"Hebrew: E0101976000N0000000000", ""}, // outside the supported range
        {"French Republican: E3101000800N0000000000", ""},
        {"Julian: E3112999900N0000000000", ""}, // would need a five-digit year
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertToGregorian(QString::fromLatin1(c.text)), QString::fromLatin1(c.code))
            << c.text;
}
