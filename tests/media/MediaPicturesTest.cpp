/*
 * Tests the files derived from a picture, thumbnails and cut-outs: how they are named, when they
 * are made anew and what they contain. Results are loaded again in a second PictureWorkspace, so
 * the checks see the file on disk and not what the first one still holds.
 */
#include "media/MediaPictures.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::test;

namespace {

// Sets the modification time relative to now, so a file written a moment ago gets a clearly
// different one.
void Touch(const QString& path, int seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                                 QFileDevice::FileModificationTime));
}

} // namespace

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
    // A missing source gives no cache name at all.
    EXPECT_EQ(CacheFileName(cache, dir.filePath("gone.jpg")), QString());

    PictureWorkspace workspace;
    const QString thumb = MakeThumbnailFile(workspace, cache, first);
    ASSERT_FALSE(thumb.isEmpty());
    PictureWorkspace check;
    ASSERT_EQ(check.FileToStdPic(thumb), 1);
    // 400 x 300 is halved with its proportions kept.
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
    // Columns 350 to 449 are asked for but the picture ends at 399, so the width becomes 50. The
    // shortened value is written back to rect and also goes into the file name.
    CropRect rect{350, 0, 100, 60};
    const QString cutout = MakeCacheCutout(workspace, dir.filePath("Cutouts"), picture, rect);
    ASSERT_FALSE(cutout.isEmpty());
    EXPECT_EQ(rect.CropWidth, 50);
    EXPECT_TRUE(cutout.endsWith("_350_0_50_60.jpg")) << cutout.toStdString();
    PictureWorkspace check;
    ASSERT_EQ(check.FileToStdPic(cutout), 1);
    EXPECT_EQ(check.picture().size(), QSize(50, 60));
    // Column 40 of the cut-out is column 390 of the picture, in its green top right corner.
    EXPECT_TRUE(Near(check.picture().pixel(40, 10), Qt::green));

    // Column 400 is the first one outside, so nothing remains to cut and no file is named.
    CropRect outside{400, 0, 10, 10};
    EXPECT_EQ(MakeCacheCutout(workspace, dir.filePath("Cutouts"), picture, outside), QString());
}
