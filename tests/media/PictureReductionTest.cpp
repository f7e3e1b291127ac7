/*
 * Pins the sizes, file names and failures of the reduced copies of pictures. The first test asks
 * for names and targets alone and needs a folder only to show which names are taken; the second
 * carries one synthetic photograph through saving, naming, reduction and reading back.
 */
#include "media/PictureReduction.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::test;

TEST(PictureReduction, TargetsAndCopyNames)
{
    // Up to 20 megapixels the targets fit seven tenths of the size as a whole number: 7.5 gives
    // 5.25, so 5, and 15.0 gives 10.5, here 10. Above 20 both sizes get 10, so 20.1 ends smaller
    // than 20.0.
    for (auto [megaPix, target] : {std::pair{5.1, 4},
                                   {7.5, 5},
                                   {8.0, 6},
                                   {11.4, 8},
                                   {12.5, 9},
                                   {15.0, 10},
                                   {20.0, 14},
                                   {20.1, 10},
                                   {48.0, 10}})
        EXPECT_EQ(ReductionTarget(megaPix), target) << megaPix;
    // The limit itself is excluded: exactly 5.0 is left alone.
    EXPECT_FALSE(CanReducePicture(5.0));
    EXPECT_TRUE(CanReducePicture(5.1));

    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    struct Case {
        const char *old, *copy;
        // Only an ending of digits before an exactly spelt "MPix" is replaced, and the picture
        // that bore it is then reported as superseded. With no digits, a letter among them or
        // lower case, the ending is part of the name.
        bool superseded;
    } cases[] = {
        {"Mill.tif", "Mill_8MPix.jpg", false},
        {"Mill_12MPix.jpg", "Mill_8MPix.jpg", true},
        {"Mill_MPix.jpg", "Mill_MPix_8MPix.jpg", false},
        {"Mill_x2MPix.jpg", "Mill_x2MPix_8MPix.jpg", false},
        {"Mill_8mpix.jpg", "Mill_8mpix_8MPix.jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old);
        const ReducedCopyName name = ReducedCopyPath(folder + c.old, 8);
        EXPECT_EQ(name.path, folder + c.copy);
        EXPECT_EQ(name.superseded, c.superseded ? folder + c.old : QString());
    }
    // These empty files must come after the cases above, which expect the plain name to be free.
    // With the plain name and number 1 taken, the next is 2.
    for (const char* taken : {"Mill_8MPix.jpg", "Mill_8MPix1.jpg"}) {
        QFile file(folder + taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ReducedCopyPath(folder + "Mill.tif", 8).path, folder + "Mill_8MPix2.jpg");
}

TEST(PictureReduction, CopyIsWrittenAtTheTargetSizeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString mill = dir.filePath("Mill.jpg");
    ASSERT_TRUE(SaveImageAsJpeg(SyntheticPhoto(4000, 3000), mill, 80));
    PictureWorkspace workspace; // the editor's: the 11.4-megapixel file comes from its cache
    const QString copy = ReducedCopyPath(mill, 8).path;
    const PictureReduction reduced = WriteReducedCopy(workspace, mill, 8, copy);
    ASSERT_TRUE(reduced.written) << reduced.error.toStdString();
    const QSize size = QImageReader(copy).size();
    // A megapixel here is 1024 x 1024: the factor is the root of 8 x 1,048,576 / 12,000,000, or
    // 0.83609, and 4000 x 0.83609 is 3344.
    EXPECT_NEAR(size.width(), 3344, 3);
    EXPECT_NEAR(size.height(), 2508, 3);
    EXPECT_NEAR(reduced.factor, 0.83609, 0.001);

    // The folder "gone" was never made, so the copy can't be written; that comes back as a message
    // in the result.
    const PictureReduction failed =
        WriteReducedCopy(workspace, mill, 8, dir.filePath("gone/x.jpg"));
    EXPECT_FALSE(failed.written);
    EXPECT_FALSE(failed.error.isEmpty());
}
