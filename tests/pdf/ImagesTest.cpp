// Pictures: the outside sample files placed upright, JPEG bytes kept, and the readers' handling
// of the header forms and of damaged files.
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"
#include "pdf/RasterImage.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

// Ends in a slash, so file names are simply appended.
const QString Torture = rw::test::TestdataPath("/torture/");

// The mean difference per channel between a page region and the reference picture, over the
// rows of the words above and below the picture's middle, which differ from format to format.
double MeanDifference(const QImage& page, int left, int top, const QImage& reference)
{
    // The result runs from 0 for equal pictures to 255. The region must lie inside the page, since
    // pixels are read at left + x and top + y without a bounds check here.
    double sum = 0;
    int count = 0;
    for (int y = 0; y < reference.height(); ++y) {
        if (y >= 30 && y < 70)
            continue;
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb a = page.pixel(left + x, top + y), b = reference.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
            count += 3;
        }
    }
    // A reference that did not load has no rows, which makes this 0.0 / 0, a NaN; the caller's
    // less-than check then fails as it should.
    return sum / count;
}

// Low byte first: 300 becomes 2C 01.
QByteArray Le16(int v)
{
    return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF);
}
// Negative values come out in two's complement, which the top-down BMP needs: a height of -2
// becomes FE FF FF FF.
QByteArray Le32(qint64 v)
{
    return Le16(int(v & 0xFFFF)) + Le16(int((v >> 16) & 0xFFFF));
}

// A BMP with a header of headerSize bytes, bits per pixel, a palette and raw rows.
QByteArray Bmp(int headerSize, int width, int height, int bits, const QByteArray& palette,
               const QByteArray& pixels)
{
    // The pixels start after the 14-byte file header, the information header and the palette. With
    // a 108-byte header and 256 colours that is 14 + 108 + 1024 = 1146.
    const int offset = 14 + headerSize + int(palette.size());
    QByteArray header = Le32(headerSize) + Le32(width) + Le32(height) + Le16(1) + Le16(bits) +
                        Le32(0) + Le32(pixels.size()) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
    // The fields above fill 40 bytes; a longer header is padded with zeros. A headerSize below 40
    // would cut fields off.
    header.resize(headerSize, '\0');
    return "BM" + Le32(offset + pixels.size()) + Le32(0) + Le32(offset) + header + palette + pixels;
}

QByteArray Tga(int width, int height, int descriptor, const QByteArray& pixels)
{
    // An 18-byte header for uncompressed 24-bit colour. Only the fields set here differ from zero,
    // and bit 0x20 of the descriptor says that the top row is stored first.
    QByteArray h(18, '\0');
    h[2] = 2;
    h.replace(12, 2, Le16(width));
    h.replace(14, 2, Le16(height));
    h[16] = 24;
    h[17] = char(descriptor);
    return h + pixels;
}

// A 2 x 1 GIF with a 2-colour table, background index 1, and an optional control extension.
QByteArray Gif(bool transparentIndex0)
{
    // The lengths are given because the bytes contain zeros, at which a plain literal would end.
    // Colour 0 is red and colour 1 is blue.
    QByteArray g = "GIF89a" + Le16(2) + Le16(1) + QByteArray("\x80\x01\x00", 3) +
                   QByteArray("\xFF\x00\x00\x00\x00\xFF", 6);
    // A control extension applies to the image after it, so it has to be added before the image
    // descriptor.
    if (transparentIndex0)
        g += QByteArray("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
    // Image 2 x 1, min code size 2: clear(4), 0, 1, end(5) in 3-bit codes.
    g += QByteArray("\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0A\x00\x3B", 16);
    return g;
}

} // namespace

TEST(PdfImages, SampleFilesAreDrawnUprightAndJpegKeptWhole)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir dir;
    const QString file = dir.filePath("images.pdf");
    QuirePDF pdf;
    pdf.SetCompression(2, 3);
    pdf.BeginDoc(file);
    pdf.BeginPage();
    const QStringList kinds{"JPG", "GIF", "BMP", "TGA"};
    // The pictures stand 120 points apart, at x 20, 140, 260 and 380; the comparison below relies
    // on the same steps.
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_TRUE(pdf.DrawImage(Torture + "ImgFile." + kinds[i], 20 + 120 * i, 20))
            << kinds[i].toStdString() << " " << pdf.ErrDescription().toStdString();
    // The same file again, under another spelling of its path, reuses its image.
    EXPECT_TRUE(pdf.DrawImage(Torture + "../torture/ImgFile.JPG", 20, 200, 50));
    EXPECT_EQ(pdf.GetX(), 20);
    // LastRect measures y from the bottom of the 842-point page, DrawImage from the top. The
    // picture's lower edge is therefore at 842 - 200 - 50 = 592.
    EXPECT_NEAR(pdf.LastRect().y2, 842 - 200 - 50, 1e-6);
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));

    const QByteArray list =
        RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).out;
    // The list opens with two heading lines, which are taken off. It has one line per placement,
    // so the reused JPEG counts twice.
    EXPECT_EQ(list.count("\n") - 2, 5) << list.toStdString(); // five placements
    const ToolResult extract =
        RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-j"), file, dir.filePath("img")});
    ASSERT_EQ(extract.exitCode, 0);
    // With -j pdfimages writes a JPEG stream out as it is stored, so equal bytes prove that the
    // picture was not encoded again.
    EXPECT_EQ(ReadAll(dir.filePath("img-000.jpg")), ReadAll(Torture + "ImgFile.JPG"));

    // At 72 dots per inch a point is a pixel, so the positions given to DrawImage can be used as
    // pixel positions.
    ASSERT_EQ(
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                             QStringLiteral("72"), file, dir.filePath("page")})
            .exitCode,
        0);
    const QImage page(dir.filePath("page-1.png"));
    ASSERT_FALSE(page.isNull());
    // The PNG is only the yardstick and is not placed in the document.
    const QImage reference = QImage(Torture + "ImgFile.PNG").convertToFormat(QImage::Format_RGB32);
    // The limit of 12 out of 255 leaves room for JPEG loss and for the reduced colours of the GIF.
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_LT(MeanDifference(page, 20 + 120 * i, 20, reference), 12) << kinds[i].toStdString();
}

TEST(PdfImages, BmpHeaderFormsAndRowOrder)
{
    // Two pixels, red then blue, in an 8-bit BMP with a 108-byte header: the colour table
    // follows the header, not byte 54.
    QByteArray palette = QByteArray("\x00\x00\xFF\x00", 4) + QByteArray("\xFF\x00\x00\x00", 4);
    // An 8-bit BMP that states no colour count has 256 entries of four bytes, so the unused ones
    // are filled with zeros.
    palette.resize(256 * 4, '\0');
    const RasterImage v4 =
        ReadBmp(Bmp(108, 2, 1, 8, palette, QByteArray("\x00\x01\x00\x00", 4)), std::nullopt);
    ASSERT_TRUE(v4.ok) << v4.problem.toStdString();
    // BMP entries are blue, green, red and a spare byte, while the result holds red, green, blue:
    // 00 00 FF 00 becomes FF 00 00. That makes 256 * 3 = 768 bytes.
    EXPECT_EQ(v4.palette.left(6), QByteArray("\xFF\x00\x00\x00\x00\xFF", 6));
    EXPECT_EQ(v4.palette.size(), 768);
    // The file pads its rows to four bytes; the two padding bytes must not reach the samples.
    EXPECT_EQ(v4.samples, QByteArray("\x00\x01", 2));

    // A 1-bit BMP of width 10: rows of 2 bytes.
    const RasterImage mono =
        ReadBmp(Bmp(40, 10, 2, 1, QByteArray(8, '\x7F'), QByteArray(8, '\xAA')), std::nullopt);
    ASSERT_TRUE(mono.ok);
    // Ten pixels need two bytes, but each row takes four in the file, so 8 bytes go in and 4 come
    // out.
    EXPECT_EQ(mono.samples.size(), 4);
    EXPECT_EQ(mono.palette.size(), 6);

    // 24 bits, width 1, two rows stored bottom-up; a negative height stores them top-down.
    const QByteArray rows = QByteArray("\x01\x02\x03\x00\x04\x05\x06\x00", 8);
    const RasterImage up = ReadBmp(Bmp(40, 1, 2, 24, {}, rows), Rgb{3, 2, 1});
    // Samples hold the bottom row first, as an ordinary BMP stores them; only the byte order
    // within a pixel changes.
    EXPECT_EQ(up.samples, QByteArray("\x03\x02\x01\x06\x05\x04", 6));
    // The mask gives a lowest and a highest value for each channel, here the same number twice
    // because one exact colour is transparent.
    EXPECT_EQ(up.mask, "3 3 2 2 1 1 ");
    const RasterImage down = ReadBmp(Bmp(40, 1, -2, 24, {}, rows), std::nullopt);
    // The top-down file has its rows swapped, so both forms end with the bottom row first.
    EXPECT_EQ(down.samples, QByteArray("\x06\x05\x04\x03\x02\x01", 6));

    // 16 bits: the top bit is ignored.
    const RasterImage five =
        ReadBmp(Bmp(40, 2, 1, 16, {}, QByteArray("\xFF\x7F\xFF\xFF", 4)), std::nullopt);
    // Five bits of ones are 31, and 31 * 8 = 248. The words 7FFF and FFFF differ only in the top
    // bit and give the same pixel.
    EXPECT_EQ(five.samples, QByteArray(6, char(248)));
}

TEST(PdfImages, TgaOriginAndGifTransparency)
{
    const QByteArray two = QByteArray("\x01\x02\x03\x04\x05\x06", 6); // first row, second row
    const RasterImage bottom = ReadTga(Tga(1, 2, 0x00, two));
    const RasterImage top = ReadTga(Tga(1, 2, 0x20, two));
    ASSERT_TRUE(bottom.ok && top.ok);
    EXPECT_EQ(bottom.samples, QByteArray("\x03\x02\x01\x06\x05\x04", 6));
    EXPECT_EQ(top.samples, QByteArray("\x06\x05\x04\x03\x02\x01", 6)); // stored bottom row first

    // The second argument picks the picture within the file, counted from 1.
    const RasterImage opaque = ReadGif(Gif(false), 1);
    ASSERT_TRUE(opaque.ok) << opaque.problem.toStdString();
    EXPECT_TRUE(opaque.mask.isEmpty()); // the background index is no transparency
    EXPECT_EQ(opaque.bits, 1);
    // One bit per pixel, leftmost in the highest bit: 0 then 1 gives binary 01000000. The cast
    // avoids comparing a signed char.
    EXPECT_EQ(uchar(opaque.samples[0]), 0x40); // pixels 0 and 1
    const RasterImage clear = ReadGif(Gif(true), 1);
    // For a palette picture the mask is a range of indexes, here from 0 to 0.
    EXPECT_EQ(clear.mask, "0 0 ");
    // The file holds a single picture, so asking for the second must fail.
    EXPECT_FALSE(ReadGif(Gif(false), 2).ok);
}

TEST(PdfImages, CmykJpegWithAdobeMarkerGetsItsDecodeArray)
{
    // A JPEG frame header stores height before width: 00 10 is 16 rows, 00 20 is 32 columns, and
    // the 4 is the number of components.
    const QByteArray frame =
        QByteArray("\xFF\xC0\x00\x0B\x08\x00\x10\x00\x20\x04", 10) + QByteArray(8, '\0');
    // The segment length counts its own two bytes: 2 + 5 + 7 = 14.
    const QByteArray adobe = QByteArray("\xFF\xEE\x00\x0E", 4) + "Adobe" + QByteArray(7, '\0');
    const RasterImage cmyk =
        ReadJpeg(QByteArray("\xFF\xD8", 2) + adobe + frame + QByteArray("\xFF\xD9", 2));
    ASSERT_TRUE(cmyk.ok) << cmyk.problem.toStdString();
    EXPECT_EQ(cmyk.colorSpace, "DeviceCMYK");
    EXPECT_EQ(cmyk.width, 32);
    EXPECT_EQ(cmyk.height, 16);
    // CMYK files with this marker usually store their inks inverted, so each of the four channels
    // is mapped from 1 down to 0.
    EXPECT_EQ(cmyk.decode, "1 0 1 0 1 0 1 0");
    const RasterImage plain =
        ReadJpeg(QByteArray("\xFF\xD8", 2) + frame + QByteArray("\xFF\xD9", 2));
    EXPECT_TRUE(plain.decode.isEmpty());
}

TEST(PdfImages, DamagedAndHugePicturesAreRefusedWithAMessage)
{
    const QByteArray jpg = ReadAll(Torture + "ImgFile.JPG");
    const QByteArray bmp = ReadAll(Torture + "ImgFile.BMP");
    const QByteArray tga = ReadAll(Torture + "ImgFile.TGA");
    const QByteArray gif = ReadAll(Torture + "ImgFile.GIF");
    QByteArray hugeGif = gif;
    // Width and height stand in bytes 6 to 9 of a GIF; both become 65535 while the data stays
    // small.
    hugeGif.replace(6, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    QByteArray hugeTga = tga;
    // In a TGA the two sizes are in bytes 12 to 15.
    hugeTga.replace(12, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    const QByteArray hugeJpg =
        QByteArray("\xFF\xD8\xFF\xC0\x00\x0B\x08\xFF\xFF\xFF\xFF\x03", 12) + QByteArray(20, '\0');
    // A segment of length 2 is empty, and the 100 FF bytes after it never lead to a frame header.
    // The reader has to stop at the end of the data.
    QByteArray loopJpg = QByteArray("\xFF\xD8\xFF\xE0\x00\x02", 6) + QByteArray(100, '\xFF');
    const struct {
        const char* what;
        RasterImage image;
    } cases[] = {
        {"jpeg cut", ReadJpeg(jpg.left(100))},
        {"jpeg loop", ReadJpeg(loopJpg)},
        {"jpeg huge", ReadJpeg(hugeJpg)},
        {"bmp cut", ReadBmp(bmp.left(2000), std::nullopt)},
        {"bmp huge", ReadBmp(Bmp(40, 65535, 65535, 24, {}, QByteArray(16, '\0')), std::nullopt)},
        {"tga cut", ReadTga(tga.left(1000))},
        {"tga huge", ReadTga(hugeTga)},
        {"gif cut", ReadGif(gif.left(30), 1)},
        {"gif huge", ReadGif(hugeGif, 1)},
        {"not a gif", ReadGif("GIF88a", 1)},
    };
    // All the readers have already run while the table was built, so a crash there comes before
    // the first check.
    for (const auto& c : cases) {
        EXPECT_FALSE(c.image.ok) << c.what;
        EXPECT_FALSE(c.image.problem.isEmpty()) << c.what;
    }
    QTemporaryDir dir;
    QuirePDF pdf;
    const QString file = dir.filePath("bad.pdf");
    pdf.BeginDoc(file);
    pdf.BeginPage();
    QFile cut(dir.filePath("cut.bmp"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bmp.left(500));
    // Closing flushes the buffered bytes, so DrawImage finds the 500 bytes on disk.
    cut.close();
    EXPECT_FALSE(pdf.DrawImage(cut.fileName(), 0, 0));
    EXPECT_EQ(pdf.ErrSource(), "QuirePDF.DrawImage");
    EXPECT_TRUE(pdf.ErrDescription().endsWith(cut.fileName()));
    EXPECT_FALSE(pdf.DrawImage(dir.filePath("missing.jpg"), 0, 0));
    // The failure for the missing file replaces the error left by the cut one.
    EXPECT_EQ(pdf.ErrNumber(), 53);
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file)); // no placement names a missing picture
}
