// The tree's history and its gestures, with the main window and the editor's record operations
// stood in for: clicks move the current person, drags re-centre and scroll, vacant boxes create
// and link, Cancel removes what a creation made, and an error leaves nothing held or frozen.
#include "TreeFixture.h"

#include "core/ProgramError.h"
#include "tree/TreeView.h"

namespace rw::testing {
namespace {

// The record operations over the store, as simply as the tests need them.
class FakeEditor : public TreeRecordEditor {
public:
    explicit FakeEditor(RecordStore& store) : store_(store) {}
    bool cancelName = false;
    bool throwOnChild = false;
    Row found = 0;
    Row foundFamily = 0;
    bool linkFamily = false;
    int made = 0;

    Row newFamily() override
    {
        const QString id = QStringLiteral("NF%1").arg(++made);
        const Row f = store_.active().FamRecords.append();
        store_.active().FamRecords[f].Id = id;
        store_.AddToFTable(id, f);
        return f;
    }
    Row newPerson(const QString& sex)
    {
        const QString id = QStringLiteral("NI%1").arg(++made);
        const Row p = store_.active().IndiRecords.append();
        store_.active().IndiRecords[p].Id = id;
        store_.active().IndiRecords[p].Sex = sex;
        store_.AddToITable(id, p);
        return p;
    }
    QString idOf(Row p) { return store_.active().IndiRecords[p].Id.toString(); }
    QString famId(Row f) { return store_.active().FamRecords[f].Id.toString(); }
    Row newHusband(Row f) override
    {
        const Row p = newPerson("M");
        linkHusband(p, f);
        return p;
    }
    Row newWife(Row f) override
    {
        const Row p = newPerson("F");
        linkWife(p, f);
        return p;
    }
    Row newChild(Row f) override
    {
        const Row p = newPerson("");
        linkChild(p, f);
        return p;
    }
    bool linkHusband(Row p, Row f) override
    {
        store_.active().FamRecords[f].HusbandId = idOf(p);
        addSpouseLink(p, f);
        return true;
    }
    bool linkWife(Row p, Row f) override
    {
        store_.active().FamRecords[f].WifeId = idOf(p);
        addSpouseLink(p, f);
        return true;
    }
    bool linkChild(Row p, Row f) override
    {
        if (throwOnChild)
            throw ProgramError(5, "The child link failed");
        store_.active().FamRecords[f].ChildIds.append(ListSep + idOf(p));
        const Row l = store_.active().FamcLinkRecords.append();
        store_.active().FamcLinkRecords[l].FamilyId = famId(f);
        store_.active().FamcLinkRecords[l].PediCode = 1;
        store_.active().IndiRecords[p].FamcRows.append(ListEntry(l));
        return true;
    }
    void deleteIndividual(Row p) override
    {
        IndiRecord& r = store_.active().IndiRecords[p];
        for (Row f = 1; f <= store_.active().FamRecords.count(); ++f) {
            FamRecord& fam = store_.active().FamRecords[f];
            if (fam.HusbandId == r.Id)
                fam.HusbandId = Text();
            if (fam.WifeId == r.Id)
                fam.WifeId = Text();
            fam.ChildIds = RemoveFromList(fam.ChildIds.view(), r.Id.view());
        }
        r.Deleted = FlagTrue;
    }
    void deleteFamily(Row f) override
    {
        FamRecord& fam = store_.active().FamRecords[f];
        fam.Deleted = FlagTrue;
        ForEachListEntry(fam.ChildIds.view(), [&](QStringView id, int) {
            store_.active().IndiRecords[store_.GetITableInd(id)].FamcRows = Text();
            return true;
        });
    }
    void setSex(Row p, const QString& sex) override { store_.active().IndiRecords[p].Sex = sex; }
    bool enterNewName(Row, bool) override { return !cancelName; }
    Row findIndividual() override { return found; }
    Row findFamily() override { return foundFamily; }
    bool askLinkToFamily() override { return linkFamily; }

private:
    void addSpouseLink(Row p, Row f)
    {
        const Row l = store_.active().FamsLinkRecords.append();
        store_.active().FamsLinkRecords[l].FamilyId = famId(f);
        store_.active().IndiRecords[p].FamsRows.append(ListEntry(l));
    }
    RecordStore& store_;
};

class TreeGestures : public TreeTest {
protected:
    FakeHost host;
    FakeEditor editor{store};
    TreeView view{d, host};
    TreeGestures()
    {
        TreeDrawInput& in = view.drawInput();
        in.canvas = {800, 400, true, 16, 24, 14, 14};
        in.measure = &measure;
        view.setEditor(&editor);
    }
    void show(Row fam)
    {
        view.load(fam);
        view.draw(false);
    }
    QPoint centre(int box) const
    {
        const TreeBox& b = view.tree()[box];
        return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }
    void click(int box, TreeMouse button = TreeMouse::Left, double across = 0.25)
    {
        const TreeBox& b = view.tree()[box];
        const int x = b.Left + int((b.Right - b.Left) * across), y = centre(box).y();
        view.mouseDown(x, y);
        view.mouseUp(button, x, y);
    }
    void drag(int from, int to)
    {
        view.mouseDown(centre(from).x(), centre(from).y());
        view.mouseUp(TreeMouse::Left, centre(to).x(), centre(to).y());
    }
    QString idIn(int box) const
    {
        const Row p = view.tree()[box].Person;
        return p ? store.active().IndiRecords[p].Id.toString() : QString();
    }
};

TEST_F(TreeGestures, ClicksMoveTheCurrentPersonAndDragsRecentre)
{
    const Row f = threeGenerations();
    show(f);
    click(16);
    EXPECT_EQ(host.indi, row("C2"));
    EXPECT_EQ(view.tree().TreeSelectedBox, 16);
    // The couple's gap selects the family.
    const TreeBox& h = view.tree()[13];
    view.mouseDown(h.Right + 5, h.Top + 5);
    view.mouseUp(TreeMouse::Left, h.Right + 5, h.Top + 5);
    EXPECT_EQ(view.tree().TreeSelectedBox, -13);
    EXPECT_EQ(host.fam, f);
    // A right click on the selected couple shows the family panel over the tree.
    view.mouseDown(h.Right + 5, h.Top + 5);
    view.mouseUp(TreeMouse::Right, h.Right + 5, h.Top + 5);
    EXPECT_EQ(host.calls.back(), "fam over tree");
    // Grandfather onto the couple: the tree centres on the grandparents' family.
    click(1);
    drag(1, 13);
    EXPECT_EQ(view.tree().TreeFamily, store.GetFTableInd(u"FG1"));
    EXPECT_EQ(idIn(13), "G1");
    EXPECT_EQ(view.tree().TreeSelectedBox, 13); // the selected person is selected again
    // A double click on a child re-centres on his own family, as a drag onto the couple does;
    // the release that follows it does nothing.
    const QPoint p1 = centre(15);
    view.mouseDown(p1.x(), p1.y());
    view.mouseUp(TreeMouse::Left, p1.x(), p1.y());
    view.doubleClick();
    EXPECT_EQ(view.tree().TreeFamily, store.GetFTableInd(u"FP1"));
    EXPECT_EQ(idIn(13), "P1");
    view.mouseUp(TreeMouse::Left, 3, 3);
    EXPECT_EQ(view.tree().TreeFamily, store.GetFTableInd(u"FP1"));
    EXPECT_FALSE(view.navigating());
}

TEST_F(TreeGestures, ChildrenRowScrollsByDragKeysAndButtons)
{
    QStringList kids;
    for (int i = 0; i < 10; ++i) {
        kids << QStringLiteral("K%1").arg(i);
        person(kids.back(), kids.back(), "Berg");
    }
    person("H", "Hugo", "Berg");
    const Row f = family("F", "H", "", kids);
    view.mouseDown(5, 5); // nothing loaded: nothing happens
    view.mouseUp(TreeMouse::Left, 5, 5);
    view.keyUp(TreeView::Key::End);
    show(f);
    ASSERT_EQ(view.tree().last(), 25);
    view.keyUp(TreeView::Key::Home);
    EXPECT_EQ(view.tree().FirstVisibleChild, 15);
    drag(16, 19); // 15 + 16 - 19 = 12 becomes 15: unchanged
    EXPECT_EQ(view.tree().FirstVisibleChild, 15);
    drag(19, 16);
    EXPECT_EQ(view.tree().FirstVisibleChild, 18);
    view.keyUp(TreeView::Key::End);
    EXPECT_EQ(view.tree().FirstVisibleChild, 20);
    view.keyUp(TreeView::Key::Left);
    EXPECT_EQ(view.tree().FirstVisibleChild, 19);
    view.buttonClicked(TreeButtonId::ScrollRight);
    EXPECT_EQ(view.tree().FirstVisibleChild, 20);
    EXPECT_EQ(view.scene().button(TreeButtonId::ScrollRight), nullptr);
}

TEST_F(TreeGestures, ArrowsStepThroughMarriagesAndParentFamilies)
{
    person("H", "Hugo", "Berg");
    person("W", "Wilma", "Lund", "F");
    person("X", "Xaver", "Ek");
    person("C", "Carl", "Berg");
    const Row f1 = family("F1", "H", "W", {"C"});
    const Row f2 = family("F2", "X", "W");
    const Row f3 = family("F3", "X", "", {"C"});
    show(f1);
    view.buttonClicked(TreeButtonId::Scrolldown1); // the wife's next marriage
    EXPECT_EQ(view.tree().TreeFamily, f2);
    EXPECT_EQ(host.indi, row("X"));
    view.buttonClicked(TreeButtonId::Scrollup1);
    EXPECT_EQ(view.tree().TreeFamily, f1);
    click(15);
    view.buttonClicked(TreeButtonId::Scrolldown3); // the child's other parents
    EXPECT_EQ(view.tree().TreeFamily, f3);
    EXPECT_EQ(view.tree().TreeSelectedBox, 15);
}

TEST_F(TreeGestures, HistoryInTheFrameAndInTheWindow)
{
    const Row f = threeGenerations();
    show(f); // nothing selected: the frame records nothing
    EXPECT_EQ(view.history().count(), 0);
    click(13);
    click(14); // same family: the entry is overwritten
    EXPECT_EQ(view.history().count(), 1);
    click(1); // still the same family: overwritten again
    drag(1, 13);
    click(14);
    EXPECT_EQ(view.history().count(), 2);
    view.prevNext(0);
    EXPECT_EQ(view.tree().TreeFamily, f);
    EXPECT_EQ(view.tree().TreeSelectedBox, 1);
    EXPECT_EQ(host.indi, row("G1"));
    EXPECT_EQ(host.fam, f);
    EXPECT_TRUE(view.history().canGoForward());
    view.prevNext(1);
    EXPECT_EQ(view.tree().TreeFamily, store.GetFTableInd(u"FG1"));

    // The window records every new state; three shown, back twice, a fourth: two remain.
    TreeHistory window;
    window.add(1, 0, 0, false);
    window.add(2, 0, 0, false);
    window.add(3, 0, 0, false);
    window.step(0);
    window.step(0);
    window.add(4, 0, 0, false);
    EXPECT_EQ(window.position(), 2);
    EXPECT_EQ(window.count(), 2);
    EXPECT_EQ(window.entry(2).Family, 4);
    // Growth: the twenty-first entry makes room for forty.
    TreeHistory grow;
    for (int i = 1; i <= 21; ++i)
        grow.add(i, 0, 0, false);
    EXPECT_EQ(grow.position(), 21);
    EXPECT_EQ(grow.capacity(), 40);
    // The single-person tree of two individuals: two entries.
    TreeHistory single;
    single.add(0, 5, 15, true);
    single.add(0, 6, 15, true);
    EXPECT_EQ(single.count(), 2);
}

TEST_F(TreeGestures, FollowsTheMainWindow)
{
    threeGenerations();
    host.indi = row("C3");
    view.updateFamTreeFrame();
    EXPECT_EQ(view.tree().TreeFamily, store.GetFTableInd(u"F1"));
    EXPECT_EQ(view.tree().TreeSelectedBox, 17);
    host.fam = store.GetFTableInd(u"FP2");
    view.updateIndiTreeFrame();
    EXPECT_EQ(host.indi, row("P3"));
    EXPECT_EQ(view.tree().TreeSelectedBox, -13);
}

TEST_F(TreeGestures, NewParentsForAPersonWithoutThem)
{
    person("H", "Hugo", "Berg");
    person("W", "Wilma", "Lund", "F");
    const Row f = family("F", "H", "W");
    show(f);
    host.fam = f;
    // The left half of the vacant father box creates a father in a new family.
    click(9, TreeMouse::Left, 0.25);
    const Row father = view.tree()[9].Person;
    ASSERT_GT(father, 0);
    EXPECT_EQ(store.active().IndiRecords[father].Sex, "M");
    EXPECT_EQ(view.tree()[13].ChildFam, view.tree()[9].SpouseFam);
    EXPECT_EQ(view.tree().TreeSelectedBox, 9);
    EXPECT_EQ(host.fam, f); // the frame keeps the family it showed
    EXPECT_FALSE(view.createBusy());
    EXPECT_FALSE(view.holdFamily());
    // The mother box now belongs to that family: a new wife goes into it.
    click(10, TreeMouse::Left, 0.25);
    EXPECT_EQ(view.tree()[10].SpouseFam, view.tree()[9].SpouseFam);
    // Children: the left third a son, the middle a daughter.
    click(15, TreeMouse::Left, 0.1);
    click(16, TreeMouse::Left, 0.5);
    EXPECT_EQ(view.tree()[15].Sex, "M");
    EXPECT_EQ(view.tree()[16].Sex, "F");
    EXPECT_EQ(view.tree().last(), 17);
}

TEST_F(TreeGestures, CancelledNameRemovesPersonAndFamily)
{
    person("H", "Hugo", "Berg");
    const Row f = family("F", "H", "");
    host.main = false;
    show(f);
    editor.cancelName = true;
    click(9);
    EXPECT_EQ(view.tree()[9].Person, 0);
    EXPECT_TRUE(view.tree()[9].Vacant);
    EXPECT_EQ(view.tree()[13].ChildFam, 0); // the husband has no parent family again
    EXPECT_EQ(view.tree().TreeSelectedBox, 0);
    EXPECT_TRUE(store.active().FamRecords[store.active().FamRecords.count()].Deleted);
}

TEST_F(TreeGestures, LinkingInTheFrame)
{
    person("H", "Hugo", "Berg");
    const Row w = person("W", "Wilma", "Lund", "F");
    person("A", "Adam", "Berg");
    person("E", "Eva", "Berg", "F");
    const Row parents = family("FP", "A", "E");
    const Row f = family("F", "H", "");
    show(f);
    // The right half of the vacant wife box links an existing individual.
    editor.found = w;
    click(14, TreeMouse::Left, 0.75);
    EXPECT_EQ(idIn(14), "W");
    EXPECT_EQ(host.frozen, 0);
    EXPECT_FALSE(view.linkingPerson());
    // The husband's vacant parents: link to an existing family.
    editor.linkFamily = true;
    editor.foundFamily = parents;
    click(9, TreeMouse::Left, 0.75);
    EXPECT_EQ(idIn(9), "A");
    EXPECT_EQ(idIn(10), "E");
    EXPECT_EQ(host.frozen, 0);
}

TEST_F(TreeGestures, AnErrorDuringALinkLeavesNothingHeld)
{
    person("H", "Hugo", "Berg");
    person("A", "Adam", "Berg");
    person("E", "Eva", "Berg", "F");
    const Row parents = family("FP", "A", "E");
    const Row f = family("F", "H", "");
    show(f);
    editor.throwOnChild = true;
    editor.linkFamily = true;
    editor.foundFamily = parents;
    click(9, TreeMouse::Left, 0.75);
    EXPECT_EQ(host.frozen, 0);
    EXPECT_FALSE(view.holdFamily());
    EXPECT_FALSE(view.createBusy());
    EXPECT_FALSE(view.linkingPerson());
    EXPECT_FALSE(view.navigating());
    EXPECT_TRUE(view.tree()[9].Vacant); // the tree shows the records as they are
    // And the tree goes on working.
    click(13);
    EXPECT_EQ(host.indi, row("H"));
}

TEST_F(TreeGestures, HoverTipsAndDragPointers)
{
    const Row c = person("C", "Carl", "Berg");
    host.indi = c;
    show(0);
    const TreeBox& b = view.tree()[13];
    EXPECT_EQ(view.hoverTip(b.Left + 2, b.Top + 5), "New Individual");
    EXPECT_EQ(view.hoverTip(b.Right - 2, b.Top + 5), "Link Existing Individual");
    EXPECT_EQ(view.hoverTip(centre(15).x(), centre(15).y()), "");
    host.main = false;
    EXPECT_EQ(view.hoverTip(b.Left + 2, b.Top + 5), "");
}

} // namespace
} // namespace rw::testing
