// The media list window offscreen: the buttons of each selection state, the marks and the
// missing file's colour, moving and removing, creating through the media item window, dropped
// files, OK's list with its back references and a consistent store, and Cancel putting every
// field back.
#include "WeaveTestSupport.h"

#include "edit/RecordEdits.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "support/StoreSnapshot.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/media/MediaListWindow.h"
#include "ui/weave/media/MediaPreview.h"

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace rw::testing {
namespace {

// Drives the media list of one person who has three items, the third with a missing file. The
// window works on its own list, and on OK or Cancel dialogValue gives the result as text, each
// record number preceded by \a, so \a1\a2\a3 at the start. open replaces the running of the item
// window with a version that does not wait for a user, and itemStep says what happens in it. The
// last test goes through the person panel instead, where a real modal window is handled by a
// timer.
class MediaListWindowTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        // c.png and new.png belong to no record; they are there to be dropped and created.
        // gone.png, named by the third record, is deliberately not written.
        for (const char* name : {"a.png", "b.png", "c.png", "new.png"}) {
            QImage picture(60, 40, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            ASSERT_TRUE(picture.save(dir.filePath(QString::fromLatin1(name))));
        }
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        QByteArray ged = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                         "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 OBJE @M1@\n1 OBJE @M2@\n1 OBJE @M3@\n"
                         "0 @M1@ OBJE\n1 FILE DIR/a.png\n2 TITL First\n1 _PRIM Y\n"
                         "0 @M2@ OBJE\n1 FILE DIR/b.png\n2 TITL Second\n"
                         "0 @M3@ OBJE\n1 FILE DIR/gone.png\n2 TITL Third\n0 TRLR\n";
        ged.replace("DIR", dir.path().toUtf8());
        ASSERT_TRUE(reader.ReadGEDCOMFile(writeFile("media.ged", ged)));
        editor->project.View.CurrentIndi = 1;
        // Made after the file is read, and kept in the fixture so that it outlives the windows,
        // which are locals of the tests.
        edits = std::make_unique<RecordEditing>(editor->store, editor->project);
    }
    std::unique_ptr<MediaListWindow> open()
    {
        auto w = std::make_unique<MediaListWindow>(
            *windows, window.get(), *edits, MediaOwner{0, "I1", "I", 1},
            editor->store.active().IndiRecords[1].MediaRows.toString());
        // itemStep is looked up when an item window runs, not when this is set, so a test can
        // change it after open. The rounds of events let a new item ask for its file first. With
        // no step set, the window is left unconfirmed and its current value is returned.
        w->runItemWindow = [this](MediaItemWindow& item) {
            item.showModeless();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            if (itemStep)
                itemStep(item);
            return item.dialogValue();
        };
        w->showModeless();
        QCoreApplication::processEvents();
        return w;
    }
    // Lists the enabled buttons in a fixed order, so the result can be compared with a literal
    // list. Cancel, Command2(1), is left out.
    QStringList enabled(MediaListWindow& w)
    {
        QStringList names;
        for (const char* name : {"Command2(0)", "Command2(2)", "Command2(3)", "Command2(4)",
                                 "Command2(5)", "Command2(6)", "Command2(7)", "Command4(2)"})
            if (w.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled())
                names << QString::fromLatin1(name);
        return names;
    }
    ::testing::AssertionResult consistent()
    {
        const auto findings = CheckStoreInvariants(editor->store);
        if (findings.empty())
            return ::testing::AssertionSuccess();
        // Puts the text of the first finding into the failure message, so a broken store says what
        // is wrong with it.
        return ::testing::AssertionFailure() << findings.front().text.toStdString();
    }

    std::unique_ptr<RecordEditing> edits;
    std::function<void(MediaItemWindow&)> itemStep;
};

TEST_F(MediaListWindowTest, ButtonsFollowTheRowAndTheGridShowsMarksAndMissingFiles)
{
    auto w = open();
    EXPECT_EQ(w->currentRow(), 1);
    EXPECT_EQ(enabled(*w), QStringList({"Command2(0)", "Command2(3)", "Command2(4)", "Command2(5)",
                                        "Command2(7)", "Command4(2)"}));
    auto* grid = w->findChild<QTableView*>("Grid");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_TRUE(grid->model()->index(0, 1).data(Qt::DecorationRole).isValid()); // primary
    EXPECT_FALSE(grid->model()->index(1, 1).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(grid->model()->index(2, 0).data(Qt::BackgroundRole).isValid()); // gone.png
    EXPECT_FALSE(grid->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    // The middle row enables all eight buttons. The first row lacks Command2(2) and Command2(6),
    // the last lacks Command2(3) and Command2(5).
    w->highlightRow(2);
    EXPECT_EQ(enabled(*w).size(), 8);
    w->highlightRow(3);
    EXPECT_EQ(enabled(*w), QStringList({"Command2(0)", "Command2(2)", "Command2(4)", "Command2(6)",
                                        "Command2(7)", "Command4(2)"}));
    for (int i = 0; i < 100 && w->preview()->loading(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(ShootWindow(w.get(), "MediaList").join(u"\n").toStdString(), "");
}

TEST_F(MediaListWindowTest, CancelPutsEveryFieldBack)
{
    const StoreSnapshot before(editor->store);
    auto w = open();
    w->highlightRow(1);
    // The list goes from 1, 2, 3 to 2, 1, 3 and the selection moves along with the item, so
    // removeItem takes away record 1 and leaves 2, 3.
    w->moveItem(+1);
    EXPECT_EQ(w->currentRow(), 2);
    w->removeItem();
    desktop.fileAnswers = {dir.filePath("new.png")};
    itemStep = [](MediaItemWindow& item) { item.acceptDialog(); };
    w->createItem();
    EXPECT_EQ(w->list().count(), 3);
    itemStep = nullptr;
    w->addDropped({dir.filePath("c.png"), dir.filePath("a.png")});
    EXPECT_EQ(w->list().count(), 5);
    // The dropped files go to the end in the order given. a.png is also the file of record 1, but
    // the title is \"a\" and not \"First\", so the drop made a new record and did not reuse the
    // old one.
    EXPECT_EQ(w->list().record(5).Title, u"a");
    w->findChild<QPushButton*>("Command2(1)")->click();
    EXPECT_EQ(w->dialogValue(), editor->store.active().IndiRecords[1].MediaRows.toString());
    EXPECT_TRUE(before.unchanged());
    EXPECT_TRUE(consistent());
}

TEST_F(MediaListWindowTest, OkHandsBackTheListAndWritesTheBackReferences)
{
    auto w = open();
    w->highlightRow(3);
    // 1, 2, 3 becomes 1, 3, 2, and the created item follows as the fourth.
    w->moveItem(-1); // the missing file moves up
    desktop.fileAnswers = {dir.filePath("new.png")};
    itemStep = [](MediaItemWindow& item) { item.acceptDialog(); };
    w->createItem();
    const Row made = w->list().mediaAt(4);
    w->findChild<QPushButton*>("Command2(0)")->click();
    EXPECT_EQ(w->dialogValue(), QStringLiteral("\a1\a3\a2\a%1").arg(made));
    // OK writes the back references but leaves the person's own list to the caller. The test does
    // that part here; without it the two sides would disagree in the consistency check.
    editor->store.active().IndiRecords[1].MediaRows = w->dialogValue();
    EXPECT_TRUE(editor->store.active().MediaRecords[made].BackRefs.toString().contains(u"I1"));
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_TRUE(consistent());
}

TEST_F(MediaListWindowTest, ThePersonPanelsMediaButtonOpensTheListAndKeepsWhatOkGives)
{
    window->recordPanels()->showLoaded(1, 0);
    const StoreSnapshot before(editor->store);
    // Cancel: nothing changes.
    QTimer::singleShot(0, [] {
        auto* list = qobject_cast<MediaListWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        list->removeItem();
        list->findChild<QPushButton*>("Command2(1)")->click();
    });
    window->recordPanels()->pressButton(2);
    EXPECT_TRUE(before.unchanged());

    // OK after a removal: the person keeps the shorter list and is marked changed.
    QTimer::singleShot(0, [] {
        auto* list = qobject_cast<MediaListWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->windowTitle().endsWith(u"Media"));
        list->highlightRow(3);
        list->removeItem();
        list->findChild<QPushButton*>("Command2(0)")->click();
    });
    window->recordPanels()->pressButton(2);
    // Here the panel itself stores the returned list, and record 3 must lose its reference to the
    // person at the same time.
    EXPECT_EQ(editor->store.active().IndiRecords[1].MediaRows, u"\a1\a2");
    EXPECT_FALSE(editor->store.active().MediaRecords[3].BackRefs.toString().contains(u"I1"));
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_TRUE(consistent());
}

} // namespace
} // namespace rw::testing
