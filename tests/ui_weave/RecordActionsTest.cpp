// The main window's record action buttons over a loaded project: Previous and Next through the
// visit histories (their enabled states following the positions), new records making the branch
// analysis stale, the finders making the chosen record current, the deletions offered only with
// a current record, the family panel's family tree button, the tooltips, and an index outside
// the row running only the common steps.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "ui/base/WindowChecks.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/main/RecordActions.h"
#include "ui/weave/main/RecordPanels.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace rw::testing {
namespace {

class RecordActionsTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(1000, 680);
        ASSERT_EQ(openFixture("edit/relatives.ged"), LoadResult::Loaded);
    }
    Row indi(const char* id) { return editor->store.GetITableInd(QString::fromLatin1(id)); }
    Row fam(const char* id) { return editor->store.GetFTableInd(QString::fromLatin1(id)); }
    QPushButton* action(int index)
    {
        return window->findChild<QPushButton*>(QStringLiteral("Command4(%1)").arg(index));
    }
    void show(ListKind kind, const char* id)
    {
        window->showRecord(kind, kind == ListKind::Families ? fam(id) : indi(id), true);
    }
    // Searches the finder for the text and takes its first hit.
    void chooseInFinder(const char* text)
    {
        whenModalShown<FinderDialog>(
            [text](FinderDialog* finder) {
                finder->searchBox()->setText(QString::fromLatin1(text));
                finder->search();
                QTableView* grid = finder->hitGrid();
                ASSERT_GT(grid->model()->rowCount(), 0);
                Q_EMIT grid->clicked(grid->model()->index(0, 0));
                finder->accept();
            },
            window.get());
    }
    Row currentIndi() const { return editor->project.View.CurrentIndi; }
    Row currentFam() const { return editor->project.View.CurrentFam; }
};

TEST_F(RecordActionsTest, PreviousAndNextStepThroughTheVisitHistories)
{
    editor->histories = {};
    show(ListKind::Individuals, "I1");
    show(ListKind::Individuals, "I3");
    show(ListKind::Individuals, "I4");
    EXPECT_TRUE(action(0)->isEnabled());
    EXPECT_FALSE(action(1)->isEnabled());
    action(0)->click();
    action(0)->click();
    EXPECT_EQ(currentIndi(), indi("I1"));
    EXPECT_FALSE(action(0)->isEnabled());
    window->recordActions().click(0); // at the first entry: nothing moves
    EXPECT_EQ(currentIndi(), indi("I1"));
    // A record shown after stepping back overwrites the next entry; Next still reaches the rest.
    show(ListKind::Individuals, "I6");
    action(1)->click();
    EXPECT_EQ(currentIndi(), indi("I4"));
    EXPECT_EQ(editor->histories.individuals.entries(),
              (std::vector<Row>{indi("I1"), indi("I6"), indi("I4")}));
    EXPECT_EQ(window->recordPanels()->currentIndi(), indi("I4"));

    show(ListKind::Families, "F1");
    show(ListKind::Families, "F2");
    const int families = editor->histories.families.count();
    EXPECT_TRUE(action(3)->isEnabled());
    EXPECT_FALSE(action(2)->isEnabled());
    action(3)->click();
    EXPECT_EQ(currentFam(), fam("F1"));
    EXPECT_TRUE(action(2)->isEnabled());
    action(2)->click();
    EXPECT_EQ(currentFam(), fam("F2"));
    EXPECT_EQ(editor->histories.families.count(), families) << "a step adds no entry";
    // However the family panel is loaded (here by the loader itself, as a click on a spouse
    // does), the family it shows goes into the history.
    window->recordPanels()->showFam(fam("F3"));
    EXPECT_EQ(editor->histories.families.current(), fam("F3"));
    EXPECT_EQ(editor->histories.families.count(), families + 1);
}

TEST_F(RecordActionsTest, TheFindersMakeTheChosenRecordCurrent)
{
    chooseInFinder("Tiny");
    action(8)->click();
    EXPECT_EQ(currentIndi(), indi("I12"));
    EXPECT_EQ(editor->histories.individuals.current(), indi("I12"));
    chooseInFinder("F4");
    action(9)->click();
    EXPECT_EQ(currentFam(), fam("F4"));
    EXPECT_EQ(window->recordPanels()->currentFam(), fam("F4"));
    // Left without a choice, the finder changes nothing.
    whenModalShown<FinderDialog>([](FinderDialog* finder) { finder->reject(); }, window.get());
    action(8)->click();
    EXPECT_EQ(currentIndi(), indi("I12"));
}

TEST_F(RecordActionsTest, NewRecordsMakeTheBranchAnalysisStale)
{
    for (const int index : {7, 4}) {
        editor->project.BranchAnalysisRoot = indi("I3");
        action(index)->click();
        EXPECT_EQ(editor->project.BranchAnalysisRoot, -indi("I3")) << index;
    }
    // The new person's given names are to be typed next.
    EXPECT_EQ(window->focusWidget(), window->findChild<QLineEdit*>("Text1(6)"));
}

TEST_F(RecordActionsTest, DeletionsNeedACurrentRecordAndTheFamilyTreeButtonShowsTheTree)
{
    EXPECT_TRUE(action(6)->isEnabled());
    desktop.answers["Are you sure?"] = 7;
    action(6)->click(); // answered No: nothing goes
    EXPECT_FALSE(editor->store.active().FamRecords[currentFam()].Deleted);
    window->recordPanels()->showFam(0);
    EXPECT_FALSE(action(6)->isEnabled());
    EXPECT_TRUE(action(5)->isEnabled());

    const char* tips[] = {"Previous",          "Next",           "Next",
                          "Previous",          "New Individual", "Delete Individual",
                          "Delete Family",     "New Family",     "Search for Individual",
                          "Search for Family", "Switch View",    "Switch View",
                          "Family Tree "};
    for (int i = 0; i < RecordActionButtons; ++i)
        EXPECT_EQ(action(i)->toolTip(), QString::fromLatin1(tips[i])) << i;
    QPushButton* tree = action(12);
    EXPECT_EQ(tree->parentWidget()->objectName(), "Frame3");
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-family-tree-button").join(u"\n").toStdString(),
              "");
    tree->click();
    EXPECT_TRUE(window->treeFrameShown());
    EXPECT_TRUE(editor->settings.TreeViewOpen);

    // An index outside the row changes nothing.
    const Row person = currentIndi();
    window->recordActions().click(13);
    window->recordActions().click(-1);
    EXPECT_EQ(currentIndi(), person);
    EXPECT_TRUE(window->treeFrameShown());
}

} // namespace
} // namespace rw::testing
