/*
 * Tests loading pictures from disk, first through LoadPictureFile and then through
 * PictureWorkspace, which keeps the current picture in numbered slots. Good, damaged, huge and
 * missing files go in; a result of 1 means the picture was loaded and 2 that a placeholder stands
 * in its place. The slot numbers show where a result went: 0 and 1 take turns for transformations,
 * while reduced copies of large files are cached from slot 2 on. Report loads use slot 0 and leave
 * the cache alone.
 */
#include "media/PictureLoader.h"
#include "media/PictureWorkspace.h"
#include "platform/ImageHeader.h"
#include "platform/PixelBuffer.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::test;

namespace {

// Gives each test an empty folder and can fill it with one picture in seven formats.
class PictureFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // The test picture in each format people keep their photographs in.
    QStringList writeEveryFormat(const QImage& image) const
    {
        QStringList files;
        for (const char* format : {"jpg", "png", "bmp", "tif", "webp"}) {
            const QString file = path(QStringLiteral("photo.%1").arg(format));
            // With no format given, Qt chooses the writer by the file's suffix.
            EXPECT_TRUE(image.save(file, nullptr, 95)) << format;
            files << file;
        }
        // Qt has no writer for GIF or PSD, so the test helpers make these two.
        EXPECT_TRUE(WriteGif(path("photo.gif"), image));
        EXPECT_TRUE(WritePsd(path("photo.psd"), image));
        return files << path("photo.gif") << path("photo.psd");
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PictureFiles, EveryFormatLoadsWithItsColours)
{
    const QImage image = CornerMarked(40, 32);
    for (const QString& file : writeEveryFormat(image)) {
        SCOPED_TRACE(file.toStdString());
        const LoadedPicture loaded = LoadPictureFile(file);
        ASSERT_TRUE(loaded) << loaded.error.toStdString();
        EXPECT_EQ(loaded.image.size(), QSize(40, 32));
        EXPECT_EQ(loaded.fileSize, QSize(40, 32));
        // The four samples lie close to the corners, each of another colour, so a flipped picture
        // or swapped channels would show.
        EXPECT_TRUE(Near(loaded.image.pixel(2, 2), Qt::red));
        EXPECT_TRUE(Near(loaded.image.pixel(37, 2), Qt::green));
        EXPECT_TRUE(Near(loaded.image.pixel(2, 29), Qt::blue));
        EXPECT_TRUE(Near(loaded.image.pixel(37, 29), Qt::yellow));
    }
}

TEST_F(PictureFiles, DamagedTruncatedAndOddFilesGiveTheirReasonOrAPicture)
{
    const QStringList files = writeEveryFormat(SyntheticPhoto(64, 48));
    QStringList bad;
    for (const QString& file : files) {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // Gives back the full file name, so the damaged copy of photo.jpg is half-photo.jpg and
        // keeps the suffix of its format.
        const QString stem = QFileInfo(file).completeBaseName() + "." + QFileInfo(file).suffix();
        // Each of the seven files is damaged in three ways: cut in half, cut to 12 bytes, and cut
        // to 20 bytes followed by as much filler as the file was long.
        for (const auto& [name, damaged] :
             {std::pair{"half-", bytes.left(bytes.size() / 2)}, std::pair{"head-", bytes.left(12)},
              std::pair{"noise-", bytes.left(20) + QByteArray(bytes.size(), '\xA5')}}) {
            QFile out(path(name + stem));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(damaged);
            bad << out.fileName();
        }
    }
    QFile empty(path("empty.jpg"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile text(path("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("0 HEAD\n1 CHAR UTF-8\n");
    text.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.jpg"));
    // /dev/zero never ends, so a loader that read it to the end would hang here.
    bad << empty.fileName() << text.fileName() << path("folder.jpg") << path("missing.jpg")
        << QStringLiteral("/dev/null") << QStringLiteral("/dev/zero");

    PictureWorkspace workspace;
    for (const QString& file : bad) {
        SCOPED_TRACE(file.toStdString());
        const LoadedPicture loaded = LoadPictureFile(file);
        // Some decoders still give a picture for a cut file, so either outcome is accepted; a
        // failure must carry its reason.
        if (!loaded) {
            EXPECT_FALSE(loaded.error.isEmpty());
        }
        const int result = workspace.FileToStdPic(file);
        // Whatever the file was like, the workspace has a picture to show, if need be the
        // placeholder.
        EXPECT_FALSE(workspace.picture().isNull());
        if (result == 2) {
            EXPECT_FALSE(workspace.lastError().isEmpty());
        }
    }
    // For these three there is nothing to decode, so the placeholder is the only right result.
    for (const QString& file : {path("folder.jpg"), path("missing.jpg"), QString("/dev/zero")})
        EXPECT_EQ(workspace.FileToStdPic(file), 2) << file.toStdString();
}

TEST_F(PictureFiles, HugePngIsReadReducedWithinTheMemoryBound)
{
    const QString file = path("wide.png");
    ASSERT_TRUE(WriteHalvesPng(file, 3000, 2000));
    PictureLimits limits;
    // 3000 * 2000 pixels at four bytes each are 24,000,000 bytes, about six times the bound, so
    // the loader has to reduce while it reads.
    limits.memoryBytes = 4 * 1024 * 1024; // the full picture needs 24 MB
    limits.maxPixels = 60000;
    const LoadedPicture loaded = LoadPictureFile(file, limits);
    ASSERT_TRUE(loaded) << loaded.error.toStdString();
    EXPECT_EQ(loaded.fileSize, QSize(3000, 2000));
    EXPECT_LE(qint64(loaded.image.width()) * loaded.image.height(), 60000);
    // 60000 pixels at the ratio 3:2 are at most 300 x 200; the margin allows for rounding the
    // sides to whole pixels.
    EXPECT_NEAR(double(loaded.image.width()) / loaded.image.height(), 1.5, 0.02);
    EXPECT_TRUE(Near(loaded.image.pixel(5, 5), Qt::red, 2));
    EXPECT_TRUE(Near(loaded.image.pixel(loaded.image.width() - 5, 5), Qt::blue, 2));

    // At full size it is refused, not decoded.
    limits.maxPixels = 0;
    // With maxPixels at 0 no reduction is asked for, and the whole picture would break the memory
    // bound.
    const LoadedPicture full = LoadPictureFile(file, limits);
    EXPECT_FALSE(full);
    EXPECT_TRUE(full.error.contains("too large")) << full.error.toStdString();
}

TEST_F(PictureFiles, GigabyteFileClaimingAHugePictureFailsQuickly)
{
    // A sparse file of 1 GB behind a PNG header of 100000 x 100000 pixels.
    QByteArray head("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\x01\x86\xA0\0\x01\x86\xA0\x08\x02\0\0\0",
                    29);
    // Fills the place of the header's checksum with zeros.
    head += QByteArray(4, '\0');
    QFile file(path("huge.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(head);
    // Growing the file writes no data, so on a file system with sparse files the gigabyte takes
    // hardly any time or space.
    ASSERT_TRUE(file.resize(1024LL * 1024 * 1024));
    file.close();
    // The size is taken from the header alone. At four bytes a pixel this picture would need 40
    // GB, so the load below must give up before it allocates.
    EXPECT_EQ(ReadImageInfoFile(file.fileName()).Width, 100000);
    PictureWorkspace workspace;
    EXPECT_EQ(workspace.FileToStdPic(file.fileName()), 2);
    EXPECT_FALSE(workspace.lastError().isEmpty());
}

TEST_F(PictureFiles, LargePictureIsCachedReducedUntilTheFileChanges)
{
    const QString file = path("big.jpg");
    ASSERT_TRUE(SaveImageAsJpeg(SyntheticPhoto(6000, 4000), file, 80));
    PictureWorkspace workspace;
    QList<double> notices;
    workspace.largeImage.starts = [&](double m) { notices << m; };

    EXPECT_EQ(workspace.FileToStdPic(file), 1);
    // The notice counts in units of 1024 * 1024 pixels: 24,000,000 / 1,048,576 is 22.89, given as
    // 22.9.
    EXPECT_EQ(notices, QList<double>{22.9});
    EXPECT_EQ(workspace.CurrentPicSlot(), 2);
    // The file's own size is still reported, although the picture held is smaller.
    EXPECT_EQ(workspace.PicFileWidth(), 6000);
    EXPECT_EQ(workspace.PicFileHeight(), 4000);
    const qint64 pixels = qint64(workspace.PicPixWidth()) * workspace.PicPixHeight();
    EXPECT_LE(pixels, PictureWorkspace::LargePixels);
    // The reduction must not overshoot: at least nine tenths of the allowed pixels are used.
    EXPECT_GT(pixels, PictureWorkspace::LargePixels * 9 / 10);

    // A transformation works on a copy; the cached picture stays.
    ASSERT_TRUE(workspace.ResizeStdPic(0.1));
    // The result goes into a working slot, so loading the file again finds the cached copy in slot
    // 2 untouched.
    EXPECT_EQ(workspace.CurrentPicSlot(), 0);
    EXPECT_EQ(workspace.FileToStdPic(file), 1);
    EXPECT_EQ(workspace.CurrentPicSlot(), 2);
    EXPECT_EQ(notices.size(), 1); // a hit shows no notice

    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // Five seconds ahead, so the time differs from the one the cached copy was made under.
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                    QFileDevice::FileModificationTime));
    touched.close();
    EXPECT_EQ(workspace.FileToStdPic(file), 1);
    // The changed file is decoded again into the next cache slot, with a second notice.
    EXPECT_EQ(workspace.CurrentPicSlot(), 3);
    EXPECT_EQ(notices.size(), 2);

    // The report engine reads the same file at full size and keeps nothing.
    EXPECT_EQ(workspace.FileToStdPic(file, PictureUse::Report), 1);
    EXPECT_EQ(workspace.CurrentPicSlot(), 0);
    EXPECT_EQ(workspace.PicPixWidth(), 6000);
}

// The report engine reads pictures whole and keeps none: each load decodes its file again into
// slot 0. Over 10 megapixels (to the tenth) the progress line tells of the picture while a long
// operation runs, and every load empties it again.
TEST_F(PictureFiles, TheReportEngineReadsLargePicturesWholeAndTellsOfThem)
{
    const QString exact = path("exact.jpg"), over = path("over.jpg");
    // 4096 * 2560 is exactly 10 * 1,048,576 pixels and counts as 10.0, not over the limit; 2586
    // rows make 10.10, the first tenth above it.
    for (const auto& [file, height] : {std::pair(exact, 2560), std::pair(over, 2586)}) {
        QImage image(4096, height, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(file, "JPEG", 50));
    }
    PictureWorkspace workspace;
    // No callbacks are set yet, so this load has to manage without them.
    EXPECT_EQ(workspace.FileToStdPic(over, PictureUse::Report), 1); // no long operation
    QStringList told;
    workspace.largeImage.starts = [&](double m) { told << QString::number(m); };
    workspace.largeImage.ends = [&] { told << QStringLiteral("-"); };
    EXPECT_EQ(workspace.FileToStdPic(exact, PictureUse::Report), 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(workspace.FileToStdPic(over, PictureUse::Report), 1);
        EXPECT_EQ(workspace.CurrentPicSlot(), 0);
        EXPECT_EQ(workspace.PicPixWidth(), 4096);
        // Equal sizes show that the picture was not reduced.
        EXPECT_EQ(workspace.PicFileWidth(), workspace.PicPixWidth());
        EXPECT_EQ(workspace.PicFileHeight(), workspace.PicPixHeight());
    }
    // The first dash comes from the exact file, which only empties the line; each of the two loads
    // of the larger one then names its size and empties the line again.
    EXPECT_EQ(told, QStringList({"-", "10.1", "-", "10.1", "-"}));
    for (int slot = PictureWorkspace::FirstCacheSlot; slot <= PictureWorkspace::LastCacheSlot;
         ++slot)
        EXPECT_TRUE(workspace.cacheEntry(slot).fileName.isEmpty()) << slot;
    // A file no loader reads gives the placeholder, and the line is emptied as well.
    QFile junk(path("junk.psd"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Begins like a PSD file but holds no valid header after that.
    junk.write("8BPS not a picture");
    junk.close();
    EXPECT_EQ(workspace.FileToStdPic(path("junk.psd"), PictureUse::Report), 2);
    EXPECT_EQ(told.last(), u"-");
}

// A transformation reads the current slot and writes the other one, so the current slot goes from
// 1 to 0 and back to 1.
TEST(PictureWorkspace, TransformationsTakeTurnsInTheWorkingSlots)
{
    PictureWorkspace workspace;
    workspace.CopyToStdPicFrom(CornerMarked(400, 300));
    EXPECT_EQ(workspace.CurrentPicSlot(), 1);
    ASSERT_TRUE(workspace.ResizeStdPic(0.5));
    EXPECT_EQ(workspace.CurrentPicSlot(), 0);
    EXPECT_EQ(workspace.picture().size(), QSize(200, 150));
    // A cut reaching past the edge keeps its size; the part outside is white.
    ASSERT_TRUE(workspace.ExtractStdPic(100, 100, 100, 100));
    EXPECT_EQ(workspace.CurrentPicSlot(), 1);
    EXPECT_EQ(workspace.picture().size(), QSize(100, 100));
    // The cut starts at (100, 100) in a picture of 200 x 150. Its pixel (95, 95) would be (195,
    // 195), below the last row, while (60, 30) is (160, 130) in the yellow corner.
    EXPECT_TRUE(Near(workspace.picture().pixel(95, 95), Qt::white, 0));
    EXPECT_TRUE(Near(workspace.picture().pixel(60, 30), Qt::yellow, 10));

    PictureWorkspace empty;
    // Without a picture there is nothing to resize; the call is refused and the slot does not
    // change.
    EXPECT_FALSE(empty.ResizeStdPic(0.5));
    EXPECT_EQ(empty.CurrentPicSlot(), 0);
}

TEST(PictureWorkspace, MissingFileGivesThePlaceholderFile)
{
    QTemporaryDir dir;
    const QString noPic = dir.filePath("nopic.jpg");
    ASSERT_TRUE(SaveImageAsJpeg(CornerMarked(50, 40), noPic, 90));
    // The constructor takes the path of the picture to show when a file cannot be loaded.
    PictureWorkspace workspace(noPic);
    // The result is still 2 although the placeholder itself loads well, and the file size reported
    // below is that of the placeholder.
    EXPECT_EQ(workspace.FileToStdPic(dir.filePath("gone.jpg")), 2);
    EXPECT_EQ(workspace.picture().size(), QSize(50, 40));
    EXPECT_EQ(workspace.PicFileWidth(), 50);
    EXPECT_EQ(workspace.lastError(), QStringLiteral("The file does not exist."));
}
