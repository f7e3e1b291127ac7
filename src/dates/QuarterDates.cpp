/*
 * Recognises quarter dates and writes them as one fixed-width code, and tells from two numbers
 * which is the day. NormQuarterDate cuts the text into a year and a quarter part and hands the
 * input back unchanged as soon as a test fails, while QuarterRangeCode answers a range that is no
 * quarter with an empty string. Both write a quarter as its middle month, so the same quarter
 * gives the same code by either way.
 */
#include "dates/QuarterDates.h"

#include "dates/CharClasses.h"
#include "dates/MonthNames.h"

namespace rw {

namespace {

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString quarterCode(int quarter, int year)
{
    // Quarter 2 of 1850 gives month 3 * 2 - 1 = 5, hence "C00", "05", "1850" and the fixed tail.
    return QStringLiteral("C00") + twoDigits(3 * quarter - 1) +
           QString::number(year).rightJustified(4, QLatin1Char('0')) +
           QStringLiteral("00Q0000000000");
}

int quarterOfMonth(int month)
{
    // Month 3 gives 5 / 3 = 1 and month 4 gives 6 / 3 = 2; 0 stands for no month and fails the
    // caller's range test.
    return month >= 1 && month <= 12 ? (month + 2) / 3 : 0;
}

} // namespace

QString NormQuarterDate(const QString& text)
{
    QString work = upperKeepLength(trimBlanks(text));
    static constexpr const char16_t* Spans[4][2] = {
        {u"JAN-MAR", u"MAR"}, {u"APR-JUN", u"JUN"}, {u"JUL-SEP", u"SEP"}, {u"OCT-DEC", u"DEC"}};
    // A month range shrinks to its last month, so that the month lookup below meets a single name.
    // The search is case-sensitive and relies on the upper-casing above.
    for (const auto& span : Spans)
        work.replace(QString::fromUtf16(span[0]), QString::fromUtf16(span[1]));
    work.replace(QLatin1Char('/'), QLatin1Char(' '));
    if (work.size() >= 2 && work.startsWith(QLatin1Char('(')) && work.endsWith(QLatin1Char(')')))
        work = work.mid(1, work.size() - 2);

    const qsizetype blank = work.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return text;
    const QString yearPart = work.mid(blank + 1);
    if (!IsInteger(yearPart))
        return text;
    const int year = yearPart.toInt();
    // A year that does not fit the code's four digits is no quarter date: the ordinary reading
    // then refuses it instead of writing a code of the wrong width.
    if (year < 0 || year > 9999)
        return text;

    QString quarterPart = work.left(blank);
    // The longer words go first: with "Q" replaced before "QUARTER", a stray "UARTER" would
    // remain.
    for (const char16_t* word : {u"QUARTER", u"QTR", u"Q", u".", u","})
        quarterPart.replace(QString::fromUtf16(word), QStringLiteral(" "));
    quarterPart = trimBlanks(quarterPart).toString();
    quarterPart.remove(QLatin1Char(' '));

    int quarter = 0;
    if (IsInteger(quarterPart))
        quarter = quarterPart.toInt();
    else
        quarter = quarterOfMonth(IsAlphaMonth(quarterPart));
    // The quarter word is optional by now: "Q2 1850" and "2 1850" both arrive here as quarter 2.
    if (quarter < 1 || quarter > 4)
        return text;
    return quarterCode(quarter, year);
}

QString QuarterRangeCode(int startMonth, int endMonth, int year)
{
    // Months 4 to 6 pass and give 05, the middle month; 5 to 7 fail because 7 is no multiple of 3.
    if (endMonth % 3 != 0 || endMonth != startMonth + 2 || endMonth < 3 || endMonth > 12)
        return {};
    return QStringLiteral("C00") + twoDigits(startMonth + 1) +
           QString::number(year).rightJustified(4, QLatin1Char('0')) +
           QStringLiteral("00Q0000000000");
}

void DateOrderEvidence::AddMDstack(const DateOrderEntry& entry)
{
    ++MonthFirstCount;
    MDstack.append(entry);
}

void DateOrderEvidence::AddDMstack(const DateOrderEntry& entry)
{
    ++DayFirstCount;
    DMstack.append(entry);
}

DayMonthFinding ApplyDayMonthOrder(int& day, int& month, int dayLimit, int monthLimit)
{
    // With limits 31 and 12, 25 and 3 stay as they are, 3 and 25 are exchanged, and 5 and 4 prove
    // nothing. A number above the day limit proves nothing either.
    if (day > monthLimit && day <= dayLimit && month <= monthLimit)
        return DayMonthFinding::DayFirst;
    if (month > monthLimit && month <= dayLimit && day <= monthLimit) {
        std::swap(day, month);
        return DayMonthFinding::MonthFirst;
    }
    return DayMonthFinding::Ambiguous;
}

} // namespace rw
