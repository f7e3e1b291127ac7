// EPS, AI and WMF drawings: the operators the players write, the box they fill, and what
// they do with damaged files.
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"
#include "pdf/VectorPlayback.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

std::string Joined(const Playback& p)
{
    return p.lines.join('\n').toStdString();
}

// A metafile from records of (function, parameter words), with or without the placeable
// header, ended by the end record.
QByteArray Wmf(const QList<std::pair<int, QList<int>>>& records, bool placeable = true)
{
    QByteArray file;
    const auto word = [&file](int v) {
        file.append(char(v & 0xFF));
        file.append(char((v >> 8) & 0xFF));
    };
    if (placeable) {
        file += QByteArray("\xD7\xCD\xC6\x9A", 4);
        file += QByteArray(18, '\0');
    }
    file += QByteArray(18, '\0'); // the standard header: not read
    for (const auto& [function, words] : records) {
        const int size = 3 + int(words.size());
        word(size);
        word(0);
        word(function);
        for (int w : words)
            word(w);
    }
    word(3);
    word(0);
    word(0);
    return file;
}

// Two words of a COLORREF: red and green, then blue.
QList<int> Colour(int r, int g, int b)
{
    return {r | g << 8, b};
}

const QByteArray Eps = "%!PS-Adobe-3.0 EPSF-3.0\r\n"
                       "1 1 m\r\n" // before the box: dropped
                       "%%BoundingBox: 0 0 200 100\r\n"
                       "%%EndProlog\r\n"
                       "/proc { pop } def\n"
                       "(text) show\n"
                       "0 0 m\n"
                       "100 0 l\n"
                       "f\n"
                       "f\n"
                       "1 0 0 0 k\n"
                       "   10 20 L\n"
                       "0.2 0.4 0.6 Xa\n"
                       "0.5 XR\n"
                       "5 5 l \n"             // a blank after the operator
                       "BT (x) Tj ET 0 0 m\n" // operands that are no numbers
                       "[3 1] 0 d\n"
                       "\n"
                       "showpage\n"
                       "9 9 m\n";

} // namespace

TEST(PdfPlayback, EpsLinesAreFilteredAndFitted)
{
    const Playback p = PlayEPS(Eps, {10, 20, 100, 0, 1});
    ASSERT_TRUE(p.ok) << p.problem.toStdString();
    EXPECT_EQ(Joined(p), "q\n0.5 0 0 0.5 10 20 cm\n1 0 0 -1 0 100 cm\n0 0 m\n100 0 l\nf*\n"
                         "1 0 0 0 k\n10 20 l\n0.2 0.4 0.6 rg\n0.5 G\n[3 1] 0 d\nQ");
    // Both sizes 0: the box counts in twentieths of a point.
    const Playback own = PlayEPS(Eps, {0, 0, 0, 0, 1});
    EXPECT_TRUE(own.lines.value(1).startsWith("0.278 0 0 0.278 "));

    for (const QByteArray& broken :
         {QByteArray("%%EndProlog\n0 0 m\n"), QByteArray("%%BoundingBox: (atend)\n0 0 m\n"),
          QByteArray("%%BoundingBox: 0 0 0 100\n0 0 m\n"), QByteArray()}) {
        const Playback none = PlayEPS(broken, {0, 0, 10, 10, 1});
        EXPECT_FALSE(none.ok);
        EXPECT_TRUE(none.lines.isEmpty());
    }
    // A second box (as of a trailer) is no second transformation.
    const Playback twice =
        PlayEPS("%%BoundingBox: 0 0 10 10\n%%BoundingBox: 0 0 20 20\n0 0 m\n", {0, 0, 10, 10, 1});
    EXPECT_EQ(twice.lines.count("q"), 1);
    EXPECT_EQ(twice.lines.last(), "Q");
}

TEST(PdfPlayback, WmfRecordsBecomePaths)
{
    const QByteArray file = Wmf({
        {0x020B, {0, 0}},                                            // window origin
        {0x020C, {500, 1000}},                                       // window extent y, x
        {0x0106, {1}},                                               // alternate fill
        {0x02FA, QList<int>{0, 20, 0} + Colour(0, 0, 0)},            // solid black pen of width 20
        {0x02FC, QList<int>{0} + Colour(255, 0, 0) + QList<int>{0}}, // solid red brush
        {0x012D, {0}},
        {0x012D, {1}},
        {0x0324, {3, 0, 0, 1000, 0, 500, 500}}, // polygon
        {0x01F0, {0}},                          // delete the pen: its index is free again
        {0x02FC, QList<int>{1} + Colour(0, 0, 0) + QList<int>{0}}, // hollow brush, index 0
        {0x02FA, QList<int>{5, 0, 0} + Colour(0, 0, 0)},           // null pen, index 2
        {0x012D, {0}},
        {0x012D, {2}},
        {0x0324, {2, 1, 1, 2, 2}},
        {0x0325, {2, 0, 0, 10, 10}}, // polyline
        {0x0416, {0, 0, 10, 10}},    // a rectangle: not drawn
    });
    const Playback p = PlayWMF(file, {10, 20, 100, 50, 1});
    ASSERT_TRUE(p.ok) << p.problem.toStdString();
    EXPECT_EQ(Joined(p), "q\n0.1 0 0 0.1 10 20 cm\n1 0 0 1 0 0 cm\n"
                         "[ ] 0 d\n0 0 0 RG\n72 w\n1 0 0 rg\n"
                         "500 500 m\n1000 0 l\n0 0 l\nb*\n"
                         "2 2 m\n1 1 l\nn\n10 10 m\n0 0 l\nS\nQ");

    // Damage: a record shorter than its header, a size beyond the file, a cut file.
    QByteArray shortRecord = Wmf({{0x0106, {1}}});
    shortRecord[40] = 2;
    QByteArray tooLong = Wmf({{0x0106, {1}}});
    tooLong[40] = char(0xFF);
    for (const QByteArray& bad :
         {shortRecord, tooLong, file.left(file.size() - 9), QByteArray("x")}) {
        const Playback b = PlayWMF(bad, {0, 0, 10, 10, 1});
        EXPECT_FALSE(b.ok);
        EXPECT_FALSE(b.problem.isEmpty());
        EXPECT_EQ(b.lines.count("q"), b.lines.count("Q"));
    }
}

TEST(PdfPlayback, DrawingsRenderInsideTheirBox)
{
    QTemporaryDir dir;
    const QString eps = dir.filePath(QStringLiteral("square.EPS"));
    const QString wmf = dir.filePath(QStringLiteral("square.wmf"));
    {
        QFile f(eps);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 100 100 300 200\n%%EndProlog\n"
                "1 0 0 Xa\n100 100 m\n300 100 l\n300 200 l\n100 200 l\nf\n%%PageTrailer\n");
        QFile w(wmf);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(Wmf({{0x020B, {-50, -100}},
                     {0x020C, {100, 200}},
                     {0x02FA, QList<int>{5, 0, 0} + Colour(0, 0, 0)},
                     {0x02FC, QList<int>{0} + Colour(0, 0, 255) + QList<int>{0}},
                     {0x012D, {0}},
                     {0x012D, {1}},
                     {0x0324, {4, -100, -50, 100, -50, 100, 50, -100, 50}}}));
    }
    const QString file = WriteOnePage(dir, [&](QuirePDF& pdf) {
        EXPECT_TRUE(pdf.DrawImage(eps, 100, 100, 200, 100));
        EXPECT_TRUE(pdf.DrawImage(wmf, 100, 300, 200, 0));
        EXPECT_FALSE(pdf.DrawImage(dir.filePath(QStringLiteral("missing.eps")), 0, 0));
        EXPECT_EQ(pdf.ErrNumber(), 53);
    });
    const QImage page = RenderPage(file, dir.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isNull());
    const auto colourAt = [&](int x, int y) { return page.pixel(x, y) & 0xFFFFFF; };
    // Each drawing fills its box, 200 x 100 points, and nothing around it.
    for (const auto& [top, colour] : {std::pair{100, 0xFF0000u}, std::pair{300, 0x0000FFu}}) {
        SCOPED_TRACE(top);
        for (const auto& [x, y] :
             {std::pair{103, top + 3}, std::pair{297, top + 97}, std::pair{200, top + 50}})
            EXPECT_EQ(colourAt(x, y), colour) << x << "," << y;
        for (const auto& [x, y] : {std::pair{97, top + 50}, std::pair{303, top + 50},
                                   std::pair{200, top - 3}, std::pair{200, top + 103}})
            EXPECT_EQ(colourAt(x, y), 0xFFFFFFu) << x << "," << y;
    }
}
