#include "display/ExactDates.h"

#include "dates/MonthNames.h"
#include "display/DisplaySupport_p.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <charconv>

namespace rw {

namespace {

constexpr const char* Module = "RTWVGUI";

bool LeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A whole number of an exact-day part; a part that is none is a conversion error, and so is a
// year beyond the range of dates.
int DayPart(QStringView text, int limit)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw ProgramError(TypeMismatchError, QStringLiteral("Type mismatch"));
    if (value > limit || value < -limit)
        throw ProgramError(OverflowError, QStringLiteral("Overflow"));
    return value;
}

// The day a date text names, when it is one exact Gregorian day. Leaves the parse in
// d.ParsedDateParts.
std::optional<ExactDay> ReadExactDay(DisplayContext& d, const QString& dateText)
{
    if (!ProcessDate(dateText, false, 0, d.ParsedDateParts, d.parser()))
        return std::nullopt;
    const DateParts& p = d.ParsedDateParts;
    if (p.Kind != DateParts::Plain || p.Day[1] <= 0 || p.Month[1] <= 0 || p.Calendar != 0 ||
        p.Year[1].isEmpty() || !IsInteger(p.Year[1]))
        return std::nullopt;
    const int year = DayPart(p.Year[1], 9999);
    if (p.Day[1] > DaysIn(p.Month[1], year))
        return std::nullopt;
    return ExactDay{year, p.Month[1], p.Day[1]};
}

// A date in the commonest exact form, "5 JAN 1900": a day of one or two digits, a month code, a
// year of one to four digits (neither of them 0), one blank between. Such a text is read here
// as the date parser reads it (an impossible day such as 31 APR is no day); handled is false
// for any other text, which only the parser reads.
struct PlainDay {
    bool handled = false;
    std::optional<ExactDay> day;
};

PlainDay ReadPlainDay(QStringView text)
{
    qsizetype at = 0;
    const auto number = [&](qsizetype most) {
        int value = 0;
        const qsizetype from = at;
        while (at < text.size() && at - from < most && text[at] >= u'0' && text[at] <= u'9')
            value = value * 10 + (text[at++].unicode() - u'0');
        return at > from && (at == text.size() || text[at] == u' ') ? value : 0;
    };
    const int day = number(2);
    if (day == 0 || at + 5 > text.size() || text[at + 4] != u' ')
        return {};
    const QStringView code = text.sliced(at + 1, 3);
    int month = 0;
    for (int m = 1; m <= 12 && month == 0; ++m)
        if (code == ShortMonthView(Gregorian, m))
            month = m;
    at += 5;
    const int year = number(4);
    if (month == 0 || year == 0 || at != text.size())
        return {};
    if (day > DaysIn(month, year))
        return {true, std::nullopt};
    return {true, ExactDay{year, month, day}};
}

std::optional<ExactDay> ReadDay(DisplayContext& d, const QString& dateText)
{
    const PlainDay plain = ReadPlainDay(dateText);
    return plain.handled ? plain.day : ReadExactDay(d, dateText);
}

// The compact text of the day: the year as the date wrote it.
QString ExactDayText(DisplayContext& d, const QString& dateText)
{
    const std::optional<ExactDay> day = ReadExactDay(d, dateText);
    if (!day)
        return {};
    return d.ParsedDateParts.Year[1] + u'/' + QString::number(day->month) + u'/' +
           QString::number(day->day);
}

// The date text of the individual's first BIRT event; null when there is none.
const Text* FirstBirthDate(DisplayContext& d, Row indi)
{
    const SlotTables& t = d.active();
    const Text* date = nullptr;
    ForEachListEntry(t.IndiRecords[indi].EventRows.view(), [&](QStringView entry, int) {
        const EventRecord& e = t.EventRecords[RowOfEntry(entry)];
        if (e.Tag != u"BIRT")
            return true;
        date = &e.Date;
        return false;
    });
    return date;
}

QString Age(const QString& later, const QString& earlier)
{
    const QStringList a = later.split(u'/');
    const QStringList b = earlier.split(u'/');
    if (a.size() != 3 || b.size() != 3)
        return {};
    const ExactDay l{DayPart(a[0], 2147483647), DayPart(a[1], 32767), DayPart(a[2], 32767)};
    const ExactDay e{DayPart(b[0], 2147483647), DayPart(b[1], 32767), DayPart(b[2], 32767)};
    return AgeBetween(l, e);
}

} // namespace

QString AgeBetween(const ExactDay& later, const ExactDay& earlier)
{
    const int y1 = later.year, d1 = later.day, y2 = earlier.year, m2 = earlier.month,
              d2 = earlier.day;
    int m1 = later.month;
    // Short of a whole month, the days are counted from the birth day in the month before the
    // event's month (from its last day when that month is shorter) to the event's day.
    int days = d1 - d2;
    if (d1 < d2) {
        const int before = m1 == 1 ? DaysIn(12, y1 - 1) : DaysIn(m1 - 1, y1);
        days = before - std::min(d2, before) + d1;
        --m1;
    }
    int years = y1 - y2;
    int months = m1 - m2;
    if (months < 0) {
        months += 12;
        --years;
    }
    if (years == 0 && months == 0 && days == 0)
        return QStringLiteral("0d");
    // The parts written straight into one buffer: the checks compute ages by the million.
    char16_t text[3 * 13];
    qsizetype length = 0;
    const auto part = [&](int value, char16_t unit) {
        if (value == 0)
            return;
        if (length > 0)
            text[length++] = u' ';
        char digits[12];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        for (const char* c = digits; c != written.ptr; ++c)
            text[length++] = char16_t(*c);
        text[length++] = unit;
    };
    part(years, u'y');
    part(months, u'm');
    part(days, u'd');
    return QString(reinterpret_cast<const QChar*>(text), length);
}

QString GETDOxFromDate(DisplayContext& d, const QString& dateText)
{
    return Trap(
        d.reporter(), Module, "GETDOxFromDate", [&] { return QStringList{dateText}; }, QString(),
        [&] { return ExactDayText(d, dateText); });
}

QString GetDOE(DisplayContext& d, const QString& dateText)
{
    return Trap(
        d.reporter(), Module, "GetDOE", [&] { return QStringList{dateText}; }, QString(),
        [&] { return ExactDayText(d, dateText); });
}

std::optional<ExactDay> ExactDayOf(DisplayContext& d, const QString& dateText)
{
    return Trap(
        d.reporter(), Module, "GetDOE", [&] { return QStringList{dateText}; },
        std::optional<ExactDay>(), [&] { return ReadDay(d, dateText); });
}

QString GetDOB(DisplayContext& d, Row indi)
{
    return Trap(
        d.reporter(), Module, "GetDOB", [=] { return QStringList{Arg(indi)}; }, QString(),
        [&] {
            const Text* date = FirstBirthDate(d, indi);
            return date ? ExactDayText(d, date->toString()) : QString();
        });
}

std::optional<ExactDay> BirthDayOf(DisplayContext& d, Row indi)
{
    return Trap(
        d.reporter(), Module, "GetDOB", [=] { return QStringList{Arg(indi)}; },
        std::optional<ExactDay>(),
        [&] {
            const Text* date = FirstBirthDate(d, indi);
            return date ? ReadDay(d, date->toString()) : std::nullopt;
        });
}

QString GetYOB(DisplayContext& d, Row indi)
{
    return Trap(
        d.reporter(), Module, "GetYOB", [=] { return QStringList{Arg(indi)}; }, QString(),
        [&] {
            const Text* date = FirstBirthDate(d, indi);
            if (!date || !ProcessDate(*date, false, 0, d.ParsedDateParts, d.parser()))
                return QString();
            const QString& year = d.ParsedDateParts.Year[1];
            return IsInteger(year) ? year : QString();
        });
}

QString CalcAge(DisplayContext& d, const QString& later, const QString& earlier)
{
    return Trap(
        d.reporter(), Module, "CalcAge",
        [&] {
            return QStringList{later, earlier};
        },
        QString(), [&] { return Age(later, earlier); });
}

int DaysIn(int month, int year)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return LeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

bool EquivAge(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const auto young = [](const QString& age) {
        const QString upper = age.toUpper();
        return upper == u"INFANT" || upper == u"STILLBORN";
    };
    return (a == u"0d" && young(b)) || (b == u"0d" && young(a));
}

} // namespace rw
