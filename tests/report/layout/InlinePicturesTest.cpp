// The picture beside a narrative entry: its width by step and target, its height by the
// picture's proportions, its place at the narrative indent, and the column given back.
#include "LayoutFixture.h"

#include "report/layout/ImageStore.h"
#include "report/layout/InlinePictures.h"

#include <QImage>
#include <QTemporaryDir>

namespace rw {
namespace {

using test::LayoutFixture;

// Checks the picture beside a narrative entry, from its width by step to the margin it takes from
// the text. The fixture switches thumbnails on and sets a left margin of 35 and a number column of
// 30, from which the expected positions follow. InlinePicturePrepare chooses the file and its
// size, and InlinePictureInsert then draws it and moves a margin.
TEST(InlinePictureSizes, QuarterInchStepsRoundedHalfToEven)
{
    EXPECT_EQ(InlinePictureWidth(0, false), 18); // 17.5
    EXPECT_EQ(InlinePictureWidth(2, false), 52); // 52.5
    EXPECT_EQ(InlinePictureWidth(4, false), 88);
    EXPECT_EQ(InlinePictureWidth(6, false), 122);
    for (int step = 0; step <= 7; ++step)
        EXPECT_EQ(InlinePictureWidth(step, true), 360 * (step + 1));
}

class InlinePicturesTest : public LayoutFixture {
protected:
    // The member pictures is built before this body runs, and tests change options later still, so
    // the settings have to take effect when its methods are called.
    InlinePicturesTest()
    {
        options.IncludeThumbnails = 1;
        page.NumberColumnWidth = 30;
        out.state().PageLeftMargin = 35;
    }
    QString picture(int w, int h)
    {
        // The size is part of the name, so pictures of different sizes in one test do not
        // overwrite each other.
        return test::WritePicture(dir.filePath(QStringLiteral("p%1x%2.png").arg(w).arg(h)), w, h);
    }
    QTemporaryDir dir;
    ImageStore store{dir.filePath(QStringLiteral("Image Store"))};
    InlinePictures pictures{layout, &store};
};

TEST_F(InlinePicturesTest, ALeftPictureStandsAtTheNarrativeIndent)
{
    pictures.InlinePicturePrepare({picture(400, 600), QString(), true});
    // The width is 52 here, so the height is 52 x 600 / 400 = 78.
    EXPECT_EQ(pictures.PreparedPicHeight, 78);
    pictures.InlinePictureInsert();
    const QStringList images = target.callsOf(QStringLiteral("drawImage"));
    ASSERT_EQ(images.size(), 1);
    // The third word of the recorded call is the X: margin 35 plus number column 30.
    EXPECT_EQ(images[0].split(u' ')[2], QStringLiteral("65"));
    EXPECT_FLOAT_EQ(out.state().PictureWrapWidth, 55);
    // The text moves by the picture's 52 and a gap of 3, from 35 to 90.
    EXPECT_FLOAT_EQ(out.state().PageLeftMargin, 90);
}

TEST_F(InlinePicturesTest, ARightPictureMovesOnlyTheRightMarginAndItComesBack)
{
    options.ThumbnailSide = 1;
    out.state().NarrativePicWrapOn = true;
    pictures.InlinePicturePrepare({picture(400, 600), QString(), true});
    pictures.InlinePictureInsert();
    // A negative wrap width stands for a picture on the right; the right margin grows by the same
    // 55, from 50 to 105.
    EXPECT_FLOAT_EQ(out.state().PictureWrapWidth, -55);
    EXPECT_FLOAT_EQ(out.state().PageRightMargin, 105);
    EXPECT_FLOAT_EQ(out.state().PageLeftMargin, 35);
    // Twelve lines of 11 points make 132, well past the picture's 78, so the margin must be back
    // by then.
    for (int i = 0; i < 12; ++i)
        out.AttActionPrintOut(QStringLiteral("line"));
    EXPECT_FLOAT_EQ(out.state().PageRightMargin, 50);
    EXPECT_EQ(out.state().PictureWrapWidth, 0);
}

TEST_F(InlinePicturesTest, ALargePictureIsShownFromAReducedCopy)
{
    pictures.InlinePicturePrepare({picture(2000, 1000), QString(), true});
    EXPECT_TRUE(pictures.InlinePicFile.contains(QStringLiteral("_r_")));
    // The copy is 800 pixels wide, down from 2000, but the printed height still follows the
    // proportions: 52 x 1000 / 2000 = 26.
    EXPECT_EQ(QImage(pictures.InlinePicFile).width(), 800);
    EXPECT_EQ(pictures.PreparedPicHeight, 26);
}

// The report program on its own places the thumbnail the editor keeps of the picture when it is
// there and a JPEG file; inside the editor, or without one, the picture itself.
TEST_F(InlinePicturesTest, TheEditorsJpegThumbnailStandsInForThePicture)
{
    const QString file = picture(400, 600);
    const QString jpeg = test::WritePicture(dir.filePath(QStringLiteral("t.JPG")), 40, 60);
    const QString png = test::WritePicture(dir.filePath(QStringLiteral("t.png")), 40, 60);
    const struct {
        QString thumbnail;
        bool standAlone;
        QString placed;
    } cases[] = {
        {jpeg, true, jpeg},      {jpeg, false, file},
        {png, true, file},       {dir.filePath(QStringLiteral("gone.jpg")), true, file},
        {QString(), true, file},
    };
    for (const auto& c : cases) {
        pictures.InlinePicturePrepare({file, c.thumbnail, c.standAlone});
        EXPECT_EQ(pictures.InlinePicFile, c.placed) << c.thumbnail.toStdString();
    }
}

TEST_F(InlinePicturesTest, NothingWithoutThumbnailsInNarrative)
{
    options.IncludeThumbnails = 0;
    pictures.InlinePicturePrepare({picture(40, 60), QString(), true});
    // Insert is called although Prepare chose no file; it must then draw nothing and leave the
    // margin at 35.
    pictures.InlinePictureInsert();
    EXPECT_TRUE(pictures.InlinePicFile.isEmpty());
    EXPECT_TRUE(target.callsOf(QStringLiteral("drawImage")).isEmpty());
    EXPECT_FLOAT_EQ(out.state().PageLeftMargin, 35);
}

} // namespace
} // namespace rw
