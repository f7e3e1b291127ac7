// The bookmark and to-do lists of the main window: adding the current records once, the to-do
// text asked for, moving and removing by the buttons, and a click that opens the record.
#include "WeaveTestSupport.h"

#include "ui/base/WindowChecks.h"
#include "ui/weave/main/PinnedListView.h"

#include <QListView>
#include <QToolButton>

namespace rw::testing {
namespace {

// Loads a small family file into a real main window and works the pinned lists through their
// buttons and viewport, then reads the outcome from the editor's shared lists. openFamily() must
// run first, as makeCurrent() looks its ids up in the loaded store. The Add buttons take whichever
// records are current at that moment, so makeCurrent() decides what gets pinned. The bookmark test
// uses the window's own list, while the to-do test builds a separate one over the same editor to
// supply its own text prompt.
class PinnedListViewTest : public WeaveTest {
protected:
    void openFamily()
    {
        startEditor({writeFile("Berg family.ged", FamilyGedcom)});
        // The spy is attached before startUp(), so that no loadFinished from the start onwards is
        // missed.
        QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
        // The window's size follows the font height: a scale of 1.25 gives 1250 x 850.
        const double s = DesignScale(window->fontMetrics().height());
        showAt(int(1000 * s), int(680 * s));
        window->startUp();
        ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    }
    void makeCurrent(const char* indi, const char* fam)
    {
        window->showRecord(ListKind::Individuals,
                           editor->store.GetITableInd(QString::fromLatin1(indi)), true);
        window->showRecord(ListKind::Families, editor->store.GetFTableInd(QString::fromLatin1(fam)),
                           true);
    }
};

TEST_F(PinnedListViewTest, BookmarksAddOnceMoveRemoveAndOpenTheirRecord)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    openFamily();
    PinnedListView* bookmarks = window->bookmarks();
    makeCurrent("I3", "F1");
    // Cleared after loading, so that the flag found set below can only come from the presses.
    editor->project.DataChanged = false;
    bookmarks->press(PinnedListView::AddIndividual);
    bookmarks->press(PinnedListView::AddIndividual);
    bookmarks->press(PinnedListView::AddFamily);
    ASSERT_EQ(editor->lists.BookmarkItems.size(), 2);
    EXPECT_TRUE(editor->lists.BookmarkItems[0].endsWith(u"[I3]"));
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-bookmarks"), QStringList());

    // The family entry moves up; Remove then takes the selected one.
    QListView* list = bookmarks->list();
    // Row 1 is the last of two, hence Up enabled and Down disabled.
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_TRUE(bookmarks->button(PinnedListView::Up)->isEnabled());
    EXPECT_FALSE(bookmarks->button(PinnedListView::Down)->isEnabled());
    bookmarks->press(PinnedListView::Up);
    EXPECT_TRUE(editor->lists.BookmarkItems[0].endsWith(u"[F1]"));
    EXPECT_EQ(list->currentIndex().row(), 0);

    // A click on the individual's entry makes it current.
    makeCurrent("I1", "F1");
    // The list now runs F1, I3. I1 was made current first, so the click has something to change.
    const QModelIndex eva = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(eva).center());
    EXPECT_EQ(editor->project.View.CurrentIndi, editor->store.GetITableInd(u"I3"));

    list->setCurrentIndex(list->model()->index(0, 0));
    bookmarks->press(PinnedListView::Remove);
    ASSERT_EQ(editor->lists.BookmarkItems.size(), 1);
    EXPECT_TRUE(editor->lists.BookmarkItems[0].endsWith(u"[I3]"));
    // An entry is left, yet Remove is off: a list that is not empty does not enable it by itself.
    EXPECT_FALSE(bookmarks->button(PinnedListView::Remove)->isEnabled());
}

TEST_F(PinnedListViewTest, ToDosAskForTheirTextAndCancelAddsNothing)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    openFamily();
    makeCurrent("I1", "F1");
    // The to-do text is asked through the function the list is given.
    std::vector<bool> asked;
    std::optional<QString> answer = QStringLiteral("check the baptism date");
    PinnedListView toDos(
        *editor, PinnedKind::ToDos, [](const QString& s) { return s; },
        [&](bool family) {
            // Both variables are captured by reference: resetting the answer changes what the
            // second press receives, and the question is recorded even when it is cancelled.
            asked.push_back(family);
            return answer;
        });
    toDos.press(PinnedListView::AddIndividual);
    answer.reset(); // Cancel
    toDos.press(PinnedListView::AddFamily);
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    ASSERT_EQ(editor->lists.ToDoItems.size(), 1);
    EXPECT_TRUE(editor->lists.ToDoItems[0].endsWith(u"[I1] - check the baptism date"));
    const QModelIndex entry = toDos.list()->model()->index(0, 0);
    // The list joins name and text with " - ", while the tooltip puts the text on a line of its
    // own.
    EXPECT_TRUE(entry.data(Qt::ToolTipRole).toString().endsWith(u"]\r\ncheck the baptism date"));
}

} // namespace
} // namespace rw::testing
