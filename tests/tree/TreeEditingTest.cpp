// Creating and linking from the tree with the editor's own record edits: after each operation
// the store's invariants hold (links on both sides, back references, change records), a
// cancelled name leaves nothing behind, and a refused link changes nothing.
#include "TreeFixture.h"
#include "edit/EditFixture.h"

#include "tree/TreeRecordEditing.h"

namespace rw::testing {
namespace {

class TreeEditing : public EditFixture {
protected:
    DisplayContext d{store};
    FixedMeasure measure;
    FakeHost host;
    TreeRecordEditing records{edit};
    TreeView view{d, host};
    Row found = 0, foundFamily = 0;
    bool cancel = false, askFamily = false;
    QStringList refusals;

    void SetUp() override
    {
        EditFixture::SetUp();
        view.drawInput().canvas = {800, 400, true, 16, 24, 14, 14};
        view.drawInput().measure = &measure;
        view.setEditor(&records);
        records.enterName = [this](Row, bool) { return !cancel; };
        records.findPerson = [this] { return found; };
        records.findFamilyRecord = [this] { return foundFamily; };
        records.askFamily = [this] { return askFamily; };
        records.refused = [this](const QString& text) { refusals << text; };
    }
    void show(const char* family)
    {
        host.fam = fam(family);
        view.load(host.fam);
        view.draw(false);
    }
    void click(int box, double across)
    {
        const TreeBox& b = view.tree()[box];
        const int x = b.Left + int((b.Right - b.Left) * across), y = (b.Top + b.Bottom) / 2;
        view.mouseDown(x, y);
        view.mouseUp(TreeMouse::Left, x, y);
    }
    QString idIn(int box)
    {
        const Row p = view.tree()[box].Person;
        return p ? t().IndiRecords[p].Id.toString() : QString();
    }
};

TEST_F(TreeEditing, NewParentsPartnersAndChildrenKeepTheStoreConsistent)
{
    ASSERT_TRUE(consistent());
    show("F2"); // Paul Brown + Ann Smith, Ann's parents John and Mary above her
    EXPECT_EQ(idIn(11), "I1");
    click(9, 0.25); // a father for Paul, in a new family with Paul its child
    EXPECT_FALSE(idIn(9).isEmpty());
    EXPECT_EQ(t().IndiRecords[view.tree()[9].Person].Sex, "M");
    EXPECT_TRUE(consistent());
    click(10, 0.25); // his wife in the same family
    EXPECT_EQ(view.tree()[10].SpouseFam, view.tree()[9].SpouseFam);
    EXPECT_TRUE(consistent());
    click(15, 0.5); // a daughter of Paul and Ann
    EXPECT_EQ(t().IndiRecords[view.tree()[15].Person].Sex, "F");
    EXPECT_EQ(view.tree().last(), 16);
    EXPECT_TRUE(consistent());
    click(3, 0.25); // a father for the new mother
    EXPECT_FALSE(idIn(3).isEmpty());
    EXPECT_TRUE(consistent());
}

TEST_F(TreeEditing, CancelledNameLeavesNothingBehind)
{
    host.main = false;
    show("F2");
    const Row people = t().IndiRecords.count() - t().DelIndiCount;
    cancel = true;
    click(9, 0.25);
    EXPECT_TRUE(view.tree()[9].Vacant);
    EXPECT_EQ(parentFams("I6"), "");
    EXPECT_EQ(view.tree().TreeSelectedBox, 0);
    int live = 0;
    for (Row r = 1; r <= t().IndiRecords.count(); ++r)
        live += !t().IndiRecords[r].Deleted;
    EXPECT_EQ(live, people);
    EXPECT_TRUE(consistent());
}

TEST_F(TreeEditing, LinkingExistingPeopleAndFamilies)
{
    show("F2");
    // Carl as Paul's father: no family to link to, so a new one with Paul its child.
    found = indi("I5");
    click(9, 0.75);
    EXPECT_EQ(idIn(9), "I5");
    EXPECT_EQ(idIn(13), "I6");
    EXPECT_TRUE(consistent());
    // Tom, already a child of F1, linked again as its child: refused, nothing changes.
    show("F1");
    const QString before = family("F1").ChildIds.toString();
    found = indi("I4");
    click(view.tree().last(), 0.9);
    EXPECT_EQ(family("F1").ChildIds.toString(), before);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals[0], "Tom Smith is already a family member");
    EXPECT_TRUE(consistent());
    // John's vacant parents: link him to an existing family, F2.
    show("F1");
    askFamily = true;
    foundFamily = fam("F2");
    click(9, 0.75);
    EXPECT_EQ(idIn(9), "I6");
    EXPECT_EQ(idIn(10), "I3");
    EXPECT_TRUE(consistent());
    EXPECT_EQ(host.frozen, 0);
}

} // namespace
} // namespace rw::testing
