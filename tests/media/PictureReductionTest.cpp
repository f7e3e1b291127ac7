#include "media/PictureReduction.h"

#include "TestPictures.h"

#include "core/FieldSeparators.h"
#include "core/RunContext.h"
#include "store/RecordStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::test;

TEST(PictureReduction, TargetsAndCopyNames)
{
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
    EXPECT_FALSE(CanReducePicture(5.0));
    EXPECT_TRUE(CanReducePicture(5.1));

    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    struct Case {
        const char *old, *copy;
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
    EXPECT_NEAR(size.width(), 3344, 3);
    EXPECT_NEAR(size.height(), 2508, 3);
    EXPECT_NEAR(reduced.factor, 0.83609, 0.001);

    const PictureReduction failed =
        WriteReducedCopy(workspace, mill, 8, dir.filePath("gone/x.jpg"));
    EXPECT_FALSE(failed.written);
    EXPECT_FALSE(failed.error.isEmpty());
}

TEST(PictureReduction, RecordsOfTheOldFileMoveWithTheirCutoutsScaled)
{
    RunContext context;
    RecordStore store(context);
    auto& media = store.active().MediaRecords;
    auto add = [&](const QString& file, qint32 left) {
        const Row row = media.append();
        media[row].File = file;
        media[row].CutFile = QStringLiteral("cut.jpg");
        media[row].ThumbFile = QStringLiteral("thumb.jpg");
        media[row].CropLeft = left;
        media[row].CropTop = 50;
        media[row].CropWidth = 400;
        media[row].CropHeight = 300;
        return row;
    };
    const Row first = add("/photos/Mill.tif", 100), second = add("/PHOTOS/mill.TIF", 0),
              other = add("/photos/Barn.tif", 100);
    const QString rows = ListSep + QString::number(first) + ListSep + QString::number(second) +
                         ListSep + QString::number(other);
    std::vector<JournaledMedia> journal;
    RepointMediaRecords(store, rows, "/photos/Mill.tif", "/photos/Mill_8MPix.jpg", 0.5, journal);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(QString(journal[0].before.File), "/photos/Mill.tif");
    for (Row row : {first, second}) {
        EXPECT_EQ(QString(media[row].File), "/photos/Mill_8MPix.jpg");
        EXPECT_TRUE(QString(media[row].CutFile).isEmpty());
        EXPECT_TRUE(QString(media[row].ThumbFile).isEmpty());
        EXPECT_EQ(media[row].CropTop, 25);
        EXPECT_EQ(media[row].CropWidth, 200);
        EXPECT_EQ(media[row].CropHeight, 150);
    }
    EXPECT_EQ(media[first].CropLeft, 50);
    EXPECT_EQ(media[second].CropLeft, 0);
    EXPECT_EQ(QString(media[other].File), "/photos/Barn.tif");
    EXPECT_EQ(media[other].CropLeft, 100);
}
