/*
 * Checks how stored texts are shortened, cleaned and classified for display. Widths come from a
 * measure that counts characters, so each expected cut can be worked out by hand. The other tests
 * cover dropping a trailing place from an address, telling plain texts and addresses from complex
 * ones, and removing mark-up tags.
 */
#include "display/TextPreviews.h"

#include "DisplayFixture.h"

using namespace rw;
using namespace rw::testing;

namespace {

// One unit a character.
class Characters : public TextMeasure {
public:
    int textWidth(const QString& text) const override { return int(text.size()); }
};

class TextPreviews : public DisplayTest {
protected:
    Characters measure;
};

TEST_F(TextPreviews, PreviewsFitTheirWidth)
{
    // A line break becomes a bar with a space on each side, so the preview stays on one line.
    EXPECT_EQ(TruncateText(d, "Line one\r\nLine two", 40, measure), "Line one | Line two");
    EXPECT_EQ(TruncateText(d, "a <b>bold</b> word", 40, measure), "a bold word");
    EXPECT_EQ(TruncateText(d, "tab\there", 40, measure), "tab    here");
    // Limit 20 - 4: the beginning of 17 characters is too wide.
    EXPECT_EQ(TruncateText(d, "The quick brown fox jumps over", 20, measure),
              "The quick brown ...");
    // The limit is 10 - 4 = 6 characters. With no space to break at, the word itself is cut after
    // 6 letters and the dots follow.
    EXPECT_EQ(TruncateText(d, "Abcdefghijklmnopqrstuvwxyz", 10, measure), "Abcdef...");
    // Too wide right at a space: the letter before it goes.
    EXPECT_EQ(TruncateText(d, "Abcde fghij", 9, measure), "Abcd...");
    EXPECT_EQ(TruncateText(d, "", 10, measure), "");
    // Mark-up between a carriage return and its line feed joins them: the preview ends there.
    EXPECT_EQ(TruncateText(d, "first\r<i></i>\nsecond", 40, measure), "first...");
}

TEST_F(TextPreviews, AddressWithoutItsTrailingPlace)
{
    const QString address = "12 High Street, Leeds, Yorkshire";
    // The place has no space after its comma while the address has one, and they still match. The
    // comma left in front of the place goes too.
    EXPECT_EQ(ExtractAddress(d, address, "Leeds,Yorkshire"), "12 High Street");
    // York occurs inside the address but is not its ending, so nothing is removed.
    EXPECT_EQ(ExtractAddress(d, address, "York"), address);
    EXPECT_EQ(ExtractAddress(d, "12 High Street\r\nLeeds", "Leeds"), "12 High Street");
    EXPECT_EQ(ExtractAddress(d, "Leeds, ", "Leeds"), "");
    // Even without a place to look for, trailing commas, spaces and line breaks are trimmed.
    EXPECT_EQ(ExtractAddress(d, "12 High Street, \r\n", ""), "12 High Street");
}

TEST_F(TextPreviews, SimpleTextsAndComplexAddresses)
{
    EXPECT_TRUE(IsSimpleText(d, ""));
    EXPECT_FALSE(IsSimpleText(d, "two\r\nlines"));
    // Angle brackets used as ordinary signs do not make a text complex; only a real tag, as below,
    // does.
    EXPECT_TRUE(IsSimpleText(d, "a < b > c"));
    EXPECT_FALSE(IsSimpleText(d, "<i>Title</i>"));

    const Row a = t().AddrRecords.append();
    t().AddrRecords[a].AddrText = "12 High Street";
    EXPECT_FALSE(IsComplexAddress(d, a));
    // A filled postcode alone turns a one-line address into a complex one.
    t().AddrRecords[a].Post = "LS1 1AA";
    EXPECT_TRUE(IsComplexAddress(d, a));
    const Row b = t().AddrRecords.append();
    t().AddrRecords[b].AddrText = "12 High Street\r\nLeeds";
    EXPECT_TRUE(IsComplexAddress(d, b));
}

TEST(StripFontCodes, RemovesOnlyTheMarkUpTags)
{
    EXPECT_EQ(StripFontCodes("<sens>x</sens> <priv>y</priv> <sup>2</sup> <u>u</u>"), "x y 2 u");
    EXPECT_EQ(StripFontCodes("<I>kept</I> <q>"), "<I>kept</I> <q>");
    EXPECT_EQ(StripFontCodes("only < here"), "only < here");
}

} // namespace
