#include "ui/press/ReportMainWindow.h"

#include "press/OldFilesMove.h"
#include "ui/press/MovingFilesDialog.h"
#include "ui/press/PreferencesDialog.h"
#include "ui/press/ProcessingLogDialog.h"

#include "InterfaceLanguages.h"
#include "WindowTestSupport.h"
#include "core/RunContext.h"
#include "core/Strings.h"
#include "dates/PrintQString.h"
#include "i18n/GuiStrings.h"
#include "platform/LoopbackHttpServer.h"
#include "press/SubjectTable.h"
#include "report/options/ReportSettingsFile.h"
#include "support/LookedUpTexts.h"
#include "support/RecordingDesktopServices.h"
#include "support/TestPaths.h"
#include "ui/ModalDriver.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/base/MessageBoxDialog.h"
#include "ui/base/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace rw {
namespace {

struct WindowTest : ::testing::Test {
    QTemporaryDir folder;
    CannedWork work;
    RecordingDesktopServices desktop;
    QString gedcom;

    void SetUp() override
    {
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
        gedcom = folder.filePath(QStringLiteral("a.ged"));
        QFile file(gedcom);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n0 TRLR\n");
    }
    ReportWindowSetup setup(bool withFile = true)
    {
        ReportWindowSetup s;
        s.text = &testing::RunLookedUpTexts();
        s.gedcomFile = withFile ? gedcom : QString();
        s.outputFolder = folder.filePath(QStringLiteral("reports"));
        s.webReportsFolder = folder.filePath(QStringLiteral("reports/Web Report Folders"));
        s.programFolder = QStringLiteral("/opt/rw/bin");
        s.reportLanguages = {QStringLiteral("English (US)"), QStringLiteral("German")};
        return s;
    }
    // Answers the subject dialog with the person of id (none: Cancel).
    void answerSubject(ReportMainWindow& window, const QString& id)
    {
        whenModalShown<QDialog>(
            [id](QDialog* dialog) {
                EXPECT_EQ(ShootWindow(dialog, QStringLiteral("subject-dialog")), QStringList{});
                auto* first = dialog->findChild<QComboBox*>(QStringLiteral("FirstNameCombo"));
                auto* last = dialog->findChild<QComboBox*>(QStringLiteral("LastNameCombo"));
                if (id.isEmpty()) {
                    dialog->reject();
                    return;
                }
                for (int i = 0; i < last->count(); ++i) {
                    last->setCurrentIndex(i);
                    const int row = first->findData(id);
                    if (row >= 0) {
                        first->setCurrentIndex(row);
                        break;
                    }
                }
                dialog->accept();
            },
            &window);
    }
    // Starts the window on the file and waits until it is ready for Create, subject I1.
    void runToReady(ReportMainWindow& window)
    {
        answerSubject(window, QStringLiteral("I1"));
        QSignalSpy finished(&window, &ReportMainWindow::workFinished);
        window.start();
        for (int i = 0; i < 400 && finished.count() < 2; ++i)
            finished.wait(50);
        ASSERT_EQ(finished.count(), 2);
    }
    static QStringList ToolBarKeys(ReportMainWindow& window)
    {
        QStringList keys;
        for (QAction* a : window.findChild<QToolBar*>()->actions())
            if (a->property("key").isValid()) // not a separator nor a spacer
                keys << a->property("key").toString();
        return keys;
    }
    static QAction* Action(ReportMainWindow& window, const char* name)
    {
        return window.findChild<QAction*>(QLatin1String(name));
    }
    static bool FrameOn(ReportMainWindow& window, const char* name)
    {
        return window.findChild<QGroupBox*>(QLatin1String(name))->isEnabled();
    }
    static QString Text(ReportMainWindow& window, const char* label)
    {
        return window.findChild<QLabel*>(QLatin1String(label))->text();
    }
};

// The window's file dialogs ask with their own titles, filters and files: the GEDCOM file opens
// on the file reported on last (in the settings folder before any), and a report's file is saved
// as a PDF file or a Word document by its extension.
TEST_F(WindowTest, TheFileDialogsAskForTheirKindOfFile)
{
    const auto asked = [this] {
        const FileDialogRequest r = desktop.fileRequests.back();
        return QStringList{r.save ? "save" : "open", r.title, r.filter, r.startFolder,
                           r.defaultFile};
    };
    const QString settings = folder.filePath(QStringLiteral("settings"));
    ReportWindowSetup s = setup(false);
    s.settingsFolder = settings;
    {
        ReportMainWindow window(work, desktop, s);
        window.start();
        EXPECT_EQ(asked(),
                  (QStringList{"open", "Select Input GEDCOM File",
                               WindowsFilter("GED Files (*.ged)", "*.ged"), settings, ""}));
    }
    s.gedcomFile = gedcom;
    ReportMainWindow window(work, desktop, s);
    runToReady(window);
    window.openFileCommand();
    EXPECT_EQ(asked(), (QStringList{"open", "Select Input GEDCOM File",
                                    WindowsFilter("GED Files (*.ged)", "*.ged"), gedcom, gedcom}));
    work.subjectFile = QStringLiteral("Ann Smith");
    work.opts.OutputFileNaming = 3;
    const QString reports = folder.filePath(QStringLiteral("reports"));
    for (const auto& [format, kind] : {std::pair{1, "PDF"}, std::pair{2, "DOC"}}) {
        SCOPED_TRACE(kind);
        work.opts.OutputFormat = qint16(format);
        window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
        const QString file = format == 1 ? "Ann Smith.pdf" : "Ann Smith.docx";
        const QString filter = format == 1 ? WindowsFilter("PDF Files (*.pdf)", "*.pdf")
                                           : WindowsFilter("DOC Files (*.docx)", "*.docx");
        EXPECT_EQ(asked(), (QStringList{"save", QStringLiteral("Save %1 File As...").arg(kind),
                                        filter, reports, file}));
    }
}

TEST_F(WindowTest, StandAloneWithoutFileAsksAndStaysIdleWhenCancelled)
{
    ReportMainWindow window(work, desktop, setup(false));
    window.start();
    EXPECT_EQ(desktop.calls, QStringList{QStringLiteral("file dialog [Select Input GEDCOM File]")});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Rootpress 2012"));
    EXPECT_FALSE(FrameOn(window, "dataframe"));
    EXPECT_FALSE(FrameOn(window, "Frame3"));
    EXPECT_TRUE(Action(window, "menuFileOpen")->isEnabled());
    EXPECT_FALSE(Action(window, "menuselect")->isEnabled());
    EXPECT_FALSE(Action(window, "menuCreate")->isEnabled());
    EXPECT_FALSE(Action(window, "menuFileScrivlet")->isEnabled());
    EXPECT_EQ(ToolBarKeys(window), (QStringList{"load", "edsc", "edwp", "sel", "create", "glang",
                                                "import", "opts", "sects", "help", "exit"}));
    EXPECT_EQ(ShootWindow(&window, QStringLiteral("report-main-standalone-no-file")),
              QStringList{});
}

TEST_F(WindowTest, StepsFromFileToReadyFollowInFramesCaptionAndCommands)
{
    ReportMainWindow window(work, desktop, setup());
    QSignalSpy finished(&window, &ReportMainWindow::workFinished);
    answerSubject(window, QStringLiteral("I1"));
    window.start();
    EXPECT_TRUE(window.busy());
    EXPECT_FALSE(Action(window, "menuFileOpen")->isEnabled()); // nothing re-enters the work
    for (int i = 0; i < 400 && finished.count() < 2; ++i)
        finished.wait(50);
    ASSERT_EQ(finished.count(), 2);
    EXPECT_FALSE(window.busy());
    EXPECT_EQ(work.calls,
              (QStringList{QStringLiteral("load ") + gedcom, QStringLiteral("analyse I1")}));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ann Smith - a.ged - Rootpress 2012"));
    for (const char* frame : {"dataframe", "analysisframe", "Frame3", "Frame1"})
        EXPECT_TRUE(FrameOn(window, frame)) << frame;
    EXPECT_EQ(Text(window, "Label2"), QStringLiteral("12"));
    EXPECT_EQ(Text(window, "Label4"), QStringLiteral("8"));
    EXPECT_TRUE(Action(window, "menuCreate")->isEnabled());
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->isEnabled());
    // Boxes follow the data: media present, no thumbnails.
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("Check5"))->isEnabled());
    EXPECT_FALSE(window.findChild<QCheckBox*>(QStringLiteral("Check9"))->isEnabled());
    EXPECT_EQ(window.recentFiles().entry(1), gedcom);
    EXPECT_EQ(ShootWindow(&window, QStringLiteral("report-main-standalone-ready")), QStringList{});

    // A ticked box writes its option at once and brings its dependants.
    auto* indirect = window.findChild<QCheckBox*>(QStringLiteral("Check1"));
    indirect->click();
    EXPECT_EQ(work.opts.IncludeIndirect, 1);
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("Command3"))->isVisible());
    EXPECT_TRUE(indirect->text().endsWith(u'.'));
    EXPECT_EQ(ShootWindow(&window, QStringLiteral("report-main-standalone-branch-ticked")),
              QStringList{});

    window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_TRUE(desktop.calls.last().startsWith(
        QStringLiteral("message [Report Size Estimate] This is an approximate estimate")));
    EXPECT_TRUE(desktop.calls.last().endsWith(QStringLiteral("Total: 12 pages (0, 64)")));
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled());
}

TEST_F(WindowTest, CancelledSubjectWaitsWithTheDataLoaded)
{
    ReportMainWindow window(work, desktop, setup());
    answerSubject(window, QString());
    window.start();
    ASSERT_TRUE(WaitForWork(window));
    EXPECT_TRUE(FrameOn(window, "dataframe"));
    EXPECT_FALSE(FrameOn(window, "analysisframe"));
    EXPECT_TRUE(Action(window, "menuselect")->isEnabled());
    EXPECT_FALSE(Action(window, "menuCreate")->isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("a.ged - Rootpress 2012"));
    EXPECT_EQ(ShootWindow(&window, QStringLiteral("report-main-standalone-loaded")), QStringList{});
}

TEST_F(WindowTest, EmbeddedWindowHasNoFileCommands)
{
    ReportWindowSetup s = setup(false);
    s.embedded = true;
    s.projectName = QStringLiteral("Family");
    work.opts.SubjectIndiId = QStringLiteral("I2");
    ReportMainWindow window(work, desktop, s);
    QSignalSpy finished(&window, &ReportMainWindow::workFinished);
    window.start();
    for (int i = 0; i < 400 && finished.count() < 2; ++i)
        finished.wait(50);
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(work.calls, (QStringList{QStringLiteral("load "), QStringLiteral("analyse I2")}));
    EXPECT_EQ(Action(window, "menuFileOpen"), nullptr);
    EXPECT_EQ(Action(window, "menuFileRecent1"), nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ann Smith - Family - Rootpress 2012"));
    EXPECT_EQ(ShootWindow(&window, QStringLiteral("report-main-embedded-ready")), QStringList{});
}

// Inside the editor, until the report program has run in the profile, the report's own
// Preferences and Sections are out of sight, in the menus and on the tool bar; once it has, they
// are there, and the import options stay the editor's.
TEST_F(WindowTest, EmbeddedModeLeavesOutTheReportsOwnPreferences)
{
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        ReportWindowSetup s = setup(false);
        s.embedded = true;
        s.reportProgramInstalled = installed;
        ReportMainWindow window(work, desktop, s);
        window.show();
        const auto* prefs = window.findChild<QMenu*>(QStringLiteral("menuPrefs"));
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(prefs->menuAction()->isVisible(), installed);
        EXPECT_EQ(Action(window, "menuSections")->isVisible(), installed);
        EXPECT_EQ(Action(window, "menuGedCom"), nullptr);
        const QStringList keys = installed
                                     ? QStringList{"sel", "create", "opts", "sects", "help", "exit"}
                                     : QStringList{"sel", "create", "help", "exit"};
        EXPECT_EQ(ToolBarKeys(window), keys);
        // One separator between two groups of buttons, where a group between them is left out.
        QStringList items;
        for (QAction* a : window.findChild<QToolBar*>()->actions())
            if (a->isSeparator())
                items << QStringLiteral("|");
            else if (a->property("key").isValid())
                items << a->property("key").toString();
        EXPECT_FALSE(items.join(u' ').contains(QStringLiteral("| |")))
            << items.join(u' ').toStdString();
    }
}

TEST_F(WindowTest, BadInputIsToldAndTheWindowStaysUsable)
{
    // A file that is not GEDCOM.
    work.failLoad = true;
    {
        ReportMainWindow window(work, desktop, setup());
        window.start();
        ASSERT_TRUE(WaitForWork(window));
        EXPECT_EQ(desktop.calls.filter(QStringLiteral("message")),
                  QStringList{QStringLiteral("message [Not GEDCOM] No individuals.  Possibly not "
                                             "a valid GEDCOM file (0, 48)")});
        // The file that failed does not enter the recent files.
        EXPECT_EQ(window.recentFiles().entry(1), QString());
        EXPECT_FALSE(work.opts.RecentGedFiles[0] == gedcom);
        EXPECT_FALSE(window.busy());
        EXPECT_TRUE(Action(window, "menuFileOpen")->isEnabled());
        EXPECT_FALSE(FrameOn(window, "dataframe"));
        EXPECT_EQ(ShootWindow(&window, QStringLiteral("report-main-standalone-load-failed")),
                  QStringList{});
    }
    // A file that does not exist, then the dialog cancelled.
    desktop.calls.clear();
    ReportWindowSetup s = setup();
    s.gedcomFile = folder.filePath(QStringLiteral("gone.ged"));
    ReportMainWindow window(work, desktop, s);
    window.start();
    EXPECT_EQ(desktop.calls,
              (QStringList{QStringLiteral("message [Specified File Not Found] You must select an "
                                          "existing GEDCOM (ged) file. (0, 48)"),
                           QStringLiteral("file dialog [Select Input GEDCOM File]")}));
    // A subject that vanished from the file: the analysis says so, the window waits.
    work.failLoad = false;
    work.failAnalysis = true;
    QSignalSpy finished(&window, &ReportMainWindow::workFinished);
    answerSubject(window, QStringLiteral("I2"));
    window.recentFiles().update(gedcom);
    window.openRecentFile(1);
    for (int i = 0; i < 400 && finished.count() < 2; ++i)
        finished.wait(50);
    EXPECT_TRUE(desktop.calls.contains(
        QStringLiteral("message [Analysis] The subject is no longer in the file. (0, 48)")));
    EXPECT_FALSE(window.busy());
    EXPECT_FALSE(Action(window, "menuCreate")->isEnabled());
    EXPECT_TRUE(Action(window, "menuselect")->isEnabled());
}

TEST_F(WindowTest, RecentFilesKeepFiveAndDropAVanishedOne)
{
    work.opts.RecentGedFiles = {folder.filePath(QStringLiteral("gone.ged")), gedcom, QString(),
                                QString(), QString()};
    ReportMainWindow window(work, desktop, setup(false));
    window.show();
    EXPECT_TRUE(Action(window, "menuFileRecent2")->isVisible());
    window.openRecentFile(1);
    EXPECT_EQ(desktop.calls.last(), QStringLiteral("message [Specified File Not Found] File no "
                                                   "longer exists. (0, 48)"));
    EXPECT_EQ(window.recentFiles().entry(1), gedcom);
    EXPECT_FALSE(Action(window, "menuFileRecent2")->isVisible());
    EXPECT_TRUE(Action(window, "menuFileRecent1")->text().endsWith(QStringLiteral("a.ged")));
    for (int i = 0; i < 6; ++i)
        window.recentFiles().update(QStringLiteral("/r/%1.ged").arg(i));
    EXPECT_EQ(window.recentFiles().entry(1), QStringLiteral("/r/5.ged"));
    EXPECT_EQ(window.recentFiles().entry(5), QStringLiteral("/r/1.ged"));
}

TEST_F(WindowTest, ScrivletRunsWithAnArgumentListAndTheReimportIsAsked)
{
    ReportMainWindow window(work, desktop, setup());
    runToReady(window);
    desktop.calls.clear();
    desktop.answers.insert(QStringLiteral("GEDCOM file has changed"), MessageBoxAnswer::No);
    // While Scrivlet runs, the window is disabled under a notice that says what it waits for.
    const auto notice = [&window]() -> QWidget* {
        auto* box = window.findChild<QDialog*>(QStringLiteral("RTPSMessBox"));
        return box && box->isVisible() ? box : nullptr;
    };
    QString waiting;
    desktop.whileRunning = [&] {
        EXPECT_FALSE(window.isEnabled());
        if (QWidget* box = notice()) {
            waiting = box->windowTitle();
            for (const QLabel* label : box->findChildren<QLabel*>())
                waiting += u' ' + label->text();
        }
    };
    window.scrivletCommand();
    EXPECT_EQ(desktop.calls,
              QStringList{QStringLiteral("run /opt/rw/bin/scrivlet [") + gedcom +
                          QStringLiteral(", /FROMRTPS] RW_INTERFACE_LANGUAGE=English (US)")});
    EXPECT_TRUE(waiting.contains(QStringLiteral("Waiting...")) &&
                waiting.contains(QStringLiteral("Waiting for Scrivlet to exit.")))
        << waiting.toStdString();
    EXPECT_EQ(notice(), nullptr);
    EXPECT_TRUE(window.isEnabled());
    // The desktop's editor: a changed file brings the question when the window is back.
    window.textEditorCommand();
    QFile file(gedcom);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n");
    file.close();
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    // The window asks once it is active again; on a busy machine that takes more than a moment.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QEvent activate(QEvent::ActivationChange);
    QApplication::sendEvent(&window, &activate);
    const QString question =
        QStringLiteral("message [GEDCOM file has changed] Re-import GEDCOM data? (4, 32)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.calls.contains(question); }))
        << desktop.calls.join(u'\n').toStdString();
    EXPECT_TRUE(desktop.calls.contains(QStringLiteral("open ") + gedcom));
    EXPECT_EQ(work.calls.count(QStringLiteral("load ") + gedcom), 1) << "No keeps the data";
    // The file still differs from what was loaded: every later check asks again, until Yes
    // reads it in; then an unchanged file asks nothing.
    desktop.calls.clear();
    window.scrivletCommand();
    EXPECT_EQ(desktop.calls.count(question), 1) << desktop.calls.join(u'\n').toStdString();
    desktop.answers.insert(QStringLiteral("GEDCOM file has changed"), MessageBoxAnswer::Yes);
    answerSubject(window, QStringLiteral("I1"));
    window.scrivletCommand();
    ASSERT_TRUE(WaitForWork(window, 2, 5000));
    EXPECT_TRUE(work.calls.contains(QStringLiteral("load ") + gedcom + QStringLiteral(" full")))
        << work.calls.join(u'\n').toStdString();
    desktop.calls.clear();
    window.scrivletCommand();
    EXPECT_FALSE(desktop.calls.contains(question)) << desktop.calls.join(u'\n').toStdString();
    {
        // A window in German starts Scrivlet in German, whatever the editor speaks.
        desktop.whileRunning = nullptr;
        work.opts.GuiLanguage = QStringLiteral("German");
        ReportMainWindow other(work, desktop, setup());
        runToReady(other);
        desktop.calls.clear();
        other.scrivletCommand();
        EXPECT_EQ(desktop.calls,
                  QStringList{QStringLiteral("run /opt/rw/bin/scrivlet [") + gedcom +
                              QStringLiteral(", /FROMRTPS] RW_INTERFACE_LANGUAGE=German")});
        desktop.calls.clear();
        work.opts.GuiLanguage = QStringLiteral("English (US)");
    }
}

TEST_F(WindowTest, CancelledReportGivesTheWindowBack)
{
    ReportMainWindow window(work, desktop, setup());
    runToReady(window);
    work.holdCreate = true;
    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    EXPECT_TRUE(window.busy());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->isEnabled());
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("Progress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(ShootWindow(progress, QStringLiteral("report-progress")), QStringList{});
    progress->findChild<QPushButton*>()->click();
    ASSERT_TRUE(WaitForWork(window));
    EXPECT_FALSE(window.busy());
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->isEnabled());
    EXPECT_TRUE(
        desktop.calls.contains(QStringLiteral("message [Rootpress] Operation Canceled (0, 64)")));
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
}

// Once data is loaded, the media box and its contents-list box name one media section or
// several: several where documents (or pictures of places of rest) stand beside photographs.
TEST_F(WindowTest, TheMediaBoxesNameTheSectionsTheDataMakes)
{
    {
        ReportMainWindow window(work, desktop, setup(false));
        EXPECT_EQ(window.findChild<QCheckBox*>(QStringLiteral("Check5"))->text(),
                  QStringLiteral("Media (images) Section"));
    }
    const struct {
        qint32 media, documents;
        const char* box;
        const char* contents;
    } cases[] = {
        {2, 0, "Media Section", "...with contents list"},
        {2, 1, "Media Sections", "...with contents lists"},
        {2, 2, "Media Section", "...with contents list"},
        {0, 0, "Media Section", "...with contents list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        work.mediaItems = c.media;
        work.documents = c.documents;
        ReportMainWindow window(work, desktop, setup());
        runToReady(window);
        const auto caption = [&window](const char* name) {
            return window.findChild<QCheckBox*>(QLatin1String(name))->text();
        };
        EXPECT_EQ(caption("Check5"), QLatin1String(c.box));
        EXPECT_EQ(caption("Check26"), QLatin1String(c.contents));
    }
}

// While a report is created the window counts its pages from 0 ("Web Pages Created" for a web
// site); a finished report keeps its count, a cancelled one shows none.
TEST_F(WindowTest, CreatingAReportShowsThePagesCreated)
{
    ReportMainWindow window(work, desktop, setup());
    runToReady(window);
    const auto shown = [&window](const char* name) {
        return !window.findChild<QLabel*>(QLatin1String(name))->isHidden();
    };
    for (const auto& [format, caption] :
         {std::pair{1, "Pages Created:"}, std::pair{4, "Web Pages Created:"}}) {
        SCOPED_TRACE(caption);
        work.opts.OutputFormat = qint16(format);
        work.holdCreate = true;
        window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Text(window, "Pageslab") == u"0"; }));
        EXPECT_EQ(Text(window, "Label5(9)"), QLatin1String(caption));
        EXPECT_TRUE(shown("Label5(9)") && shown("Pageslab"));
        work.holdCreate = false;
        ASSERT_TRUE(WaitForWork(window));
        EXPECT_EQ(Text(window, "Pageslab"), QStringLiteral("7"));
        EXPECT_TRUE(shown("Label5(9)") && shown("Pageslab"));
    }
    work.holdCreate = true;
    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Text(window, "Pageslab") == u"0"; }));
    window.findChild<QProgressDialog*>(QStringLiteral("Progress"))
        ->findChild<QPushButton*>()
        ->click();
    ASSERT_TRUE(WaitForWork(window));
    EXPECT_FALSE(shown("Label5(9)") || shown("Pageslab"));
}

// A web site, once made, is opened in the browser: the progress window's last line says so
// before the site is handed over; a PDF file is opened without it.
TEST_F(WindowTest, AFinishedSiteIsToldAsItsBrowserStarts)
{
    ReportMainWindow window(work, desktop, setup());
    runToReady(window);
    for (const auto& [format, told] : {std::pair{4, true}, std::pair{1, false}}) {
        SCOPED_TRACE(format);
        work.opts.OutputFormat = qint16(format);
        desktop.openedFiles.clear();
        window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
        ASSERT_TRUE(WaitForWork(window));
        ASSERT_EQ(desktop.openedFiles.size(), 1);
        const auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("Progress"));
        EXPECT_EQ(progress->labelText() == u"Launching web browser...", told)
            << progress->labelText().toStdString();
    }
}

// With "Save subject configurations" on, a finished report keeps the settings file it was made
// with under its subject's name, where Recover Configuration finds the subject again.
TEST_F(WindowTest, AFinishedReportKeepsItsSettingsUnderItsSubject)
{
    ReportSettingsContext settings;
    settings.optionsFolder = folder.filePath(QStringLiteral("options"));
    settings.reportDataFolder = folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(settings.optionsFolder));
    ReportWindowSetup s = setup();
    s.settings = &settings;
    s.saveSettings = [&] { SaveRTPSini(ReportSettingsPath(settings), work.opts, settings); };
    const QString kept =
        settings.reportDataFolder + QStringLiteral("/Configuration Files/Smith_Ann_I1.ini");
    for (const qint16 save : {0, 1}) {
        work.opts.SaveSubjectConfigs = save;
        ReportMainWindow window(work, desktop, s);
        runToReady(window);
        window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
        ASSERT_TRUE(WaitForWork(window));
        EXPECT_EQ(QFileInfo::exists(kept), save == 1) << save;
    }
    QFile copy(kept), source(ReportSettingsPath(settings));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), source.readAll());
    SelectionTable table;
    ASSERT_TRUE(table.build(work.subjects(), TextOrder{QStringLiteral("en_US")}));
    const std::optional<qsizetype> row = RecoverableSubjectRow(table, kept);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(table.person(*row).id, QStringLiteral("I1"));
}

// The program ends with its window (a session's end) while a report runs and waits for an answer:
// the window stops the work before it goes, answers nothing on screen, and takes no time to.
TEST_F(WindowTest, GoingWhileWorkWaitsForAnAnswerStopsTheWorkFirst)
{
    auto window = std::make_unique<ReportMainWindow>(work, desktop, setup());
    runToReady(*window);
    work.holdCreate = true;
    work.askInCreate = true;
    desktop.calls.clear();
    window->findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_TRUE(window->busy());
    QElapsedTimer clock;
    clock.start();
    window.reset();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(work.createAnswer.load(), MessageBoxAnswer::No);
    EXPECT_FALSE(desktop.calls.join(u'\n').contains(QStringLiteral("File Exists")));
}

// Closed while its work runs, the window waits for the work's end and then closes without
// going on to the next step.
TEST_F(WindowTest, ClosedWhileWorkRunsClosesWhenItEnds)
{
    ReportMainWindow window(work, desktop, setup());
    runToReady(window);
    work.holdCreate = true;
    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    EXPECT_FALSE(window.close());
    ASSERT_TRUE(WaitForWork(window));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(desktop.calls.join(u'\n').contains(QStringLiteral("Operation Canceled")));
}

// Importing opens the import options; a changed option reads the file again, past its cache.
TEST_F(WindowTest, ChangedImportOptionsReadTheFileAgain)
{
    ReportWindowSetup s = setup();
    bool changed = false;
    int shown = 0;
    s.importOptions = [&](QWidget*) {
        ++shown;
        return changed;
    };
    ReportMainWindow window(work, desktop, s);
    runToReady(window);
    QAction* importing = window.findChild<QAction*>(QStringLiteral("menuGedCom"));
    ASSERT_NE(importing, nullptr);
    importing->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(work.calls.count(QStringLiteral("load ") + gedcom), 1) << "nothing changed";

    changed = true;
    whenModalShown<QDialog>([](QDialog* dialog) { dialog->reject(); }, &window);
    importing->trigger();
    ASSERT_TRUE(WaitForWork(window));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(work.calls.contains(QStringLiteral("load ") + gedcom + QStringLiteral(" full")))
        << work.calls.join(u'\n').toStdString();
}

TEST_F(WindowTest, ReimportReadsTheFileAgainPastTheReportCache)
{
    ReportMainWindow window(work, desktop, setup());
    runToReady(window);
    whenModalShown<QDialog>([](QDialog* subject) { subject->reject(); }, &window);
    Action(window, "menuFileReload")->trigger();
    ASSERT_TRUE(WaitForWork(window));
    EXPECT_TRUE(work.calls.contains(QStringLiteral("load ") + gedcom + QStringLiteral(" full")))
        << work.calls.join(u'\n').toStdString();
}

// The subject named on the command line enters the first load whatever its restriction; a
// load after it, like a subject chosen in the window, has no such pass.
TEST_F(WindowTest, OnlyTheFirstLoadLetsTheCommandLinesSubjectIn)
{
    work.opts.SubjectIndiId = QStringLiteral("I1");
    ReportWindowSetup s = setup();
    s.subjectFromCommandLine = true;
    ReportMainWindow window(work, desktop, s);
    window.start();
    ASSERT_TRUE(WaitForWork(window, 2));
    EXPECT_EQ(work.admittedSubjects, QStringList{QStringLiteral("I1")});
    whenModalShown<QDialog>([](QDialog* subject) { subject->reject(); }, &window);
    Action(window, "menuFileReload")->trigger();
    ASSERT_TRUE(WaitForWork(window));
    EXPECT_EQ(work.admittedSubjects, (QStringList{QStringLiteral("I1"), QString()}));
}

TEST_F(WindowTest, StoredSubjectIsFoundWhateverTheCaseOfItsId)
{
    work.opts.SubjectIndiId = QStringLiteral("I3"); // the file writes "i3"
    ReportMainWindow window(work, desktop, setup());
    QString preselected;
    whenModalShown<QDialog>(
        [&](QDialog* dialog) {
            preselected = dialog->findChild<QComboBox*>(QStringLiteral("FirstNameCombo"))
                              ->currentData()
                              .toString();
            dialog->accept();
        },
        &window);
    window.start();
    ASSERT_TRUE(WaitForWork(window));
    EXPECT_EQ(preselected, QStringLiteral("i3"));
}

TEST_F(WindowTest, EveryCommandIsReachableByKeyboard)
{
    ReportMainWindow window(work, desktop, setup(false));
    window.show();
    for (QAction* menu : window.menuBar()->actions()) {
        EXPECT_TRUE(menu->text().contains(u'&')) << menu->text().toStdString();
        for (QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator() && !item->objectName().startsWith(u"menuFileRecent")) {
                EXPECT_TRUE(item->text().contains(u'&')) << item->text().toStdString();
            }
        }
    }
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QPushButton*>(w)) {
            EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
        }
    }
}

// Alt and a letter reach one control of the window, in every interface language: a letter held
// by two of them (Create Report and the Printer box's label) runs neither. The window is worded
// as a language switch words it: its own texts from the string file, then the layout file's
// captions laid over its controls.
TEST_F(WindowTest, EachAccessKeyReachesOneControlInEveryLanguage)
{
    ForEachInterfaceLanguage([&](GuiStrings& strings, LanguageSupport& layout) {
        ReportWindowSetup s = setup(false);
        s.text = &strings;
        ReportMainWindow window(work, desktop, s);
        layout.ApplyToForm(window);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(AccessKeyClashes(&window), QStringList{});
    });
}

TEST(MessageBox, ButtonSetsAndAnswers)
{
    struct Case {
        int buttons;
        const char* name;
        QDialogButtonBox::StandardButton press;
        int answer;
    } cases[] = {
        {4, "message-box-yes-no", QDialogButtonBox::Yes, 6},
        {4, "message-box-yes-no-answered-no", QDialogButtonBox::No, 7},
        {0, "message-box-ok", QDialogButtonBox::Ok, 1},
        {1, "message-box-ok-set-1", QDialogButtonBox::Ok, 1},
    };
    for (const Case& c : cases) {
        MessageBoxDialog box(nullptr, QStringLiteral("Re-import GEDCOM data?"),
                             QStringLiteral("Rootpress"), c.buttons, 32);
        box.show();
        EXPECT_EQ(ShootWindow(&box, QLatin1String(c.name)), QStringList{}) << c.name;
        box.findChild<QDialogButtonBox*>()->button(c.press)->click();
        EXPECT_EQ(box.answer(), c.answer) << c.name;
    }
    MessageBoxDialog closed(nullptr, QStringLiteral("Question?"), QStringLiteral("Rootpress"), 4,
                            32);
    closed.show();
    closed.close();
    EXPECT_EQ(closed.answer(), 7);
    MessageBoxDialog waiting(nullptr, QStringLiteral("Waiting for Scrivlet to exit."),
                             QStringLiteral("Waiting..."), -1, 64);
    waiting.show();
    EXPECT_EQ(waiting.findChild<QDialogButtonBox*>(), nullptr);
    EXPECT_EQ(ShootWindow(&waiting, QStringLiteral("message-box-no-buttons")), QStringList{});
}

// Enter answers the default button: Yes, or No where a Yes would lose work.
TEST(MessageBox, EnterAnswersTheDefaultButton)
{
    const struct {
        int buttons;
        int answer;
    } cases[] = {{4, MessageBoxAnswer::Yes}, {4 + MessageBoxNoByDefault, MessageBoxAnswer::No}};
    for (const auto& c : cases) {
        MessageBoxDialog box(nullptr, QStringLiteral("Exit without saving changes?"),
                             QStringLiteral("Unsaved Changes"), c.buttons, 32);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box)) << c.buttons;
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &box, Qt::Key_Return);
        EXPECT_EQ(box.answer(), c.answer) << c.buttons;
        EXPECT_FALSE(box.isVisible()) << c.buttons;
    }
}

// The shared check finds what it is meant to find.
TEST(WindowChecks, FindsOverlapsCutOffTextAndOversizedWindows)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Probe"));
    auto* a = new QPushButton(QStringLiteral("A long caption"), &window);
    a->setObjectName(QStringLiteral("A"));
    a->setGeometry(0, 0, 20, 30);
    auto* b = new QLabel(QStringLiteral("B"), &window);
    b->setObjectName(QStringLiteral("B"));
    b->setGeometry(10, 10, 40, 30);
    auto* wrapped =
        new QLabel(QStringLiteral("A text that wraps over several lines of its label"), &window);
    wrapped->setObjectName(QStringLiteral("C"));
    wrapped->setWordWrap(true);
    wrapped->setGeometry(100, 0, 80, 20);
    // Wider than the smallest screen users have, and than the screen of a real display.
    const QScreen* screen = QGuiApplication::primaryScreen();
    window.resize(qMax(1024, screen->availableGeometry().width()) + 176, 100);
    window.show();
    const QStringList problems = WindowGeometryProblems(&window);
    EXPECT_TRUE(problems.contains(QStringLiteral("A is too small for its text")));
    EXPECT_TRUE(problems.contains(QStringLiteral("A overlaps B")));
    EXPECT_EQ(problems.filter(QStringLiteral("larger than the screen")).size(), 1);
    EXPECT_TRUE(problems.contains(QStringLiteral("C is too short for its text")));
    // On a real display its frame goes past the screen's edge too.
    const bool pastEdge = QGuiApplication::platformName() == u"xcb";
    EXPECT_EQ(problems.filter(QStringLiteral("goes past the screen's edge")).size(),
              pastEdge ? 1 : 0);
    EXPECT_EQ(problems.size(), pastEdge ? 5 : 4) << problems.join(u'|').toStdString();
}

// The stand-alone tool bar: eleven buttons in seven groups, each enabled as its command is
// before and after a load; each tip is its menu entry's caption, also once the entry is
// re-labelled in another language; Exit closes the window, which ends the program.
TEST_F(WindowTest, StandAloneToolBarFollowsTheLoadAndTheMenuCaptions)
{
    ReportMainWindow window(work, desktop, setup(false));
    window.start();
    auto* bar = window.findChild<QToolBar*>();
    int separators = 0;
    for (QAction* a : bar->actions())
        separators += a->isSeparator() ? 1 : 0;
    EXPECT_EQ(separators, 6);
    const auto enabled = [&] {
        QStringList on;
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && a->property("key").isValid() && a->isEnabled())
                on << a->property("key").toString();
        return on;
    };
    const QStringList always{"load", "glang", "import", "opts", "sects", "help", "exit"};
    EXPECT_EQ(enabled(), always);

    ReportMainWindow loaded(work, desktop, setup());
    runToReady(loaded);
    bar = loaded.findChild<QToolBar*>();
    EXPECT_EQ(enabled(), (QStringList{"load", "edsc", "edwp", "sel", "create", "glang", "import",
                                      "opts", "sects", "help", "exit"}));

    QAction* importing = Action(loaded, "menuGedCom");
    EXPECT_EQ(importing->text(), QStringLiteral("&Importing"));
    EXPECT_EQ(importing->toolTip(), QStringLiteral("Importing"));
    EXPECT_EQ(Action(loaded, "menuguilang")->toolTip(), QStringLiteral("Language"));
    importing->setText(QStringLiteral("&Importieren")); // as a language file re-labels it
    EXPECT_EQ(importing->toolTip(), QStringLiteral("Importieren"));
    loaded.updateToolBar();
    EXPECT_EQ(importing->toolTip(), QStringLiteral("Importieren"));

    loaded.show();
    Action(loaded, "menuFileExit")->trigger();
    EXPECT_FALSE(loaded.isVisible());
}

// A report file that cannot be opened brings the File In Use question; each answer starts the
// next attempt it names, and Cancel or the close box ends the report with no further attempt.
TEST_F(WindowTest, AReportFileThatCannotBeOpenedAsksFileInUse)
{
    const QString reports = setup().outputFolder;
    struct Row {
        const char* what;
        QStringList answers; // the buttons pressed at each showing; "close" the close box
        QStringList creates; // the attempts after the first
        bool written;
    };
    const Row rows[] = {
        {"Alternative, then Browse",
         {"Command2", "Command4"},
         {"create 0 " + reports + "/RTPS_1", "create 0 " + reports + "/chosen"},
         true},
        {"Retry", {"Command1"}, {"create 0 " + reports + "/RTPS"}, true},
        {"Cancel", {"Command3"}, {}, false},
        {"the close box", {"close"}, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        desktop.calls.clear();
        desktop.openedFiles.clear();
        desktop.fileAnswers = {reports + QStringLiteral("/chosen.pdf")};
        ReportMainWindow window(work, desktop, setup());
        runToReady(window);
        work.calls.clear();
        work.unopenedCreates = int(row.answers.size());
        // Answers every showing of the question in turn.
        QStringList lines;
        QTimer answering;
        QPointer<QWidget> answered;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == answered || modal->objectName() != u"RTPSPDFInUse")
                return;
            answered = modal;
            if (lines.isEmpty()) {
                EXPECT_EQ(ShootWindow(modal, QStringLiteral("file-in-use")), QStringList{});
            }
            lines << modal->findChild<QLabel*>(QStringLiteral("Label2"))->text();
            const QString button = row.answers.value(lines.size() - 1, QStringLiteral("close"));
            if (button == u"close")
                modal->close();
            else
                modal->findChild<QPushButton*>(button)->click();
        });
        answering.start(5);
        window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
        ASSERT_TRUE(WaitForWork(window, 1 + int(row.creates.size())));
        EXPECT_EQ(work.calls, QStringList{"create 0 " + reports + "/RTPS"} + row.creates);
        EXPECT_EQ(lines.size(), row.answers.size());
        EXPECT_EQ(lines.value(0), QStringLiteral("Alternative name: \"RTPS_1.pdf\""));
        if (row.answers.size() > 1) {
            EXPECT_EQ(lines.value(1), QStringLiteral("Alternative name: \"RTPS_2.pdf\""));
        }
        EXPECT_EQ(!desktop.openedFiles.isEmpty(), row.written);
        EXPECT_FALSE(window.busy());
    }
}

// The report languages are listed by their names as the list shows them, whatever order the
// program found their files in, each with its flag (Custom has none); a choice sets the language
// by its own name.
TEST_F(WindowTest, TheReportLanguagesAreListedInTheOrderOfTheirNames)
{
    ReportWindowSetup s = setup();
    s.reportLanguages = {QStringLiteral("Swedish"), QStringLiteral("English (US)"),
                         QStringLiteral("Custom"), QStringLiteral("German"),
                         QStringLiteral("Catalan")};
    s.flagsFolder = rw::test::SourceDataPath("/Languages/Interface/");
    work.opts.ReportLanguage = QStringLiteral("German");
    ReportMainWindow window(work, desktop, s);
    auto* list = window.findChild<QComboBox*>(QStringLiteral("combo11"));
    ASSERT_TRUE(list);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    EXPECT_EQ(shown, (QStringList{"Catalan", "Custom", "English (US)", "German", "Swedish"}));
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->itemIcon(i).isNull(), shown[i] == u"Custom") << shown[i].toStdString();
    EXPECT_EQ(list->iconSize(), QSize(18, 11));
    EXPECT_EQ(list->currentText(), u"German");
    list->setCurrentIndex(0);
    Q_EMIT list->activated(0);
    EXPECT_EQ(work.opts.ReportLanguage, u"Catalan");
}

// An options template retrieved in the Preferences may name a report language: the list is
// filled again from the languages installed now, and one that is not installed gives way to
// English (US), in the list and in the options the next report reads.
TEST_F(WindowTest, ARetrievedTemplatesLanguageIsListedOrFallsBackToEnglish)
{
    ReportSettingsContext settings;
    settings.optionsFolder = folder.path();
    settings.reportDataFolder = folder.path();
    ReportWindowSetup s = setup();
    s.settings = &settings;
    QStringList installed{QStringLiteral("English (US)"), QStringLiteral("German")};
    s.installedReportLanguages = [&installed] { return installed; };
    work.opts.ReportLanguage = QStringLiteral("German");
    ReportMainWindow window(work, desktop, s);
    auto* list = window.findChild<QComboBox*>(QStringLiteral("combo11"));
    ASSERT_TRUE(list);
    const auto retrieve = [&](const char* language) {
        const QString path = folder.filePath(QStringLiteral("book.opt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RLAN=" + QByteArray(language) + "\r\nRIND=1\r\n");
        file.close();
        desktop.fileAnswers = {path};
        whenModalShown<PreferencesDialog>(
            [](PreferencesDialog* dialog) { dialog->retrieveTemplateCommand(); }, &window);
        window.driver().preferencesCommand(0);
    };
    retrieve("Swedish");
    EXPECT_EQ(work.opts.ReportLanguage, u"English (US)");
    EXPECT_EQ(list->currentText(), u"English (US)");
    EXPECT_EQ(list->count(), 2);

    // Installed meanwhile, it is listed and chosen.
    installed << QStringLiteral("Swedish");
    retrieve("Swedish");
    EXPECT_EQ(work.opts.ReportLanguage, u"Swedish");
    EXPECT_EQ(list->currentText(), u"Swedish");
    EXPECT_EQ(list->count(), 3);
}

// The report file is named after the subject and placed as the Output File option says, the
// save dialog names it where the option asks, an earlier report of the name is replaced only on
// Yes, and the window says where the report went when the desktop cannot open it.
TEST_F(WindowTest, TheReportFileIsNamedAndPlacedAsTheOutputFileOptionSays)
{
    const QString reports = setup().outputFolder;
    const QString beside = QFileInfo(gedcom).absolutePath();
    ASSERT_TRUE(QDir().mkpath(reports));
    ASSERT_TRUE(QDir().mkpath(beside + QStringLiteral("/picked")));
    struct Row {
        const char* what;
        qint16 naming;
        qint16 format;
        QStringList fileAnswers;
        bool existing;     // an earlier "Ann Smith.pdf" in the reports folder
        int overwrite;     // the answer to "File Exists"
        QString create;    // the attempt made; empty: none
        QStringList asked; // the dialogs and questions, in order
    };
    const QString exists = QStringLiteral("message [File Exists] Overwrite existing file? (4, 32)");
    const QString saveAs = QStringLiteral("file dialog [Save PDF File As...]");
    const Row rows[] = {
        {"the reports folder", 1, 0, {}, false, 0, "create 0 " + reports + "/Ann Smith", {}},
        {"beside the GEDCOM file", 2, 0, {}, false, 0, "create 0 " + beside + "/Ann Smith", {}},
        {"a Word document", 1, 2, {}, false, 0, "create 2 " + reports + "/Ann Smith", {}},
        {"the save dialog",
         3,
         0,
         {beside + "/picked/Book"},
         false,
         0,
         "create 0 " + beside + "/picked/Book",
         {saveAs}},
        {"the save dialog with the extension",
         3,
         1,
         {beside + "/picked/Book.PDF"},
         false,
         0,
         "create 1 " + beside + "/picked/Book",
         {saveAs}},
        {"the save dialog cancelled", 3, 0, {}, false, 0, {}, {saveAs}},
        {"an earlier report kept", 1, 0, {}, true, MessageBoxAnswer::No, {}, {exists}},
        {"an earlier report replaced",
         1,
         0,
         {},
         true,
         MessageBoxAnswer::Yes,
         "create 0 " + reports + "/Ann Smith",
         {exists}},
        {"the text report beside the GEDCOM file", 1, 6, {}, true, 0, "create 6 " + beside, {}},
    };
    work.subjectFile = QStringLiteral("Ann Smith");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(reports + QStringLiteral("/Ann Smith.pdf"));
        if (row.existing) {
            QFile earlier(reports + QStringLiteral("/Ann Smith.pdf"));
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        }
        ReportMainWindow window(work, desktop, setup());
        runToReady(window);
        work.opts.OutputFileNaming = row.naming;
        work.opts.OutputFormat = row.format;
        work.calls.clear();
        desktop.calls.clear();
        desktop.fileAnswers = {row.fileAnswers.begin(), row.fileAnswers.end()};
        desktop.answers[QStringLiteral("File Exists")] = row.overwrite;
        QSignalSpy finished(&window, &ReportMainWindow::workFinished);
        window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
        if (!row.create.isEmpty()) {
            ASSERT_TRUE(WaitForWork(window));
        }
        EXPECT_EQ(work.calls, row.create.isEmpty() ? QStringList{} : QStringList{row.create});
        QStringList asked = desktop.calls.filter(
            QRegularExpression(QStringLiteral("^(file dialog|message \\[File)")));
        EXPECT_EQ(asked, row.asked);
        EXPECT_FALSE(window.busy());
    }

    // The desktop has no program for PDF files, or its viewer gives up on the file (told only
    // after the open was handed over): the window says where the report is.
    for (const bool givesUp : {false, true}) {
        SCOPED_TRACE(givesUp ? "the viewer gives up" : "no viewer");
        desktop.opens = givesUp;
        desktop.givesUp = givesUp;
        ReportMainWindow window(work, desktop, setup());
        runToReady(window);
        work.opts.OutputFileNaming = 1;
        work.opts.OutputFormat = 0;
        desktop.calls.clear();
        desktop.answers[QStringLiteral("File Exists")] = MessageBoxAnswer::Yes;
        window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
        ASSERT_TRUE(WaitForWork(window));
        const QString told =
            QStringLiteral("message [Rootpress] The report was written to:\r\n\r\n") + reports +
            QStringLiteral("/Ann Smith.pdf (0, 64)");
        QTRY_VERIFY_WITH_TIMEOUT(desktop.calls.contains(told), 2000);
        EXPECT_EQ(desktop.calls.filter(QStringLiteral("written to")).size(), 1)
            << desktop.calls.join(u'\n').toStdString();
    }
}

// A web report goes under "Web Report Folders" (the run names the subject's folder there);
// where the options ask for a folder at each report, it goes to the one picked, which the next
// dialog starts at; none picked stops the report. The Preferences' "Add shortcut" box sets the
// option with which the run links the site from the reports folder; the window adds no link of
// its own.
TEST_F(WindowTest, AWebReportGoesToItsFolderAndTheShortcutIsTheRunsOption)
{
    const QString reports = setup().outputFolder;
    const QString web = setup().webReportsFolder;
    const QString picked = folder.filePath(QStringLiteral("picked"));
    const QString dialog = QStringLiteral("folder dialog [Select Web Folder:]");
    struct Row {
        const char* what;
        qint16 choose;
        qint16 shortcut;
        QStringList folderAnswers;
        QString create;    // the attempt made; empty: none
        QStringList asked; // the dialogs and messages, in order
    };
    const Row rows[] = {
        {"under the web report folders", 0, 1, {}, "create 4 " + web, {}},
        {"without a shortcut", 0, 0, {}, "create 4 " + web, {}},
        {"the folder picked", 1, 1, {picked}, "create 4 " + picked, {dialog}},
        {"no folder picked",
         1,
         1,
         {},
         {},
         {dialog, QStringLiteral("message [Cannot Proceed] No output Web Folder was selected (0, "
                                 "16)")}},
    };
    work.subjectFile = QStringLiteral("Ann Smith");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ReportMainWindow window(work, desktop, setup());
        runToReady(window);
        work.opts.OutputFormat = 4;
        work.opts.HTMLChooseFolder = row.choose;
        whenModalShown<PreferencesDialog>(
            [&row](PreferencesDialog* preferences) {
                preferences->showPanel(24); // HTML Reports
                auto* box = preferences->findChild<QCheckBox*>(QStringLiteral("Opts_Check(48)"));
                ASSERT_NE(box, nullptr);
                if (box->isChecked() != (row.shortcut == 1))
                    box->click();
                preferences->applyCommand();
            },
            &window);
        window.driver().preferencesCommand(0);
        EXPECT_EQ(work.opts.HTMLShortcut, row.shortcut);
        work.opts.LastWebFolder.clear();
        work.calls.clear();
        desktop.calls.clear();
        desktop.folderAnswers = {row.folderAnswers.begin(), row.folderAnswers.end()};
        window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
        if (!row.create.isEmpty()) {
            ASSERT_TRUE(WaitForWork(window));
        }
        EXPECT_EQ(work.calls, row.create.isEmpty() ? QStringList{} : QStringList{row.create});
        EXPECT_EQ(desktop.calls.filter(
                      QRegularExpression(QStringLiteral("^(folder dialog|message \\[Cannot)"))),
                  row.asked);
        EXPECT_EQ(QDir(reports).entryList({QStringLiteral("*(Web Report)*")},
                                          QDir::AllEntries | QDir::System),
                  QStringList());
        EXPECT_EQ(work.opts.LastWebFolder,
                  row.choose && !row.create.isEmpty() ? picked : QString());
        EXPECT_FALSE(window.busy());
    }
}

// A folder override applied in the Preferences takes effect at once: it is kept, and the next
// report goes to the new folder without a restart.
TEST_F(WindowTest, TheFolderOverrideTakesEffectAtOnce)
{
    const QString moved = folder.filePath(QStringLiteral("moved"));
    ASSERT_TRUE(QDir().mkpath(moved));
    ReportWindowSetup s = setup();
    QStringList kept;
    s.keepFolders = [&kept](bool on, const QString& where) {
        kept << QStringLiteral("%1 %2").arg(int(on)).arg(where);
        DataFolders now;
        now.RTPSUserFolder = where;
        now.RTPSAppDataFolder = where + QStringLiteral("/Application Data");
        now.CustomFilesFolder = where + QStringLiteral("/Custom Files/");
        return now;
    };
    work.subjectFile = QStringLiteral("Ann Smith");
    ReportMainWindow window(work, desktop, s);
    runToReady(window);
    work.opts.OutputFileNaming = 1;
    work.opts.OutputFormat = 0;
    whenModalShown<PreferencesDialog>(
        [&moved](PreferencesDialog* dialog) {
            dialog->form().setOverrideFolder(moved);
            dialog->form().setValue("Opts_Check(76)", 1);
            EXPECT_TRUE(dialog->applyCommand());
        },
        &window);
    answerSubject(window, QStringLiteral("I1"));
    window.driver().preferencesCommand(0);
    EXPECT_EQ(kept, QStringList{"1 " + moved});
    WaitForWork(window, 2, 5000); // the files are read again for the new folders
    work.calls.clear();
    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_TRUE(WaitForWork(window));
    EXPECT_EQ(work.calls, QStringList{"create 0 " + moved + "/Ann Smith"});
}

// A line wider than the processing log's list, the first or any other, can be scrolled to
// whole: the list is as wide as its widest line.
TEST(ProcessingLog, EveryLineCanBeScrolledToWhole)
{
    RecordingDesktopServices desktop;
    const QString wide = QStringLiteral("Processing the GEDCOM file ") +
                         QStringLiteral("/home/user/Genealogy/").repeated(12) +
                         QStringLiteral("family.ged");
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        QStringList lines{QStringLiteral("I1 (Łucja Żółć):"),
                          QStringLiteral("      GEDCOM data: \"ABT 1900\""),
                          QStringLiteral("I2 (Ann Lee):")};
        lines.insert(row, wide);
        ProcessingLogDialog log(lines, QStringLiteral("/tmp/a.ged"), desktop, {});
        log.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
        auto* list = log.findChild<QListView*>(QStringLiteral("List1"));
        const int needed = list->fontMetrics().horizontalAdvance(wide);
        ASSERT_GT(needed, list->viewport()->width());
        EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
        EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), needed);
        EXPECT_GE(list->visualRect(list->model()->index(row, 0)).width(), needed);
        EXPECT_EQ(ShootWindow(&log, QStringLiteral("processing-log-wide")), QStringList{});
    }
}

// The notices of a load come up in the processing log before the subject is asked: Log File
// writes them beside the GEDCOM file in UTF-8 and opens the file, the dialog staying; Proceed
// goes on to the subject, Stop! gives the load up; with the notices suppressed nothing is shown.
TEST_F(WindowTest, TheProcessingLogComesBeforeTheLoadGoesOn)
{
    work.loadNotices = {QStringLiteral("I1 (Łucja Żółć):"),
                        QStringLiteral("      GEDCOM data: \"ABT 1900\"")};
    for (const char* button : {"Command1", "Command2"}) {
        SCOPED_TRACE(button);
        work.calls.clear();
        desktop.openedFiles.clear();
        ReportMainWindow window(work, desktop, setup());
        bool shown = false;
        whenModalShown<QDialog>(
            [&](QDialog* log) {
                ASSERT_EQ(log->objectName(), QStringLiteral("RTPSProcRep"));
                shown = true;
                EXPECT_EQ(ShootWindow(log, QStringLiteral("processing-log")), QStringList{});
                // A line too long for the list shows whole in its tool tip.
                const QAbstractItemModel* lines =
                    log->findChild<QListView*>(QStringLiteral("List1"))->model();
                EXPECT_EQ(lines->index(1, 0).data(Qt::ToolTipRole).toString(), work.loadNotices[1]);
                log->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
                EXPECT_TRUE(log->isVisible());
                if (QLatin1String(button) == u"Command1")
                    answerSubject(window, QStringLiteral("I1"));
                log->findChild<QPushButton*>(QLatin1String(button))->click();
            },
            &window);
        window.start();
        ASSERT_TRUE(WaitForWork(window, QLatin1String(button) == u"Command1" ? 2 : 1));
        EXPECT_TRUE(shown);
        const QString logFile = folder.filePath(QStringLiteral("RTPS.log"));
        EXPECT_EQ(desktop.openedFiles, QStringList{logFile});
        QFile file(logFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        EXPECT_EQ(bytes,
                  QString(work.loadNotices.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                      .toUtf8());
        EXPECT_EQ(work.calls.contains(QStringLiteral("analyse I1")),
                  QLatin1String(button) == u"Command1");
        EXPECT_EQ(FrameOn(window, "dataframe"), QLatin1String(button) == u"Command1");
    }

    work.opts.SuppressExceptionReports = 1;
    ReportMainWindow quiet(work, desktop, setup());
    runToReady(quiet); // the subject dialog is the first to come
}

// The about box: version and build, the mode line only for the engine inside the editor
// without the report program, and the web site's link through the desktop.
TEST_F(WindowTest, TheAboutBoxNamesVersionBuildAndMode)
{
    for (const bool embedded : {false, true}) {
        ReportWindowSetup s = setup(false);
        s.embedded = embedded;
        ReportMainWindow window(work, desktop, s);
        QString mode;
        whenModalShown<QDialog>(
            [&](QDialog* about) {
                ASSERT_EQ(about->objectName(), QStringLiteral("RTPSAbout"));
                EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
                          QStringLiteral("Version 2012"));
                EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Label8"))->text(),
                          QStringLiteral("(Build 120929)"));
                // The picture library as its licence asks, and the program's copyright.
                const auto text = [about](const char* name) {
                    return about->findChild<QLabel*>(QLatin1String(name))->text();
                };
                EXPECT_TRUE(text("Label11").startsWith(u"Rootpress uses FreeImage 3."))
                    << text("Label11").toStdString();
                EXPECT_TRUE(
                    text("Label11").endsWith(u"under the FreeImage Public License, version 1.0."));
                EXPECT_TRUE(text("Label12").contains(u"FreeImage") &&
                            text("Label12").contains(u"freeimage.sourceforge.net"))
                    << text("Label12").toStdString();
                EXPECT_EQ(text("Label13"), u"Rootpress");
                EXPECT_EQ(text("Label5"), u"Copyright \u00a9 The Rootweave authors");
                auto* modeLine = about->findChild<QLabel*>(QStringLiteral("Label9"));
                mode = modeLine->isVisible() ? modeLine->text() : QString();
                EXPECT_EQ(ShootWindow(about, embedded ? QStringLiteral("about-embedded")
                                                      : QStringLiteral("about")),
                          QStringList{});
                Q_EMIT about->findChild<QLabel*>(QStringLiteral("Label3"))->linkActivated("#");
                about->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            },
            &window);
        Action(window, "menuHelpAbout")->trigger();
        EXPECT_EQ(mode, embedded ? QStringLiteral("Embedded Mode") : QString());
        EXPECT_TRUE(desktop.calls.last().contains(QStringLiteral("rootweave.example")))
            << desktop.calls.join(u'\n').toStdString();
    }
}

// The report program's Help keeps the maker's web site: the update check asks the configured
// server and the forum opens in the browser; the editor's report window leaves both to the
// editor. The about box's e-mail link opens the support e-mail window.
TEST_F(WindowTest, HelpChecksForUpdatesOpensTheForumAndTheAboutBoxWritesToSupport)
{
    if (testing::UnderThreadSanitizer)
        GTEST_SKIP() << "Qt Network and glib are not built with ThreadSanitizer";
    {
        ReportWindowSetup s = setup(false);
        s.embedded = true;
        ReportMainWindow embedded(work, desktop, s);
        EXPECT_EQ(Action(embedded, "menucheckupdate"), nullptr);
        EXPECT_EQ(Action(embedded, "menuonlineforum"), nullptr);
    }
    test::LoopbackHttpServer server;
    server.answer("/rtps2012bld.txt", {"200 OK", "121015", {}, false});
    ReportWindowSetup s = setup(false);
    s.online = {server.url("/"), QStringLiteral("https://forum.example/"),
                QStringLiteral("help@example.org")};
    int emailed = 0;
    s.emailSupport = [&emailed] { ++emailed; };
    ReportMainWindow window(work, desktop, s);
    desktop.calls.clear();
    desktop.answers[QStringLiteral("Check For Updates...")] = MessageBoxAnswer::No;
    Action(window, "menucheckupdate")->trigger();
    Action(window, "menuonlineforum")->trigger();
    ASSERT_EQ(desktop.calls.size(), 2);
    EXPECT_TRUE(desktop.calls[0].startsWith(
        "message [Check For Updates...] A more recent update is available.  (Build 121015)"));
    EXPECT_EQ(desktop.calls[1], u"browse https://forum.example/");
    EXPECT_TRUE(server.lastRequest().contains("User-Agent: rootpress"));
    // The entries follow About, each after its separator.
    const QList<QAction*> help = window.findChild<QMenu*>(QStringLiteral("menuhelp"))->actions();
    QStringList names;
    for (const QAction* a : help)
        names << a->objectName();
    EXPECT_EQ(names.mid(names.indexOf(QStringLiteral("menuHelpAbout"))),
              QStringList({"menuHelpAbout", "dcu", "menucheckupdate", "dumf", "menuonlineforum"}));

    whenModalShown<QDialog>(
        [](QDialog* about) {
            Q_EMIT about->findChild<QLabel*>(QStringLiteral("Label2"))->linkActivated("#");
            about->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        },
        &window);
    Action(window, "menuHelpAbout")->trigger();
    EXPECT_EQ(emailed, 1);

    // Without a support address the about box says none is set; nothing there is a link.
    s.online.supportAddress.clear();
    ReportMainWindow unset(work, desktop, s);
    QString shown;
    whenModalShown<QDialog>(
        [&shown](QDialog* about) {
            shown = about->findChild<QLabel*>(QStringLiteral("Label2"))->text();
            about->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        },
        &unset);
    Action(unset, "menuHelpAbout")->trigger();
    EXPECT_EQ(shown, u"(none set)");
}

// The moving window shows each move's captions and file, has no close box, and its Cancel is
// the only way to stop the move.
TEST(MovingFilesDialogTest, ShowsTheMoveAndCancelStopsIt)
{
    MovingFilesDialog window;
    bool told = false;
    window.onCancel = [&told] { told = true; };
    window.show();
    window.showFolder(
        {QStringLiteral("From: PDFImages"), QStringLiteral("   To: Image Store"), {}, {}, {}});
    window.showFile(QStringLiteral("portrait of Łucja Żółć, 1921.jpg"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(), u"From: PDFImages");
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
              QString::fromUtf8("  File: portrait of Łucja Żółć, 1921.jpg"));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(ShootWindow(&window, QStringLiteral("moving-files")), QStringList{});
    window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(window.cancelled());
    EXPECT_TRUE(told);
    EXPECT_FALSE(window.isVisible());
}

// The moves run off the window's thread and leave no window behind.
TEST(MovingFilesDialogTest, TheMovesRunBesideTheWindowAndItGoesAtTheEnd)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("from")));
    QStringList names;
    for (int i = 0; i < 20; ++i) {
        names << QStringLiteral("%1.jpg").arg(i);
        QFile file(dir.filePath(QStringLiteral("from/") + names.last()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
    }
    const OldFilesMove move{QStringLiteral("From: PDFImages"), QStringLiteral("   To: Images"),
                            dir.filePath(QStringLiteral("from")),
                            dir.filePath(QStringLiteral("to")), names};
    const OldFilesOutcome outcome = MoveOldFilesShown({move});
    EXPECT_EQ(outcome.moved, 20);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("to"))).entryList(QDir::Files).size(), 20);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->objectName() == u"RTPSProgress");
}

} // namespace
} // namespace rw
