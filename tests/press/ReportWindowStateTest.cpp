/*
 * Runs a ReportStepDriver against scripted answers and checks which steps it asks for, in what
 * order, and what its flags, panels and menus say afterwards. The driver calls the steps directly,
 * but a load or an analysis is merely started there; the test plays its end by calling
 * loadFinished and then analysisFinished. The later tests need no driver object and check the
 * choice of preferences panel, the window caption, the panel colours and the progress percentage.
 */
#include "press/ReportWindowState.h"

#include "dates/PrintQString.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <deque>

namespace rw {
namespace {

// Steps that record what the driver asked for and answer from a script.
class ScriptedSteps : public ReportSteps {
public:
    std::deque<QString> files;          // answers of the open-file dialog; none left: cancelled
    QStringList existing;               // the files that exist
    std::deque<SubjectChoice> subjects; // answers of the subject dialog; none left: cancelled
    PreferencesOutcome preferences;     // what the preferences change
    // Holds one entry per recorded call, in call order. fileExists and statesChanged add nothing,
    // so exact comparisons do not depend on how often the driver calls them.
    QStringList log;

    QString chooseGedcomFile() override
    {
        log << QStringLiteral("file dialog");
        if (files.empty())
            return {};
        const QString f = files.front();
        files.pop_front();
        return f;
    }
    bool fileExists(const QString& path) override { return existing.contains(path); }
    void reportMissingFile(const QString& path) override
    {
        log << QStringLiteral("missing ") + path;
    }
    void fileTaken(const QString& path) override { log << QStringLiteral("taken ") + path; }
    // Returns at once without finishing anything, which lets a test look at the busy state before
    // it calls loadFinished.
    void startLoad(const QString& path, bool embedded, bool fullLoad) override
    {
        // The three values are filled in by one arg call, so a percent sign in the path is not
        // taken for a further placeholder.
        log << QStringLiteral("load %1%2%3")
                   .arg(path, embedded ? QStringLiteral(" embedded") : QString(),
                        fullLoad ? QStringLiteral(" full") : QString());
    }
    SubjectChoice chooseSubject() override
    {
        log << QStringLiteral("subject dialog");
        if (subjects.empty())
            return SubjectChoice::Cancelled;
        const SubjectChoice c = subjects.front();
        subjects.pop_front();
        return c;
    }
    void startAnalysis() override { log << QStringLiteral("analyse"); }
    PreferencesOutcome showPreferences(int panel) override
    {
        log << QStringLiteral("preferences %1").arg(panel);
        // The scripted outcome counts for one showing. It is reset before returning, so
        // preferences shown again in the same run report no change.
        const PreferencesOutcome o = preferences;
        preferences = {};
        return o;
    }
    void statesChanged() override {}
};

struct DriverTest : ::testing::Test {
    // Must stay declared before the driver: members are built in this order, and the driver is
    // constructed from this object.
    ScriptedSteps steps;
    ReportStepDriver driver{steps};

    // From no file to ready, the subject chosen in its dialog.
    void runToReady()
    {
        steps.files = {QStringLiteral("/t/a.ged")};
        steps.existing = {QStringLiteral("/t/a.ged")};
        steps.subjects = {ReportSteps::SubjectChoice::Changed};
        // This one call goes from the file dialog to the start of the load. loadFinished then goes
        // on by itself to the subject dialog and the start of the analysis, so no further pass is
        // needed.
        driver.CheckNextActions();
        driver.loadFinished(true);
        driver.analysisFinished(true);
    }
};

TEST_F(DriverTest, CancelledFileChoiceLeavesEveryFrameOff)
{
    driver.CheckNextActions();
    // Comparing the whole log also shows that a cancelled dialog is not opened a second time.
    EXPECT_EQ(steps.log, QStringList{QStringLiteral("file dialog")});
    EXPECT_EQ(driver.nextStep(), ReportStep::ChooseFile);
    EXPECT_EQ(driver.panels(), PanelStates{});
    EXPECT_FALSE(driver.menus().select);
    EXPECT_FALSE(driver.menus().fileScrivlet);
    EXPECT_FALSE(driver.menus().create);
}

TEST_F(DriverTest, FileToReadyWalksEveryStepInOrder)
{
    runToReady();
    EXPECT_EQ(steps.log,
              (QStringList{QStringLiteral("file dialog"), QStringLiteral("taken /t/a.ged"),
                           QStringLiteral("load /t/a.ged"), QStringLiteral("subject dialog"),
                           QStringLiteral("analyse")}));
    EXPECT_EQ(driver.nextStep(), ReportStep::Ready);
    EXPECT_EQ(driver.panels(), (PanelStates{true, true, true}));
    const MenuStates& m = driver.menus();
    EXPECT_TRUE(m.select && m.create && m.fileScrivlet && m.fileWordpad);
    EXPECT_TRUE(driver.prepareCreate());
}

TEST_F(DriverTest, MissingFileIsToldAndAskedAgain)
{
    steps.files = {QStringLiteral("/t/gone.ged"), QStringLiteral("/t/a.ged")};
    steps.existing = {QStringLiteral("/t/a.ged")};
    driver.CheckNextActions();
    // The same pass asks again after the missing file. The comparison stops after four entries,
    // since what follows the accepted file is not the point here.
    EXPECT_EQ(steps.log.mid(0, 4),
              (QStringList{QStringLiteral("file dialog"), QStringLiteral("missing /t/gone.ged"),
                           QStringLiteral("file dialog"), QStringLiteral("taken /t/a.ged")}));
    EXPECT_EQ(driver.flags().CurrentGedFile, QStringLiteral("/t/a.ged"));
}

TEST_F(DriverTest, CommandLineFileAndSubjectSkipTheirDialogsOnce)
{
    // The file and subject scripts stay empty, so a dialog opened by mistake would count as
    // cancelled and the analysis would not start.
    steps.existing = {QStringLiteral("/t/a.ged")};
    driver.flags().CommandLineFile = QStringLiteral("/t/a.ged");
    driver.flags().FileFromCommandLine = true;
    driver.flags().SubjectFromCommandLine = true;
    driver.CheckNextActions();
    driver.loadFinished(true);
    EXPECT_FALSE(steps.log.contains(QStringLiteral("file dialog")));
    EXPECT_FALSE(steps.log.contains(QStringLiteral("subject dialog")));
    EXPECT_TRUE(steps.log.contains(QStringLiteral("analyse")));
    // The flag is used up by the first load; the second load below therefore has to ask for the
    // subject.
    EXPECT_FALSE(driver.flags().SubjectFromCommandLine);
    driver.analysisFinished(true);
    steps.log.clear();
    driver.preferencesCommand(0); // nothing changed: no reload
    // Clearing the flag by hand makes the next pass load again, without going through the
    // preferences.
    driver.flags().DataLoaded = false;
    driver.CheckNextActions();
    driver.loadFinished(true);
    EXPECT_TRUE(steps.log.contains(QStringLiteral("subject dialog")));
}

TEST_F(DriverTest, FailedLoadLeavesTheWindowUsable)
{
    steps.files = {QStringLiteral("/t/a.ged")};
    steps.existing = {QStringLiteral("/t/a.ged")};
    driver.CheckNextActions();
    EXPECT_EQ(driver.nextStep(), ReportStep::Busy);
    EXPECT_TRUE(driver.panels().load);
    driver.loadFinished(false);
    EXPECT_FALSE(driver.flags().ProcessActive);
    EXPECT_EQ(driver.panels(), PanelStates{});
    EXPECT_FALSE(driver.menus().select);
    EXPECT_FALSE(driver.prepareCreate());
    // The next pass loads again.
    driver.CheckNextActions();
    // The file script is used up by now, so a pass that asked for the file again would leave the
    // dialog as the last entry.
    EXPECT_EQ(steps.log.back(), QStringLiteral("load /t/a.ged"));
}

TEST_F(DriverTest, CancelledAnalysisWaitsWithItsSubject)
{
    steps.files = {QStringLiteral("/t/a.ged")};
    steps.existing = {QStringLiteral("/t/a.ged")};
    steps.subjects = {ReportSteps::SubjectChoice::Changed};
    driver.CheckNextActions();
    driver.loadFinished(true);
    driver.analysisFinished(false);
    EXPECT_FALSE(driver.flags().AnalysisDone);
    EXPECT_FALSE(driver.flags().ProcessActive);
    // The step falls back to the analysis and not to the subject choice: the loaded data and the
    // chosen subject are kept.
    EXPECT_EQ(driver.nextStep(), ReportStep::Analyse);
    EXPECT_FALSE(driver.panels().create);
    EXPECT_TRUE(driver.menus().select);
    EXPECT_FALSE(driver.prepareCreate());
}

// The scope preferences before a report may ask for a reload; the report then waits for it.
TEST_F(DriverTest, CreateStopsWhenTheScopePreferencesForceAReload)
{
    runToReady();
    driver.flags().ShowScopeOptions = true;
    steps.preferences.reloadNeeded = true;
    steps.log.clear();
    EXPECT_FALSE(driver.prepareCreate());
    // The load is marked full here, unlike the first load in runToReady, which was logged without
    // that mark.
    EXPECT_EQ(steps.log, (QStringList{QStringLiteral("preferences 11"),
                                      QStringLiteral("load /t/a.ged full")}));
    EXPECT_EQ(driver.nextStep(), ReportStep::Busy);
}

TEST_F(DriverTest, AnalysisOptionsCancelledSubjectStopsTheAnalysis)
{
    driver.flags().ShowAnalysisOptions = true;
    steps.files = {QStringLiteral("/t/a.ged")};
    steps.existing = {QStringLiteral("/t/a.ged")};
    steps.subjects = {ReportSteps::SubjectChoice::Changed}; // the second dialog is cancelled
    // The options appear after the first subject choice. Their request for a reanalysis leads back
    // to the subject dialog, whose script is then empty, so the driver waits for a subject.
    steps.preferences.reanalysisNeeded = true;
    driver.CheckNextActions();
    driver.loadFinished(true);
    EXPECT_FALSE(steps.log.contains(QStringLiteral("analyse")));
    EXPECT_EQ(driver.nextStep(), ReportStep::WaitForSubject);
    EXPECT_FALSE(driver.flags().ProcessActive);
}

TEST_F(DriverTest, ReanalysisAloneAsksForTheSubjectWithoutReloading)
{
    runToReady();
    steps.log.clear();
    steps.preferences.reanalysisNeeded = true;
    steps.subjects = {ReportSteps::SubjectChoice::Unchanged};
    driver.preferencesCommand(0);
    // Panel 6 follows from request 0 with the data loaded and analysed. An unchanged subject still
    // leads to a new analysis, because the preferences asked for it.
    EXPECT_EQ(steps.log,
              (QStringList{QStringLiteral("preferences 6"), QStringLiteral("subject dialog"),
                           QStringLiteral("analyse")}));
}

TEST_F(DriverTest, EmbeddedWindowLoadsTheProjectWithTheEditorsSubject)
{
    driver.flags().ReportEmbedded = true;
    driver.flags().SubjectFromCommandLine = true;
    driver.CheckNextActions();
    // The two spaces are right: the path is empty, and the embedded mark brings its own leading
    // space. Neither a file dialog nor a taken file is logged.
    EXPECT_EQ(steps.log, QStringList{QStringLiteral("load  embedded")});
    driver.loadFinished(true);
    driver.analysisFinished(true);
    EXPECT_EQ(driver.nextStep(), ReportStep::Ready);
    EXPECT_FALSE(driver.menus().fileReloadVisible);
}

TEST(PreferencesPanel, FollowsTheState)
{
    struct Case {
        int requested;
        bool loaded, analysed;
        int panel;
    } cases[] = {
        {0, false, false, 1}, {4, false, false, 4}, {25, false, false, 1},
        {2, true, false, 5},  {0, true, false, 5},  {3, true, true, 6},
        {25, true, true, 6},  {-5, true, true, 5},  {-11, false, false, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportStepDriver::PreferencesPanel(c.requested, c.loaded, c.analysed), c.panel)
            << c.requested << ' ' << c.loaded << ' ' << c.analysed;
}

TEST(ReportWindowCaption, FollowsFileProjectAndSubject)
{
    EXPECT_EQ(ReportWindowCaption({}, false, {}, false, {}), QStringLiteral("Rootpress 2012"));
    EXPECT_EQ(ReportWindowCaption(QStringLiteral("/home/ann/smith.ged"), false, {}, false, {}),
              QStringLiteral("smith.ged - Rootpress 2012"));
    EXPECT_EQ(ReportWindowCaption(QStringLiteral("smith.ged"), false, {}, false, {}),
              QStringLiteral("smith.ged - Rootpress 2012"));
    // Backslashes separate folders too, whatever platform the test runs on.
    EXPECT_EQ(ReportWindowCaption(QStringLiteral("C:\\Research\\west.ged"), false, {}, false, {}),
              QStringLiteral("west.ged - Rootpress 2012"));
    EXPECT_EQ(ReportWindowCaption({}, true, QStringLiteral("Family"), false, {}),
              QStringLiteral("Family - Rootpress 2012"));
    // Parts are joined as subject, file, program. Where the name ends in character 16, the caption
    // has a full stop.
    EXPECT_EQ(ReportWindowCaption(QStringLiteral("/a/smith.ged"), false, {}, true,
                                  QStringLiteral("John Smith Jr") + QChar(16)),
              QStringLiteral("John Smith Jr. - smith.ged - Rootpress 2012"));
}

TEST(PanelColors, BaseColoursAndContrast)
{
    using C = std::array<quint32, 3>;
    EXPECT_EQ(PanelColors(0), (C{0xFFFFED, 0xF1FFFF, 0xE6FFE5}));
    // The contrast moves each channel that many tenths of the way to white. At 5, 0xED (237)
    // becomes 246, or 0xF6, and 0xE6 (230) gives 242.5, which rounds to the even 242, or 0xF2.
    EXPECT_EQ(PanelColors(5), (C{0xFFFFF6, 0xF8FFFF, 0xF2FFF2}));
    EXPECT_EQ(PanelColors(9), (C{0xFFFFFD, 0xFEFFFF, 0xFCFFFC}));
    // 230 blended with white at 10 is 232.5, which rounds to the even 232.
    EXPECT_EQ(BlendColors(0xE6E6E6, 0xFFFFFF, 10), 0xE8E8E8u);
}

TEST(ProgressState, PercentRoundsHalfToEvenAndRedrawsOnlyOnChange)
{
    // A total of zero gives 0 instead of a division by zero.
    EXPECT_EQ(ProgressState::Percent(5, 0), 0);
    // 12.5 goes down to 12 and 37.5 goes up to 38, each to its even neighbour; plain rounding up
    // would give 13 here.
    EXPECT_EQ(ProgressState::Percent(1, 8), 12);
    EXPECT_EQ(ProgressState::Percent(3, 8), 38);
    ProgressState p;
    EXPECT_TRUE(p.update(QStringLiteral("Loading..."), 0, 10));
    // An empty caption leaves the decision to the percentage: 0 to 10 redraws, while the same 10
    // again does not.
    EXPECT_TRUE(p.update({}, 1, 10));
    EXPECT_FALSE(p.update({}, 1, 10));
    EXPECT_TRUE(p.update(QStringLiteral("Loading..."), 1, 10)); // a caption always redraws
    EXPECT_EQ(p.percent(), 10);
}

} // namespace
} // namespace rw
