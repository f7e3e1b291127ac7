// DateEntry: the fields of the date dialog as data. A GEDCOM date value is spread over the
// fields (calendar, span kind, up to two dates of day, month, year, era, qualifier and
// after-sunset mark, and the phrase of an interpreted date), checked, converted to another
// calendar and written back as a GEDCOM date value. The date window mirrors these functions.
#pragma once

#include "gedcom/dates/DateParser.h"

#include <QString>

#include <array>

namespace rw {

class DisplayContext;

// The calendar list's positions; the same codes as DateParts::Calendar.
enum class EntryCalendar : int { Gregorian = 0, Hebrew = 1, Julian = 2, French = 3 };

// The span list's positions: position p stands for the date kind p + 1.
enum class EntrySpan : int {
    Plain = 0,
    About = 1,
    Before = 2,
    After = 3,
    To = 4,
    Estimated = 5,
    Calculated = 6,
    Between = 7,
    From = 8,
    Interpreted = 9
};

// One date line of the dialog.
struct DateLine {
    QString day;       // digits as typed, empty for none
    int month = 0;     // position in the calendar's month list, 0 for none
    QString year;      // as typed; a Gregorian dual year keeps its "/"
    bool bc = false;   // era "B.C."
    int qualifier = 0; // 0 none, 1 ABT, 2 EST, 3 CAL
    bool afterSunset = false;

    bool holdsAnything() const { return !day.isEmpty() || month > 0 || !year.isEmpty(); }
    friend bool operator==(const DateLine&, const DateLine&) = default;
};

struct DateFields {
    EntryCalendar calendar = EntryCalendar::Gregorian;
    EntrySpan span = EntrySpan::Plain;
    std::array<DateLine, 2> lines; // [0] the first date, [1] the second date of a span
    QString phrase;                // the phrase of an interpreted date, without parentheses

    friend bool operator==(const DateFields&, const DateFields&) = default;
};

// The span kinds that show a second date line (between, from).
bool SpanHasSecondLine(EntrySpan span);
// The span kinds that show the qualifier of each date (before, after, to, between, from).
bool SpanHasQualifiers(EntrySpan span);
// Whether the second date takes a qualifier of its own: after "TO" it does, after "AND" the
// GEDCOM date reader has no place for one.
bool SpanHasSecondQualifier(EntrySpan span);
// Whether the era list belongs to the calendar (Gregorian and Julian only).
bool CalendarHasEras(EntryCalendar calendar);
// Number of months in the calendar's list: 12, or 13 for Hebrew and French Republican.
int MonthsInCalendar(EntryCalendar calendar);

// The outcome of reading a date value for the dialog.
struct DateReading {
    DateFields fields;
    bool understood = false; // false for an empty text or one the parser cannot read
    QString parserMessage;   // the parser's message for a text it cannot read
};

// Spreads a date value over the fields. A text the parser cannot read leaves the fields empty
// but keeps the calendar of any escape it holds.
DateReading ReadDateFields(DisplayContext& d, const QString& dateText);

// The GEDCOM date value of the fields: the calendar escape first, then the span word, the
// qualifiers, the dates and the phrase, blanks single. Fields hidden by the span kind are not
// written.
QString BuildDatePhrase(const DateFields& fields);

// Days in a month of the calendar (month as the list position; years as typed with bc for
// the era); 0 when the month does not exist in that year.
int DaysInEntryMonth(EntryCalendar calendar, int year, bool bc, int month);

// The first problem of the fields as the English lookup key of its message ("ERROR: ..."), or
// the empty text when the date may be built. Checks that a year is given, that a day comes
// with a month, the day against its month in every calendar, dual years, that only a second
// date after "TO" is qualified, and that the second date of a span does not lie before the
// first.
QString DateFieldsProblem(DisplayContext& d, const DateFields& fields);

// The year text without the ending of a dual year: "1700/01" gives "1700".
QString StripAltYear(const QString& yearText);

// The fields converted from their calendar into another one: each shown date line with a
// year is converted through its day count (a missing month counts as the middle month, a
// missing day as the middle day, and both stay missing); a line without a year keeps its day
// and loses its month, which does not carry over between calendars. A date the other
// calendar cannot hold becomes an empty line. After-sunset marks are cleared.
DateFields ChangeCalendar(const DateFields& fields, EntryCalendar to);

} // namespace rw
