/*
 * Sends GEDCOM date texts through AlternateCalendarDate and compares the text and notices that
 * come back. Reader passes the conversion context of the shared Normaliser and a fixed record,
 * individual 3, so notices are headed I3. The tests go from texts that name their calendar in an
 * escape, through texts whose calendar is inferred from the month codes, to the two calendars that
 * are reported without being converted.
 */
#include "gedcom/dates/AltCalendarDate.h"
#include "dates/DateTestSupport.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

struct Reader : rw::test::Normaliser {
    // With apparent set, a text without an escape is tested for Hebrew and French Republican month
    // codes; without it such a text gives no result and no notice.
    AltCalendarResult read(const QString& text, bool apparent = true)
    {
        return AlternateCalendarDate(QStringLiteral("I"), 3, text, apparent, context);
    }
};

TEST(AltCalendarDate, ResultForms)
{
    // After its letter a code holds two digits of day, two of month and four of year, and months
    // of these calendars carry an added 50: 15 NSN 5600, the eighth month, becomes 15, 58, 5600. A
    // date that cannot be read, such as 32 JAN, comes back quoted instead, and an escape in lower
    // case or with an unlisted suffix gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"@#DGREGORIAN@ 5 MAR 1800", "Gregorian: 5 MAR 1800"},
        {"@#DJULIAN@ 1 JAN 1700", "Julian: E0151170000N0000000000"},
        {"@#DHEBREW@ 15 NSN 5600", "Hebrew: E1558560000N0000000000"},
        {"@#DHEBREW/Y@ 15 NSN 5600", "Hebrew/y: E1558560000N0000000000"},
        {"@#DHEBREW/YN@ FROM 1 TSH 5600 TO 2 TSH 5600", "Hebrew/yn: F0151560000U0251560000"},
        {"@#DHEBREW/NY@ 1 TSH 5600", "Hebrew/ny: E0151560000N0000000000"},
        {"@#DFRENCH R@ 1 VEND 12", "French Republican: E0151001200N0000000000"},
        {"@#DJULIAN@ 32 JAN 1700", "'32 JAN 1700'"},
        {"@#DJULIAN@ 12 MAR", "'12 MAR'"},
        {"@#DROMAN@ 5 MAR 1800", "Roman: '5 MAR 1800'"},
        {"@#DUNKNOWN@ 5 MAR 1800", "Unknown calendar: '5 MAR 1800'"},
        {"@#djulian@ 1 JAN 1700", ""},
        {"@#DHEBREW/NN@ 1 TSH 5600", ""},
        {"5 MAR 1800", ""},
    };
    for (const auto& [in, out] : cases) {
        Reader r;
        EXPECT_EQ(r.read(QString::fromLatin1(in)).text, QString::fromLatin1(out)) << in;
    }
    Reader r;
    // An escape with no date behind it also gives an empty text, so dateTextEmptied is what tells
    // this case apart.
    const AltCalendarResult alone = r.read(QStringLiteral(" @#DGREGORIAN@ "));
    EXPECT_TRUE(alone.dateTextEmptied);
    EXPECT_EQ(alone.text, QString());
}

TEST(AltCalendarDate, ApparentCalendars)
{
    Reader r;
    AltCalendarResult a = r.read(QStringLiteral("15 NSN 5600"));
    EXPECT_EQ(a.text, QStringLiteral("Hebrew: E1558560000N0000000000"));
    // The size is asserted first because the next lines index into the list.
    ASSERT_EQ(a.notices.size(), 3);
    EXPECT_EQ(a.notices[0], QStringLiteral("Individual I3:"));
    EXPECT_EQ(a.notices[1], QStringLiteral("     Date appears to be Hebrew: \"15 NSN 5600\":"));
    EXPECT_EQ(a.notices[2], QStringLiteral("     It will be processed as such."));

    a = r.read(QStringLiteral("15 NSN 5600"), false);
    EXPECT_EQ(a.text, QString());
    EXPECT_TRUE(a.notices.isEmpty());

    // A Hebrew and a French Republican code: Hebrew wins.
    a = r.read(QStringLiteral("1 TSH VEND 5600"));
    // value(1) yields an empty string when the list is too short, so a missing notice fails the
    // check without an out-of-range access.
    EXPECT_TRUE(a.notices.value(1).contains(QStringLiteral("Hebrew")));
    a = r.read(QStringLiteral("3 BRUM 12"));
    EXPECT_EQ(a.text, QStringLiteral("French Republican: E0352001200N0000000000"));
    // An escape already there is not tested for apparent months.
    a = r.read(QStringLiteral("@#DHEBREW/Y@ 15 NSN 5600"));
    EXPECT_TRUE(a.notices.isEmpty());
}

TEST(AltCalendarDate, RomanAndUnknownNotices)
{
    Reader r;
    AltCalendarResult a = r.read(QStringLiteral("@#DROMAN@ 5 MAR 1800"));
    ASSERT_EQ(a.notices.size(), 3);
    EXPECT_EQ(a.notices[1], QStringLiteral("     Roman Calendar date: \"@#DROMAN@ 5 MAR 1800\":"));
    EXPECT_EQ(a.notices[2], QStringLiteral("     This will be reported as: '5 MAR 1800 (Roman)'."));
    a = r.read(QStringLiteral("@#DUNKNOWN@ 5 MAR 1800"));
    ASSERT_EQ(a.notices.size(), 3);
    EXPECT_EQ(a.notices[1], QStringLiteral("Unknown Calendar date: \"@#DUNKNOWN@ 5 MAR 1800\":"));
    EXPECT_EQ(a.notices[2],
              QStringLiteral("     This will be reported as: '5 MAR 1800 (Unknown calendar)'."));
}

} // namespace
