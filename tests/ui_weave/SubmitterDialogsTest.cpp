// The submitter, submission and header dialogs offscreen: each writes what the user confirmed
// and its Cancel leaves every stored field as it was; the list reorders and removes on OK only;
// a right-button OK closes researchers, list and submitter together; and each dialog fits the
// screen without overlapping controls.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"
#include "support/StoreChecks.h"
#include "support/StoreSnapshot.h"
#include "support/TestPaths.h"

#include "edit/EditScope.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/RefLists.h"
#include "ui/base/Controls.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/records/HeaderDialogs.h"
#include "ui/weave/records/ReferencesDialog.h"
#include "ui/weave/records/SubmitterDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace rw::testing {
namespace {

class SubmitterDialogs : public WeaveTest {
protected:
    void SetUp() override { start(); }
    // The editor over the fixture; openers: the record dialogs that other dialogs open.
    void start(RecordDialogOpeners* openers = nullptr)
    {
        startEditor({}, openers);
        showAt(868, 600);
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/weave/submitters.ged")));
        edits = std::make_unique<RecordEditing>(editor->store, editor->project);
        editor->formStack.reset(QStringLiteral("Database"));
        editor->project.DataChanged = false;
    }
    SlotTables& t() { return editor->store.active(); }
    template <class W> static W* child(QWidget& d, const QString& name)
    {
        W* w = d.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void press(QWidget& d, const QString& name)
    {
        child<QPushButton>(d, name)->click();
        QCoreApplication::processEvents();
    }
    static void show(QWidget& d)
    {
        static_cast<Form&>(d).showModeless();
        QCoreApplication::processEvents();
    }
    static std::string shoot(QWidget& d, const char* name)
    {
        return ShootWindow(&d, QString::fromLatin1(name)).join("\n").toStdString();
    }

    std::unique_ptr<RecordEditing> edits;
};

TEST_F(SubmitterDialogs, TheSubmitterDialogStoresItsFieldsAndCancelPutsAllBack)
{
    {
        const StoreSnapshot before(editor->store);
        SubmitterDialog dialog(*windows, window.get(), *edits, 1);
        show(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database•Edit"));
        EXPECT_EQ(FocusStepsUp(child<QWidget>(dialog, "Frame1")), QStringList())
            << "Tab goes down the rows";
        auto* address = child<QLineEdit>(dialog, "Text1(3)");
        EXPECT_EQ(address->text(), "1 Main Street");
        EXPECT_TRUE(address->isReadOnly()) << "locked until a key is typed into it";
        address->setFocus();
        QTest::keyClick(address, Qt::Key_End);
        QTest::keyClicks(address, ", Leeds");
        EXPECT_EQ(address->text(), "1 Main Street, Leeds");
        child<QLineEdit>(dialog, "Text1(0)")->setText(QStringLiteral("Alice Smith"));
        auto* first = child<QComboBox>(dialog, "Combo1(1)");
        EXPECT_EQ(first->currentData().toString(), "English");
        first->setCurrentIndex(first->findData(QStringLiteral("French")));
        EXPECT_EQ(shoot(dialog, "Submitter"), "");
        press(dialog, "Command2(1)");
        EXPECT_TRUE(before.unchanged());
    }
    SubmitterDialog dialog(*windows, window.get(), *edits, 0);
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database•New"));
    EXPECT_FALSE(child<QPushButton>(dialog, "ChaNotes")->isEnabled());
    child<QLineEdit>(dialog, "Text1(0)")->setText(QStringLiteral("Dora Dahl"));
    auto* address = child<QLineEdit>(dialog, "Text1(3)");
    address->setFocus();
    QTest::keyClicks(address, "4 Elm Road");
    auto* third = child<QComboBox>(dialog, "Combo1(3)");
    third->setCurrentIndex(third->findData(QStringLiteral("Wendic")));
    press(dialog, "Command2(0)");
    ASSERT_EQ(dialog.result(), 4);
    const SubmRecord& s = t().SubmRecords[4];
    EXPECT_EQ(s.Id, "U4");
    EXPECT_EQ(s.Name, "Dora Dahl");
    EXPECT_EQ(s.Language3, "Wendic");
    EXPECT_EQ(t().AddrRecords[s.AddrRow].AddrText, "4 Elm Road");
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_TRUE(StoreConsistent(editor->store));
}

TEST_F(SubmitterDialogs, TheListReordersAndRemovesOnlyOnOkAndCancelsWhole)
{
    {
        const StoreSnapshot before(editor->store);
        SubmittersDialog list(*windows, window.get(), *edits, SubmittersDialog::Mode::Manage);
        list.editor = [&](Row row) {
            SubmitterFields f{};
            f.name = QStringLiteral("New One");
            return row ? row : SaveSubmitter(*edits, 0, f).row;
        };
        show(list);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Database•Submitters"));
        EXPECT_EQ(list.highlightedRow(), 1);
        EXPECT_FALSE(child<QPushButton>(list, "Command2(6)")->isEnabled()) << "no Move Up on row 1";
        press(list, "Command2(4)");
        EXPECT_EQ(list.grid()->model()->rowCount(), 4);
        EXPECT_EQ(list.highlightedRow(), 4);
        press(list, "Command2(6)");
        EXPECT_EQ(list.highlightedRow(), 3);
        EXPECT_EQ(shoot(list, "Submitters"), "");
        press(list, "Command2(1)");
        EXPECT_TRUE(before.unchanged()) << "the new submitter goes with its number";
    }
    desktop.answers[QStringLiteral("Remove Submitter")] = MessageBoxAnswer::Yes;
    SubmittersDialog list(*windows, window.get(), *edits, SubmittersDialog::Mode::ResearcherPick);
    show(list);
    list.highlightRow(2);
    press(list, "Command2(3)"); // Bob, named three times: asked first
    EXPECT_TRUE(desktop.calls.join("\n").contains("Remove Submitter"));
    EXPECT_EQ(list.highlightedRow(), 2) << "the row that took its place";
    press(list, "Command2(5)"); // Carol down? she is last now: nothing moves
    list.highlightRow(1);
    press(list, "Command2(5)");
    EXPECT_EQ(t().SubmRecords.count(), 3) << "nothing written before OK";
    press(list, "Command2(0)");
    EXPECT_EQ(list.result(), "U1") << "Alice, now second, was highlighted";
    ASSERT_EQ(t().SubmRecords.count(), 2);
    EXPECT_EQ(t().SubmRecords[1].Name, "Carol Cole");
    EXPECT_EQ(t().SubmRecords[2].Name, "Alice Archer");
    EXPECT_TRUE(t().Subn.SubmId.isEmpty()) << "the removed submitter's links went with it";
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_TRUE(StoreConsistent(editor->store));
}

TEST_F(SubmitterDialogs, TheReferencesEditInTheListsScopeAndCountAgainAfterItsCancel)
{
    RecordDialogOpeners openers;
    start(&openers);
    // What the windows are told is kept for good: nothing while the list can still cancel.
    int kept = 0;
    const auto subscription = editor->notices.subscribe([&](const EditNotice& n) {
        if (!n.handedOn && !n.undone)
            ++kept;
    });
    const StoreSnapshot before(editor->store);
    // Bob's uses, the submission and John's ancestors; the submission is edited from there.
    const auto showBobsUses = [&](bool editSubmission) {
        SubmittersDialog list(*windows, window.get(), *edits, SubmittersDialog::Mode::Manage);
        int uses = -1;
        whenModalShown<ReferencesDialog>(
            [&](ReferencesDialog* references) {
                uses = references->grid()->model()->rowCount();
                for (int line = 0; line < uses; ++line)
                    if (references->rowKey(line) == u"SUBMISSION")
                        references->chooseRow(line);
                whenModalShown<SubmissionDialog>(
                    [](SubmissionDialog* submission) {
                        submission->findChild<QLineEdit*>("Text1(0)")->setText("other.ged");
                        submission->findChild<QPushButton*>("Command2(0)")->click();
                    },
                    references);
                if (editSubmission)
                    references->editChosen();
                references->cancelDialog();
            },
            &list);
        show(list);
        list.highlightRow(2);
        press(list, "Command2(2)");
        if (editSubmission) {
            EXPECT_EQ(t().Subn.FamilyFile, "other.ged");
        }
        press(list, "Command2(1)");
        return uses;
    };
    EXPECT_EQ(showBobsUses(true), 2);
    EXPECT_EQ(kept, 0);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(showBobsUses(false), 2) << "counted again after the Cancel put the lists back";
}

TEST_F(SubmitterDialogs, ARightButtonOkClosesSubmitterListAndResearchersTogether)
{
    editor->settings.CascadeCloseRight = 1;
    editor->formStack.reset(QStringLiteral("Individual"));
    ResearchersDialog researchers(*windows, window.get(), *edits, false, 1);
    QString submitterCaption;
    whenModalShown<ResearchersDialog>(
        [&](ResearchersDialog* r) {
            whenModalShown<SubmittersDialog>(
                [&](SubmittersDialog* list) {
                    whenModalShown<SubmitterDialog>(
                        [&](SubmitterDialog* s) {
                            submitterCaption = s->windowTitle();
                            s->findChild<QLineEdit*>("Text1(0)")->setText("Eve Eriksen");
                            QTest::mouseClick(s->findChild<QPushButton*>("Command2(0)"),
                                              Qt::RightButton);
                        },
                        list);
                    list->findChild<QPushButton*>("Command2(4)")->click();
                },
                r);
            r->findChild<QPushButton*>("Command2(5)")->click(); // add to the ancestors' list
        },
        &researchers);
    researchers.showModal();
    EXPECT_EQ(submitterCaption, QStringLiteral("Individual•Researchers•Submitter•New"));
    EXPECT_FALSE(researchers.isLoaded());
    EXPECT_TRUE(researchers.changed());
    EXPECT_EQ(t().IndiRecords[1].Rare->AnciIds,
              ListSep + QStringLiteral("U2") + ListSep + QStringLiteral("U4"));
    EXPECT_EQ(t().SubmRecords[4].Name, "Eve Eriksen");
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);
    EXPECT_FALSE(editor->formStack.CascadeOK) << "cleared when the stack emptied";
    EXPECT_TRUE(StoreConsistent(editor->store));
}

TEST_F(SubmitterDialogs, ResearchersListsAddRemoveAndTheFamilyHasOneList)
{
    {
        ResearchersDialog dialog(*windows, window.get(), *edits, false, 1);
        dialog.picker = [] { return QStringLiteral("U1"); };
        show(dialog);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(dialog.grid(k)->model()->rowCount(), 1);
        EXPECT_EQ(shoot(dialog, "Researchers"), "");
        press(dialog, "Command2(3)"); // U1 a second time
        EXPECT_EQ(dialog.grid(0)->model()->rowCount(), 2);
        dialog.highlightRow(2, 1);
        EXPECT_TRUE(child<QPushButton>(dialog, "Command2(8)")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(dialog, "Command2(4)")->isEnabled())
            << "one highlighted row in the dialog";
        press(dialog, "Command2(8)");
        EXPECT_EQ(dialog.grid(2)->model()->rowCount(), 0);
        const StoreSnapshot before(editor->store);
        press(dialog, "Command2(1)");
        EXPECT_TRUE(before.unchanged());
        EXPECT_FALSE(dialog.changed());
    }
    editor->formStack.reset(QStringLiteral("Family"));
    ResearchersDialog family(*windows, window.get(), *edits, true, 1);
    show(family);
    EXPECT_EQ(family.windowTitle(), QStringLiteral("Family•Submitters"));
    EXPECT_EQ(family.findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(family.grid(1), nullptr);
    EXPECT_EQ(shoot(family, "Researchers-family"), "");
    family.highlightRow(0, 1);
    press(family, "Command2(4)");
    press(family, "Command2(0)");
    EXPECT_TRUE(family.changed());
    EXPECT_TRUE(t().FamRecords[1].SubmIds.isEmpty());
}

TEST_F(SubmitterDialogs, TheSubmissionKeepsAMissingSubmitterAndRefusesLettersInCounts)
{
    t().Subn.SubmId = QStringLiteral("U7");
    t().Subn.Temple = QStringLiteral("ogden");
    SubmissionDialog dialog(*windows, window.get(), *edits);
    show(dialog);
    auto* submitter = child<QLineEdit>(dialog, "Text1(3)");
    EXPECT_EQ(submitter->text(), "(missing) [U7]");
    auto* temple = child<QComboBox>(dialog, "Combo2");
    EXPECT_EQ(temple->currentIndex(), 1) << "a code of no temple is kept as an entry of its own";
    EXPECT_EQ(temple->currentText(), "ogden");
    EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->currentText(), "Yes");
    auto* ancestors = child<QLineEdit>(dialog, "Text1(1)");
    ancestors->setFocus();
    ancestors->selectAll();
    QTest::keyClicks(ancestors, "12a");
    EXPECT_EQ(ancestors->text(), "12");
    EXPECT_EQ(shoot(dialog, "Submission"), "");
    {
        const StoreSnapshot before(editor->store);
        dialog.picker = [] { return QStringLiteral("U3"); };
        QTest::keyClick(submitter, Qt::Key_Shift); // moving through is not picking
        EXPECT_EQ(submitter->text(), "(missing) [U7]");
        QTest::keyClick(submitter, Qt::Key_Space);
        EXPECT_EQ(submitter->text(), "Carol Cole [U3]");
        EXPECT_TRUE(before.unchanged()) << "nothing stored before OK";
    }
    press(dialog, "Command2(0)");
    EXPECT_TRUE(dialog.changed());
    EXPECT_EQ(t().Subn.SubmId, "U3");
    EXPECT_EQ(t().Subn.AncestorGens, "12");
    EXPECT_EQ(t().Subn.Temple, "ogden");
    EXPECT_EQ(t().Subn.Ordinance, "yes");
    EXPECT_EQ(t().Subn.Id, "SUB1");
}

TEST_F(SubmitterDialogs, ASubmissionConfirmedInsideAnotherDialogGoesWithItsCancel)
{
    const StoreSnapshot before(editor->store);
    EditScope opener(editor->store);
    SubmissionDialog dialog(*windows, window.get(), *edits, &opener);
    show(dialog);
    child<QLineEdit>(dialog, "Text1(0)")->setText(QStringLiteral("other.ged"));
    press(dialog, "Command2(0)");
    EXPECT_TRUE(dialog.changed());
    EXPECT_EQ(t().Subn.FamilyFile, "other.ged");
    opener.rollback();
    EXPECT_TRUE(before.unchanged());
}

TEST_F(SubmitterDialogs, TheHeaderDialogsEditAndShowTheHeader)
{
    t().Head.Language = QStringLiteral("english");
    {
        const StoreSnapshot before(editor->store);
        HeaderDialog dialog(*windows, window.get(), *edits);
        show(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database•Header•Content"));
        auto* language = child<QComboBox>(dialog, "Combo1");
        EXPECT_EQ(language->currentData().toString(), "english");
        EXPECT_EQ(language->itemText(0), "");
        child<QPlainTextEdit>(dialog, "RichTextBox1")->setPlainText("Changed");
        press(dialog, "HelpCommand");
        EXPECT_TRUE(desktop.calls.contains("help 23300"));
        EXPECT_EQ(shoot(dialog, "Header"), "");
        press(dialog, "Command2(1)");
        EXPECT_TRUE(before.unchanged());
    }
    HeaderDialog dialog(*windows, window.get(), *edits);
    show(dialog);
    EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->currentData().toString(), "english");
    press(dialog, "Command2(0)");
    EXPECT_FALSE(dialog.changed()) << "an unknown language survives untouched";
    EXPECT_FALSE(editor->project.DataChanged);

    HeaderDialog edit(*windows, window.get(), *edits);
    show(edit);
    child<QLineEdit>(edit, "Text1(11)")->setText("(c) The Archers");
    child<QPlainTextEdit>(edit, "RichTextBox1")->setPlainText("First\nSecond");
    press(edit, "Command2(0)");
    EXPECT_EQ(t().Head.HeadCopr, "(c) The Archers");
    EXPECT_EQ(t().Head.HeadNote, "First\r\nSecond");
    EXPECT_TRUE(editor->project.DataChanged);

    const Row a = t().AddrRecords.append();
    t().AddrRecords[a].AddrText = QStringLiteral("1 Main St\r\nSpringfield");
    t().Head.CorpAddrRow = a;
    HeaderDetailDialog details(*windows, window.get(), editor->store);
    show(details);
    EXPECT_EQ(details.windowTitle(), QStringLiteral("Database•Header•Details"));
    EXPECT_EQ(child<QLineEdit>(details, "Text1(4)")->text(), "1 Main St, Springfield");
    EXPECT_TRUE(child<QLineEdit>(details, "Text1(0)")->isReadOnly());
    EXPECT_EQ(details.findChild<QPushButton*>("Command2(1)"), nullptr);
    EXPECT_EQ(shoot(details, "HeaderPlus"), "");
    details.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(details.isLoaded());
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);

    // Its one button is the default: Enter in a box presses it.
    HeaderDetailDialog again(*windows, window.get(), editor->store);
    show(again);
    QApplication::setActiveWindow(&again);
    auto* box = child<QLineEdit>(again, "Text1(0)");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(again.isLoaded());
}

TEST_F(SubmitterDialogs, EnterPressesOnlyTheButtonWithTheFocus)
{
    HeaderDialog dialog(*windows, window.get(), *edits);
    dialog.showModeless();
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
    auto* copyright = child<QLineEdit>(dialog, "Text1(11)");
    copyright->setFocus();
    QTest::keyClicks(copyright, "(c) Us");
    QTest::keyClick(copyright, Qt::Key_Return);
    EXPECT_TRUE(dialog.isLoaded()) << "Enter in a box closes nothing";
    EXPECT_FALSE(desktop.calls.contains("help 23300")) << "nor opens the help";
    auto* ok = child<QPushButton>(dialog, "Command2(0)");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(t().Head.HeadCopr, "(c) Us");
}

TEST_F(SubmitterDialogs, TheProjectMenuOpensTheDialogs)
{
    for (const char* entry : {"menuHeader", "menuHeaderDetail", "menuSubmission", "menuSubmitter"})
        EXPECT_TRUE(window->commands().openers().has(QString::fromLatin1(entry))) << entry;
}

} // namespace
} // namespace rw::testing
