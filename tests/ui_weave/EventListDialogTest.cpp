// The event list offscreen: its grid and buttons for an individual and a family, an event added
// by its principal button and saved through the event editor, a removal, and Cancel putting the
// store back as it was, the added event included.
#include "EventsProject.h"

#include "support/StoreChecks.h"
#include "support/StoreSnapshot.h"
#include "ui/ModalDriver.h"
#include "ui/base/Controls.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/EventListDialog.h"
#include "ui/weave/PlaceForm.h"
#include "ui/weave/PlacesList.h"
#include "ui/weave/QuickEventDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace rw::testing {
namespace {

class EventListDialogTest : public EventsProjectTest {
protected:
    std::unique_ptr<EventListDialog> open(bool family, Row owner)
    {
        auto dialog = std::make_unique<EventListDialog>(*windows, window.get(), family, owner);
        dialog->showModeless();
        QCoreApplication::processEvents();
        return dialog;
    }
    static QPushButton* button(QWidget* w, int index)
    {
        auto* b = w->findChild<QPushButton*>(QStringLiteral("Command2(%1)").arg(index));
        EXPECT_NE(b, nullptr) << index;
        return b;
    }
    // Fills the event editor that the next click opens and presses its OK.
    void answerEditor(const QString& date)
    {
        QTimer::singleShot(0, [this, date] {
            auto* form = forms.find("EventForm");
            ASSERT_NE(form, nullptr);
            form->findChild<QLineEdit*>("Text1(2)")->setText(date);
            form->findChild<QPushButton*>("Command2(0)")->click();
        });
    }
    static QString cell(const EventListDialog& dialog, int row, int column)
    {
        return dialog.grid()->model()->index(row, column).data().toString();
    }
    static int rows(const EventListDialog& dialog) { return dialog.grid()->model()->rowCount(); }
    static void clickRow(const EventListDialog& dialog, int row)
    {
        Q_EMIT dialog.grid()->clicked(dialog.grid()->model()->index(row, 0));
    }
    static std::string shoot(QWidget* w, const QString& name)
    {
        return ShootWindow(w, name).join(u'\n').toStdString();
    }
};

TEST_F(EventListDialogTest, ListsTheOwnersEventsWithTheirButtons)
{
    auto person = open(false, indi("I1"));
    ASSERT_EQ(person->findChild<QTableView*>("Grid"), person->grid());
    EXPECT_EQ(rows(*person), 6);
    EXPECT_EQ(person->grid()->model()->columnCount(), 7);
    EXPECT_EQ(cell(*person, 0, 1), "5 January 1900");
    EXPECT_EQ(button(person.get(), 2)->text(), "BIRT");
    EXPECT_FALSE(button(person.get(), 3)->isEnabled()); // no row chosen yet
    clickRow(*person, 5);
    EXPECT_TRUE(button(person.get(), 3)->isEnabled());
    EXPECT_FALSE(button(person.get(), 5)->isEnabled()); // the last row cannot go down
    EXPECT_EQ(shoot(person.get(), "EventsList-individual"), "");
    person->cancelDialog();

    auto family = open(true, editor->store.GetFTableInd(QStringLiteral("F1")));
    EXPECT_EQ(family->grid()->model()->columnCount(), 6);
    EXPECT_EQ(button(family.get(), 8)->text(), "MARR");
    EXPECT_EQ(shoot(family.get(), "EventsList-family"), "");
    family->cancelDialog();
}

TEST_F(EventListDialogTest, OkStoresTheListAndCancelPutsEverythingBack)
{
    const Row tom = indi("I4");
    const StoreSnapshot before(editor->store);
    auto dialog = open(false, tom);
    answerEditor("1 MAY 1930");
    button(dialog.get(), 2)->click(); // BIRT
    ASSERT_EQ(rows(*dialog), 1);
    EXPECT_EQ(cell(*dialog, 0, 0), "Birth");
    button(dialog.get(), 1)->click(); // Cancel
    EXPECT_TRUE(before.unchanged());

    dialog = open(false, tom);
    answerEditor("1 MAY 1930");
    button(dialog.get(), 2)->click();
    answerEditor("1 JUN 1990");
    button(dialog.get(), 9)->click(); // DEAT
    EXPECT_EQ(rows(*dialog), 2);
    button(dialog.get(), 0)->click(); // OK
    EXPECT_TRUE(dialog->changed());
    const Row birth = FirstEventOf(editor->store, tom, "BIRT");
    ASSERT_GT(birth, 0);
    EXPECT_EQ(t().EventRecords[birth].Date, u"1 MAY 1930");
    EXPECT_GT(FirstEventOf(editor->store, tom, "DEAT"), birth);
    EXPECT_TRUE(StoreConsistent(editor->store));

    // A removal frees the event at OK, and only then.
    dialog = open(false, tom);
    clickRow(*dialog, 0);
    button(dialog.get(), 3)->click();
    EXPECT_EQ(rows(*dialog), 1);
    EXPECT_EQ(t().EventRecords[birth].Tag, u"BIRT");
    button(dialog.get(), 0)->click();
    EXPECT_TRUE(t().EventRecords[birth].Tag.isEmpty());
    EXPECT_EQ(FirstEventOf(editor->store, tom, "BIRT"), 0);
    EXPECT_TRUE(StoreConsistent(editor->store));
}

TEST_F(EventListDialogTest, AddAllEntersThePrincipalEventsAtOnce)
{
    const Row tom = indi("I4");
    const StoreSnapshot before(editor->store);
    auto dialog = open(false, tom);
    ASSERT_TRUE(button(dialog.get(), 11)->isEnabled());
    QTimer::singleShot(0, [this] {
        auto* quick = forms.find("QuickEvent");
        ASSERT_NE(quick, nullptr);
        EXPECT_EQ(shoot(quick, "QuickEvent-individual"), "");
        // A place button opens the place chooser; its Cancel keeps the box as it was.
        bool chooserShown = false;
        QTimer::singleShot(0, [this, &chooserShown] {
            QWidget* chooser = forms.find("PlacesList");
            chooserShown = chooser != nullptr;
            if (chooser)
                chooser->findChild<QPushButton*>("Command2(1)")->click();
        });
        quick->findChild<QPushButton*>("Command4(1)")->click();
        EXPECT_TRUE(chooserShown);
        quick->findChild<QLineEdit*>("Text1(2)")->setText("1 MAY 1930");
        quick->findChild<QLineEdit*>("Text1(11)")->setText("Fever");
        quick->findChild<QPushButton*>("Command2(0)")->click();
    });
    button(dialog.get(), 11)->click();
    ASSERT_EQ(rows(*dialog), 2);
    EXPECT_EQ(cell(*dialog, 0, 0), "Birth");
    EXPECT_EQ(cell(*dialog, 1, 0), "Death");
    EXPECT_FALSE(button(dialog.get(), 11)->isEnabled());
    button(dialog.get(), 1)->click(); // Cancel drops them again
    EXPECT_TRUE(before.unchanged());

    dialog = open(true, fam("F1"));
    EXPECT_FALSE(button(dialog.get(), 11)->isEnabled()); // the marriage is listed
    dialog->cancelDialog();
}

// Cancel in the quick entry makes no event and takes back the place made in its place chooser,
// which the chooser's own Cancel had kept.
TEST_F(EventListDialogTest, QuickEntryCancelLeavesNothing)
{
    const StoreSnapshot before(editor->store);
    auto dialog = open(false, indi("I4"));
    const Row places = t().PlaceLibrary.count();
    Row placesInChooser = 0;
    whenModalShown<QuickEventDialog>(
        [&](QuickEventDialog* quick) {
            whenModalShown<PlacesList>(
                [&](PlacesList* chooser) {
                    whenModalShown<PlaceForm>(
                        [](PlaceForm* form) {
                            form->findChild<QLineEdit*>("Text1(0)")->setText("Uppsala");
                            form->findChild<QPushButton*>("Command2(0)")->click();
                        },
                        chooser);
                    chooser->findChild<QPushButton*>("Command2(6)")->click(); // New
                    placesInChooser = t().PlaceLibrary.count();
                    chooser->findChild<QPushButton*>("Command2(1)")->click();
                },
                quick);
            quick->findChild<QPushButton*>("Command4(0)")->click();
            EXPECT_EQ(t().PlaceLibrary.count(), places + 1) << "the chooser's Cancel keeps it";
            quick->findChild<QLineEdit*>("Text1(2)")->setText("1 MAY 1930");
            quick->findChild<QPushButton*>("Command2(1)")->click();
        },
        dialog.get());
    button(dialog.get(), 11)->click();
    EXPECT_EQ(placesInChooser, places + 1);
    EXPECT_EQ(rows(*dialog), 0);
    EXPECT_EQ(t().PlaceLibrary.count(), places);
    EXPECT_TRUE(button(dialog.get(), 11)->isEnabled());
    button(dialog.get(), 1)->click();
    EXPECT_TRUE(before.unchanged());
}

} // namespace
} // namespace rw::testing
