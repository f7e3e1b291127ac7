// The pieces of mark-up of the HTML site: escaping, the web addresses that may become links,
// file references and the family-tree cells.
#include "output/html/HtmlMarkup.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace rw {
namespace {

TEST(HtmlEscaped, DataNeverBecomesMarkup)
{
    EXPECT_EQ(HtmlEscaped(u"Smith <Smyth> & \"Jones\" 'x'"),
              QStringLiteral("Smith &lt;Smyth&gt; &amp; &quot;Jones&quot; &#39;x&#39;"));
    EXPECT_EQ(HtmlEscaped(u"&amp;"), QStringLiteral("&amp;amp;")); // escaped once, as data
    // The literal is split after each escape because a hex escape takes in all the hex digits that
    // follow: "\x01b" would be the one character 0x1B. Control characters are dropped, not
    // escaped.
    EXPECT_EQ(HtmlEscaped(QStringLiteral("a\x01"
                                         "b\x07"
                                         "c")),
              QStringLiteral("abc"));
}

TEST(IsSafeWebAddress, OnlyWebAndMailAddresses)
{
    // An accepted scheme alone is not enough: something must follow it, and a space or a double
    // quote inside the address refuses it.
    const struct {
        const char16_t* address;
        bool safe;
    } cases[] = {
        {u"http://example.com/a?b=1&c=2", true},
        {u"https://example.com", true},
        {u"mailto:anna@example.com", true},
        {u"javascript:alert(1)", false},
        {u"JAVASCRIPT:alert(1)", false},
        {u"data:text/html,<script>", false},
        {u"file:///etc/passwd", false},
        {u"vbscript:x", false},
        {u"http://", false},
        {u"http://exa mple.com", false},
        {u"http://example.com/\"onmouseover=\"x", false},
        {u"mailto:", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeWebAddress(c.address), c.safe)
            << QString::fromUtf16(c.address).toStdString();
}

QString WithURLLinks(QStringView text)
{
    QString html;
    AppendURLLinks(html, text);
    return html;
}

TEST(AppendURLLinks, LinksWebAddressesAndEscapesTheRest)
{
    const struct {
        const char16_t* text;
        const char16_t* html;
    } cases[] = {
        {u"See www.example.com.",
         u"See <a href=\"http://www.example.com\" target=\"_blank\" rel=\"noopener\">"
         u"www.example.com</a>."},
        {u"(http://a.org/x) and https://b.org",
         u"(<a href=\"http://a.org/x\" target=\"_blank\" rel=\"noopener\">http://a.org/x</a>) "
         u"and <a href=\"https://b.org\" target=\"_blank\" rel=\"noopener\">https://b.org</a>"},
        {u"mail mailto:a@b.org!",
         u"mail <a href=\"mailto:a@b.org\" target=\"_blank\" rel=\"noopener\">mailto:a@b.org</a>!"},
        {u"HTTP://A.ORG stays", u"HTTP://A.ORG stays"},
        {u"javascript:alert('x') <b>", u"javascript:alert(&#39;x&#39;) &lt;b&gt;"},
        {u"http://a.org/?q=<script>",
         u"<a href=\"http://a.org/?q=\" target=\"_blank\" rel=\"noopener\">http://a.org/?q=</a>"
         u"&lt;script&gt;"},
        {u"http://", u"http://"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithURLLinks(c.text), QString::fromUtf16(c.html))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(AppendURLLinks, TenThousandAddressesInOnePass)
{
    QString note;
    for (int i = 0; i < 10000; ++i)
        note += QStringLiteral("http://example.com/%1 ").arg(i);
    QElapsedTimer clock;
    clock.start();
    const QString html = WithURLLinks(note);
    // The bound is generous for one pass over the note's 238,890 characters, but tight for work
    // that grows with the square of the length. The count below shows that the speed is not had by
    // skipping addresses.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(html.count(QStringLiteral("<a href=")), 10000);
}

TEST(URLTrimPunc, SentencePunctuationGoes)
{
    // Two marks go, the full stop and then the bracket, so trimming a single character would not
    // do.
    EXPECT_EQ(URLTrimPunc(QStringLiteral("http://a.org).")), QStringLiteral("http://a.org"));
    // French separators carry a no-break space: a trailing ":" stays.
    EXPECT_EQ(URLTrimPunc(QStringLiteral("http://a.org:"), u"\u00A0:", u"\u00A0;"),
              QStringLiteral("http://a.org:"));
}

TEST(HTMLSrcFileEncode, FileUrlsAndRelativeNames)
{
    EXPECT_EQ(HTMLSrcFileEncode(QStringLiteral("photo 1.jpg")), QStringLiteral("photo%201.jpg"));
    // A literal percent sign is itself encoded, or a browser would try to decode it with what
    // follows; a raw '#' would begin a fragment. The slash stays, as it parts folder from file.
    EXPECT_EQ(HTMLSrcFileEncode(QStringLiteral("a%/b#c.jpg")), QStringLiteral("a%25/b%23c.jpg"));
    // The name is percent-encoded as UTF-8, so ß gives two bytes. The ampersand is written as an
    // entity rather than as %26, which makes the result ready for an attribute.
    EXPECT_EQ(HTMLSrcFileEncode(QStringLiteral("/home/anna/Bilder/Groß & Klein.jpg")),
              QStringLiteral("file:///home/anna/Bilder/Gro%C3%9F%20&amp;%20Klein.jpg"));
    EXPECT_EQ(HTMLSrcFileEncode(QStringLiteral("C:\\Photos\\x y.jpg")),
              QStringLiteral("file:///C:/Photos/x%20y.jpg"));
    EXPECT_EQ(HTMLSrcFileEncode(QStringLiteral("http://a.org/x.jpg")),
              QStringLiteral("http://a.org/x.jpg"));
    // A web address with a quote in it gives an empty result, while a file name with one, as in
    // the next case, is encoded and kept.
    EXPECT_EQ(HTMLSrcFileEncode(QStringLiteral("http://a.org/\"><script>")), QString());
    EXPECT_EQ(HTMLSrcFileEncode(QStringLiteral("x\"onerror=\"y.jpg")),
              QStringLiteral("x%22onerror%3D%22y.jpg"));
}

TEST(HTMLCell, WorkedResults)
{
    // The written width is the given one plus 2, less 1 for each bordered left or right side: 100
    // without borders gives 102, "RB" turns 49 into 50, and a full box leaves 100. Capital letters
    // draw solid lines and small ones dashed; in "Tt" the dashed line wins. All four sides
    // together shorten to the same style as "A". Case matters elsewhere too: "C" aligns left and
    // "a" draws nothing.
    const struct {
        const char16_t* align;
        const char16_t* colour;
        const char16_t* borders;
        int width;
        const char16_t* result;
    } cases[] = {
        {u"c", u"", u"", 1, u" align=\"center\" width=\"3\""},
        {u"c", u"", u"", 100, u" align=\"center\" width=\"102\""},
        {u"c", u"#E1F0FF", u"A", 100,
         u" align=\"center\" bgcolor=\"#E1F0FF\" width=\"100\" style=\"border-style: solid; "
         u"border-width: 1px\""},
        {u"c", u"", u"TBLR", 100,
         u" align=\"center\" width=\"100\" style=\"border-style: solid; border-width: 1px\""},
        {u"c", u"", u"lT", 2,
         u" align=\"center\" width=\"3\" style=\" border-top-style: solid; border-top-width: "
         u"1px; border-left-style: dashed; border-left-width: 1px\""},
        {u"l", u"", u"RB", 49,
         u" align=\"left\" width=\"50\" style=\" border-bottom-style: solid; "
         u"border-bottom-width: 1px; border-right-style: solid; border-right-width: 1px\""},
        {u"c", u"", u"Tt", 10,
         u" align=\"center\" width=\"12\" style=\" border-top-style: dashed; border-top-width: "
         u"1px\""},
        {u"C", u"", u"a", 10, u" align=\"left\" width=\"12\""},
        {u"", u"", u"", 10, u" width=\"12\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLCell(c.align, c.colour, c.borders, c.width), QString::fromUtf16(c.result))
            << QString::fromUtf16(c.borders).toStdString();
}

TEST(HexColor, RedInTheLowByte)
{
    // The low byte is written first: 0xFFF0E1 holds E1, F0 and FF from the bottom up. The next
    // value reads the same in either order, so it is this case and the last that fix the order.
    EXPECT_EQ(HexColor(0xFFF0E1), QStringLiteral("#E1F0FF"));
    EXPECT_EQ(HexColor(0xFFEAFF), QStringLiteral("#FFEAFF"));
    EXPECT_EQ(HexColor(0x0000FF), QStringLiteral("#FF0000"));
}

} // namespace
} // namespace rw
