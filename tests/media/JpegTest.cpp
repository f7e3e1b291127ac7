/*
 * Checks the 24-bit pixel buffer's memory layout and the JPEG writer built on it. Written files
 * are read back through DecodeJpeg and compared with the source by corner colours and by Psnr, and
 * refused saves must leave the earlier file's bytes as they were.
 */
#include "platform/PixelBuffer.h"

#include "JpegDecoder.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::test;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PixelBuffer24, RowsAreBottomUpBgrPaddedToFourBytes)
{
    PixelBuffer24 buffer;
    // Three bytes a pixel, rounded up to a multiple of four: width 5 needs 15 bytes and gets 16.
    for (auto [width, stride] : {std::pair{1, 4}, {2, 8}, {4, 12}, {5, 16}}) {
        ASSERT_TRUE(buffer.create(width, 1));
        EXPECT_EQ(buffer.bytesPerScanLine(), stride);
    }
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 1, qRgb(10, 20, 30)); // bottom left
    ASSERT_TRUE(buffer.createFromImage(image));
    EXPECT_EQ(buffer.bytesPerScanLine(), 12);
    EXPECT_EQ(buffer.bits()[0], 30); // the first byte: blue of the bottom-left pixel
    EXPECT_EQ(buffer.bits()[1], 20);
    EXPECT_EQ(buffer.bits()[2], 10);
    // A refused size also drops the picture held before.
    EXPECT_FALSE(buffer.create(0, 5));
    EXPECT_EQ(buffer.bits(), nullptr);
}

TEST(SaveJPG, WritesTheRightWayUpAndReplacesOnlyAfterAGoodWrite)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("map.jpg");
    const QImage image = CornerMarked(160, 120);
    ASSERT_TRUE(SaveImageAsJpeg(image, target));
    const DecodedJpeg decoded = DecodeJpeg(ReadAll(target));
    ASSERT_TRUE(decoded.ok) << decoded.error.toStdString();
    EXPECT_EQ(decoded.image.size(), image.size());
    // Each corner has its own colour, so a flipped or mirrored file would show here; the tolerance
    // of 20 allows for JPEG loss.
    EXPECT_TRUE(Near(decoded.image.pixel(5, 5), Qt::red, 20));
    EXPECT_TRUE(Near(decoded.image.pixel(154, 5), Qt::green, 20));
    EXPECT_TRUE(Near(decoded.image.pixel(5, 114), Qt::blue, 20));
    const QImage photo = SyntheticPhoto(320, 240);
    ASSERT_TRUE(SaveImageAsJpeg(photo, target));
    // 36 dB allows a mean squared luma error of about 16.
    EXPECT_GE(Psnr(DecodeJpeg(ReadAll(target)).image, photo, true), 36);

    // An empty picture is refused and the file kept.
    const QByteArray before = ReadAll(target);
    EXPECT_FALSE(SaveJPG(PixelBuffer24(), target, 90));
    EXPECT_FALSE(SaveImageAsJpeg(QImage(), target));
    EXPECT_EQ(ReadAll(target), before);
    // So is a write that cannot be made.
    EXPECT_FALSE(SaveImageAsJpeg(image, dir.filePath("no/such/folder/map.jpg")));
}
