// Picture plates: the sorted plate list, the plate grid and sizes, the image store, and plates
// written on the recording target from the pictures of the torture test files.
#include "LayoutFixture.h"

#include "core/ReportMarks.h"
#include "platform/Picture.h"
#include "report/layout/ImageStore.h"
#include "report/layout/MediaSections.h"
#include "report/layout/PicturePlates.h"
#include "support/LargePictures.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>

#include <map>

namespace rw {
namespace {

using test::LayoutFixture;

// The path ends in a slash, so the tests append bare file names to it directly.
const QString Torture = rw::test::TestdataPath("/torture/");

// Builds one unsorted row. The title is the same for every row, so two rows of one path count as
// the same picture unless a test sets another title. The plate number and the owner references are
// left for SortPicturePlates to fill in.
PlateRow Plate(PlateOwnerKind kind, qint32 row, qint32 order, const QString& file,
               const QString& label, qint32 plateClass = PictureClass)
{
    PlateRow plate;
    plate.ownerKind = kind;
    plate.ownerIndex = row;
    plate.orderNumber = order;
    plate.filePath = file;
    plate.title = QStringLiteral("Wedding");
    plate.ownerLabel = label;
    plate.plateClass = plateClass;
    plate.width = 100;
    plate.height = 120;
    return plate;
}

// The reference text the sort is expected to write behind a caption: a blank, then the labels
// between the two cross-reference marks. The leading blank belongs to the text, so the comparisons
// fail without it.
QString Refs(const QString& labels)
{
    return u' ' + QString(CrossRefOpen) + labels + CrossRefClose;
}

// Holds the inputs of one sort and collects what it reports. A test fills plates, changes options
// or settings where it needs to, calls sort(), and then reads the rewritten list and refsOf().
class PlateSortTest : public ::testing::Test {
protected:
    // Sorts in place: rows may be merged, dropped, moved and numbered, so an index used before the
    // call may mean another row after it. Each reference the sort hands out is stored under the
    // owner's kind and row, because a person and a family can have the same row number.
    void sort()
    {
        SortPicturePlates(plates, options, settings,
                          [this](PlateOwnerKind kind, qint32 row, const QString& ref) {
                              refs[{int(kind), row}].append(ref);
                          });
    }
    ReportOptions options;
    PlateSortSettings settings;
    std::vector<PlateRow> plates;
    std::map<std::pair<int, qint32>, QStringList> refs;
    // Takes the kind as a plain number, 1 for a person and 2 for a family in the tests below. An
    // owner that was given no reference yields an empty list, since the map's operator[] adds one.
    QStringList refsOf(int kind, qint32 row) { return refs[{kind, row}]; }
};

TEST_F(PlateSortTest, OnePictureOfAPersonAndTheirFamilyIsOnePlate)
{
    // The second path differs by "/./" and names the same file once normalised; the third row
    // repeats the first. Three rows therefore become one plate, and label 12 is listed once
    // although the person came twice.
    plates = {Plate(PlateOwnerKind::Person, 17, 12, QStringLiteral("/p/a.jpg"), "12"),
              Plate(PlateOwnerKind::Family, 4, 12, QStringLiteral("/p/./a.jpg"), "F4"),
              Plate(PlateOwnerKind::Person, 17, 12, QStringLiteral("/p/a.jpg"), "12")};
    sort();
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0].ownerRefs, Refs(QStringLiteral("12; F4")));
    EXPECT_EQ(plates[0].plateNumber, 1);
    // The person had two rows but must get one reference, not one for each row. The family gets
    // the same reference, as both owners point to the one plate.
    EXPECT_EQ(refsOf(1, 17), QStringList{QStringLiteral("11")});
    EXPECT_EQ(refsOf(2, 4), QStringList{QStringLiteral("11")});
}

// Pictures of one file name in different folders are different pictures.
TEST_F(PlateSortTest, PicturesAreTheSameOnlyByTheirFullPath)
{
    plates = {Plate(PlateOwnerKind::Person, 1, 1, QStringLiteral("/a/photo.jpg"), "1"),
              Plate(PlateOwnerKind::Person, 2, 2, QStringLiteral("/b/photo.jpg"), "2")};
    sort();
    ASSERT_EQ(plates.size(), 2u);
    EXPECT_EQ(plates[0].ownerRefs, Refs(QStringLiteral("1")));
    EXPECT_EQ(plates[1].ownerRefs, Refs(QStringLiteral("2")));
}

TEST_F(PlateSortTest, OtherTitlesAndTheMissingPictureStayApart)
{
    // Rows 3 and 4 share both path and title, which would normally merge them. The path is that of
    // the missing picture, which may stand for different lost pictures, so they have to stay two
    // plates.
    settings.noPicFile = QStringLiteral("/x/nopic.jpg");
    plates = {Plate(PlateOwnerKind::Person, 1, 1, QStringLiteral("/a/p.jpg"), "1"),
              Plate(PlateOwnerKind::Person, 2, 2, QStringLiteral("/a/p.jpg"), "2"),
              Plate(PlateOwnerKind::Person, 3, 3, settings.noPicFile, "3"),
              Plate(PlateOwnerKind::Person, 4, 4, settings.noPicFile, "4")};
    // Same path as row 0 but another title: the path alone is not enough to merge two rows.
    plates[1].title = QStringLiteral("Christening");
    sort();
    EXPECT_EQ(plates.size(), 4u);
}

// Only the subject's own plates leave the report; a family whose row equals the subject's
// person row keeps its plate.
TEST_F(PlateSortTest, TheFrontPictureExclusionLooksAtTheOwnerKind)
{
    options.FrontPicExcluded = 1;
    // The subject is given as a person row. Both plates have owner row 5, so comparing the row
    // without the owner kind would drop the family's plate as well.
    settings.reportSubject = 5;
    plates = {Plate(PlateOwnerKind::Person, 5, 1, QStringLiteral("/a/s.jpg"), "1"),
              Plate(PlateOwnerKind::Family, 5, 2, QStringLiteral("/a/f.jpg"), "F5")};
    sort();
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0].ownerKind, PlateOwnerKind::Family);
    EXPECT_TRUE(refsOf(1, 5).isEmpty());
}

// A family's place-of-rest picture, which no section prints, gets no number and no reference.
TEST_F(PlateSortTest, PlacesOfRestOfFamiliesAreNotNumbered)
{
    // Both rows have the place-of-rest class and differ in the owner kind. The family's row must
    // leave before numbering: the person's plate gets number 1, although the family's order number
    // 3 comes before its 4.
    plates = {
        Plate(PlateOwnerKind::Family, 2, 3, QStringLiteral("/a/grave.jpg"), "F2", PlaceOfRestClass),
        Plate(PlateOwnerKind::Person, 9, 4, QStringLiteral("/a/stone.jpg"), "4", PlaceOfRestClass)};
    sort();
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0].ownerIndex, 9);
    EXPECT_EQ(plates[0].plateNumber, 1);
    EXPECT_TRUE(refsOf(2, 2).isEmpty());
}

TEST_F(PlateSortTest, ThumbnailsKeepANumberAtTheEndOrLeave)
{
    options.ThumbsNotInMediaSection = 1;
    // The list is built anew for each run because sort() changes it in place. The collected
    // references are cleared too, or those of the first run would still be there in the second.
    auto make = [&] {
        plates = {Plate(PlateOwnerKind::Person, 1, 1, QStringLiteral("/a/1.jpg"), "1"),
                  Plate(PlateOwnerKind::Person, 2, 2, QStringLiteral("/a/2.jpg"), "2")};
        plates[0].narrativeThumbnail = plates[0].primaryPicture = true;
        refs.clear();
    };
    make();
    // With thumbnails included, the thumbnail's row moves from the front to the end and is marked
    // as not printed. Its owner gets no reference, since there is no printed plate to point to.
    options.IncludeThumbnails = 1;
    sort();
    ASSERT_EQ(plates.size(), 2u);
    EXPECT_EQ(plates[1].ownerIndex, 1); // at the end of its class, numbered, not printed
    EXPECT_FALSE(plates[1].printed);
    EXPECT_TRUE(refsOf(1, 1).isEmpty());

    make();
    // With thumbnails left out of the report, the same row disappears from the list instead of
    // staying there unprinted.
    options.IncludeThumbnails = 0;
    sort();
    EXPECT_EQ(plates.size(), 1u);
}

TEST_F(PlateSortTest, ByTitleSourcesComeLast)
{
    // Sorting by title puts Mill before Zebra. Aardvark would come first by the alphabet but
    // belongs to a source, so it must end up last; the titles are chosen to tell the two rules
    // apart.
    options.MediaSortOrder = 1;
    plates = {Plate(PlateOwnerKind::Source, 1, -1, QStringLiteral("/a/s.jpg"), "S1"),
              Plate(PlateOwnerKind::Person, 2, 2, QStringLiteral("/a/b.jpg"), "2"),
              Plate(PlateOwnerKind::Person, 3, 3, QStringLiteral("/a/a.jpg"), "3")};
    plates[0].title = QStringLiteral("Aardvark");
    plates[1].title = QStringLiteral("Zebra");
    plates[2].title = QStringLiteral("Mill");
    sort();
    ASSERT_EQ(plates.size(), 3u);
    EXPECT_EQ(plates[0].title, QStringLiteral("Mill"));
    EXPECT_EQ(plates[2].title, QStringLiteral("Aardvark"));
}

TEST(PlateGridTest, FourPerPageOnA4)
{
    const PlatePage page{595, 842, 50, 50, 50, 50}; // usable 495 x 742
    PlateGrid grid;
    grid.PlateKind = QStringLiteral("PicP");
    grid.PlatesPerPage = 4;
    SetPlateSize(grid, page);
    // Two plates stand side by side, each taking nine tenths of half the width: 495 * 0.9 / 2 =
    // 222.75, rounded to 223.
    EXPECT_EQ(grid.PlateWidth, float(RoundHalfEven(495 * 0.9 / 2)));
    // Two rows share the height, and the picture box gets 0.77 of its row: 371 * 0.77 = 285.67,
    // rounded to 286. The rest of the row is left over for other things such as the caption.
    EXPECT_EQ(grid.PlateHeight, float(RoundHalfEven(742 / 2.0 * 0.77)));
    // Rows and columns count from 1, so this is the lower right cell. Its left edge is 50 + 247.5
    // = 297.5 and its top is 50 + 333.9 = 383.9; the second row starts above the middle of the
    // usable height.
    grid.PlateRow = grid.PlateColumn = 2;
    float x = 0, y = 0;
    PlateCellOrigin(grid, page, x, y);
    EXPECT_FLOAT_EQ(x, 50 + 495 / 2.0f);
    EXPECT_NEAR(y, 50 + 0.45 * 742, 0.01);
}

TEST(PlateGridTest, PagesChangeWhenTheGridIsFull)
{
    PlateGrid grid;
    grid.PlatesPerPage = 6;
    // The pair overrides the six plates set above: the second advance already asks for a new page,
    // where a grid of six would go on to its third cell.
    grid.LandscapePair = true; // two landscape plates make a page
    EXPECT_FALSE(AdvancePlate(grid));
    EXPECT_TRUE(AdvancePlate(grid));
    grid.LandscapePair = false;
    int pages = 0;
    // AdvancePlate answers true when the next plate needs a new page, which counts as 1 in the
    // sum. Twelve steps through a grid of six cells fill it exactly twice.
    for (int i = 0; i < 12; ++i)
        pages += AdvancePlate(grid);
    EXPECT_EQ(pages, 2);
    grid.PlateKind = QStringLiteral("PicD");
    grid.LandscapePair = true;
    EXPECT_FALSE(grid.landscapeLayout()); // documents never pair
}

TEST(PlateGridTest, DisplaySizesFitTheBoxAndNeverEnlarge)
{
    const PlatePage page{595, 842, 50, 50, 50, 50};
    PlateGrid grid;
    grid.PlateKind = QStringLiteral("Pic");
    grid.PlatesPerPage = 1;
    SetPlateSize(grid, page);
    float dw = 0, dh = 0;
    // A picture larger than the box is reduced by one factor for both sides, so it has to fit in
    // width and height while 3000 : 2000 stays 1.5.
    PlateDisplaySize(grid, page, PlateTarget::PDF, 3000, 2000, false, 15, dw, dh);
    EXPECT_LE(dw, grid.PlateWidth);
    EXPECT_LE(dh, grid.PlateHeight);
    EXPECT_NEAR(dw / dh, 1.5, 0.01);
    // 200 x 150 already fits the box, so the size comes back unchanged, one point per pixel, and
    // is not scaled up to fill the space.
    PlateDisplaySize(grid, page, PlateTarget::PDF, 200, 150, false, 15, dw, dh);
    EXPECT_EQ(dw, 200);
    EXPECT_EQ(dh, 150);
    // A very large square must fit as well, and both sides must come out exactly equal, so
    // rounding may not treat them differently.
    PlateDisplaySize(grid, page, PlateTarget::PDF, 30000, 30000, false, 15, dw, dh);
    EXPECT_LE(dw, grid.PlateWidth);
    EXPECT_EQ(dw, dh);
}

// A PNG file that claims a size in its header and holds no picture data.
void WriteHeaderOnlyPng(const QString& path, quint32 width, quint32 height)
{
    // The CRC-32 that PNG requires for each chunk, worked out bit by bit. The cast to quint8
    // matters because char may be signed, and a byte above 127 would then flip the upper bits of c
    // too. The term 0u - (c & 1u) is all ones or zero, so the constant is applied without a
    // branch.
    auto crc = [](const QByteArray& data) {
        quint32 c = 0xFFFFFFFFu;
        for (char byte : data) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // PNG stores its numbers with the highest byte first, whatever the machine's own order is:
    // 30000 is written as the bytes 00 00 75 30.
    auto be = [](quint32 v) {
        const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    // Holds the chunk's type together with its data, because the checksum covers both but not the
    // length. The explicit count of 5 is needed: the literal contains zero bytes, at which a
    // QByteArray made from a plain C string would end.
    const QByteArray ihdr =
        QByteArray("IHDR") + be(width) + be(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    QFile file(path);
    // A failed ASSERT returns from this helper alone and the calling test runs on. It also needs
    // the function to return void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length written is 13, which is two sizes of 4 bytes and the 5 bytes after them, without
    // the 4 letters of the type. The checksums are correct, so a reader accepts the header and its
    // size; the data chunk is empty, so no pixels can follow.
    file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + be(13) + ihdr + be(crc(ihdr)) + be(0) +
               QByteArray("IDAT") + be(crc("IDAT")) + be(0) + QByteArray("IEND") + be(crc("IEND")));
}

// Gives each test an image store inside a temporary folder that disappears with the fixture. The
// store is assigned in SetUp because its path depends on that folder; until then it holds an empty
// path.
class ImageStoreTest : public ::testing::Test {
protected:
    // Writes a plain 40 x 30 picture and returns its path. The content is PNG whatever the name
    // ends in, so church.gif below is not a real GIF.
    QString source(const QString& folder, const QString& name)
    {
        // QImage::save does not create folders, so this has to come first.
        QDir().mkpath(dir.filePath(folder));
        const QString path = dir.filePath(folder + u'/' + name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(path, "PNG");
        return path;
    }
    QTemporaryDir dir;
    ImageStore store{QString()};
    void SetUp() override { store = ImageStore(dir.filePath(QStringLiteral("Image Store"))); }
};

TEST_F(ImageStoreTest, OneCopyNamePerNormalisedSourcePath)
{
    const QString a = source(QStringLiteral("a"), QStringLiteral("church.gif"));
    const QString b = source(QStringLiteral("b"), QStringLiteral("church.gif"));
    // Both files are called church.gif, so the copy's name must also depend on the folder, or one
    // picture would overwrite the other's copy.
    EXPECT_NE(store.copyPath(a, QStringLiteral("p")), store.copyPath(b, QStringLiteral("p")));
    // The detour "a/../a" leads to the same file, so both spellings must give one copy name
    // instead of two copies.
    EXPECT_EQ(
        store.copyPath(a, QStringLiteral("p")),
        store.copyPath(dir.filePath(QStringLiteral("a/../a/church.gif")), QStringLiteral("p")));
    EXPECT_TRUE(
        QFileInfo(store.copyPath(a, QStringLiteral("p"))).fileName().startsWith("church_p_"));
    // The two names differ in the case of the extension alone, and that is enough to change the
    // answer.
    EXPECT_TRUE(ImageStore::isStoreFree(QStringLiteral("photo.jpg")));
    EXPECT_FALSE(ImageStore::isStoreFree(QStringLiteral("photo.JPG")));
}

TEST_F(ImageStoreTest, ACopyIsRemadeOnlyWhenItsSourceChanges)
{
    const QString a = source(QStringLiteral("a"), QStringLiteral("map.png"));
    bool written = false;
    // The 0 asks for no reduction, so the copy keeps the source's 40 x 30.
    const QString copy = store.useCopy(a, QStringLiteral("m"), 0, nullptr, &written);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_TRUE(written);
    EXPECT_EQ(QImage(copy).size(), QSize(40, 30));
    // Here written is still true from the first call, so the check below also proves that useCopy
    // sets it to false when it reuses a copy.
    store.useCopy(a, QStringLiteral("m"), 0, nullptr, &written);
    EXPECT_FALSE(written);

    QFile touch(a);
    ASSERT_TRUE(touch.open(QIODevice::ReadWrite));
    // The time is moved on by a full minute so that the change shows even where file times are
    // coarse. The content stays as it was: the newer time alone has to cause a new copy.
    ASSERT_TRUE(touch.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                  QFileDevice::FileModificationTime));
    touch.close();
    // The result is checked through the old path in copy: the copy's name depends neither on the
    // width limit nor on the source's time, so the new copy replaces the old one.
    store.useCopy(a, QStringLiteral("m"), 20, nullptr, &written);
    EXPECT_TRUE(written);
    EXPECT_EQ(QImage(copy).width(), 20); // reduced
}

// A cut-out is the region of its picture in a file of the store, made once per version of the
// picture; two pictures of one name in different folders get cut-outs of their own.
TEST_F(ImageStoreTest, CutoutsAreMadeOnceAndKeptApartForEachPicture)
{
    const QString a = source(QStringLiteral("a"), QStringLiteral("IMG_0001.png"));
    const QString b = dir.filePath(QStringLiteral("b/IMG_0001.png"));
    QDir().mkpath(dir.filePath(QStringLiteral("b")));
    QImage other(40, 30, QImage::Format_RGB32);
    other.fill(Qt::red);
    // The blue block covers columns 10 to 19 and rows 5 to 14, exactly the region cut out below.
    // If the offsets were wrong or swapped, red would get into the cut-out.
    for (int x = 10; x < 20; ++x)
        for (int y = 5; y < 15; ++y)
            other.setPixelColor(x, y, Qt::blue);
    ASSERT_TRUE(other.save(b, "PNG"));

    // Width and height are passed by reference, because the store cuts them back when the region
    // reaches past the picture. Here they stay 10 x 10.
    qint32 w = 10, h = 10;
    const QString cutA = store.CreateCutoutFile(a, 10, 5, w, h);
    const QString cutB = store.CreateCutoutFile(b, 10, 5, w, h);
    ASSERT_TRUE(cutA.startsWith(store.folder())) << cutA.toStdString();
    EXPECT_NE(cutA, cutB);
    EXPECT_EQ(QImage(cutA).size(), QSize(10, 10));
    // The colours are compared with a tolerance of 8, so a cut-out whose saved colours differ
    // slightly still passes. The other picture's colours are much further away.
    EXPECT_LT(qAbs(QImage(cutA).pixelColor(5, 5).green() - QColor(Qt::darkGreen).green()), 8);
    EXPECT_LT(qAbs(QImage(cutB).pixelColor(5, 5).blue() - 255), 8);

    // The second call finds the cut-out fresh; a picture saved again gets it made anew.
    const QDateTime made = QFileInfo(cutA).lastModified();
    qint32 w2 = 10, h2 = 10;
    EXPECT_EQ(store.CreateCutoutFile(a, 10, 5, w2, h2), cutA);
    EXPECT_EQ(QFileInfo(cutA).lastModified(), made);
    // The first picture now gets the second one's pixels under its old name, so a renewed cut-out
    // shows blue where the old one was green.
    other.save(a, "PNG");
    QFile touch(a);
    ASSERT_TRUE(touch.open(QIODevice::ReadWrite));
    // The source's time is set relative to that of the cut-out, which makes it differ for certain,
    // however quickly the test runs.
    ASSERT_TRUE(touch.setFileTime(made.addSecs(60), QFileDevice::FileModificationTime));
    touch.close();
    EXPECT_EQ(store.CreateCutoutFile(a, 10, 5, w2, h2), cutA);
    // The new cut-out bears the time just given to its source, not the time at which it was made.
    // Its name is unchanged, so that time is what tells the versions apart.
    EXPECT_EQ(QFileInfo(cutA).lastModified(), made.addSecs(60));
    EXPECT_LT(qAbs(QImage(cutA).pixelColor(5, 5).blue() - 255), 8);
}

TEST_F(ImageStoreTest, ACutoutEndsAtThePicturesEdgesOrTheWholePictureIsUsed)
{
    const QString a = source(QStringLiteral("a"), QStringLiteral("wide.png")); // 40 x 30
    // One region and what becomes of it. The last two values are the width and height after the
    // call: cut back when a cut-out is made, untouched when the region is refused. In the first
    // case 40 - 30 leaves 10 columns, in the second 30 - 25 leaves 5 rows.
    struct Case {
        qint32 left, top, width, height;
        bool made;
        qint32 widthAfter, heightAfter;
    } cases[] = {
        {30, 0, 100, 10, true, 10, 10}, // past the right edge: cut back to it
        {0, 25, 10, 100, true, 10, 5},  // past the bottom edge
        {40, 0, 10, 10, false, 10, 10}, // the left edge on the picture's width
        {0, 30, 10, 10, false, 10, 10},
        {-5, 0, 10, 10, false, 10, 10}, // regions read from a file are checked
        {0, 0, 0, 10, false, 0, 10},
        {0, 0, 10, -3, false, 10, -3},
    };
    for (const Case& c : cases) {
        qint32 w = c.width, h = c.height;
        QString why;
        const QString used = store.CreateCutoutFile(a, c.left, c.top, w, h, &why);
        SCOPED_TRACE(testing::Message()
                     << c.left << "," << c.top << " " << c.width << "x" << c.height);
        // A refused region returns the path of the picture itself, so a different path means that
        // a cut-out was made.
        EXPECT_EQ(used != a, c.made) << why.toStdString();
        EXPECT_EQ(w, c.widthAfter);
        EXPECT_EQ(h, c.heightAfter);
        if (c.made)
            EXPECT_EQ(QImage(used).size(), QSize(w, h));
        else
            EXPECT_FALSE(why.isEmpty());
    }
    // This store was given no missing-picture image to cut from, so the path of a file that does
    // not exist comes back as it was passed in.
    qint32 w = 10, h = 10;
    const QString gone = dir.filePath(QStringLiteral("gone.png"));
    EXPECT_EQ(store.CreateCutoutFile(gone, 0, 0, w, h), gone);
}

// A missing picture's region is cut from the missing-picture image, under the missing
// picture's name; a region outside that image leaves the missing picture as it is.
TEST_F(ImageStoreTest, AMissingPicturesCutoutIsCutFromTheMissingPicture)
{
    const QString noPic = source(QStringLiteral("common"), QStringLiteral("nopic.png")); // 40 x 30
    // Uses the same folder as the fixture's store but knows the missing-picture image, which has
    // to exist for its region to be read.
    const ImageStore standIn(dir.filePath(QStringLiteral("Image Store")), nullptr, noPic);
    const QString gone = dir.filePath(QStringLiteral("photos/gone.png"));
    qint32 w = 25, h = 100;
    const QString cut = standIn.CreateCutoutFile(gone, 20, 5, w, h);
    ASSERT_NE(cut, gone);
    // The name carries left, top, and the width and height after cutting back: 40 - 20 = 20 and 30
    // - 5 = 25, not the 25 and 100 asked for.
    EXPECT_TRUE(QFileInfo(cut).fileName().startsWith(QStringLiteral("gone_c_20_5_20_25_")))
        << cut.toStdString();
    EXPECT_EQ(QImage(cut).size(), QSize(20, 25));
    EXPECT_NEAR(QImage(cut).pixelColor(5, 5).green(), QColor(Qt::darkGreen).green(), 8);
    // The left edge 40 equals the width of the missing-picture image, so not a single column is
    // left to cut.
    qint32 w2 = 10, h2 = 10;
    EXPECT_EQ(standIn.CreateCutoutFile(gone, 40, 0, w2, h2), gone);
}

// Reading a picture of 10.1 megapixels for a cut-out is told of until it was read; a cut-out
// found made, and a picture of 10.0 megapixels, tell nothing.
TEST_F(ImageStoreTest, ALargePictureIsToldOfWhileACutoutIsMadeFromIt)
{
    const QString large = dir.filePath(QStringLiteral("large.png"));
    const QString ten = dir.filePath(QStringLiteral("ten.png"));
    ASSERT_TRUE(test::WriteGreyPicture(large, test::LargePictureSize));
    ASSERT_TRUE(test::WriteGreyPicture(ten, test::TenMegaPixSize));
    QStringList told;
    LargePictureHooks hooks;
    // Both hooks write to one list, so the comparison below checks their order as well as their
    // number. The store is handed a pointer to them, so hooks and list are declared before it and
    // outlive it.
    hooks.starts = [&told](double megaPix) { told << QStringLiteral("large %1").arg(megaPix); };
    hooks.ends = [&told] { told << QStringLiteral("read"); };
    const ImageStore telling(store.folder(), &hooks);
    qint32 w = 100, h = 100;
    EXPECT_NE(telling.CreateCutoutFile(large, 10, 10, w, h), large);
    EXPECT_EQ(told, (QStringList{QStringLiteral("large 10.1"), QStringLiteral("read")}));
    told.clear();
    // The same region again, so the cut-out made above is found and the large picture is not read
    // a second time. The next line does read its picture, but that one is not over the limit.
    EXPECT_NE(telling.CreateCutoutFile(large, 10, 10, w, h), large);
    EXPECT_NE(telling.CreateCutoutFile(ten, 10, 10, w, h), ten);
    EXPECT_EQ(told, QStringList());
}

TEST_F(ImageStoreTest, DamagedAndHugePicturesAreRefusedWithAReason)
{
    const QString damaged = dir.filePath(QStringLiteral("damaged.JPG"));
    // The file begins like a JPEG but goes on as text. A check of the first bytes would accept it;
    // only decoding shows the damage.
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xFF\xD8\xFF\xE0 not really a picture", 26));
    file.close();
    QString why;
    EXPECT_TRUE(store.useCopy(damaged, QStringLiteral("p"), 0, &why).isEmpty());
    EXPECT_FALSE(why.isEmpty());

    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    // 30000 x 30000 is 900 million pixels, or 3.6 GB at four bytes each. The file holds no pixels,
    // so the size named in the reason can come only from its header: the refusal does not depend
    // on decoding.
    WriteHeaderOnlyPng(huge, 30000, 30000);
    why.clear();
    EXPECT_TRUE(store.useCopy(huge, QStringLiteral("p"), 0, &why).isEmpty());
    EXPECT_TRUE(why.contains(QStringLiteral("30000 x 30000"))) << why.toStdString();
}

// The media copies of the page and megapixel choices: the sizes and names of the copies, when a
// picture is placed as it stands, and the missing, damaged and oversized pictures.
class MediaFileTest : public ImageStoreTest {
protected:
    // A picture whose top tenth is red and the rest blue.
    QString picture(const QString& name, int w, int h, const char* format)
    {
        const QString path = dir.filePath(name);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // At least one row is red even where a tenth of the height rounds down to nothing. The red
        // edge shows later which way a copy was turned or cut.
        for (int y = 0; y < std::max(1, h / 10); ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        EXPECT_TRUE(image.save(path, format)) << name.toStdString();
        return path;
    }
    // Asks the store for the file to place in a box of tw x th points. The reason is cleared
    // first, so what a test finds in it comes from this call.
    QString use(const QString& path, qint32 w, qint32 h, double tw, double th, bool turn = false)
    {
        why.clear();
        return store.UseMediaFile(MediaItemSize{1, w, h, 1, false}, path, tw, th, turn, settings,
                                  &why);
    }
    // The first value is ImageResolution, the second the plates on a page, then come the folder of
    // the GEDCOM file and the missing picture. That picture does not exist here: the tests compare
    // its path and never open it.
    MediaCopySettings settings{0, 6, QString(), QStringLiteral("/missing.png")};
    QString why;
};

TEST_F(MediaFileTest, CopiesAreReducedNamedAndTurnedByTheChoice)
{
    const QString big = picture(QStringLiteral("wedding.jpg"), 3000, 2000, "JPG");
    // The copy is held to 2048 x 1024 = 2,097,152 pixels: 1774 x 1182 is 2,096,868, and one more
    // row would exceed it. The box of 500 x 400 plays no part with this choice.
    settings.ImageResolution = 1;
    const QString reduced = use(big, 3000, 2000, 500, 400);
    EXPECT_TRUE(QFileInfo(reduced).fileName().startsWith("wedding_1774_")) << reduced.toStdString();
    EXPECT_EQ(QImage(reduced).size(), QSize(1774, 1182));

    // With the 8-megapixel choice a turned picture is held to 5 megapixels.
    settings.ImageResolution = 3;
    const QString turned = use(big, 3000, 2000, 500, 400, true);
    // The name gives the width before turning, 2804, and an R for turned. The saved file has its
    // sides swapped, which is why its size is 1870 x 2804.
    EXPECT_TRUE(QFileInfo(turned).fileName().startsWith("wedding_2804R_")) << turned.toStdString();
    const QImage t(turned);
    EXPECT_EQ(t.size(), QSize(1870, 2804));
    EXPECT_GT(qRed(t.pixel(0, t.height() / 2)), 200); // the top edge is now the left edge
    EXPECT_LT(qRed(t.pixel(t.width() - 1, t.height() / 2)), 60);

    // Exactly at the limit: placed as it stands, and no copy is made.
    const QString exact = picture(QStringLiteral("exact.jpg"), 2048, 1024, "JPG");
    settings.ImageResolution = 1;
    // 2048 x 1024 is the limit itself, so the limit counts as allowed. One pixel row more would
    // call for a copy.
    EXPECT_EQ(use(exact, 2048, 1024, 500, 400), exact);

    // The page size: the target's width, the picture's shape; a small PNG is copied full size.
    settings.ImageResolution = 0;
    const QString png = picture(QStringLiteral("plan.png"), 1200, 800, "PNG");
    // The height of 9999 cannot limit anything, so the width decides: 1200 to 300 is a quarter,
    // and 800 becomes 200.
    const QString fitted = use(png, 1200, 800, 300, 9999);
    EXPECT_TRUE(QFileInfo(fitted).fileName().startsWith("plan_300_"));
    EXPECT_EQ(QImage(fitted).size(), QSize(300, 200));
    // The box is wider than the picture, which is not enlarged to fill it. A PNG still goes
    // through the store, so the path differs though the size is the same.
    const QString small = use(png, 1200, 800, 2000, 2000);
    EXPECT_NE(small, png);
    EXPECT_EQ(QImage(small).size(), QSize(1200, 800));
}

TEST_F(MediaFileTest, AFreshCopyIsReusedUntilItsSourceChanges)
{
    const QString png = picture(QStringLiteral("farm.png"), 400, 300, "PNG");
    const QString copy = use(png, 400, 300, 200, 200);
    ASSERT_TRUE(QFileInfo::exists(copy));
    // A copy of the same version is not decoded again: break the source's content, keep its time.
    const QDateTime stamp = QFileInfo(png).lastModified();
    {
        QFile f(png);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("damaged");
        // The text has to reach the file before the time is set, because a later write would
        // replace that time with the current one.
        f.flush();
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    // The source is now a few bytes of text with its old time, and the copy is still handed out.
    // Neither its content nor its length is looked at while the time agrees.
    EXPECT_EQ(use(png, 400, 300, 200, 200), copy);
    {
        QFile f(png);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The content stays damaged and just the time moves on. That makes the store read the
        // source again, and the old copy must not be used in its place.
        f.setFileTime(stamp.addSecs(60), QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(use(png, 400, 300, 200, 200), settings.noPicFile); // now it is read, and damaged
    EXPECT_TRUE(why.contains(png)) << why.toStdString();
}

TEST_F(MediaFileTest, MissingDamagedAndHugePictures)
{
    // A file that is not found comes back as its own name behind a list separator. The caller can
    // so tell it from a damaged file, for which the path of the missing picture is returned.
    EXPECT_EQ(use(QStringLiteral("nowhere.jpg"), 10, 10, 100, 100),
              ListSep + QStringLiteral("nowhere.jpg"));
    EXPECT_TRUE(QDir(store.folder()).entryList(QDir::Files).isEmpty());

    // Found beside the GEDCOM file: copied, never placed as it stands.
    const QString beside = picture(QStringLiteral("small.jpg"), 50, 40, "JPG");
    // The bare name is now looked up in this folder too. A JPEG of this size could otherwise be
    // placed as it stands, so the copy comes from the way it was found.
    settings.gedcomFolder = dir.path();
    const QString copy = use(QStringLiteral("small.jpg"), 50, 40, 100, 100);
    EXPECT_NE(copy, beside);
    EXPECT_TRUE(copy.startsWith(store.folder()));

    const QString damaged = dir.filePath(QStringLiteral("damaged.png"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG not really");
    file.close();
    EXPECT_EQ(use(damaged, 10, 10, 100, 100), settings.noPicFile);
    EXPECT_FALSE(why.isEmpty());

    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    WriteHeaderOnlyPng(huge, 30000, 30000);
    EXPECT_EQ(use(huge, 30000, 30000, 100, 100), settings.noPicFile);
    EXPECT_TRUE(why.contains(QStringLiteral("30000 x 30000"))) << why.toStdString();
}

TEST_F(MediaFileTest, TheWatermarkIsCutToThePageFromItsTopLeftCorner)
{
    const QString wide = picture(QStringLiteral("crest.png"), 4000, 1000, "PNG");
    // The full height is kept and the width follows the page's shape: 1000 * 595 / 842 = 706.7,
    // rounded to 707 of the 4000 columns.
    const QString copy = store.CreateWatermarkImage(wide, 595, 842, 0, &why);
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith("crest_707x1000_")) << why.toStdString();
    const QImage cut(copy);
    EXPECT_EQ(cut.size(), QSize(707, 1000));
    // The red band lies along the picture's top edge, so red in the first row shows that the cut
    // starts there and not further down.
    EXPECT_GT(qRed(cut.pixel(cut.width() / 2, 0)), 200);
    EXPECT_EQ(store.CreateWatermarkImage(wide, 595, 842, 0), copy);
    // Here a missing file gives an empty path, unlike UseMediaFile, which returns a marked name
    // for it.
    EXPECT_TRUE(
        store.CreateWatermarkImage(dir.filePath(QStringLiteral("none.png")), 595, 842, 0, &why)
            .isEmpty());
    EXPECT_FALSE(why.isEmpty());
}

TEST(MediaFileRules, SkipableAndRotateDocument)
{
    // The first value is the size choice, the second the number of plates on a page. Every
    // Skipable call below uses one of these three settings.
    const MediaCopySettings pageSize{0, 6, {}, {}}, twoMega{1, 6, {}, {}}, onePerPage{1, 1, {}, {}};
    const MediaItemSize portrait{1, 800, 1000, 1, false}, landscape{1, 1000, 800, 2, false};
    // With the page-size choice the box counts: the same picture is placed as it stands at a width
    // of 500 but needs a copy at 400.
    EXPECT_TRUE(Skipable(portrait, QStringLiteral("a.jpg"), 800000, 500, 600, pageSize));
    EXPECT_FALSE(Skipable(portrait, QStringLiteral("a.jpg"), 800000, 400, 600, pageSize));
    // With a megapixel choice the name's extension counts. The ending .jpeg is turned down
    // although .jpg in either case is accepted, and the 1 x 1 box further down shows that the box
    // is ignored.
    EXPECT_FALSE(Skipable(portrait, QStringLiteral("a.jpeg"), 800000, 500, 600, twoMega));
    EXPECT_FALSE(Skipable(portrait, QStringLiteral("a.png"), 800000, 500, 600, twoMega));
    EXPECT_TRUE(Skipable(portrait, QStringLiteral("a.JPG"), 800000, 1, 1, twoMega));
    // A landscape document alone on its page is to be turned, which takes a copy even when the
    // file is small enough.
    EXPECT_FALSE(Skipable(landscape, QStringLiteral("a.jpg"), 800000, 1, 1, onePerPage));
    // A picture of unknown size, here with zero pixels, is not placed as it stands, although zero
    // lies below every limit.
    EXPECT_FALSE(Skipable(MediaItemSize{}, QStringLiteral("a.jpg"), 0, 1, 1, twoMega));
    // This call meets all the conditions for turning. Each of the four calls after it changes one:
    // the flag, the plates on a page, the kind, and the shape of the picture.
    EXPECT_TRUE(RotateDocument(2, 1, false, 1000, 800));
    EXPECT_FALSE(RotateDocument(2, 1, true, 1000, 800));
    EXPECT_FALSE(RotateDocument(2, 2, false, 1000, 800));
    EXPECT_FALSE(RotateDocument(1, 1, false, 1000, 800));
    EXPECT_FALSE(RotateDocument(2, 1, false, 800, 1000));
}

// Runs plates through the real layout onto the recording target and keeps the notices the layout
// gives, so a test can check both what was drawn and what was reported.
class PlateWriterTest : public LayoutFixture {
protected:
    PlateWriterTest()
    {
        layout.hooks().notice = [this](const QString& line) { notices.append(line); };
    }
    QStringList notices;
};

// Every picture of the torture files that the report can read is placed once, at most one
// point per pixel, centred in its box and standing on its bottom edge, with its caption.
TEST_F(PlateWriterTest, EachPlateIsPlacedOnceWithItsCaption)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = {QStringLiteral("ImgFile.BMP"), QStringLiteral("ImgFile.GIF"),
                               QStringLiteral("ImgFile.JPG"), QStringLiteral("ImgFile.PNG"),
                               QStringLiteral("ImgFile.JPG")};
    std::vector<PlateRow> plates;
    for (int i = 0; i < files.size(); ++i)
        plates.push_back(Plate(PlateOwnerKind::Person, i + 1, i + 1, Torture + files[i],
                               QString::number(i + 1)));
    // The settings and the callback for references are left empty, as this test reads the
    // references from the rows.
    SortPicturePlates(plates, options, {}, {});
    ASSERT_EQ(plates.size(), 4u); // the JPEG of persons 3 and 5 is one plate

    PlateGrid grid;
    grid.PlateKind = QStringLiteral("Pic");
    grid.PlatesPerPage = 4;
    for (size_t i = 0; i < plates.size(); ++i) {
        // The grid starts on its first cell, so it is advanced before each plate but the first.
        // Advancing before the first one too would leave that cell empty.
        if (i > 0 && AdvancePlate(grid))
            layout.DoNewpage();
        PlateContent content;
        content.file = plates[i].filePath;
        content.caption =
            QString::number(plates[i].plateNumber) + QStringLiteral(". ") + plates[i].title;
        content.ownerRefs = plates[i].ownerRefs;
        PicturePlate(layout, grid, content, QString());
        // Page breaks are held back while picture and caption are placed together. A hold left on
        // would stop the breaks of everything that follows.
        EXPECT_FALSE(page.PageBreakHold);
    }
    const QStringList images = target.callsOf(QStringLiteral("drawImage"));
    ASSERT_EQ(images.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // A recorded call is one line with its parts set apart by blanks: the path is part 1, the
        // width part 4 and the height part 5. The merged fifth row was the last, so the plates
        // still follow the order of files.
        const QStringList parts = images[i].split(u' ');
        EXPECT_TRUE(parts[1].endsWith(files[i])) << images[i].toStdString();
        EXPECT_EQ(parts[4], QStringLiteral("100")); // 100 x 100 pixels, never enlarged
        EXPECT_EQ(parts[5], QStringLiteral("100"));
    }
    int captions = 0;
    for (const RecordedText& text : target.texts())
        captions += text.text.contains(QStringLiteral("Wedding"));
    EXPECT_EQ(captions, 4);
    EXPECT_TRUE(notices.isEmpty());
}

// On PDF a plate places the image store's copy: a landscape document alone on its page turned a
// quarter and shown upright, a small JPEG as it stands, a missing picture as the missing one.
TEST_F(PlateWriterTest, PdfPlatesPlaceTheStoresCopies)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir dir;
    const ImageStore store(dir.filePath(QStringLiteral("store"))); // no blank: calls split on one
    const QString deed = test::WritePicture(dir.filePath(QStringLiteral("deed.png")), 1200, 800);
    const QString portrait =
        test::WritePicture(dir.filePath(QStringLiteral("portrait.jpg")), 100, 120);
    // Places one plate on a fresh grid and returns the parts of its first image call. The target
    // is cleared first, so calls of earlier plates cannot be mistaken for this one; if nothing was
    // drawn, the list is empty and the size checks below stop the test.
    auto place = [&](const QString& file, MediaItemSize item, qint32 perPage) {
        PlateGrid grid;
        grid.PlateKind = QStringLiteral("Pic");
        grid.PlatesPerPage = perPage;
        PlateContent content;
        content.file = file;
        content.caption = QStringLiteral("1. A plate");
        content.store = &store;
        content.item = item;
        target.clear();
        PicturePlate(layout, grid, content, Torture + QStringLiteral("ImgFile.PNG"));
        const QStringList images = target.callsOf(QStringLiteral("drawImage"));
        return images.isEmpty() ? QStringList() : images[0].split(u' ');
    };

    // Kind 2, wider than high and alone on its page: the case in which RotateDocument says yes.
    const QStringList turned = place(deed, MediaItemSize{1, 1200, 800, 2, false}, 1);
    ASSERT_GE(turned.size(), 6);
    EXPECT_TRUE(turned[1].startsWith(store.folder())) << turned[1].toStdString();
    EXPECT_TRUE(QFileInfo(turned[1]).fileName().contains(QStringLiteral("R_")));
    EXPECT_LT(turned[4].toFloat(), turned[5].toFloat()); // shown upright
    // Opens the stored file as well, because a picture turned just while drawing would pass the
    // check above it.
    const QImage copy(turned[1]);
    EXPECT_LT(copy.width(), copy.height());

    const QStringList small = place(portrait, MediaItemSize{2, 100, 120, 1, false}, 4);
    ASSERT_GE(small.size(), 2);
    EXPECT_EQ(small[1], portrait);

    notices.clear();
    const QStringList missing =
        place(dir.filePath(QStringLiteral("gone.jpg")), MediaItemSize{3, 100, 120, 1, false}, 4);
    ASSERT_GE(missing.size(), 2);
    EXPECT_TRUE(missing[1].endsWith(QStringLiteral("ImgFile.PNG")));
    EXPECT_EQ(notices.size(), 1);
    // "Use placeholder image": the missing file is shown so, and not reported.
    options.MissingMediaIgnored = 0;
    notices.clear();
    place(dir.filePath(QStringLiteral("gone.jpg")), MediaItemSize{3, 100, 120, 1, false}, 4);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
}

TEST_F(PlateWriterTest, BadPicturesAndHugeCaptionsEndWell)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    WriteHeaderOnlyPng(huge, 30000, 30000);
    PlateGrid grid;
    grid.PlateKind = QStringLiteral("Pic");
    grid.PlatesPerPage = 1;
    PlateContent content;
    content.file = huge;
    // Ten thousand letters without a blank leave no place to break between words, and they need
    // more room than one page has below the picture.
    content.caption = QStringLiteral("1. ") + QString(10000, u'c');
    PicturePlate(layout, grid, content, Torture + QStringLiteral("ImgFile.PNG"));
    EXPECT_FALSE(page.PageBreakHold);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("too large")));
    const QStringList images = target.callsOf(QStringLiteral("drawImage"));
    // The picture is drawn once although its caption runs on, so continuing the caption does not
    // repeat the plate.
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(images[0].contains(QStringLiteral("ImgFile.PNG")));
    // The caption's letters are counted over all pieces of text: exactly 10000 means that none was
    // lost or printed twice where lines and pages break.
    qsizetype printed = 0;
    for (const RecordedText& text : target.texts())
        printed += text.text.count(u'c');
    EXPECT_EQ(printed, 10000);
    for (const RecordedText& text : target.texts())
        EXPECT_LE(text.y, 842 - 50);
}

// A picture whose size can be read but whose pixels the target cannot (TIFF, PICT and Photoshop
// files where no reader for them is installed) is shown as the missing picture, with the notice
// of an unreadable picture.
TEST_F(PlateWriterTest, APictureThatCannotBePlacedAfterAllIsNoticed)
{
    const QString noPic = Torture + QStringLiteral("ImgFile.PNG");
    // The writer needs the missing picture too, because here the failure shows only when the
    // target is asked to draw, after the plate's size was worked out.
    out.hooks().NoPicFile = noPic;
    for (const char* name : {"ImgFile.TIF", "ImgFile.PIC", "ImgFile.PSD"}) {
        const QString file = Torture + QString::fromLatin1(name);
        int w = 0, h = 0;
        // A file goes on when its size can be read but Qt cannot decode it. Where a reader is
        // installed for all three, the loop ends without checking anything.
        if (!Picture::probeSize(file, w, h) || QImageReader(file).canRead())
            continue; // read whole, or not at all: the other tests' cases
        SCOPED_TRACE(name);
        PlateGrid grid;
        grid.PlateKind = QStringLiteral("Pic");
        grid.PlatesPerPage = 1;
        PlateContent content;
        content.file = file;
        content.caption = QStringLiteral("1. Harvest");
        notices.clear();
        target.clear();
        PicturePlate(layout, grid, content, noPic);
        // Exactly one notice: the plate and the drawing behind it must not both report the same
        // picture.
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(file) &&
                    notices[0].contains(QStringLiteral("cannot be read")))
            << notices[0].toStdString();
        const QStringList images = target.callsOf(QStringLiteral("drawImage"));
        ASSERT_EQ(images.size(), 1);
        EXPECT_TRUE(images[0].contains(noPic));
    }
}

// An error inside a plate (here: neither the picture nor the missing picture can be shown)
// is reported and page breaks work again afterwards.
TEST_F(PlateWriterTest, AnErrorInAPlateLiftsTheHold)
{
    PlateGrid grid;
    grid.PlateKind = QStringLiteral("Pic");
    grid.PlatesPerPage = 2;
    PlateContent content;
    content.file = QStringLiteral("/nowhere/lost.jpg");
    content.caption = QStringLiteral("1. Lost");
    // Both paths lead nowhere, so there is nothing left to fall back on. The test needs no files
    // and so runs without the test data.
    PicturePlate(layout, grid, content, QStringLiteral("/nowhere/nopic.jpg"));
    EXPECT_FALSE(page.PageBreakHold);
    // The caption state has to end together with the hold, or the text after the failed plate
    // would still be treated as its caption.
    EXPECT_FALSE(out.state().PlateCaptionActive);
    EXPECT_FALSE(notices.isEmpty());
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// A media section of the torture pictures: its contents list names every plate (a link on PDF
// with links) and every member plate is placed once; the family's place-of-rest picture is in
// no section and was given no number.
TEST_F(PlateWriterTest, AMediaSectionPlacesItsPlatesOnce)
{
    RW_NEEDS_TESTDATA();
    options.OutputFormat = 1;
    out.state().PDFHyperlinks = true;
    std::vector<PlateRow> plates;
    int row = 0;
    for (const char* name : {"ImgFile.BMP", "ImgFile.GIF", "ImgFile.JPG", "ImgFile.PNG"}) {
        ++row;
        plates.push_back(
            Plate(PlateOwnerKind::Person, row, row, Torture + name, QString::number(row)));
    }
    // The family's row is dropped by the sort. The person's row after it has the same file and
    // title as the fourth picture but another class, so it stays a plate of its own: 4 + 1 = 5.
    plates.push_back(
        Plate(PlateOwnerKind::Family, 1, 1, Torture + "ImgFile.PNG", "F1", PlaceOfRestClass));
    plates.push_back(
        Plate(PlateOwnerKind::Person, 2, 2, Torture + "ImgFile.PNG", "2", PlaceOfRestClass));
    SortPicturePlates(plates, options, {}, {});
    ASSERT_EQ(plates.size(), 5u);

    MediaSectionSpec spec;
    spec.heading = QStringLiteral("4. PHOTOGRAPHS");
    spec.contentsList = true;
    spec.platesPerPage = 4;
    spec.numberColumnWidth = 20;
    const PlateCaption caption = [](const PlateRow& plate) {
        // The values are matched by position, so this list has to follow the order of
        // PlateContent's fields; a field added or moved there shifts the ones behind it.
        return PlateContent{plate.filePath,
                            0,
                            0,
                            QString::number(plate.plateNumber) + QStringLiteral(". ") + plate.title,
                            plate.ownerRefs,
                            QString(),
                            nullptr,
                            {},
                            {}};
    };
    // The result is the number of plates placed. The list holds five, but the place-of-rest plate
    // belongs to another section and is passed over here.
    EXPECT_EQ(ReportMedia(layout, plates, spec, caption), 4);
    EXPECT_EQ(target.callsOf(QStringLiteral("drawImage")).size(), 4);
    int contentsLinks = 0;
    // Each line of the contents list links to its plate by a reference beginning with M., so four
    // links mean that every plate was listed once.
    for (const QString& call : target.calls())
        contentsLinks += call.startsWith(QStringLiteral("linkLastText ref:M."));
    EXPECT_EQ(contentsLinks, 4);

    target.clear();
    // The same sorted list serves both sections; the section set here picks the rows. Of the two
    // place-of-rest pictures put in at the start, the person's alone is left to print.
    spec.section = MediaSection::PlacesOfRest;
    spec.heading = QStringLiteral("5. PLACES OF REST");
    EXPECT_EQ(ReportMedia(layout, plates, spec, caption), 1);
    const QStringList images = target.callsOf(QStringLiteral("drawImage"));
    ASSERT_EQ(images.size(), 1);
}

} // namespace
} // namespace rw
