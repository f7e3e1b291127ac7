// The check windows offscreen over the project that holds every case of the checks: each window
// lists its check's rows and passes the geometry check, the repairs leave their rows, Cancel puts
// every record back while OK keeps and marks the changes, an empty check says so, a failed scan
// opens no window, and All Of The Above counts the checks it started.
#include "WeaveTestSupport.h"

#include "checks/CheckScans.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/FieldList.h"
#include "support/TestPaths.h"
#include "ui/base/Controls.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/main/CheckCommands.h"
#include "ui/weave/main/PersonDialogOpeners.h"
#include "ui/weave/media/MediaPickers.h"
#include "ui/weave/media/MediaPreview.h"
#include "ui/weave/records/ReferencesDialog.h"
#include "weave/PinnedLists.h"
#include "weave/RecordList.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <atomic>
#include <stdexcept>

namespace rw::testing {
namespace {

const QString EveryCase = rw::test::FixturePath("/checks/every-case.ged");

template <class R> std::vector<R> Copy(const RecordTable<R>& table)
{
    std::vector<R> out;
    for (Row r = 1; r <= table.count(); ++r)
        out.push_back(table[r]);
    return out;
}

template <class R> QStringList Differences(const RecordTable<R>& table, const std::vector<R>& was)
{
    QStringList rows;
    if (table.count() != Row(was.size()))
        rows << QStringLiteral("count");
    for (Row r = 1; r <= std::min(table.count(), Row(was.size())); ++r)
        if (!FieldsEqual(table[r], was[size_t(r - 1)], 0))
            rows << QString::number(r);
    return rows;
}

QStringList Findings(RecordStore& store)
{
    QStringList out;
    for (const StoreFinding& f : CheckStoreInvariants(store))
        out << f.text;
    return out;
}

// The tables the check windows change, as they were.
struct Tables {
    std::vector<EventRecord> events;
    std::vector<IndiRecord> indis;
    std::vector<FamRecord> fams;
    std::vector<NameRecord> names;
    std::vector<NoteRecord> notes;
    explicit Tables(const SlotTables& t)
        : events(Copy(t.EventRecords)), indis(Copy(t.IndiRecords)), fams(Copy(t.FamRecords)),
          names(Copy(t.NameRecords)), notes(Copy(t.NoteRecords))
    {
    }
    QStringList changed(const SlotTables& t) const
    {
        QStringList out;
        const auto add = [&](const char* table, const QStringList& rows) {
            if (!rows.isEmpty())
                out << QString::fromLatin1(table) + u' ' + rows.join(u',');
        };
        add("events", Differences(t.EventRecords, events));
        add("individuals", Differences(t.IndiRecords, indis));
        add("families", Differences(t.FamRecords, fams));
        add("names", Differences(t.NameRecords, names));
        add("notes", Differences(t.NoteRecords, notes));
        return out;
    }
};

// The record dialogs' openers outlive the window that fills them.
struct WithDialogOpeners {
    RecordDialogOpeners openers;
};

class CheckWindowTest : public WithDialogOpeners, public WeaveTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startOverFixture()); }
    // A fresh editor over the fixture, with the check commands of its window and the record
    // dialogs they open (the repository and submitter editors, the References window).
    void startOverFixture(const QString& gedcom = EveryCase)
    {
        checks.reset();
        openers = {};
        startEditor({}, &openers);
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(gedcom));
        editor->project.ProjectFile = gedcom;
        RegisterRepositoryDialogs(openers, *windows);
        checks = std::make_unique<CheckCommands>(*window, *windows);
        checks->services().askToDo = [](bool) { return std::optional<QString>(); };
    }
    // Runs the check with the window driven by drive.
    bool open(CheckId id, const std::function<void(CheckWindow&)>& drive)
    {
        checks->onWindowShown = drive;
        return checks->runCheck(id);
    }
    QStringList messages() const { return desktop.calls.filter(QStringLiteral("message")); }
    SlotTables& tables() { return editor->store.active(); }

    std::unique_ptr<CheckCommands> checks;
};

TEST_F(CheckWindowTest, EveryCheckListsItsRowsAndFitsTheScreen)
{
    for (int c = 0; c < int(CheckId::Count); ++c) {
        const CheckId id = CheckId(c);
        const std::vector<CheckRow> expected = checks->scan(id);
        ASSERT_FALSE(expected.empty()) << CheckName(id).toStdString();
        bool shown = false;
        open(id, [&](CheckWindow& w) {
            shown = true;
            EXPECT_EQ(w.grid()->model()->rowCount(), int(expected.size()));
            EXPECT_TRUE(w.frame()->title().endsWith(QStringLiteral(" (%1)").arg(expected.size()) +
                                                    PlanOf(id).afterCount));
            EXPECT_FALSE(w.findChild<QWidget*>("cmdStopCycle")->isVisible());
            // Captioned as the list, stacked as one finding for the windows it opens.
            EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("\u2022") +
                                                 QString::fromLatin1(PlanOf(id).captionWord)))
                << w.windowTitle().toStdString();
            if (id == CheckId::MissingFiles) {
                EXPECT_EQ(w.windowTitle(), QStringLiteral("Validate\u2022Missing Files"));
            }
            w.highlightRow(1);
            const QStringList problems =
                ShootWindow(&w, QStringLiteral("CheckWindow-") + CheckName(id));
            EXPECT_TRUE(problems.isEmpty())
                << CheckName(id).toStdString() << ": " << problems.join(u'\n').toStdString();
            w.cancelDialog();
        });
        EXPECT_TRUE(shown) << CheckName(id).toStdString();
    }
    EXPECT_TRUE(messages().isEmpty());
}

// The frame is painted in the colour of what the window lists, lightened by the contrast
// preference as every dialog's frame is; the window's own background is not.
TEST_F(CheckWindowTest, EachFrameTakesTheColourOfWhatItLists)
{
    const struct {
        CheckId check;
        ColourValue ColourScheme::*colour;
    } cases[] = {{CheckId::ImprobableDates, &ColourScheme::PlaceColor},
                 {CheckId::IndividualNames, &ColourScheme::IndiColor},
                 {CheckId::MissingFiles, &ColourScheme::MediaColor},
                 {CheckId::UnreferencedNotes, &ColourScheme::NoteColor},
                 {CheckId::UncitedSources, &ColourScheme::SourceColor},
                 {CheckId::UncitedRepositories, &ColourScheme::RepoColor},
                 {CheckId::EmptyFamilies, &ColourScheme::FamColor}};
    editor->settings.InterfaceContrast = 3;
    const ColourScheme scheme = SetRTWVColors(3);
    for (const auto& c : cases) {
        open(c.check, [&](CheckWindow& w) {
            EXPECT_EQ(w.frame()->palette().color(QPalette::Window),
                      ColourToQColor(scheme.*c.colour))
                << CheckName(c.check).toStdString();
            EXPECT_EQ(w.palette().color(QPalette::Window), ColourToQColor(scheme.FormBackColor));
            w.cancelDialog();
        });
    }
}

// Each repair the windows offer, on the fixture's rows: the rows it repairs leave the grid.
struct Repair {
    CheckId check;
    CheckAction action;
    int row; // the highlighted row
};
const Repair Repairs[] = {
    {CheckId::NonEvents, CheckAction::Happened, 1},
    {CheckId::DateFormats, CheckAction::AcceptAll, 0},
    {CheckId::EventAges, CheckAction::Accept, 1},
    {CheckId::AddAges, CheckAction::AcceptAll, 0},
    {CheckId::IndividualNames, CheckAction::AcceptAll, 0},
    {CheckId::UnspecifiedSex, CheckAction::Male, 1},
    {CheckId::UnspecifiedSex, CheckAction::Female, 1},
    {CheckId::PartnershipSexes, CheckAction::MaleFemale, 3},
    {CheckId::PartnershipSexes, CheckAction::Swap, 2},
    {CheckId::UnmarriedPartners, CheckAction::Married, 1},
    {CheckId::UnmarriedPartners, CheckAction::NotMarried, 1},
    {CheckId::UnmarriedPartners, CheckAction::AllMarried, 0},
    {CheckId::EmptyFamilies, CheckAction::RemoveFamily, 1},
    {CheckId::UnreferencedNotes, CheckAction::Delete, 1},
    {CheckId::UncitedSources, CheckAction::Delete, 1},
    {CheckId::UncitedRepositories, CheckAction::Delete, 2},
    {CheckId::UnreferencedSubmitters, CheckAction::Delete, 1},
};

TEST_F(CheckWindowTest, CancelPutsBackEveryRepairAndOkKeepsAndMarksThem)
{
    // The fixture holds faults of its own on purpose; a repair adds none.
    const QStringList fixtureFindings = Findings(editor->store);
    for (const bool confirm : {false, true}) {
        for (const Repair& repair : Repairs) {
            const std::string name = CheckName(repair.check).toStdString() + " " +
                                     std::to_string(int(repair.action)) +
                                     (confirm ? " OK" : " Cancel");
            std::unique_ptr<Tables> before;
            int listed = 0;
            editor->project.DataChanged = false;
            open(repair.check, [&](CheckWindow& w) {
                before = std::make_unique<Tables>(tables());
                const int rows = listed = w.grid()->model()->rowCount();
                w.highlightRow(repair.row);
                PictureButton* button = w.button(repair.action);
                ASSERT_TRUE(button && button->isEnabled()) << name;
                button->click();
                // Not Married keeps its row with the new status; the others repair theirs.
                if (repair.action == CheckAction::NotMarried)
                    EXPECT_EQ(w.grid()->model()->index(0, 2).data().toString(), u"Not Married")
                        << name;
                else
                    EXPECT_LT(w.grid()->model()->rowCount(), rows) << name;
                if (confirm)
                    w.findChild<QPushButton*>("Command2(0)")->click();
                else
                    w.cancelDialog();
            });
            ASSERT_TRUE(before) << name;
            const QStringList changed = before->changed(tables());
            EXPECT_EQ(changed.isEmpty(), !confirm)
                << name << ": " << changed.join(u' ').toStdString();
            EXPECT_EQ(editor->project.DataChanged, confirm) << name;
            EXPECT_EQ(Findings(editor->store), fixtureFindings) << name;
            if (confirm) {
                // The next opening finds the repaired rows gone.
                if (repair.action != CheckAction::NotMarried) {
                    EXPECT_LT(int(checks->scan(repair.check).size()), listed) << name;
                }
                ASSERT_NO_FATAL_FAILURE(startOverFixture());
            }
        }
    }
}

TEST_F(CheckWindowTest, RepairingRowsMovesTheHighlightAndRowButtonsFollowIt)
{
    open(CheckId::UnspecifiedSex, [&](CheckWindow& w) {
        ASSERT_EQ(w.grid()->model()->rowCount(), 3);
        EXPECT_FALSE(w.button(CheckAction::Male)->isEnabled()); // no row selected yet
        w.highlightRow(3);
        w.run(CheckAction::Male); // the last row: the new last row takes the highlight
        EXPECT_EQ(w.highlightedRow(), 2);
        w.highlightRow(1);
        w.run(CheckAction::Female); // the next row moves into the place
        EXPECT_EQ(w.highlightedRow(), 1);
        w.run(CheckAction::Female); // the only row: the window stays open, empty
        EXPECT_EQ(w.grid()->model()->rowCount(), 0);
        EXPECT_EQ(w.highlightedRow(), 0);
        EXPECT_FALSE(w.button(CheckAction::Female)->isEnabled());
        EXPECT_TRUE(w.isVisible());
        w.cancelDialog();
    });
    // A date without a recommendation cannot take one.
    open(CheckId::DateFormats, [&](CheckWindow& w) {
        w.highlightRow(3);
        EXPECT_FALSE(w.button(CheckAction::Accept)->isEnabled());
        EXPECT_TRUE(w.button(CheckAction::AcceptAll)->isEnabled());
        w.highlightRow(1);
        EXPECT_TRUE(w.button(CheckAction::Accept)->isEnabled());
        // A letter no row begins with beeps and keeps the highlight; "S" finds row 3.
        QTest::keyClick(w.grid(), Qt::Key_Q);
        EXPECT_EQ(w.highlightedRow(), 1);
        QTest::keyClick(w.grid(), Qt::Key_S);
        EXPECT_EQ(w.highlightedRow(), 3);
        // The wheel moves the highlight and stops at either end; with Shift, or with the
        // preference to scroll, it scrolls instead.
        const auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers = {}) {
            const QPointF at(10, 10);
            QWheelEvent event(at, w.grid()->viewport()->mapToGlobal(at), {}, {0, -120 * notches},
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w.grid()->viewport(), &event);
            return w.highlightedRow();
        };
        EXPECT_EQ(wheel(1), 3);
        EXPECT_EQ(wheel(-1), 2);
        EXPECT_EQ(wheel(-1), 1);
        EXPECT_EQ(wheel(-1), 1);
        EXPECT_EQ(wheel(1, Qt::ShiftModifier), 1);
        editor->settings.WheelScrollMode = 1;
        EXPECT_EQ(wheel(1), 1);
        w.cancelDialog();
    });
}

TEST_F(CheckWindowTest, AnEmptyCheckSaysSoAndAFailedScanOpensNoWindow)
{
    bool shown = false;
    checks->scan = [](CheckId) { return std::vector<CheckRow>(); };
    EXPECT_TRUE(open(CheckId::NonEvents, [&](CheckWindow&) { shown = true; }));
    EXPECT_FALSE(shown);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0],
              QStringLiteral("message [Validate\u2022Non-Events] No exceptions found. (0, 64)"));

    checks->scan = [](CheckId) -> std::vector<CheckRow> { throw std::runtime_error("disk"); };
    EXPECT_FALSE(open(CheckId::ImprobableDates, [&](CheckWindow&) { shown = true; }));
    EXPECT_FALSE(shown);
    EXPECT_EQ(run.errorReporter().unexpectedCount(), 1);
}

TEST_F(CheckWindowTest, AllOfTheAboveRunsTheChecksInTurnUntilStopCycle)
{
    QStringList opened;
    checks->onWindowShown = [&](CheckWindow& w) {
        opened << w.objectName();
        EXPECT_TRUE(w.findChild<QWidget*>("cmdStopCycle")->isVisible());
        if (opened.size() < 3) {
            w.cancelDialog();
            return;
        }
        EXPECT_EQ(ShootWindow(&w, QStringLiteral("CheckWindow-in-the-run")), QStringList());
        w.stopCycle();
    };
    EXPECT_EQ(checks->runAll(), 3);
    EXPECT_EQ(opened, QStringList({"NonEvents", "NonDates", "ImprobDates"}));
    EXPECT_EQ(messages().last(), QStringLiteral("message [Validations Teminated] 3 of 16 "
                                                "validations completed. (0, 64)"));
    EXPECT_FALSE(checks->cycleRunning());

    opened.clear();
    checks->onWindowShown = [&](CheckWindow& w) {
        opened << w.objectName();
        w.cancelDialog();
    };
    EXPECT_EQ(checks->runAll(), 16);
    EXPECT_EQ(opened.size(), 16);
    EXPECT_EQ(messages().last(),
              QStringLiteral("message [Validations Complete] 16 validations completed. (0, 64)"));
}

// The record editor's OK is its own: Cancel of the check window puts back the check's repairs,
// never half of what the editor wrote (the event with links the editor made elsewhere).
TEST_F(CheckWindowTest, EditOpensTheEventEditorAndCancelKeepsWhatItConfirmed)
{
    Row edited = 0;
    window->panelDialogs().setEventEditor([&](Row event, const QString& ownerKey) {
        edited = event;
        EXPECT_EQ(ownerKey, u'I' + QString::number(editor->store.GetITableInd(u"I11")));
        tables().EventRecords[event].Date = QStringLiteral("1900");
    });
    Row repaired = 0;
    open(CheckId::DateFormats, [&](CheckWindow& w) {
        ASSERT_EQ(w.grid()->model()->rowCount(), 3);
        w.highlightRow(1);
        w.run(CheckAction::Accept);
        repaired = checks->scan(CheckId::DateFormats).size() == 2 ? 1 : 0;
        ASSERT_EQ(w.grid()->model()->rowCount(), 2);
        w.highlightRow(2); // "sometime soon": no recommendation, but the editor can mend it
        ASSERT_TRUE(w.button(CheckAction::Edit)->isEnabled());
        const QPoint cell = w.grid()->visualRect(w.grid()->model()->index(1, 0)).center();
        QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(w.grid()->viewport(), Qt::LeftButton, {}, cell);
        EXPECT_EQ(w.grid()->model()->rowCount(), 1);
        w.cancelDialog();
    });
    ASSERT_GT(edited, 0);
    EXPECT_EQ(repaired, 1);
    EXPECT_EQ(tables().EventRecords[edited].Date, u"1900");
    EXPECT_TRUE(editor->project.DataChanged);
    // The check's own repair went back.
    EXPECT_EQ(checks->scan(CheckId::DateFormats).size(), 2u);
}

// The main window's record list follows the names the check repaired once they are kept, as a
// list built afresh shows them.
TEST_F(CheckWindowTest, TheRecordListFollowsTheRepairsItKeeps)
{
    ASSERT_TRUE(LoadIndiList(editor->display, editor->recordList));
    const auto names = [this] {
        QStringList lines;
        for (const IndLisRow& line : editor->store.IndLisRows)
            lines << line.GivenText.toString() + u'/' + line.SurnameText.toString();
        lines.sort(); // a line keeps its place until the list is sorted again
        return lines.join(u'\n').toStdString();
    };
    const std::string before = names();
    for (const bool confirm : {false, true}) {
        open(CheckId::IndividualNames, [&](CheckWindow& w) {
            w.button(CheckAction::AcceptAll)->click();
            if (confirm)
                w.findChild<QPushButton*>("Command2(0)")->click();
            else
                w.cancelDialog();
        });
        const std::string followed = names();
        ASSERT_TRUE(LoadIndiList(editor->display, editor->recordList));
        EXPECT_EQ(followed, names()) << confirm;
        EXPECT_EQ(followed == before, !confirm) << confirm;
    }
}

// An empty family's bookmark and to-do stay while its removal is only marked, and go with it.
TEST_F(CheckWindowTest, RemovedEmptyFamiliesTakeTheirPinnedEntriesOnlyAtOk)
{
    const Row f12 = editor->store.GetFTableInd(u"F12");
    const QString entry = FamilyEntry(editor->display, f12);
    editor->lists.BookmarkItems = {entry};
    editor->lists.ToDoItems = {ToDoEntry(entry, QStringLiteral("look again")),
                               QStringLiteral("x [F1]")};
    for (const char* button : {"Command2(1)", "Command2(0)"}) {
        open(CheckId::EmptyFamilies, [&](CheckWindow& w) {
            w.highlightRow(1);
            w.run(CheckAction::RemoveFamily);
            EXPECT_EQ(w.grid()->model()->rowCount(), 0);
            w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        const bool removed = QByteArray(button) == "Command2(0)";
        EXPECT_EQ(tables().FamRecords[f12].Deleted != 0, removed) << button;
        EXPECT_EQ(editor->lists.BookmarkItems.size(), removed ? 0 : 1) << button;
        EXPECT_EQ(editor->lists.ToDoItems.size(), removed ? 1 : 2) << button;
    }
}

// Browse opens the media file chooser over the check window: its file dialog at once, the file
// taken with its preview. A file taken relinks the entry (Cancel of the check takes it back); the
// chooser's Cancel, or its OK without a file taken, relinks nothing.
TEST_F(CheckWindowTest, BrowseRelinksAMissingFileThroughTheFileChooser)
{
    QTemporaryDir dir;
    QImage found(90, 60, QImage::Format_RGB32);
    found.fill(Qt::darkCyan);
    const QString file = dir.filePath(QStringLiteral("found-photo.png"));
    ASSERT_TRUE(found.save(file));

    struct Case {
        const char* what;
        bool takeFile, chooserOk, checkOk;
        size_t missingAfter;
    };
    const Case cases[] = {
        {"taken, check cancelled", true, true, false, 1},
        {"chooser cancelled", true, false, true, 1},
        {"nothing taken", false, true, true, 1},
        {"taken and kept", true, true, true, 0},
    };
    for (const Case& c : cases) {
        QStringList given;
        QSize previewed;
        checks->runChooser = [&](NewMediaWindow& chooser) {
            const size_t asked = desktop.fileRequests.size();
            chooser.showModeless();
            for (int i = 0; i < 200 && desktop.fileRequests.size() == asked; ++i)
                QTest::qWait(10); // the file dialog opens once the window shows
            for (int i = 0; i < 200 && chooser.preview()->loading(); ++i)
                QTest::qWait(10);
            previewed = chooser.preview()->picture().size();
            given << chooser.findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->text();
            if (c.takeFile && c.chooserOk) {
                EXPECT_EQ(ShootWindow(&chooser, QStringLiteral("CheckWindow-missing-file-browse")),
                          QStringList());
            }
            c.chooserOk ? chooser.acceptDialog() : chooser.cancelDialog();
        };
        desktop.fileAnswers.clear();
        if (c.takeFile)
            desktop.fileAnswers = {file};
        open(CheckId::MissingFiles, [&](CheckWindow& w) {
            w.highlightRow(1);
            w.button(CheckAction::Browse)->click();
            EXPECT_EQ(w.grid()->model()->rowCount(), c.takeFile && c.chooserOk ? 0 : 1) << c.what;
            c.checkOk ? w.acceptDialog() : w.cancelDialog();
        });
        EXPECT_EQ(checks->scan(CheckId::MissingFiles).size(), c.missingAfter) << c.what;
        ASSERT_EQ(given.size(), 1) << c.what;
        EXPECT_TRUE(c.takeFile ? previewed == QSize(90, 60) : previewed.isEmpty()) << c.what;
        // Without a file taken, the missing file's path in parentheses.
        const QString shown = c.takeFile ? file : QString();
        EXPECT_TRUE(c.takeFile ? given.front() == shown
                               : given.front().startsWith(u'(') &&
                                     given.front().endsWith(QStringLiteral("missing-photo.jpg)")))
            << c.what << ": " << given.front().toStdString();
    }
}

// A typed letter selects the first missing file whose name begins with it, whatever its case,
// and scrolls it to the top; a letter no name begins with beeps and keeps the row.
TEST_F(CheckWindowTest, ALetterTypedInMissingFilesSelectsTheFirstFileNamedWithIt)
{
    ASSERT_NO_FATAL_FAILURE(startOverFixture(
        writeFile("missing.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n"
                                 "1 OBJE\n2 FILE gone/alpha.jpg\n1 OBJE\n2 FILE zeta/Beta.png\n"
                                 "1 OBJE\n2 FILE bravo.jpg\n0 TRLR\n")));
    ASSERT_TRUE(open(CheckId::MissingFiles, [&](CheckWindow& w) {
        ASSERT_EQ(w.grid()->model()->rowCount(), 3);
        const auto fileOf = [&](int row) {
            return w.grid()->model()->index(row - 1, 1).data().toString();
        };
        QTest::keyClick(w.grid(), Qt::Key_B);
        EXPECT_EQ(fileOf(w.highlightedRow()), u"Beta.png");
        QTest::keyClick(w.grid(), Qt::Key_Z); // "zeta/" is a folder, not a file name
        EXPECT_EQ(fileOf(w.highlightedRow()), u"Beta.png");
        QTest::keyClick(w.grid(), Qt::Key_A, Qt::ShiftModifier);
        EXPECT_EQ(fileOf(w.highlightedRow()), u"alpha.jpg");
        w.cancelDialog();
    }));
}

// References of a missing file lists the records that use the file. Closed without a record
// made current, the check window stays; with one made current there, it closes as OK does (the
// relinks made so far are kept).
TEST_F(CheckWindowTest, ReferencesOfAMissingFileListItsUsers)
{
    const Row i1 = editor->store.GetITableInd(u"I1");
    for (const bool goTo : {false, true}) {
        QString caption;
        int rows = 0;
        CheckWindow::Ending ending = CheckWindow::Ending::Open;
        open(CheckId::MissingFiles, [&](CheckWindow& w) {
            w.highlightRow(1);
            ASSERT_TRUE(w.button(CheckAction::References)->isEnabled());
            QTimer::singleShot(0, [&] {
                auto* references =
                    qobject_cast<ReferencesDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(references);
                caption = references->frame()->title();
                rows = references->grid()->model()->rowCount();
                if (!goTo) {
                    references->cancelDialog();
                    return;
                }
                references->chooseRow(0);
                references->acceptDialog();
            });
            w.run(CheckAction::References);
            ending = w.ending();
            if (ending == CheckWindow::Ending::Open)
                w.cancelDialog();
        });
        EXPECT_EQ(caption, u"1 reference for missing-photo.jpg");
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(ending, goTo ? CheckWindow::Ending::Ok : CheckWindow::Ending::Open);
    }
    EXPECT_EQ(editor->project.View.CurrentIndi, i1);
}

// Edit of an unreferenced note, source, repository or submitter opens its editor; one closed by
// Cancel leaves the row listed.
TEST_F(CheckWindowTest, EditOfAnUnreferencedRecordOpensItsEditor)
{
    for (const CheckId id : {CheckId::UnreferencedNotes, CheckId::UncitedSources,
                             CheckId::UncitedRepositories, CheckId::UnreferencedSubmitters}) {
        QString opened;
        open(id, [&](CheckWindow& w) {
            const int rows = w.grid()->model()->rowCount();
            w.highlightRow(1);
            ASSERT_TRUE(w.button(CheckAction::Edit)->isEnabled());
            QTimer::singleShot(0, [&] {
                auto* editor = qobject_cast<StackedDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(editor);
                opened = editor->objectName();
                editor->cancelDialog();
            });
            w.run(CheckAction::Edit);
            EXPECT_EQ(w.grid()->model()->rowCount(), rows);
            w.cancelDialog();
        });
        EXPECT_FALSE(opened.isEmpty()) << CheckName(id).toStdString();
    }
    // A repository renamed in its editor keeps its back references, and the window's Cancel
    // does not take the editor's OK back.
    const QStringList fixtureFindings = Findings(editor->store);
    const Row r2 = editor->store.GetRTableInd(u"R2");
    const Text backRefs = tables().RepoRecords[r2].BackRefs;
    open(CheckId::UncitedRepositories, [&](CheckWindow& w) {
        w.highlightRow(1);
        ASSERT_EQ(checks->scan(CheckId::UncitedRepositories)[0].record, r2);
        QTimer::singleShot(0, [&] {
            auto* repo = qobject_cast<StackedDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(repo);
            repo->findChild<QLineEdit*>("Text1(0)")->setText(QStringLiteral("County archive"));
            repo->acceptDialog();
        });
        w.run(CheckAction::Edit);
        EXPECT_TRUE(w.grid()->model()->index(0, 1).data().toString().contains(u"County"));
        w.cancelDialog();
    });
    EXPECT_EQ(tables().RepoRecords[r2].Name, u"County archive");
    EXPECT_EQ(tables().RepoRecords[r2].BackRefs, backRefs);
    EXPECT_EQ(Findings(editor->store), fixtureFindings);
}

TEST_F(CheckWindowTest, GoToOfAChildLinkShowsBothRecordsAndEndsTheRun)
{
    checks->onWindowShown = [&](CheckWindow& w) {
        if (w.objectName() != u"NonChildren") {
            w.cancelDialog();
            return;
        }
        w.highlightRow(1);
        w.findChild<QPushButton*>("Command2(2)")->click();
    };
    EXPECT_EQ(checks->runAll(), 15);
    EXPECT_TRUE(messages().last().contains(u"15 of 16 validations completed."));
    EXPECT_EQ(editor->project.View.CurrentIndi, editor->store.GetITableInd(u"I25"));
    EXPECT_EQ(tables().FamRecords[editor->project.View.CurrentFam].Id, u"F10");
}

TEST_F(CheckWindowTest, StopDuringALongScanOpensNoWindowAndEndsTheRun)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    // The scan runs until Stop, which comes as soon as the progress window shows.
    std::atomic<bool> stopped{false};
    checks->scan = [&stopped](CheckId) {
        for (int i = 0; i < 10000 && !stopped; ++i)
            QThread::msleep(1);
        return std::vector<CheckRow>(1);
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (ProgressWindow* progress : window->findChildren<ProgressWindow*>()) {
            if (!stopped && progress->isVisible()) {
                EXPECT_EQ(progress->stepLabel()->text(), u"Non-Events");
                progress->stopButton()->click();
                stopped = true;
            }
        }
    });
    poll.start(50);
    bool shown = false;
    checks->onWindowShown = [&](CheckWindow& w) {
        shown = true;
        w.cancelDialog();
    };
    EXPECT_EQ(checks->runAll(), 1);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
} // namespace rw::testing
