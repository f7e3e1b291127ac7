/*
 * Checks the conversions between a packed colour number, its "#RRGGBB" text and a QColor, first
 * one way at a time against tables, then as round trips. The expected numbers come from rgb(), so
 * both tables rest on red being the lowest byte.
 */
#include "platform/Colours.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace rw;

namespace {
// Puts red in bits 0-7, green in 8-15 and blue in 16-23: rgb(51, 51, 204) is 0xCC3333, though its
// text reads #3333CC. Parts must lie in 0-255, since nothing is masked.
constexpr ColourValue rgb(int red, int green, int blue)
{
    return static_cast<ColourValue>(red | green << 8 | blue << 16);
}
} // namespace

TEST(Colours, HexColorWritesRedFirst)
{
    struct Case {
        // 64 bits wide, so that 0x80000005 stays positive beside a true -1.
        std::int64_t colour;
        const char* text;
    };
    const Case cases[] = {
        {255, "#FF0000"},        {rgb(51, 51, 204), "#3333CC"},   {rgb(0, 0, 128), "#000080"},
        {0, "#000000"},          {rgb(255, 255, 255), "#FFFFFF"}, {ButtonHoverColor, "#C0FFFF"},
        {0x80000005, "#050000"}, // a system colour code: its low 24 bits as if a colour
        {-1, "#FFFFFF"},         // two's complement
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexColor(c.colour), c.text) << c.colour;
}

TEST(Colours, RGBColorReadsEachPartUpToItsFirstNonDigit)
{
    struct Case {
        const char* text;
        ColourValue colour;
    };
    const Case cases[] = {
        {"#3333CC", rgb(51, 51, 204)},
        {"3333cc", rgb(51, 51, 204)},
        {"#000080", rgb(0, 0, 128)},
        {"#FFFFFF", rgb(255, 255, 255)},
        {"##FF", rgb(255, 0, 0)}, // only the red digits; every "#" goes
        {"", 0},
        {"#1Z0000", rgb(1, 0, 0)}, // the red part stops at Z
        {"#Z10000", 0},            // no digit at all
        {"#FF00", rgb(255, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RGBColor(c.text), c.colour) << c.text;
}

TEST(Colours, TextAndValueAreInverse)
{
    for (ColourValue colour : {rgb(1, 2, 3), rgb(254, 0, 17), ButtonHoverColor, 0u, 0xFFFFFFu}) {
        EXPECT_EQ(RGBColor(HexColor(colour)), colour);
        EXPECT_EQ(ColourFromQColor(ColourToQColor(colour)), colour);
    }
    EXPECT_EQ(ColourToQColor(ButtonHoverColor), QColor(192, 255, 255));
}
