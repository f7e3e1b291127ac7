// The media library as its window lists and repairs it: rows with their entries, missing files
// and megapixels, the three ways a new key lands (same entry, merge, move) with every row still
// naming its own entry, a relink of a missing file, Cancel putting every field back and OK
// marking the project changed; and ten thousand entries listed.
#include "TestPictures.h"

#include "core/FieldSeparators.h"
#include "core/RunContext.h"
#include "edit/MediaLibraryEdits.h"
#include "gedcom/GedcomReadLoop.h"
#include "media/PictureWorkspace.h"
#include "store/Libraries.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include "support/MediaSnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// The fixture loads six media records that differ in what is on disk: two pictures and a text file
// exist, gone.jpg and mill.png do not, and bare.jpg has no folder. Tests open a session on the
// library, change keys or files through it, and end it with cancel() or accept(), comparing store
// snapshots around it. Record rows follow the file's order, so row 3 is gone.jpg and row 6 is
// mill.png.
class MediaLibrarySessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.filePath("sub"));
        ASSERT_TRUE(test::WriteHalvesPng(dir.filePath("big.png"), 3000, 2000));
        ASSERT_TRUE(test::SyntheticPhoto(40, 30).save(dir.filePath("sub/kim.png")));
        QFile note(dir.filePath("letter.txt"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("a letter");
        note.close();
        QByteArray text = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                          "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 OBJE @M1@\n1 OBJE @M2@\n"
                          "0 @I2@ INDI\n1 NAME Lars /Berg/\n1 OBJE @M3@\n1 OBJE @M4@\n1 OBJE @M5@\n"
                          "1 OBJE @M6@\n"
                          "0 @M1@ OBJE\n1 FILE DIR/big.png\n"
                          "0 @M2@ OBJE\n1 FILE DIR/sub/kim.png\n"
                          "0 @M3@ OBJE\n1 FILE DIR/gone.jpg\n"
                          "0 @M4@ OBJE\n1 FILE DIR/letter.txt\n"
                          "0 @M5@ OBJE\n1 FILE bare.jpg\n"
                          "0 @M6@ OBJE\n1 FILE DIR/mill.png\n0 TRLR\n";
        text.replace("DIR", dir.path().toUtf8());
        const QString ged = dir.filePath("media.ged");
        QFile file(ged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(ged));
        // Six different files give six library entries, the number the tests count down from.
        ASSERT_EQ(store.active().MediaLibrary.count(), 6);
    }
    // The session with the facts of every row read, as the window's worker fills them.
    std::unique_ptr<MediaLibrarySession> open(EditScope* parent = nullptr)
    {
        // A parent scope makes the session part of an opening dialog's edit; with a null parent it
        // stands by itself.
        auto session = std::make_unique<MediaLibrarySession>(
            store, project, MediaFolders{dir.filePath("p.rtwv"), {}}, parent);
        // A row without a folder has no path to look at, so its facts stay unread. That is why
        // bare.jpg is not shown as missing.
        for (int i = 0; i < session->rowCount(); ++i)
            if (!session->row(i).folder.isEmpty())
                session->setFacts(i, ReadFileFacts(session->pathOf(i)));
        return session;
    }
    // Session rows count from 0, while store rows count from 1, and -1 means no such row. The
    // comparison is case-sensitive, so a row renamed to KIM.png is no longer found as kim.png.
    int rowOf(const MediaLibrarySession& s, const char* file)
    {
        for (int i = 0; i < s.rowCount(); ++i)
            if (s.row(i).file == QLatin1String(file))
                return i;
        return -1;
    }
    // Every row names the entry whose key it shows.
    void expectRowsNameTheirEntries(const MediaLibrarySession& s)
    {
        const auto& library = store.active().MediaLibrary;
        for (int i = 0; i < s.rowCount(); ++i)
            EXPECT_EQ(library[s.row(i).entry].FileKey.toString(),
                      s.row(i).file + MediaKeySep + s.row(i).folder)
                << i;
    }

    QTemporaryDir dir;
    // Must stay above the store, which is constructed with it; members are initialised in the
    // order they are declared.
    RunContext ctx;
    RecordStore store{ctx};
    ProjectState project;
};

TEST_F(MediaLibrarySessionTest, RowsShowUseMissingFilesAndMegaPixels)
{
    auto s = open();
    ASSERT_EQ(s->rowCount(), 6);
    const int big = rowOf(*s, "big.png"), gone = rowOf(*s, "gone.jpg"),
              bare = rowOf(*s, "bare.jpg");
    EXPECT_EQ(s->row(big).used, 1);
    // 3000 x 2000 is 6,000,000 pixels, and divided by 1,048,576 that is 5.72. A megapixel here is
    // 1024 x 1024 pixels, not a million.
    EXPECT_EQ(MegaPixText(s->row(big).megaPix), u"5.7");
    EXPECT_TRUE(s->row(gone).missing);
    EXPECT_TRUE(MegaPixText(s->row(gone).megaPix).isEmpty());
    EXPECT_FALSE(s->row(bare).missing); // a bare name is never marked missing
    EXPECT_TRUE(s->row(bare).folder.isEmpty());
    // A file that exists but is no picture shows a blank size, as one that is not on disk does.
    EXPECT_TRUE(MegaPixText(s->row(rowOf(*s, "letter.txt")).megaPix).isEmpty());
    expectRowsNameTheirEntries(*s);

    MediaLibraryModel model(s->rows(), {"Used", "File", "MPix", "Path"}, QColor(255, 200, 200));
    EXPECT_EQ(model.rowCount(), 6);
    // The folder in a key ends with a slash, as the KIM.png key in the next test shows; the Path
    // column gives it without one.
    EXPECT_EQ(model.index(gone, MediaLibraryModel::Path).data().toString(), dir.path());
    // The colour handed to the model is the background of rows whose file is not found. Other rows
    // return no background, so the view paints them as usual.
    EXPECT_TRUE(model.index(gone, MediaLibraryModel::File).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.index(big, MediaLibraryModel::File).data(Qt::BackgroundRole).isValid());
}

TEST_F(MediaLibrarySessionTest, ANewKeyKeepsTheTableSortedAndEveryRowOnItsEntry)
{
    const QStringList before = test::MediaSnapshot(store);
    auto s = open();
    // The same entry in another letter case.
    const int kim = rowOf(*s, "kim.png");
    const Row kimEntry = s->row(kim).entry;
    // Sort keys are upper case, so a change of letter case leaves the entry in its place: both the
    // row and the entry number stay.
    EXPECT_EQ(s->rekey(kim, dir.filePath("sub/KIM.png")), kim);
    EXPECT_EQ(s->row(kim).entry, kimEntry);
    EXPECT_EQ(store.active().MediaLibrary[kimEntry].FileKey.toString(),
              QStringLiteral("KIM.png") + MediaKeySep + dir.filePath("sub/"));

    // A move before every other key: the rows between shift by one.
    const int gone = rowOf(*s, "gone.jpg");
    // A digit sorts before letters, so the entry moves to number 1 and those it passes go up by
    // one. The session row keeps its index even though its entry moved.
    EXPECT_EQ(s->rekey(gone, dir.filePath("0first.jpg")), gone);
    EXPECT_EQ(s->row(gone).entry, 1);
    // Strictly ascending also rules out two entries with the same key. The loop starts at 2
    // because it compares with the entry before.
    for (Row e = 2; e <= store.active().MediaLibrary.count(); ++e)
        EXPECT_LT(store.active().MediaLibrary[e - 1].FileSortKey.toString(),
                  store.active().MediaLibrary[e].FileSortKey.toString());

    // A merge with the entry that has the key already: one entry, both users.
    const int letter = rowOf(*s, "letter.txt");
    // big.png has an entry already, so the two become one: six entries turn into five, and the
    // uses add up, 1 + 1 = 2. The returned row is the one that shows the surviving entry.
    const int shown = s->rekey(letter, dir.filePath("big.png"));
    EXPECT_EQ(store.active().MediaLibrary.count(), 5);
    EXPECT_EQ(s->rowCount(), 5);
    const MediaLibEntry& merged = store.active().MediaLibrary[s->row(shown).entry];
    EXPECT_EQ(merged.UseCount, 2);
    // A separator stands before each row number, so two separators mean two media records.
    EXPECT_EQ(merged.MediaRows.toString().count(ListSep), 2);

    // A single cancel undoes all three steps, the case change, the move and the merge.
    s->cancel();
    EXPECT_EQ(test::MediaSnapshot(store), before);
}

TEST_F(MediaLibrarySessionTest, RelinkPointsTheRecordsAtTheReplacementAndCancelUndoesIt)
{
    const QStringList before = test::MediaSnapshot(store);
    auto s = open();
    const int gone = rowOf(*s, "gone.jpg");
    // A replacement that does not exist is refused with -1 before anything is written.
    EXPECT_EQ(s->relink(gone, dir.filePath("nowhere.jpg")), -1);
    EXPECT_EQ(test::MediaSnapshot(store), before);
    ASSERT_TRUE(test::SyntheticPhoto(20, 10).save(dir.filePath("found.jpg")));
    ASSERT_GE(s->relink(gone, dir.filePath("found.jpg")), 0);
    EXPECT_EQ(store.active().MediaRecords[3].File, dir.filePath("found.jpg"));
    // The row is looked up again under its new name rather than assumed to have kept its index.
    const int found = rowOf(*s, "found.jpg");
    ASSERT_GE(found, 0);
    EXPECT_FALSE(s->row(found).missing);
    expectRowsNameTheirEntries(*s);

    s->cancel();
    EXPECT_EQ(test::MediaSnapshot(store), before);
    // Relinking by itself does not mark the project; accept() does, as the second session shows.
    EXPECT_FALSE(project.DataChanged);

    auto kept = open();
    ASSERT_GE(kept->relink(rowOf(*kept, "gone.jpg"), dir.filePath("found.jpg")), 0);
    kept->accept();
    EXPECT_TRUE(project.DataChanged); // the project names the new file only once it is saved
}

// Opened from a media list, the library's OK keeps its repairs in the list's scope: the list's
// Cancel takes them back, the library entries with the records.
TEST_F(MediaLibrarySessionTest, WhatTheLibraryKeptTheOpeningDialogsCancelTakesBack)
{
    // The picture is written before the scope opens; rolling back affects the store, not files on
    // disk.
    ASSERT_TRUE(test::SyntheticPhoto(20, 10).save(dir.filePath("found.jpg")));
    const QStringList before = test::MediaSnapshot(store);
    EditScope list(store);
    {
        // The inner block ends the session before the list's scope is rolled back, since a nested
        // scope must not outlive its parent.
        auto s = open(&list);
        ASSERT_GE(s->relink(rowOf(*s, "gone.jpg"), dir.filePath("found.jpg")), 0);
        s->accept();
    }
    EXPECT_EQ(store.active().MediaRecords[3].File, dir.filePath("found.jpg"));
    EXPECT_TRUE(project.DataChanged);
    list.rollback();
    EXPECT_EQ(test::MediaSnapshot(store), before);
}

TEST_F(MediaLibrarySessionTest, ReducedCopiesTakeTheRecordsAndASupersededCopyGoesOnlyAtOk)
{
    // The fixture leaves mill.png off the disk, so it is written here, before open() reads the
    // facts of the rows.
    ASSERT_TRUE(test::WriteHalvesPng(dir.filePath("mill.png"), 5000, 2500)); // 11.9 MPix
    const QStringList before = test::MediaSnapshot(store);
    // The first pass cancels and the second accepts. Cancel leaves the store as it was, so both
    // passes start from the same records.
    for (bool keep : {false, true}) {
        auto s = open();
        PictureWorkspace workspace;
        // An empty text from reduce() means success; otherwise the text would show in the failed
        // assertion.
        ASSERT_EQ(s->reduce(rowOf(*s, "mill.png"), workspace), QString());
        const QString first = store.active().MediaRecords[6].File.toString();
        EXPECT_TRUE(first.startsWith(dir.filePath("mill_8MPix"))) << first.toStdString();
        EXPECT_TRUE(QFileInfo(first).isFile());
        // A copy of a copy: the first copy is superseded, but stays until OK.
        const int copy = rowOf(*s, QFileInfo(first).fileName().toUtf8().constData());
        ASSERT_GE(copy, 0);
        // The copy's row is new to the session, so its facts are read here, as the window's worker
        // would do, before it is reduced in turn.
        s->setFacts(copy, ReadFileFacts(s->pathOf(copy)));
        ASSERT_EQ(s->reduce(copy, workspace), QString());
        const QString second = store.active().MediaRecords[6].File.toString();
        // The steps go down from 11.9 to 8 and then to 6 megapixels. The name is built from mill
        // again, not from mill_8MPix.
        EXPECT_TRUE(second.startsWith(dir.filePath("mill_6MPix"))) << second.toStdString();
        EXPECT_TRUE(QFileInfo(first).isFile());
        expectRowsNameTheirEntries(*s);
        if (keep) {
            s->accept();
            EXPECT_FALSE(QFileInfo(first).isFile());
            EXPECT_TRUE(project.DataChanged);
        } else {
            s->cancel();
            EXPECT_EQ(test::MediaSnapshot(store), before);
            EXPECT_TRUE(QFileInfo(first).isFile()); // files written stay; nothing names them
            // Both copies are deleted so that the second pass finds the folder as the first did.
            QFile::remove(first);
            QFile::remove(second);
        }
    }
}

// A copy superseded inside an opening dialog's scope stays: that dialog's Cancel points the
// records back at it.
TEST_F(MediaLibrarySessionTest, ACopySupersededUnderAnOpeningDialogStaysForItsCancel)
{
    ASSERT_TRUE(test::WriteHalvesPng(dir.filePath("mill.png"), 5000, 2500));
    PictureWorkspace workspace;
    QString first;
    {
        auto s = open();
        ASSERT_EQ(s->reduce(rowOf(*s, "mill.png"), workspace), QString());
        s->accept();
        // The path is copied out because the record will name another file after the next
        // reduction.
        first = store.active().MediaRecords[6].File.toString();
    }
    // Opened after the first session has been accepted, so its rollback leads back to the first
    // copy and not to mill.png.
    EditScope list(store);
    {
        auto s = open(&list);
        const int copy = rowOf(*s, QFileInfo(first).fileName().toUtf8().constData());
        ASSERT_GE(copy, 0);
        s->setFacts(copy, ReadFileFacts(s->pathOf(copy)));
        ASSERT_EQ(s->reduce(copy, workspace), QString());
        // Without a parent this OK would delete the superseded copy. Here the outer scope can
        // still be rolled back, so the file has to stay.
        s->accept();
    }
    list.rollback();
    EXPECT_EQ(store.active().MediaRecords[6].File.toString(), first);
    EXPECT_TRUE(QFileInfo(first).isFile());
}

TEST_F(MediaLibrarySessionTest, TenThousandEntriesAreListed)
{
    auto& library = store.active().MediaLibrary;
    // The loaded entries are replaced by ones written straight into the table, with no media
    // records behind them; listing needs only the entries.
    library.clear();
    for (int i = 0; i < 10000; ++i) {
        MediaLibEntry e;
        // Padding to five digits, f00000.jpg to f09999.jpg, makes the order of appending the sort
        // order too, so the table is sorted without a sort.
        const QString key = QStringLiteral("f%1.jpg").arg(i, 5, 10, QChar(u'0')) + MediaKeySep +
                            dir.filePath("many/");
        e.FileKey = key;
        e.FileSortKey = key.toUpper();
        e.Referrers = QStringLiteral("\aI1");
        e.UseCount = 1;
        library.append(e);
    }
    MediaLibrarySession session(store, project, {});
    MediaLibraryModel model(session.rows(), {"Used", "File", "MPix", "Path"}, Qt::red);
    for (int i = 0; i < model.rowCount(); ++i)
        EXPECT_FALSE(model.index(i, MediaLibraryModel::File).data().toString().isEmpty());
    EXPECT_EQ(model.rowCount(), 10000);
}

TEST(RepointMediaRecords, RecordsOfTheOldFileMoveWithTheirCutoutsScaled)
{
    RunContext context;
    RecordStore store(context);
    auto& media = store.active().MediaRecords;
    // Every added record gets the same cut-out except for its left edge, so that a zero edge can
    // be checked next to a non-zero one.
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
    // The first two paths differ in letter case alone and count as the same file; the third is
    // another file.
    const Row first = add("/photos/Mill.tif", 100), second = add("/PHOTOS/mill.TIF", 0),
              other = add("/photos/Barn.tif", 100);
    const QString rows = ListSep + QString::number(first) + ListSep + QString::number(second) +
                         ListSep + QString::number(other);
    // All three rows are handed over, but Barn.tif does not match the old file and stays as it is.
    // For the others the factor 0.5 turns left 100 into 50, top 50 into 25 and 400 x 300 into 200
    // x 150. The cut and thumbnail names are emptied, not carried over.
    RepointMediaRecords(store, rows, "/photos/Mill.tif", "/photos/Mill_8MPix.jpg", 0.5);
    for (Row row : {first, second}) {
        EXPECT_EQ(QString(media[row].File), "/photos/Mill_8MPix.jpg");
        EXPECT_TRUE(QString(media[row].CutFile).isEmpty());
        EXPECT_TRUE(QString(media[row].ThumbFile).isEmpty());
        EXPECT_EQ(media[row].CropTop, 25);
        EXPECT_EQ(media[row].CropWidth, 200);
        EXPECT_EQ(media[row].CropHeight, 150);
    }
    EXPECT_EQ(media[first].CropLeft, 50);
    // Zero scales to zero, so a cut-out at the left edge stays there.
    EXPECT_EQ(media[second].CropLeft, 0);
    EXPECT_EQ(QString(media[other].File), "/photos/Barn.tif");
    EXPECT_EQ(media[other].CropLeft, 100);
}

} // namespace
