#include "dates/Hebrew.h"

#include "core/ProgramError.h"

#include <cmath>

namespace rw {

namespace {

constexpr qint64 DayCountOrigin = 347996; // the JDN of day count 0 of the molad arithmetic
constexpr qint64 FirstTishrei = 347998;   // 1 Tishrei of year 1
constexpr qint64 EarliestTishrei = 296615;
constexpr qint64 LatestTishrei = 3912514;
constexpr int Tishrei = 1, Cheshvan = 2, Kislev = 3, Shevat = 5, AdarI = 6, Elul = 13;

// Days of a month of a year of the given length; month 6 has none in a common year.
int MonthLength(int month, int yearLength, bool leap)
{
    switch (month) {
    case Tishrei:
    case Shevat:
    case 8:  // Nisan
    case 10: // Sivan
    case 12: // Av
        return 30;
    case Cheshvan:
        return yearLength == 355 || yearLength == 385 ? 30 : 29;
    case Kislev:
        return yearLength == 353 || yearLength == 383 ? 29 : 30;
    case AdarI:
        return leap ? 30 : 0;
    default: // Tevet, Adar (II), Iyar, Tammuz, Elul
        return 29;
    }
}

// The year, its 1 Tishrei and its length, when the year lies in the supported range.
struct HebrewYear {
    int year;
    qint64 tishrei1;
    int length;
    bool leap;
};

std::optional<HebrewYear> YearInfo(int year)
{
    const std::optional<qint64> first = Tishrei1(year);
    const std::optional<int> length = LengthOfYear(year);
    if (!first || !length)
        return std::nullopt;
    return HebrewYear{year, *first, *length, Hebrew_LeapYear(year)};
}

[[noreturn]] void ThrowOutOfRange(const CalendarDate& date)
{
    throw ProgramError(
        InvalidArgumentError,
        QStringLiteral("No Hebrew date for %1-%2-%3").arg(date.year).arg(date.month).arg(date.day));
}

} // namespace

qint64 MonSinceFirstMolad(int year)
{
    const qint64 passed = qint64(year) - 1;
    const qint64 place = FloorMod(passed, 19); // the year's place in its cycle of 19
    // Leap years already passed in the cycle: they stand at places 2, 5, 7, 10, 13, 16 and 18.
    const int leapsPassed = place >= 17   ? 6
                            : place >= 14 ? 5
                            : place >= 11 ? 4
                            : place >= 8  ? 3
                            : place >= 6  ? 2
                            : place >= 3  ? 1
                                          : 0;
    return 235 * FloorDiv(passed, 19) + 12 * place + leapsPassed;
}

bool Hebrew_LeapYear(int year)
{
    return FloorMod(7 * qint64(year) + 1, 19) < 7;
}

std::optional<qint64> Tishrei1(int year)
{
    const qint64 months = MonSinceFirstMolad(year);
    // The molad of Tishrei: the first molad (Monday, 5 hours 204 parts) plus the mean months.
    qint64 parts = 793 * months + 204;
    qint64 hours = FloorDiv(parts, 1080);
    parts = FloorMod(parts, 1080);
    hours += 12 * months + 5;
    qint64 day = FloorDiv(hours, 24);
    hours = FloorMod(hours, 24);
    day += 29 * months + 2;
    qint64 weekday = FloorMod(day, 7); // 1 Sunday ... 6 Friday, 0 Saturday
    const qint64 partsOfDay = 1080 * hours + parts;

    if (!Hebrew_LeapYear(year) && weekday == 3 && partsOfDay >= 9924) {
        day += 2; // a common year's Tuesday molad at 9h 204p or later
    } else if (Hebrew_LeapYear(year - 1) && weekday == 2 && partsOfDay >= 16789) {
        day += 1; // after a leap year, a Monday molad at 15h 589p or later
    } else {
        if (hours >= 18) { // a molad at or after noon
            day += 1;
            weekday = (weekday + 1) % 7;
        }
        if (weekday == 1 || weekday == 4 || weekday == 6)
            day += 1; // never on a Sunday, Wednesday or Friday
    }

    const qint64 julianDay = day + DayCountOrigin;
    if (julianDay < EarliestTishrei || julianDay > LatestTishrei)
        return std::nullopt;
    return julianDay;
}

std::optional<int> LengthOfYear(int year)
{
    const std::optional<qint64> first = Tishrei1(year);
    const std::optional<qint64> next = Tishrei1(year + 1);
    if (!first || !next)
        return std::nullopt;
    return int(*next - *first);
}

std::optional<CalendarDate> HebToGreg(const CalendarDate& hebrew, bool afterSunset)
{
    if (hebrew.year < 1 || hebrew.month < 0 || hebrew.month > Elul)
        return std::nullopt;
    const std::optional<HebrewYear> info = YearInfo(hebrew.year);
    if (!info)
        return std::nullopt;
    qint64 julianDay = info->tishrei1;
    for (int month = Tishrei; month < hebrew.month; ++month)
        julianDay += MonthLength(month, info->length, info->leap);
    julianDay += hebrew.day - 1 - (afterSunset ? 1 : 0);

    CalendarDate gregorian = ConvertBaseDayToGregorian(julianDay);
    if (gregorian.year < 0)
        gregorian.year += 1; // to astronomical numbering
    return gregorian;
}

CalendarDate GregToHeb(const CalendarDate& gregorian)
{
    if (gregorian.year < -3900 || gregorian.year > 5999)
        ThrowOutOfRange(gregorian);
    const int yearBeforeChrist = gregorian.year > 0 ? gregorian.year : gregorian.year - 1;
    const qint64 julianDay =
        ConvertGregorianToBaseDay(yearBeforeChrist, gregorian.month, gregorian.day);
    if (ConvertBaseDayToGregorian(julianDay) !=
        CalendarDate{yearBeforeChrist, gregorian.month, gregorian.day})
        ThrowOutOfRange(gregorian); // not a calendar date, such as 30 February
    if (julianDay < FirstTishrei)
        return {};

    // Estimate the year from the mean year, then step to the year that holds the day.
    const double meanYear = 235.0 / 19.0 * (29.0 + 12.0 / 24.0 + 793.0 / 25920.0);
    int year = int(std::floor(double(julianDay - DayCountOrigin) / meanYear)) + 1;
    auto tishreiOf = [&](int y) {
        const std::optional<qint64> first = Tishrei1(y);
        if (!first)
            ThrowOutOfRange(gregorian);
        return *first;
    };
    while (tishreiOf(year) > julianDay)
        --year;
    while (tishreiOf(year + 1) <= julianDay)
        ++year;
    const std::optional<HebrewYear> info = YearInfo(year);
    if (!info)
        ThrowOutOfRange(gregorian);

    qint64 rest = julianDay - info->tishrei1;
    int month = Tishrei;
    for (;;) {
        const int length = month == AdarI ? 30 : MonthLength(month, info->length, info->leap);
        if (rest < length)
            break;
        rest -= length;
        month += (month == Shevat && !info->leap) ? 2 : 1; // a common year has no Adar I
    }
    if (year < 1 || month < Tishrei || month > Elul)
        return {};
    return {year, month, int(rest) + 1};
}

} // namespace rw
