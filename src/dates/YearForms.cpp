#include "dates/YearForms.h"

#include "core/Strings.h"
#include "dates/DateCode.h"
#include "dates/DatePhrasing.h"
#include "dates/MonthNames.h"
#include "dates/PhraseProvider.h"

#include <QStringBuilder>

#include <algorithm>

namespace rw {

namespace {

// Writes the last width digits of a number that is not negative, with leading zeros, into text
// at position at.
void PutDigits(QString& text, qsizetype at, int value, int width)
{
    for (qsizetype i = at + width - 1; i >= at; --i, value /= 10)
        text[i] = QLatin1Char(char('0' + value % 10));
}

QString Padded(int value, int width)
{
    QString digits(width, QLatin1Char('0'));
    PutDigits(digits, 0, value, width);
    return digits;
}

// The year positions of both halves and the year the styles read from them.
struct Years {
    int start = 0;
    int end = 0;
    bool midpoint = false; // both halves carry a year: the date stands for its middle year
    int middle = 0;        // rounded to the nearest year, halves to the even one
};

Years ReadYears(QStringView code)
{
    Years years;
    years.start = CodeNumber(code, 6, 4);
    years.end = CodeNumber(code, 17, 4);
    years.midpoint = years.start != 0 && years.end != 0;
    const int sum = years.start + years.end;
    years.middle = sum / 2;
    if (sum % 2 != 0 && years.middle % 2 != 0)
        ++years.middle;
    if (!years.midpoint)
        years.middle = years.start;
    return years;
}

QChar StartLetter(QStringView code)
{
    return code.isEmpty() ? QChar() : code.at(0);
}

// The qualifier letters are ASCII: a lower-case one marks a year before Christ.
bool IsBeforeChrist(QChar letter)
{
    return letter.isLower();
}

bool IsCivilCalendar(int calendar)
{
    return calendar == CalendarCode::Gregorian || calendar == CalendarCode::Julian;
}

// The qualifier letter of a qualified year: a middle year reads as "about" (or "estimated"),
// a plain single date has none.
QString QualifierOfYear(const WorkingDate& date, const Years& years)
{
    QString q = QString(StartLetter(date.code)).toLower();
    if (years.end != 0) {
        if (years.midpoint)
            q = date.wftEstimate || date.estimate || !date.interpreted.isEmpty()
                    ? QStringLiteral("e")
                    : QStringLiteral("c");
    } else if (q == QLatin1String("e")) {
        q.clear();
    } else if (q == QLatin1String("k") || q == QLatin1String("i")) {
        q = QStringLiteral("e");
    }
    return q;
}

QString MarkOf(const QString& q, bool symbols, const PhraseProvider& phrases)
{
    if (q.isEmpty())
        return {};
    if (symbols)
        return q == QLatin1String("a") || q == QLatin1String("f") ? QStringLiteral(">")
               : q == QLatin1String("b")                          ? QStringLiteral("<")
                                                                  : QStringLiteral("~");
    const QString mark =
        phrases.phrase(q == QLatin1String("a") || q == QLatin1String("f") ? u"DATEABB_AFTER"
                       : q == QLatin1String("b")                          ? u"DATEABB_BEFORE"
                       : q == QLatin1String("e")                          ? u"DATEABB_ESTIMATED"
                                                                          : u"DATEABB_ABOUT");
    // An abbreviation meets its year ("abt.1795"); a whole word stands apart from it ("ennen
    // 1930", "przed 1930", never "ennen1930").
    return !mark.isEmpty() && mark.back().isLetter() ? mark + QLatin1Char(' ') : mark;
}

// The year a qualified year shows: a dual year keeps its second year as the date phrase writes
// it ("1515/16"), so that a child listed by year is not put a year before the birth its entry
// tells. A middle year has no second year.
QString YearAsWritten(QStringView code, const Years& years)
{
    const QString year = DecimalText(years.middle).view().toString();
    return years.midpoint ? year : year + DualYearSuffix(code);
}

QString WithoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

QString DualYearSuffix(QStringView code)
{
    const int dual = CodeNumber(code, 10, 2);
    return dual == 0 ? QString() : QLatin1Char('/') + QString::number(dual);
}

QString QualifiedYear(const WorkingDate& date, bool compact, const DatePhrasingOptions& options,
                      const PhraseProvider& phrases)
{
    const Years years = ReadYears(date.code);
    const QString mark = MarkOf(QualifierOfYear(date, years), options.qualifierSymbols, phrases);
    const int year = years.middle;
    if (!IsCivilCalendar(date.calendar))
        return {};
    const EraTexts& era = options.eraTexts;
    const QString written = YearAsWritten(date.code, years);
    if (IsBeforeChrist(StartLetter(date.code))) {
        if (year == 0)
            return {};
        return mark % written % (compact ? WithoutBlanks(era.compactBc) : era.bc);
    }
    if (year == 0)
        return mark + QLatin1Char('0');
    if (year > 99)
        return mark % written;
    return mark % written % (compact ? WithoutBlanks(era.compactAd) : era.ad);
}

QString YearNumber(const WorkingDate& date)
{
    const DecimalText year(ReadYears(date.code).middle);
    if (IsBeforeChrist(StartLetter(date.code)))
        return QLatin1Char('-') % year.view();
    return year.view().toString();
}

qint64 SortKeyNumber(QStringView code)
{
    int month = CodeNumber(code, 4, 2);
    if (month > 50)
        month -= 50;
    int day = CodeNumber(code, 2, 2);
    if (day == 0) {
        if (month != 0) {
            day = 15;
        } else {
            day = 30;
            month = 6;
        }
    }
    const QChar letter = StartLetter(code);
    int rank = 2;
    switch (letter.toUpper().unicode()) {
    case 'A':
    case 'F':
        rank = 4;
        break;
    case 'B':
    case 'U':
        rank = 1;
        break;
    case 'C':
    case 'W':
    case 'K':
    case 'I':
        rank = 3;
        break;
    default:
        break;
    }
    int year = CodeNumber(code, 6, 4);
    if (IsBeforeChrist(letter))
        year = -year;
    // Digit by digit: dated or not, the year plus 100000 in six, the rank, the month, the day.
    return (((qint64(year != 0 ? 1 : 2) * 1000000 + (year + 100000)) * 10 + rank) * 100 + month) *
               100 +
           day;
}

QString SortKey(const WorkingDate& date)
{
    return DecimalText(SortKeyNumber(date.code)).view().toString();
}

void WriteAgeKey(QStringView code, bool rangeStart, char16_t (&key)[9])
{
    const auto putDigits = [&key](int at, int value, int width) {
        for (int i = at + width - 1; i >= at; --i, value /= 10)
            key[i] = char16_t(u'0' + value % 10);
    };
    const Years years = ReadYears(code);
    int month = CodeNumber(code, 4, 2);
    if (month > 50)
        month -= 50;
    if (years.midpoint) {
        const QChar letter = StartLetter(code);
        const bool bc = rangeStart && IsBeforeChrist(letter);
        std::copy_n(bc ? u"c0107" : u"C0107", 5, key);
        putDigits(5, rangeStart ? years.start : years.middle, 4);
        // A period measured at its start takes the start's own day and month where it has them
        // (born in March, "from 3 February 1850" is at 29, not at the 30 of 1 July); a start
        // "from" a day is a date like any other, a range's start stays approximate.
        if (rangeStart && month != 0) {
            if (letter.toUpper() == u'F')
                key[0] = bc ? u'e' : u'E';
            std::copy_n(code.utf16() + 1, 2, key + 1);
            putDigits(3, month, 2);
        }
        return;
    }
    std::copy_n(code.utf16(), 3, key);
    putDigits(3, month, 2);
    std::copy_n(code.utf16() + 5, 4, key + 5);
    // Born 11 FEB 1731/32 is born in 1732; a year alone stays the one before the slash.
    if (month != 0 && !IsBeforeChrist(StartLetter(code))) {
        const int year = CodeNumber(code, 6, 4);
        const int counted = YearAfterSlash(year, CodeNumber(code, 10, 2));
        if (counted != year)
            putDigits(5, counted, 4);
    }
}

QString AgeKey(const WorkingDate& date, bool rangeStart)
{
    if (date.code.size() >= 9) {
        char16_t key[9];
        WriteAgeKey(date.code, rangeStart, key);
        return QString(reinterpret_cast<const QChar*>(key), 9);
    }
    // Too short to hold a second year: the parts that are there.
    int month = CodeNumber(date.code, 4, 2);
    if (month > 50)
        month -= 50;
    return date.code.left(3) + Padded(month, 2) + date.code.mid(5, 4);
}

} // namespace rw
