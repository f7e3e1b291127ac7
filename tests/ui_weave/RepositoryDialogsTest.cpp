// The repository dialogs offscreen: the library lists, chooses and cancels whole; the editor
// stores a repository with its place; the citation keeps its call numbers in order when its
// repository changes; the call editor keeps a media type of its own; the dialogs a citation
// opens stand over the main window however deep the pile.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"
#include "edit/StoreInvariants.h"
#include "store/RefLists.h"
#include "support/StoreSnapshot.h"
#include "ui/base/Controls.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/AddressForm.h"
#include "ui/weave/base/ChangeRecordDialogs.h"
#include "ui/weave/base/EntryListPanel.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/main/PersonDialogOpeners.h"
#include "ui/weave/records/RepositoryDialogs.h"
#include "weave/ReferenceList.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace rw::testing {
namespace {

// Fixture for the repository dialogs: a running editor whose store already holds two repositories.
// Tests build a dialog on the shared RecordEditing, show it modeless, press its buttons by object
// name and then read the tables through t(). Both halves of a RepoSave are kept because dialogs
// are opened by id, while records are looked up by row.
class RepositoryDialogs : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        edits = std::make_unique<RecordEditing>(editor->store, editor->project);
        RepoFields a{}, b{};
        a.name = QStringLiteral("State Archive www.archive.example.org");
        b.name = QStringLiteral("County Library");
        // Row 0 asks SaveRepository for a new record. With these two in the store the next free id
        // is R3, which the library test relies on.
        archive = SaveRepository(*edits, editor->display, 0, a);
        library = SaveRepository(*edits, editor->display, 0, b);
    }
    SlotTables& t() { return editor->store.active(); }
    // A click on a disabled QPushButton does nothing, so a press that had no effect shows up in
    // the checks after it. Events are processed afterwards so that work posted by the click is
    // done before the test reads the result.
    template <class D> static void press(D& d, const QString& name)
    {
        d.template findChild<QPushButton*>(name)->click();
        QCoreApplication::processEvents();
    }

    // A pointer because it is built in SetUp, once the editor whose store and project it takes has
    // been started.
    std::unique_ptr<RecordEditing> edits;
    RepoSave archive, library;
};

TEST_F(RepositoryDialogs, TheLibraryChoosesAndItsCancelTakesBackWhatItMade)
{
    // The chooser opens with the County Library already chosen, so OK can be pressed without
    // touching the list and has to return that same id.
    RepositoryLibrary chooser(*windows, window.get(), *edits, RepositoryLibrary::Role::Choose,
                              library.id);
    chooser.showModeless();
    QCoreApplication::processEvents();
    ASSERT_EQ(chooser.view()->model()->rowCount(), 2);
    // Sorted by name: the library before the archive.
    EXPECT_EQ(chooser.view()->model()->index(0, 1).data().toString(), "County Library");
    EXPECT_EQ(ShootWindow(&chooser, "RepositoryList").join("\n").toStdString(), "");
    // Cleared by hand, since the saves in SetUp come earlier: the check after OK must see just
    // what the choice itself does to the flag.
    editor->project.DataChanged = false;
    press(chooser, QStringLiteral("Command2(0)"));
    EXPECT_EQ(chooser.result(), library.id);
    EXPECT_FALSE(editor->project.DataChanged) << "the same choice marks nothing";
    // Taken before the library window is built, so that anything its opening changed would count
    // against its Cancel as well.
    const StoreSnapshot before(editor->store);
    RepositoryLibrary browse(*windows, window.get(), *edits, RepositoryLibrary::Role::Library,
                             QString());
    // Takes the place of the repository editor: it saves at once and hands back the id.
    // GetRTableInd gives 0 for an id that is not in the store, and row 0 makes SaveRepository add
    // a record.
    browse.editor = [&](const QString& id) {
        RepoFields f{};
        f.name = QStringLiteral("Parish Office");
        return SaveRepository(*edits, editor->display, editor->store.GetRTableInd(id), f).id;
    };
    browse.showModeless();
    QCoreApplication::processEvents();
    // The library has the citation count as an extra column in front, so id and name stand one
    // column further right than in the chooser.
    EXPECT_EQ(browse.view()->model()->columnCount(), 3);
    // The library too offers OK only for a highlighted row.
    EXPECT_FALSE(browse.findChild<QWidget*>(QStringLiteral("Command2(0)"))->isEnabled());
    press(browse, QStringLiteral("Command2(4)"));
    EXPECT_EQ(browse.view()->model()->rowCount(), 3);
    // The new repository was really saved while the window was open. Cancel therefore has to undo
    // a finished save, including the number it used up.
    press(browse, QStringLiteral("Command2(1)"));
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(editor->store.GetRTableInd(u"R3"), 0);
    // This save changes the store, so it has to come after the snapshot comparison.
    EXPECT_EQ(SaveRepository(*edits, editor->display, 0, RepoFields{}).id, "R3")
        << "the next repository takes the number again";
}

// Opened from the Library menu it is captioned as the library; chosen from, as the chooser. In
// both the identifiers have a tenth of the grid from the first showing, "Cited" its heading.
TEST_F(RepositoryDialogs, TheLibraryAndTheChooserReadAsWhatTheyAre)
{
    // The handler is set up before OpenRepositoryLibrary, because that call runs the dialog
    // modally and comes back once the handler has cancelled it.
    whenModalShown<RepositoryLibrary>(
        [&](RepositoryLibrary* browse) {
            EXPECT_EQ(browse->windowTitle(), u"Library•Repositories");
            const QHeaderView* header = browse->view()->horizontalHeader();
            // The library adds 2 to the viewport width and the chooser below adds 1, and int()
            // then drops the fraction. A viewport of 498 gives 500 and a section of 50 here, but
            // 499 and a section of 49 there.
            const double width = browse->view()->viewport()->width() + 2;
            EXPECT_GE(header->sectionSize(0),
                      header->fontMetrics().horizontalAdvance(QStringLiteral("Cited      ")));
            EXPECT_EQ(header->sectionSize(1), int(width * 0.1));
            EXPECT_EQ(ShootWindow(browse, "RepositoryList-library").join("\n").toStdString(), "");
            browse->cancelDialog();
        },
        window.get());
    OpenRepositoryLibrary(*windows);

    // The text given to the form stack becomes the first part of the window titles, so the chooser
    // reads Citation•Repository.
    editor->formStack.reset(QStringLiteral("Citation"));
    RepositoryLibrary chooser(*windows, window.get(), *edits, RepositoryLibrary::Role::Choose,
                              archive.id);
    chooser.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(chooser.windowTitle(), u"Citation•Repository");
    const double width = chooser.view()->viewport()->width() + 1;
    EXPECT_EQ(chooser.view()->horizontalHeader()->sectionSize(0), int(width * 0.1));
    EXPECT_GE(chooser.view()->horizontalHeader()->sectionSize(0),
              chooser.view()->fontMetrics().horizontalAdvance(archive.id));
    chooser.unload();
}

// The library's References shows the records that cite the highlighted repository, within the
// library's Cancel; a Go To there closes the library with its work kept.
TEST_F(RepositoryDialogs, TheLibraryShowsTheRecordsThatCiteARepository)
{
    RecordDialogOpeners openers;
    QStringList asked;
    bool goTo = false;
    // Writes down what the library passes on. The last field is 1 when an EditScope came along,
    // which is what puts work done from the references under the library's own Cancel. The return
    // value plays the user's answer: true stands for a Go To.
    openers.references = [&](StackedDialog&, EditScope* scope, qint16 kind, const QString& title,
                             const QString& id) {
        asked << QStringLiteral("%1 %2 %3 %4").arg(kind).arg(id, title).arg(scope != nullptr);
        return goTo;
    };
    // A plain pointer to a local object is stored here, so it is set back to nullptr at the end of
    // the test, before openers goes out of scope.
    windows->dialogs = &openers;
    RepositoryLibrary browse(*windows, window.get(), *edits, RepositoryLibrary::Role::Library,
                             archive.id);
    browse.showModeless();
    QCoreApplication::processEvents();
    auto* references = browse.findChild<QPushButton*>(QStringLiteral("Command2(2)"));
    ASSERT_TRUE(references && references->isVisible());
    references->click();
    EXPECT_EQ(asked, QStringList{QStringLiteral("%1 %2 State Archive www.archive.example.org 1")
                                     .arg(ReferenceTarget::Repository)
                                     .arg(archive.id)});
    EXPECT_TRUE(browse.isVisible());
    // The same button is pressed twice, and just the answer differs: false leaves the library
    // open, true closes it.
    goTo = true;
    references->click();
    EXPECT_FALSE(browse.isVisible());

    RepositoryLibrary chooser(*windows, window.get(), *edits, RepositoryLibrary::Role::Choose,
                              archive.id);
    // The chooser has not been shown, so isVisible() would be false for whatever it holds.
    // isVisibleTo() tells whether the button would appear once its window does.
    EXPECT_FALSE(
        chooser.findChild<QPushButton*>(QStringLiteral("Command2(2)"))->isVisibleTo(&chooser));
    windows->dialogs = nullptr;
}

TEST_F(RepositoryDialogs, TheEditorStoresNameAddressAndPlace)
{
    RepositoryDialog dialog(*windows, window.get(), *edits, archive.id);
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(FocusStepsUp(dialog.findChild<QWidget*>(QStringLiteral("Frame1"))), QStringList())
        << "Tab goes down the rows";
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("cmdWeb"))->isVisible());
    dialog.findChild<QPushButton*>(QStringLiteral("cmdWeb"))->click();
    EXPECT_TRUE(desktop.calls.contains("browse http://www.archive.example.org"));
    // A simple address is typed straight into its box.
    QLineEdit* address = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(1)"));
    // Sent as key presses instead of setText, so that the box's own handling of typed addresses
    // takes part.
    address->setFocus();
    QTest::keyClicks(address, QStringLiteral("1 Main St"));
    // The coordinates in brackets are split off at OK: Place keeps "Uppsala", and the latitude
    // goes into its own field of the place record.
    dialog.findChild<QLineEdit*>(QStringLiteral("Text1(2)"))
        ->setText(QStringLiteral("Uppsala (59.86, 17.64)"));
    EXPECT_EQ(ShootWindow(&dialog, "AddRepository").join("\n").toStdString(), "");
    press(dialog, QStringLiteral("Command2(0)"));
    EXPECT_EQ(dialog.result(), archive.id);
    // The save writes into the repository's existing row, so archive.row still finds the record.
    // Address and place hang on it as rows of their own tables.
    const RepoRecord& repo = t().RepoRecords[archive.row];
    EXPECT_EQ(t().AddrRecords[repo.AddrRow].AddrText, "1 Main St");
    EXPECT_EQ(t().PlaceDetailRecords[repo.PlaceRow].Place, "Uppsala");
    EXPECT_FALSE(t().PlaceDetailRecords[repo.PlaceRow].Latitude.isEmpty());
    EXPECT_TRUE(CheckStoreInvariants(editor->store).empty());
}

TEST_F(RepositoryDialogs, TheEditorOpensItsChangeRecordAndTheAddressDialog)
{
    RecordDialogOpeners openers;
    RegisterChangeRecordDialog(openers, *windows, window.get());
    windows->dialogs = &openers;
    const StoreSnapshot before(editor->store);
    QStringList opened;
    {
        // The inner block ends the dialog's life before the snapshot is compared, so whatever its
        // closing and destruction do is covered too.
        RepositoryDialog dialog(*windows, window.get(), *edits, archive.id);
        dialog.showModeless();
        QCoreApplication::processEvents();
        auto* change = dialog.findChild<QPushButton*>(QStringLiteral("ChaNotes"));
        ASSERT_TRUE(change->isEnabled());
        EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("ChaDate"))->text().isEmpty());
        // One handler is set up right before the click that needs it. click() returns after the
        // nested dialog has closed, so the address handler can follow with the next press.
        whenModalShown<LastChangeDialog>(
            [&](LastChangeDialog* last) {
                opened << last->objectName();
                last->acceptDialog();
            },
            window.get());
        change->click();
        // The address dialog takes the place for its fields and gives a structured address.
        whenModalShown<AddressForm>(
            [&](AddressForm* form) {
                opened << form->objectName();
                form->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->setText("1 Main St");
                form->findChild<QLineEdit*>(QStringLiteral("Text1(2)"))->setText("Uppsala");
                form->acceptDialog();
            },
            window.get());
        press(dialog, QStringLiteral("Command3"));
        QLineEdit* address = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(1)"));
        EXPECT_EQ(address->text(), "1 Main St");
        EXPECT_TRUE(address->isReadOnly()) << "a structured address is only shown";
        // Both nested dialogs were accepted, yet Cancel here has to take their work back with the
        // repository's own.
        press(dialog, QStringLiteral("Command2(1)"));
    }
    // Proves that both handlers ran. Without it, a dialog that failed to open would leave the
    // checks inside its handler silently skipped.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("LastChange"), QStringLiteral("AddressForm")}));
    EXPECT_TRUE(before.unchanged());
    windows->dialogs = nullptr;
}

TEST_F(RepositoryDialogs, TheCitationKeepsItsCallNumbersWhenItsRepositoryChanges)
{
    const Row a = SaveRepoCall(*edits, 0, QStringLiteral("A"), QStringLiteral("book")).row;
    const Row b = SaveRepoCall(*edits, 0, QStringLiteral("B"), QStringLiteral("Microfilm")).row;
    const Row c = SaveRepoCall(*edits, 0, QStringLiteral("C"), QString()).row;
    const Row cite = SaveRepoCite(*edits, 0, archive.id, QString(), {a, b, c}).row;
    RepoCiteHooks hooks;
    // Answers with the other repository's id at once, so chooseRepository() runs without opening a
    // window.
    hooks.chooseRepository = [&](const QString&) { return library.id; };
    RepoCiteDialog dialog(*windows, window.get(), *edits, cite, hooks);
    dialog.showModeless();
    QCoreApplication::processEvents();
    // The panel counts its rows from 1: the second entry, B, moves up to row 1, where Up is
    // switched off. The order is now B, A, C, and the change of repository must not put it back to
    // A, B, C.
    dialog.calls().highlightRow(2);
    dialog.calls().run(EntryListPanel::Up);
    EXPECT_EQ(dialog.calls().highlightedRow(), 1);
    EXPECT_FALSE(dialog.calls().button(EntryListPanel::Up)->isEnabled());
    dialog.chooseRepository();
    EXPECT_EQ(dialog.calls().entries(),
              (QStringList{QString::number(b), QString::number(a), QString::number(c)}));
    EXPECT_EQ(ShootWindow(&dialog, "AddRepoCite").join("\n").toStdString(), "");
    press(dialog, QStringLiteral("Command2(0)"));
    const RepoCiteRecord& stored = t().RepoCiteRecords[cite];
    EXPECT_EQ(stored.RepoId.toString(), library.id);
    // The stored list is the entries joined in panel order, so a plain text comparison also checks
    // the order.
    EXPECT_EQ(stored.CallRows.toString(), ListEntry(b) + ListEntry(a) + ListEntry(c));
    // The reference back to the citation has to leave the old repository when the citation moves
    // to the new one.
    EXPECT_TRUE(t().RepoRecords[archive.row].BackRefs.isEmpty());

    RepoCallDialog call(*windows, window.get(), *edits, b);
    call.showModeless();
    QCoreApplication::processEvents();
    // Nothing is altered before OK, so the type must come out as it went in: "Microfilm" shown,
    // "Microfilm" stored.
    auto* media = call.findChild<QComboBox*>(QStringLiteral("Combo2"));
    EXPECT_EQ(media->count(), 15);
    EXPECT_EQ(media->currentText(), "Microfilm");
    EXPECT_EQ(ShootWindow(&call, "AddRepoCall").join("\n").toStdString(), "");
    press(call, QStringLiteral("Command2(0)"));
    EXPECT_EQ(t().RepoCallRecords[b].MediaType, "Microfilm");
}

TEST_F(RepositoryDialogs, DialogsOpenedFromACitationArePlacedOverTheMainWindow)
{
    // The citation is opened from another dialog, as the source editor opens it. The dialogs it
    // opens in turn join the same pile: placed by the main window, not by their opener, which
    // would walk the whole pile a little further off the screen with every dialog.
    QWidget opener(window.get(), Qt::Dialog);
    // Put at a place of its own, so that a dialog placed by its opener would land somewhere else
    // than one placed by the main window.
    opener.setGeometry(40, 40, 200, 150);
    opener.show();
    RepoCiteDialog cite(*windows, window.get(), *edits, 0, {}, nullptr, &opener);
    cite.showModeless();
    QCoreApplication::processEvents();
    // The frame's position is read after this wait, since a window's frame may settle only after
    // the window is shown.
    WaitForFrame(cite);
    const QPoint citeAlone = WindowFrame(cite).topLeft();
    QWidget* placedBy = nullptr;
    QPoint citeBeneath, libraryAt;
    // Both windows are measured inside the handler because the shift lasts just while the library
    // is open. placedBy stays null if the handler does not run, so the check on it also proves
    // that the library appeared.
    whenModalShown<RepositoryLibrary>(
        [&](RepositoryLibrary* library) {
            QCoreApplication::processEvents();
            WaitForFrame(*library);
            placedBy = library->mainWindow();
            libraryAt = WindowFrame(*library).topLeft();
            citeBeneath = WindowFrame(cite).topLeft();
            library->findChild<QPushButton*>(QStringLiteral("Command2(1)"))->click();
        },
        &cite);
    cite.chooseRepository();
    EXPECT_EQ(placedBy, window.get());
    // The pile shifts by one step: the new dialog takes the citation's place over the main
    // window and the citation steps back up and left.
    const int step = editor->formStack.CascadeStep;
    EXPECT_EQ(libraryAt, citeAlone);
    EXPECT_EQ(citeBeneath, citeAlone - QPoint(step, step));
    WaitForFrame(cite);
    EXPECT_EQ(WindowFrame(cite).topLeft(), citeAlone) << "back in its place after the close";
    press(cite, QStringLiteral("Command2(1)"));
}

} // namespace
} // namespace rw::testing
