// The fixed arithmetic Hebrew calendar: the molad of Tishrei, the four rules of postponement,
// leap years, and conversions between Hebrew and Gregorian dates.
//
// Months are numbered from Tishrei: 1 Tishrei, 2 Cheshvan, 3 Kislev, 4 Tevet, 5 Shevat, 6 Adar
// (Adar I in a leap year), 7 Adar Sheni, 8 Nisan ... 13 Elul. A common year's one Adar is month
// 7; on input months 6 and 7 of a common year name the same Adar. Gregorian years here use
// astronomical numbering (0 is 1 BC, -1 is 2 BC). The supported range is the Hebrew years whose
// 1 Tishrei lies between JDN 296615 and 3912514.
#pragma once

#include "dates/Calendars.h"

#include <optional>

namespace rw {

// Months from the first molad to the molad of Tishrei of the year.
qint64 MonSinceFirstMolad(int year);
// True when the year has 13 months (7 leap years in every cycle of 19).
bool Hebrew_LeapYear(int year);
// The JDN of 1 Tishrei; no value outside the supported range.
std::optional<qint64> Tishrei1(int year);
// Days in the year: 353-355 in a common year, 383-385 in a leap year.
std::optional<int> LengthOfYear(int year);

// The Gregorian date of a Hebrew date; an event after sunset belongs to the previous civil day.
// Days are not checked against their month (30 Tevet is 1 Shevat). No value for a year below 1,
// a month outside 0-13 or a year outside the supported range.
std::optional<CalendarDate> HebToGreg(const CalendarDate& hebrew, bool afterSunset);
// The Hebrew date of a Gregorian date; 0, 0, 0 before 1 Tishrei of year 1. Throws ProgramError
// for a day that is not a calendar date (30 February) or lies outside the supported range.
CalendarDate GregToHeb(const CalendarDate& gregorian);

} // namespace rw
