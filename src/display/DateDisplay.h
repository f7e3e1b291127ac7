// DateDisplay: between the GEDCOM date parser and the windows. A parsed date written back in the
// standard GEDCOM form, a GEDCOM date shown in the interface language, and the check of a dual
// year ("1700/01") while it is typed.
#pragma once

#include "display/DisplayContext.h"

namespace rw {

// The standard GEDCOM text of the parts the last successful ProcessDate left in parts. With
// omitPartQualifiers the qualifiers inside the parts are not written (every caller asks so).
// A range whose second part is missing has no standard form: the result is empty, so that no
// caller offers "BET 1900 AND" as the repair of a date.
QString FormatEncodedDate(const DateParts& parts, bool omitPartQualifiers);

// The date as the user reads it, every word in the interface language ("About 5 January
// 1900"); a text that is no date comes back unchanged. Leaves the parse in d.ParsedDateParts
// and d.LastDateRead, which callers read straight after the call.
QString PrettyDate(DisplayContext& d, const QString& dateText);

// The display cache of a dated event: its date as PrettyDate shows it (DisplayDate) and the year
// of its first date part (DateKey: cut before a dual year's "/", negative before the common era,
// empty when the date cannot be read). Both are filled together the first time the event is
// shown, so every window that shows dates leaves the years right for the lists;
// ResetPrettyDates empties them.
const Text& CachedEventDate(DisplayContext& d, EventRecord& event);
const Text& CachedEventYear(DisplayContext& d, EventRecord& event);
// The year CachedEventYear gives, without writing the event's cache: read from the cache when it
// is filled, else from the date; several threads may ask at once.
QString EventYearOf(DisplayContext& d, const EventRecord& event);

// Whether a year box's text is acceptable as a dual year: while typing (final false) with the
// new character added, and once more for the dialog's OK (final true). A text with a letter
// where digits belong is not valid.
bool ValidAltYear(DisplayContext& d, const QString& yearText, bool final);

} // namespace rw
