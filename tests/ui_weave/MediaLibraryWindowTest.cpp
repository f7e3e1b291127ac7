// The media library window and the two media pickers offscreen: the library's rows filled by
// the worker, the buttons for a missing file and a large picture, a relink through the file
// chooser that Cancel undoes field by field and OK keeps with the project marked changed, the
// letter jump, pick mode's OK; the file chooser's answers; the media records window's grid,
// preview and identifier.
#include "WeaveTestSupport.h"

#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "support/StoreSnapshot.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/media/MediaLibraryWindow.h"
#include "ui/weave/media/MediaPickers.h"
#include "ui/weave/media/MediaPreview.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTableView>

namespace rw::testing {
namespace {

// Runs the windows against a store read from a small GEDCOM file, with picture and document files
// written to the test directory and dialogs answered from values the test prepares. SetUp builds
// that state, open waits for the library's rows, and the tests then move through rows, press
// buttons by object name and read back the grid, the preview, the store or desktop.calls. The
// windows count rows from 1 with 0 for no row, while the grid's model counts from 0, so model
// lookups subtract 1. Answers in desktop.fileAnswers have to be set before the window that asks
// for them is shown.
class MediaLibraryWindowTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        QImage small(60, 40, QImage::Format_RGB32);
        small.fill(Qt::darkCyan);
        ASSERT_TRUE(small.save(dir.filePath("anna.png")));
        QImage large(2600, 2200, QImage::Format_RGB32); // 5.5 MPix
        large.fill(Qt::darkYellow);
        ASSERT_TRUE(large.save(dir.filePath("big.jpg"), nullptr, 50));
        writeFile("letter.pdf", "%PDF-1.4\n%%EOF\n");
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        // One record for each case: a small picture, a large one, a file that is missing because
        // nothing is written under old/, and a document. DIR stands for the test directory, whose
        // path is known only at run time, so it is replaced before the reader sees the text.
        QByteArray ged = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                         "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 OBJE @M1@\n1 OBJE @M2@\n"
                         "0 @I2@ INDI\n1 NAME Lars /Berg/\n1 OBJE @M3@\n1 OBJE @M4@\n"
                         "0 @M1@ OBJE\n1 FILE DIR/anna.png\n"
                         "0 @M2@ OBJE\n1 FILE DIR/big.jpg\n"
                         "0 @M3@ OBJE\n1 FILE DIR/old/lars.png\n"
                         "0 @M4@ OBJE\n1 FILE DIR/letter.pdf\n0 TRLR\n";
        ged.replace("DIR", dir.path().toUtf8());
        ASSERT_TRUE(reader.ReadGEDCOMFile(writeFile("media.ged", ged)));
    }
    // Waits about 3 seconds at most (300 times 10 ms) for the rows' facts. qWait keeps the event
    // loop running, so results queued for this thread can arrive. After a timeout the window is
    // returned as it is, and the test's own checks decide.
    std::unique_ptr<MediaLibraryWindow> open(bool pick)
    {
        auto w = std::make_unique<MediaLibraryWindow>(*windows, window.get(), pick);
        w->showModeless();
        for (int i = 0; i < 300 && !w->factsDone(); ++i)
            QTest::qWait(10);
        return w;
    }
    // Searches column 1 in the order the grid has at the moment and returns the row counted from
    // 1, ready for highlightRow, or 0 if the name is not listed. Ask again after sorting or after
    // a relink, since the row or the name may have changed.
    int rowOf(MediaLibraryWindow& w, const char* file)
    {
        auto* grid = w.findChild<QTableView*>("Grid");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 1).data().toString() == QLatin1String(file))
                return r + 1;
        return 0;
    }
    static QPushButton* command(QWidget& w, int index)
    {
        return w.findChild<QPushButton*>(QStringLiteral("Command2(%1)").arg(index));
    }
    // Keeps events running while the preview loads, for about 2 seconds at most. Running out of
    // time is not reported here; it shows in the check of the picture that follows.
    static void waitFor(MediaPreview* preview)
    {
        for (int i = 0; i < 200 && preview->loading(); ++i)
            QTest::qWait(10);
    }
};

TEST_F(MediaLibraryWindowTest, RowsMissingFilesAndLargePicturesOfferTheirCommands)
{
    auto w = open(false);
    auto* grid = w->findChild<QTableView*>("Grid");
    ASSERT_EQ(grid->model()->rowCount(), 4);
    EXPECT_FALSE(command(*w, 0)->isEnabled()); // OK waits for a row
    const int big = rowOf(*w, "big.jpg"), lars = rowOf(*w, "lars.png");
    // 2600 x 2200 is 5,720,000 pixels. Divided by 1,048,576 that is 5.46, shown as 5.5; counting
    // in plain millions would give 5.7.
    EXPECT_EQ(grid->model()->index(big - 1, 2).data().toString(), "5.5");
    EXPECT_TRUE(grid->model()->index(lars - 1, 1).data(Qt::BackgroundRole).isValid());

    // A large picture that exists offers buttons 3 and 4 but not 7. The missing file turns all
    // three round.
    w->highlightRow(big);
    EXPECT_TRUE(command(*w, 4)->isVisible());
    EXPECT_EQ(command(*w, 4)->toolTip(), "Reduce by 30%");
    EXPECT_TRUE(command(*w, 3)->isVisible());
    EXPECT_FALSE(command(*w, 7)->isVisible());
    w->highlightRow(lars);
    EXPECT_FALSE(command(*w, 3)->isVisible());
    EXPECT_TRUE(command(*w, 7)->isVisible());
    EXPECT_FALSE(command(*w, 4)->isVisible());
    // The selection colour has to follow the row's own background, or highlighting a missing file
    // would hide its mark.
    EXPECT_EQ(grid->palette().color(QPalette::Highlight),
              grid->model()->index(lars - 1, 1).data(Qt::BackgroundRole).value<QColor>());
    // A release below the rows takes the selection away.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      QPoint(10, grid->viewport()->height() - 5));
    EXPECT_EQ(w->currentRow(), 0);
    EXPECT_FALSE(command(*w, 0)->isEnabled());
    w->typeAhead(u'a');
    EXPECT_EQ(w->currentRow(), rowOf(*w, "anna.png"));
    EXPECT_EQ(ShootWindow(w.get(), "MediaLibrary").join(u"\n").toStdString(), "");
}

// Reduce names the copy it will make and asks first: No writes nothing, Yes makes the copy and
// points the record at it.
TEST_F(MediaLibraryWindowTest, ReduceAsksBeforeItWritesTheCopy)
{
    auto w = open(false);
    w->highlightRow(rowOf(*w, "big.jpg"));
    const QString copy = dir.filePath("big_4MPix.jpg");
    const QString question =
        "message [Are you sure?] This action will create \"big_4MPix.jpg\" with a size of 4 "
        "megapixels.\r\n\r\nAll project references to \"big.jpg\" will be updated.\r\n\r\n"
        "Proceed? (4, 48)";
    desktop.answers["Are you sure?"] = MessageBoxAnswer::No;
    command(*w, 4)->click();
    // filter collects every message with this title, and exactly one is expected, so the check
    // must come before the second click asks again.
    EXPECT_EQ(desktop.calls.filter("[Are you sure?]"), QStringList{question});
    EXPECT_FALSE(QFileInfo::exists(copy));
    // The row is not highlighted again here: after No, big.jpg must still be the current row for
    // the second click to work on it.
    desktop.answers["Are you sure?"] = MessageBoxAnswer::Yes;
    command(*w, 4)->click();
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_GE(rowOf(*w, "big_4MPix.jpg"), 1);
}

// The same relink is made twice, so that the closing button is the only difference. The new path
// reaches the record at once, before OK, which is why Cancel has something to restore.
TEST_F(MediaLibraryWindowTest, RelinkIsUndoneByCancelAndKeptByOk)
{
    const StoreSnapshot before(editor->store);
    QImage found(30, 30, QImage::Format_RGB32);
    found.fill(Qt::magenta);
    QDir().mkpath(dir.filePath("new"));
    ASSERT_TRUE(found.save(dir.filePath("new/lars.png")));

    auto w = open(false);
    // Takes the place of running the chooser as a dialog that waits for the user. The rounds of
    // events let it ask for a file and take the prepared answer before it is accepted.
    w->runChooser = [this](NewMediaWindow& chooser) {
        chooser.showModeless();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        chooser.acceptDialog();
    };
    desktop.fileAnswers = {dir.filePath("new/lars.png")};
    w->highlightRow(rowOf(*w, "lars.png"));
    w->browseForReplacement();
    EXPECT_EQ(editor->store.active().MediaRecords[3].File, dir.filePath("new/lars.png"));
    EXPECT_TRUE(command(*w, 3)->isVisible()); // present now
    command(*w, 1)->click();
    EXPECT_TRUE(before.unchanged());
    EXPECT_FALSE(editor->project.DataChanged);

    auto kept = open(false);
    kept->runChooser = w->runChooser;
    // The first chooser used up the earlier answer, so the second relink needs its own.
    desktop.fileAnswers = {dir.filePath("new/lars.png")};
    kept->highlightRow(rowOf(*kept, "lars.png"));
    kept->browseForReplacement();
    command(*kept, 0)->click();
    EXPECT_EQ(editor->store.active().MediaRecords[3].File, dir.filePath("new/lars.png"));
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_TRUE(CheckStoreInvariants(editor->store).empty());
}

TEST_F(MediaLibraryWindowTest, PickModeGivesThePathOfTheRowOnShow)
{
    auto w = open(true);
    auto* grid = w->findChild<QTableView*>("Grid");
    // Descending order gives letter.pdf, lars.png, big.jpg, anna.png, so the first record sits in
    // row 4. The path must come from the row as displayed, not from the record with the same
    // number; rowOf is therefore called after the sort.
    grid->sortByColumn(1, Qt::DescendingOrder); // the user sorted by file name
    const int anna = rowOf(*w, "anna.png");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(anna - 1, 1)).center());
    EXPECT_EQ(w->currentRow(), anna);
    waitFor(w->preview());
    EXPECT_EQ(w->preview()->picture().size(), QSize(60, 40));
    command(*w, 0)->click();
    EXPECT_EQ(w->chosenMediaPath(), dir.filePath("anna.png"));
}

TEST_F(MediaLibraryWindowTest, TheFileChooserAnswersWhatWasTakenOrGiven)
{
    desktop.fileAnswers = {dir.filePath("anna.png")};
    NewMediaWindow chooser(*windows, window.get(), dir.filePath("old/lars.png"));
    chooser.showModeless();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.calls.value(0), "file dialog [Select Media File]");
    waitFor(chooser.preview());
    EXPECT_EQ(chooser.preview()->picture().size(), QSize(60, 40));
    EXPECT_EQ(ShootWindow(&chooser, "NewMedia").join(u"\n").toStdString(), "");
    chooser.acceptDialog();
    EXPECT_EQ(chooser.mediaPathValue(), dir.filePath("anna.png"));

    // The only prepared answer went to the first chooser, so this one has no file of its own. OK
    // then returns the path given to the constructor.
    NewMediaWindow nothing(*windows, window.get(), dir.filePath("old/lars.png"));
    nothing.showModeless();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    nothing.takeFile(dir.filePath("missing.png")); // not there: not taken
    nothing.acceptDialog();
    EXPECT_EQ(nothing.mediaPathValue(), dir.filePath("old/lars.png"));

    // Cancel returns an empty path, not the one passed in, which lets a caller tell it from OK
    // without a new file.
    NewMediaWindow cancelled(*windows, window.get(), dir.filePath("old/lars.png"));
    cancelled.showModeless();
    QCoreApplication::processEvents();
    cancelled.cancelDialog();
    EXPECT_TRUE(cancelled.mediaPathValue().isEmpty());
}

TEST_F(MediaLibraryWindowTest, TheMediaRecordsWindowGivesTheIdentifierOfTheRowShown)
{
    // Cleared before the window is built, so that its list leaves the record out. M1, M3 and M4
    // remain, and row 2 stands for record 3.
    editor->store.active().MediaRecords[2].Id = Text(); // no identifier: not listed
    MediaRecordsWindow w(*windows, window.get());
    w.showModeless();
    QCoreApplication::processEvents();
    auto* grid = w.findChild<QTableView*>("Grid");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_FALSE(w.okButton()->isEnabled());
    w.highlightRow(2);
    w.showMediaItem(2); // M3: its file is gone, the placeholder shows
    waitFor(w.preview());
    EXPECT_FALSE(w.preview()->picture().isNull());
    EXPECT_EQ(ShootWindow(&w, "MediaRecords").join(u"\n").toStdString(), "");
    w.typeAhead(u'x');
    EXPECT_EQ(w.highlightedRow(), 2); // nothing begins with x
    w.typeAhead(u'L');
    EXPECT_EQ(w.highlightedRow(), 2);
    // The preview was last asked for row 2, yet the answer must be M1: it goes by the highlighted
    // row.
    w.highlightRow(1);
    w.acceptDialog();
    EXPECT_EQ(w.dialogValue(), "M1");
}

} // namespace
} // namespace rw::testing
