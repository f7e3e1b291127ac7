// GEDCOM AGE values: the sortable AgeCode of an age text, with the notice for an age that cannot
// be read. The whole-number test IsInteger that the date code shares lives in
// dates/CharClasses.h.
#pragma once

#include "dates/CharClasses.h"

#include <QString>
#include <QStringList>

namespace rw {

class NormDateServices;
class TextLookup;

// The numeric form of an age: -1 CHILD, -2 INFANT, -3 STILLBORN, 0 no readable age, else
// P*1,000,000,000 + years*1,000,000 + months*1,000 + days with P 1 for "<", 3 for ">", 2 otherwise.
using AgeCode = double;

// The AgeCode of an AGE text; 0 when it is no readable age. Counts of 1000 or more do not fit
// their field and make the age unreadable.
AgeCode AgeCodeOf(const QString& ageText);

struct FormatAgeResult {
    AgeCode code = 0;
    QStringList notices; // the processing-report lines of an unreadable age
};

// AgeCodeOf with the notice of the report load for the person at personIndex.
FormatAgeResult FormatAge(int personIndex, const QString& ageText, const NormDateServices& heads,
                          const QString& colonSeparator, const TextLookup& gui);

} // namespace rw
