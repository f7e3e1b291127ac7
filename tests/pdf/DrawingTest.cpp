// Vector drawing: the operator lines each call writes, and a page of them that qpdf accepts.
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

// The content lines one drawing call adds to a fresh page (points as unit).
QByteArray Drawn(const std::function<void(QuirePDF&)>& draw, int scaleMode = 0)
{
    // Each call makes a complete file that qpdf has to accept, so an operator sequence that looks
    // right but breaks the document still fails.
    QTemporaryDir dir;
    const QString file = dir.filePath("d.pdf");
    QuirePDF pdf;
    pdf.SetScale(scaleMode);
    pdf.BeginDoc(file);
    pdf.BeginPage();
    draw(pdf);
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    const QByteArray content = QpdfStream(file, 5);
    // Unlike the bare opening of an empty page, this head ends with \r, the separator before the
    // first added line. The drawing call must therefore write something, or the check below fails.
    const QByteArray head = "1 0 0 -1 0 842 cm \r\r0 0 0 rg\r0 0 0 RG\r";
    EXPECT_TRUE(content.startsWith(head));
    return content.mid(head.size());
}

} // namespace

TEST(PdfDrawing, EachOperationWritesItsOperators)
{
    const struct {
        const char* what;
        std::function<void(QuirePDF&)> draw;
        const char* lines;
    } cases[] = {
        {"line", [](QuirePDF& p) { p.DrawLine(0, 0, 100, 50); }, "0 0 m 100 50 l\rS"},
        {"filled rect", [](QuirePDF& p) { p.DrawRect(1, 2, 3, 4, 4); }, "1 2 3 4 re\rB*"},
        {"fill only", [](QuirePDF& p) { p.DrawRect(1, 2, 3, 4, 5); }, "1 2 3 4 re\rf*"},
        {"square corners", [](QuirePDF& p) { p.DrawRect(0, 0, 100, 20, 0, 30, 0); },
         "0 0 m\r100 0 l\r100 20 l\r0 20 l\r0 0 l\rS"},
        {"curve 4", [](QuirePDF& p) { p.DrawCurve(4, 1, 2, 3, 4); }, "S"},
        {"polygon", [](QuirePDF& p) { p.DrawPolygon(0, 0, 10, 4); },
         "10 0 m\r0 10 l\r-10 0 l\r0 -10 l\rh S"},
        {"rotation",
         [](QuirePDF& p) {
             // Only the first angle writes a matrix, with cos 30 = 0.866 and sin 30 = 0.5. Neither
             // 0.4 nor a full turn of 360 may add a line.
             p.AxisRotation(30);
             p.AxisRotation(0.4);
             p.AxisRotation(360);
         },
         "0.866 -0.5 0.5 0.866 0 0 cm"},
        {"dash", [](QuirePDF& p) { p.SetDash(QStringLiteral("dash")); }, "[0.1 ] 0 d"},
        {"solid", [](QuirePDF& p) { p.SetDash(QStringLiteral("solid"), 5); }, "[ ] 0 d"},
        {"dash list", [](QuirePDF& p) { p.SetDash(QStringLiteral("2;1")); }, "[ 2 1 ] 0 d"},
        {"line style",
         [](QuirePDF& p) {
             // The limit 0.5 writes no M line while 10 does; a miter limit below 1 has no meaning
             // in PDF.
             p.SetLineStyle(34, 0.5);
             p.SetLineStyle(0, 10);
         },
         "1 J\r1 j\r0 J\r0 j\r10 M"},
        {"widths",
         [](QuirePDF& p) {
             // A negative width is ignored, but 0 is written: in PDF it stands for the thinnest
             // line the device can draw.
             p.SetLineWidth(-1);
             p.SetLineWidth(0);
         },
         "0 w"},
        {"polyline",
         [](QuirePDF& p) {
             p.DrawPolyline({0, 0, 10, 0, 10, 10}, 2);
         },
         "0 0 m\r10 0 l\r10 10 l\r\rh S"},
        {"push and pop",
         [](QuirePDF& p) {
             p.SetLineWidth(2);
             p.PushGState();
             p.SetColorLine(QStringLiteral("red"));
             p.PopGState();
         },
         "2 w\r1 0 0 RG\r0 0 0 RG\r0 0 0 rg\r2 w"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(c.draw), QByteArray(c.lines)) << c.what;
    EXPECT_TRUE(Drawn([](QuirePDF& p) {
                    // A quarter circle is one Bézier curve whose control points lie 0.5523 of the
                    // radius along: 50 + 5.523 = 55.523 and 50 - 5.523 = 44.477.
                    p.DrawCircle(50, 50, 10);
                }).startsWith("60 50 m\r60 44.477 55.523 40 50 40 c\r"));
    // In scale mode 2 the unit is the millimetre, so the dash of 0.1 becomes 0.1 * 72 / 25.4 =
    // 0.283 points.
    EXPECT_EQ(Drawn([](QuirePDF& p) { p.SetDash(QStringLiteral("dash")); }, 2), "[0.283 ] 0 d");
    // Steps of 30 degrees over 100 end at 30, 60, 90 and 100, so the last of the four lines is a
    // shorter one.
    const QByteArray arc = Drawn([](QuirePDF& p) { p.DrawArc(0, 0, 10, 0, 100, 1, false, 30); });
    EXPECT_EQ(arc.count(" l"), 4);
}

TEST(PdfDrawing, PositionAndLastRectFollowTheShapes)
{
    QuirePDF pdf;
    QTemporaryDir dir;
    pdf.BeginDoc(dir.filePath("p.pdf"));
    pdf.BeginPage();
    pdf.DrawLine(0, 0, 100, 50);
    EXPECT_EQ(pdf.GetX(), 100);
    // LastRect counts y from the bottom of the page, while the drawing calls count from the top.
    EXPECT_EQ(pdf.LastRect().y2, 842 - 50);
    pdf.DrawPolyline({0, 0, 10, 0, 10, 10}, 2);
    // Mode 2 closes the polyline, so the position returns to its first point rather than staying
    // at 10, 10.
    EXPECT_EQ(pdf.GetX(), 0);
    // Refused are an odd number of coordinates, a polygon without corners, and an arc with a step
    // of 0, which would never reach its end angle. The document must still close properly
    // afterwards.
    EXPECT_FALSE(pdf.DrawPolyline({1, 2, 3}));
    EXPECT_FALSE(pdf.DrawPolygon(0, 0, 10, 0));
    EXPECT_FALSE(pdf.DrawArc(0, 0, 10, 0, 90, 1, false, 0));
    EXPECT_TRUE(pdf.EndDoc());
}
