// The relatives lists of the main window's panels driven as a user does: a click makes the
// entry's record current (with a visit), double-clicks go a generation up or down or to the
// other partner, the wheel steps through a list, a right click on a grand list switches the
// event grid, and the move buttons reorder the families, keeping a link the list does not show.
#include "WeaveTestSupport.h"

#include "edit/ChangeRecordEdits.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/RefLists.h"
#include "support/TestPaths.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/main/RecordPanels.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QToolButton>

namespace rw::testing {
namespace {

class RelativesListsWindowTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        panels = window->recordPanels();
        QFile fixture(rw::test::FixturePath("/edit/relatives.ged"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(writeFile("relatives.ged", fixture.readAll())));
        panels->showLoaded(indi("I6"), 0);
        QCoreApplication::processEvents();
    }
    Row indi(const char* id) { return editor->store.GetITableInd(QString::fromLatin1(id)); }
    Row fam(const char* id) { return editor->store.GetFTableInd(QString::fromLatin1(id)); }
    QListView* list(const char* name) { return window->findChild<QListView*>(name); }
    QStringList items(const char* name)
    {
        QStringList out;
        const QAbstractItemModel* m = list(name)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    void click(const char* name, int row, bool twice = false)
    {
        QListView* l = list(name);
        const QPoint at = l->visualRect(l->model()->index(row, 0)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
    }
    void wheel(QWidget* target, bool down, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint at(5, 5);
        QWheelEvent event(at, target->mapToGlobal(at), {}, QPoint(0, down ? -120 : 120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    }
    Row currentIndi() const { return editor->project.View.CurrentIndi; }
    Row currentFam() const { return editor->project.View.CurrentFam; }

    RecordPanels* panels = nullptr;
};

const QString L(LRMark);

QStringList Entries(const Text& list)
{
    QStringList out;
    ForEachListEntry(list.view(), [&](QStringView e, int) {
        out << e.toString();
        return true;
    });
    return out;
}

TEST_F(RelativesListsWindowTest, ClicksMakeTheEntrysRecordCurrent)
{
    // After a load the first listed family is current: Ann's parents.
    EXPECT_EQ(currentFam(), fam("F1"));
    EXPECT_EQ(items("TreeView3"), QStringList{"Ann Smith + Paul Brown (" + L + "1875)"});
    EXPECT_EQ(items("TreeView2").size(), 3);
    EXPECT_EQ(items("TreeViewG1").size(), 2);
    EXPECT_EQ(items("TreeViewG3"), (QStringList{"Little Brown (1880)", "Second Brown (?-1950)"}));
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-relatives-lists").join(u"\n").toStdString(), "");

    // The spouse family, then its other partner by a double-click, recorded as visits.
    click("TreeView3", 0);
    EXPECT_EQ(currentFam(), fam("F2"));
    click("TreeView3", 0, true);
    EXPECT_EQ(currentIndi(), indi("I9"));
    EXPECT_EQ(editor->histories.individuals.entries().back(), indi("I9"));
    // Paul's first grandchild list entry is a person of F2's children's families.
    click("TreeViewG3", 0);
    EXPECT_EQ(currentIndi(), indi("I12"));
    EXPECT_EQ(currentFam(), fam("F2")); // a grandchild leaves the family as it was

    // A child, then the child's own family by a double-click.
    click("TreeView2", 0, true);
    EXPECT_EQ(currentIndi(), indi("I10"));
    EXPECT_EQ(currentFam(), fam("F4"));
    // The husband has parents: a double-click on him goes there.
    auto* husband = window->findChild<QLabel*>("TreeView4");
    QTest::mouseDClick(husband, Qt::LeftButton);
    EXPECT_EQ(currentFam(), fam("F2"));
    // A grandparent family of Little Brown: his mother's parents (his father has none).
    click("TreeViewG1", 0);
    EXPECT_EQ(currentFam(), fam("F1"));
    EXPECT_EQ(currentIndi(), indi("I10"));
}

TEST_F(RelativesListsWindowTest, WheelStepsAndRightClickSwitchesTheEventGrid)
{
    panels->showFam(fam("F1"));
    click("TreeView2", 0);
    ASSERT_EQ(currentIndi(), indi("I6"));
    editor->settings.WheelScrollMode = 0; // the wheel moves the selection
    QWidget* children = list("TreeView2")->viewport();
    wheel(children, true);
    EXPECT_EQ(currentIndi(), indi("I7"));
    wheel(children, true);
    wheel(children, true); // the last child: nothing moves
    EXPECT_EQ(currentIndi(), indi("I8"));
    wheel(children, false, Qt::ShiftModifier); // Shift scrolls
    EXPECT_EQ(currentIndi(), indi("I8"));
    wheel(children, false);
    EXPECT_EQ(currentIndi(), indi("I7"));

    // A child whose link does not name the family has no link notes or pedigree to edit.
    EXPECT_TRUE(panels->button(8)->isEnabled());
    EXPECT_TRUE(panels->button(11)->isEnabled());
    SlotTables& t = editor->store.active();
    ForEachListedRow(t.IndiRecords[indi("I7")].FamcRows.view(), t.FamcLinkRecords.count(),
                     [&](Row link) { t.FamcLinkRecords[link].FamilyId = Text(u"F2"); });
    panels->reload();
    click("TreeView2", 1);
    EXPECT_TRUE(panels->button(13)->isEnabled());
    EXPECT_FALSE(panels->button(8)->isEnabled());
    EXPECT_FALSE(panels->button(11)->isEnabled());

    auto* grid = window->findChild<QTableView*>("FamEvGrid");
    ASSERT_FALSE(grid->isHidden());
    QListView* g3 = list("TreeViewG3");
    QTest::mouseClick(g3->viewport(), Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_TRUE(grid->isHidden());
    EXPECT_EQ(editor->settings.ShowFamEvents, 0);
    QTest::mouseClick(g3->viewport(), Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(editor->settings.ShowFamEvents, 1);
}

// A name typed into the panel rewrites the entries that show it in place: the children list keeps
// the selected child, with its years and mark, and the buttons that act on it stay on.
TEST_F(RelativesListsWindowTest, ANewNameIsWrittenIntoTheListsInPlace)
{
    panels->showFam(fam("F1"));
    click("TreeView2", 1);
    ASSERT_EQ(currentIndi(), indi("I7"));
    ASSERT_TRUE(panels->button(9)->isEnabled()); // move up
    const QStringList grandchildren = items("TreeViewG3");
    auto* given = window->findChild<QLineEdit*>("Text1(6)");
    given->setText(QStringLiteral("Thomas"));
    QTest::keyClick(given, Qt::Key_Return);
    EXPECT_EQ(items("TreeView2")[1], "Thomas Smith (?-" + L + "1930)  (Adopted)");
    EXPECT_EQ(list("TreeView2")->currentIndex().row(), 1);
    EXPECT_TRUE(panels->button(9)->isEnabled());
    EXPECT_TRUE(panels->button(13)->isEnabled()); // remove the child
    EXPECT_EQ(window->findChild<QLabel*>("Frame1Caption")->text(), "Thomas Smith");
    EXPECT_EQ(items("TreeViewG3"), grandchildren);

    // The husband renamed while his family is shown: his label and the family's caption.
    click("TreeView2", 0);
    panels->showIndi(indi("I3"));
    given->setText(QStringLiteral("Johann"));
    QTest::keyClick(given, Qt::Key_Return);
    EXPECT_EQ(window->findChild<QLabel*>("TreeView4")->text(), "Johann Smith");
    EXPECT_TRUE(window->findChild<QLabel*>("Frame3Caption")->text().startsWith("Johann Smith"));
    EXPECT_EQ(items("TreeView3"), QStringList{"Johann Smith + Mary Jones (" + L + "1850)"});
}

TEST_F(RelativesListsWindowTest, MovingAFamilyKeepsALinkTheListDoesNotShow)
{
    // Ann gets two more parent families; the first of her three links then loses its family.
    RecordEditing& edit = panels->editing();
    edit.AttachChild(indi("I6"), fam("F11"));
    edit.AttachChild(indi("I6"), fam("F10"));
    SlotTables& t = editor->store.active();
    const QStringList before = Entries(t.IndiRecords[indi("I6")].FamcRows);
    const QString hidden = before[0];
    t.FamcLinkRecords[ListEntryRow(before[0])].FamilyId = Text(u"F77");
    panels->showIndi(indi("I6"));
    ASSERT_EQ(items("TreeView1").size(), 2);

    click("TreeView1", 1); // F10, the last
    EXPECT_EQ(currentFam(), fam("F10"));
    EXPECT_TRUE(panels->button(32)->isEnabled());
    EXPECT_FALSE(panels->button(31)->isEnabled());
    panels->pressButton(32);
    const QStringList after = Entries(t.IndiRecords[indi("I6")].FamcRows);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], hidden);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(after[2], before[1]);
    EXPECT_EQ(list("TreeView1")->currentIndex().row(), 0);
    EXPECT_FALSE(panels->button(32)->isEnabled());
    EXPECT_TRUE(panels->button(31)->isEnabled());

    // A locked family stops its spouse families from moving.
    edit.AttachWife(indi("I6"), edit.AddFam()); // Ann in a second spouse family
    panels->showIndi(indi("I6"));
    click("TreeView3", 0);
    EXPECT_TRUE(panels->button(33)->isEnabled());
    ApplyChangeRecordEdit(edit, {u'E', fam("F2")}, {{}, true, QStringLiteral("locked")});
    panels->reload();
    click("TreeView3", 0);
    EXPECT_FALSE(panels->button(33)->isEnabled());
}

} // namespace
} // namespace rw::testing
