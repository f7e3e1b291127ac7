// Dates written in another calendar: the report engine keeps a date with a Hebrew, Julian or
// French Republican escape as a calendar label and a DateCode of that calendar (the
// AltCalendarCode, "Julian: E0151170000N0000000000"), which the phrasing later converts to
// Gregorian. Dates that look Hebrew or French Republican without an escape, and Roman or unknown
// calendar dates, are noted in the processing report. (The after-sunset mark of Hebrew dates,
// ApplyHebrewSunset, belongs to the GEDCOM reader: gedcom/LogicalLines_p.h.)
#pragma once

#include <QString>
#include <QStringList>

namespace rw {

struct NormDateContext;

struct AltCalendarResult {
    // An AltCalendarCode; "Gregorian: " and the date text; the text between apostrophes when it
    // could not be read; a "Roman: '...'" or "Unknown calendar: '...'" text; or empty when the
    // date has no other calendar.
    QString text;
    // "@#DGREGORIAN@" stood alone: the caller's date text is to be emptied.
    bool dateTextEmptied = false;
    QStringList notices;
};

// The alternate-calendar form of one date text of the owner (kind and index as for NormDate).
// With apparentCalendarDates, a text without an escape that holds a Hebrew or French Republican
// month code as a word is taken for a date of that calendar.
AltCalendarResult AlternateCalendarDate(const QString& ownerKind, int ownerIndex,
                                        const QString& dateText, bool apparentCalendarDates,
                                        NormDateContext& context);

// What a report keeps of a date beside its alternate-calendar reading: a Gregorian reading
// ("Gregorian: ...") takes the place of the date text and leaves no calendar text, and a lone
// "@#DGREGORIAN@" empties the date. Returns the calendar text still to show.
QString TakeGregorianReading(const AltCalendarResult& reading, QString& dateText);

// The date text without the calendar escapes (@#DJULIAN@, @#DHEBREW@ and the others) that the
// calendar text stands for.
QString WithoutCalendarEscapes(QString dateText);

} // namespace rw
