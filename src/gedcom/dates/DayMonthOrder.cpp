/*
 * Puts the day and month of coded dates into one order, field by field, without touching the rest
 * of the code. The pass over persons, families and link nodes hands each code to CheckDates, which
 * decides separately for the start and end half. The evidence counts must be final before the pass
 * begins, since they settle the ambiguous dates. It is meant to run once over a set of codes: an
 * exchanged ambiguous date is still ambiguous, so a second run would turn it back.
 */
#include "gedcom/dates/DayMonthOrder.h"

#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "dates/DateCode.h"
#include "dates/QuarterDates.h"

namespace rw {

namespace {

bool exchangeHalf(const DateCode& code, DateHalf half, int monthFirstCount, int dayFirstCount)
{
    const int day = code.day(half);
    const int month = code.monthField(half);
    if (month >= 50)
        return false;
    // Month 25 with day 3 can only be day 25 of month 3, so it is exchanged whatever the counts
    // say.
    const bool onlyADay = month >= 13 && month <= 31 && day >= 1 && day <= 12;
    // Day 4, month 7 is exchanged with counts 2 and 0, but stays with 2 and 1, where the file has
    // shown both orders.
    const bool ambiguous = month >= 1 && month <= 12 && day >= 1 && day <= 12;
    return onlyADay || (ambiguous && monthFirstCount > 0 && dayFirstCount == 0);
}

void rewriteRun(ReportDateCodes& tables, EventRun run, const DateOrderEvidence& evidence)
{
    for (int e = run.first; e < run.first + run.count; ++e) {
        const QString code = tables.eventDateCode(e);
        const QString checked = CheckDates(code, evidence.MonthFirstCount, evidence.DayFirstCount);
        if (checked != code)
            tables.setEventDateCode(e, checked);
    }
}

} // namespace

QString CheckDates(const QString& text, int monthFirstCount, int dayFirstCount)
{
    const DateCode code(text);
    if (!code.isWellFormed())
        return text;
    const bool start = exchangeHalf(code, DateHalf::Start, monthFirstCount, dayFirstCount);
    const bool end = exchangeHalf(code, DateHalf::End, monthFirstCount, dayFirstCount);
    if (!start && !end)
        return text;
    const QStringView t(text);
    QString out;
    out.reserve(DateCode::Length);
    // The two-digit pairs at 1 and 3, and at 12 and 14, trade places; all else is copied, so the
    // length stays the same.
    out += t.mid(0, 1);
    out += start ? t.mid(3, 2) : t.mid(1, 2);
    out += start ? t.mid(1, 2) : t.mid(3, 2);
    out += t.mid(5, 6);
    out += t.mid(11, 1);
    out += end ? t.mid(14, 2) : t.mid(12, 2);
    out += end ? t.mid(12, 2) : t.mid(14, 2);
    out += t.mid(16, 6);
    return out;
}

void StandardizeRTPSDateFormats(ReportDateCodes& tables, const DateOrderEvidence& evidence,
                                RunContext& run, ProgressDisplay* progress)
{
    const int persons = tables.personCount();
    for (int p = 1; p <= persons; ++p) {
        // CheckStop comes before the flag is read, so a Cancel it lets through takes effect before
        // this owner's events are rewritten.
        CheckStop(run);
        if (!run.flags().processActive)
            return;
        if (progress)
            progress->show(QString(), p, persons);
        rewriteRun(tables, tables.personEvents(p), evidence);
    }
    // Every event of a family, not only its marriage: a divorce read day first beside a
    // marriage read month first would mix the orders in one sentence.
    const int families = tables.familyCount();
    for (int f = 1; f <= families; ++f) {
        CheckStop(run);
        if (!run.flags().processActive)
            return;
        rewriteRun(tables, tables.familyEvents(f), evidence);
    }
    // Adoption dates kept on the link nodes are phrased in the same reports.
    const int nodes = tables.linkNodeCount();
    for (int n = 1; n <= nodes; ++n) {
        const QString code = tables.linkDateCode(n);
        if (code.isEmpty())
            continue;
        CheckStop(run);
        if (!run.flags().processActive)
            return;
        tables.setLinkDateCode(n,
                               CheckDates(code, evidence.MonthFirstCount, evidence.DayFirstCount));
    }
}

} // namespace rw
