// The compact forms of a date code that ExtractDate gives besides its phrases: qualified years
// (styles 1 and 2), the signed year (style 5), the sort key (style 6) and the age key (style 7).
// ExtractDate reaches them after its entry steps, which have already answered unreadable,
// unknown and absent dates and left the working date below.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

class PhraseProvider;
struct DatePhrasingOptions;

// The number in width characters of a date code from position (counted from 1); 0 where the
// code is shorter or holds no digits there.
// In line: the date steps read every field of every code through it.
inline int CodeNumber(QStringView code, int position, int width)
{
    const qsizetype start = position - 1;
    if (start < 0 || width < 1 || start + width > code.size())
        return 0;
    int value = 0;
    for (qsizetype i = start; i < start + width; ++i) {
        const char16_t digit = code.utf16()[i];
        if (digit < u'0' || digit > u'9')
            return 0;
        value = value * 10 + (digit - u'0');
    }
    return value;
}

// The second year of the start half's dual year as a date phrase writes it after the first
// ("/16" of 1515/16, "/6" of 1705/06); empty where the half has none.
QString DualYearSuffix(QStringView code);

// A date code as the entry steps of ExtractDate leave it.
struct WorkingDate {
    QString code;     // year-only reduced, quarter read as a single date, converted to Gregorian
    int calendar = 0; // the calendar the code is written in
    bool wftEstimate = false;
    bool estimate = false;
    QString interpreted; // the bracketed phrase of an interpreted date, brackets included
};

// "~1850", "<1850", ">1850", "1850", "45 A.D." (compact: "45AD"); empty in the Hebrew and French
// Republican calendars. A range with both years gives its middle year as an about-date; a dual
// year both its years ("1515/16").
QString QualifiedYear(const WorkingDate& date, bool compact, const DatePhrasingOptions& options,
                      const PhraseProvider& phrases);
// The year as a signed number ("-44" before Christ); a range gives its middle year.
QString YearNumber(const WorkingDate& date);
// Twelve characters: "1" dated / "2" undated, the year plus 100000 in six digits, the rank of the
// qualifier (before 1, exact 2, about 3, after or range 4), the month and the day. A month alone
// sorts at its 15th, a year alone at 30 June; a range at its start year.
QString SortKey(const WorkingDate& date);
// The sort key of a code as the number its twelve digits write.
qint64 SortKeyNumber(QStringView code);
// Nine characters: qualifier letter, day, month and year. A range is the about-date of 1 July of
// its middle year, or with rangeStart of its start year.
QString AgeKey(const WorkingDate& date, bool rangeStart);
// AgeKey of a code of at least nine characters, written into key without allocating.
void WriteAgeKey(QStringView code, bool rangeStart, char16_t (&key)[9]);

} // namespace rw
