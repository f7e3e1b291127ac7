// Day/month order standardisation after a report load. The normaliser reads ambiguous numeric
// dates day first and counts the dates whose numbers prove one order or the other; when a file
// has shown month-first dates and no day-first ones, every ambiguous date is re-read month first
// here, so one report never mixes the two orders.
#pragma once

#include <QString>

namespace rw {

class DateOrderEvidence;
class ProgressDisplay;
class RunContext;

// The code to store for one DateCode: each half whose month was written as a number has its day
// and month exchanged when the month position holds what can only be a day, or when the date is
// ambiguous and the file has shown only month-first dates. Other texts come back unchanged.
QString CheckDates(const QString& code, int monthFirstCount, int dayFirstCount);

// A run of events of one owner in the report's event table.
struct EventRun {
    int first = 0;
    int count = 0;
};

// What the standardisation reads and rewrites of the report model: the event runs of persons and
// families (rows from 1), the DateCode of each event, and the adoption DateCodes kept on the
// child and parent-family link nodes.
class ReportDateCodes {
public:
    virtual ~ReportDateCodes() = default;
    virtual int personCount() const = 0;
    virtual EventRun personEvents(int person) const = 0;
    virtual int familyCount() const = 0;
    virtual EventRun familyEvents(int family) const = 0;
    virtual QString eventDateCode(int event) const = 0;
    virtual void setEventDateCode(int event, const QString& code) = 0;
    virtual int linkNodeCount() const = 0;
    virtual QString linkDateCode(int node) const = 0; // empty when the link has no adoption date
    virtual void setLinkDateCode(int node, const QString& code) = 0;
};

// Rewrites every event of every person and family and every adoption date of the link nodes by
// CheckDates. Yields between owners; a Cancel (the run flag cleared) stops the pass, leaving the
// codes already rewritten. progress may be null.
void StandardizeRTPSDateFormats(ReportDateCodes& tables, const DateOrderEvidence& evidence,
                                RunContext& run, ProgressDisplay* progress);

} // namespace rw
