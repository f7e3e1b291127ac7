/*
 * Checks three helpers for showing media: whether a cut-out fits its picture, how a place with
 * coordinates is written, and which thumbnail files are accepted. The tests call plain functions
 * on tables of values or on files in a temporary folder, and share no state.
 */
#include "core/MediaDisplay.h"
#include "core/ProgramError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <limits>

using namespace rw;

namespace {

// The cut-out from (x1, y1) to (x2, y2), stored as the media link dialog stores it.
CropRect corners(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    // The width is the plain difference of the corners, so the columns 10 to 69 are 60 columns but
    // are stored as a width of 59.
    return {x1, y1, x2 - x1, y2 - y1};
}

TEST(MediaDisplay, CutOutsJudgedAgainstTheirPicture)
{
    // A margin may be at most 0.7 times the cut-out's size, with both end columns counted. Columns
    // 10 to 69 are 60 and allow 42; columns 0 to 39 are 40 and allow 28; columns 50 to 100 are 51
    // and allow 35.7. A picture without width or height never counts as cropped.
    const struct {
        qint32 width, height;
        CropRect crop;
        bool cropped;
    } cases[] = {
        {100, 100, corners(0, 0, 99, 99), true},      // all of it
        {100, 100, corners(10, 10, 69, 69), true},    // 60 % each way, margins 10 and 31 under 42
        {100, 100, corners(0, 0, 39, 39), false},     // right and bottom margins of 61 exceed 28
        {100, 100, corners(50, 50, 100, 100), false}, // inside, but the left margin 50 exceeds 35.7
        {100, 100, corners(10, 10, 101, 90), false},  // ends beyond column 100
        {100, 100, corners(-1, 0, 90, 90), false},    {100, 100, CropRect{}, false}, // no cut-out
        {0, 100, corners(0, 0, 99, 99), false},       {100, 0, corners(0, 0, 99, 99), false},
        {400, 300, corners(20, 10, 379, 289), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCroppedImage(c.width, c.height, c.crop), c.cropped)
            << c.crop.CropLeft << "," << c.crop.CropTop << " " << c.crop.CropWidth << "x"
            << c.crop.CropHeight;
}

TEST(MediaDisplay, SumsBeyondThirtyTwoBitsAreErrors)
{
    // In the first case left plus width is one more than a qint32 can hold. In the second the sum
    // just fits, yet it must be refused too.
    const qint32 max = std::numeric_limits<qint32>::max();
    EXPECT_THROW(IsCroppedImage(100, 100, CropRect{max, 0, 1, 1}), ProgramError);
    EXPECT_THROW(IsCroppedImage(100, 100, CropRect{0, 0, max, 1}), ProgramError);
}

TEST(MediaDisplay, PlacesWithCoordinates)
{
    const QString s(QChar(0x07));
    EXPECT_EQ(UplacWithCoords("", false), "");
    EXPECT_EQ(UplacWithCoords("Paris" + s + s, false), "Paris");
    EXPECT_EQ(UplacWithCoords("Paris" + s + "48.85" + s, false), "Paris (48.85, )");
    EXPECT_EQ(UplacWithCoords("Paris" + s + "48.85" + s + "2.35", false), "Paris (48.85, 2.35)");
    // The flag turns the decimal points of the coordinates into commas.
    EXPECT_EQ(UplacWithCoords("Paris" + s + "48.85" + s + "2.35", true), "Paris (48,85, 2,35)");
    EXPECT_EQ(UplacWithCoords("St. Ives" + s + s, true), "St. Ives"); // the name keeps its dots

    bool fault = false;
    // Two separators are required even when the coordinates are empty. With only one, the text
    // comes back empty and the fault is set.
    EXPECT_EQ(UplacWithCoords("Paris" + s + "48.85", false, &fault), "");
    EXPECT_TRUE(fault);
}

TEST(MediaDisplay, HostThumbnailsMustBeExistingJpegs)
{
    QTemporaryDir dir;
    // The files stay empty, so the name and the existence of the file decide, not its content.
    // Upper case is accepted, the longer ending "jpeg" is not.
    for (const char* name : {"a.JPG", "b.jpeg", "c.jpg"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(ValidBNQThumb(dir.filePath("a.JPG")));
    EXPECT_TRUE(ValidBNQThumb(dir.filePath("c.jpg")));
    EXPECT_FALSE(ValidBNQThumb(dir.filePath("b.jpeg")));
    EXPECT_FALSE(ValidBNQThumb(dir.filePath("missing.jpg")));
}

} // namespace
