// AgeEntry: the fields of the age dialog as data. A GEDCOM age ("< 12y 3m", "CHILD") is read
// into a kind and numbers of years, months and days, checked, and written back.
#pragma once

#include <QString>

#include <optional>

namespace rw {

// The kind list's positions.
enum class AgeKind : int {
    Exact = 0,
    LessThan = 1,
    MoreThan = 2,
    Child = 3,
    Infant = 4,
    Stillborn = 5
};

struct AgeFields {
    AgeKind kind = AgeKind::Exact;
    QString years; // whole numbers as typed, empty for none
    QString months;
    QString days;

    bool hasNumbers() const { return kind <= AgeKind::MoreThan; }
    friend bool operator==(const AgeFields&, const AgeFields&) = default;
};

// The fields of an age text: an optional "<" or ">" first, then parts of a whole number and
// the unit Y, M or D in any order and case, spaces anywhere (a later part of a unit wins); or
// CHILD, INFANT or STILLBORN. No value for a text of another form. The empty text is an exact
// age without numbers.
std::optional<AgeFields> ReadAgeFields(const QString& ageText);

// The GEDCOM age of the fields: "< " or "> ", then years, months and days that are filled,
// in that order ("12y 3m"); or the word in capitals. Exact without numbers gives "".
QString BuildAge(const AgeFields& fields);

// The first problem of the fields as the English lookup key of its message, or the empty
// text when the age may be built: a count must be a whole number from 0 (years at most 150,
// months and days below 1000), and "Less than" or "More than" needs a number.
QString AgeFieldsProblem(const AgeFields& fields);

// The message line of an age text that cannot be read: the text in double quotes and the
// (translated) "is not a valid Age format".
QString UnreadableAgeMessage(const QString& ageText, const QString& translatedTail);

} // namespace rw
