// The merge report offscreen over the small merge of the session fixture: it opens on the
// individuals page with no line current, the mouse rules reach the match table, the row
// buttons reach the dialogs the report opens (scripted here), the pages keep their filters, and
// the Merge menu runs a whole merge from the editor and stops one at once on Stop.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "merge/MergeSession.h"
#include "merge/SlotRecords.h"
#include "support/MergeSessionFixture.h"
#include "support/TextsChecked.h"
#include "ui/base/Controls.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/MergeCommands.h"
#include "ui/weave/main/ProjectDialogs.h"
#include "ui/weave/merge/MergeReportWindow.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <vector>

namespace rw::testing {
namespace {

class MergeReportWindowTest : public WeaveTest {
protected:
    // The merge windows read whole in every language, their heads and captions too.
    TextsChecked textsChecked;
    void SetUp() override
    {
        startEditor();
        const QString project = writeFile(QStringLiteral("merge/project.ged"), MergeProjectGedcom);
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(editor->store, load);
        ASSERT_TRUE(reader.ReadGEDCOMFile(project));
        editor->store.setActiveSlot(0);
        editor->project.ProjectFile = dir.filePath(QStringLiteral("merge/family.rtwv"));
        editor->project.ProjectEncoding = 2;
        session = std::make_unique<MergeSession>(run, editor->store, editor->project);
        MergeJob job;
        ProjectProgress progress;
        const MergeOutcome started =
            session->startNew(writeFile(QStringLiteral("merge/incoming.ged"), MergeIncomingGedcom),
                              {}, job, progress);
        ASSERT_TRUE(started.ok) << started.message.toStdString();
        editor->formStack.reset(QStringLiteral("Merge"));
        dialogs.compare = [this](StackedDialog&, const ReportCompareRequest& request) {
            compared.push_back(request.incoming);
            ReportComparison answer;
            if (!compareSteps.empty()) {
                answer.step = compareSteps.front();
                compareSteps.erase(compareSteps.begin());
            }
            return answer;
        };
        dialogs.impact = [this](StackedDialog&, const ImpactTable& effects) {
            impacts.push_back(effects);
            return impactAnswer;
        };
        dialogs.confirm = [this](StackedDialog&) { return confirmAnswer; };
    }
    std::unique_ptr<MergeReportWindow> open()
    {
        auto w = std::make_unique<MergeReportWindow>(*windows, window.get(), *session, dialogs);
        w->showModeless();
        QCoreApplication::processEvents();
        return w;
    }
    Row incoming(MergeKind kind, const char* id)
    {
        return FindRecord(editor->store.slot(1), kind, session->data().MergeIdPrefix + id);
    }
    int lineOf(MergeReportWindow& w, MergeKind kind, const char* id)
    {
        return w.report().lineOf(kind, incoming(kind, id)).value_or(-1);
    }
    MatchRow& row(MergeKind kind, const char* id)
    {
        return session->tables().row(kind, incoming(kind, id));
    }
    static QPushButton* button(QWidget& w, const char* name)
    {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // A press and release of a mouse button on a cell of the page shown.
    static void click(MergeReportWindow& w, int line, int column,
                      Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTableView* grid = w.shownGrid();
        const QRect cell = grid->visualRect(grid->model()->index(line, column));
        QTest::mouseClick(grid->viewport(), b, mods, cell.center());
    }

    std::unique_ptr<MergeSession> session;
    MergeReportDialogs dialogs;
    std::vector<Row> compared;
    std::vector<int> compareSteps;
    std::vector<ImpactTable> impacts;
    bool impactAnswer = false;
    MergeConfirmAnswer confirmAnswer;
};

constexpr int MatchColumn = 3, ConfirmColumn = 8, NameColumn = 0;

TEST_F(MergeReportWindowTest, OpensOnTheIndividualsWithNoLineCurrent)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Merge") + QChar(0x2022) + QStringLiteral("Analysis"));
    EXPECT_EQ(w->currentKind(), MergeKind::Indi);
    EXPECT_EQ(w->currentLine(), -1);
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), QStringLiteral("4 individuals"));
    for (const char* name : {"Command2(4)", "Command1(7)", "Command1(0)", "Command1(1)"})
        EXPECT_FALSE(button(*w, name)->isEnabled()) << name;
    EXPECT_FALSE(button(*w, "FamOrder(1)")->isVisible());
    EXPECT_EQ(w->shownGrid()->model()->columnCount(), 9);
    EXPECT_EQ(ShootWindow(w.get(), "MergeReport-individuals"), QStringList());
    w->showKind(MergeKind::Fam);
    EXPECT_TRUE(button(*w, "FamOrder(1)")->isVisible());
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), QStringLiteral("1 family"));
    EXPECT_EQ(ShootWindow(w.get(), "MergeReport-families"), QStringList());
    w->showKind(MergeKind::Source);
    EXPECT_EQ(w->shownGrid()->model()->columnCount(), 7);
    EXPECT_EQ(ShootWindow(w.get(), "MergeReport-sources"), QStringList());
}

TEST_F(MergeReportWindowTest, ReleasesOnTheFlagCellsChangeTheMatchTable)
{
    auto w = open();
    const int mary = lineOf(*w, MergeKind::Indi, "P2");
    const qint16 before = row(MergeKind::Indi, "P2").ConfirmFlag;
    // A right press makes the line current; its release toggles the confirmation.
    click(*w, mary, ConfirmColumn, Qt::RightButton);
    EXPECT_EQ(w->currentLine(), mary);
    EXPECT_EQ(row(MergeKind::Indi, "P2").ConfirmFlag, before == 1 ? 0 : 1);
    EXPECT_TRUE(session->flags().MergeDataSaveDue);
    row(MergeKind::Indi, "P2").MatchFlag = 0;
    click(*w, mary, MatchColumn);
    EXPECT_EQ(row(MergeKind::Indi, "P2").MatchFlag, 1);
    // The row buttons follow the line.
    EXPECT_TRUE(button(*w, "Command2(4)")->isEnabled());
    EXPECT_TRUE(button(*w, "Command1(0)")->isEnabled());
    // A double-click on a flag cell only toggles; on a name it compares.
    QTableView* grid = w->shownGrid();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(mary, MatchColumn)).center());
    EXPECT_TRUE(compared.empty());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(mary, NameColumn)).center());
    EXPECT_EQ(compared, std::vector<Row>{incoming(MergeKind::Indi, "P2")});
    // A right press below the last line leaves no line current.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                      QPoint(10, grid->viewport()->height() - 2));
    EXPECT_EQ(w->currentLine(), -1);
    EXPECT_FALSE(button(*w, "Command1(0)")->isEnabled());
}

TEST_F(MergeReportWindowTest, CompareStepsThroughTheLinesWithNextAndPrevious)
{
    auto w = open();
    w->highlightLine(0);
    compareSteps = {1, 1, -1, 0};
    w->compare();
    ASSERT_EQ(compared.size(), 4u);
    const auto& lines = w->report().page(MergeKind::Indi).lines;
    EXPECT_EQ(compared[0], lines[0].incoming);
    EXPECT_EQ(compared[1], lines[1].incoming);
    EXPECT_EQ(compared[2], lines[2].incoming);
    EXPECT_EQ(compared[3], lines[1].incoming);
    EXPECT_EQ(w->currentLine(), 1);
    // Next on the last line ends the comparisons.
    compared.clear();
    w->highlightLine(3);
    compareSteps = {1};
    w->compare();
    EXPECT_EQ(compared.size(), 1u);
    EXPECT_EQ(w->currentLine(), 3);
}

TEST_F(MergeReportWindowTest, RemoveMatchAsksAboutTheFamiliesItUndoes)
{
    auto w = open();
    const int mary = lineOf(*w, MergeKind::Indi, "P2");
    const MatchTables before = session->tables();
    w->highlightLine(mary);
    impactAnswer = false;
    w->removeMatch();
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_GT(impacts[0].size(), 2u);
    EXPECT_TRUE(session->tables() == before);
    impactAnswer = true;
    w->removeMatch();
    EXPECT_EQ(row(MergeKind::Indi, "P2").ProjectRow, 0);
    EXPECT_EQ(session->tables().row(MergeKind::Fam, 1).ProjectRow, 0);
    const QModelIndex project = w->shownGrid()->model()->index(mary, 4);
    EXPECT_TRUE(project.data().toString().isEmpty());
    // The families page is listed again when shown.
    w->showKind(MergeKind::Fam);
    EXPECT_TRUE(w->shownGrid()->model()->index(0, 4).data().toString().isEmpty());
    EXPECT_EQ(ShootWindow(w.get(), "MergeReport-families-unmatched"), QStringList());
    // Remove Merge Record takes the line away and is saved.
    w->showKind(MergeKind::Indi);
    w->highlightLine(0);
    w->removeMergeRecord();
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), QStringLiteral("3 individuals"));
}

TEST_F(MergeReportWindowTest, PagesKeepTheirFiltersAndGoToUnfiltersThePage)
{
    auto w = open();
    w->chooseDisplayFilter(DisplayFilter::Unmatched);
    const int unmatched = w->shownGrid()->model()->rowCount();
    EXPECT_LT(unmatched, 4);
    EXPECT_EQ(ShootWindow(w.get(), "MergeReport-unmatched-filter"), QStringList());
    w->showKind(MergeKind::Note);
    w->chooseConfirmFilter(ConfirmFilter::Additions);
    EXPECT_EQ(w->shownGrid()->model()->rowCount(), 1);
    w->showKind(MergeKind::Indi);
    EXPECT_EQ(w->shownGrid()->model()->rowCount(), unmatched);
    // The pending updates name a line of a filtered page: it is shown with every line.
    confirmAnswer.answer = MergeConfirmAnswer::Kind::GoTo;
    confirmAnswer.goToKind = MergeKind::Indi;
    confirmAnswer.goToRow = incoming(MergeKind::Indi, "P1");
    w->prepareUpdates();
    EXPECT_EQ(w->shownGrid()->model()->rowCount(), 4);
    EXPECT_EQ(w->currentLine(), lineOf(*w, MergeKind::Indi, "P1"));
    EXPECT_EQ(w->report().page(MergeKind::Indi).show, DisplayFilter::All);
    // The family name order switch keeps the line current.
    w->showKind(MergeKind::Fam);
    w->highlightLine(0);
    const QString husbandFirst = w->shownGrid()->model()->index(0, 0).data().toString();
    w->switchFamilyOrder();
    EXPECT_EQ(w->currentLine(), 0);
    EXPECT_NE(w->shownGrid()->model()->index(0, 0).data().toString(), husbandFirst);
    EXPECT_TRUE(button(*w, "FamOrder(0)")->isVisible());
}

TEST_F(MergeReportWindowTest, AClickOnAHeadingSortsThePageAndKeepsTheLineCurrent)
{
    auto w = open();
    QTableView* grid = w->shownGrid();
    QHeaderView* header = grid->horizontalHeader();
    const auto column = [&](int c) {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, c).data().toString();
        return texts;
    };
    const auto clickHeading = [&](int section) {
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    const auto sortedNames = [](QStringList names, bool ascending) {
        std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            return ascending ? c < 0 : c > 0;
        });
        return names;
    };
    constexpr int ScoreColumn = 7;
    // The page opens in score order, highest first.
    QStringList scores = column(ScoreColumn);
    EXPECT_TRUE(
        std::is_sorted(scores.begin(), scores.end(),
                       [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); }))
        << scores.join(u',').toStdString();
    EXPECT_EQ(header->sortIndicatorSection(), ScoreColumn);

    w->highlightLine(0);
    const Row current = w->report().page(MergeKind::Indi).lines[0].incoming;
    clickHeading(NameColumn);
    EXPECT_EQ(column(NameColumn), sortedNames(column(NameColumn), true));
    EXPECT_EQ(w->report().page(MergeKind::Indi).lines[size_t(w->currentLine())].incoming, current);
    clickHeading(NameColumn);
    EXPECT_EQ(column(NameColumn), sortedNames(column(NameColumn), false));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Years sort as numbers, the score both ways.
    clickHeading(2);
    const QStringList years = column(2);
    EXPECT_TRUE(std::is_sorted(years.begin(), years.end(), [](const QString& a, const QString& b) {
        return a.toInt() < b.toInt();
    })) << years.join(u',').toStdString();
    clickHeading(ScoreColumn);
    scores = column(ScoreColumn);
    EXPECT_TRUE(
        std::is_sorted(scores.begin(), scores.end(),
                       [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); }))
        << scores.join(u',').toStdString();
    // The flag columns sort nothing and leave the indicator where it was.
    const QStringList before = column(NameColumn);
    clickHeading(MatchColumn);
    clickHeading(ConfirmColumn);
    EXPECT_EQ(column(NameColumn), before);
    EXPECT_EQ(header->sortIndicatorSection(), ScoreColumn);
    // A page listed afresh is in score order again.
    w->chooseDisplayFilter(DisplayFilter::All);
    EXPECT_EQ(header->sortIndicatorSection(), ScoreColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(ShootWindow(w.get(), "MergeReport-sorted"), QStringList());
}

TEST_F(MergeReportWindowTest, TooltipsShowIncomingTextsAsPlainText)
{
    editor->store.slot(1).NoteRecords[1].Text = QStringLiteral("<b>bold</b> <img src=x>");
    auto w = open();
    w->showKind(MergeKind::Note);
    const int line = w->report().lineOf(MergeKind::Note, 1).value_or(-1);
    ASSERT_GE(line, 0);
    const QString tip = w->shownGrid()->model()->index(line, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;bold")));
    EXPECT_FALSE(tip.contains(QStringLiteral("<img")));
}

TEST_F(MergeReportWindowTest, CancelDropsTheChangesOkKeepsThem)
{
    {
        auto w = open();
        w->highlightLine(0);
        click(*w, 0, ConfirmColumn);
        ASSERT_TRUE(session->flags().MergeDataSaveDue);
        button(*w, "Command2(1)")->click();
        EXPECT_FALSE(session->flags().MergeDataSaveDue);
        EXPECT_FALSE(session->flags().MergeDataLoaded);
    }
    ProjectProgress progress;
    ASSERT_TRUE(session->resume(progress).ok);
    auto w = open();
    w->highlightLine(0);
    click(*w, 0, ConfirmColumn);
    button(*w, "Command2(0)")->click();
    EXPECT_TRUE(session->flags().MergeDataSaveDue);
    EXPECT_TRUE(session->flags().MergeDataLoaded);
}

// The Merge menu over a project of the editor: New merges a file and opens the report, the
// report's changes reach the merge files, Resume opens it again, Cancel deletes the merge.
class MergeMenuTest : public WeaveTest {
protected:
    void SetUp() override
    {
        if (UnderThreadSanitizer)
            GTEST_SKIP() << WorkerWaitsUnseen;
        startEditor();
        editor->folders.ProjectsRoot = dir.filePath("projects");
        QDir().mkpath(editor->folders.ProjectsRoot);
        window = std::make_unique<WeaveMainWindow>(*windows);
        shell = std::make_unique<ThreadedShell>(recording, shellCalls);
        run.setShell(*shell);
        showAt(868, 600);
        whenModalShown<ProjectNameDialog>(
            [](ProjectNameDialog* dialog) {
                dialog->nameBox()->setText(QStringLiteral("Harbour"));
                dialog->okButton()->click();
            },
            window.get());
        trigger("MenuFileNew");
        ASSERT_TRUE(window->commands().projectLoaded());
        merge = window->commands().findChild<MergeCommands*>();
        ASSERT_NE(merge, nullptr);
    }
    QAction* entry(const char* name)
    {
        return window->commands().action(QString::fromLatin1(name));
    }
    void trigger(const char* name)
    {
        QAction* a = entry(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    MergeCommands* merge = nullptr;
};

TEST_F(MergeMenuTest, NewResumeAndCancelRunAWholeMerge)
{
    const QString incoming = writeFile(QStringLiteral("incoming.ged"), MergeIncomingGedcom);
    int shown = 0;
    merge->setReportShown([&shown](MergeReportWindow& report) {
        ++shown;
        report.showModeless();
        QCoreApplication::processEvents();
        // A decision in the report, kept by OK.
        report.report().tables().row(MergeKind::Indi, 1).ConfirmFlag = -1;
        report.report().session().markDataChanged();
        report.okButton()->click();
    });
    EXPECT_FALSE(entry("menumergeresume")->isEnabled());
    desktop.fileAnswers.push_back(incoming);
    trigger("menumergenew");
    EXPECT_EQ(shown, 1);
    MergeSession& session = merge->session();
    EXPECT_TRUE(session.inProgress());
    EXPECT_TRUE(entry("menumergeresume")->isEnabled());
    EXPECT_TRUE(entry("menumergereanalyze")->isEnabled());
    EXPECT_FALSE(session.flags().MergeDataSaveDue);
    EXPECT_EQ(editor->store.ActiveSlot(), 0);
    // The remembered import file is the one from before the merge.
    EXPECT_NE(editor->settings.LastImportFile, incoming);

    // Resume after the project was opened again reads the decision back from the files.
    session.projectOpened();
    merge->setReportShown([&shown](MergeReportWindow& report) {
        ++shown;
        EXPECT_EQ(report.report().tables().row(MergeKind::Indi, 1).ConfirmFlag, -1);
        report.cancelDialog();
    });
    trigger("menumergeresume");
    EXPECT_EQ(shown, 2);

    // Cancel asks first; No keeps the merge.
    desktop.answers[QStringLiteral("Are you sure?")] = MessageBoxAnswer::No;
    trigger("menumergecancel");
    EXPECT_TRUE(session.inProgress());
    desktop.answers[QStringLiteral("Are you sure?")] = MessageBoxAnswer::Yes;
    trigger("menumergecancel");
    EXPECT_FALSE(session.inProgress());
    EXPECT_FALSE(entry("menumergeresume")->isEnabled());
}

// People in couples with two children each, over generations, every tenth with a note.
QByteArray ManyPeople(int people)
{
    QByteArray out = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
    const char* const given[] = {"Anna", "Johan", "Maria", "Erik", "Karin", "Lars", "Ingrid"};
    const char* const surnames[] = {"Berg", "Lindqvist", "Andersson", "Nilsson", "Holm", "Ek"};
    const int families = people / 3;
    std::vector<QByteArray> children(size_t(families) + 1);
    for (int i = 1; i <= people; ++i) {
        const QByteArray id = "@I" + QByteArray::number(i) + '@';
        out += "0 " + id + " INDI\n1 NAME " + given[i % 7] + " /" + surnames[(i / 7) % 6] +
               QByteArray::number(i % 211) + "/\n1 SEX " + "MF"[i % 2] + "\n1 BIRT\n2 DATE " +
               QByteArray::number(1600 + i * 300 / people) + "\n2 PLAC Uppsala, Sweden\n";
        if (i % 10 == 0)
            out += "1 NOTE Kept the farm at Berga as " + QByteArray::number(i) + " did before\n";
        if (i > 2) {
            const int f = 1 + (i - 3) / 2 % families;
            out += "1 FAMC @F" + QByteArray::number(f) + "@\n";
            children[size_t(f)] += "1 CHIL " + id + '\n';
        }
        if (i <= 2 * families)
            out += "1 FAMS @F" + QByteArray::number((i + 1) / 2) + "@\n";
    }
    for (int f = 1; f <= families; ++f)
        out += "0 @F" + QByteArray::number(f) + "@ FAM\n1 HUSB @I" + QByteArray::number(2 * f - 1) +
               "@\n1 WIFE @I" + QByteArray::number(2 * f) + "@\n" + children[size_t(f)];
    return out + "0 TRLR\n";
}

// The Merge menu on a project of thousands: New reads and matches the file on the worker thread
// while the progress window shows its steps; Stop ends the work at once, wherever it is, and
// leaves the editor as it was: the project whole, no merge in progress, the menu usable again.
class MergeStopTest : public MergeMenuTest {
protected:
    void SetUp() override
    {
        MergeMenuTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QByteArray people = ManyPeople(20'000);
        QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
        window->openFile(writeFile(QStringLiteral("many.ged"), people));
        ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
        incoming = writeFile(QStringLiteral("incoming/many.ged"), people);
    }
    Row people() const { return editor->store.slot(0).IndiRecords.count(); }

    QString incoming;
};

// The steps of a merge as the progress window shows them, in order.
const char* const Steps[] = {"Preparing merge analysis...", "Matching individuals...",
                             "Matching families...", "Cross-checking individuals and families...",
                             "Assessing project data impacts..."};

// Stop as soon as the progress window shows (the incoming file is being read), and at a step of
// the matching, or the first one after it that the window shows: each time the work ends before
// its report, and the menu merges again afterwards.
TEST_F(MergeStopTest, StopEndsTheMergeAtOnceAndTheEditorIsUsableAgain)
{
    const Row before = people();
    ProgressWindow* progress = window->progressWindow();
    for (int at = -1; at < int(std::size(Steps)); ++at) {
        SCOPED_TRACE(at < 0 ? "as shown" : Steps[at]);
        auto reached = [&](const QString& step) {
            for (int k = std::max(at, 0); k < int(std::size(Steps)); ++k)
                if (step == QLatin1StringView(Steps[k]))
                    return true;
            return false;
        };
        QStringList steps;
        bool stopped = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!progress->isVisible() || stopped)
                return;
            const QString step = progress->stepLabel()->text();
            if (steps.isEmpty() || steps.back() != step)
                steps << step;
            if (at < 0 || reached(step)) {
                stopped = true;
                progress->stopButton()->click();
            }
        });
        poll.start();
        int reports = 0;
        merge->setReportShown([&reports](MergeReportWindow&) { ++reports; });
        desktop.fileAnswers.push_back(incoming);
        ASSERT_TRUE(entry("menumergenew")->isEnabled());
        entry("menumergenew")->trigger();
        poll.stop();
        ASSERT_TRUE(stopped) << steps.join(u'|').toStdString();
        EXPECT_FALSE(progress->isVisible());
        EXPECT_EQ(reports, 0);
        EXPECT_FALSE(merge->session().inProgress());
        EXPECT_EQ(editor->store.ActiveSlot(), 0);
        EXPECT_EQ(people(), before);
        EXPECT_TRUE(entry("menumergenew")->isEnabled());
    }
    // And a merge left to itself runs to its report.
    int reports = 0;
    merge->setReportShown([&reports](MergeReportWindow& report) {
        ++reports;
        report.cancelDialog();
    });
    desktop.fileAnswers.push_back(
        writeFile(QStringLiteral("incoming/small.ged"), MergeIncomingGedcom));
    entry("menumergenew")->trigger();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(merge->session().inProgress());
}

} // namespace
} // namespace rw::testing
