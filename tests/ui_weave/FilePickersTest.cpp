// The editor's file pickers, the bookmark area switched with the project, and whether a family
// tree is on screen.
#include "WeaveTestSupport.h"

#include "ui/weave/base/FilePickers.h"
#include "ui/weave/main/PinnedListView.h"

#include <QListView>
#include <QToolButton>

namespace rw::testing {
namespace {

// Plays the user's part through a scripted desktop: a test queues the answers its file dialogs
// will give, calls the picker, then compares the recorded dialogs and messages in order. The
// second test starts the editor with a project and checks which parts of the window are enabled
// before and after the load, and when the tree frame opens and closes.
class FilePickersTest : public WeaveTest {};

TEST_F(FilePickersTest, GedcomPickerRefusesAMissingFileAndKeepsTheLastChoice)
{
    startEditor();
    const QString gedcom = writeFile("Berg family.ged", FamilyGedcom);
    QString last;
    // One answer is used per dialog, in this order: a file that exists, a path never written, and
    // an empty string that stands for Cancel.
    desktop.fileAnswers = {gedcom, dir.filePath("gone.ged"), QString()};
    EXPECT_TRUE(GetRTWVFileName(*windows, window.get(), false, last));
    EXPECT_EQ(last, gedcom);
    // The true flag selects the merge wording of the title. The failed pick must leave last
    // untouched.
    EXPECT_FALSE(GetRTWVFileName(*windows, window.get(), true, last));
    EXPECT_EQ(last, gedcom);
    EXPECT_FALSE(GetRTWVFileName(*windows, window.get(), false, last)); // cancelled
    EXPECT_EQ(desktop.calls,
              (QStringList{"file dialog [Select GEDCOM File for Import]",
                           "file dialog [Select GEDCOM File to Merge]",
                           "message [Specified File Not Found] You must select an existing "
                           "GEDCOM (ged) file. (0, 48)",
                           "file dialog [Select GEDCOM File for Import]"}));
    // The record accumulates, and the next check compares the whole list.
    desktop.calls.clear();
    desktop.fileAnswers = {dir.filePath("photo.jpg")};
    EXPECT_EQ(ShowMediaOpen(*windows, window.get(), QString(), QString()),
              dir.filePath("photo.jpg"));
    EXPECT_EQ(desktop.calls, QStringList{"file dialog [Select Media File]"});
}

TEST_F(FilePickersTest, BookmarkAreaIsOnOnlyWithAProjectAndTreeVisibilityIsTold)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    startEditor({writeFile("Berg family.ged", FamilyGedcom)});
    const double s = DesignScale(window->fontMetrics().height());
    showAt(int(1000 * s), int(680 * s));
    PinnedListView* bookmarks = window->bookmarks();
    EXPECT_FALSE(bookmarks->isEnabled());
    // The spy must be connected before startUp, or an early signal could be missed.
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->startUp();
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    EXPECT_TRUE(bookmarks->isEnabled());
    EXPECT_FALSE(bookmarks->list()->isEnabled()); // no bookmarks yet
    window->EnableBookmarking(false);
    EXPECT_FALSE(window->toDos()->isEnabled());
    EXPECT_FALSE(bookmarks->button(PinnedListView::AddIndividual)->isEnabled());
    window->EnableBookmarking(true);

    EXPECT_FALSE(window->TreeViewVisible());
    window->ShowTreeViewFrame();
    EXPECT_TRUE(window->TreeViewVisible());
    window->closeTreeFrame();
    EXPECT_FALSE(window->TreeViewVisible());
}

} // namespace
} // namespace rw::testing
