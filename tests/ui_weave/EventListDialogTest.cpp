// The event list offscreen: its grid and buttons for an individual and a family, an event added
// by its principal button and saved through the event editor, a removal, and Cancel putting the
// store back as it was, the added event included.
#include "EventsProject.h"

#include "edit/EditNotice.h"
#include "press/ReportJob.h"
#include "press/ReportSession.h"
#include "report/model/ReportModel.h"
#include "store/ChangeTests.h"

#include "support/StoreChecks.h"
#include "support/StoreSnapshot.h"
#include "ui/ModalDriver.h"
#include "ui/base/Controls.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/events/EventListDialog.h"
#include "ui/weave/events/QuickEventDialog.h"
#include "ui/weave/notes/PlaceForm.h"
#include "ui/weave/notes/PlacesList.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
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

// Showing events fills in their dates as the user reads them, which is no edit. The lists opened
// within an edit under way (as the panels open the event editor), after the dates were emptied
// (as a load or a language switch leaves them), and closed with OK without a change tell nothing:
// no record is marked for the report engine and the project stays unchanged. So does the quick
// entry left empty.
TEST_F(EventListDialogTest, OkWithoutAChangeTellsNothing)
{
    std::vector<EditNotice> told;
    const auto subscription =
        editor->notices.subscribe([&](const EditNotice& n) { told.push_back(n); });
    const ChangeTracking atStart = editor->store.changes();
    editor->project.DataChanged = false;
    for (const bool family : {false, true}) {
        SCOPED_TRACE(family ? "family" : "individual");
        ResetPrettyDates(editor->store);
        EditsSeen watch(editor->store);
        auto dialog = open(family, family ? fam("F1") : indi("I1"));
        ASSERT_GT(rows(*dialog), 0);
        EXPECT_FALSE(cell(*dialog, 0, 1).isEmpty());
        button(dialog.get(), 0)->click();
        EXPECT_FALSE(dialog->changed());
        EXPECT_TRUE(watch.notice().isEmpty());
    }
    auto dialog = open(false, indi("I4"));
    whenModalShown<QuickEventDialog>(
        [](QuickEventDialog* quick) { quick->findChild<QPushButton*>("Command2(0)")->click(); },
        dialog.get());
    button(dialog.get(), 11)->click();
    EXPECT_EQ(rows(*dialog), 0);
    button(dialog.get(), 0)->click();
    EXPECT_FALSE(dialog->changed());

    EXPECT_TRUE(told.empty()) << told.size() << " notices";
    EXPECT_EQ(editor->store.changes().IndiChangeList, atStart.IndiChangeList);
    EXPECT_EQ(editor->store.changes().FamChangeList, atStart.FamChangeList);
    EXPECT_FALSE(editor->project.DataChanged);
}

// The report model the editor keeps between report windows follows the dialogs' edits: after a
// date changed in the event list and its editor, the next report shows the new date; after the
// same change cancelled it is the report it was.
TEST_F(EventListDialogTest, TheKeptReportModelFollowsTheDialogsEdits)
{
    KeptReportModel kept;
    const auto report = [&](bool* updated) {
        ReportSession session;
        session.useOptions({});
        session.loadLanguage();
        session.useEditorStore(&editor->store, &kept);
        ReportJobCallbacks callbacks;
        callbacks.notice = [](const QString&) {};
        const QString folder = dir.filePath(QStringLiteral("report"));
        QDir(folder).removeRecursively();
        ReportJob job(session,
                      {dir.filePath(QStringLiteral("events/events.rtwv")), QStringLiteral("I1"),
                       ReportOutput{ReportFormat::Text, folder, {}, {}}},
                      callbacks);
        const ReportJobOutcome outcome = job.run();
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        *updated = session.lastLoadUpdatedKeptModel();
        if (session.keepModel())
            ReportModelBuilt(editor->store.changes());
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files);
        QFile text(QDir(folder).filePath(files.value(0)));
        QStringDecoder utf16(QStringDecoder::Utf16);
        return text.open(QIODevice::ReadOnly) ? QString(utf16(text.readAll())) : QString();
    };
    const auto editBirth = [&](const QString& date, int closeWith) {
        auto dialog = open(false, indi("I1"));
        clickRow(*dialog, 0);
        answerEditor(date);
        button(dialog.get(), 7)->click(); // Edit
        button(dialog.get(), closeWith)->click();
    };
    bool updated = true;
    const QString before = report(&updated);
    ASSERT_TRUE(before.contains(u"1900")) << before.toStdString();

    editBirth("7 MAR 1901", 0); // OK
    const QString edited = report(&updated);
    EXPECT_TRUE(updated);
    EXPECT_TRUE(edited.contains(u"1901"));
    EXPECT_FALSE(edited.contains(u"1900"));

    editBirth("1 JAN 1850", 1); // Cancel
    EXPECT_EQ(report(&updated), edited);
    EXPECT_TRUE(updated);
}

// The events the quick entry makes stay with the list's OK, and the edit tells them once: the
// individual and the new events, as the main window shows them afterwards.
TEST_F(EventListDialogTest, TheQuickEntrysEventsStayAndAreToldAtTheListsOk)
{
    const Row tom = indi("I4");
    window->recordPanels()->showIndi(tom);
    std::vector<EditNotice> kept;
    const auto subscription = editor->notices.subscribe([&](const EditNotice& n) {
        if (!n.handedOn && !n.undone)
            kept.push_back(n);
    });
    auto dialog = open(false, tom);
    whenModalShown<QuickEventDialog>(
        [](QuickEventDialog* quick) {
            quick->findChild<QLineEdit*>("Text1(2)")->setText("1 MAY 1930");
            quick->findChild<QLineEdit*>("Text1(3)")->setText("2 JUN 1990");
            quick->findChild<QPushButton*>("Command2(0)")->click();
        },
        dialog.get());
    button(dialog.get(), 11)->click();
    EXPECT_TRUE(kept.empty()) << "the list can still cancel";
    button(dialog.get(), 0)->click();
    QCoreApplication::processEvents();
    const Row birth = FirstEventOf(editor->store, tom, "BIRT");
    const Row death = FirstEventOf(editor->store, tom, "DEAT");
    ASSERT_GT(birth, 0);
    ASSERT_GT(death, 0);
    EXPECT_EQ(t().EventRecords[birth].Date, u"1 MAY 1930");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].of(EditedTable::Events), (std::vector<Row>{birth, death}));
    EXPECT_EQ(kept[0].individuals, std::vector<Row>{tom});
    EXPECT_TRUE(StoreConsistent(editor->store));
}

} // namespace
} // namespace rw::testing
