// Charts on the Word target: the boxes and lines are shapes anchored where the chart writer put
// them; a line printed on a page of boxes stands there too (the heading of a page's second
// tree), while the text of a chart of lines alone flows; the pages begun are counted.
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputSettings.h"
#include "output/docx/DocxTarget.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace rw {
namespace {

QByteArray Body(const QString& docx)
{
    QProcess p;
    p.start(QStringLiteral("unzip"),
            {QStringLiteral("-p"), docx, QStringLiteral("word/document.xml")});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// Whether the text stands inside a text box of the body.
bool InTextBox(const QByteArray& body, const QByteArray& text)
{
    const qsizetype at = body.indexOf(text);
    EXPECT_GE(at, 0) << text.constData();
    return body.lastIndexOf("<w:txbxContent>", at) > body.lastIndexOf("</w:txbxContent>", at);
}

// A Word document with its output layer, to draw on.
struct ChartDocument {
    QTemporaryDir dir;
    RunContext context;
    OutputSettings settings;
    QString path = dir.filePath(QStringLiteral("chart.docx"));
    DocxTarget target{path, DocxPageSetupFrom(settings), settings};
    AttPrimitives out{context, settings, target};
};

TEST(DocxChart, ALineOnAPageOfBoxesStandsWhereTheChartPutIt)
{
    ChartDocument document;
    const OutputSettings& settings = document.settings;
    const QString& path = document.path;
    DocxTarget& target = document.target;
    EXPECT_EQ(target.printerPage(), 1);

    // A chart of lines and text alone (the descendants): its text flows from page to page.
    target.printParagraph(QStringLiteral("Descendants heading"), true, false);
    target.drawHorLine(0, 500, 100);
    target.printParagraph(QStringLiteral("A descendant"), false, false);
    target.newPage();
    EXPECT_EQ(target.printerPage(), 2);

    // Two trees on a page: the first heading flows at the top, the second stands half a page
    // down, over the boxes of its tree.
    target.printParagraph(QStringLiteral("1. First tree"), true, false);
    target.drawBox(10, 600, 110, 560);
    target.setCurrentY(380);
    target.printParagraph(QStringLiteral("2. Second tree"), true, false);
    target.drawBox(10, 300, 110, 260);
    target.endDoc(true);

    const QByteArray body = Body(path);
    ASSERT_FALSE(body.isEmpty());
    EXPECT_FALSE(InTextBox(body, "Descendants heading"));
    EXPECT_FALSE(InTextBox(body, "A descendant"));
    EXPECT_FALSE(InTextBox(body, "1. First tree"));
    EXPECT_TRUE(InTextBox(body, "2. Second tree"));
    // Its box is anchored 380 points below the text area's top: the top margin and 380.
    const qint64 top = qint64(std::lround((DocxPageSetupFrom(settings).marginTop + 380) * 12700));
    const qsizetype heading = body.indexOf("2. Second tree");
    const qsizetype anchor = body.lastIndexOf("<wp:anchor", heading);
    EXPECT_TRUE(body.mid(anchor, heading - anchor)
                    .contains("<wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
                              QByteArray::number(top) + "</wp:posOffset>"))
        << body.mid(anchor, 600).constData();
}

// The paragraph of the body that holds the text: from its start tag to its end.
QByteArray ParagraphOf(const QByteArray& body, const QByteArray& text)
{
    const qsizetype at = body.indexOf(text);
    const qsizetype start = std::max(body.lastIndexOf("<w:p>", at), body.lastIndexOf("<w:p ", at));
    const qsizetype end = body.indexOf("</w:p>", at);
    return at < 0 || start < 0 || end < 0 ? QByteArray() : body.mid(start, end - start);
}

// The lines anchored in a paragraph: what each is measured from and where its top and bottom
// stand, in points (an upright line is a level one turned a quarter round its middle).
struct LineSpan {
    QByteArray from;
    float top = 0, bottom = 0;
    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

std::vector<LineSpan> LineSpans(const QByteArray& paragraph)
{
    std::vector<LineSpan> spans;
    static const QRegularExpression line(
        QStringLiteral("<wp:positionV relativeFrom=\"(\\w+)\"><wp:posOffset>(-?\\d+)</wp:posOffset>"
                       "</wp:positionV><wp:extent cx=\"(\\d+)\" cy=\"(\\d+)\"/>.*?<a:xfrm( rot)?"));
    const QString text = QString::fromUtf8(paragraph);
    for (auto m = line.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        const auto points = [&](int k) {
            return std::round(found.captured(k).toFloat() / 12700 * 100) / 100;
        };
        const float offset = points(2), across = points(3), down = points(4);
        const bool turned = !found.captured(5).isEmpty();
        spans.push_back({found.captured(1).toUtf8(), turned ? offset - across / 2 : offset,
                         turned ? offset + across / 2 : offset + down});
    }
    return spans;
}

// A chart's row is a paragraph that the word processor places: the connectors drawn with it
// stand in that paragraph, measured from its top, whatever the pen said; its lines are as high
// as the chart counts them, and the row leaves the pen where it found it. A line drawn outside
// a row stays anchored to the page.
TEST(DocxChart, ARowsConnectorsStandInItsParagraphFromItsTop)
{
    ChartDocument document;
    const OutputSettings& settings = document.settings;
    const QString& path = document.path;
    DocxTarget& target = document.target;
    const float SH = target.scaleHeight();

    target.printParagraph(QStringLiteral("Descendants heading"), true, false);
    for (const float top : {100.0f, 250.0f}) { // the pen, wherever it stands, is the row's top
        target.setCurrentY(top);
        target.beginChartRow(12);
        target.setParagraphIndents(0, 30, 0);
        target.printParagraph(QStringLiteral("Row at %1").arg(top), false, false);
        EXPECT_EQ(target.currentY(), top + 12);
        target.drawVertLine(20, SH - top, SH - top - 12, false);    // through the row
        target.drawHorLine(20, SH - top - 6, 28);                   // its tick, half way down
        target.drawVertLine(10, SH - top + 30, SH - top - 6, true); // up from rows above
        target.endChartRow();
        EXPECT_EQ(target.currentY(), top);
    }
    target.drawHorLine(0, SH - 400, 100);
    target.printParagraph(QStringLiteral("After the rows"), false, false);
    target.endDoc(true);

    const QByteArray body = Body(path);
    for (const QByteArray row : {"Row at 100", "Row at 250"}) {
        const QByteArray paragraph = ParagraphOf(body, row);
        EXPECT_TRUE(paragraph.contains("<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>"))
            << paragraph.left(400).constData();
        const std::vector<LineSpan> expected{
            {"paragraph", 0, 12}, {"paragraph", 6, 6}, {"paragraph", -30, 6}};
        EXPECT_EQ(LineSpans(paragraph), expected) << row.constData();
    }
    // Outside a row: the page's, as before, in a paragraph of its own.
    const qsizetype last = body.lastIndexOf("<wp:positionV");
    EXPECT_GT(last, body.indexOf("Row at 250"));
    const float top = DocxPageSetupFrom(settings).marginTop + 400;
    EXPECT_EQ(LineSpans(body.mid(last)).front(), (LineSpan{"page", top, top}));
    EXPECT_TRUE(LineSpans(ParagraphOf(body, "After the rows")).empty());
}

// The paragraphs of the text box that holds the text, each as its runs: the text and whether
// it is bold and italic ("b", "i").
std::vector<std::vector<std::pair<QString, QString>>> BoxParagraphs(const QByteArray& body,
                                                                    const QByteArray& text)
{
    const qsizetype at = body.indexOf(text);
    const qsizetype start = body.lastIndexOf("<w:txbxContent>", at);
    const qsizetype end = body.indexOf("</w:txbxContent>", at);
    const QString box = QString::fromUtf8(body.mid(start, end - start));
    std::vector<std::vector<std::pair<QString, QString>>> paragraphs;
    static const QRegularExpression paragraph(QStringLiteral("<w:p>(.*?)</w:p>"));
    static const QRegularExpression run(QStringLiteral("<w:r>(.*?)</w:r>"));
    static const QRegularExpression shown(QStringLiteral("<w:t[^>]*>([^<]*)</w:t>"));
    for (auto p = paragraph.globalMatch(box); p.hasNext();) {
        paragraphs.emplace_back();
        const QString content = p.next().captured(1);
        for (auto r = run.globalMatch(content); r.hasNext();) {
            const QString piece = r.next().captured(1);
            QString style;
            if (piece.contains(QStringLiteral("<w:b/>")))
                style += u'b';
            if (piece.contains(QStringLiteral("<w:i/>")))
                style += u'i';
            paragraphs.back().push_back({shown.match(piece).captured(1), style});
        }
    }
    return paragraphs;
}

// A person's box as the chart writer fills it, a row at a time and each row's pieces side by
// side at one height: every row is a line of the box's text, each piece in its own style (the
// names and dates bold, the report number italic), the pieces of a row joined as they stand.
TEST(DocxChart, ABoxsRowsAreItsLinesInTheirOwnStyles)
{
    ChartDocument document;
    AttPrimitives& out = document.out;
    out.AttActionDrawBox(100, 500, 200, 440); // from x 100, 292 to 352 down the text area
    const float top = document.target.scaleHeight() - 500;
    struct Piece {
        const char* text;
        bool bold, italic;
    };
    const std::vector<std::vector<Piece>> rows{
        {{"Mary Ann", true, false}},
        {{"Jones", true, false}},
        {{"1902-1980", true, false}},
        {{"=", false, false}, {"12", false, false}, {" ", false, false}, {"3", false, true}},
    };
    float y = top + 4;
    for (const std::vector<Piece>& row : rows) {
        float x = 120;
        for (const Piece& piece : row) {
            const QString text = QString::fromLatin1(piece.text);
            out.AttSetFontBold(piece.bold);
            out.AttSetFontItalic(piece.italic);
            out.AttSetCurrentX(x);
            out.AttSetCurrentY(y);
            out.AttActionPrintOutNoLF(text);
            x += out.AttGetTextWidth(text);
        }
        y += 12;
    }
    out.AttSetFontBold(false);
    out.AttSetFontItalic(false);
    document.target.endDoc(true);

    const auto paragraphs = BoxParagraphs(Body(document.path), "Mary Ann");
    using Runs = std::vector<std::pair<QString, QString>>;
    ASSERT_EQ(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0], (Runs{{"Mary Ann", "b"}}));
    EXPECT_EQ(paragraphs[1], (Runs{{"Jones", "b"}}));
    EXPECT_EQ(paragraphs[2], (Runs{{"1902-1980", "b"}}));
    EXPECT_EQ(paragraphs[3], (Runs{{"=12 ", ""}, {"3", "i"}}));
}

} // namespace
} // namespace rw
