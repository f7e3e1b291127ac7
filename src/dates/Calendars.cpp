#include "dates/Calendars.h"

#include "dates/DateCode.h"
#include "dates/Hebrew.h"

#include <cmath>
#include <cstdlib>

namespace rw {

namespace {

// Day count of 1 Vendemiaire of year I less 366, the origin of the French Republican arithmetic.
constexpr qint64 FrenchEpochBase = 2375474;
constexpr qint64 FrenchEraStart = 2375840; // 1 Vendemiaire of year I, 22 September 1792

} // namespace

qint64 JulianDayNumForDate(int year, int month, int day, DayCountCalendar calendar)
{
    // Astronomical year: 1 BC is 0, 2 BC is -1; a year 0 counts as year 1.
    const qint64 y = year > 0 ? year : 1 - std::abs(year);
    const qint64 a = FloorDiv(14 - month, 12);
    qint64 j =
        FloorDiv(1461 * (y - a + 4800), 4) + FloorDiv(367 * (month + 12 * a - 2), 12) + day - 32113;
    if (calendar == DayCountCalendar::Gregorian)
        j -= FloorDiv(3 * FloorDiv(y + 100 - a, 100), 4) - 2;
    return j;
}

CalendarDate DateForJulianDayNum(qint64 julianDay, DayCountCalendar calendar)
{
    // Meeus, with 30.61 in place of 30.6001, which keeps the month right on every day.
    const double j = double(julianDay);
    const double g = calendar == DayCountCalendar::Julian ? 0 : 1;
    const double alpha = std::floor(j / 36524.25 - 51.12264) * g;
    const double a = j + g + alpha - std::floor(alpha / 4);
    const double b = a + 1524;
    const double c = std::floor(b / 365.25 - 0.3343);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.61);
    CalendarDate date;
    date.day = int(b - d - std::floor(30.61 * e));
    date.month = int(e <= 13.5 ? e - 1 : e - 13);
    date.year = int(c - 4716) + (date.month < 3 ? 1 : 0);
    if (date.year <= 0)
        date.year -= 1; // years before Christ without a year zero
    return date;
}

std::optional<qint64> ConvertFrenchToBaseDay(int year, int month, int day)
{
    if (month < 1 || month > 13 || day < 1 || day > 30 || year < 1)
        return std::nullopt;
    return FrenchEpochBase + day + 30 * (month - 1) + (1461 * qint64(year)) / 4;
}

CalendarDate ConvertBaseDayToFrench(qint64 julianDay)
{
    if (julianDay < FrenchEraStart)
        return {};
    const qint64 k = 4 * (julianDay - FrenchEpochBase) - 1;
    const qint64 dayOfYear = (k % 1461) / 4;
    return {int(k / 1461), int(dayOfYear / 30 + 1), int(dayOfYear % 30 + 1)};
}

CalendarDate ConvertJulianToGregorian(const CalendarDate& julian)
{
    if (julian.isEmpty())
        return {};
    return ConvertBaseDayToGregorian(
        ConvertJulianToJulianDay(julian.year, julian.month, julian.day));
}

CalendarDate ConvertGregorianToJulian(const CalendarDate& gregorian)
{
    if (gregorian.isEmpty())
        return {};
    const qint64 j = ConvertGregorianToBaseDay(gregorian.year, gregorian.month, gregorian.day);
    return j <= 0 ? CalendarDate{} : ConvertBaseDayToJulian(j);
}

CalendarDate ConvertFrenchToGregorian(const CalendarDate& french)
{
    const std::optional<qint64> j = ConvertFrenchToBaseDay(french.year, french.month, french.day);
    return j ? ConvertBaseDayToGregorian(*j) : CalendarDate{};
}

CalendarDate ConvertGregorianToFrench(const CalendarDate& gregorian)
{
    if (gregorian.isEmpty())
        return {};
    const qint64 j = ConvertGregorianToBaseDay(gregorian.year, gregorian.month, gregorian.day);
    return j <= 0 ? CalendarDate{} : ConvertBaseDayToFrench(j);
}

namespace {

enum class AltCalendar { Julian, French, Hebrew };

struct AltLabel {
    const char* label;
    AltCalendar calendar;
    bool startAfterSunset;
    bool endAfterSunset;
};

// In the order they are tested; the first label the text contains decides.
constexpr AltLabel AltLabels[] = {
    {"Julian:", AltCalendar::Julian, false, false},
    {"French Republican:", AltCalendar::French, false, false},
    {"Hebrew:", AltCalendar::Hebrew, false, false},
    {"Hebrew/y:", AltCalendar::Hebrew, true, true},
    {"Hebrew/yn:", AltCalendar::Hebrew, true, false},
    {"Hebrew/ny:", AltCalendar::Hebrew, false, true},
};

bool HalfIsReadable(QStringView half)
{
    if (half.size() != DateCode::HalfLength || !half.at(0).isLetter())
        return false;
    for (int i = 1; i < half.size(); ++i)
        if (half.at(i) < QLatin1Char('0') || half.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

// One date of another calendar in Gregorian terms (years before Christ negative, no year zero).
std::optional<CalendarDate> ToGregorian(AltCalendar calendar, const CalendarDate& date,
                                        bool afterSunset)
{
    switch (calendar) {
    case AltCalendar::Julian:
        return ConvertJulianToGregorian(date);
    case AltCalendar::French: {
        const CalendarDate converted = ConvertFrenchToGregorian(date);
        return converted.isEmpty() ? std::nullopt : std::optional(converted);
    }
    case AltCalendar::Hebrew: {
        std::optional<CalendarDate> converted = HebToGreg(date, afterSunset);
        if (converted && converted->year <= 0)
            converted->year -= 1; // astronomical numbering to years before Christ
        return converted;
    }
    }
    return std::nullopt;
}

// One half of the code converted; no value when the calendar cannot convert it.
std::optional<QString> ConvertHalf(QStringView half, AltCalendar calendar, bool afterSunset)
{
    const DateCode code(half.toString() + QStringLiteral("N0000000000"));
    DateHalfFields fields = code.fields(DateHalf::Start);
    const bool bc = fields.qualifier.isLower();
    if (fields.year == 0) {
        // Without a year there is nothing to convert: the half keeps its day and month.
        fields.monthField = fields.month();
        fields.dualYear = 0;
        return DateCode::halfText(fields);
    }

    enum class Precision { Year, Month, Day };
    CalendarDate date{bc ? -fields.year : fields.year, fields.month(), fields.day};
    // A day or a month of a dual year lies in the year after the slash; a year alone is the one
    // before it, whose middle it stands for.
    if (calendar == AltCalendar::Julian && !bc && date.month != 0)
        date.year = YearAfterSlash(date.year, fields.dualYear);
    Precision precision = Precision::Day;
    if (date.month == 0) {
        precision = Precision::Year;
        // The middle of the year: 23 Adar, or 1 July (1 Germinal in the French calendar).
        date.month = calendar == AltCalendar::Hebrew ? 6 : 7;
        date.day = calendar == AltCalendar::Hebrew ? 23 : 1;
    } else if (date.day == 0) {
        precision = Precision::Month;
        date.day = calendar == AltCalendar::French && date.month == 13 ? 3 : 15;
    }

    const std::optional<CalendarDate> converted = ToGregorian(calendar, date, afterSunset);
    if (!converted || converted->year == 0 || std::abs(converted->year) > 9999)
        return std::nullopt;

    DateHalfFields out;
    QChar qualifier = fields.qualifier.toUpper();
    if (qualifier == QLatin1Char('E') && precision != Precision::Day)
        qualifier = QLatin1Char('C'); // a year or a month converted at its middle is approximate
    out.qualifier = converted->year < 0 ? qualifier.toLower() : qualifier;
    out.year = std::abs(converted->year);
    out.monthField = precision == Precision::Year ? 0 : converted->month;
    out.day = precision == Precision::Day ? converted->day : 0;
    return DateCode::halfText(out);
}

} // namespace

QString ConvertToGregorian(const QString& alternateCalendarText)
{
    const AltLabel* found = nullptr;
    for (const AltLabel& label : AltLabels) {
        if (alternateCalendarText.contains(QLatin1String(label.label))) {
            found = &label;
            break;
        }
    }
    if (!found)
        return {};

    const QString code =
        alternateCalendarText.mid(alternateCalendarText.indexOf(QLatin1Char(':')) + 1).trimmed();
    if (code.size() < DateCode::Length)
        return {};
    const QStringView start = QStringView(code).mid(0, DateCode::HalfLength);
    const QStringView end = QStringView(code).mid(DateCode::HalfLength, DateCode::HalfLength);
    if (!HalfIsReadable(start))
        return {};

    const std::optional<QString> startHalf =
        ConvertHalf(start, found->calendar, found->startAfterSunset);
    if (!startHalf)
        return {};
    if (end.at(0) == QLatin1Char('N'))
        return *startHalf + QStringLiteral("N0000000000");
    if (!HalfIsReadable(end))
        return {};
    const std::optional<QString> endHalf = ConvertHalf(end, found->calendar, found->endAfterSunset);
    return endHalf ? *startHalf + *endHalf : QString();
}

} // namespace rw
