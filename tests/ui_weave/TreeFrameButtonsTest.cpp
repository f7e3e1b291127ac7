// The tree frame's record buttons over a three-generation project: the buttons offered for the
// selected box, a new spouse family for the selected person, removing the person of a box from
// the family shown there, the finder that centres the view again even when left, the new family
// and the deletions; and a right click on the selected box, which brings the person panel over
// the tree away from the box.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "edit/StoreInvariants.h"
#include "tree/TreeBoxes.h"
#include "tree/TreeView.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/main/MainTreeFrame.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/tree/TreeCanvas.h"
#include "ui/weave/tree/TreeWindow.h"
#include "weave/MainLayout.h"

#include <QToolButton>

namespace rw::testing {
namespace {

class TreeFrameButtonsTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(1000, 680);
        ASSERT_EQ(openFixture("edit/relatives.ged"), LoadResult::Loaded);
        ASSERT_EQ(consistent(), "");
        window->ShowTreeViewFrame();
        QCoreApplication::processEvents();
        tree = window->familyTree();
    }
    Row indi(const char* id) { return editor->store.GetITableInd(QString::fromLatin1(id)); }
    Row fam(const char* id) { return editor->store.GetFTableInd(QString::fromLatin1(id)); }
    const FamilyTree& boxes() { return tree->view().tree(); }
    // The tree on the family with the person's box selected.
    void select(const char* family, const char* person)
    {
        editor->project.View.CurrentFam = fam(family);
        tree->view().load(fam(family));
        FamilyTree& b = tree->view().tree();
        b.TreeSelectedBox = b.boxOf(indi(person));
        tree->view().draw(false);
        ASSERT_GT(b.TreeSelectedBox, 0);
    }
    // The central couple selected, as a click on their couple line does.
    void selectCouple()
    {
        tree->view().tree().TreeSelectedBox = -13;
        tree->view().draw(false);
    }
    bool enabled(int button)
    {
        return window->findChild<QToolButton*>(TreeButtons[size_t(button)].name)->isEnabled();
    }
    void press(int button)
    {
        window->findChild<QToolButton*>(TreeButtons[size_t(button)].name)->click();
    }
    std::string consistent()
    {
        std::string out;
        for (const StoreFinding& f : CheckStoreInvariants(editor->store))
            out += f.text.toStdString() + '\n';
        return out;
    }

    MainTreeFrame* tree = nullptr;
};

TEST_F(TreeFrameButtonsTest, AddFamilyMakesTheSelectedPersonAPartnerBySex)
{
    const struct {
        const char* person;
        bool wife;
    } cases[] = {{"I8", true}, {"I7", false}};
    for (const auto& c : cases) {
        select("F1", c.person);
        press(TVFamAdd);
        const Row made = editor->project.View.CurrentFam;
        const FamRecord& family = editor->store.active().FamRecords[made];
        EXPECT_EQ(c.wife ? family.WifeId : family.HusbandId, QString::fromLatin1(c.person));
        EXPECT_EQ(boxes().TreeFamily, made);
        EXPECT_EQ(boxes().TreeSelectedBox, c.wife ? 14 : 13);
        EXPECT_EQ(editor->project.View.CurrentIndi, indi(c.person));
        EXPECT_EQ(consistent(), "");
    }
}

// Each drawing of the view offers the buttons that fit the selected box; the others are left.
TEST_F(TreeFrameButtonsTest, TheButtonsFollowTheSelection)
{
    const int selectionButtons[] = {TVIndiEdit, TVIndiDel, TVIndiDetach,
                                    TVFamAdd,   TVFamEdit, TVFamDel};
    const auto states = [&] {
        QString on;
        for (const int b : selectionButtons)
            on += enabled(b) ? u'1' : u'0';
        return on;
    };
    select("F1", "I8"); // a child without a family of her own
    EXPECT_EQ(states(), "111100");
    select("F1", "I6"); // a child with one
    EXPECT_EQ(states(), "111000");
    select("F1", "I3"); // the husband
    EXPECT_EQ(states(), "111100");
    selectCouple();
    EXPECT_EQ(states(), "000011");
    tree->view().tree().TreeSelectedBox = 0;
    tree->view().draw(false);
    EXPECT_EQ(states(), "000000");
    for (const int b : {TVCancel, TVFamFind, TVFamNew, TVHelp, TVIndiFind})
        EXPECT_TRUE(enabled(b)) << TreeButtons[size_t(b)].name;
}

TEST_F(TreeFrameButtonsTest, DetachTakesThePersonOfTheBoxOutOfItsFamily)
{
    // The central wife: the family loses her, the family shown stays, nothing is selected.
    select("F1", "I4");
    ASSERT_EQ(boxes().TreeSelectedBox, 14);
    desktop.answers["Are you sure?"] = 6;
    press(TVIndiDetach);
    EXPECT_TRUE(editor->store.active().FamRecords[fam("F1")].WifeId.isEmpty());
    EXPECT_EQ(editor->project.View.CurrentFam, fam("F1"));
    EXPECT_EQ(boxes().TreeSelectedBox, 0);
    EXPECT_EQ(boxes().TreeFamily, fam("F1"));
    // A child's box: that child goes, whichever child the children list had selected.
    window->recordPanels()->selectChild(0);
    select("F1", "I8");
    press(TVIndiDetach);
    const QString children = editor->store.active().FamRecords[fam("F1")].ChildIds.toString();
    EXPECT_FALSE(children.contains(u"I8"));
    EXPECT_TRUE(children.contains(u"I6"));
    // No: nothing changes.
    select("F1", "I7");
    desktop.answers["Are you sure?"] = 7;
    press(TVIndiDetach);
    EXPECT_TRUE(editor->store.active().FamRecords[fam("F1")].ChildIds.toString().contains(u"I7"));
    EXPECT_EQ(consistent(), "");
}

TEST_F(TreeFrameButtonsTest, FindCentresTheViewEvenWhenLeftAndTheOthersActOnTheRecords)
{
    // The finder left at once: the view centres on the current person's family all the same.
    editor->project.View.CurrentIndi = indi("I10");
    tree->view().load(fam("F10"));
    whenModalShown<FinderDialog>([](FinderDialog* finder) { finder->reject(); }, window.get());
    press(TVIndiFind);
    EXPECT_EQ(editor->project.View.CurrentFam, fam("F4"));
    EXPECT_EQ(boxes().TreeFamily, fam("F4"));
    EXPECT_EQ(boxes().TreeSelectedBox, boxes().boxOf(indi("I10")));

    const Row families = editor->store.active().FamRecords.count();
    press(TVFamNew);
    EXPECT_EQ(editor->project.View.CurrentFam, families + 1);

    desktop.answers["Are you sure?"] = 6;
    const Row tiny = indi("I12"), f4 = fam("F4");
    editor->project.View.CurrentIndi = tiny;
    window->recordPanels()->showIndi(tiny);
    select("F4", "I12");
    press(TVIndiDel);
    EXPECT_TRUE(editor->store.active().IndiRecords[tiny].Deleted);
    window->recordPanels()->showFam(f4);
    selectCouple();
    press(TVFamDel);
    EXPECT_TRUE(editor->store.active().FamRecords[f4].Deleted);
    EXPECT_EQ(editor->project.View.CurrentFam, 0);
    EXPECT_EQ(boxes().TreeSelectedBox, 0);
    EXPECT_EQ(consistent(), "");
}

TEST_F(TreeFrameButtonsTest, ARightClickOnTheSelectedBoxPlacesThePersonPanel)
{
    select("F1", "I6");
    const TreeBox& box = boxes()[boxes().TreeSelectedBox];
    const QPoint at((box.Left + box.Right) / 2, box.Bottom - 4);
    QTest::mouseClick(tree->canvas(), Qt::LeftButton, {}, at);
    QTest::mouseClick(tree->canvas(), Qt::RightButton, {}, at);
    QWidget* frame = window->findChild<QWidget*>("FamTreeFrame");
    QWidget* panel = window->findChild<QWidget*>("Frame1");
    EXPECT_TRUE(tree->panelOverTree(false));
    EXPECT_EQ(panel->pos(), IndiPanelOverTree(frame->geometry(), panel->width(),
                                              boxes()[boxes().TreeSelectedBox].Left));
    // A second right click there leaves it over the tree.
    QTest::mouseClick(tree->canvas(), Qt::RightButton, {}, at);
    EXPECT_TRUE(tree->panelOverTree(false));
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-person-panel-over-tree-by-click"), QStringList());
}

} // namespace
} // namespace rw::testing
