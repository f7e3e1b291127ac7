// The Analysis window offscreen over the branch analysis of the sections fixture: the sections
// in their order with their tooltips, the members of one section, Go To, and the export
// selection with its scope rule and the choice its OK hands back.
#include "WeaveTestSupport.h"

#include "branches/BranchAnalysis.h"
#include "branches/BranchWords.h"
#include "display/DisplayContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"
#include "support/TestPaths.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/branches/BranchAnalysisWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

namespace rw::testing {
namespace {

// Fixture for the tests below. SetUp loads the sections family file, runs the branch analysis from
// I1 and prepares the English wording; each test then calls open() in either the browsing or the
// export mode and drives the real widgets.
class BranchWindowTest : public WeaveTest {
protected:
    void SetUp() override
    {
        // The editor comes first because every later step reads from or writes into its store.
        startEditor();
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs against an empty store.
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/branches/sections.ged")));
        display = std::make_unique<DisplayContext>(editor->store);
        analysis = std::make_unique<BranchAnalysis>(*display);
        // Everything is analysed relative to I1, which is why the expected titles and tooltips
        // name John Smith.
        ASSERT_TRUE(analysis->run(editor->store.GetITableInd(QStringLiteral("I1"))));
        LanguageLoadServices services;
        services.commonFolder = rw::test::SourceDataPath();
        LanguageLoader loader(run.errorReporter(), services);
        phrases.setReportLanguage(QStringLiteral("English (US)"));
        loader.LoadLangTexts(phrases);
        words = std::make_unique<BranchWords>(*analysis, *display, phrases, options);
        editor->formStack.reset(QStringLiteral("Analysis"));
    }
    // Builds, shows and returns a window. With section left at 0 it lists the sections; with a
    // section passed it lists that section's members. The setup is kept in the fixture rather than
    // on the stack, so it outlasts this call.
    std::unique_ptr<BranchAnalysisWindow> open(bool exporting, qint32 section = 0)
    {
        setup = std::make_unique<BranchWindowSetup>(
            BranchWindowSetup{*analysis, *display, words.get(), exporting});
        auto w = std::make_unique<BranchAnalysisWindow>(*windows, window.get(), *setup, section);
        w->showModeless();
        // Lets pending show and layout events run, so that the visibility checks and screenshots
        // see a finished window.
        QCoreApplication::processEvents();
        return w;
    }
    // Row and column count from 0 as in every Qt model, whereas highlightRow counts from 1.
    // Passing Qt::ToolTipRole reads the tooltip of the same cell.
    static QString cell(const BranchAnalysisWindow& w, int row, int column,
                        int role = Qt::DisplayRole)
    {
        return w.grid()->model()->index(row, column).data(role).toString();
    }
    // Looks a button up by its object name. The callers use the result at once, so the name must
    // match an existing child.
    static QPushButton* button(const BranchAnalysisWindow& w, const char* name)
    {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order of declaration, so setup and words go before the
    // analysis and display they were built from. Keep this order when adding a field.
    std::unique_ptr<DisplayContext> display;
    std::unique_ptr<BranchAnalysis> analysis;
    ReportPhrases phrases;
    ReportOptions options;
    std::unique_ptr<BranchWords> words;
    std::unique_ptr<BranchWindowSetup> setup;
};

TEST_F(BranchWindowTest, SectionsAreListedInTheirOrderWithTheirRelationships)
{
    auto w = open(false);
    ASSERT_EQ(w->grid()->model()->rowCount(), 5);
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(),
              QStringLiteral("Tree structure for John Smith (5 sections)"));
    // Expected first column, one entry per row; the loop below and the row count of 5 must change
    // together with it.
    const char* connections[] = {"Direct", "Indirect", "Indirect", "Associates", "Unconnected"};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(cell(*w, r, 0), QString::fromLatin1(connections[r])) << r;
    EXPECT_EQ(cell(*w, 1, 2), QStringLiteral("Mary Brown"));
    EXPECT_EQ(cell(*w, 1, 2, Qt::ToolTipRole), QStringLiteral("John Smith's Wife"));
    EXPECT_EQ(cell(*w, 3, 2, Qt::ToolTipRole),
              QStringLiteral("Associated with John Smith (Godfather)"));
    // The subject's section is highlighted, so Go To can be pressed at once.
    EXPECT_TRUE(button(*w, "Command2(2)")->isEnabled());
    // Command2(0) is the OK button of the export mode and stays hidden while browsing; Go To is
    // hidden in the export mode instead.
    EXPECT_FALSE(button(*w, "Command2(0)")->isVisible());
    EXPECT_EQ(ShootWindow(w.get(), "Analysis-sections"), QStringList());

    button(*w, "Command2(2)")->click();
    // No row was picked by the test, so the answer comes from the initial highlight and is the
    // store row of I1.
    EXPECT_EQ(w->goToPerson(),
              std::optional<Row>(editor->store.GetITableInd(QStringLiteral("I1"))));
}

TEST_F(BranchWindowTest, MembersOfOneSectionWithGoTo)
{
    auto w = open(false, analysis->GetLatchRef(2));
    ASSERT_EQ(w->grid()->model()->rowCount(), 3);
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(),
              QStringLiteral("Branch connected to Mary Brown (3 individuals)"));
    EXPECT_EQ(cell(*w, 0, 4), QStringLiteral("I13"));
    EXPECT_EQ(cell(*w, 0, 2), QStringLiteral("1860"));
    EXPECT_EQ(cell(*w, 0, 0, Qt::ToolTipRole), QStringLiteral("Mary Brown's Father"));
    // Unlike the list of sections, the list of members opens with no highlight, so Go To has no
    // target yet.
    EXPECT_FALSE(button(*w, "Command2(2)")->isEnabled());
    EXPECT_EQ(ShootWindow(w.get(), "Analysis-members"), QStringList());
    // Counted from 1, row 3 is the last of the three members, I15.
    w->highlightRow(3);
    button(*w, "Command2(2)")->click();
    EXPECT_EQ(w->goToPerson(),
              std::optional<Row>(editor->store.GetITableInd(QStringLiteral("I15"))));
}

TEST_F(BranchWindowTest, MembersAreFoundByTypingAndTheWheelStepsThroughThem)
{
    auto w = open(false, analysis->GetLatchRef(2));
    QTableView* grid = w->grid();
    // Reads column 4, the ID, of the selected row. An empty string means that nothing is selected,
    // which the checks below use to tell "not found" from a match.
    const auto chosenId = [&] {
        const QModelIndexList rows = grid->selectionModel()->selectedRows(4);
        return rows.isEmpty() ? QString() : rows.front().data().toString();
    };
    // Unsorted, typing finds nothing.
    QTest::keyClicks(grid, "r");
    EXPECT_EQ(chosenId(), QString());
    // Sorted by first names (Bob, Hal, Rose), each key starting afresh: "h" finds Hal, "r" Rose.
    grid->sortByColumn(0, Qt::AscendingOrder);
    // A delay below none: every key is a pause after the last, whatever the clock says.
    editor->settings.SearchKeyDelay = -1;
    QTest::keyClicks(grid, "h");
    EXPECT_EQ(chosenId(), u"I15");
    // Taken together with the previous key this would search for "hr" and match nobody; reaching
    // Rose, I14, shows that the search text was started again.
    QTest::keyClicks(grid, "r");
    EXPECT_EQ(chosenId(), u"I14");
    // Sorted by the year of birth, typing only beeps.
    grid->sortByColumn(2, Qt::AscendingOrder);
    // Row 0 clears the highlight left by the previous search; otherwise I14 would still be chosen
    // and the empty result below could not be told apart. "b" would find Bob if the first names
    // were still the sorted column.
    w->highlightRow(0);
    QTest::keyClicks(grid, "b");
    EXPECT_EQ(chosenId(), QString());

    // With the wheel set to step, a notch moves the highlight one row and stops at the last.
    editor->settings.WheelScrollMode = 0;
    // Back to the order Bob, Hal, Rose, so that row 2 is Hal and Rose is last.
    grid->sortByColumn(0, Qt::AscendingOrder);
    w->highlightRow(2);
    const QPoint centre = grid->viewport()->rect().center();
    // The first notch goes from Hal to Rose, and the second has nowhere further to go, so both the
    // step and the stop at the end are covered.
    for (int notch = 0; notch < 2; ++notch) {
        // An angle of -120 is one standard wheel notch downwards. The event goes to the viewport,
        // where a scroll area receives its wheel input, and sendEvent handles it before returning.
        QWheelEvent down(centre, grid->viewport()->mapToGlobal(centre), {}, QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &down);
    }
    EXPECT_EQ(chosenId(), u"I14");
}

TEST_F(BranchWindowTest, ExportSelectionOffersTheScopeForTheOwnSectionAlone)
{
    auto w = open(true);
    auto* scope = w->findChild<QComboBox*>("Combo1");
    QPushButton* ok = button(*w, "Command2(0)");
    // Nothing is selected when the export mode opens, so there is nothing to confirm.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(button(*w, "Command2(2)")->isVisible());
    w->highlightRow(1);
    EXPECT_TRUE(scope->isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    // Entry 3 of the scope list must come back as DirectDescendants below.
    scope->setCurrentIndex(3);
    EXPECT_EQ(ShootWindow(w.get(), "Analysis-export-selection"), QStringList());
    ok->click();
    // Must be fatal, because the next lines dereference the optional.
    ASSERT_TRUE(w->exportChoice().has_value());
    EXPECT_EQ(w->exportChoice()->sections, std::vector<qint32>{1});
    EXPECT_EQ(w->exportChoice()->filter, ExportMemberFilter::DirectDescendants);

    // A second section chosen takes the scope away again.
    auto again = open(true);
    auto* grid = again->grid();
    // Select adds to the current selection instead of replacing it, and Rows widens the single
    // index to its whole row. Both flags are needed to end up with two sections chosen.
    grid->selectionModel()->select(grid->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Set while one section is selected, so that there is a scope choice to lose when the second
    // is added.
    again->findChild<QComboBox*>("Combo1")->setCurrentIndex(2);
    grid->selectionModel()->select(grid->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_FALSE(again->findChild<QComboBox*>("Combo1")->isEnabled());
    button(*again, "Command2(0)")->click();
    ASSERT_TRUE(again->exportChoice().has_value());
    EXPECT_EQ(again->exportChoice()->sections.size(), 2u);
    // The entry picked earlier must not leak into the result: with two sections the filter falls
    // back to all members.
    EXPECT_EQ(again->exportChoice()->filter, ExportMemberFilter::AllMembers);
}

} // namespace
} // namespace rw::testing
