// ExactDates: whether a GEDCOM date is one exact day, that day in the compact form year/month/day
// ("1900/1/5"), the age between two such days in the GEDCOM age form ("50y 4m 5d"), and the
// comparison of ages. A date that is not exactly one known Gregorian day gives the empty text,
// and no age is computed from it.
#pragma once

#include "display/DisplayContext.h"

#include <optional>

namespace rw {

// The exact day of a date text, or empty. Leaves the parse in d.ParsedDateParts.
QString GETDOxFromDate(DisplayContext& d, const QString& dateText);
QString GetDOE(DisplayContext& d, const QString& dateText);
// The exact day of the individual's first BIRT event (a later one is never consulted).
QString GetDOB(DisplayContext& d, Row indi);
// The year of the first BIRT event's first date part, when it is a whole number; whatever the
// calendar, kind and era ("ABT 1850" gives 1850).
QString GetYOB(DisplayContext& d, Row indi);

// The age from earlier to later, both exact days; empty when either is not one.
QString CalcAge(DisplayContext& d, const QString& later, const QString& earlier);

// The same without the compact texts, for work over many events: a day as numbers, the exact
// day of a date text and of an individual's first birth (nothing where GetDOE and GetDOB give
// the empty text; the commonest form, "5 JAN 1900", is read without the date parser, so
// d.ParsedDateParts is not always left), and the age between two days (what CalcAge gives for
// their texts).
struct ExactDay {
    int year = 0;
    int month = 0;
    int day = 0;
};
std::optional<ExactDay> ExactDayOf(DisplayContext& d, const QString& dateText);
std::optional<ExactDay> BirthDayOf(DisplayContext& d, Row indi);
QString AgeBetween(const ExactDay& later, const ExactDay& earlier);
// The days of a month in the proleptic Gregorian calendar; 0 for a month outside 1 to 12.
int DaysIn(int month, int year);
// The same age: equal texts, or "0d" against "INFANT" or "STILLBORN" (any letter case).
bool EquivAge(const QString& a, const QString& b);

} // namespace rw
