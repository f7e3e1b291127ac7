// The scanner: line and token splitting, group cutting and the two tables.
#include "RtfTestSupport.h"

#include "rtf/RtfScanning.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(RtfScanning, TrimAllTakesOnlyLineEnds)
{
    EXPECT_EQ(TrimAll(u"\r\nab\r"), u"ab");
    EXPECT_EQ(TrimAll(u"ab \r\n"), u"ab ");
    EXPECT_EQ(TrimAll(u"\n\r\n\r"), u"");
}

TEST(RtfScanning, LinesSplitAtCrLfAndEmptyLinesVanish)
{
    QStringView rest = u"abc";
    EXPECT_EQ(NabNextLine(rest), u"abc");
    EXPECT_TRUE(rest.isEmpty());
    rest = u"ab\r\n\r\ncd";
    EXPECT_EQ(NabNextLine(rest), u"ab");
    EXPECT_EQ(rest, u"cd");
    // Every lone CR or LF becomes a pair, so that RTF written on Linux splits the same way.
    EXPECT_EQ(NormaliseLineEnds(QStringLiteral("a\nb\rc\r\nd")),
              QStringLiteral("a\r\nb\r\nc\r\nd"));
}

TEST(RtfScanning, TokensOffTheFrontOfALine)
{
    struct Case {
        const char16_t* line;
        const char16_t* token;
        const char16_t* rest;
    };
    const Case cases[] = {
        {u"\\u1234?abc", u"\\u1234?", u"abc"},
        {u"\\u-3?x", u"\\u-3?", u"x"},
        // The fallback of a Unicode character is one RTF character: a byte escape counts as one,
        // and the space that ends the number is no fallback.
        {u"\\u1234\\'3fabc", u"\\u1234\\'3f", u"abc"},
        {u"\\u1234 ?abc", u"\\u1234 ?", u"abc"},
        {u"\\u1234", u"\\u1234", u""},
        {u"\\lquote  x", u"\u2018", u" x"},
        {u"\\rdblquote x", u"\u201D", u"x"},
        {u"\\rtlch\\f1", u"\x02", u"\\f1"},
        {u"\\ltrch x", u"\x03", u"x"},
        {u"abc}", u"abc", u"}"},
        {u"abc}}", u"abc", u"}}"},
        {u"}x", u"}", u"x"},
        {u"{\\b x", u"{", u"\\b x"},
        {u"\\'e9t\\'e9", u"\\'e9", u"t\\'e9"},
        {u"\\'4", u"\\'4", u""},
        {u"\\\\x", u"\\\\", u"x"},
        {u"\\{x", u"\\{", u"x"},
        {u"\\~x", u" ", u"x"},
        {u"\\_x", u"-", u"x"},
        {u"\\b0 text\\par", u"\\b0", u"text\\par"},
        {u"\\b0  text", u"\\b0", u" text"},
        {u"text runs on\\par", u"text runs on", u"\\par"},
        {u"\\pict{x", u"\\pict", u"{x"},
        {u"\\par", u"\\par", u""},
    };
    for (const Case& c : cases) {
        QStringView line(c.line);
        const QStringView token = NabNextWord(line);
        EXPECT_EQ(token, QStringView(c.token)) << QString::fromUtf16(c.line).toStdString();
        EXPECT_EQ(line, QStringView(c.rest)) << QString::fromUtf16(c.line).toStdString();
    }
}

TEST(RtfScanning, SplittingALineNeverLosesOrRepeatsACharacter)
{
    const QString line = QStringLiteral("{\\b\\i x}\\'41\\u66?C\\\\\\{ text\\par\\pard}}");
    QString joined;
    QStringView rest(line);
    int tokens = 0;
    while (!rest.isEmpty() && tokens < 100) {
        const QStringView token = NabNextWord(rest);
        ASSERT_FALSE(token.isEmpty());
        joined += token;
        ++tokens;
    }
    EXPECT_EQ(joined, QStringLiteral("{\\b\\ix}\\'41\\u66?C\\\\\\{ text\\par\\pard}}"));
}

TEST(RtfScanning, GroupsAreCutWithTheirBraces)
{
    QString text = QStringLiteral("x{\\fonttbl{\\f0 A;}}y");
    EXPECT_EQ(NabSection(text, text.indexOf(u"\\fonttbl")), QStringLiteral("{\\fonttbl{\\f0 A;}}"));
    EXPECT_EQ(text, QStringLiteral("xy"));

    // A brace at the very start or end of the text stays there.
    text = QStringLiteral("{\\info x}y");
    EXPECT_EQ(NabSection(text, 1), QStringLiteral("\\info x}"));
    EXPECT_EQ(text, QStringLiteral("{y"));
    text = QStringLiteral("a{\\info x}");
    EXPECT_EQ(NabSection(text, 2), QStringLiteral("{\\info x"));
    EXPECT_EQ(text, QStringLiteral("a}"));
}

TEST(RtfScanning, AGroupThatNeverClosesLeavesTheTextAfterIt)
{
    QString text = QStringLiteral("\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}\\f0 Hello\\par");
    EXPECT_EQ(NabSection(text, text.indexOf(u"\\fonttbl")),
              QStringLiteral("{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}"));
    EXPECT_EQ(text, QStringLiteral("\\rtf1\\f0 Hello\\par"));
    // Without an inner group only the word goes.
    text = QStringLiteral("a{\\colortbl;\\red1\\green2\\blue3;");
    EXPECT_EQ(NabSection(text, 2), QStringLiteral("{\\colortbl"));
    EXPECT_EQ(text, QStringLiteral("a;\\red1\\green2\\blue3;"));
}

TEST(RtfScanning, ColourTableGivesColourValues)
{
    const ColourTable table = GetColorTable(
        u"{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue255;\\red0\\green0\\blue7;}");
    ASSERT_EQ(table.size(), 4u);
    EXPECT_FALSE(table[0].has_value());
    EXPECT_EQ(table[1], 0x0000FFu);
    EXPECT_EQ(table[2], 0xFF8000u);
    EXPECT_EQ(table[3], 0x070000u); // blue below 16 is a colour like any other
    // A part past 255 makes no colour; a table without its end gives only the automatic entry.
    EXPECT_EQ(GetColorTable(u"{\\colortbl;\\red300\\green0\\blue0;}"),
              (ColourTable{std::nullopt, std::nullopt}));
    EXPECT_EQ(GetColorTable(u"{\\colortbl;\\red3\\green0\\blue0"), ColourTable{std::nullopt});
}

TEST(RtfScanning, FontTableGivesCharacterSetsAndKeys)
{
    test::RtfRun run;
    FontTable table = GetFontTable(u"{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil Symbol;}}",
                                   run.context.errorReporter());
    EXPECT_EQ(table.charsets, (std::vector<QString>{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(table.keys, (std::vector<QString>{QStringLiteral("0-Arial"), QString()}));

    // Written over several lines, with a file name part.
    table = GetFontTable(u"{\\fonttbl{\\f0\\fswiss\\fcharset177 David;}\r\n"
                         u"{\\f1\\fnil\\fcharset134 {\\*\\fname SimSun;}SimSun;}}",
                         run.context.errorReporter());
    EXPECT_EQ(table.charsets, (std::vector<QString>{QStringLiteral("177"), QStringLiteral("134")}));
    EXPECT_EQ(table.keys[0], QStringLiteral("177-David"));
    EXPECT_EQ(run.errors(), 0u);

    // Fonts numbered with a gap: the reading ends there, and says so.
    table = GetFontTable(u"{\\fonttbl{\\f0\\fcharset0 A;}{\\f5\\fcharset0 B;}{\\f1\\fcharset0 C;}}",
                         run.context.errorReporter());
    EXPECT_EQ(table.keys, (std::vector<QString>{QStringLiteral("0-A"), QString(), QString()}));
    EXPECT_EQ(run.errors(), 1u);
}

} // namespace
} // namespace rw
