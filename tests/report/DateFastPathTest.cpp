// The load's shortcuts: past the reading of other calendars (every date it passes over is one
// that the full reading gives no calendar text and no notice), and the sort number read
// straight from a date code (always the number of ExtractDate's sort key).
#include "report/model/ModelBuilder.h"

#include "dates/DatePhrasing.h"
#include "dates/DateTestSupport.h"
#include "gedcom/dates/AltCalendarDate.h"

#include <gtest/gtest.h>

using namespace rw;

// Runs two quick routines beside the slower ones they stand in for and compares the answers. The
// first test puts each date through AlternateCalendarDate and, where PlainGregorianDate accepts
// it, requires an empty result; a table of exact verdicts follows. The second builds pairs of date
// code and calendar text and gives each to both ExtractSortNumber and ExtractDate. Both tests end
// with a floor on the cases that counted, so neither can pass by checking nothing.
TEST(DateFastPath, DatesPassedOverHaveNoOtherCalendar)
{
    rw::test::Normaliser n;
    const char* const dates[] = {"12 MAR 1850",
                                 "abt 1850",
                                 "BET 1850 AND 1860",
                                 "FROM 1 JAN 1900 TO 2 feb 1901",
                                 "1850/51",
                                 "12.3.1850",
                                 "3-4-1850",
                                 "EST 1700",
                                 "INT 1850",
                                 "Bef. 1850",
                                 "cal 12 dec 1799",
                                 "1 TSH 5600",
                                 "tsh 5600",
                                 "Tsh 5600",
                                 "2 VEND 5",
                                 "vend 5",
                                 "ADA 5600",
                                 "@#DHEBREW@ 1 TSH 5600",
                                 "@#DJULIAN@ 1 JAN 1700",
                                 "12 MAR 1850\t",
                                 "1 Mai 1850",
                                 "12 MÄR 1850",
                                 "(about) 1850",
                                 "ELUL 5600",
                                 "1 ELL 5600",
                                 "NIVO 10",
                                 "15 COMP 3",
                                 "JANUARY 1850",
                                 "?",
                                 ""};
    int passedOver = 0;
    for (const char* d : dates) {
        // The list holds non-ASCII text such as "12 MÄR 1850", so the bytes must be read as UTF-8.
        const QString date = QString::fromUtf8(d);
        SCOPED_TRACE(d);
        const AltCalendarResult full =
            AlternateCalendarDate(QStringLiteral("I"), 1, date, true, n.context);
        // Declining a date is no error here, since a declined date still gets the full reading;
        // only a wrong acceptance can fail the loop.
        if (!PlainGregorianDate(date))
            continue;
        ++passedOver;
        EXPECT_TRUE(full.text.isEmpty()) << full.text.toStdString();
        EXPECT_TRUE(full.notices.isEmpty());
        // Whoever skips the full reading never sees this flag, so it must be unset as well.
        EXPECT_FALSE(full.dateTextEmptied);
    }
    // Without this floor, a PlainGregorianDate that answered false to everything would skip every
    // check above and pass.
    EXPECT_GE(passedOver, 10);
    EXPECT_FALSE(PlainGregorianDate(u"1 TSH 5600"));
    EXPECT_FALSE(PlainGregorianDate(u"@#DJULIAN@ 1 JAN 1700"));
    // Words are known in any case and only whole; digits of any script count as digits.
    const struct {
        const char16_t* date;
        // Exact in both directions, unlike the loop: "JA 1850" and "JANU 1850" must be declined
        // although "Jan" is accepted.
        bool plain;
    } verdicts[] = {{u"from 1 Jan 1900 to 2 fEb 1901", true},
                    {u"\u0661\u0662 MAR 1850", true},
                    {u"", true},
                    {u"JANU 1850", false},
                    {u"JA 1850", false},
                    {u"12 M\u00c4R 1850", false},
                    {u"1850?", false},
                    {u"1850\t", false}};
    for (const auto& v : verdicts)
        EXPECT_EQ(PlainGregorianDate(v.date), v.plain) << QString::fromUtf16(v.date).toStdString();
}

TEST(DateFastPath, SortNumbersAreThoseOfTheSortKey)
{
    rw::test::Normaliser n;
    const DatePhrasingOptions options;
    const char* const dates[] = {"12 MAR 1850",
                                 "abt 1850",
                                 "BET 1850 AND 1860",
                                 "FROM 1 JAN 1900 TO 2 feb 1901",
                                 "1850/51",
                                 "EST 1700",
                                 "INT 1850 (in the spring)",
                                 "Bef. 1850",
                                 "AFT 3 JUN 44",
                                 "cal 12 dec 1799",
                                 "44 B.C.",
                                 "MAR 1850",
                                 "Q2 1850",
                                 "2nd quarter 1850",
                                 "1 TSH 5600",
                                 "@#DHEBREW@ 1 TSH 5600",
                                 "@#DJULIAN@ 1 JAN 1700",
                                 "2 VEND 5",
                                 "JANUARY 1850",
                                 "?",
                                 "unknown",
                                 "31 DEC 9999"};
    // Hand-written codes, all without calendar text. No number is fixed for them; the two routines
    // need only agree.
    std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("PARSEFAIL"), {}},
        {QStringLiteral("N0000000000N0000000000"), {}},
        {QStringLiteral("A12"), {}},
        {QStringLiteral("x"), {}},
        {{}, {}}};
    for (const char* d : dates) {
        const QString date = QString::fromUtf8(d);
        const QString alt =
            AlternateCalendarDate(QStringLiteral("I"), 1, date, true, n.context).text;
        const QString code = n.code(date);
        // Each date is tried with both texts, with the code alone and with the calendar text
        // alone. Where alt is empty, the first two pairs are equal and the third is wholly empty.
        cases.push_back({code, alt});
        cases.push_back({code, {}});
        cases.push_back({{}, alt});
    }
    int dated = 0;
    for (const auto& [code, alt] : cases) {
        SCOPED_TRACE((code + QStringLiteral(" | ") + alt).toStdString());
        const qint64 direct = ExtractSortNumber(code, alt, options, n.phrases);
        // toLongLong gives 0 for text that is no number, so an empty key must match a direct
        // result of 0.
        EXPECT_EQ(direct, ExtractDate(code, {}, alt, 6, options, n.phrases).toLongLong());
        dated += direct != 0;
    }
    // The 22 dates give 66 pairs, 71 with the hand-written ones. Two routines that returned 0
    // throughout would agree on all of them, so at least 30 must be non-zero.
    EXPECT_GE(dated, 30);
}
