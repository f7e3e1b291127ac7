// The source and citation dialogs offscreen over a small project (three sources, two
// repositories, citations of an individual and of his birth): each loads its record, OK saves
// what was typed and the invariant checker finds nothing, Cancel leaves the store as it was field
// by field also after nested dialogs confirmed their own work, a chain closes at once with the
// right button, and web links open only web addresses.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"
#include "support/StoreChecks.h"
#include "support/StoreSnapshot.h"
#include "support/TestPaths.h"

#include "edit/RecordEdits.h"
#include "edit/SourceEdits.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "platform/Colours.h"
#include "store/RefLists.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/AddressForm.h"
#include "ui/weave/notes/PlacesList.h"
#include "ui/weave/sources/CitationDialog.h"
#include "ui/weave/sources/CitationListDialog.h"
#include "ui/weave/sources/PrivateSourceDialog.h"
#include "ui/weave/sources/RecordedEventDialog.h"
#include "ui/weave/sources/SourceDataDialog.h"
#include "ui/weave/sources/SourceEditorDialog.h"
#include "ui/weave/sources/SourceLibraryDialog.h"

#include <QBrush>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace rw::testing {
namespace {

// Fixture for the source dialogs: an editor with sources.ged loaded. Its helpers reach widgets by
// object name, so the tests press buttons and type as a user does, then compare the result in the
// store. Tests that cancel take a StoreSnapshot first and expect it unchanged, while those that
// save also run consistent().
class SourceDialogsTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        GedcomLoad load;
        GedcomReader reader(editor->store, load);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/edit/sources.ged")));
        // Starts the trail that window titles are built from, so a dialog opened from here reads
        // Library•Sources and one opened over it adds its own part.
        editor->formStack.reset(QStringLiteral("Library"));
    }
    SlotTables& t() { return editor->store.active(); }
    // Gives 0 for an id that is not in the store, which the tests use to show that a cancelled
    // record is gone.
    Row source(const char* id) { return editor->store.GetSTableInd(QString::fromLatin1(id)); }
    Row indi(const char* id) { return editor->store.GetITableInd(QString::fromLatin1(id)); }
    ::testing::AssertionResult consistent()
    {
        // Gathers the findings into one message, so that a failure names the faults together
        // instead of stopping at the first.
        std::string text;
        for (const StoreFinding& f : CheckStoreInvariants(editor->store))
            text += StoreFaultName(f.fault).toStdString() + ": " + f.text.toStdString() + "\n";
        if (text.empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << text;
    }
    template <class W> static W* child(QWidget* dialog, const QString& name)
    {
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a pointer. The message gives the name that was not found.
        W* found = dialog->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // When the button opens a modal dialog, click() comes back after that dialog has closed. The
    // whenModalShown handler therefore has to be registered before the press.
    static void press(QWidget* dialog, const char* name)
    {
        child<QPushButton>(dialog, QString::fromLatin1(name))->click();
    }
    // Pending layout work is let through first. ShootWindow then returns a list of complaints, and
    // an empty list means that it found none.
    static void expectLaidOut(QWidget* dialog, const char* name)
    {
        QCoreApplication::processEvents();
        EXPECT_EQ(ShootWindow(dialog, QString::fromLatin1(name)).join("\n").toStdString(), "");
    }
    // Reads the model, not the painted cell, so the text is complete even where the column is too
    // narrow to show it.
    static QString gridText(QWidget* dialog, int row, int column)
    {
        const QAbstractItemModel* model = child<QTableView>(dialog, "Grid")->model();
        return model->index(row, column).data().toString();
    }
    static int gridRows(QWidget* dialog)
    {
        return child<QTableView>(dialog, "Grid")->model()->rowCount();
    }
    // Real key events add to the text at the cursor and run the box's own handling, such as
    // completion. A caller that wants to replace a text clears the box first.
    static void typeInto(QWidget* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
};

TEST_F(SourceDialogsTest, LibraryListsTheSharedSourcesAndCancelDropsWhatItsEditorsMade)
{
    RecordEditing edits(editor->store, editor->project);
    // Saved before the snapshot: the private source must stay out of the list, and the library's
    // Cancel must leave it in the store.
    SavePrivateSource(edits, NewSourceRow(editor->store), {"A letter", {}, {}});
    const StoreSnapshot before(editor->store);

    SourceLibraryDialog library(*windows, window.get(), nullptr, SourcePick::Library, QString());
    library.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(library.windowTitle(), u"Library•Sources");
    // Private sources are not listed; titles in order, with the number of citing records.
    ASSERT_EQ(gridRows(&library), 3);
    // The columns are the number of citing records, the id and the title. The rows follow the
    // titles, so S1 stands last although its number is the lowest.
    EXPECT_EQ(gridText(&library, 0, 2), "Census 1881");
    EXPECT_EQ(gridText(&library, 0, 0), "1");
    EXPECT_EQ(gridText(&library, 2, 1), "S1");
    EXPECT_EQ(gridText(&library, 2, 0), "1");
    // Rows count from 0 here, and -1 means that none is highlighted. The edit button stays off
    // until one is.
    EXPECT_EQ(library.highlighted(), -1);
    EXPECT_FALSE(child<QPushButton>(&library, "Command2(7)")->isEnabled());
    expectLaidOut(&library, "SourceLibrary");

    // New: the source editor opens over the library; its OK adds the source to the list.
    whenModalShown<SourceEditorDialog>(
        [&](SourceEditorDialog* editorDialog) {
            EXPECT_EQ(editorDialog->windowTitle(), u"Library•Source•New");
            expectLaidOut(editorDialog, "SourceEditor");
            typeInto(child<QLineEdit>(editorDialog, "Text1(0)"), "Tithe map of Leeds");
            typeInto(child<QLineEdit>(editorDialog, "Text1(3)"), "Surveyor");
            press(editorDialog, "Command2(0)");
        },
        window.get());
    press(&library, "Command2(4)");
    ASSERT_EQ(gridRows(&library), 4);
    ASSERT_GE(library.highlighted(), 0);
    // The new row's place depends on how its title sorts, so it is found through the highlight,
    // which the library puts on the source just made.
    EXPECT_EQ(gridText(&library, library.highlighted(), 1), "S6");
    EXPECT_EQ(t().SourceRecords[source("S6")].Author, "Surveyor");
    EXPECT_TRUE(consistent());

    // Edit of S1, confirmed; then the library's Cancel undoes both.
    library.highlightRow(library.library().find(u"S1"));
    whenModalShown<SourceEditorDialog>(
        [&](SourceEditorDialog* editorDialog) {
            // The old abbreviation is cleared first, because typed text is added to what the box
            // holds.
            auto* abbreviation = child<QLineEdit>(editorDialog, "Text1(1)");
            abbreviation->clear();
            typeInto(abbreviation, "PR");
            press(editorDialog, "Command2(0)");
        },
        window.get());
    press(&library, "Command2(7)");
    // The editor's OK writes into the store while the library is still open. The library's Cancel
    // thus has two finished saves to undo, the new S6 and the changed S1.
    EXPECT_EQ(t().SourceRecords[source("S1")].Abbreviation, "PR");
    press(&library, "Command2(1)");
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(source("S6"), 0);
    // Each window has to leave the form stack as it closes. One left behind would lengthen the
    // titles of dialogs opened later.
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);
}

TEST_F(SourceDialogsTest, SourceEditorKeepsLongTitlesWholeAndOpensOnlyWebAddresses)
{
    const Row s1 = source("S1");
    const QString longTitle = QString(5000, u'x') + QStringLiteral(" end");
    // Titles are written straight into the records, past the dialogs, to get contents that a user
    // could hardly type: 5004 characters here and a line break in the next.
    t().SourceRecords[source("S2")].Title = longTitle;
    t().SourceRecords[source("S5")].Title = QStringLiteral("Bible\r\nsecond line");

    struct Case {
        const char* id;
        QString typed;       // typed at the end of the title box
        QString storedTitle; // the title after OK
        bool webButton;
    };
    const QString s1Title = t().SourceRecords[s1].Title.toString();
    // S1 and S2 take the typed text at their end. S5's title has a line break, which a one-line
    // box cannot edit faithfully, so there the keys must be ignored and the stored title kept with
    // both its lines.
    const Case cases[] = {
        {"S1", QStringLiteral(" (copy)"), s1Title + QStringLiteral(" (copy)"), false},
        {"S2", QStringLiteral("!"), longTitle + QStringLiteral("!"), false},
        {"S5", QStringLiteral("typed"), QStringLiteral("Bible\r\nsecond line"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SourceEditorDialog dialog(*windows, window.get(), nullptr, QString::fromLatin1(c.id));
        dialog.showModeless();
        QCoreApplication::processEvents();
        auto* title = child<QLineEdit>(&dialog, "Text1(0)");
        title->setFocus();
        // Moves the cursor behind the last character without selecting, so that the typed text is
        // appended and does not replace a selected title.
        title->end(false);
        QTest::keyClicks(title, c.typed);
        press(&dialog, "Command2(0)");
        EXPECT_EQ(t().SourceRecords[source(c.id)].Title, c.storedTitle);
        EXPECT_TRUE(consistent());
    }

    // S1's title holds an address: it shows in blue with the WWW button, which opens it.
    SourceEditorDialog dialog(*windows, window.get(), nullptr, QStringLiteral("S1"));
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(FocusStepsUp(child<QWidget>(&dialog, "Frame1")), QStringList())
        << "Tab goes down the rows";
    // The loop above has saved S1 with " (copy)" at the end of its title. The address found in it
    // must still be the bare one.
    auto* web = child<QPushButton>(&dialog, "cmdWeb(0)");
    EXPECT_TRUE(web->isVisibleTo(&dialog));
    web->click();
    EXPECT_TRUE(desktop.calls.contains("browse http://example.org/register"))
        << desktop.calls.join("\n").toStdString();
    desktop.calls.clear();
    QWidget* title = child<QLineEdit>(&dialog, "Text1(0)");
    // Shift and a click on the title do the same as the button. The calls were cleared before, so
    // comparing the whole list also shows that the address is requested just once.
    QTest::mouseClick(title, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(desktop.calls, QStringList({"browse http://example.org/register"}));
    press(&dialog, "HelpCommand");
    EXPECT_TRUE(desktop.calls.contains("help 22200"));
    press(&dialog, "Command2(1)");

    // Only web and mail addresses reach the browser; anything else is refused in words.
    struct Link {
        const char* address;
        const char* asked; // the desktop's record of what was asked
    };
    const Link links[] = {
        {"http://example.org/a?b=1&c=2", "browse http://example.org/a?b=1&c=2"},
        {"www.example.org", "browse http://www.example.org"},
        {"http://", "message [Web Link]"},
        {"javascript:alert(1)", "message [Web Link]"},
        {"file:///etc/passwd", "message [Web Link]"},
        {"\"; rm -rf ~", "message [Web Link]"},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.address);
        desktop.calls.clear();
        OpenRecordLink(*windows, window.get(), QString::fromUtf8(link.address));
        // Exactly one call: an address is either opened or answered with a message, not both.
        ASSERT_EQ(desktop.calls.size(), 1);
        EXPECT_TRUE(desktop.calls.front().startsWith(QString::fromUtf8(link.asked)))
            << desktop.calls.front().toStdString();
    }
}

TEST_F(SourceDialogsTest, DataPartAndRecordedEventsAreSavedWithTheSource)
{
    const Row s2 = source("S2");
    const StoreSnapshot before(editor->store);
    // Goes through the same three dialogs each time and confirms the two inner ones. keep decides
    // just how the source editor is left, so the two runs differ in that last button alone.
    auto run = [&](bool keep) {
        SourceEditorDialog dialog(*windows, window.get(), nullptr, QStringLiteral("S2"));
        whenModalShown<SourceDataDialog>(
            [&](SourceDataDialog* data) {
                // Registered inside the outer handler, before Command4(0) is pressed, because the
                // recorded event opens over the data dialog while this handler is still running.
                whenModalShown<RecordedEventDialog>(
                    [&](RecordedEventDialog* event) {
                        expectLaidOut(event, "RecordedEvent");
                        // No event type, no OK: what was typed is never dropped unsaid.
                        typeInto(child<QLineEdit>(event, "Text1(2)"), "York (53.96, -1.08)");
                        EXPECT_FALSE(event->okButton()->isEnabled());
                        typeInto(child<QLineEdit>(event, "Text1(0)"), "BIRT, DEAT");
                        typeInto(child<QLineEdit>(event, "Text1(1)"), "FROM 1841 TO 1851");
                        EXPECT_TRUE(event->okButton()->isEnabled());
                        press(event, "Command2(0)");
                    },
                    window.get());
                press(data, "Command4(0)");
                EXPECT_EQ(gridRows(data), 1);
                // The grid shows the place name alone: the coordinates typed as "York (53.96,
                // -1.08)" have already been split off.
                EXPECT_EQ(gridText(data, 0, 2), "York");
                typeInto(child<QLineEdit>(data, "Text1(0)"), "Registrar");
                expectLaidOut(data, "SourceData");
                press(data, "Command2(0)");
            },
            window.get());
        dialog.showModeless();
        press(&dialog, "Command1(1)");
        press(&dialog, keep ? "Command2(0)" : "Command2(1)");
    };
    // The cancelled run comes first, so that the snapshot can be compared with an otherwise
    // untouched store and the second run starts from the same state.
    run(false);
    EXPECT_TRUE(before.unchanged());

    run(true);
    const SourceRecord& s = t().SourceRecords[s2];
    ASSERT_GT(s.DataRow, 0);
    const SourceDataRecord& data = t().SourceDataRecords[s.DataRow];
    EXPECT_EQ(data.Agency, "Registrar");
    // The list text starts with a character that is not part of its first entry. mid(1) skips it,
    // so that ListEntryRow gets the entry itself.
    const SourceEventRecord& event =
        t().SourceEventRecords[ListEntryRow(data.SourceEventRows.view().mid(1))];
    EXPECT_EQ(event.EventTypes, "BIRT, DEAT");
    EXPECT_EQ(event.Date, "FROM 1841 TO 1851");
    const PlaceDetailRecord& place = t().PlaceDetailRecords[event.PlaceRow];
    EXPECT_EQ(place.Place, "York");
    // Coordinates are kept as text, so the digits and the sign come back just as they were typed.
    EXPECT_EQ(place.Latitude, "53.96");
    EXPECT_EQ(place.Longitude, "-1.08");
    // Saving the source also gives it a change record; a row of 0 would mean that it has none.
    EXPECT_GT(s.ChanRow, 0);
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_TRUE(consistent());
}

TEST_F(SourceDialogsTest, TheRecordedEventTakesItsAddressAndPlaceFromTheirDialogsOrTyped)
{
    // Row 0 opens an empty dialog for a new event, a higher one loads that record. The dialog is
    // returned by pointer so that the test can later put a second one in its place.
    auto open = [&](Row row) {
        auto dialog = std::make_unique<RecordedEventDialog>(*windows, window.get(), nullptr, row);
        dialog->showModeless();
        QCoreApplication::processEvents();
        return dialog;
    };
    auto dialog = open(0);
    typeInto(child<QLineEdit>(dialog.get(), "Text1(0)"), "CENS");
    // The place is completed from the library as it is typed, the completed tail selected.
    QLineEdit* place = child<QLineEdit>(dialog.get(), "Text1(2)");
    // Two letters are typed and the match takes over the library's spelling: "le" becomes "Leeds"
    // with "eds" selected, so a further key would replace the proposed tail.
    typeInto(place, "le");
    EXPECT_EQ(place->text(), "Leeds");
    EXPECT_EQ(place->selectedText(), "eds");
    whenModalShown<PlacesList>(
        [](PlacesList* list) {
            EXPECT_EQ(list->currentRow(), 1) << "the typed place preselected";
            list->acceptDialog();
        },
        dialog.get());
    press(dialog.get(), "Command4");
    EXPECT_EQ(place->text(), "Leeds");
    // A simple address is typed straight into its box and gets a row of its own at OK.
    QLineEdit* address = child<QLineEdit>(dialog.get(), "Text1(3)");
    // A read-only QLineEdit takes no typed keys by itself, so the address arriving in it shows
    // that the dialog deals with them.
    EXPECT_TRUE(address->isReadOnly());
    typeInto(address, "12 Briggate");
    EXPECT_EQ(address->text(), "12 Briggate");
    expectLaidOut(dialog.get(), "RecordedEvent-address");
    press(dialog.get(), "Command2(0)");
    // Read after OK: the dialog was opened on row 0, and its value is now the row of the event it
    // has saved.
    const Row row = dialog->dialogValue();
    ASSERT_GT(row, 0);
    const Row addr = t().SourceEventRecords[row].AddrRow;
    ASSERT_GT(addr, 0);
    EXPECT_EQ(t().AddrRecords[addr].AddrText, "12 Briggate");
    EXPECT_EQ(t().PlaceDetailRecords[t().SourceEventRecords[row].PlaceRow].Place, "Leeds");
    EXPECT_TRUE(consistent());

    // A structured address shows as a preview: a key opens the address dialog instead, and is
    // not typed. Cancel leaves every record as it was.
    t().AddrRecords[addr].City = QStringLiteral("Leeds");
    t().AddrRecords[addr].AddrText = QStringLiteral("12 Briggate\r\nLeeds");
    const StoreSnapshot before(editor->store);
    dialog = open(row);
    // Looked up again, because the assignment above has destroyed the first dialog together with
    // its boxes.
    address = child<QLineEdit>(dialog.get(), "Text1(3)");
    EXPECT_EQ(address->text(), "12 Briggate");
    QStringList asked;
    whenModalShown<AddressForm>(
        [&](AddressForm* form) {
            // Noting the city here proves two things at once: the key opened the form, and the
            // form was filled from the stored record.
            asked << form->findChild<QLineEdit*>("Text1(2)")->text();
            form->cancelDialog();
        },
        dialog.get());
    address->setFocus();
    // The key must act as a request for the address dialog. The text is checked afterwards to show
    // that no "x" got into the preview.
    QTest::keyClick(address, Qt::Key_X);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Leeds")});
    EXPECT_EQ(address->text(), "12 Briggate");
    EXPECT_TRUE(address->isReadOnly());
    press(dialog.get(), "Command2(1)");
    EXPECT_TRUE(before.unchanged());
}

TEST_F(SourceDialogsTest, CitationsOfAnOwnerThroughTheLibraryAndAPrivateSource)
{
    const Row i1 = indi("I1");
    const QString opening = t().IndiRecords[i1].CiteRows.toString();
    // The owner is written as a letter and the row in the table, not as the record's id. The saved
    // citation is compared with the same form, EntryText(u'I', i1), below.
    const QString owner = QStringLiteral("I") + QString::number(i1);
    const StoreSnapshot before(editor->store);

    auto run = [&](bool keep) {
        CitationListDialog list(*windows, window.get(), nullptr, 0, opening, owner);
        // New citation from the library: the editor opens, and its first activation opens the
        // library as the source picker over it, where S5 is chosen; then the editor is filled.
        whenModalShown<SourceLibraryDialog>(
            [&](SourceLibraryDialog* picker) {
                EXPECT_EQ(picker->windowTitle(), u"Library•Citation•New•Select Source");
                EXPECT_EQ(gridRows(picker), 3); // no Cited column in the picker
                EXPECT_EQ(picker->findChild<QTableView*>("Grid")->model()->columnCount(), 2);
                expectLaidOut(picker, "SourcePicker");
                picker->highlightRow(picker->library().find(u"S5"));
                press(picker, "Command2(0)");
            },
            window.get());
        whenModalShown<CitationDialog>(
            [&](CitationDialog* cite) {
                // OK is available because the picker has already supplied the source, whose title
                // stands in the box checked next.
                EXPECT_TRUE(cite->okButton()->isEnabled());
                EXPECT_EQ(child<QLineEdit>(cite, "Text1(5)")->text(), "Family bible");
                typeInto(child<QLineEdit>(cite, "Text1(1)"), "p. 12");
                child<QComboBox>(cite, "Combo1")->setCurrentIndex(4);
                expectLaidOut(cite, "Citation");
                press(cite, "Command2(0)");
            },
            window.get());
        list.showModeless();
        QCoreApplication::processEvents();
        EXPECT_EQ(list.windowTitle(), u"Library•Citations");
        press(&list, "Command2(4)");
        EXPECT_EQ(gridRows(&list), 2);
        EXPECT_EQ(gridText(&list, 1, 0), "S5");

        whenModalShown<PrivateSourceDialog>(
            [&](PrivateSourceDialog* priv) {
                expectLaidOut(priv, "PrivateSource");
                typeInto(child<QPlainTextEdit>(priv, "RichTextBox2"), "Letter from Ann");
                press(priv, "Command2(0)");
            },
            window.get());
        press(&list, "Command2(2)");
        EXPECT_EQ(gridRows(&list), 3);
        // A private source has no id to show, so the first column is empty and its text stands in
        // the title column.
        EXPECT_EQ(gridText(&list, 2, 0), "");
        EXPECT_EQ(gridText(&list, 2, 1), "Letter from Ann");
        EXPECT_TRUE(child<QPushButton>(&list, "Command2(7)")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(&list, "Command2(8)")->isEnabled());
        // The first citation removed.
        list.highlightRow(0);
        // Takes out the one citation the individual had at the start. The two new ones remain, and
        // these are the two rows counted after the saving run.
        press(&list, "Command2(3)");
        expectLaidOut(&list, "CitationList");
        press(&list, keep ? "Command2(0)" : "Command2(1)");
        // Both values are read while the dialog still exists. After Cancel they must be the list
        // it was opened with and false, so that an opener can store the value without asking how
        // the dialog was closed.
        return std::pair(list.dialogValue(), list.changed());
    };

    const auto [cancelled, cancelChanged] = run(false);
    EXPECT_EQ(cancelled, opening);
    EXPECT_FALSE(cancelChanged);
    EXPECT_TRUE(before.unchanged());

    const auto [kept, changed] = run(true);
    EXPECT_TRUE(changed);
    t().IndiRecords[i1].CiteRows = kept; // as the opener stores it
    std::vector<Row> rows;
    ForEachListedRow(kept, t().CiteRecords.count(), [&](Row r) { rows.push_back(r); });
    ASSERT_EQ(rows.size(), 2u);
    // The first remaining row is the citation of S5, since new citations are added at the end.
    // Entry 4 of its quality box, chosen above, is stored as "3".
    const CiteRecord& library = t().CiteRecords[rows[0]];
    EXPECT_EQ(library.SourceId, "S5");
    EXPECT_EQ(library.Page, "p. 12");
    EXPECT_EQ(library.Quality, "3");
    EXPECT_EQ(library.Owner.view(), EntryText(u'I', i1).view());
    // A citation of a private source is told apart by its SourceId, which ends with the list
    // separator where a shared source has a plain id such as S5.
    EXPECT_TRUE(t().CiteRecords[rows[1]].SourceId.view().endsWith(ListSep));
    EXPECT_TRUE(consistent());
}

// A citation whose source's title holds a web address reads as a link; the others do not.
TEST_F(SourceDialogsTest, ACitedTitleHoldingAWebAddressShowsAsALink)
{
    const Row i1 = indi("I1");
    const Row birth = FirstEventOf(editor->store, i1, "BIRT");
    // The entries carry their own separators, so two lists can be joined as text. The birth's
    // citation comes first, and its source S1 is the one with an address in the title.
    const QString cited =
        t().EventRecords[birth].CiteRows.toString() + t().IndiRecords[i1].CiteRows.toString();
    CitationListDialog list(*windows, window.get(), nullptr, 0, cited,
                            QStringLiteral("D") + QString::number(birth));
    list.showModeless();
    QCoreApplication::processEvents();
    ASSERT_EQ(gridRows(&list), 2);
    const QAbstractItemModel* grid = child<QTableView>(&list, "Grid")->model();
    EXPECT_TRUE(gridText(&list, 0, 1).startsWith("Parish register"));
    EXPECT_EQ(grid->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
              ColourToQColor(LinkTextColour));
    // Colour is given to the title cell alone. Cells that return no foreground leave the choice to
    // the view, so they keep the normal text colour.
    EXPECT_FALSE(grid->index(0, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(grid->index(1, 1).data(Qt::ForegroundRole).isValid());
    list.highlightRow(0);
    EXPECT_TRUE(child<QPushButton>(&list, "cmdWeb")->isVisible());
    press(&list, "Command2(1)");
}

TEST_F(SourceDialogsTest, RightButtonCancelInThePickerClosesTheWholeChain)
{
    // Turns on closing the whole chain with the right button, which the release sent below relies
    // on.
    editor->settings.CascadeCloseRight = 1;
    const StoreSnapshot before(editor->store);
    CitationListDialog list(*windows, window.get(), nullptr, 0, QString(),
                            QStringLiteral("I") + QString::number(indi("I2")));
    // The citation editor opens at once and the picker over it.
    whenModalShown<SourceLibraryDialog>(
        [&](SourceLibraryDialog* picker) {
            // Three windows deep: the citation list, the citation editor it opened and the picker
            // on top.
            EXPECT_EQ(editor->formStack.FormStackCount(), 3);
            QWidget* cancel = picker->findChild<QWidget*>("Command2(1)");
            // The release is built by hand and sent straight to the Cancel button. The list of
            // held buttons is empty, as it is once the right button has come up.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                                cancel->mapToGlobal(QPointF(5, 5)), Qt::RightButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(cancel, &release);
        },
        window.get());
    // An owner without citations goes straight to a new one.
    list.showModal();
    EXPECT_FALSE(list.accepted());
    EXPECT_EQ(list.dialogValue(), "");
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);
    // The mark that carries the cancel from window to window must be taken back at the end of the
    // chain, along with the last entry of the form stack.
    EXPECT_FALSE(editor->formStack.CascadeCancel);
    EXPECT_TRUE(before.unchanged());
}

} // namespace
} // namespace rw::testing
