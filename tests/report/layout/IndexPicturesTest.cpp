// Pictures beside index entries, maps and custom-section pictures: their sizes, their place,
// the narrowed column and the image store copy they are shown from.
#include "LayoutFixture.h"

#include "report/layout/ImageStore.h"
#include "report/layout/IndexPictures.h"

#include <QImage>
#include <QTemporaryDir>

#include <QTemporaryDir>
#include <set>

namespace rw {
namespace {

using test::LayoutFixture;

// Checks how index pictures are sized and placed, first through the width functions alone and then
// through IndexPictures over the recording target. Each picture test writes a real file into a
// temporary folder, calls IndexPicturePrepare for the size and, where placing matters,
// IndexPictureInsert. The results are read from the margins in the output state and from the calls
// and texts the target recorded.
TEST(IndexPictureSizes, EntryAndCustomWidthsByTarget)
{
    struct Case {
        int step;
        float pdf, printer;
    };
    for (const Case& c :
         {Case{0, 35, 72}, Case{1, 70, 144}, Case{2, 105, 216}, Case{3, 140, 288}}) {
        EXPECT_EQ(EntryPictureWidth(c.step, false), c.pdf) << c.step;
        EXPECT_EQ(EntryPictureWidth(c.step, true), c.printer) << c.step;
    }
    EXPECT_EQ(CustomPictureWidth(180, false), 180);
    EXPECT_EQ(CustomPictureWidth(180, true), 3744); // 180 / 7 = 25.7, 26 x 144
}

class IndexPicturesTest : public LayoutFixture {
protected:
    QString picture(const QString& name, int w, int h)
    {
        return test::WritePicture(dir.filePath(name), w, h);
    }
    QTemporaryDir dir;
    // Members are built in the order they are declared: dir must stand before store, which takes
    // its path from it, and store before pictures, which gets its address.
    ImageStore store{dir.filePath(QStringLiteral("Image Store"))};
    IndexPictures pictures{layout, &store};
    IndexPictureSettings settings;
};

TEST_F(IndexPicturesTest, AMapIsLimitedByTheColumnAndThePage)
{
    const QString map = picture(QStringLiteral("parish.png"), 500, 200);
    ASSERT_TRUE(pictures.IndexPicturePrepare(map, IndexPictureKind::Map, settings));
    // The page is 595 wide, less two margins of 50, which leaves 495; the height follows as 495 x
    // 200 / 500 = 198.
    EXPECT_EQ(pictures.PreparedPicWidth, 495); // the text column
    EXPECT_EQ(pictures.PreparedPicHeight, 198);

    const QString tall = picture(QStringLiteral("tall.png"), 300, 2000);
    settings.mapsPerPage = 2;
    ASSERT_TRUE(pictures.IndexPicturePrepare(tall, IndexPictureKind::Map, settings));
    // At the full column width this map would be 3300 high, so the page sets the limit: 0.85 x 742
    // / 2 = 315.35, and the width is 47.3, rounded to 47.
    EXPECT_FLOAT_EQ(pictures.PreparedPicHeight, 0.85f * 742 / 2);
    EXPECT_EQ(pictures.PreparedPicWidth, float(RoundHalfEven(0.85 * 742 / 2 * 300 / 2000)));
}

// The column narrows beside a left entry picture and gets its width back once the text has
// passed the picture's bottom; the picture is shown from its store copy.
TEST_F(IndexPicturesTest, TextFlowsPastAnEntryPicture)
{
    const QString church = picture(QStringLiteral("church.bmp"), 100, 200);
    settings.numberColumnWidth = 30;
    settings.sizeStep = 0; // 35 wide, 70 high
    ASSERT_TRUE(pictures.IndexPicturePrepare(church, IndexPictureKind::Entry, settings));
    EXPECT_EQ(pictures.PreparedPicHeight, 70);
    out.state().IndexPicWrapOn = true;
    pictures.IndexPictureInsert(church, IndexPictureKind::Entry, settings);
    const QStringList images = target.callsOf(QStringLiteral("drawImage"));
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(images[0].contains(QStringLiteral("church_p_"))) << images[0].toStdString();
    // Margin 50, a gap of 3 and the picture's 35 put the text at 88.
    EXPECT_FLOAT_EQ(out.state().PageLeftMargin, 50 + 3 + 35);

    const float bottom = out.state().PictureBottomY; // 50 + 70 + 3
    QString text;
    // A word with its blank is 22.5 wide, so about 20 fit on a line beside the picture. Some seven
    // lines pass it, and the rest of the 300 words run on below.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("word ");
    layout.PrintWrap(0, 0, text, 0);
    std::set<float> besideStarts, belowStarts;
    // The sets are ordered, so begin() gives the leftmost start above and below the picture's
    // bottom.
    for (const RecordedText& piece : target.texts())
        (piece.y < bottom ? besideStarts : belowStarts).insert(piece.x);
    EXPECT_EQ(*besideStarts.begin(), 88);
    EXPECT_EQ(*belowStarts.begin(), 50);
    EXPECT_FLOAT_EQ(out.state().PageLeftMargin, 50);
}

TEST_F(IndexPicturesTest, APictureThatCannotBeReadIsLeftOutWithANotice)
{
    QStringList notices;
    layout.hooks().notice = [&](const QString& line) { notices << line; };
    // No file of this name was written, so the call must return false and report it through the
    // notice hook.
    EXPECT_FALSE(pictures.IndexPicturePrepare(dir.filePath(QStringLiteral("none.png")),
                                              IndexPictureKind::Entry, settings));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("left out")));
}

} // namespace
} // namespace rw
