// The event editor offscreen: every event type's layout (a screenshot each that passes the
// geometry check), a type chosen with the keyboard saved as chosen, Cancel leaving the store
// exactly as it was, the place box's completion, the stated-count question and a custom type
// added from the dialog.
#include "EventsProject.h"

#include "edit/AddressEdits.h"
#include "edit/EditScope.h"
#include "edit/EventTypes.h"
#include "store/ProjectFiles.h"
#include "store/RefLists.h"
#include "support/StoreChecks.h"
#include "support/StoreSnapshot.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/events/EventEditor.h"
#include "ui/weave/main/PanelDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace rw::testing {
namespace {

// Drives the event editor's form through its own controls and then reads the store to see what
// each press left there. The tests open a form on an owner and an event row, with row 0 for an
// event still to be made, find controls by object name, and press Command2(0) to save or
// Command2(1) to cancel. Forms opened within one test share the fixture's store, so a later form
// meets what an earlier one saved. Where a press opens a further dialog, the test arranges the
// reply beforehand, as the press does not return until that dialog is done.
class EventEditorTest : public EventsProjectTest {
protected:
    // Gives 0 when the owner has no event of that tag. Passed on to open(), that 0 would ask for a
    // new event instead of an existing one.
    Row eventOf(Row owner, const char* tag, bool family = false)
    {
        return rw::testing::FirstEventOf(editor->store, owner, tag, family);
    }
    // The form is shown modeless so that the test keeps control while it is open, and the caller
    // owns it. With event 0 the tag sets the type of the new event; with no tag the type is left
    // to be chosen in the form.
    std::unique_ptr<EventForm> open(Row owner, Row event, bool family = false,
                                    const QString& tag = {})
    {
        auto form = std::make_unique<EventForm>(*windows, window.get(),
                                                EventOpening{family, owner, event, tag});
        form->showModeless();
        // The offscreen screen is smaller than a desktop's: show the whole design.
        form->resize(form->sizeHint());
        // Lets the pending show, resize and layout events run, so that visibility and geometry are
        // settled before a test checks them.
        QCoreApplication::processEvents();
        return form;
    }
    // A missing control is reported by name. EXPECT is used because ASSERT can stand only in
    // functions returning void.
    template <class T> static T* control(QWidget* w, const QString& name)
    {
        T* found = w->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QLineEdit* text(QWidget* w, int i)
    {
        return control<QLineEdit>(w, QStringLiteral("Text1(%1)").arg(i));
    }
    // The window's geometry problems, one a line; empty when there are none.
    static std::string shoot(QWidget* w, const QString& name)
    {
        // No problems join to an empty string, so tests compare with "" and a failure prints the
        // problems themselves.
        return ShootWindow(w, name).join(u'\n').toStdString();
    }
    // click() runs the button's handlers before it returns, so the outcome can be checked on the
    // next line. On a disabled button it does nothing.
    static void press(QWidget* w, const char* button)
    {
        control<QPushButton>(w, QString::fromLatin1(button))->click();
    }
};

// Every type of both type lists laid out, each a screenshot that passes the geometry check.
TEST_F(EventEditorTest, EveryEventTypeHasItsLayout)
{
    for (const bool family : {false, true}) {
        const Row owner = family ? fam("F1") : indi("I1");
        // The entries come from the same display settings the project uses, so the loop follows
        // the type lists without naming any type here.
        const QStringList entries =
            family ? FamEventEntries(editor->display, {}) : IndiEventEntries(editor->display, {});
        for (const QString& entry : entries) {
            // The form takes the bare tag, without the blanks around it. For "Christening (CHR)"
            // that is CHR, which also ends up in the screenshot's name.
            const QString tag = SpacedTagOf(entry).trimmed();
            auto form = open(owner, 0, family, tag);
            // Closes the circle from entry to tag and back to entry. It stops the test on a
            // mismatch, since the screenshot would then show another type's layout.
            ASSERT_EQ(control<QComboBox>(form.get(), "Combo1")->currentText(), entry);
            const QString name =
                QStringLiteral("EventForm-%1-%2").arg(family ? "fam" : "indi", tag);
            EXPECT_EQ(shoot(form.get(), name), "") << name.toStdString();
            form->cancelDialog();
        }
    }
    // The states a type's own list changes: not happened, not adopted, a stored value, a custom
    // event, a locked event.
    const Row john = indi("I1");
    auto death = open(john, eventOf(john, "DEAT"));
    control<QComboBox>(death.get(), "Combo5")->setCurrentIndex(1);
    // isVisible() is true only while the whole form is shown too, so these checks need the form
    // open: the choice in Combo5 swaps box 2 for box 8.
    EXPECT_FALSE(text(death.get(), 2)->isVisible());
    EXPECT_TRUE(text(death.get(), 8)->isVisible());
    EXPECT_EQ(shoot(death.get(), "EventForm-indi-DEAT-not-happened"), "");
    death->cancelDialog();
    auto adoption = open(indi("I3"), eventOf(indi("I3"), "ADOP"));
    control<QComboBox>(adoption.get(), "Combo3")->setCurrentIndex(3);
    EXPECT_FALSE(text(adoption.get(), 0)->isVisible());
    EXPECT_EQ(shoot(adoption.get(), "EventForm-indi-ADOP-not-adopted"), "");
    adoption->cancelDialog();
    // Written straight to the store between two forms, so that the next one opens on a death that
    // already has a value. Box 0 then shows it and Combo5 can no longer be changed.
    t().EventRecords[eventOf(john, "DEAT")].Rare.edit().Descriptor = QStringLiteral("of old age");
    auto valued = open(john, eventOf(john, "DEAT"));
    EXPECT_TRUE(text(valued.get(), 0)->isVisible());
    EXPECT_FALSE(control<QComboBox>(valued.get(), "Combo5")->isEnabled());
    EXPECT_EQ(shoot(valued.get(), "EventForm-indi-DEAT-stored-value"), "");
    valued->cancelDialog();
    auto custom = open(john, eventOf(john, "EVEN"));
    EXPECT_EQ(text(custom.get(), 1)->text(), "Apprenticeship");
    EXPECT_FALSE(text(custom.get(), 1)->isEnabled());
    EXPECT_EQ(shoot(custom.get(), "EventForm-indi-EVEN-custom"), "");
    custom->cancelDialog();
    // A locked event still opens: its fields are disabled, while OK stays enabled and the caption
    // says why.
    t().EventRecords[eventOf(john, "BIRT")].Restriction = QStringLiteral("locked");
    auto locked = open(john, eventOf(john, "BIRT"));
    EXPECT_FALSE(text(locked.get(), 2)->isEnabled());
    EXPECT_TRUE(control<QPushButton>(locked.get(), "Command2(0)")->isEnabled());
    EXPECT_TRUE(control<QLabel>(locked.get(), "Frame1Caption")->text().endsWith("(LOCKED)"));
    EXPECT_EQ(shoot(locked.get(), "EventForm-indi-BIRT-locked"), "");
    locked->cancelDialog();
}

TEST_F(EventEditorTest, ALabelGivenALongerCaptionGrowsToIt)
{
    // As a switch of the interface language gives them: the label widens, its box stays put.
    auto form = open(indi("I1"), eventOf(indi("I1"), "BIRT"));
    auto* date = control<QLabel>(form.get(), "Label1(2)");
    const QRect box = text(form.get(), 2)->geometry();
    // Makes sure the label fitted its first caption, so that the check after the change measures
    // the growth alone.
    ASSERT_GE(date->width(), date->sizeHint().width());
    date->setText(QStringLiteral("Datum des Ereignisses:"));
    // Changing the text only posts a layout request. Sending the posted ones now applies the new
    // width without running the rest of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_GE(date->width(), date->sizeHint().width());
    EXPECT_EQ(text(form.get(), 2)->geometry(), box);
    form->cancelDialog();
}

TEST_F(EventEditorTest, ATypeChosenWithTheKeyboardIsSavedAsChosen)
{
    const Row john = indi("I1");
    const Row e = eventOf(john, "EVEN");
    auto form = open(john, e);
    auto* types = control<QComboBox>(form.get(), "Combo1");
    types->setFocus();
    const int christening = types->findText("Christening (CHR)");
    // The direction is worked out again at each step, so the loop ends from either side. The entry
    // must be in the list: findText gives -1 for a missing one, an index the arrow keys never
    // reach.
    while (types->currentIndex() != christening)
        QTest::keyClick(types, types->currentIndex() < christening ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_TRUE(text(form.get(), 1)->isEnabled()); // laid out for the new type at once
    press(form.get(), "Command2(0)");
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(t().EventRecords[e].Tag, u"CHR");
    // Only the tag changes from EVEN to CHR; the custom type's name stays with the event.
    EXPECT_EQ(t().EventRecords[e].Rare->EventType, u"Apprenticeship");
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_TRUE(StoreConsistent(editor->store));
}

TEST_F(EventEditorTest, CancelLeavesTheStoreAsItWas)
{
    const Row john = indi("I1");
    // One snapshot serves all the passes and the new event below, so anything a cancelled form
    // leaves behind also shows in the later checks.
    const StoreSnapshot before(editor->store);
    for (const char* tag : {"BIRT", "OCCU", "BAPL"}) {
        auto form = open(john, eventOf(john, tag));
        text(form.get(), 4)->setText("Rome, Italy");
        text(form.get(), 2)->setText("1 JAN 1901");
        // Changing the type after filling the boxes makes Cancel undo an edit that has gone
        // through a change of layout as well.
        control<QComboBox>(form.get(), "Combo1")->setCurrentIndex(3);
        press(form.get(), "Command2(1)");
        EXPECT_FALSE(form->isLoaded());
        EXPECT_FALSE(form->saved());
        EXPECT_TRUE(before.unchanged()) << tag;
    }
    // With row 0 there is no stored event to restore, so Cancel must leave no new record and no
    // new place.
    auto fresh = open(john, 0, false, QStringLiteral("BIRT"));
    text(fresh.get(), 4)->setText("Rome, Italy");
    press(fresh.get(), "Command2(1)");
    EXPECT_TRUE(before.unchanged());
    EXPECT_FALSE(editor->project.DataChanged);
}

TEST_F(EventEditorTest, ThePlaceBoxCompletesFromTheLibrary)
{
    auto form = open(indi("I4"), 0, false, QStringLiteral("RESI"));
    QLineEdit* place = text(form.get(), 4);
    place->setFocus();
    QTest::keyClicks(place, "lon");
    EXPECT_EQ(place->text(), "London, England");
    // Three letters were typed, so the remaining twelve of "London, England" are the completion,
    // selected so that the next key replaces them.
    EXPECT_EQ(place->selectedText(), "don, England");
    // Backspace takes away a typed letter, not just the selection: "lon" becomes "lo", which
    // completes again with one more letter selected.
    QTest::keyClick(place, Qt::Key_Backspace);
    EXPECT_EQ(place->text(), "London, England"); // "lo" completes again
    EXPECT_EQ(place->selectedText(), "ndon, England");
    // Delete removes the selected completion and does not complete again, which is how a shorter
    // name can be entered. The capital L from the library stays.
    QTest::keyClick(place, Qt::Key_Delete);
    EXPECT_EQ(place->text(), "Lo");
    QTest::keyClicks(place, "x");
    EXPECT_EQ(place->text(), "Lox");
    press(form.get(), "Command2(0)");
    ASSERT_TRUE(form->saved());
    // A new event's row is known only from saved(), which is why the test asserts it first.
    const EventRecord& e = t().EventRecords[form->saved()->event];
    EXPECT_EQ(t().PlaceDetailRecords[e.PlaceRow].Place, u"Lox");
}

TEST_F(EventEditorTest, AStatedCountBelowTheRecordsIsAskedAbout)
{
    const Row john = indi("I1");
    const Row e = eventOf(john, "NCHI");
    auto form = open(john, e);
    QLineEdit* value = text(form.get(), 0);
    value->setFocus();
    QTest::keyClick(value, Qt::Key_A); // refused: a count takes digits only
    EXPECT_EQ(value->text(), "1");
    // The answer must be in place before the press, because the question is asked and answered
    // within it. The stated 1 is below the 2 children on record, and No keeps the form open with
    // nothing stored.
    desktop.answers.insert("Data Integity Check", MessageBoxAnswer::No);
    press(form.get(), "Command2(0)");
    EXPECT_TRUE(form->isLoaded());
    ASSERT_FALSE(desktop.calls.isEmpty());
    EXPECT_TRUE(desktop.calls.last().contains("There are a total of 2 children"));
    // Takes the place of the No, so the same press now stores the stated 1 despite the 2 children.
    desktop.answers.insert("Data Integity Check", MessageBoxAnswer::Yes);
    press(form.get(), "Command2(0)");
    EXPECT_FALSE(form->isLoaded());
    EXPECT_EQ(t().EventRecords[e].Rare->Descriptor, u"1");
}

TEST_F(EventEditorTest, ANewCustomTypeIsChosenAndLaidOut)
{
    auto form = open(indi("I1"), 0);
    // Queued before the press, since Command1(14) opens a dialog that holds up the test until it
    // closes. The dialog's own event loop runs this function, which fills it in and confirms it.
    QTimer::singleShot(0, [this] {
        auto* add = qobject_cast<AddEventDialog*>(forms.find("AddEvent"));
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(shoot(add, "AddEvent-individual"), "");
        control<QLineEdit>(add, "Text1")->setText("Height");
        control<QRadioButton>(add, "evatt(1)")->setChecked(true);
        press(add, "Command1(0)");
    });
    press(form.get(), "Command1(14)");
    EXPECT_EQ(control<QComboBox>(form.get(), "Combo1")->currentText(), "Height (ATTR)");
    EXPECT_TRUE(text(form.get(), 1)->isEnabled());
    text(form.get(), 0)->setText("180 cm");
    press(form.get(), "Command2(0)");
    ASSERT_TRUE(form->saved());
    const EventRecord& e = t().EventRecords[form->saved()->event];
    EXPECT_EQ(e.Tag, u"ATTR");
    EXPECT_EQ(e.Rare->EventType, u"Height");
}

// A notes dialog that makes a note for the owner and confirms it, as the notes list would.
TEST_F(EventEditorTest, CancelAlsoUndoesWhatAConfirmedChildDialogDid)
{
    RecordDialogOpeners openers;
    QStringList keys;
    openers.notes = [&](StackedDialog&, EditScope& scope, const QString& list,
                        const QString& ownerKey) {
        keys << ownerKey;
        // Opened under the editor's scope, so commit() hands the note up to that scope instead of
        // making it final. That is what lets Cancel on the event take it back.
        EditScope child(editor->store, &scope);
        const Row note = t().NoteRecords.append();
        t().NoteRecords[note].Id = "N" + QString::number(note);
        // The note points back to its owner here, and the list returned below points from the
        // owner to the note. StoreConsistent needs both directions to agree.
        t().NoteRecords[note].BackRefs = ListSep + ownerKey;
        child.commit();
        return list + ListSep + QString::number(note);
    };
    windows->dialogs = &openers;
    const Row john = indi("I1");
    const Row birth = eventOf(john, "BIRT");
    const StoreSnapshot before(editor->store);
    auto form = open(john, birth);
    press(form.get(), "Command1(0)");
    EXPECT_TRUE(control<QWidget>(form.get(), "Shape1(0)")->isVisible());
    press(form.get(), "Command2(1)");
    EXPECT_TRUE(before.unchanged());

    // The new form is made before the assignment destroys the old one, which is already closed by
    // then.
    form = open(john, birth);
    press(form.get(), "Command1(0)");
    press(form.get(), "Command2(0)");
    EXPECT_EQ(keys, QStringList({"D" + QString::number(birth), "D" + QString::number(birth)}));
    // Rows count from 1, so the count is also the row of the last note. The list holds that single
    // note: the cancelled one is gone.
    EXPECT_EQ(t().EventRecords[birth].NoteRows, ListSep + QString::number(t().NoteRecords.count()));
    EXPECT_TRUE(StoreConsistent(editor->store));

    // The notes of a new place go to the place detail row made for them, under its own row.
    form = open(john, 0, false, QStringLiteral("RESI"));
    text(form.get(), 4)->setFocus();
    QTest::keyClicks(text(form.get(), 4), "Lyon");
    // Counted after typing and before the press, as the press is what makes the place detail row.
    // With 4 rows there, the new one is row 5 and its key W5.
    const Row places = t().PlaceDetailRecords.count();
    press(form.get(), "Command1(4)");
    EXPECT_EQ(keys.last(), "W" + QString::number(places + 1));
    press(form.get(), "Command2(0)");
    ASSERT_TRUE(form->saved());
    // Saving makes the event but does not enter it in the owner's list; that is left to whoever
    // opened the form. Without this step the event would have no owner when the store is checked.
    AddEventToOwner(editor->store, false, john, form->saved()->event);
    EXPECT_EQ(t().EventRecords[form->saved()->event].PlaceRow, places + 1);
    EXPECT_TRUE(StoreConsistent(editor->store));
}

// An address confirmed in its dialog marks the project; Cancel on the event takes the address
// back and leaves nothing to save.
TEST_F(EventEditorTest, CancelAfterAConfirmedAddressLeavesNothingToSave)
{
    EventLinkDialogs links;
    links.address = [this](StackedDialog&, EditScope&, Row row, const QString&, const QString&) {
        AddrRecord address;
        address.AddrText = address.Adr1 = QStringLiteral("1 High Street");
        const AddressSave saved = SaveAddress(editor->store, editor->project, row, address);
        return std::optional(EventLinkDialogs::Address{saved.row, address.Adr1.toString(), {}});
    };
    const Row john = indi("I1");
    const StoreSnapshot before(editor->store);
    // Both marks are cleared first, so that the one seen after the address comes from the address
    // alone.
    editor->project.DataChanged = editor->project.RecoverChanged = false;
    // Built directly and not through open(), which has no way to pass the link dialogs in.
    EventForm form(*windows, window.get(), EventOpening{false, john, eventOf(john, "BIRT"), {}},
                   std::move(links));
    form.showModeless();
    QCoreApplication::processEvents();
    press(&form, "Command3");
    // Shows that the address really marked the project; otherwise the final check would pass
    // without Cancel having cleared anything.
    EXPECT_TRUE(editor->project.DataChanged);
    press(&form, "Command2(1)");
    EXPECT_TRUE(before.unchanged());
    EXPECT_FALSE(editor->project.DataChanged || editor->project.RecoverChanged);
}

// The panels' event grid opens the editor on the event double-clicked.
TEST_F(EventEditorTest, ThePanelsOpenTheEditorOnTheirEvents)
{
    const Row john = indi("I1");
    // Queued first because openEvent() below returns only after the editor has closed.
    QTimer::singleShot(0, [this] {
        auto* form = qobject_cast<EventForm*>(forms.find("EventForm"));
        ASSERT_NE(form, nullptr);
        // The restriction dialog stands behind its button when the panels open the editor.
        bool restrictionOn = false;
        // Searched by caption, not by object name: one enabled button reading "Restriction" is
        // enough.
        for (const QPushButton* button : form->findChildren<QPushButton*>())
            restrictionOn =
                restrictionOn || (button->text() == u"Restriction" && button->isEnabled());
        EXPECT_TRUE(restrictionOn);
        text(form, 2)->setText("6 JAN 1900");
        press(form, "Command2(0)");
    });
    PanelDialogs dialogs;
    RegisterPanelDialogs(dialogs, *windows, window.get());
    dialogs.openEvent(eventOf(john, "BIRT"), "I" + QString::number(john));
    EXPECT_EQ(t().EventRecords[eventOf(john, "BIRT")].Date, u"6 JAN 1900");
}

} // namespace
} // namespace rw::testing
