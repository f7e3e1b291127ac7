// Paints: the operators of colours and patterns, the objects of gradients, transparency and
// tiling patterns, and how poppler renders them.
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <functional>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

struct Written {
    QByteArray file;    // the whole file, its objects unfiltered
    QByteArray content; // the page's content after the page's opening lines
};

// A one-page document and the content that `draw` added after the page's opening lines.
Written Write(const std::function<void(QuirePDF&)>& draw)
{
    // The directory and the file in it vanish when this function returns, so both results are read
    // into byte arrays before that.
    QTemporaryDir dir;
    const QString file = WriteOnePage(dir, draw);
    const QByteArray content = FirstPageContent(file);
    // The first matrix flips the y axis on a page 842 points high, so drawing calls count from the
    // top-left corner. The head has no closing \r, which is why the expected lines in the tests
    // below begin with one.
    const QByteArray head = "1 0 0 -1 0 842 cm \r\r0 0 0 rg\r0 0 0 RG";
    EXPECT_TRUE(content.startsWith(head)) << content.toStdString();
    return {ReadAll(file), content.mid(head.size())};
}

// The tolerance applies to each channel by itself and leaves room for the renderer's rounding.
// Checks on gradients pass 20, since their colour also changes across a pixel.
bool Near(QRgb pixel, int r, int g, int b, int tolerance = 12)
{
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

std::string Describe(QRgb p)
{
    return QColor(p).name().toStdString();
}

} // namespace

TEST(PdfColours, ColourAndPatternOperators)
{
    // Write gives each case a document of its own, so patterns and state numbers do not carry
    // over: "grid;other" finds no pattern called grid and writes nothing. Colour values are n/255
    // to three places, so %50 and the blue of navy both appear as 128/255 = 0.502.
    const struct {
        const char* what;
        std::function<void(QuirePDF&)> draw;
        const char* lines;
    } cases[] = {
        {"named", [](QuirePDF& p) { p.SetColorFill(QStringLiteral("red")); }, "\r1 0 0 rg"},
        {"grey", [](QuirePDF& p) { p.SetColorLine(QStringLiteral("%50")); },
         "\r0.502 0.502 0.502 RG"},
        {"empty", [](QuirePDF& p) { p.SetColorFill({}); }, ""},
        {"no values", [](QuirePDF& p) { p.SetColorFill(QStringLiteral("@1;2")); }, ""},
        {"pattern",
         [](QuirePDF& p) {
             p.AddGradient(QStringLiteral("sky"), 0, QStringLiteral("blue"),
                           QStringLiteral("white"), 0, 0, 100, 0);
             p.SetColorFill(QStringLiteral("sky"));
             // Pattern names are matched without regard to case or surrounding blanks: "sky" and "
             // Sky " both come out as /SKY.
             p.SetColorLine(QStringLiteral(" Sky "));
         },
         "\r/Pattern cs /SKY scn\r/Pattern CS /SKY SCN"},
        {"uncoloured",
         [](QuirePDF& p) {
             // The closing 1 makes the tile uncoloured: it holds only shapes, and the colour is
             // given at each use after the semicolon, as in "grid;navy".
             p.BeginTiling(QStringLiteral("grid"), 0, 0, 4, 4, 4, 4, 1);
             p.SetColorFill(QStringLiteral("red")); // locked: nothing
             p.DrawRect(0, 0, 1, 1, 5);
             p.EndTiling();
             p.SetColorFill(QStringLiteral("grid;navy"));
             // The expected lines hold no q or Q. Popping writes the saved line colour, fill and
             // line width out again, so the fill has to be remembered as a pattern together with
             // its colour.
             p.PushGState();
             p.SetColorFill(QStringLiteral("red"));
             p.PopGState(); // the pattern and its colour again
         },
         "\r/xxCSxx cs 0 0 0.502 /GRID scn\r1 0 0 rg\r0 0 0 RG\r/xxCSxx cs 0 0 0.502 /GRID "
         "scn\r1 w"},
        {"unknown pattern colour",
         [](QuirePDF& p) { p.SetColorLine(QStringLiteral("grid;other")); }, ""},
        {"alpha",
         [](QuirePDF& p) {
             // Each call takes a new state name, even when the value has not changed.
             p.SetAlpha(50);
             p.SetAlpha(50);
         },
         "\r/GSTATE_1 gs\r/GSTATE_2 gs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(c.draw).content, QByteArray(c.lines)) << c.what;

    // Text takes its own colour and gives the fill back with its pattern colour.
    const QByteArray text = Write([](QuirePDF& p) {
                                p.BeginTiling(QStringLiteral("grid"), 0, 0, 4, 4, 4, 4, 1);
                                p.DrawRect(0, 0, 1, 1, 5);
                                p.EndTiling();
                                p.SetColorFill(QStringLiteral("grid;navy"));
                                p.SetFont(QStringLiteral("Arial"), 10);
                                p.DrawText(10, 10, QStringLiteral("x"));
                            }).content;
    EXPECT_TRUE(text.endsWith("ET\r/xxCSxx cs 0 0 0.502 /GRID scn")) << text.toStdString();
}

TEST(PdfColours, GradientStateAndTilingObjects)
{
    const Written w = Write([](QuirePDF& p) {
        // Alpha is a percentage held within 0 to 100: 50 becomes 0.5, -5 becomes 0 and 250 becomes
        // 1, as the three state objects below show.
        p.SetAlpha(50);
        p.SetAlpha(-5);
        p.SetAlpha(250);
        // Kind 1 is radial and becomes ShadingType 3, kind 0 is axial and becomes ShadingType 2.
        // The call gives both centres and then both radii, but the file wants each radius after
        // its centre: 100 100 100 100 0 50 turns into [100 100 0 100 100 50].
        p.AddGradient(QStringLiteral("sun"), 1, QStringLiteral("yellow"), QStringLiteral("red"),
                      100, 100, 100, 100, 0, 50);
        // The radii 5 and 6 mean nothing to an axial gradient and must not reach /Coords. The two
        // flags at the end become /Extend.
        p.AddGradient(QStringLiteral("band"), 0, QStringLiteral("red"), QStringLiteral("blue"), 1,
                      2, 3, 4, 5, 6, true, false);
        // "sun" names a gradient by now, and a gradient cannot serve as an end colour of another.
        // The call must fail and leave nothing called /BAD in the file.
        EXPECT_FALSE(p.AddGradient(QStringLiteral("bad"), 0, QStringLiteral("sun"),
                                   QStringLiteral("red"), 0, 0, 1, 1));
        p.BeginTiling(QStringLiteral("dots"), 0, 0, 10, 10, 10, 10);
        p.DrawCircle(5, 5, 2, 5);
        p.EndTiling();
        p.EndTiling(); // none open: nothing
        p.SetColorFill(QStringLiteral("dots"));
    });
    const QByteArray& f = w.file;
    // Transparency came with PDF 1.4, so using alpha has to raise the version in the header.
    EXPECT_TRUE(f.startsWith("%PDF-1.4"));
    EXPECT_EQ(f.count("<</Type /ExtGState /ca 0.5 /CA 0.5 /BM /Normal >>"), 1);
    EXPECT_EQ(f.count("<</Type /ExtGState /ca 0 /CA 0 /BM /Normal >>"), 1);
    EXPECT_EQ(f.count("<</Type /ExtGState /ca 1 /CA 1 /BM /Normal >>"), 1);
    EXPECT_TRUE(f.contains("/Matrix [ 1 0 0 -1 0 842] /Shading <<\r\n"));
    EXPECT_TRUE(
        f.contains("/ShadingType 3 /Coords [100 100 0 100 100 50]\r/Extend [false false] "));
    EXPECT_TRUE(f.contains("/C0 [1 1 0] /C1 [1 0 0] /N 1 >>]"));
    EXPECT_TRUE(f.contains("/ShadingType 2 /Coords [1 2 3 4]\r/Extend [true false] "));
    EXPECT_TRUE(f.contains("/PaintType 1\r/TilingType 1\r/BBox [0 0 10 10]\r/Resources 3 0 R\r"
                           "/XStep 10 /YStep 10\r/Matrix [1 0 0 1 0 0]"));
    // A tile has its own flipped axes, based on its height of 10 rather than the page's 842. The
    // circle starts at its rightmost point, 5 + 2 = 7.
    EXPECT_TRUE(f.contains("stream\n1 0 0 -1 0 10 cm\r7 5 m"));
    EXPECT_FALSE(f.contains("/BAD"));
    EXPECT_TRUE(w.content.endsWith("\r/Pattern cs /DOTS scn"));
    // The page's resources name every pattern and state; the patterns' own leave patterns out.
    const QRegularExpression pageResources(
        QStringLiteral(
            "2 0 obj\n<<\r.*/ColorSpace << /xxCSxx \\[ /Pattern /DeviceRGB \\] >> \r/Pattern <<\r"
            "/SUN \\d+ 0 R \r/BAND \\d+ 0 R \r/DOTS \\d+ 0 R \r>>\r/ExtGState << /GSTATE_1 \\d+ 0 "
            "R "
            "/GSTATE_2 \\d+ 0 R /GSTATE_3 \\d+ 0 R  >> \r>>"),
        QRegularExpression::DotMatchesEverythingOption);
    // fromLatin1 maps each byte to one character, so binary parts of the file cannot upset the
    // match.
    EXPECT_TRUE(pageResources.match(QString::fromLatin1(f)).hasMatch());
    // Object 3 is the resource dictionary that the tile's /Resources entry points to. The search
    // is limited to the text before its endobj, because the page's dictionary does hold /Pattern.
    const qsizetype three = f.indexOf("3 0 obj\n");
    EXPECT_FALSE(f.mid(three, f.indexOf("endobj", three) - three).contains("/Pattern"));
}

TEST(PdfColours, PopplerPaintsGradientsTransparencyAndTiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("paints.pdf");
    QuirePDF pdf;
    pdf.BeginDoc(file);
    pdf.BeginPage();
    // An axial gradient from red to blue across 100..300.
    pdf.AddGradient(QStringLiteral("band"), 0, QStringLiteral("red"), QStringLiteral("blue"), 100,
                    0, 300, 0);
    pdf.SetColorFill(QStringLiteral("band"));
    pdf.DrawRect(100, 100, 200, 50, 5);
    // A radial one, yellow in the middle, red from 50 points out.
    pdf.AddGradient(QStringLiteral("sun"), 1, QStringLiteral("yellow"), QStringLiteral("red"), 450,
                    125, 450, 125, 0, 50, false, true);
    pdf.SetColorFill(QStringLiteral("sun"));
    pdf.DrawRect(380, 60, 140, 140, 5);
    // Half-transparent black over white.
    pdf.SetAlpha(50);
    pdf.SetColorFill(QStringLiteral("black"));
    pdf.DrawRect(100, 200, 100, 50, 5);
    // Alpha stays in force until it is set again. Without this line the tiles below would be
    // painted half transparent and miss their expected colours.
    pdf.SetAlpha(100);
    // A coloured tile: a red square in the top-left quarter of a 10-point cell.
    pdf.BeginTiling(QStringLiteral("checks"), 0, 0, 10, 10, 10, 10);
    pdf.SetColorFill(QStringLiteral("red"));
    pdf.DrawRect(0, 0, 5, 5, 5);
    pdf.EndTiling();
    pdf.SetColorFill(QStringLiteral("checks"));
    pdf.DrawRect(100, 300, 200, 100, 5);
    // An uncoloured one painted green.
    pdf.BeginTiling(QStringLiteral("hatch"), 0, 0, 10, 10, 10, 10, 1);
    // No colour is set inside this tile. The shape takes green from the fill "hatch;green" when
    // the tile is used.
    pdf.DrawRect(0, 0, 5, 5, 5);
    pdf.EndTiling();
    pdf.SetColorFill(QStringLiteral("hatch;green"));
    pdf.DrawRect(100, 450, 200, 100, 5);
    ASSERT_TRUE(pdf.EndDoc());
    ASSERT_TRUE(QpdfChecks(file));

    // At 72 dpi one pixel is one point, so the pixels read below have the same coordinates as the
    // drawing calls. With -singlefile the picture is named page.png, without a page number.
    ASSERT_EQ(RunTool(QStringLiteral("pdftoppm"),
                      {"-png", "-r", "72", "-singlefile", file, dir.filePath("page")})
                  .exitCode,
              0);
    const QImage page(dir.filePath("page.png"));
    ASSERT_EQ(page.size(), QSize(596, 842));
    const auto at = [&](int x, int y) { return page.pixel(x, y); };

    EXPECT_TRUE(Near(at(101, 125), 255, 0, 0, 20)) << Describe(at(101, 125));
    // x = 200 is halfway from 100 to 300, so red and blue each contribute half: 128, 0, 128.
    EXPECT_TRUE(Near(at(200, 125), 128, 0, 128, 20)) << Describe(at(200, 125));
    EXPECT_TRUE(Near(at(298, 125), 0, 0, 255, 20)) << Describe(at(298, 125));
    EXPECT_TRUE(Near(at(450, 125), 255, 255, 0, 20)) << Describe(at(450, 125));
    // 510 lies 60 points from the centre, past the outer radius of 50 but still inside the
    // rectangle, which ends at 520. It is red only because the gradient extends beyond its end.
    EXPECT_TRUE(Near(at(510, 125), 255, 0, 0, 20)) << Describe(at(510, 125)); // extended
    // Half of black over white is 255 * 0.5, about 128. The next check, at y = 275, lies below the
    // rectangle's end at 250 and must remain white.
    EXPECT_TRUE(Near(at(150, 225), 128, 128, 128)) << Describe(at(150, 225));
    EXPECT_TRUE(Near(at(150, 275), 255, 255, 255)) << Describe(at(150, 275));
    // The cells are laid from the page's bottom-left corner, y upward: a pixel row py covers
    // 842 - py - 1 .. 842 - py, and the red quarter is x 0..5, y 5..10 of each cell.
    for (int py : {304, 354, 394}) {
        // For py = 304 the row covers y 537 to 538, which is 7 to 8 within its cell and so in the
        // red half. Five rows down it is 2 to 3, which is white. x = 202 is 2 into a cell, 207 is
        // 7.
        EXPECT_TRUE(Near(at(202, py), 255, 0, 0)) << py << " " << Describe(at(202, py));
        EXPECT_TRUE(Near(at(207, py), 255, 255, 255)) << py << " " << Describe(at(207, py));
        EXPECT_TRUE(Near(at(202, py + 5), 255, 255, 255)) << py << " " << Describe(at(202, py + 5));
        // 150 rows down is the second rectangle, and 150 is a whole number of cells, so the same
        // positions within the cell apply. The named colour green is 0, 128, 0, not full green.
        EXPECT_TRUE(Near(at(202, py + 150), 0, 128, 0)) << py << " " << Describe(at(202, py + 150));
        EXPECT_TRUE(Near(at(207, py + 150), 255, 255, 255)) << Describe(at(207, py + 150));
    }
    EXPECT_TRUE(Near(at(350, 350), 255, 255, 255)) << Describe(at(350, 350)); // outside the fill
}
