// The missing-files window's relinks: every record of the file follows the new path, the library
// stays in key order and finds the entry by its new key, and Cancel puts everything back, the
// cut-out and thumbnail names included.
#include "checks/MediaRelinks.h"

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/Libraries.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// Writes a three-record media project to a temporary file, reads it back through the GEDCOM reader
// and builds the media library, then relinks entries and checks both tables. M1 and M2 name the
// same path and M3 another, so the library starts with two entries for three records. The fixture
// prepares this afresh for each test, and the tests look entries up by path, since a relink can
// move an entry to another row.
const QByteArray Gedcom = "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
                          "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n1 OBJE @M1@\r\n1 OBJE @M2@\r\n"
                          "0 @I2@ INDI\r\n1 NAME Lars /Berg/\r\n1 OBJE @M3@\r\n"
                          "0 @M1@ OBJE\r\n1 FILE /old/anna.jpg\r\n2 FORM jpg\r\n"
                          "0 @M2@ OBJE\r\n1 FILE /old/anna.jpg\r\n2 FORM jpg\r\n"
                          "0 @M3@ OBJE\r\n1 FILE /photos/lars.jpg\r\n2 FORM jpg\r\n0 TRLR\r\n";

class MediaRelinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.filePath("media.ged");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Gedcom);
        // Closing writes out the buffered bytes, so the reader that opens the path next finds the
        // whole text.
        file.close();
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(path));
        CreateMediaLibrary(store, true);
        SlotTables& t = store.active();
        // Record 1 gets cut1.jpg and thumb1.jpg, and so on: with distinct names set, a relink that
        // fails to clear them and an undo that gives them to the wrong record would both show.
        for (Row m = 1; m <= t.MediaRecords.count(); ++m) {
            t.MediaRecords[m].CutFile = QStringLiteral("cut%1.jpg").arg(m);
            t.MediaRecords[m].ThumbFile = QStringLiteral("thumb%1.jpg").arg(m);
        }
    }
    LibraryTable<MediaLibEntry>& library() { return store.active().MediaLibrary; }
    Row entryOf(const char* path)
    {
        return ChopMediaLibFor(store, MediaFileKey(QString::fromLatin1(path)));
    }
    void expectInOrder()
    {
        // Strictly less, so two neighbours with the same key fail as well as two out of order.
        for (Row r = 2; r <= library().count(); ++r)
            EXPECT_LT(library()[r - 1].FileSortKey.view().compare(library()[r].FileSortKey.view()),
                      0);
    }

    QTemporaryDir dir;
    RunContext context;
    RecordStore store{context};
};

TEST_F(MediaRelinksTest, ARelinkMovesTheEntryToItsNewKeyAndCancelPutsAllBack)
{
    ASSERT_EQ(library().count(), 2);
    // A full copy, since the undo is compared with it row by row and the use count of the old
    // entry is read from it after the move.
    const LibraryTable<MediaLibEntry> before = library();
    const Row anna = entryOf("/old/anna.jpg");
    ASSERT_GT(anna, 0);
    MediaRelinks relinks(store);
    // "zoe.jpg" sorts after "lars.jpg": the entry must move, not keep its place.
    ASSERT_TRUE(relinks.relink(anna, QStringLiteral("/new/zoe.jpg")));
    SlotTables& t = store.active();
    for (Row m : {1, 2}) {
        EXPECT_EQ(t.MediaRecords[m].File.view(), u"/new/zoe.jpg");
        EXPECT_TRUE(t.MediaRecords[m].CutFile.isEmpty());
        EXPECT_TRUE(t.MediaRecords[m].ThumbFile.isEmpty());
    }
    expectInOrder();
    const Row moved = entryOf("/new/zoe.jpg");
    ASSERT_GT(moved, 0);
    EXPECT_EQ(library()[moved].UseCount, before[anna].UseCount);
    // A key that is not in the library gives a negative row, so the old path must be gone.
    EXPECT_LT(entryOf("/old/anna.jpg"), 0);

    relinks.undoAll();
    EXPECT_FALSE(relinks.changed());
    ASSERT_EQ(library().count(), before.count());
    for (Row r = 1; r <= before.count(); ++r)
        EXPECT_TRUE(FieldsEqual(library()[r], before[r], 0)) << r;
    for (Row m = 1; m <= t.MediaRecords.count(); ++m) {
        EXPECT_EQ(t.MediaRecords[m].CutFile.toString(), QStringLiteral("cut%1.jpg").arg(m));
        EXPECT_EQ(t.MediaRecords[m].ThumbFile.toString(), QStringLiteral("thumb%1.jpg").arg(m));
    }
    EXPECT_EQ(t.MediaRecords[1].File.view(), u"/old/anna.jpg");
}

TEST_F(MediaRelinksTest, RelinkingToAFileOfTheLibraryJoinsItsEntry)
{
    const Row lars = entryOf("/photos/lars.jpg");
    // Summed ahead of the relink, because the two entries become one and the joined entry must
    // carry both counts.
    const qint32 uses = library()[lars].UseCount + library()[entryOf("/old/anna.jpg")].UseCount;
    MediaRelinks relinks(store);
    ASSERT_TRUE(relinks.relink(entryOf("/old/anna.jpg"), QStringLiteral("/photos/lars.jpg")));
    ASSERT_EQ(library().count(), 1);
    EXPECT_EQ(library()[1].UseCount, uses);
    int rows = 0;
    ForEachListedRow(library()[1].MediaRows.view(), store.active().MediaRecords.count(),
                     [&](Row) { ++rows; });
    EXPECT_EQ(rows, 3);
    // One entry is left, so row 9 names none; an empty path is refused even for the valid row 1.
    EXPECT_FALSE(relinks.relink(9, QStringLiteral("/x.jpg")));
    EXPECT_FALSE(relinks.relink(1, QString()));
}

} // namespace
