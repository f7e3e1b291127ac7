/*
 * Checks the exchange of day and month in stored date codes once other dates have shown which
 * order a file uses. CheckDates is tested on single codes. StandardizeRTPSDateFormats is then run
 * over Tables, a small in-memory set of persons, a family and adoption links, whose codes it reads
 * and rewrites through the ReportDateCodes interface. The processActive flag of the run must be
 * set beforehand, and CancelAfter clears it midway to test a cancel.
 */
#include "gedcom/dates/DayMonthOrder.h"
#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "dates/QuarterDates.h"

#include <QList>

#include <gtest/gtest.h>

using namespace rw;

namespace {

TEST(DayMonthOrder, CheckDates)
{
    struct Case {
        const char* code;
        // These are counts of evidence for each order. A count of 3 against 0 turns 0503 into
        // 0305, whereas 3 against 1, or no evidence at all, leaves the code as it was.
        int monthFirst, dayFirst;
        // The two dates of a code are judged separately: in F1302...U0304 the first stays, because
        // 13 cannot be a month, and the second becomes 0403. A day of 00, a month such as 53 and a
        // code with a non-digit in it also stay.
        const char* result;
    } cases[] = {
        {"E0503185000N0000000000", 3, 0, "E0305185000N0000000000"},
        {"E0503185000N0000000000", 3, 1, "E0503185000N0000000000"},
        {"E0503185000N0000000000", 0, 0, "E0503185000N0000000000"},
        {"E0513185000N0000000000", 0, 5, "E1305185000N0000000000"},
        {"E1305185000N0000000000", 3, 0, "E1305185000N0000000000"},
        {"E0553185000N0000000000", 3, 0, "E0553185000N0000000000"},
        {"F0102185000U0304186000", 3, 0, "F0201185000U0403186000"},
        {"F1302185000U0304186000", 3, 0, "F1302185000U0403186000"},
        {"e0503004400N0000000000", 3, 0, "e0305004400N0000000000"},
        {"PARSEFAIL", 3, 0, "PARSEFAIL"},
        {"", 3, 0, ""},
        {"N0000000000N0000000000", 3, 0, "N0000000000N0000000000"},
        {"C0002186600Q0000000000", 3, 0, "C0002186600Q0000000000"},
        {"E05x3185000N0000000000", 3, 0, "E05x3185000N0000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDates(QString::fromLatin1(c.code), c.monthFirst, c.dayFirst),
                  QString::fromLatin1(c.result))
            << c.code;
}

// Two persons with two events each, one family with a marriage and a divorce, and one adoption
// link; every code is an ambiguous 5 March.
class Tables : public ReportDateCodes {
public:
    // Events are numbered from 1, so seven entries serve events 1 to 6 and entry 0 is never handed
    // out.
    QList<QString> events = QList<QString>(7, QStringLiteral("E0503185000N0000000000"));
    // Node 1 has no date code and node 2 has one, which covers both an empty and a filled link.
    QList<QString> links = {QString(), QString(), QStringLiteral("E0503185000N0000000000")};

    int personCount() const override { return 2; }
    // A run is the first event and the number of events: person 1 gets 1 and 2, person 2 gets 3
    // and 4, and the family below gets 5 and 6.
    EventRun personEvents(int person) const override { return {1 + 2 * (person - 1), 2}; }
    int familyCount() const override { return 1; }
    EventRun familyEvents(int) const override { return {5, 2}; }
    QString eventDateCode(int event) const override { return events[event]; }
    void setEventDateCode(int event, const QString& code) override { events[event] = code; }
    int linkNodeCount() const override { return 2; }
    QString linkDateCode(int node) const override { return links[node]; }
    void setLinkDateCode(int node, const QString& code) override { links[node] = code; }
};

// Acts as a user who presses Cancel during the given call of show. It keeps a reference to the
// run, which must therefore outlive it.
class CancelAfter : public ProgressDisplay {
public:
    CancelAfter(RunContext& run, int calls) : run_(run), calls_(calls) {}
    void show(const QString&, qint64, qint64) override
    {
        // The counter reaches zero once and then goes negative, so later calls do not clear the
        // flag again.
        if (--calls_ == 0)
            run_.flags().processActive = false;
    }
    void unload() override {}

private:
    RunContext& run_;
    int calls_;
};

const QString Exchanged = QStringLiteral("E0305185000N0000000000");
const QString Kept = QStringLiteral("E0503185000N0000000000");

TEST(DayMonthOrder, RewritesEveryEventOfPersonsAndFamiliesAndAdoptionLinks)
{
    Tables tables;
    DateOrderEvidence evidence;
    // Only month-first evidence is recorded, so the ambiguous codes are due for an exchange.
    evidence.MonthFirstCount = 2;
    RunContext run;
    run.flags().processActive = true;
    // A null display is accepted, so the pass can run without showing progress.
    StandardizeRTPSDateFormats(tables, evidence, run, nullptr);
    for (int e = 1; e <= 6; ++e)
        EXPECT_EQ(tables.events[e], Exchanged) << e;
    EXPECT_EQ(tables.links[2], Exchanged);
    EXPECT_EQ(tables.links[1], QString());
}

TEST(DayMonthOrder, CancelLeavesTheRestUnchanged)
{
    Tables tables;
    DateOrderEvidence evidence;
    evidence.MonthFirstCount = 2;
    RunContext run;
    run.flags().processActive = true;
    CancelAfter cancel(run, 1);
    StandardizeRTPSDateFormats(tables, evidence, run, &cancel);
    EXPECT_EQ(tables.events[1], Exchanged); // the person passed before the Cancel was seen
    // Entries 3 and 5 are the first events of the second person and of the family, so the cancel
    // holds across the later stages too, down to the links.
    EXPECT_EQ(tables.events[3], Kept);
    EXPECT_EQ(tables.events[5], Kept);
    EXPECT_EQ(tables.links[2], Kept);
}

} // namespace
