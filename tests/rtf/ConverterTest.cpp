// The converter as its callers see it: RTF in, note mark-up out.
#include "RtfTestSupport.h"

#include "rtf/NoteMarkup.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace rw {
namespace {

using test::RtfRun;
using test::Visible;

// Colour 1 is the sensitive-mark colour, colour 2 the private-mark colour, 3 yellow.
const QString Colours = QStringLiteral("{\\colortbl ;\\red248\\green208\\blue238;"
                                       "\\red255\\green166\\blue166;\\red255\\green255\\blue0;}");

QString Note(const QString& body)
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n") + Colours +
           QStringLiteral("\r\n\\pard\\f0\\fs20 ") + body + QStringLiteral("\r\n}");
}

struct Case {
    const char* rtf;
    const char* markup; // "\n" stands for CR LF, "{centre}" for the centred table's opening
};

std::string Expected(const char* markup)
{
    QString expected = QString::fromUtf8(markup);
    expected.replace(QStringLiteral("{centre}"), TableOpening(u"center"));
    return expected.toStdString();
}

TEST(RtfConverter, ControlWordsGiveTheirMarkup)
{
    const Case cases[] = {
        {"x \\b\\i both\\b0\\i0  y", "x <i><b>both</i></b> y"},
        {"p \\b bold \\i both\\b0  italic\\i0  plain",
         "p <b>bold <i>both</i></b><i> italic</i> plain"},
        {"\\b\\b x\\b0  y", "<b><b>x</b></b> y"},
        {"\\b bold\\par still", "<b>bold\nstill</b>"},
        {"{\\b a\\par}b", "<b>a</b>\nb"},
        {"a\\up6 b\\up0 c \\super d\\nosupersub e", "a<sup>b</sup>c <sup>d</sup>e"},
        {"x \\sub 2\\nosupersub  \\strike gone\\strike0  \\ul under\\ulnone",
         "x <sub>2</sub> <s>gone</s> <u>under</u>"},
        {"x \\highlight1 s\\highlight0  y \\highlight2 p\\highlight0  z",
         "x <sens>s</sens> y <priv>p</priv> z"},
        {"\\highlight1 s\\highlight2 p\\highlight0", "<sens>s<priv></sens>p</priv>"},
        {"a \\highlight3 yellow\\highlight0  b", "a yellow b"},
        {"\\qc a\\par b\\par\\pard c", "{centre}a\nb</td></tr></table>\nc"},
        {"\\qc\\qr a", "{centre}a</td></tr></table>"},
        {"\\cf1 red\\cf0  black", "red black</font>"},
        {"a\\tab b\\~c\\-d \\lquote q\\rquote  \\ldblquote Q\\rdblquote",
         "a{tab}b c-d \u2018q\u2019 \u201CQ\u201D"},
        {"\\\\ \\{x\\}", "\\ {x}"},
        {"caf\\'e9 \\u1488?\\u-4?", "caf{?} \u05D0\uFFFC"},
        {"{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}one\\par"
         "{\\pntext\\bullet\\tab}two\\par\\pard after",
         "<li>one</li>\n<li>two</li>\nafter"},
        {"text\\par\\par", "text"},
    };
    for (const Case& c : cases) {
        RtfRun run;
        EXPECT_EQ(Visible(run.convert(Note(QString::fromUtf8(c.rtf)))), Expected(c.markup))
            << c.rtf;
        EXPECT_EQ(run.errors(), 0u) << c.rtf;
    }
}

TEST(RtfConverter, LineEndsOnlyWithTheOption)
{
    const QString rtf = QStringLiteral("{\\rtf1 plain \\b bold\\b0  text\\par next\\par}");
    RtfRun run;
    EXPECT_EQ(run.convert(rtf, QStringLiteral("+CR")),
              QStringLiteral("plain <b>bold</b> text\r\nnext"));
    EXPECT_EQ(run.convert(rtf, QString()), QStringLiteral("plain <b>bold</b> textnext"));
    EXPECT_EQ(run.convert(rtf, QStringLiteral("+CR-FF+F=20")), run.convert(rtf));
    // Without the outer braces, and with LF line ends as written on Linux, it is the same.
    EXPECT_EQ(run.convert(QStringLiteral("plain \\b bold\\b0  text\\par next\\par")),
              run.convert(rtf));
    EXPECT_EQ(run.convert(QStringLiteral("{\\rtf1 plain \\b\nbold\\b0\n text\\par\nnext\\par}")),
              run.convert(rtf));
    EXPECT_EQ(run.convert(QString()), QString());
}

TEST(RtfConverter, DestinationsAndPicturesLeaveNoTrace)
{
    RtfRun run;
    EXPECT_EQ(run.convert(Note(QStringLiteral(
                  "a{\\*\\generator Riched20 10.0;}b{\\pict\\wmetafile8\\picw10 0a0b{}0c}c"))),
              QStringLiteral("abc"));
    // A list text outside any group: nothing after it is text, and its list item never opens.
    EXPECT_EQ(run.convert(Note(QStringLiteral("kept \\pntext lost\\par lost too"))),
              QStringLiteral("kept "));
    // A destination word that a cut joins together is found as if it had stood there.
    EXPECT_EQ(run.convert(QStringLiteral("{\\rtf1 a\\inf{\\colortbl;}o b}")),
              run.convert(QStringLiteral("{\\rtf1 a\\info b}")));
    // Open formats close at the end, innermost first.
    EXPECT_EQ(run.convert(Note(QStringLiteral("\\b bold \\i both"))),
              QStringLiteral("<b>bold <i>both</i></b>"));
}

TEST(RtfConverter, DoubleByteFontsShareOnePlaceholderAPair)
{
    const QString fonts = QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                                         "{\\f1\\fnil\\fcharset134 SimSun;}}\r\n");
    RtfRun run;
    EXPECT_EQ(Visible(run.convert(fonts + QStringLiteral("\\f1\\'c4\\'e3\\'ba\\'c3}"))), "{?}{?}");
    EXPECT_EQ(Visible(run.convert(fonts + QStringLiteral("\\f0\\'c4\\'e3\\'ba\\'c3}"))),
              "{?}{?}{?}{?}");
}

TEST(RtfConverter, MixedFontModeMarksEveryFontAndDirectionRun)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset177 David;}}\r\n"
        "\\pard\\f0 A \\rtlch\\f1 \\u1513?\\u1500?\\ltrch\\f0  \\rquote  z\\f0 .}");
    RtfRun run;
    run.settings.pdfFontName = QStringLiteral("MyArialFontNormal");
    EXPECT_EQ(Visible(run.convert(rtf, QStringLiteral("+CR-FF"), true)),
              "{font:0-Arial}A {rtl}{font:177-David}\u05E9\u05DC{ltr}{font:0-Arial} "
              "{font:MyArialFontNormal}\u2019 z.");
    EXPECT_EQ(Visible(run.convert(rtf, QStringLiteral("+CR-FF"), false)),
              "A {rtl}\u05E9\u05DC{ltr} \u2019 z.");
}

// Nothing of one conversion reaches the next: not its tables, not a word still to be skipped,
// not a half-read double-byte character, not the leftovers of a failed one.
TEST(RtfConverter, EveryConversionStartsFresh)
{
    RtfRun run;
    EXPECT_EQ(run.convert(Note(QStringLiteral("\\highlight2 p\\highlight0"))),
              QStringLiteral("<priv>p</priv>"));
    // No colour table here: colour 2 names nothing, so no highlight, and the error is reported.
    EXPECT_EQ(run.convert(QStringLiteral("{\\rtf1 a \\highlight2 b\\highlight0  c}")),
              QStringLiteral("a b c"));
    EXPECT_EQ(run.errors(), 2u);

    EXPECT_EQ(run.convert(Note(QStringLiteral("x{\\*\\pn\\pnlvlblt\\pntxta"))),
              QStringLiteral("x"));
    EXPECT_EQ(run.convert(Note(QStringLiteral("first word"))), QStringLiteral("first word"));

    const QString chinese = QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}"
                                           "\r\n\\f0\\'c4}");
    EXPECT_EQ(Visible(run.convert(chinese)), "{?}");
    EXPECT_EQ(Visible(run.convert(chinese)), "{?}");

    EXPECT_EQ(run.convert(Note(QStringLiteral("a\\up6 b"))), QStringLiteral("a<sup>b</sup>"));
    EXPECT_EQ(run.convert(Note(QStringLiteral("c\\up0 d"))), QStringLiteral("cd"));
}

// A highlight left on at the end is closed there, and colours compare as values, so a mark
// colour whose blue part is below 16 still marks.
TEST(RtfConverter, PrivatePassagesAlwaysClose)
{
    RtfRun run;
    EXPECT_EQ(run.convert(Note(QStringLiteral("public \\highlight2 secret"))),
              QStringLiteral("public <priv>secret</priv>"));
    EXPECT_EQ(run.convert(Note(QStringLiteral("public \\highlight1\\b secret\\par"))),
              QStringLiteral("public <sens><b>secret</sens></b>"));
    EXPECT_EQ(run.convert(Note(QStringLiteral("a\\highlight2"))), QStringLiteral("a<priv></priv>"));
    // The same mark switched on again, directly or after an end with no text between, goes on.
    EXPECT_EQ(
        run.convert(Note(QStringLiteral("{\\highlight2 a}{\\highlight2\\b b}\\highlight0  c"))),
        QStringLiteral("<priv>a<b>b</b></priv> c"));
    EXPECT_EQ(
        run.convert(Note(QStringLiteral("\\highlight2 a\\highlight0\\highlight2 b\\highlight0"))),
        QStringLiteral("<priv>ab</priv>"));
    EXPECT_EQ(run.convert(Note(QStringLiteral("\\highlight2 a\\highlight1\\highlight2 b"))),
              QStringLiteral("<priv>a<sens></sens>b</priv>"));

    run.settings.privateMarkColour = 255 + 166 * 256 + 10 * 65536;
    EXPECT_EQ(run.convert(QStringLiteral("{\\rtf1{\\colortbl ;\\red255\\green166\\blue10;}\r\n"
                                         "a \\highlight1 b\\highlight0  c}")),
              QStringLiteral("a <priv>b</priv> c"));
    EXPECT_EQ(run.errors(), 0u);
}

// The report program reads highlights as nothing at all: the passage keeps its other emphasis and
// no mark, and a highlight naming no colour is no error there.
TEST(RtfConverter, WithoutHighlightMarksEveryHighlightIsReadAndDropped)
{
    RtfRun run;
    run.settings.highlightMarks = false;
    const Case cases[] = {
        {"x \\highlight1 s\\highlight0  y \\highlight2\\b p\\b0\\highlight0  z",
         "x s y <b>p</b> z"},
        {"a\\highlight2", "a"},
        {"a \\highlight b \\highlight9 c", "a b c"},
        {"\\hich a \\highlight0 b", "a b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run.convert(Note(QString::fromUtf8(c.rtf))).toStdString(), Expected(c.markup))
            << c.rtf;
    EXPECT_EQ(run.errors(), 0u);
}

TEST(RtfConverter, ControlsNamingWhatIsNotThereAreReportedAndDropped)
{
    struct Bad {
        const char* rtf;
        const char* markup;
        const char* location;
    };
    const Bad cases[] = {
        {"a \\f7 b", "a b", "Rtf2html3:ProcessWord (\\f7)"},
        {"a \\highlight9 b", "a b", "Rtf2html3:ProcessWord (\\highlight9)"},
        {"a\\u65536?b", "ab", "Rtf2html3:ProcessWord (\\u65536?)"},
        {"a\\u99999999999?b", "ab", "Rtf2html3:ProcessWord (\\u99999999999?)"},
        {"a\\u-0?b", "ab", "Rtf2html3:ProcessWord (\\u-0?)"},
    };
    for (const Bad& c : cases) {
        RtfRun run;
        EXPECT_EQ(run.convert(Note(QString::fromUtf8(c.rtf))).toStdString(), c.markup);
        EXPECT_EQ(run.errors(), 1u) << c.rtf;
        ASSERT_FALSE(run.shell.messages.empty()) << c.rtf;
        EXPECT_TRUE(run.shell.messages.front().text.contains(QString::fromUtf8(c.location)))
            << run.shell.messages.front().text.toStdString();
    }
}

// Outside input: whatever it holds, the text comes back and the controls go, in bounded time.
TEST(RtfConverter, BadInputGivesABoundedResult)
{
    RtfRun run;
    const QString deep = QString(100000, u'{') + QStringLiteral("deep") + QString(100000, u'}');
    const QString deepSkipped = QStringLiteral("a{\\*") + QString(100000, u'{') +
                                QStringLiteral("x") + QString(100000, u'}') + QStringLiteral("}b");
    const QString unclosed = QString(100000, u'{') + QStringLiteral("\\b open");
    QString binary = QStringLiteral("{\\rtf1 a\\bin2147483648 ");
    for (int i = 0; i < 256; ++i)
        binary += QChar(char16_t(i == 0 ? 1 : i));
    binary += QStringLiteral(" b}");
    struct Case {
        QString rtf;
        QString markup;
    };
    const Case cases[] = {
        {deep, QStringLiteral("deep")},
        {deepSkipped, QStringLiteral("ab")},
        {unclosed, QStringLiteral("<b>open</b>")},
        {QStringLiteral("{\\rtf1 end\\'4"), QStringLiteral("end")},
        {QStringLiteral("{\\rtf1 end\\'"), QStringLiteral("end")},
        {QStringLiteral("{\\rtf1 end\\"), QStringLiteral("end\\")},
        {QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}\\f0 kept\\par"),
         QStringLiteral("kept")},
        {QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0; kept"),
         QStringLiteral("kept")},
        {QStringLiteral("Just a note.\nSecond line, 50% <done>."),
         QStringLiteral("Just a note.Second line, 50% <done>.")},
    };
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Visible(run.convert(c.rtf)), Visible(c.markup)) << Visible(c.rtf.left(60));
        EXPECT_LT(clock.elapsed(), 2000) << Visible(c.rtf.left(60));
    }
    // The binary run is read as text: its printable characters stay, nothing breaks.
    const QString markup = run.convert(binary);
    EXPECT_TRUE(markup.startsWith(QStringLiteral("a"))) << Visible(markup);
    EXPECT_TRUE(markup.endsWith(QStringLiteral(" b"))) << Visible(markup);
    EXPECT_LT(markup.size(), binary.size() * 2);
}

TEST(RtfConverter, EndlessSwitchingKeepsTheMarkupBounded)
{
    // Each line switches formats without ever switching them off, or changes colour: the tag
    // state stays bounded, and so does the markup of a line (bench_rtf times it by length).
    QString rtf = QStringLiteral("{\\rtf1{\\colortbl ;\\red1\\green2\\blue3;}\r\n");
    for (int i = 0; i < 5000; ++i)
        rtf += QStringLiteral("\\b\\i\\ul\\strike\\super\\qc\\cf1 w\\i0\\b w\\cf1 x\\up3 y\r\n");
    rtf += u'}';
    RtfRun run;
    EXPECT_LT(run.convert(rtf).size(), rtf.size() * 40);
}

} // namespace
} // namespace rw
