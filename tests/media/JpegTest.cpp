#include "media/JpegEncoder.h"
#include "platform/PixelBuffer.h"

#include "JpegDecoder.h"
#include "TestPictures.h"

#include "core/ProgramError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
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
    EXPECT_TRUE(Near(decoded.image.pixel(5, 5), Qt::red, 20));
    EXPECT_TRUE(Near(decoded.image.pixel(154, 5), Qt::green, 20));
    EXPECT_TRUE(Near(decoded.image.pixel(5, 114), Qt::blue, 20));
    const QImage photo = SyntheticPhoto(320, 240);
    ASSERT_TRUE(SaveImageAsJpeg(photo, target));
    EXPECT_GE(Psnr(DecodeJpeg(ReadAll(target)).image, photo, true), 36);

    // An empty picture is refused and the file kept.
    const QByteArray before = ReadAll(target);
    EXPECT_FALSE(SaveJPG(PixelBuffer24(), target, 90));
    EXPECT_FALSE(SaveImageAsJpeg(QImage(), target));
    EXPECT_EQ(ReadAll(target), before);
    // So is a write that cannot be made.
    EXPECT_FALSE(SaveImageAsJpeg(image, dir.filePath("no/such/folder/map.jpg")));
}

TEST(JpegEncoder, QuantisationTablesFollowTheQuality)
{
    JpegEncoder encoder;
    auto first8 = [&](int table) {
        const auto& q = encoder.quantTable(table);
        return std::vector<int>(q.begin(), q.begin() + 8);
    };
    EXPECT_EQ(first8(0), (std::vector<int>{8, 6, 6, 8, 6, 6, 8, 8})); // 75 at construction
    EXPECT_EQ(first8(1), (std::vector<int>{9, 10, 10, 12, 11, 12, 24, 14}));
    encoder.setQuality(50);
    EXPECT_EQ(first8(0), (std::vector<int>{16, 12, 12, 14, 12, 10, 16, 14}));
    encoder.setQuality(0);
    encoder.setQuality(101);
    EXPECT_EQ(encoder.quality(), 50);
    encoder.setQuality(30); // scale 167: 16 gives 27.22
    EXPECT_EQ(encoder.quantTable(0)[0], 27);
    for (auto [quality, all] : {std::pair{100, 1}, {1, 255}}) {
        encoder.setQuality(quality);
        for (int t = 0; t < 2; ++t)
            for (int v : encoder.quantTable(t))
                ASSERT_EQ(v, all);
    }
    EXPECT_THROW(encoder.setSamplingFrequencies(0, 1, 1, 1, 1, 1), ProgramError);
    EXPECT_THROW(encoder.setSamplingFrequencies(2, 2, 5, 1, 1, 1), ProgramError);
    EXPECT_THROW(encoder.setComment(QString(65534, u'x')), ProgramError);
    EXPECT_NO_THROW(encoder.setComment(QString(65533, u'x')));
}

// Each sampling plan and odd size against libjpeg-turbo's decoder: a clean decode with the
// frame, markers and tables written, and exactly the coefficients the encoder held.
TEST(JpegEncoder, LibjpegDecodesExactlyTheHeldCoefficients)
{
    struct Case {
        std::array<int, 6> sampling;
        int width, height;
    };
    const Case cases[] = {
        {{2, 2, 1, 1, 1, 1}, 513, 385}, {{2, 2, 1, 1, 1, 1}, 17, 17}, {{2, 2, 1, 1, 1, 1}, 1, 1},
        {{2, 2, 1, 1, 1, 1}, 7, 9},     {{1, 1, 0, 0, 0, 0}, 33, 20}, {{3, 1, 0, 0, 0, 0}, 9, 9},
        {{2, 1, 1, 1, 1, 1}, 50, 31},   {{1, 1, 1, 1, 1, 1}, 24, 24}, {{4, 4, 1, 1, 1, 1}, 70, 45},
        {{2, 2, 2, 2, 2, 2}, 40, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sampling[0] << c.sampling[1] << c.sampling[2]
                                        << c.sampling[3] << " " << c.width << "x" << c.height);
        JpegEncoder encoder;
        const auto& s = c.sampling;
        encoder.setSamplingFrequencies(s[0], s[1], s[2], s[3], s[4], s[5]);
        encoder.setQuality(85);
        encoder.setComment(QStringLiteral("Oldtown church, 1902"));
        ASSERT_EQ(encoder.sample(SyntheticPhoto(c.width, c.height)), 0);
        const QByteArray jpeg = encoder.encode();
        EXPECT_EQ(jpeg, encoder.encode()); // encoding again gives the same bytes

        const DecodedJpeg decoded = DecodeJpeg(jpeg);
        ASSERT_TRUE(decoded.ok) << decoded.error.toStdString();
        EXPECT_EQ(decoded.image.size(), QSize(c.width, c.height));
        EXPECT_FALSE(decoded.progressive);
        EXPECT_TRUE(decoded.jfif);
        EXPECT_EQ(decoded.jfifMajor * 100 + decoded.jfifMinor, 101);
        EXPECT_EQ(decoded.densityUnit, 0);
        EXPECT_EQ(decoded.xDensity, 1);
        EXPECT_EQ(decoded.yDensity, 1);
        ASSERT_EQ(decoded.comments.size(), 2);
        EXPECT_EQ(decoded.comments[0], "Oldtown church, 1902");
        const bool grey = s[2] == 0;
        ASSERT_EQ(decoded.components, grey ? 1 : 3);
        for (int k = 0; k < decoded.components; ++k) {
            EXPECT_EQ(decoded.ids[size_t(k)], k + 1);
            EXPECT_EQ(decoded.h[size_t(k)], grey ? 1 : s[size_t(2 * k)]);
            EXPECT_EQ(decoded.v[size_t(k)], grey ? 1 : s[size_t(2 * k + 1)]);
        }
        for (int t = 0; t < (grey ? 1 : 2); ++t) {
            const auto& q = encoder.quantTable(t);
            EXPECT_EQ(decoded.quantTables[size_t(t)], std::vector<int>(q.begin(), q.end()));
        }
        std::vector<int> blocksWide;
        const auto coefficients = JpegCoefficients(jpeg, &blocksWide);
        ASSERT_EQ(int(coefficients.size()), encoder.componentCount());
        for (int k = 0; k < encoder.componentCount(); ++k) {
            const auto& held = encoder.coefficients(k);
            EXPECT_EQ(coefficients[size_t(k)], std::vector<int>(held.begin(), held.end()))
                << "component " << k;
        }
    }
}

// Against libjpeg-turbo writing the same picture at the same quality: as close to the source
// (within 0.5 dB) and no larger, since our Huffman tables are made for the picture.
TEST(JpegEncoder, DecodedPicturesMatchLibjpegForCloseness)
{
    auto encoded = [](int quality, const QImage& source, bool grey) {
        JpegEncoder encoder;
        if (grey)
            encoder.setSamplingFrequencies(1, 1, 0, 0, 0, 0);
        encoder.setQuality(quality);
        encoder.sample(source);
        return encoder.encode();
    };
    for (QSize size : {QSize(513, 385), QSize(512, 384)}) {
        const QImage photo = SyntheticPhoto(size.width(), size.height());
        PixelBuffer24 pixels;
        pixels.createFromImage(photo);
        double previous = 0;
        for (int quality : {10, 25, 50, 75, 90, 100}) {
            SCOPED_TRACE(testing::Message() << size.width() << " at " << quality);
            QByteArray theirs;
            ASSERT_TRUE(EncodeJpeg(pixels, quality, theirs));
            const QByteArray ours = encoded(quality, photo, false);
            const QImage back = DecodeJpeg(ours).image, reference = DecodeJpeg(theirs).image;
            EXPECT_GE(Psnr(back, photo), Psnr(reference, photo) - 0.5);
            EXPECT_GE(Psnr(back, photo, true), Psnr(reference, photo, true) - 0.5);
            EXPECT_LE(ours.size(), theirs.size());
            EXPECT_GT(Psnr(back, photo), previous);
            previous = Psnr(back, photo);
        }
    }
    const QImage grey = SyntheticPhoto(513, 385, true);
    EXPECT_GE(Psnr(DecodeJpeg(encoded(100, grey, true)).image, grey), 50);
    QImage flat(64, 48, QImage::Format_RGB32);
    flat.fill(QColor(90, 140, 200));
    const QImage back = DecodeJpeg(encoded(75, flat, false)).image;
    for (QPoint p : {QPoint(0, 0), QPoint(63, 47), QPoint(30, 20)})
        EXPECT_TRUE(Near(back.pixel(p), QColor(90, 140, 200), 2));
}

TEST(JpegEncoder, SaveFileWritesOnlyNewFiles)
{
    QTemporaryDir dir;
    JpegEncoder encoder;
    encoder.sample(CornerMarked(32, 32));
    const QString file = dir.filePath("cutout.jpg");
    EXPECT_EQ(encoder.saveFile(QString()), 1);
    EXPECT_EQ(encoder.saveFile(file), 0);
    EXPECT_EQ(ReadAll(file), encoder.encode());
    QFile(file).resize(10);
    EXPECT_EQ(encoder.saveFile(file), 2);
    EXPECT_EQ(QFileInfo(file).size(), 10);

    QImage wide(65536, 1, QImage::Format_RGB32);
    wide.fill(Qt::gray);
    encoder.sample(wide);
    EXPECT_THROW(encoder.saveFile(dir.filePath("wide.jpg")), ProgramError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("wide.jpg")));
}
