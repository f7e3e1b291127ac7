// The subject dialog with its Find dialog, and the branch selection tree, driven offscreen.
#include "ui/press/BranchSelectionDialog.h"
#include "ui/press/SubjectDialog.h"

#include "InterfaceLanguages.h"
#include "core/Strings.h"
#include "dates/PrintQString.h"
#include "i18n/GuiStrings.h"
#include "support/LookedUpTexts.h"
#include "support/RecordingDesktopServices.h"
#include "support/TestPaths.h"
#include "ui/ModalDriver.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/base/WindowChecks.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace rw {
namespace {

const Translate Same = testing::LookedUp;

std::vector<SubjectEntry> Persons()
{
    return {
        {"Zane", "Ada", "I7", "1900-1980"},  {"Berg, van den", "Jan", "I12", "", "van den Berg"},
        {" Unknown", "Mary", "i3"},          {"Abbot", "Tom", "F2", "1850-"},
        {"Abbot", "Ann", "I5", "1852-1900"}, {"Berg", "Carl", "I20", "1901-1970"}};
}

struct SubjectDialogTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(table.build(Persons(), order)); }
    TextOrder order{QStringLiteral("en_US")};
    SelectionTable table;
    FindMemory find;
    RecordingDesktopServices desktop;
};

// The loader's placeholder for a missing surname reads in the interface language; the
// surnames themselves stay as they are.
TEST_F(SubjectDialogTest, TheMissingSurnameReadsInTheInterfaceLanguage)
{
    const Translate german = [](const QString& english) {
        return english == u"Unknown" ? QStringLiteral("Unbekannt") : english;
    };
    SubjectDialog dialog(table, order, find, desktop, german);
    ASSERT_EQ(dialog.surnameList()->count(), 5);
    EXPECT_EQ(dialog.surnameList()->itemText(0), QStringLiteral(" Unbekannt"));
    EXPECT_EQ(dialog.surnameList()->itemText(1), QStringLiteral("Abbot"));
    dialog.surnameList()->setCurrentIndex(0);
    Q_EMIT dialog.surnameList()->activated(0);
    EXPECT_EQ(dialog.chosenId(), QStringLiteral("i3"));
}

TEST_F(SubjectDialogTest, StoredSubjectIsPreselectedAndFindSetsBothLists)
{
    SubjectDialog dialog(table, order, find, desktop, Same);
    dialog.preselect(QStringLiteral("i12")); // stored in lower case
    EXPECT_EQ(dialog.surnameList()->currentText(), QStringLiteral("Berg, van den"));
    EXPECT_EQ(dialog.chosenId(), QStringLiteral("I12"));
    EXPECT_EQ(dialog.surnameList()->count(), 5);
    dialog.show();
    EXPECT_EQ(ShootWindow(&dialog, QStringLiteral("subject-dialog-prefixed")), QStringList{});

    // Choosing a surname fills its persons, sorted.
    dialog.surnameList()->setCurrentIndex(1);
    Q_EMIT dialog.surnameList()->activated(1);
    EXPECT_EQ(dialog.firstNameList()->itemText(0), QStringLiteral("Ann  {I5} 1852-1900"));
    EXPECT_EQ(dialog.firstNameList()->itemText(1), QStringLiteral("Tom  {F2} 1850-"));

    whenModalShown<FindIndividualDialog>(
        [](FindIndividualDialog* f) {
            f->searchBox()->setText(QStringLiteral("zane 1900"));
            f->search();
            EXPECT_TRUE(f->selectButton()->isEnabled());
            EXPECT_EQ(ShootWindow(f, QStringLiteral("find-individual")), QStringList{});
            f->select();
        },
        &dialog);
    dialog.findCommand();
    EXPECT_EQ(dialog.surnameList()->currentText(), QStringLiteral("Zane"));
    EXPECT_EQ(dialog.chosenId(), QStringLiteral("I7"));
    EXPECT_EQ(find.LastFindText, QStringLiteral("zane 1900"));

    // The next opening replays the search; a search without hits leaves nothing to replay
    // and Cancel keeps the lists.
    whenModalShown<FindIndividualDialog>(
        [](FindIndividualDialog* f) {
            EXPECT_EQ(f->searchBox()->text(), QStringLiteral("zane 1900"));
            EXPECT_EQ(f->results()->model()->rowCount(), 1);
            f->searchBox()->setText(QStringLiteral("nobody"));
            f->search();
            EXPECT_EQ(f->results()->model()->index(0, 0).data().toString(),
                      QStringLiteral("Nothing Found"));
            EXPECT_FALSE(f->selectButton()->isEnabled());
            EXPECT_EQ(ShootWindow(f, QStringLiteral("find-individual-nothing")), QStringList{});
            f->reject();
        },
        &dialog);
    dialog.findCommand();
    EXPECT_EQ(dialog.chosenId(), QStringLiteral("I7"));
    EXPECT_TRUE(find.LastFindText.isEmpty());
}

// Enter in the search box searches and leaves the results to choose from: the same key does not
// go on to Select, which the search has just turned on. Enter in the results then selects.
TEST_F(SubjectDialogTest, EnterSearchesAndTheResultsWaitForAChoice)
{
    FindIndividualDialog f(table, find, Same);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The window's focus widget: on a display shared with other windows the dialog need not
    // stay the active one.
    ASSERT_EQ(f.focusWidget(), f.searchBox());
    QTest::keyClicks(f.searchBox(), QStringLiteral("abbot"));
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.chosenRow(), -1);
    EXPECT_EQ(f.results()->model()->rowCount(), 2);
    EXPECT_EQ(f.focusWidget(), f.results());
    QTest::keyClick(f.results(), Qt::Key_Down);
    QTest::keyClick(f.results(), Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(table.entryText(f.chosenRow()), f.results()->currentIndex().data().toString());
    EXPECT_TRUE(table.entryText(f.chosenRow()).contains(u"Tom"));
}

// Alt and a letter reach one control of the subject dialog, the Find button and the recovery
// button shown, in every interface language as a language switch words it: its texts from the
// string file, then the layout file's captions over its controls.
TEST_F(SubjectDialogTest, EachAccessKeyReachesOneControlInEveryLanguage)
{
    ForEachInterfaceLanguage([&](GuiStrings& strings, LanguageSupport& layout) {
        SubjectDialog dialog(table, order, find, desktop, [&strings](const QString& english) {
            return strings.GuiStr(english);
        });
        dialog.setRecovery(QStringLiteral("/r/Configuration Files"),
                           [](const QString&) { return false; });
        layout.ApplyToForm(dialog);
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(AccessKeyClashes(&dialog), QStringList{});
    });
}

TEST_F(SubjectDialogTest, RecoveryTakesAMatchingCopyAndTellsOfOneThatIsNot)
{
    SubjectDialog dialog(table, order, find, desktop, Same);
    dialog.preselect(QStringLiteral("I7"));
    QStringList recovered;
    dialog.setRecovery(QStringLiteral("/r/Configuration Files"), [&](const QString& copy) {
        recovered << copy;
        return true;
    });
    desktop.fileAnswers = {QStringLiteral("/r/Configuration Files/Abbot_Ann_I5.ini"),
                           QStringLiteral("/r/Configuration Files/Abbot_Eve_I5.ini")};
    dialog.recoverCommand();
    EXPECT_EQ(dialog.chosenId(), QStringLiteral("I5"));
    EXPECT_EQ(recovered.size(), 1);
    dialog.recoverCommand(); // the given names do not match: the lists go back, a message
    EXPECT_EQ(dialog.chosenId(), QStringLiteral("I5"));
    EXPECT_EQ(recovered.size(), 1);
    EXPECT_TRUE(desktop.calls.last().contains(QStringLiteral("Configuration Data Not Loaded")));

    // One person, or none: the lists still work; none leaves OK and Find closed.
    SelectionTable none;
    SubjectDialog empty(none, order, find, desktop, Same);
    EXPECT_EQ(empty.preselect(QStringLiteral("I1")).row, -1);
    EXPECT_TRUE(empty.chosenId().isEmpty());
}

TEST(BranchSelectionDialog, ClicksFollowTheRulesAndEachGroupIsShown)
{
    const auto entry = [](qint32 row, qint32 root, qint32 via, const char* name) {
        BranchEntry e;
        e.row = row;
        e.root = root;
        e.viaRoot = via;
        e.members = row;
        e.id = QStringLiteral("I%1").arg(root);
        e.name = QString::fromUtf8(name);
        e.reversed = e.name;
        e.viaName = QStringLiteral("Via %1").arg(via);
        return e;
    };
    BranchTree tree(BranchClass::Indirect,
                    {entry(2, 10, 1, "Ann Hall"), entry(3, 11, 10, "Bob Hall"),
                     entry(4, 12, 11, "Cid Hall"), entry(5, 13, 1, "Dee West")},
                    1, QString(QChar(7)) + QStringLiteral("I13") + QChar(7), Same);
    BranchSelectionDialog dialog(tree, Same);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Indirect Branches (Total: 4)"));
    EXPECT_EQ(ShootWindow(&dialog, QStringLiteral("branch-selection-indirect")), QStringList{});
    // Another interface language: the branches' lines take its words, and back.
    const QAbstractItemModel* lines = dialog.findChild<QTreeView*>()->model();
    dialog.relabel([](const QString& english) {
        return english == u"individuals" ? QStringLiteral("henkil\u00F6\u00E4") : english;
    });
    EXPECT_EQ(lines->index(0, 0).data().toString(),
              QStringLiteral("Ann Hall (2 henkil\u00F6\u00E4)"));
    dialog.relabel([](const QString& english) { return english; });
    EXPECT_EQ(lines->index(0, 0).data().toString(), QStringLiteral("Ann Hall (2 individuals)"));
    dialog.toggle(2);
    EXPECT_TRUE(tree.node(0).ticked && tree.node(1).ticked && tree.node(2).ticked);
    QTreeView* view = dialog.view();
    const QModelIndex ann = view->model()->index(0, 0);
    EXPECT_EQ(ann.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Ancestors are ticked, not opened: Bob was closed while left out and stays closed.
    EXPECT_FALSE(view->isExpanded(view->model()->index(0, 0, ann)));
    dialog.toggle(1);
    dialog.toggle(1);
    EXPECT_TRUE(view->isExpanded(view->model()->index(0, 0, ann)));
    dialog.selectAll(false);
    EXPECT_EQ(tree.chosen().list, QString());
    dialog.expandAll(true);
    EXPECT_TRUE(view->isExpanded(ann));

    for (const BranchClass kind : {BranchClass::Associated, BranchClass::Unconnected}) {
        BranchTree group(kind, {entry(6, 20, 20, "Eve Moss"), entry(7, 21, 99, "Fay Moss")}, 1, {},
                         Same);
        BranchSelectionDialog other(group, Same);
        other.show();
        EXPECT_EQ(ShootWindow(&other, kind == BranchClass::Associated
                                          ? QStringLiteral("branch-selection-associated")
                                          : QStringLiteral("branch-selection-unconnected")),
                  QStringList{});
    }
}

} // namespace
} // namespace rw
