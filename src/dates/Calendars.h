// Calendar conversions through one day count, the Julian Day Number (JDN: 1 January 4713 BC of
// the Julian calendar is day 0), between the Gregorian, Julian and French Republican calendars,
// and the conversion of an alternate-calendar date code into a Gregorian date code.
//
// The calendars are proleptic: Gregorian rules for every date, also before 1582, Julian rules for
// every date after it; there is no changeover anywhere. Years after Christ are positive, years
// before Christ negative with no year zero (-1 is 1 BC); a year 0 given in counts as year 1.
// The Hebrew calendar is in Hebrew.h.
#pragma once

#include <QString>

#include <optional>

namespace rw {

// A calendar date as three numbers; 0, 0, 0 is "no date".
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    bool isEmpty() const { return year == 0 && month == 0 && day == 0; }
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Integer division and remainder rounding towards minus infinity, as the calendar arithmetic
// needs for years before Christ.
inline qint64 FloorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
inline qint64 FloorMod(qint64 a, qint64 b)
{
    return a - b * FloorDiv(a, b);
}

// The two calendars of the day-count routines.
enum class DayCountCalendar { Gregorian, Julian };

// The JDN of a date (Fliegel and Van Flandern). Day and month are not validated: a day beyond
// the end of its month counts on into the next month.
qint64 JulianDayNumForDate(int year, int month, int day, DayCountCalendar calendar);
// The date of a JDN (Meeus), exact for every day from 4800 BC to AD 10000.
CalendarDate DateForJulianDayNum(qint64 julianDay, DayCountCalendar calendar);

inline qint64 ConvertGregorianToBaseDay(int year, int month, int day)
{
    return JulianDayNumForDate(year, month, day, DayCountCalendar::Gregorian);
}
inline qint64 ConvertJulianToJulianDay(int year, int month, int day)
{
    return JulianDayNumForDate(year, month, day, DayCountCalendar::Julian);
}
inline CalendarDate ConvertBaseDayToGregorian(qint64 julianDay)
{
    return DateForJulianDayNum(julianDay, DayCountCalendar::Gregorian);
}
inline CalendarDate ConvertBaseDayToJulian(qint64 julianDay)
{
    return DateForJulianDayNum(julianDay, DayCountCalendar::Julian);
}

// French Republican dates: year I is 1, months 1 (Vendemiaire) to 12 (Fructidor) of 30 days,
// month 13 the complementary days (5, or 6 when the year leaves 3 when divided by 4).
// No value for a month outside 1-13, a day outside 1-30 or a year below 1.
std::optional<qint64> ConvertFrenchToBaseDay(int year, int month, int day);
// 0, 0, 0 before 1 Vendemiaire of year I (22 September 1792).
CalendarDate ConvertBaseDayToFrench(qint64 julianDay);

// The date dialog's conversions of one date. An empty date stays empty; a date with no usable
// day count (before the French era, or a French date out of range) gives 0, 0, 0.
CalendarDate ConvertJulianToGregorian(const CalendarDate& julian);
CalendarDate ConvertGregorianToJulian(const CalendarDate& gregorian);
CalendarDate ConvertFrenchToGregorian(const CalendarDate& french);
CalendarDate ConvertGregorianToFrench(const CalendarDate& gregorian);

// The Gregorian date code of an alternate-calendar text: a label ("Julian", "French Republican",
// "Hebrew", "Hebrew/y", "Hebrew/yn", "Hebrew/ny"), ": " and a date code of that calendar.
// A year alone is converted at its middle and a month at its middle day, and then loses the
// day (and month) again, turning an exact qualifier into "about". Empty when the text has none
// of the labels or its code cannot be converted.
QString ConvertToGregorian(const QString& alternateCalendarText);

} // namespace rw
