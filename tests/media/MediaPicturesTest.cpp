#include "media/MediaPictures.h"
#include "media/ThumbCache.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::test;

namespace {

QImage Sized(int w)
{
    return QImage(w, 1, QImage::Format_RGB32);
}

void Touch(const QString& path, int seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                                 QFileDevice::FileModificationTime));
}

} // namespace

TEST(ThumbCache, LeastRecentlyUsedGoesFirst)
{
    ThumbCache cache;
    cache.ResetThumbCache();
    for (int key = 1; key <= 100; ++key)
        cache.AddThumbCache(key, Sized(key));
    EXPECT_EQ(cache.slotOf(100), 100);
    QImage picture;
    ASSERT_TRUE(cache.RestoreThumbCache(1, picture)); // renews slot 1
    EXPECT_EQ(picture.width(), 1);
    cache.AddThumbCache(101, Sized(101));
    EXPECT_EQ(cache.slotOf(101), 2); // slot 2 held the oldest
    EXPECT_EQ(cache.slotOf(2), 0);
    cache.RemoveThumbCache(50);
    EXPECT_FALSE(cache.RestoreThumbCache(50, picture));
    cache.AddThumbCache(102, Sized(102));
    EXPECT_EQ(cache.slotOf(102), 3); // the freed slot waits for the next reset
    EXPECT_EQ(cache.slotOf(50), 0);

    for (int key : {1, 3, 4, 101, 102})
        cache.RemoveThumbCache(key);
    for (int key = 5; key <= 100; ++key)
        cache.RemoveThumbCache(key);
    cache.AddThumbCache(200, Sized(7));
    EXPECT_EQ(cache.slotOf(200), 1); // nothing in use: slot 1
    cache.ResetThumbCache();
    EXPECT_EQ(cache.filledSlots(), 0);
    EXPECT_FALSE(cache.RestoreThumbCache(200, picture));
}

TEST(ThumbCache, StampsDoNotRunOutInALongSession)
{
    // Far more uses than a 16-bit stamp holds: the order of use still decides.
    ThumbCache cache;
    for (int key = 1; key <= 100; ++key)
        cache.AddThumbCache(key, Sized(1));
    QImage picture;
    for (int round = 0; round < 400; ++round)
        for (int key = 100; key >= 1; --key)
            ASSERT_TRUE(cache.RestoreThumbCache(key, picture));
    cache.AddThumbCache(500, Sized(1));
    EXPECT_EQ(cache.slotOf(500), 100); // key 100 was used least recently
}

TEST(ThumbCache, ChangedOrOtherFileIsNoAnswer)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("ann.jpg");
    ASSERT_TRUE(SaveImageAsJpeg(CornerMarked(40, 30), file));
    ThumbCache cache;
    cache.AddThumbCache(7, Sized(40), file);
    QImage picture;
    EXPECT_TRUE(cache.RestoreThumbCache(7, picture, file));
    EXPECT_FALSE(cache.RestoreThumbCache(7, picture, dir.filePath("other.jpg")));
    cache.AddThumbCache(7, Sized(40), file);
    Touch(file, 10);
    EXPECT_FALSE(cache.RestoreThumbCache(7, picture, file));
    EXPECT_EQ(cache.slotOf(7), 0);
}

TEST(MediaPictures, CacheFilesOfPicturesOfOneNameDoNotMeet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("a"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("b"));
    const QString first = dir.filePath("a/IMG_0001.jpg"), second = dir.filePath("b/IMG_0001.jpg");
    ASSERT_TRUE(SaveImageAsJpeg(CornerMarked(400, 300), first));
    ASSERT_TRUE(SaveImageAsJpeg(CornerMarked(400, 300), second));
    const QString cache = dir.filePath("Image Cache/Thumbnails");
    EXPECT_NE(CacheFileName(cache, first), CacheFileName(cache, second));
    EXPECT_TRUE(CacheFileName(cache, first).contains("IMG_0001_"));
    EXPECT_EQ(CacheFileName(cache, dir.filePath("gone.jpg")), QString());

    PictureWorkspace workspace;
    const QString thumb = MakeThumbnailFile(workspace, cache, first);
    ASSERT_FALSE(thumb.isEmpty());
    PictureWorkspace check;
    ASSERT_EQ(check.FileToStdPic(thumb), 1);
    EXPECT_EQ(check.picture().size(), QSize(200, 150));
    EXPECT_EQ(MakeThumbnailFile(workspace, cache, first), thumb); // made once
    Touch(first, 10);
    EXPECT_NE(MakeThumbnailFile(workspace, cache, first), thumb); // a changed picture: anew
}

TEST(MediaPictures, CutoutIsShortenedToThePictureEdge)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("group.jpg");
    ASSERT_TRUE(SaveImageAsJpeg(CornerMarked(400, 300), picture));
    PictureWorkspace workspace;
    CropRect rect{350, 0, 100, 60};
    const QString cutout = MakeCacheCutout(workspace, dir.filePath("Cutouts"), picture, rect);
    ASSERT_FALSE(cutout.isEmpty());
    EXPECT_EQ(rect.CropWidth, 50);
    EXPECT_TRUE(cutout.endsWith("_350_0_50_60.jpg")) << cutout.toStdString();
    PictureWorkspace check;
    ASSERT_EQ(check.FileToStdPic(cutout), 1);
    EXPECT_EQ(check.picture().size(), QSize(50, 60));
    EXPECT_TRUE(Near(check.picture().pixel(40, 10), Qt::green));

    CropRect outside{400, 0, 10, 10};
    EXPECT_EQ(MakeCacheCutout(workspace, dir.filePath("Cutouts"), picture, outside), QString());
}

TEST(MediaPictures, LoadPicFindsTheFileOrShowsThePlaceholder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("project/media"));
    ASSERT_TRUE(SaveImageAsJpeg(CornerMarked(64, 48), dir.filePath("project/media/ann.jpg")));
    QFile pdf(dir.filePath("project/media/will.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    MediaLookup lookup{{dir.filePath("project/tree.rtwv"), {}}, false};
    PictureWorkspace workspace;
    EXPECT_EQ(LoadPic(workspace, "C:\\Old\\ann.jpg", lookup), 1);
    EXPECT_EQ(workspace.picture().size(), QSize(64, 48));
    EXPECT_EQ(LoadPic(workspace, "C:\\Old\\bob.jpg", lookup), 2);
    EXPECT_EQ(LoadPic(workspace, "will.pdf", lookup), 2);
    lookup.reportWindowOpen = true;
    EXPECT_EQ(LoadPic(workspace, "ann.jpg", lookup), 1);
    EXPECT_EQ(LoadPic(workspace, "will.pdf", lookup), 2);
}
