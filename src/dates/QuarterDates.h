// Quarter dates ("Q2 1850", "JUN QTR 1850") and the evidence of day/month order in numeric dates.
#pragma once

#include <QList>
#include <QString>

namespace rw {

// The quarter DateCode when the text names a quarter of a year, else the text unchanged.
QString NormQuarterDate(const QString& text);

// The quarter code of a range that spans exactly one quarter, BET <first month> AND <third month>
// of one year, when quarter conversion is on: the end month is a multiple of 3 and two after the
// start month. Empty when the range is no quarter.
QString QuarterRangeCode(int startMonth, int endMonth, int year);

// One date whose numbers proved its day/month order.
struct DateOrderEntry {
    QString ownerKind; // "I", "F", "A", "N" or empty
    int ownerIndex = 0;
    QString dateText; // the cleaned date text
};

// The day/month order evidence of one report load: counts and the dates behind them. The report
// loader resets it before a load; the normaliser adds to it; the standardisation reads it.
class DateOrderEvidence {
public:
    int MonthFirstCount = 0;
    int DayFirstCount = 0;
    QList<DateOrderEntry> MDstack; // row n-1 holds the n-th month-first date
    QList<DateOrderEntry> DMstack;

    void AddMDstack(const DateOrderEntry& entry);
    void AddDMstack(const DateOrderEntry& entry);
    bool BothDateTypes() const { return DayFirstCount > 0 && MonthFirstCount > 0; }
};

// What the day/month order rule found in one half.
enum class DayMonthFinding { Ambiguous, DayFirst, MonthFirst };

// The day/month order rule for a half with both a day and a month: a day above the month limit
// proves day-first order; a month above it proves month-first order, and then the two values are
// exchanged. Anything else is left for the later checks.
DayMonthFinding ApplyDayMonthOrder(int& day, int& month, int dayLimit, int monthLimit);

} // namespace rw
