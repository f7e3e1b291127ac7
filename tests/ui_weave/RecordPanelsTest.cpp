// The person and family panels in the main window: what they show, the lock, the questions
// before a removal or deletion, the link and new-member buttons, the dialogs behind the other
// buttons, and a screenshot of each state (many events, twenty children, a locked record, an
// empty project) that passes the geometry check.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "edit/EditScope.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/RecordEdits.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/events/EventEditor.h"
#include "ui/weave/main/MainTreeFrame.h"
#include "ui/weave/main/PinnedListView.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/StatusBox.h"
#include "ui/weave/notes/NoteEditor.h"
#include "ui/weave/notes/RecordNotesDialog.h"
#include "ui/weave/records/NameDialogs.h"
#include "ui/weave/tree/TreeWindow.h"
#include "weave/RecordList.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace rw::testing {
namespace {

// A family of twenty children, a father with forty events, a locked mother.
QByteArray BigFamily()
{
    QByteArray g = "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
                   "0 @I1@ INDI\r\n1 NAME Lars Erik /Lindqvist/\r\n1 SEX M\r\n1 FAMS @F1@\r\n";
    for (int i = 0; i < 40; ++i)
        g += "1 RESI\r\n2 DATE " + QByteArray::number(1801 + i) + "\r\n2 PLAC Uppsala, Sweden\r\n";
    g += "0 @I2@ INDI\r\n1 NAME Anna /Berg/\r\n1 SEX F\r\n1 RESN locked\r\n1 FAMS @F1@\r\n";
    for (int i = 3; i < 23; ++i)
        g += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME Child" + QByteArray::number(i) +
             " /Lindqvist/\r\n1 FAMC @F1@\r\n";
    g += "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 1800\r\n";
    for (int i = 3; i < 23; ++i)
        g += "1 CHIL @I" + QByteArray::number(i) + "@\r\n";
    return g + "0 TRLR\r\n";
}

class FakeDialogs : public PanelDialogOpener {
public:
    bool hasPanelDialog(int) const override { return true; }
    bool openPanelDialog(int button, const QString& ownerKey) override
    {
        opened << QStringLiteral("%1 %2").arg(button).arg(ownerKey);
        if (onOpen)
            onOpen(button);
        return changes;
    }
    void openEvent(Row event, const QString& ownerKey) override
    {
        opened << QStringLiteral("event %1 %2").arg(event).arg(ownerKey);
        if (onEvent)
            onEvent(event);
    }
    std::function<void(Row)> onEvent;
    std::function<void(int button)> onOpen;
    QStringList opened;
    bool changes = false;
};

class RecordPanelsTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        panels = window->recordPanels();
        panels->setDialogs(&dialogs);
    }
    void read(const QByteArray& gedcom)
    {
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(writeFile("panels.ged", gedcom)));
        panels->showLoaded(1, 1);
        QCoreApplication::processEvents();
    }
    template <class W> W* control(const char* name) { return window->findChild<W*>(name); }
    QToolButton* button(int index) { return panels->button(index); }
    void consistent()
    {
        const std::vector<StoreFinding> findings = CheckStoreInvariants(editor->store);
        EXPECT_TRUE(findings.empty())
            << findings.size()
            << " faults, the first: " << (findings.empty() ? "" : findings[0].text.toStdString());
    }

    RecordPanels* panels = nullptr;
    FakeDialogs dialogs;
};

TEST_F(RecordPanelsTest, ShowTheCurrentRecordsAndTheirRelatives)
{
    read(BigFamily());
    EXPECT_EQ(control<QLineEdit>("Text1(6)")->text(), "Lars Erik");
    EXPECT_EQ(control<QLineEdit>("Text1(1)")->text(), "Lindqvist");
    EXPECT_EQ(control<QComboBox>("Combo1")->currentIndex(), 0);
    EXPECT_EQ(control<QLabel>("labindiid")->text(), "[I1]");
    EXPECT_EQ(control<QTableView>("IndiEvGrid")->model()->rowCount(), 40);
    EXPECT_EQ(control<QTableView>("IndiEvGrid")->model()->index(0, 2).data().toString(),
              "Uppsala, Sweden");
    EXPECT_EQ(control<QListView>("TreeView2")->model()->rowCount(), 20);
    EXPECT_EQ(control<QLineEdit>("Text1(5)")->text(), "20");
    EXPECT_EQ(control<QLabel>("Label1(5)")->text(), "Husband");
    EXPECT_EQ(control<QLabel>("TreeView4")->text(), "Lars Erik Lindqvist");
    EXPECT_TRUE(button(3)->property("marked").toBool());  // events
    EXPECT_FALSE(button(0)->property("marked").toBool()); // no notes
    EXPECT_TRUE(button(6)->isEnabled());
    EXPECT_FALSE(button(13)->isEnabled()); // no child selected
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-panels-many-events-20-children")
                  .join(u"\n")
                  .toStdString(),
              "");

    // The current child is selected among the children; its buttons follow.
    panels->showIndi(5);
    EXPECT_EQ(control<QListView>("TreeView2")->currentIndex().row(), 2);
    EXPECT_TRUE(button(13)->isEnabled());
    EXPECT_TRUE(button(9)->isEnabled());
    EXPECT_EQ(control<QListView>("TreeView1")->currentIndex().row(), 0);

    panels->showIndi(2);
    EXPECT_TRUE(control<QLabel>("Frame1Caption")->text().endsWith(u" (LOCKED)"));
    EXPECT_FALSE(control<QLineEdit>("Text1(6)")->isEnabled());
    EXPECT_FALSE(button(15)->isEnabled());
    EXPECT_TRUE(button(29)->isEnabled()); // the restriction can still be lifted
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-panels-locked").join(u"\n").toStdString(), "");
}

TEST_F(RecordPanelsTest, AnEmptyProjectShowsEmptyDisabledPanels)
{
    panels->showLoaded(0, 0);
    EXPECT_EQ(panels->currentIndi(), 0);
    EXPECT_FALSE(control<QLineEdit>("Text1(6)")->isEnabled());
    EXPECT_FALSE(button(15)->isEnabled());
    EXPECT_FALSE(button(21)->isEnabled());
    EXPECT_EQ(control<QLineEdit>("Text1(5)")->text(), "");
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-panels-empty").join(u"\n").toStdString(), "");
}

TEST_F(RecordPanelsTest, RemovalsAskFirstAndNameThePartnerThatGoes)
{
    read(BigFamily());
    panels->showIndi(5); // a child is current; the husband is removed
    desktop.answers["Are you sure?"] = 7;
    button(6)->click();
    ASSERT_FALSE(desktop.calls.isEmpty());
    EXPECT_EQ(desktop.calls.last(),
              "message [Are you sure?] Family: Lars Erik Lindqvist + \u200EAnna Berg\r\n"
              "Individual: Lars Erik Lindqvist\r\n\r\n"
              "This action will remove this husband from the family.\r\n\r\nProceed? (4, 32)");
    EXPECT_EQ(editor->store.active().FamRecords[1].HusbandId, "I1");
    EXPECT_FALSE(editor->project.DataChanged);

    desktop.answers["Are you sure?"] = 6;
    button(6)->click();
    EXPECT_EQ(editor->store.active().FamRecords[1].HusbandId, "");
    EXPECT_NE(editor->store.active().IndiRecords[1].ChanRow, 0);
    EXPECT_EQ(editor->store.active().IndiRecords[5].ChanRow, 0);
    EXPECT_FALSE(button(6)->isEnabled());

    panels->selectChild(2);
    button(13)->click();
    EXPECT_EQ(control<QListView>("TreeView2")->model()->rowCount(), 19);
    EXPECT_EQ(control<QLineEdit>("Text1(5)")->text(), "19");
    consistent();
}

// A child goes only after Yes, and then the child and the family both carry the change.
TEST_F(RecordPanelsTest, ARemovedChildAndItsFamilyAreStampedChanged)
{
    read(BigFamily());
    const SlotTables& t = editor->store.active();
    desktop.answers["Are you sure?"] = 7;
    panels->selectChild(2);
    button(13)->click();
    EXPECT_EQ(control<QListView>("TreeView2")->model()->rowCount(), 20);
    EXPECT_EQ(t.IndiRecords[5].ChanRow, 0);
    EXPECT_EQ(t.FamRecords[1].ChanRow, 0);

    desktop.answers["Are you sure?"] = 6;
    panels->selectChild(2);
    button(13)->click();
    EXPECT_EQ(control<QListView>("TreeView2")->model()->rowCount(), 19);
    EXPECT_EQ(t.IndiRecords[5].FamcRows, "");
    EXPECT_NE(t.IndiRecords[5].ChanRow, 0);
    EXPECT_NE(t.FamRecords[1].ChanRow, 0);
    consistent();
}

// The ready line counts the records at every load of a panel, so a record just made shows in
// it; a dialog's confirmation outlasts the reload of its own command.
TEST_F(RecordPanelsTest, TheReadyLineCountsAtEveryPanelLoad)
{
    read(BigFamily());
    const auto status = [&] { return window->statusBox()->drawing().text; };
    editor->run.flags().processActive = false; // the read ran as the load would, then ended
    button(14)->click();
    EXPECT_EQ(status(), u"23 Individuals in 1 Family");
    panels->newFamily();
    EXPECT_EQ(status(), u"23 Individuals in 2 Families");

    panels->showIndi(1);
    dialogs.changes = true;
    dialogs.onOpen = [&](int) {
        window->StatusConfirm(QStringLiteral("Complementary association added to Eva Berg."));
        panels->holdStatusLine();
    };
    button(RecordPanels::AliasesButton)->click();
    EXPECT_EQ(status(), u"Complementary association added to Eva Berg.");
    panels->showIndi(2);
    EXPECT_EQ(status(), u"23 Individuals in 2 Families");
}

// "Male/Female Individual Frame Color": the person panel in the colour of the person's sex, and
// in the male colour for everyone with the option off; contrast leaves these colours alone.
TEST_F(RecordPanelsTest, ThePersonPanelTakesTheColourOfTheSexWhenTheOptionAsks)
{
    read("0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
         "0 @I1@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n"
         "0 @I2@ INDI\r\n1 NAME Anna /Berg/\r\n1 SEX F\r\n"
         "0 @I3@ INDI\r\n1 NAME Kim /Berg/\r\n0 TRLR\r\n");
    QFrame* frame = control<QFrame>("Frame1");
    const auto colour = [&](Row indi) {
        panels->showIndi(indi);
        return frame->palette().color(QPalette::Window);
    };
    const QColor male(219, 255, 254), female(255, 242, 242), unknown(235, 235, 235);
    editor->settings.InterfaceContrast = 5;
    editor->settings.SexFrameColours = 0;
    for (Row indi : {1, 2, 3})
        EXPECT_EQ(colour(indi), male) << indi;
    editor->settings.SexFrameColours = 1;
    panels->reload(); // as the Preferences' OK does
    EXPECT_EQ(frame->palette().color(QPalette::Window), unknown);
    const std::pair<Row, QColor> bySex[] = {{1, male}, {2, female}, {3, unknown}};
    for (const auto& [indi, expected] : bySex)
        EXPECT_EQ(colour(indi), expected) << indi;
    // A sex chosen in the panel recolours it at once.
    auto* sex = control<QComboBox>("Combo1");
    sex->setCurrentIndex(1);
    sex->activated(1); // as a choice in the list signals it
    EXPECT_EQ(frame->palette().color(QPalette::Window), female);
}

TEST_F(RecordPanelsTest, LinkNewMemberAndDialogButtons)
{
    read(BigFamily());
    panels->showIndi(4);
    button(16)->click(); // already a child
    EXPECT_TRUE(window->statusBox()->drawing().text.endsWith(u"is already a family member"))
        << window->statusBox()->drawing().text.toStdString();
    EXPECT_EQ(control<QListView>("TreeView2")->model()->rowCount(), 20);

    // The family states its twenty children; a new child raises the count without a word.
    editor->store.active().FamRecords[1].ChildCount = 20;
    window->StatusReady();
    button(14)->click(); // a new child takes the father's surname
    EXPECT_EQ(panels->currentIndi(), 23);
    EXPECT_EQ(control<QLineEdit>("Text1(1)")->text(), "Lindqvist");
    EXPECT_EQ(control<QLabel>("Frame1Caption")->text(), "Individual I23  (New Child)");
    EXPECT_EQ(window->focusWidget(), control<QLineEdit>("Text1(6)")); // the name comes next
    EXPECT_EQ(control<QListView>("TreeView2")->model()->rowCount(), 21);
    EXPECT_EQ(editor->store.active().FamRecords[1].ChildCount, 21);
    EXPECT_EQ(control<QLineEdit>("Text1(5)")->text(), "21");
    EXPECT_FALSE(window->statusBox()->drawing().text.contains(u"corrected"))
        << window->statusBox()->drawing().text.toStdString();
    // A stated count below the children found in the file is still corrected aloud.
    editor->store.active().FamRecords[1].ChildCount = 2;
    panels->showFam(1);
    EXPECT_EQ(window->statusBox()->drawing().text, "Count of children has been corrected.");
    EXPECT_EQ(editor->store.active().FamRecords[1].ChildCount, 21);
    panels->showIndi(23);

    button(0)->click();
    button(20)->click();
    EXPECT_EQ(dialogs.opened.mid(0, 2), QStringList({"0 I23", "20 E1"}));
    dialogs.changes = true;
    button(17)->click();
    EXPECT_NE(editor->store.active().FamRecords[1].ChanRow, 0);

    // The event editor marks the record only when the event came back different.
    panels->showIndi(1);
    const qint32 stamps = editor->store.active().ChanRecords.count();
    QTableView* grid = control<QTableView>("IndiEvGrid");
    Q_EMIT grid->doubleClicked(grid->model()->index(2, 0));
    EXPECT_EQ(editor->store.active().ChanRecords.count(), stamps);
    EXPECT_EQ(editor->store.active().IndiRecords[1].ChanRow, 0);
    dialogs.onEvent = [&](Row event) {
        EventRecord& e = editor->store.active().EventRecords[event];
        e.Date = u"1700";
        e.DisplayDate.clear(); // as the event editor leaves a changed date
        e.DateKey.clear();
    };
    Q_EMIT grid->doubleClicked(grid->model()->index(2, 0));
    EXPECT_NE(editor->store.active().IndiRecords[1].ChanRow, 0);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "1700");
    // The date heading puts the changed event first.
    Q_EMIT grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "1700");

    control<QLineEdit>("Text1(5)")->setText("40000");
    Q_EMIT control<QLineEdit>("Text1(5)")->editingFinished();
    EXPECT_EQ(editor->store.active().FamRecords[1].ChildCount, 21);
    consistent();
}

// The number of children: a count below the children listed, a number past the field and an
// emptied box are refused aloud and the record keeps its number, which the box shows again; a
// count from the list up is stored. Digits are taken however many are typed.
TEST_F(RecordPanelsTest, ChildCountsBelowTheListedChildrenAreRefusedAloud)
{
    read(BigFamily()); // twenty children
    editor->store.active().FamRecords[1].ChildCount = 20;
    panels->showFam(1);
    QLineEdit* box = control<QLineEdit>("Text1(5)");
    const struct {
        const char* typed;
        const char* message;
        qint16 stored;
    } cases[] = {
        {"3", "\"Number of children\" cannot be less than the number of children listed.", 20},
        {"99999", "The number of children must be a whole number from 0 to 32767.", 20},
        {"", "\"Number of children\" must be at least the number of children listed.", 20},
        {"25", nullptr, 25},
    };
    // A letter is dropped and told; the digits go in.
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("2x"));
    EXPECT_EQ(box->text(), "202");
    EXPECT_EQ(window->statusBox()->drawing().text, "Total must be a number");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        desktop.calls.clear();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        Q_EMIT box->editingFinished();
        EXPECT_EQ(editor->store.active().FamRecords[1].ChildCount, c.stored);
        EXPECT_EQ(box->text(), QString::number(c.stored));
        const QStringList told = desktop.calls.filter(QStringLiteral("message ["));
        if (c.message) {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].startsWith(QStringLiteral("message [Change Ignored] ") +
                                           QString::fromLatin1(c.message)))
                << told[0].toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
        }
    }
}

// A dialog behind a panel button begins its caption with the kind of record it belongs to,
// whatever command opened a dialog before.
TEST_F(RecordPanelsTest, ButtonDialogsAreCaptionedByTheirRecord)
{
    panels->setDialogs(&window->panelDialogs());
    read(BigFamily());
    panels->showIndi(1);
    QStringList titles;
    // Without notes yet, the list opens with the editor of a new note over it.
    const auto noteTitle = [&](int index, const char* shot) {
        editor->formStack.reset(QStringLiteral("Library")); // an earlier command's word
        whenModalShown<NoteEditor>(
            [this, &titles, shot](NoteEditor* note) {
                titles << note->windowTitle();
                if (shot) {
                    EXPECT_EQ(ShootWindow(note, shot), QStringList());
                }
                whenModalShown<RecordNotesDialog>(
                    [&titles](RecordNotesDialog* list) {
                        titles << list->windowTitle();
                        list->close();
                    },
                    window.get());
                note->close();
            },
            window.get());
        button(index)->click();
    };
    noteTitle(0, "AddNote-individual");
    noteTitle(20, nullptr);
    noteTitle(12, nullptr);
    noteTitle(28, nullptr);
    EXPECT_EQ(titles, QStringList({"Individual\u2022Notes\u2022New", "Individual\u2022Notes",
                                   "Family\u2022Notes\u2022New", "Family\u2022Notes",
                                   "Husband\u2022Notes\u2022New", "Husband\u2022Notes",
                                   "Wife\u2022Notes\u2022New", "Wife\u2022Notes"}));

    // An event opened from the grids: the record and the kind of event.
    titles.clear();
    for (const char* name : {"IndiEvGrid", "FamEvGrid"}) {
        whenModalShown<EventForm>(
            [&titles](EventForm* form) {
                titles << form->windowTitle();
                form->close();
            },
            window.get());
        QTableView* grid = control<QTableView>(name);
        Q_EMIT grid->doubleClicked(grid->model()->index(0, 0));
    }
    EXPECT_EQ(titles, QStringList({"Individual\u2022Event/Attribute\u2022Edit",
                                   "Family\u2022Event\u2022Edit"}));
}

// Every dialog behind a panel button closed with Cancel (each window that opens, a list or the
// editor of a new entry over it) leaves the records and the project as they were, also after a
// name was changed elsewhere earlier in the session; a change confirmed stamps the person.
TEST_F(RecordPanelsTest, PanelDialogsClosedWithCancelChangeNothing)
{
    panels->setDialogs(&window->panelDialogs());
    read(BigFamily());
    panels->showIndi(1);
    panels->selectChild(0);
    editor->store.changes().flag(ChangeKind::PersonalNames) = true; // an earlier rename
    const struct {
        int button;
        const char* what;
    } buttons[] = {{15, "names"},           {7, "aliases"},
                   {4, "associates"},       {0, "person's notes"},
                   {20, "family's notes"},  {12, "husband's notes"},
                   {28, "wife's notes"},    {11, "child's notes"},
                   {1, "person's sources"}, {19, "family's sources"},
                   {2, "person's media"},   {18, "family's media"},
                   {3, "person's events"},  {17, "family's events"},
                   {25, "find a husband"},  {26, "find a wife"},
                   {27, "find a child"},    {29, "person's change"},
                   {30, "family's change"}, {8, "child's pedigree"},
                   {35, "researchers"},     {36, "submitters"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.what);
        ASSERT_TRUE(button(b.button)->isEnabled());
        // A button that opens nothing would pass the checks below: each must open a window.
        int closed = 0;
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&closed] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                ++closed;
            }
        });
        cancel.start(5);
        button(b.button)->click();
        cancel.stop();
        EXPECT_GE(closed, 1);
        EXPECT_EQ(editor->store.active().IndiRecords[1].ChanRow, 0);
        EXPECT_EQ(editor->store.active().FamRecords[1].ChanRow, 0);
        EXPECT_FALSE(editor->project.DataChanged);
    }

    // A name changed and confirmed in the list stamps the person.
    const auto press = [](QWidget* dialog, int index) {
        dialog->findChild<QPushButton*>(QStringLiteral("Command2(%1)").arg(index))->click();
    };
    whenModalShown<NamesDialog>(
        [&](NamesDialog* names) {
            whenModalShown<NameDialog>(
                [&](NameDialog* name) {
                    name->findChild<QLineEdit*>(QStringLiteral("Text1(6)"))->setText("Lasse");
                    press(name, 0);
                    press(names, 0);
                },
                window.get());
            press(names, PartListDialog::Edit);
        },
        window.get());
    button(15)->click();
    EXPECT_EQ(control<QLineEdit>("Text1(6)")->text(), "Lasse");
    EXPECT_NE(editor->store.active().IndiRecords[1].ChanRow, 0);
    EXPECT_TRUE(editor->project.DataChanged);
    consistent();
}

// The event grids share their width 25 : 34 : the rest at every size of the window, the first
// one included, so that a whole date reads in its column.
TEST_F(RecordPanelsTest, EventGridColumnsFollowTheGridsWidth)
{
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("dates.ged",
                               "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
                               "0 @I1@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n1 BIRT\r\n"
                               "2 DATE 22 NOV 1850\r\n2 PLAC Uppsala\r\n1 FAMS @F1@\r\n"
                               "0 @I2@ INDI\r\n1 NAME Anna /Berg/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                               "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n"
                               "2 DATE 14 SEP 1875\r\n0 TRLR\r\n"));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    QCoreApplication::processEvents();
    const auto check = [&](const char* name) {
        SCOPED_TRACE(name);
        auto* grid = control<QTableView>(name);
        ASSERT_NE(grid, nullptr);
        const QHeaderView* header = grid->horizontalHeader();
        const double v = grid->viewport()->width() + 1;
        // Their shares of the width, but never narrower than their heads.
        EXPECT_NEAR(header->sectionSize(0), std::max(v * 0.25, 1.0 * header->sectionSizeHint(0)),
                    1);
        EXPECT_NEAR(header->sectionSize(1), std::max(v * 0.34, 1.0 * header->sectionSizeHint(1)),
                    1);
        EXPECT_NEAR(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2), v, 1);
        const QString date = grid->model()->index(0, 1).data().toString();
        const int margins =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        EXPECT_GE(header->sectionSize(1), grid->fontMetrics().horizontalAdvance(date) + margins)
            << date.toStdString();
    };
    check("IndiEvGrid");
    check("FamEvGrid");
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-event-grid-dates"), QStringList());
    window->resize(window->size() + QSize(300, 0));
    QCoreApplication::processEvents();
    check("IndiEvGrid");
    check("FamEvGrid");
}

TEST_F(RecordPanelsTest, EventGridsSwitchDescriptionsHideAndRefreshTheListYears)
{
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile(
        "years.ged", "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
                     "0 @I1@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1850\r\n"
                     "2 PLAC Uppsala\r\n1 OCCU Farmer\r\n2 PLAC Enkoping\r\n1 FAMS @F1@\r\n"
                     "0 @I2@ INDI\r\n1 NAME Anna /Berg/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                     "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 1875\r\n"
                     "0 TRLR\r\n"));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    panels->setDialogs(&dialogs);
    panels->showIndi(1);
    panels->showFam(1);
    QTableView* grid = control<QTableView>("IndiEvGrid");
    const QAbstractItemModel* events = grid->model();
    ASSERT_EQ(events->rowCount(), 2);
    // The third heading switches between places and descriptions; the family grid has no switch.
    grid->selectRow(1);
    Q_EMIT grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(events->headerData(2, Qt::Horizontal).toString(), "Description");
    EXPECT_EQ(events->index(1, 2).data().toString(), "Farmer");
    EXPECT_EQ(grid->currentIndex().row(), 1);
    panels->showIndi(1); // the choice holds for the run
    EXPECT_EQ(events->index(1, 2).data().toString(), "Farmer");
    Q_EMIT grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(events->headerData(2, Qt::Horizontal).toString(), "Place");
    EXPECT_EQ(events->index(1, 2).data().toString(), "Enkoping");

    // After the birth or the marriage was opened, the record list shows their years afresh.
    const auto year = [&](ListKind kind, const char* id) {
        const Row line = ListLineOf(editor->store, kind, QString::fromLatin1(id));
        return ListLines(editor->store, kind)[size_t(line)].BirthYear.toString();
    };
    ASSERT_EQ(year(ListKind::Individuals, "I1"), "1850");
    dialogs.onEvent = [&](Row event) {
        EventRecord& e = editor->store.active().EventRecords[event];
        e.Date = e.Tag == u"BIRT" ? u"1851" : u"1876";
        e.DisplayDate.clear();
        e.DateKey.clear();
    };
    Q_EMIT grid->doubleClicked(events->index(0, 0));
    EXPECT_EQ(year(ListKind::Individuals, "I1"), "1851");
    const QAbstractItemModel* list = control<QTableView>("IndiGrid")->model();
    const Row line = ListLineOf(editor->store, ListKind::Individuals, u"I1");
    EXPECT_EQ(list->index(int(line) - 1, 2).data().toString(), "1851");
    // The married status follows the dated marriage, as the editor's save makes it follow, and
    // the list is not offered beside it.
    editor->store.active().FamRecords[1].Married = -1;
    dialogs.onEvent = [&](Row event) {
        EventRecord& e = editor->store.active().EventRecords[event];
        e.Date = u"1876";
        e.DisplayDate.clear();
        e.DateKey.clear();
        FollowMarriageEvents(editor->store, 1);
    };
    QTableView* famGrid = control<QTableView>("FamEvGrid");
    Q_EMIT famGrid->doubleClicked(famGrid->model()->index(0, 0));
    EXPECT_EQ(year(ListKind::Families, "F1"), "1876");
    EXPECT_EQ(editor->store.active().FamRecords[1].Married, 1);
    EXPECT_EQ(control<QComboBox>("Combo3")->currentIndex(), 0);
    EXPECT_FALSE(control<QComboBox>("Combo3")->isEnabled());

    // A right click on a grid hides it.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(grid->isHidden());
    EXPECT_EQ(editor->settings.ShowIndiEvents, 0);
    QTest::mouseClick(famGrid->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(famGrid->isHidden());
    consistent();
}

// An edit made anywhere (a dialog, a check window's repair, a merge) reaches at once every list
// that shows its records: the record list's lines, the bookmarks and the panels; a Cancel takes
// them back. An edit of the panels' own reaches the lines they do not show themselves (the
// family's line loses the husband taken out of the family).
TEST_F(RecordPanelsTest, EditsReachEveryListThatShowsTheirRecords)
{
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("edits.ged",
                               "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
                               "0 @I1@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
                               "0 @I2@ INDI\r\n1 NAME Anna /Berg/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                               "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n"));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    panels->setDialogs(&dialogs);
    window->showRecord(ListKind::Individuals, 1, true);
    window->bookmarks()->press(PinnedListView::AddIndividual);
    window->showRecord(ListKind::Families, 1, true);
    window->bookmarks()->press(PinnedListView::AddFamily);
    ASSERT_EQ(editor->lists.BookmarkItems.size(), 2);
    const auto familyLine = [&] {
        const Row line = ListLineOf(editor->store, ListKind::Families, u"F1");
        return ListLines(editor->store, ListKind::Families)[size_t(line)];
    };
    const auto rename = [&](EditScope& scope, const char* given) {
        RecordEditing edits(editor->store, editor->project);
        NameParts parts;
        parts.given = QString::fromLatin1(given);
        parts.surname = QStringLiteral("Berg");
        ASSERT_TRUE(edits.SetNameParts(1, parts));
        scope.commit();
    };
    const auto showsEverywhere = [&](const char* given) {
        SCOPED_TRACE(given);
        EXPECT_EQ(control<QLineEdit>("Text1(6)")->text(), given);
        EXPECT_TRUE(control<QLabel>("TreeView4")->text().contains(QLatin1String(given)));
        EXPECT_TRUE(familyLine().GivenText.view().contains(QLatin1String(given)));
        for (const QString& bookmark : editor->lists.BookmarkItems)
            EXPECT_TRUE(bookmark.contains(QLatin1String(given))) << bookmark.toStdString();
        const QAbstractItemModel* bookmarks = control<QListView>("TreeView6")->model();
        ASSERT_EQ(bookmarks->rowCount(), 2);
        EXPECT_TRUE(bookmarks->index(0, 0).data().toString().contains(QLatin1String(given)));
    };
    {
        EditScope repair(editor->store);
        rename(repair, "Lasse");
    }
    showsEverywhere("Lasse");
    {
        EditScope dialog(editor->store);
        {
            EditScope names(editor->store, &dialog);
            rename(names, "Lars-Erik");
        }
        showsEverywhere("Lars-Erik"); // a confirmed dialog over another one shows at once
        dialog.rollback();
    }
    showsEverywhere("Lasse");

    desktop.answers["Are you sure?"] = 6;
    button(6)->click(); // the husband leaves the family
    EXPECT_TRUE(familyLine().GivenText.isEmpty());
    EXPECT_FALSE(editor->lists.BookmarkItems[1].contains(u"Lasse"));
    consistent();
}

TEST_F(RecordPanelsTest, RecordActionsCreateAndDelete)
{
    // Without a project there is nothing to add records to.
    read(BigFamily());
    EXPECT_FALSE(control<QPushButton>("Command4(4)")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("Command4(7)")->isEnabled());
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("big.ged", BigFamily()));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    window->recordPanels()->showIndi(1);
    window->recordPanels()->showFam(1);
    EXPECT_TRUE(control<QPushButton>("Command4(4)")->isEnabled());
    desktop.answers["Are you sure?"] = 6;
    control<QPushButton>("Command4(5)")->click();
    EXPECT_TRUE(editor->store.active().IndiRecords[1].Deleted);
    EXPECT_EQ(panels->currentIndi(), 2);
    EXPECT_EQ(control<QLabel>("TreeView4")->text(), "");
    control<QPushButton>("Command4(6)")->click();
    EXPECT_EQ(panels->currentFam(), 0);
    control<QPushButton>("Command4(7)")->click();
    EXPECT_EQ(editor->store.active().FamRecords[panels->currentFam()].Id, "F2");
    EXPECT_TRUE(control<QComboBox>("Combo3")->isEnabled()); // no marriage event settles it
    control<QPushButton>("Command4(4)")->click();
    EXPECT_EQ(editor->store.active().IndiRecords[panels->currentIndi()].Id, "I23");
    consistent();
}

} // namespace
} // namespace rw::testing

namespace rw::testing {
namespace {

TEST_F(RecordPanelsTest, ADeletedPersonLeavesTheHistoryAndTheBookmarks)
{
    read(BigFamily());
    desktop.answers["Are you sure?"] = 6;
    // Shown in turn: child 3, child 4, child 3 again, then child 4; both carry a bookmark.
    for (const char* id : {"I3", "I4", "I3", "I4"})
        window->showRecord(ListKind::Individuals,
                           editor->store.GetITableInd(QString::fromLatin1(id)), true);
    window->bookmarks()->press(PinnedListView::AddIndividual);
    editor->lists.ToDoItems << editor->lists.BookmarkItems.front() + " - ask the parish";
    window->showRecord(ListKind::Individuals, editor->store.GetITableInd(u"I3"), true);
    window->bookmarks()->press(PinnedListView::AddIndividual);
    window->showRecord(ListKind::Individuals, editor->store.GetITableInd(u"I4"), true);
    ASSERT_EQ(editor->lists.BookmarkItems.size(), 2);

    control<QPushButton>("Command4(5)")->click(); // delete child 4
    EXPECT_TRUE(editor->store.active().IndiRecords[editor->store.GetITableInd(u"I3")].Id == u"I3");
    // The history lost every entry of child 4 and merged the two child 3 entries left beside
    // each other: child 3 is shown next.
    EXPECT_EQ(editor->histories.individuals.entries().size(), 1u);
    EXPECT_EQ(panels->currentIndi(), editor->store.GetITableInd(u"I3"));
    ASSERT_EQ(editor->lists.BookmarkItems.size(), 1);
    EXPECT_TRUE(editor->lists.BookmarkItems[0].endsWith(u"[I3]"));
    // The to-do of child 4 is not its bare entry, so it stays.
    EXPECT_EQ(editor->lists.ToDoItems.size(), 1);
    consistent();
}

TEST_F(RecordPanelsTest, ThePersonPanelShowsThePrimaryPictureAndFollowsANewFile)
{
    QImage red(120, 80, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("red.png")));
    QImage blue(60, 90, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(dir.filePath("blue.png")));
    read("0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
         "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n1 OBJE\r\n2 FILE " +
         dir.filePath("red.png").toUtf8() +
         "\r\n2 _PRIM Y\r\n0 @I2@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n0 @I3@ INDI\r\n"
         "1 NAME Eva /Berg/\r\n1 SEX F\r\n0 @I4@ INDI\r\n1 NAME Kim /Berg/\r\n0 TRLR\r\n");
    auto* picture = control<QLabel>("Picture2(0)");
    const QImage shown = picture->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_LE(shown.width(), picture->width());
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::red));

    // Without a picture, the blank picture of the person's sex.
    for (const auto& [indi, blank] :
         {std::pair{2, "man.gif"}, {3, "woman.gif"}, {4, "unknown.gif"}}) {
        panels->showIndi(indi);
        const QImage expected(rw::test::SourceDataPath("/") + QLatin1String(blank));
        ASSERT_FALSE(expected.isNull()) << blank;
        const QImage seen = picture->pixmap().toImage();
        ASSERT_FALSE(seen.isNull()) << blank;
        EXPECT_EQ(seen.pixel(seen.width() / 2, seen.height() / 3),
                  expected.scaled(seen.size()).pixel(seen.width() / 2, seen.height() / 3))
            << blank;
    }

    // The record names another file: the cache does not answer with the old picture.
    editor->store.active().MediaRecords[1].File = dir.filePath("blue.png");
    panels->showIndi(1);
    const QImage now = picture->pixmap().toImage();
    ASSERT_FALSE(now.isNull());
    EXPECT_EQ(QColor(now.pixel(now.width() / 2, now.height() / 2)), QColor(Qt::blue));
}

// With the thumbnail cache on (CATH 1) the panel reads a picture through the project's
// thumbnail file, made once: the whole picture, or its cut-out, fitted into 200 x 200. A small
// picture is its own thumbnail, and with the cache off nothing is written.
TEST_F(RecordPanelsTest, ThePersonPanelShowsPicturesThroughTheThumbnailCache)
{
    QImage halves(800, 400, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 400; ++y)
        for (int x = 400; x < 800; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(halves.save(dir.filePath("halves.png")));
    QImage small(120, 80, QImage::Format_RGB32);
    small.fill(Qt::green);
    ASSERT_TRUE(small.save(dir.filePath("small.png")));
    editor->project.ProjectFolder = dir.filePath("project") + u'/';
    const QString thumbnails = editor->project.ProjectFolder + "Image Cache/Thumbnails";
    const auto thumbnailFiles = [&] { return QDir(thumbnails).entryList(QDir::Files, QDir::Name); };
    const auto person = [&](const QByteArray& file, const QByteArray& crop) {
        return "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n1 OBJE\r\n2 FILE " +
               dir.filePath(QString::fromLatin1(file)).toUtf8() + "\r\n2 _PRIM Y\r\n" + crop;
    };
    const QByteArray head = "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n";
    const QByteArray cutBlue = "2 _POSITION 450 50 750 350\r\n"; // the blue half's middle
    struct Case {
        const char* what;
        qint16 cacheOn;
        QByteArray file, crop;
        QRgb seen; // a quarter across the picture shown
        int files; // in the thumbnail folder afterwards
        QSize thumbnail;
    };
    const Case cases[] = {
        {"cache off", 0, "halves.png", {}, qRgb(255, 0, 0), 0, {}},
        {"whole picture", 1, "halves.png", {}, qRgb(255, 0, 0), 1, {200, 100}},
        {"cut-out", 1, "halves.png", cutBlue, qRgb(0, 0, 255), 2, {200, 200}},
        {"small picture", 1, "small.png", {}, qRgb(0, 255, 0), 2, {}},
    };
    QStringList before;
    for (const Case& c : cases) {
        editor->settings.CacheThumbnails = c.cacheOn;
        read(head + person(c.file, c.crop) + "0 TRLR\r\n");
        window->familyTree()->thumbnails().reset();
        panels->showIndi(1);
        const QImage shown = control<QLabel>("Picture2(0)")->pixmap().toImage();
        ASSERT_FALSE(shown.isNull()) << c.what;
        // A quarter across: red in the whole picture, blue in the cut-out of the right half.
        const QColor seen(shown.pixel(shown.width() / 4, shown.height() / 2));
        EXPECT_LT(std::abs(seen.red() - qRed(c.seen)) + std::abs(seen.green() - qGreen(c.seen)) +
                      std::abs(seen.blue() - qBlue(c.seen)),
                  40)
            << c.what;
        const QStringList files = thumbnailFiles();
        ASSERT_EQ(files.size(), c.files) << c.what;
        if (c.thumbnail.isValid()) {
            QStringList made = files;
            for (const QString& f : before)
                made.removeOne(f);
            ASSERT_EQ(made.size(), 1) << c.what;
            EXPECT_TRUE(made.front().startsWith("halves_")) << c.what;
            EXPECT_EQ(QImage(QDir(thumbnails).filePath(made.front())).size(), c.thumbnail)
                << c.what;
        }
        before = files;
        if (c.crop.size()) {
            EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-panel-thumbnail-cutout"), QStringList());
        }
    }
}

} // namespace
} // namespace rw::testing
