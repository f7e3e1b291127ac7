/*
 * Pins the colour table that SetRTWVColors returns, first for argument 0 and then for 5 and 9,
 * where the marked colours move towards white. Expected values are fixed numbers, so a change to a
 * base colour or to the rounding of a blend fails here.
 */
#include "display/ColourScheme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace rw;

namespace {

// Red sits in the lowest byte and blue in the third, so RGB(0, 0, 192) is 0xC00000. Parts must
// stay within 0 to 255, or they spill into the next channel.
constexpr ColourValue RGB(int r, int g, int b)
{
    return ColourValue(r) | ColourValue(g) << 8 | ColourValue(b) << 16;
}

TEST(ColourScheme, BaseColoursAndBlends)
{
    const ColourScheme s = SetRTWVColors(0);
    EXPECT_EQ(s.IndiColor, RGB(219, 255, 254));
    EXPECT_EQ(s.SensitiveTextColor, RGB(248, 208, 238));
    EXPECT_EQ(s.PrivateTextColor, RGB(255, 166, 166));
    EXPECT_EQ(s.UnknownSexColor, RGB(235, 235, 235));
    EXPECT_EQ(s.EmphasisTextColor, RGB(0, 0, 192));
    EXPECT_EQ(s.ButtonHover, 0xFFFFC0u);
}

TEST(ColourScheme, ContrastLightensTheMarkedColoursOnly)
{
    const ColourScheme base = SetRTWVColors(0);
    const ColourScheme half = SetRTWVColors(5);
    EXPECT_EQ(half.FamColor, RGB(242, 255, 242));
    // Half way to white with halves rounded up: 0 becomes 128 and 192 becomes 224.
    EXPECT_EQ(half.EmphasisTextColor, RGB(128, 128, 224));
    for (ColourValue ColourScheme::*fixed :
         {&ColourScheme::FormBackColor, &ColourScheme::MaleColor, &ColourScheme::FemaleColor,
          &ColourScheme::UnknownSexColor, &ColourScheme::GridRedColor, &ColourScheme::GridCyanColor,
          &ColourScheme::GridGreenColor})
        EXPECT_EQ(half.*fixed, base.*fixed);
    // Each call starts from the base colours.
    const ColourScheme again = SetRTWVColors(5);
    EXPECT_EQ(std::memcmp(&again, &half, sizeof half), 0);
    // Ninety per cent leaves one tenth of the base colour.
    EXPECT_EQ(SetRTWVColors(9).NeutralColor, BlendColors(RGB(242, 242, 242), 0xFFFFFF, 90));
}

} // namespace
