/*
 * Moves a date between its GEDCOM text and the dialog's fields, checks the fields and converts
 * them between calendars. ReadDateFields fills a DateFields from the parser's result, and
 * BuildDatePhrase writes one back as text without checking it, so DateFieldsProblem should have
 * returned an empty text first. ChangeCalendar takes each shown line through a Gregorian date, the
 * common step between any two calendars. The functions keep no state of their own; the enum values
 * double as table indexes and parser codes, so their order matters.
 */
#include "weave/DateEntry.h"

#include "dates/Calendars.h"
#include "dates/CharClasses.h"
#include "dates/Hebrew.h"
#include "dates/MonthNames.h"
#include "display/DateDisplay.h"
#include "display/DisplayContext.h"

#include <optional>
#include <stdexcept>

namespace rw {

namespace {

// Indexed by EntryCalendar, so the order has to match that enum.
constexpr const char16_t* CalendarEscapes[] = {u"", u"@#DHEBREW@ ", u"@#DJULIAN@ ",
                                               u"@#DFRENCH R@ "};
// Indexed by EntrySpan. The blank after each word may double with the one AppendLine puts before a
// date part; SingleBlanks removes the extra.
constexpr const char16_t* SpanWords[] = {u"",     u"ABT ", u"BEF ", u"AFT ",  u"TO ",
                                         u"EST ", u"CAL ", u"BET ", u"FROM ", u"INT "};
constexpr const char16_t* QualifierWords[] = {u"", u"ABT ", u"EST ", u"CAL "};

int SpanIndex(EntrySpan span)
{
    return static_cast<int>(span);
}

// A qualifier outside 1 to 3 gives no word, which also keeps the index inside the table.
QString QualifierWord(int qualifier)
{
    return qualifier >= 1 && qualifier <= 3 ? QString::fromUtf16(QualifierWords[qualifier])
                                            : QString();
}

// Whether the after-sunset mark of a line counts: its box shows only while the line has a day.
bool SunsetTicked(const DateLine& line)
{
    return line.afterSunset && !line.day.isEmpty();
}

// One letter after the slash covers the whole value, two letters stand for the first and second
// date in turn. A mark on a second line that the span kind hides is ignored.
QString HebrewEscape(const DateFields& f)
{
    const bool first = SunsetTicked(f.lines[0]);
    if (!SpanHasSecondLine(f.span))
        return first ? QStringLiteral("@#DHEBREW/Y@ ") : QStringLiteral("@#DHEBREW@ ");
    const bool second = SunsetTicked(f.lines[1]);
    if (first && second)
        return QStringLiteral("@#DHEBREW/Y@ ");
    if (first)
        return QStringLiteral("@#DHEBREW/YN@ ");
    if (second)
        return QStringLiteral("@#DHEBREW/NY@ ");
    return QStringLiteral("@#DHEBREW@ ");
}

// Each part brings its own leading blank, and missing parts add nothing. Day 15, month 3, year 44
// with the era mark gives " 15 MAR 44 B.C." in the Gregorian calendar; a calendar without eras
// ignores the mark.
void AppendLine(QString& out, EntryCalendar calendar, const DateLine& line)
{
    if (!line.day.isEmpty())
        out += u' ' + line.day;
    if (line.month > 0)
        out += u' ' + ShortMonth(static_cast<int>(calendar), line.month);
    if (!line.year.isEmpty())
        out += u' ' + line.year;
    if (line.bc && CalendarHasEras(calendar))
        out += u" B.C.";
}

QString SingleBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' && out.endsWith(u' '))
            continue;
        out += c;
    }
    return out.trimmed();
}

// Accepts only the digits 0 to 9, so signs and blanks that toInt would let through are refused, as
// is an empty text.
bool AllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool GregorianLeap(int astronomicalYear)
{
    return FloorMod(astronomicalYear, 4) == 0 &&
           (FloorMod(astronomicalYear, 100) != 0 || FloorMod(astronomicalYear, 400) == 0);
}

// Makes the leap rule work across the era change: 1 B.C. becomes 0 and 5 B.C. becomes -4, both
// divisible by 4.
int AstronomicalYear(int year, bool bc)
{
    return bc ? 1 - year : year;
}

// The checks of one date line after its year is known to be there: the year's form, then
// its day against its month.
QString LineProblem(DisplayContext& d, EntryCalendar calendar, const DateLine& line)
{
    const bool dual = line.year.contains(u'/');
    if (dual && (calendar != EntryCalendar::Gregorian || !ValidAltYear(d, line.year, true)))
        return QStringLiteral("ERROR: Invalid Year span.");
    const QString year = StripAltYear(line.year);
    // The date code holds years of up to four digits.
    if (!AllDigits(year) || year.size() > 4)
        return QStringLiteral("ERROR: Invalid Year.");
    if (line.day.isEmpty())
        return {};
    // The year has passed the digit check by now, so toInt is reliable here. A month outside the
    // calendar gives 0 days, which makes any day fail below.
    const int days = DaysInEntryMonth(calendar, year.toInt(), line.bc, line.month);
    // A day that is not plain digits, or is too long, becomes 0 and fails the range test like day
    // 0 does.
    const bool dayDigits = AllDigits(line.day) && line.day.size() <= 4;
    const int day = dayDigits ? line.day.toInt() : 0;
    if (day < 1 || day > days)
        return QStringLiteral("ERROR: Too many Days in Month.");
    return {};
}

// The order of the two dates of a span: the years by era, then within one year the months and
// days where both dates give them.
QString OrderProblem(const DateFields& f)
{
    const DateLine& a = f.lines[0];
    const DateLine& b = f.lines[1];
    const bool eras = CalendarHasEras(f.calendar);
    const bool bcA = eras && a.bc;
    const bool bcB = eras && b.bc;
    const QString later = QStringLiteral("ERROR: Second Year must be later than first Year.");
    // A B.C. date after one without the mark is wrong whatever the numbers are, so this comes
    // before the years are compared.
    if (!bcA && bcB)
        return later;
    const int y1 = StripAltYear(a.year).toInt();
    const int y2 = StripAltYear(b.year).toInt();
    // A year of 0 cannot be placed, so the order is left unjudged.
    if (y1 == 0 || y2 == 0)
        return {};
    // Negating B.C. years puts them in time order: 44 B.C. to 10 B.C. compares -44 with -10 and
    // passes.
    const int s1 = bcA ? -y1 : y1;
    const int s2 = bcB ? -y2 : y2;
    if (s2 < s1)
        return later;
    // Different years settle the order. Within one year, a date without a month can be neither
    // earlier nor later, so it passes.
    if (s2 > s1 || a.month == 0 || b.month == 0)
        return {};
    const QString laterDate = QStringLiteral("ERROR: Second Date must be later than first Date.");
    if (b.month != a.month)
        return b.month < a.month ? laterDate : QString();
    if (a.day.isEmpty() || b.day.isEmpty())
        return {};
    return b.day.toInt() < a.day.toInt() ? laterDate : QString();
}

// Years in the Gregorian and Julian conversions count B.C. as negative with no year zero; the
// Hebrew routines count astronomically (0 is 1 B.C.).
int ToAstronomical(int year)
{
    return year < 0 ? year + 1 : year;
}
// The inverse step: 0 becomes -1 and -43 becomes -44, while years from 1 on stay the same.
int FromAstronomical(int year)
{
    return year <= 0 ? year - 1 : year;
}

// A date of the calendar as a Gregorian date; no value when it has no day count.
std::optional<CalendarDate> ToGregorian(EntryCalendar from, CalendarDate date, bool sunset)
{
    switch (from) {
    case EntryCalendar::Gregorian:
        return date;
    case EntryCalendar::Julian:
        return ConvertJulianToGregorian(date);
    case EntryCalendar::French:
        return ConvertFrenchToGregorian(date);
    case EntryCalendar::Hebrew: {
        const auto greg = HebToGreg(date, sunset);
        if (!greg)
            return std::nullopt;
        return CalendarDate{FromAstronomical(greg->year), greg->month, greg->day};
    }
    }
    return std::nullopt;
}

// An empty date means that the target calendar cannot hold the day; ConvertLine then empties the
// line.
CalendarDate FromGregorian(EntryCalendar to, CalendarDate greg)
{
    switch (to) {
    case EntryCalendar::Gregorian:
        return greg;
    case EntryCalendar::Julian:
        return ConvertGregorianToJulian(greg);
    case EntryCalendar::French:
        return ConvertGregorianToFrench(greg);
    case EntryCalendar::Hebrew: {
        const int astro = ToAstronomical(greg.year);
        // The day is checked before the Hebrew conversion. The year is already astronomical, so it
        // is passed with the era mark off; a month outside 1 to 12 has 0 days and is refused too.
        if (greg.day < 1 ||
            greg.day > DaysInEntryMonth(EntryCalendar::Gregorian, astro, false, greg.month))
            return {};
        try {
            return GregToHeb({astro, greg.month, greg.day});
        } catch (const std::exception&) {
            return {}; // outside the range of the Hebrew arithmetic
        }
    }
    }
    return {};
}

// Works on a copy, so the qualifier survives on every path and the day survives when the year is
// not a number. The month and the after-sunset mark are cleared at once because neither carries
// over unconverted.
DateLine ConvertLine(const DateLine& line, EntryCalendar from, EntryCalendar to)
{
    DateLine out = line;
    out.afterSunset = false;
    out.month = 0; // the month list is refilled for the new calendar
    if (!CalendarHasEras(to))
        out.bc = false;
    const QString yearText = StripAltYear(line.year);
    if (!IsInteger(yearText)) {
        out.year.clear();
        return out;
    }
    const bool monthGiven = line.month > 0;
    const bool dayGiven = IsInteger(line.day);
    int year = yearText.toInt();
    // The conversions expect B.C. years as negative numbers.
    if (CalendarHasEras(from) && line.bc)
        year = -year;
    // A missing month or day is filled in only to get a full date, and is left out again below.
    // The Gregorian year 1800 alone is converted as 15 June 1800, which falls in French year 8,
    // and only that 8 is shown.
    const CalendarDate start{year, monthGiven ? line.month : 6, dayGiven ? line.day.toInt() : 15};
    const auto greg = ToGregorian(from, start, SunsetTicked(line));
    const CalendarDate result =
        greg && !greg->isEmpty() ? FromGregorian(to, *greg) : CalendarDate{};
    // Nothing of the old date may remain in the new calendar, so only the qualifier is kept.
    if (result.isEmpty())
        return DateLine{QString(), 0, QString(), false, line.qualifier, false};
    int shownYear = result.year;
    if (CalendarHasEras(to)) {
        // Turns the sign back into the era mark: -44 is shown as 44 with B.C. set.
        out.bc = shownYear < 1;
        shownYear = shownYear < 1 ? -shownYear : shownYear;
    }
    out.year = shownYear == 0 ? QString() : QString::number(shownYear);
    out.month = monthGiven ? result.month : 0;
    out.day = dayGiven && result.day != 0 ? QString::number(result.day) : QString();
    return out;
}

} // namespace

bool SpanHasSecondLine(EntrySpan span)
{
    return span == EntrySpan::Between || span == EntrySpan::From;
}

bool SpanHasQualifiers(EntrySpan span)
{
    switch (span) {
    case EntrySpan::Before:
    case EntrySpan::After:
    case EntrySpan::To:
    case EntrySpan::Between:
    case EntrySpan::From:
        return true;
    default:
        return false;
    }
}

bool SpanHasSecondQualifier(EntrySpan span)
{
    return span == EntrySpan::From;
}

bool CalendarHasEras(EntryCalendar calendar)
{
    return calendar == EntryCalendar::Gregorian || calendar == EntryCalendar::Julian;
}

int MonthsInCalendar(EntryCalendar calendar)
{
    // The two calendars with eras are also the two with twelve months, so one test serves both
    // questions.
    return CalendarHasEras(calendar) ? 12 : 13;
}

DateReading ReadDateFields(DisplayContext& d, const QString& dateText)
{
    DateParts parts;
    DateReading reading;
    reading.understood = ProcessDate(dateText, false, 0, parts, d.parser());
    DateFields& f = reading.fields;
    // Set before the check for a failed parse, so that an unreadable text still selects its
    // calendar.
    f.calendar = static_cast<EntryCalendar>(qBound<int>(0, parts.Calendar, 3));
    // A kind below Plain marks a text the parser could not read; Phrase then holds its message
    // instead of a date phrase.
    if (parts.Kind < DateParts::Plain) {
        reading.understood = false;
        reading.parserMessage = parts.Phrase;
        return reading;
    }
    f.span = static_cast<EntrySpan>(qBound(0, parts.Kind - 1, 9));
    f.phrase = parts.Phrase;
    // The parser's arrays count the two dates from 1, the lines from 0. A day of 0 means none and
    // becomes an empty text.
    for (int i = 1; i <= 2; ++i) {
        DateLine& line = f.lines[i - 1];
        line.bc = parts.BC[i] == 1;
        line.qualifier = parts.Qualifier[i];
        line.day = parts.Day[i] != 0 ? QString::number(parts.Day[i]) : QString();
        line.month = parts.Month[i];
        line.year = parts.Year[i];
        line.afterSunset =
            f.calendar == EntryCalendar::Hebrew && !line.day.isEmpty() && parts.AfterSunset[i] == 1;
    }
    return reading;
}

// Pieces are joined with generous blanks and tidied at the end. Between with 5 MAR 2009 and 2010
// builds "BET  5 MAR 2009  AND  2010", which becomes "BET 5 MAR 2009 AND 2010".
QString BuildDatePhrase(const DateFields& f)
{
    QString p = f.calendar == EntryCalendar::Hebrew
                    ? HebrewEscape(f)
                    : QString::fromUtf16(CalendarEscapes[static_cast<int>(f.calendar)]);
    p += QString::fromUtf16(SpanWords[SpanIndex(f.span)]);
    if (SpanHasQualifiers(f.span))
        p += QualifierWord(f.lines[0].qualifier);
    AppendLine(p, f.calendar, f.lines[0]);
    // From may stay open, so its "TO" part is written only when there is a second year. Between
    // always writes its "AND" part; DateFieldsProblem refuses it without a second year.
    const bool second =
        f.span == EntrySpan::Between || (f.span == EntrySpan::From && !f.lines[1].year.isEmpty());
    if (second) {
        p += f.span == EntrySpan::Between ? u"  AND " : u"  TO ";
        if (SpanHasSecondQualifier(f.span))
            p += QualifierWord(f.lines[1].qualifier);
        AppendLine(p, f.calendar, f.lines[1]);
    }
    if (f.span == EntrySpan::Interpreted && !f.phrase.isEmpty())
        p += QStringLiteral(" (") + f.phrase + u')';
    return SingleBlanks(p);
}

int DaysInEntryMonth(EntryCalendar calendar, int year, bool bc, int month)
{
    static constexpr int Gregorian[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps month - 1 inside the table below.
    if (month < 1 || month > MonthsInCalendar(calendar))
        return 0;
    switch (calendar) {
    case EntryCalendar::Gregorian:
        return month == 2 && GregorianLeap(AstronomicalYear(year, bc)) ? 29 : Gregorian[month - 1];
    case EntryCalendar::Julian:
        // The Julian calendar has no century exception: February 1700 has 29 days here but 28 in
        // the Gregorian case.
        return month == 2 && FloorMod(AstronomicalYear(year, bc), 4) == 0 ? 29
                                                                          : Gregorian[month - 1];
    case EntryCalendar::French:
        if (month < 13)
            return 30;
        // The thirteenth French month holds only the extra days at the end of the year: six in
        // years 3, 7 and 11, otherwise five.
        return year % 4 == 3 ? 6 : 5;
    case EntryCalendar::Hebrew: {
        const auto length = LengthOfYear(year);
        if (!length)
            return 30; // beyond the arithmetic: no month is longer
        const bool leap = Hebrew_LeapYear(year);
        switch (month) {
        // The last digit of the year's length tells which months vary. A year of 355 or 385 days
        // has a long month 2, one of 353 or 383 days a short month 3.
        case 2:
            return *length % 10 == 5 ? 30 : 29;
        case 3:
            return *length % 10 == 3 ? 29 : 30;
        case 6:
            return leap ? 30 : 29; // a common year's one Adar may be written either way
        case 1:
        case 5:
        case 8:
        case 10:
        case 12:
            return 30;
        default:
            return 29;
        }
    }
    }
    return 0;
}

// Checks run from presence to form to order, and the first failure is returned. LineProblem relies
// on the year being there, and OrderProblem on both lines having passed, as it turns their texts
// into numbers unchecked.
QString DateFieldsProblem(DisplayContext& d, const DateFields& f)
{
    const DateLine& first = f.lines[0];
    const DateLine& second = f.lines[1];
    if (first.year.isEmpty())
        return QStringLiteral("ERROR: Year must be specified.");
    if (!first.day.isEmpty() && first.month == 0)
        return QStringLiteral("ERROR: Month must be specified when Day is specified.");
    if (QString problem = LineProblem(d, f.calendar, first); !problem.isEmpty())
        return problem;
    if (!SpanHasSecondLine(f.span))
        return {};
    if (second.year.isEmpty()) {
        // An empty second date is allowed for From, which may stay open, but a month or day
        // without a year is not.
        if (f.span == EntrySpan::Between || second.month > 0 || !second.day.isEmpty())
            return QStringLiteral("ERROR: Second Year must be specified.");
        return {};
    }
    if (!second.day.isEmpty() && second.month == 0)
        return QStringLiteral("ERROR: Second Month must be specified when Day is specified.");
    if (second.qualifier != 0 && !SpanHasSecondQualifier(f.span))
        return QStringLiteral("ERROR: The second date of Between cannot be qualified.");
    if (QString problem = LineProblem(d, f.calendar, second); !problem.isEmpty())
        return problem;
    return OrderProblem(f);
}

QString StripAltYear(const QString& yearText)
{
    const qsizetype slash = yearText.indexOf(u'/');
    return slash < 0 ? yearText : yearText.left(slash);
}

DateFields ChangeCalendar(const DateFields& fields, EntryCalendar to)
{
    // Nothing is converted here, so the after-sunset marks stay as they are.
    if (fields.calendar == to)
        return fields;
    DateFields out = fields;
    out.calendar = to;
    out.lines[0] = ConvertLine(fields.lines[0], fields.calendar, to);
    if (SpanHasSecondLine(fields.span)) {
        out.lines[1] = ConvertLine(fields.lines[1], fields.calendar, to);
    } else {
        // A hidden second line is not converted. It keeps its day, year and qualifier but loses
        // what belongs to the old calendar: the month position, the after-sunset mark and, where
        // the new one has no eras, the B.C. mark.
        DateLine& hidden = out.lines[1];
        hidden.month = 0;
        hidden.afterSunset = false;
        if (!CalendarHasEras(to))
            hidden.bc = false;
    }
    return out;
}

} // namespace rw
