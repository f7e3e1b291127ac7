// Recorded objects, layers and layout regions: which pages paint an object, the optional
// content groups, and the operators of spaces and table cells.
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

// The decoded content of every page, in order.
QList<QByteArray> PageContents(const QTemporaryDir& dir, const QString& file)
{
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    RunTool(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", file, plain});
    // qpdf lists the content streams of each page below a "content:" heading, and the \s+ of the
    // pattern spans the line break between them. One match per heading gives one entry per page,
    // provided a page has a single content stream.
    const QByteArray pages = RunTool(QStringLiteral("qpdf"), {"--show-pages", file}).out;
    QList<QByteArray> contents;
    QRegularExpression re(QStringLiteral("content:\\s+(\\d+) 0 R"));
    for (auto it = re.globalMatch(QString::fromLatin1(pages)); it.hasNext();)
        contents << QpdfStream(file, it.next().captured(1).toInt());
    return contents;
}

} // namespace

TEST(PdfLayout, RecordedObjectsPaintOnTheirPages)
{
    // The options are flags, and the expected pages show their effect in a document of five: 1 is
    // the first page, 2 the even and 4 the odd pages, 8 takes the first page out again, and 16
    // paints the object after the page's own content. So 4 + 8 gives pages 3 and 5, and 0 gives
    // none.
    const struct {
        int options;
        QList<int> pages;
        bool onTop;
    } cases[] = {
        {7, {1, 2, 3, 4, 5}, false}, {4 + 8, {3, 5}, false}, {2, {2, 4}, false},
        {1 + 16, {1}, true},         {0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("objects.pdf"));
        QuirePDF pdf;
        pdf.BeginDoc(file);
        pdf.BeginObject(QStringLiteral("Logo"), c.options);
        // Recording does not nest: Logo stays the open object, and the first EndObject below
        // closes it.
        pdf.BeginObject(QStringLiteral("Nested"), 7); // ignored
        pdf.SetColorFill(QStringLiteral("red"));
        pdf.DrawRect(10, 10, 50, 50, PathFill);
        pdf.SetXY(10, 10);
        pdf.LinkTo(QStringLiteral("https://example.org/"));
        pdf.EndObject();
        pdf.EndObject(); // a stray one: nothing
        for (int p = 1; p <= 5; ++p) {
            pdf.BeginPage();
            // Gives each page some content of its own, so that the object's place before or after
            // it can be told.
            pdf.DrawLine(0, 0, 5, 5);
        }
        ASSERT_TRUE(pdf.EndDoc());
        ASSERT_TRUE(QpdfChecks(file));
        // The object is stored once and shared by its pages; with options 0 it is still written,
        // though no page paints it.
        EXPECT_EQ(ReadAll(file).count("/Subtype /Form"), 1);
        const QList<QByteArray> contents = PageContents(dir, file);
        // Must be fatal, as the loop below indexes the list by page number.
        ASSERT_EQ(contents.size(), 5);
        const QByteArray pages = RunTool(QStringLiteral("qpdf"), {"--show-pages", file}).out;
        for (int p = 1; p <= 5; ++p) {
            const QByteArray& content = contents[p - 1];
            const bool painted = c.pages.contains(p);
            EXPECT_EQ(content.contains("q /Logo Do Q"), painted) << p;
            if (painted && !c.onTop) {
                // Painted underneath, the object comes right after the page's initial colours and
                // before the line. The q and Q around it keep its red fill from leaking into the
                // page.
                EXPECT_TRUE(content.contains("0 0 0 rg\r0 0 0 RG\rq /Logo Do Q")) << p;
            }
            if (painted && c.onTop) {
                EXPECT_TRUE(content.endsWith("q /Logo Do Q")) << p;
            }
        }
        // The object's link is on the pages that paint it, and on no other.
        EXPECT_EQ(ReadAll(file).count("/Annots"), qsizetype(c.pages.size()));
    }
}

TEST(PdfLayout, LayersShowOrHideTheirDrawing)
{
    QTemporaryDir dir;
    const QString file = WriteOnePage(dir, [](QuirePDF& pdf) {
        pdf.EndLayer(); // no layer yet: nothing
        pdf.BeginLayer(QStringLiteral("Notes"));
        // Set once, inside the first layer, and still in force for the later rectangles: ending a
        // layer closes the marked content but does not restore the graphics state.
        pdf.SetColorFill(QStringLiteral("red"));
        pdf.DrawRect(0, 0, 100, 100, PathFill | PathNoStroke);
        pdf.EndLayer();
        // Layer names are matched without regard to case, and the false given here does not alter
        // a layer that already exists.
        pdf.BeginLayer(QStringLiteral("NOTES"), false); // the same layer, still on
        pdf.DrawRect(100, 0, 100, 100, PathFill | PathNoStroke);
        pdf.EndLayer();
        pdf.BeginLayer(QStringLiteral("Hidden"), false, false);
        pdf.DrawRect(200, 0, 100, 100, PathFill | PathNoStroke);
        pdf.EndLayer();
        pdf.BeginLayer(QStringLiteral("PRINTER"));
        pdf.DrawRect(300, 0, 100, 100, PathFill | PathNoStroke);
        pdf.EndLayer();
        pdf.BeginLayer(QStringLiteral("SCREEN"), false);
        pdf.DrawRect(400, 0, 100, 100, PathFill | PathNoStroke);
        pdf.EndLayer();
    });
    const QByteArray content = FirstPageContent(file);
    EXPECT_EQ(content.count("/OC /_LAY_1 BDC"), 2);
    // One EMC for each of the five layers begun; the stray EndLayer at the start would make it six
    // if it wrote anything.
    EXPECT_EQ(content.count("EMC"), 5);
    // Optional content came with PDF 1.5, so using a layer has to raise the version in the header.
    EXPECT_TRUE(ReadAll(file).startsWith("%PDF-1.5"));
    const QImage page = RenderPage(file, dir.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isNull());
    // Each x is the middle of one of the rectangles, which are 100 wide. PRINTER stays white and
    // SCREEN shows because the page is rendered for viewing.
    for (const auto& [x, shown] : {std::pair{50, true}, std::pair{150, true}, std::pair{250, false},
                                   std::pair{350, false}, std::pair{450, true}})
        EXPECT_EQ(page.pixel(x, 50) & 0xFFFFFF, shown ? 0xFF0000u : 0xFFFFFFu) << x;
}

TEST(PdfLayout, SpacesAndTableCells)
{
    QTemporaryDir dir;
    double rowEnd = 0;
    const QString file = WriteOnePage(dir, [&](QuirePDF& pdf) {
        pdf.BeginSpace();
        pdf.EndSpace();
        pdf.BeginSpace(10, 20);
        pdf.EndSpace();
        pdf.SetLineWidth(1);
        pdf.BeginTable(100, 200);
        pdf.BeginRow(20);
        pdf.BeginColumn(50);
        pdf.EndColumn();
        pdf.BeginColumn(30);
        pdf.EndColumn();
        pdf.EndRow();
        // Read inside the callback, while the document is still at hand, and before EndTable can
        // move the position.
        rowEnd = pdf.GetY();
        pdf.EndTable();
    });
    const QByteArray content = FirstPageContent(file);
    // A space without an offset writes only the q and Q pair; the translation appears once an
    // offset is given.
    EXPECT_TRUE(content.contains("\rq\rQ\rq\r1 0 0 1 10 20 cm\rQ")) << content.toStdString();
    // Each cell is drawn from its own origin. The fill is inset by half the line width of 1, so a
    // 50 by 20 cell is filled from 0.5 over 49 by 19, while the border follows the full size. The
    // second cell starts at 100 + 50 = 150.
    EXPECT_TRUE(content.contains("q\r1 0 0 1 100 200 cm\r0.5 0.5 49 19 re f*\r0 0 50 20 re S\rQ"))
        << content.toStdString();
    EXPECT_TRUE(content.contains("q\r1 0 0 1 150 200 cm\r0.5 0.5 29 19 re f*\r0 0 30 20 re S\rQ"));
    // Ending the row moves the position below it: 200 + 20.
    EXPECT_EQ(rowEnd, 220);
}
