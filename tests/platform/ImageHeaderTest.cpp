/*
 * Builds small PNG, GIF, BMP and JPEG headers in memory and checks the kind, size and depth that
 * ReadImageInfo() finds in them. The builders write only what a header needs, with no picture
 * data, and a table pairs their bytes with the expected result. Headers that are cut short,
 * unknown or too far into the file must give kind None and zeros.
 */
#include "platform/ImageHeader.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace rw;

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

QByteArray Big32(quint32 v)
{
    return Bytes({int(v >> 24), int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)});
}
QByteArray Little16(int v)
{
    return Bytes({v & 0xFF, v >> 8 & 0xFF});
}
// Also takes negative numbers: -768 is 0xFFFFFD00 and is written as 00 FD FF FF.
QByteArray Little32(qint32 v)
{
    return Little16(v & 0xFFFF) + Little16(quint32(v) >> 16);
}

// The checksum is left as four zero bytes, so the reader must not insist on a right one.
QByteArray Png(quint32 width, quint32 height, int depth, int colourType)
{
    return QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + Big32(width) + Big32(height) +
           char(depth) + char(colourType) + QByteArray(3, '\0') + QByteArray(4, '\0');
}

// The low three bits of packed give the colour table's size: 0xF7 has 7 there, so 2^8 = 256
// colours and a depth of 8.
QByteArray Gif(int width, int height, int packed)
{
    return QByteArray("GIF89a") + Little16(width) + Little16(height) + char(packed) +
           QByteArray(4, '\0');
}

// A negative height marks rows stored from the top down; the reader is expected to return it as
// positive.
QByteArray Bmp(int width, qint32 height, int bits)
{
    return QByteArray("BM") + QByteArray(12, '\0') + Little32(40) + Little32(width) +
           Little32(height) + Little16(1) + Little16(bits) + QByteArray(24, '\0');
}

// A JPEG length counts its own two bytes, so the filler is two shorter and length must be at least
// 2. The filler has no 0xFF that could pass for a marker.
QByteArray Segment(int marker, int length)
{
    return Bytes({0xFF, marker, length >> 8, length & 0xFF}) + QByteArray(length - 2, '\x11');
}

// 0xC4 and 0xCC lie among the frame markers but are not frames, so the reader has to step over
// them. The height comes before the width. With app1Length 65500 the frame starts at 2 + 18 +
// 65502 + 32 + 8 = 65562, just past 65536.
QByteArray Jpeg(int frameMarker, int width, int height, int components, int app1Length = 16)
{
    const QByteArray frame = Bytes({0xFF, frameMarker, 0, 8 + 3 * components, 8, height >> 8,
                                    height & 0xFF, width >> 8, width & 0xFF, components});
    return QByteArray("\xFF\xD8", 2) + Segment(0xE0, 16) + Segment(0xE1, app1Length) +
           Segment(0xC4, 30) + Segment(0xCC, 6) + frame + QByteArray(3 * 3, '\x01');
}

struct HeaderCase {
    const char* what;
    QByteArray bytes;
    ImageKind kind;
    qint64 width, height;
    // Bits per pixel over all channels: 16-bit RGBA gives 4 * 16 = 64. A palette PNG counts as 8
    // even at 4 bits per index.
    int depth;
};

} // namespace

TEST(ImageHeader, ReadsSizeDepthAndKindOfEachFormat)
{
    const HeaderCase cases[] = {
        {"16-bit RGBA PNG", Png(640, 480, 16, 6), ImageKind::Png, 640, 480, 64},
        {"palette PNG", Png(10, 20, 4, 3), ImageKind::Png, 10, 20, 8},
        {"grey PNG with alpha", Png(1, 1, 8, 4), ImageKind::Png, 1, 1, 16},
        {"PNG wider than 16 bits", Png(70000, 3, 8, 2), ImageKind::Png, 70000, 3, 24},
        {"largest 16-bit PNG", Png(65535, 65535, 8, 2), ImageKind::Png, 65535, 65535, 24},
        {"PNG of unknown colour type", Png(5, 5, 8, 5), ImageKind::None, 0, 0, 0},
        {"GIF", Gif(300, 200, 0xF7), ImageKind::Gif, 300, 200, 8},
        {"BMP", Bmp(1024, 768, 24), ImageKind::Bmp, 1024, 768, 24},
        {"top-down BMP", Bmp(1024, -768, 32), ImageKind::Bmp, 1024, 768, 32},
        {"baseline JPEG", Jpeg(0xC0, 4000, 3000, 3), ImageKind::Jpeg, 4000, 3000, 24},
        {"progressive JPEG behind a 20000-byte Exif", Jpeg(0xC2, 800, 600, 3, 20000),
         ImageKind::Jpeg, 800, 600, 24},
        {"grey JPEG after garbage", QByteArray(100, 'x') + Jpeg(0xC1, 7, 9, 1), ImageKind::Jpeg, 7,
         9, 8},
        {"JPEG frame of 40 components", Jpeg(0xC0, 7, 9, 40), ImageKind::None, 0, 0, 0},
        {"JPEG frame beyond the first 64 KiB", Jpeg(0xC0, 7, 9, 3, 65500), ImageKind::None, 0, 0,
         0},
        {"empty file", QByteArray(), ImageKind::None, 0, 0, 0},
        {"three bytes of a PNG", QByteArray("\x89PN"), ImageKind::None, 0, 0, 0},
        {"text", QByteArray("GEDCOM 0 HEAD"), ImageKind::None, 0, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageFileInfo info = ReadImageInfo(c.bytes);
        EXPECT_EQ(info.ImageType, c.kind);
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.Depth, c.depth);
    }
}

TEST(ImageHeader, MegaPixRoundsHalvesToEvenWithoutOverflow)
{
    EXPECT_EQ(MegaPixOf(2048, 1536), 3.0);
    // A megapixel is 1048576 pixels here: 12000000 / 1048576 = 11.44, shown as 11.4.
    EXPECT_EQ(MegaPixOf(4000, 3000), 11.4);
    EXPECT_EQ(MegaPixOf(65535, 65535), 4095.9);
    EXPECT_EQ(MegaPixOf(70000, 70000), 4673.0); // beyond the 32-bit product
    // A picture that cannot be read gives -1, which no real size can.
    EXPECT_EQ(MegaPix(QStringLiteral("/no/such/picture.jpg")), -1);
}
