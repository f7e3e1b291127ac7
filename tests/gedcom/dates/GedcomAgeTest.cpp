/*
 * Checks the packing of GEDCOM age texts into one number by AgeCodeOf, and the notices FormatAge
 * adds when a text cannot be read. Heads supplies the start of the notice heading, so no real
 * person data is needed.
 */
#include "gedcom/dates/GedcomAge.h"
#include "core/TextLookup.h"
#include "dates/NormDate.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

TEST(GedcomAge, AgeCodes)
{
    // A code is a leading 2, or 1 for < and 3 for >, then three digits each for years, months and
    // days: 12y 3m 4d gives 2 012 003 004. Hence 1000Y does not fit and gives 0, the code for
    // unreadable text. The three age words have negative codes. The type is double because
    // 3060000000 exceeds a signed 32-bit integer.
    const std::pair<const char*, double> cases[] = {
        {"12y 3m 4d", 2012003004.0},
        {"12 YEARS AND 3 MONTHS", 2012003000.0},
        {"2M", 2000002000.0},
        {"10D", 2000000010.0},
        {"<1", 1001000000.0},
        {">60Y", 3060000000.0},
        {"child", -1},
        {"Infant", -2},
        {"STILLBORN", -3},
        {"1 YEAR", 0},
        {"3M2Y", 0},
        {"Y5", 0},
        {"", 0},
        {"1000Y", 0},
        {"-5Y", 0},
        {"99999999999", 0},
        {"  45 ", 2045000000.0},
        {"1,5", 0},
        {"2Y, 3M", 2002003000.0},
        {"<", 0},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(AgeCodeOf(QString::fromLatin1(text)), code) << text;
}

class Heads : public NormDateServices {
public:
    QString noticeHead(const QString& kind, int index) const override
    {
        // Returns the heading without its colon, which FormatAge appends from its own argument.
        return QStringLiteral("Individual %1%2").arg(kind).arg(index);
    }
};

TEST(GedcomAge, UnreadableAgeNotice)
{
    const Heads heads;
    const TextLookup gui;
    const FormatAgeResult r =
        FormatAge(7, QStringLiteral("1 YEAR"), heads, QStringLiteral(":"), gui);
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(r.notices.size(), 3);
    EXPECT_EQ(r.notices[0], QStringLiteral("Individual I7:"));
    EXPECT_EQ(r.notices[1], QStringLiteral("      Uninterpretable GEDCOM age: \"1 YEAR\""));
    EXPECT_EQ(r.notices[2], QStringLiteral("      It has been ignored."));
    // A readable age must leave the notice list empty.
    EXPECT_TRUE(
        FormatAge(7, QStringLiteral("12"), heads, QStringLiteral(":"), gui).notices.isEmpty());
}

} // namespace
