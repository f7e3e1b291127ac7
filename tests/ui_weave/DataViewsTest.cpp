// The finder, the GEDCOM views, the change history, the references list and the pending entry,
// driven offscreen: what each hands back, what it changes, and their screenshots.
#include "WeaveTestSupport.h"

#include "edit/RecordEdits.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "support/StoreSnapshot.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/ChangeRecordDialogs.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/base/GedcomViewDialog.h"
#include "ui/weave/base/PendingActionDialog.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/records/ChangeHistoryDialog.h"
#include "ui/weave/records/ReferencesDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace rw::testing {
namespace {

// Drives the editor's data windows offscreen over one small family loaded from GEDCOM text, and
// checks both what a dialog hands back and what it changed in the store, the project and the
// pending list. The fixture loads the text before each test; the dialog tests then show a window
// modelessly, pump events so it settles, and work its controls or call its commands. Expected
// counts and orders come from this text: three Bergs, three records with a CHAN date, two
// citations of S1. A dialog that blocks is answered by a callback queued before the call that
// opens it.
const QByteArray Family =
    "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1850\r\n2 SOUR @S1@\r\n"
    "1 FAMS @F1@\r\n1 CHAN\r\n2 DATE 5 MAR 2009\r\n3 TIME 9:05:03\r\n"
    "0 @I2@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n1 FAMS @F1@\r\n1 SOUR @S1@\r\n"
    "1 CHAN\r\n2 DATE 6 MAR 2009\r\n3 TIME 10:00:00\r\n"
    "0 @I3@ INDI\r\n1 NAME Eva /Berg/\r\n1 FAMC @F1@\r\n"
    "0 @I4@ INDI\r\n1 NAME Olof /Strand/\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n1 CHIL @I3@\r\n"
    "1 CHAN\r\n2 DATE 1 JAN 2010\r\n3 TIME 8:00:00\r\n"
    "0 @S1@ SOUR\r\n1 TITL Parish book\r\n0 TRLR\r\n";

// SetUp loads the text again for each test, so row numbers and change counts start from the same
// family whatever an earlier test edited.
class DataViews : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        window->show();
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        // The fatal form matters here: googletest skips the test body after a fatal failure in
        // SetUp, so no test goes on with a half-loaded store.
        ASSERT_TRUE(reader.ReadGEDCOMFile(writeFile("family.ged", Family)));
        // The reader is handed only the store and the load, so the project's file name and its
        // current person and family are set by hand.
        editor->project.ProjectFile = dir.filePath("family.rtwv");
        editor->project.View.CurrentIndi = indi("I1");
        editor->project.View.CurrentFam = fam("F1");
    }
    // Ids are looked up without their @ signs, "I1" for @I1@. Going through the id keeps the tests
    // free of assumptions about which row a record was loaded into.
    Row indi(const char* id) { return editor->store.GetITableInd(QString::fromLatin1(id)); }
    Row fam(const char* id) { return editor->store.GetFTableInd(QString::fromLatin1(id)); }
    // The name must match in full, index included, as in "Command2(0)". A missing control is
    // recorded as a failure and null is returned, because the ASSERT macros can only be used in
    // functions returning void.
    template <class T> static T* control(QWidget* w, const QString& name)
    {
        T* found = w->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Runs `then` on the next modal dialog once it is up.
    static void whenModal(std::function<void(QWidget*)> then)
    {
        // A zero timer fires when an event loop next runs, which is the modal dialog's own loop.
        // It must therefore be queued before the call that blocks. The callback is captured by
        // copy, since this function has returned by the time it runs.
        QTimer::singleShot(0, [then] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            then(modal);
        });
    }
};

TEST_F(DataViews, TheFinderSearchesSortsAndHandsBackTheChosenRecord)
{
    auto finder = std::make_unique<FinderDialog>(*windows, window.get(), FinderMode::Husband);
    finder->showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(finder->windowTitle(), "Find Husband");
    // Lower-case "berg" finds Anna, Lars and Eva, so case is ignored. Anna is listed although a
    // husband is sought: the mode does not filter the hits by sex.
    finder->searchBox()->setText("berg");
    finder->search();
    QTableView* grid = finder->hitGrid();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(finder->resultLine()->text(), "3 matches.");
    // A click on the "Last Name" heading, then on the "First Name(s)" heading.
    grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Anna");
    // A second click on the same heading turns the order round: Anna, Eva, Lars becomes Lars, Eva,
    // Anna. That puts Anna in row 2, which the choice below relies on.
    grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Lars");
    EXPECT_EQ(ShootWindow(finder.get(), "Finder-hits"), QStringList());
    // OK without a row closes with no choice.
    auto* ok = control<QPushButton>(finder.get(), "Command3");
    // Searching and sorting do not count as choosing; OK is enabled only once a row is clicked.
    EXPECT_FALSE(ok->isEnabled());
    grid->clicked(grid->model()->index(2, 0)); // Anna, after the descending sort
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    ASSERT_TRUE(finder->choice().has_value());
    EXPECT_EQ(finder->choice()->id, "I1");

    // The search comes back in the next individual finder, not in a family finder.
    auto again = std::make_unique<FinderDialog>(*windows, window.get(), FinderMode::Child);
    // The new finder has both the text and its three hits straight from construction, before it is
    // shown or asked to search, and although its mode is Child rather than Husband.
    EXPECT_EQ(again->searchBox()->text(), "berg");
    EXPECT_EQ(again->hitGrid()->model()->rowCount(), 3);
    auto family = std::make_unique<FinderDialog>(*windows, window.get(), FinderMode::Family);
    EXPECT_TRUE(family->searchBox()->text().isEmpty());
    family->showModeless();
    // One family is loaded, so a percent sign acting as a match-everything wildcard would list it.
    // "No matches." shows that it does not act as one.
    family->searchBox()->setText("%");
    family->search();
    EXPECT_EQ(family->resultLine()->text(), "No matches.");
    EXPECT_EQ(ShootWindow(family.get(), "Finder-family-nomatch"), QStringList());
    family->reject();
    EXPECT_FALSE(family->choice().has_value());
}

TEST_F(DataViews, TheFinderLinksAHusbandOnceAndNeverAMemberAgain)
{
    RecordEditing& edit = window->recordPanels()->editing();
    const Row f1 = fam("F1");
    // Eva is already the child of F1, so she is turned down as its husband, and the next line
    // checks that Lars still holds the place.
    EXPECT_EQ(LinkIntoFamily(edit, FinderMode::Husband, indi("I3"), f1), FinderLink::AlreadyMember);
    EXPECT_EQ(editor->store.active().FamRecords[f1].HusbandId.view(), u"I2");
    EXPECT_EQ(LinkIntoFamily(edit, FinderMode::Husband, indi("I4"), f1), FinderLink::Linked);
    EXPECT_EQ(editor->store.active().FamRecords[f1].HusbandId.view(), u"I4");
    EXPECT_TRUE(editor->project.DataChanged);
    // Olof has taken the place of Lars, so the link must also go from the other side. Otherwise
    // Lars would still point to a family that no longer names him.
    EXPECT_TRUE(editor->store.active().IndiRecords[indi("I2")].FamsRows.isEmpty());
    EXPECT_TRUE(CheckStoreInvariants(editor->store).empty());
}

TEST_F(DataViews, GedcomViewsStackAndShowThePointersNames)
{
    const Row anna = indi("I1");
    auto view =
        std::make_unique<GedcomViewDialog>(*windows, window.get(), ExtractKind::Individual, anna);
    // The caption is the form stack's trail with the view's own part added. The trail is set after
    // construction but before showing, so the title cannot have been fixed in the constructor.
    editor->formStack.reset("View" + QString(BreadcrumbBullet) + "GEDCOM");
    view->showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("View•GEDCOM•Individual"));
    const QAbstractItemModel* lines = view->lines()->model();
    // Reads the model anew on each call, so the checks below see the text as it changes when a
    // line is chosen.
    const auto line = [lines](int i) { return lines->index(i, 0).data().toString(); };
    int fams = -1;
    // The line is found by its text because its position depends on what else the record holds.
    // Lines are shown indented, hence the trim; -1 left over would mean it is not there.
    for (int i = 0; i < lines->rowCount(); ++i)
        if (line(i).trimmed() == "1 FAMS @F1@")
            fams = i;
    ASSERT_GE(fams, 0);
    EXPECT_TRUE(line(fams).startsWith("     1 FAMS"));
    // Choosing a pointer line enables Go to and adds an equals sign and names to its text. For
    // @F1@ these end in "Anna Berg", the wife.
    view->chooseLine(fams);
    EXPECT_TRUE(view->goToButton()->isEnabled());
    EXPECT_TRUE(line(fams).endsWith(u"Anna Berg"));
    view->chooseLine(fams); // never twice
    EXPECT_EQ(line(fams).count(u'='), 1);
    view->chooseLine(0);
    EXPECT_FALSE(view->goToButton()->isEnabled());
    EXPECT_FALSE(line(fams).contains(u'='));
    view->chooseLine(fams);
    EXPECT_EQ(ShootWindow(view.get(), "ViewText-individual"), QStringList());

    // Go to opens the family over it; its caption ends in "Individual•Family".
    QString caption;
    // Queued before goToTarget, which does not return until the family view is closed. The caption
    // can be captured by reference because the callback has run by then; without the click on
    // Command2 the call would not come back.
    whenModal([&caption](QWidget* top) {
        caption = top->windowTitle();
        EXPECT_EQ(ShootWindow(top, "ViewText-family"), QStringList());
        control<QPushButton>(top, "Command2")->click();
    });
    view->goToTarget();
    EXPECT_EQ(caption, QStringLiteral("View•GEDCOM•Individual•Family"));
    EXPECT_TRUE(view->isVisible());
    view->unload();
}

TEST_F(DataViews, ChangeHistoryListsNewestFirstAndAddsAPendingEntry)
{
    editor->formStack.reset("View");
    auto history = std::make_unique<ChangeHistoryDialog>(*windows, window.get());
    history->showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(history->windowTitle(), QStringLiteral("View•Change History"));
    QAbstractItemModel* rows = history->grid()->model();
    // Three of the six records carry a CHAN: F1 on 1 JAN 2010, Lars on 6 MAR 2009 and Anna on 5
    // MAR 2009. Newest first, that is also the row order checked next.
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->index(0, 2).data().toString(), "Family");
    EXPECT_EQ(rows->index(1, 3).data().toString(), "Lars Berg");
    EXPECT_EQ(history->frame()->title(), "Changes (3)");
    for (const int column : {0, 1}) {
        // What the cells need, measured by the grid itself.
        const int shown = history->grid()->columnWidth(column);
        // Resizing to the contents gives the width the cells need, which must not exceed the width
        // the dialog chose. The dialog's width is put back afterwards so that the screenshot shows
        // its own layout.
        history->grid()->resizeColumnToContents(column);
        EXPECT_LE(history->grid()->columnWidth(column), shown)
            << column << ": the date and the time are shown whole";
        history->grid()->setColumnWidth(column, shown);
    }
    EXPECT_FALSE(control<QPushButton>(history.get(), "Command2(0)")->isVisible());
    // The buttons on offer depend on the chosen row: with Lars, an individual, Command2(6) appears
    // while Command2(4) stays hidden.
    history->chooseRow(1);
    EXPECT_TRUE(control<QPushButton>(history.get(), "Command2(6)")->isVisible());
    EXPECT_FALSE(control<QPushButton>(history.get(), "Command2(4)")->isVisible());
    EXPECT_EQ(ShootWindow(history.get(), "AllChanges"), QStringList());
    // The Date heading shows the oldest first; the chosen record stays chosen.
    history->sortByHeading(0);
    // The order is by real date: 5 MAR 2009 comes before 1 JAN 2010, although the bare text would
    // sort the other way.
    EXPECT_EQ(rows->index(0, 3).data().toString(), "Anna Berg");
    EXPECT_EQ(rows->index(history->grid()->selectionModel()->selectedRows().front().row(), 3)
                  .data()
                  .toString(),
              "Lars Berg");

    // A pending entry marks the project changed (the list is saved with it).
    editor->project.DataChanged = false;
    // Must be armed before addPending, which blocks on the entry dialog. The blanks round the
    // typed text are there to be trimmed.
    whenModal([](QWidget* pending) {
        EXPECT_EQ(pending->objectName(), "AddToDoAction");
        EXPECT_EQ(ShootWindow(pending, "AddToDoAction"), QStringList());
        control<QLineEdit>(pending, "Text1")->setText("  check census  ");
        control<QPushButton>(pending, "Command1(0)")->click();
    });
    history->addPending();
    // The entry joins the chosen record's name, two blanks, its id in brackets and the trimmed
    // action with its dash: "Lars Berg  [I2]" and " - check census".
    EXPECT_EQ(editor->lists.ToDoItems, QStringList({"Lars Berg  [I2] - check census"}));
    EXPECT_TRUE(editor->project.DataChanged);

    history->acceptDialog(); // Go To
    ASSERT_TRUE(history->goTo().has_value());
    EXPECT_EQ(history->goTo()->row, indi("I2"));
}

TEST_F(DataViews, ReferencesListTheReferrersAndLeadToThem)
{
    // Rows count from 1, and a row number of 0 means no record, so the only source is row 1.
    const SourceRecord& source = editor->store.active().SourceRecords[1];
    ReferenceTargetInfo target{ReferenceTarget::Source, "Parish book", "S1",
                               source.BackRefs.toString()};
    editor->formStack.reset("Sources");
    auto refs = std::make_unique<ReferencesDialog>(*windows, window.get(), target);
    refs->showModeless();
    QCoreApplication::processEvents();
    // The two referrers are Anna's birth, which cites S1 below the event, and Lars, who cites it
    // directly on his record.
    EXPECT_EQ(refs->frame()->title(), "2 references for Parish book [S1]");
    const QAbstractItemModel& grid = *refs->grid()->model();
    const auto kindAt = [&grid](int r) { return grid.index(r, 0).data().toString(); };
    EXPECT_EQ(grid.rowCount(), 2);
    // In the order of the back references.
    const std::vector<ReferenceRow> listed =
        ReferenceRows(editor->display, ReferenceTarget::Source, source.BackRefs.view());
    ASSERT_EQ(listed.size(), 2u);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(kindAt(r), listed[size_t(r)].kind);
        EXPECT_EQ(refs->rowKey(r), listed[size_t(r)].key);
    }
    EXPECT_EQ(ShootWindow(refs.get(), "References"), QStringList());
    refs->chooseRow(0);
    // Command2(0) is offered only for an individual. Which referrer stands in row 0 is not
    // assumed, so the expectation is taken from the row itself.
    const bool individualRow = kindAt(0) == "Individual";
    EXPECT_EQ(control<QPushButton>(refs.get(), "Command2(0)")->isVisible(), individualRow);
    // A heading click sorts by its column, the other way round on the next; the chosen record
    // stays chosen and each line keeps its own key.
    const QString chosenKey = refs->rowKey(0);
    for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
        refs->grid()->sortByColumn(0, order);
        EXPECT_TRUE(order == Qt::AscendingOrder ? kindAt(0) <= kindAt(1) : kindAt(1) <= kindAt(0));
        // Sorting can move the chosen record, so its row is asked for again after each sort and
        // compared by key, not by position.
        const int chosen = refs->grid()->selectionModel()->selectedRows().front().row();
        EXPECT_EQ(refs->rowKey(chosen), chosenKey);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(kindAt(r), listed[size_t(refs->rowKey(r) == listed[0].key ? 0 : 1)].kind);
    }
    // Finds the individual wherever the last sort left it. Going to it must lead to Lars, whose
    // own record holds the citation.
    for (int r = 0; r < 2; ++r)
        if (kindAt(r) == "Individual")
            refs->chooseRow(r);
    refs->acceptDialog();
    ASSERT_TRUE(refs->goTo().has_value());
    EXPECT_EQ(refs->goTo()->row, indi("I2"));
}

TEST_F(DataViews, LastChangeMakesOneLinkedRecordAndCancelChangesNothing)
{
    RecordEditing& edit = window->recordPanels()->editing();
    // A reference to the live tables, not a copy, so counts and fields read through it show what
    // the dialogs wrote.
    SlotTables& t = editor->store.active();
    const Row eva = indi("I3");
    ASSERT_EQ(t.IndiRecords[eva].ChanRow, 0);
    const Row changes = t.ChanRecords.count();

    // Cancel after choosing another restriction: nothing differs.
    {
        // Taken before the dialog is built, so a change made by merely constructing or showing it
        // would be caught as well as one made by Cancel.
        const StoreSnapshot before(editor->store);
        LastChangeDialog dialog(*windows, window.get(), edit, {IndiRecord::Letter, eva});
        dialog.showModeless();
        dialog.restrictionList()->setCurrentIndex(3);
        control<QPushButton>(&dialog, "Command1(1)")->click();
        EXPECT_TRUE(before.unchanged());
    }
    editor->formStack.reset("Individual");
    LastChangeDialog dialog(*windows, window.get(), edit, {IndiRecord::Letter, eva});
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Individual•Change"));
    EXPECT_TRUE(dialog.dateBox()->text().isEmpty());
    EXPECT_EQ(dialog.restrictionList()->currentData().toString(), "None");
    dialog.restrictionList()->setCurrentIndex(2);
    EXPECT_EQ(ShootWindow(&dialog, "LastChange"), QStringList());
    control<QPushButton>(&dialog, "Command1(0)")->click();
    EXPECT_EQ(t.ChanRecords.count(), changes + 1);
    // The new change record goes at the end and Eva is linked to it: with three loaded, the count
    // becomes 4 and her ChanRow is 4.
    EXPECT_EQ(t.IndiRecords[eva].ChanRow, changes + 1);
    EXPECT_EQ(t.IndiRecords[eva].Restriction.view(), u"private");
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_TRUE(CheckStoreInvariants(editor->store).empty());

    // A word from a file is offered as it stands and kept.
    t.IndiRecords[eva].Restriction = Text(u"privacy");
    LastChangeDialog again(*windows, window.get(), edit, {IndiRecord::Letter, eva});
    // Four standard entries and the unknown word make five. Without the extra entry, opening and
    // accepting the dialog would lose what the file said.
    EXPECT_EQ(again.restrictionList()->count(), 5);
    EXPECT_EQ(again.restrictionList()->currentText(), "privacy");
    EXPECT_FALSE(again.dateBox()->text().isEmpty());
    again.acceptDialog();
    EXPECT_EQ(t.IndiRecords[eva].Restriction.view(), u"privacy");
    // Eva has a change record by now, so the second OK reuses it and the count stays one above the
    // start.
    EXPECT_EQ(t.ChanRecords.count(), changes + 1);
}

TEST_F(DataViews, AnEventsRestrictionIsChosenFromItsList)
{
    editor->formStack.reset("Event");
    // Takes just the current word and hands back the chosen one; no record is passed in, so
    // storing the result is up to the caller.
    RestrictionDialog dialog(*windows, window.get(), "Secret");
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Event•Restriction"));
    EXPECT_EQ(dialog.restrictionList()->count(), 5);
    EXPECT_EQ(dialog.restrictionList()->currentText(), "Secret");
    EXPECT_EQ(ShootWindow(&dialog, "Restrict"), QStringList());
    dialog.restrictionList()->setCurrentIndex(3);
    control<QPushButton>(&dialog, "Command1(0)")->click();
    EXPECT_EQ(dialog.chosen(), std::optional<QString>("confidential"));
    // Cancel gives an empty optional rather than "locked", which lets a caller tell it from an OK
    // that kept the same word.
    RestrictionDialog cancelled(*windows, window.get(), "locked");
    cancelled.showModeless();
    control<QPushButton>(&cancelled, "Command1(1)")->click();
    EXPECT_FALSE(cancelled.chosen().has_value());
}

// Text that is empty or all blanks gives an empty string, with no dash. Otherwise " - " goes in
// front even if the text already starts with a dash, and a leading tab is kept because only blanks
// are trimmed.
TEST(PendingAction, TheActionTextIsTrimmedOfBlanksOnly)
{
    EXPECT_EQ(PendingActionText(""), "");
    EXPECT_EQ(PendingActionText("   "), "");
    EXPECT_EQ(PendingActionText("  check census  "), " - check census");
    EXPECT_EQ(PendingActionText("- already"), " - - already");
    EXPECT_EQ(PendingActionText("\ttab "), " - \ttab");
}

} // namespace
} // namespace rw::testing
