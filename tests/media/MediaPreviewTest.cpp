// The preview box's picture: fitted and never enlarged, a cut-out taken in pixels of the file
// also when the file is decoded reduced, a cut-out that does not fit ignored, and a damaged or
// missing file giving the placeholder with its reason.
#include "media/MediaPictures.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rw;

namespace {

class MediaPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage photo(4000, 2000, QImage::Format_RGB32); // 7.6 MPix: decoded reduced
        photo.fill(Qt::blue);
        QPainter(&photo).fillRect(3000, 400, 400, 400, Qt::red);
        ASSERT_TRUE(photo.save(dir.filePath("photo.png")));
        QImage small(50, 40, QImage::Format_RGB32);
        small.fill(Qt::green);
        ASSERT_TRUE(small.save(dir.filePath("small.png")));
        QFile broken(dir.filePath("broken.png"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20));
    }
    QImage preview(const char* name, const CropRect* cut, QSize box, QString* problem = nullptr)
    {
        return MediaPreviewPicture(dir.filePath(QString::fromLatin1(name)), {}, QString(), cut, box,
                                   problem);
    }
    QTemporaryDir dir;
};

TEST_F(MediaPreviewTest, PicturesAreFittedNeverEnlarged)
{
    EXPECT_EQ(preview("photo.png", nullptr, QSize(200, 200)).size(), QSize(200, 100));
    EXPECT_EQ(preview("small.png", nullptr, QSize(200, 200)).size(), QSize(50, 40));
}

TEST_F(MediaPreviewTest, TheCutOutIsTakenInPixelsOfTheFile)
{
    const CropRect face{3000, 400, 400, 400};
    const QImage cut = preview("photo.png", &face, QSize(100, 100));
    ASSERT_EQ(cut.size(), QSize(100, 100));
    for (QPoint p : {QPoint(5, 5), QPoint(50, 50), QPoint(94, 94)})
        EXPECT_EQ(QColor(cut.pixel(p)).red() > 200 && QColor(cut.pixel(p)).blue() < 60, true)
            << p.x() << "," << p.y();
    const CropRect outside{3800, 400, 400, 400}; // past the right edge: the whole picture
    EXPECT_EQ(preview("photo.png", &outside, QSize(100, 100)).size(), QSize(100, 50));
}

TEST_F(MediaPreviewTest, ADamagedOrMissingFileGivesThePlaceholderAndWhy)
{
    for (const char* name : {"broken.png", "missing.png"}) {
        QString problem;
        const QImage shown = preview(name, nullptr, QSize(100, 100), &problem);
        EXPECT_FALSE(shown.isNull()) << name;
        EXPECT_FALSE(problem.isEmpty()) << name;
    }
}

} // namespace
