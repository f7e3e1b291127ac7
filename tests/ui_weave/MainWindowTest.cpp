// The editor's main window offscreen: its layout for the short, tall and wide sizes (and the
// screenshots of each), the minimum size, the placement kept once per completed resize and
// restored, the family-tree frame, the status line, and the start with a file on the command
// line, dropped files and the unsaved-changes question on closing.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "i18n/GuiStrings.h"
#include "i18n/LanguageTable.h"
#include "support/TestPaths.h"
#include "ui/LanguageSelectorAnswer.h"
#include "ui/base/Controls.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/InitializeSplash.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/EditorLanguage.h"
#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/main/ImportNoticesDialog.h"
#include "ui/weave/main/StatusBox.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace rw::testing {
namespace {

QRect scaled(const QRect& r, double s)
{
    return QRect(int(std::lround(r.left() * s)), int(std::lround(r.top() * s)),
                 int(std::lround(r.width() * s)), int(std::lround(r.height() * s)));
}

class MainWindowTest : public WeaveTest {
protected:
    QWidget* control(const QString& name) { return window->findChild<QWidget*>(name); }
    void expectLaidOutByThePlan()
    {
        const MainLayoutPlan& plan = window->layoutPlan();
        const double s = window->layoutScale();
        EXPECT_EQ(control("Frame1")->geometry(), scaled(plan.Frame1, s));
        EXPECT_EQ(control("Frame3")->geometry(), scaled(plan.Frame3, s));
        EXPECT_EQ(control("Frame4")->geometry(), scaled(plan.Frame4, s));
        EXPECT_EQ(control("Frame2")->geometry(), scaled(plan.Frame2, s));
        EXPECT_EQ(control("Frame6")->isVisible(), plan.ThreeColumns);
        if (plan.ThreeColumns) {
            EXPECT_EQ(control("Frame6")->geometry(), scaled(plan.Frame6, s));
        }
        EXPECT_EQ(control("Command4(4)")->geometry(), scaled(plan.Command4[4], s));
        EXPECT_EQ(control("Command4(10)")->isVisible(), plan.TallLayout);
    }
};

TEST_F(MainWindowTest, LaysOutEachArrangementAndPassesTheGeometryCheck)
{
    startEditor();
    editor->settings.ShowGreatGrand = false;
    struct Case {
        const char* shot;
        int width, height;
        bool three, tall;
    };
    const Case cases[] = {{"RTWVMain-short", 868, 600, false, false},
                          {"RTWVMain-tall", 900, 680, false, true},
                          {"RTWVMain-wide", 1000, 680, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        const double s = DesignScale(window->fontMetrics().height());
        showAt(int(c.width * s), int(c.height * s));
        EXPECT_EQ(window->layoutPlan().ThreeColumns, c.three);
        EXPECT_EQ(window->layoutPlan().TallLayout, c.tall);
        expectLaidOutByThePlan();
        EXPECT_EQ(ShootWindow(window.get(), c.shot), QStringList());
    }
    window->ShowTreeViewFrame();
    EXPECT_TRUE(control("FamTreeFrame")->isVisible());
    // The tree frame covers both record panels and the record-action row.
    const QRect tree = control("FamTreeFrame")->geometry();
    EXPECT_TRUE(tree.contains(control("Frame1")->geometry()));
    EXPECT_TRUE(tree.contains(control("Command4(11)")->geometry()));
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-tree"), QStringList());
    window->closeTreeFrame();
    EXPECT_FALSE(control("FamTreeFrame")->isVisible());
}

TEST_F(MainWindowTest, KeepsItsMinimumSize)
{
    startEditor();
    window->show();
    window->resize(300, 200);
    QCoreApplication::processEvents();
    const double s = window->layoutScale();
    // The window may shrink to fit a small screen; its panels keep their smallest room.
    const QWidget* area = control("MainArea");
    EXPECT_GE(area->width(), int(MainMinimumInner.width() * s));
    EXPECT_GE(area->height(), int(MainMinimumInner.height() * s));
    EXPECT_EQ(WindowGeometryProblems(window.get()), QStringList());
}

TEST_F(MainWindowTest, PlacementIsSavedOncePerCompletedResizeAndRestored)
{
    startEditor();
    window->restorePlacement();
    window->show();
    const auto settled = [&] {
        return QTest::qWaitFor([&] { return !window->placementPending(); });
    };
    ASSERT_TRUE(settled());
    const QString settings = editor->settingsFile();
    // A drag through many sizes writes the settings once, when it has ended: nothing while the
    // sizes follow each other within the settling time (all of them did when the whole drag
    // took less).
    QFile::remove(settings);
    QElapsedTimer drag;
    drag.start();
    for (int w = 800; w < 900; w += 10) {
        window->resize(w, 640);
        QCoreApplication::processEvents();
    }
    if (drag.elapsed() < WeaveMainWindow::PlacementSettleMs) {
        EXPECT_FALSE(QFile::exists(settings));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(settings); }));
    EXPECT_EQ(editor->settings.MainWidth, window->width() * TwipsPerPixel);
    QFile::remove(settings);
    ASSERT_TRUE(settled()); // nothing changed: nothing written
    EXPECT_FALSE(QFile::exists(settings));

    window->move(10, 30);
    window->resize(780, 560);
    window->close();
    // Where the frame goes is known once the window is shown (and framed, on a real display).
    const auto reopen = [&] {
        startEditor();
        window->restorePlacement();
        window->show();
        WaitForFrame(*window);
    };
    reopen();
    EXPECT_EQ(window->size(), QSize(780, 560));
    EXPECT_EQ(WindowFrame(*window).topLeft(), QPoint(10, 30));

    // A place kept on a larger screen comes back whole onto this one, at the size it had.
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.right() - 300, screen.bottom() - 200);
    window->resize(700, 600);
    window->close();
    reopen();
    EXPECT_EQ(window->size(), QSize(700, 600));
    EXPECT_TRUE(screen.contains(WindowFrame(*window)))
        << window->x() << "," << window->y() << " on " << screen.width() << "x" << screen.height();
}

// A window kept at its first size on a 1280x1024 screen (900x680, centred there) reopens whole
// on a 1024x768 one, its frame and status line included.
TEST_F(MainWindowTest, APlacementFromALargerScreenReopensWholeOnASmallerOne)
{
    startEditor();
    const QRect screen = window->screen()->availableGeometry();
    EditorSettings& kept = editor->settings;
    kept.MainLeft = (screen.left() + 190) * TwipsPerPixel;
    kept.MainTop = (screen.top() + 172) * TwipsPerPixel;
    kept.MainWidth = 900 * TwipsPerPixel;
    kept.MainHeight = 680 * TwipsPerPixel;
    kept.MainMaximized = false;
    window->restorePlacement();
    window->show();
    WaitForFrame(*window);
    EXPECT_TRUE(screen.contains(WindowFrame(*window)))
        << "frame " << WindowFrame(*window).x() << "," << WindowFrame(*window).y() << " "
        << WindowFrame(*window).width() << "x" << WindowFrame(*window).height() << " on "
        << screen.width() << "x" << screen.height();
    const QWidget* status = control("Frame5");
    ASSERT_NE(status, nullptr);
    // Where the status line is on the screen, as the server has it.
    const QRect line(status->mapToGlobal(QPoint(0, 0)), status->size());
    EXPECT_TRUE(screen.contains(line)) << "status line " << line.x() << "," << line.y() << " "
                                       << line.width() << "x" << line.height();
}

TEST_F(MainWindowTest, StatusLineDrawsTheBarAndReadyLine)
{
    startEditor();
    showAt(868, 600);
    StatusBox* box = window->statusBox();
    EXPECT_EQ(box->drawing().text, u"Ready");
    window->ShowStatus("Saving", 50, 100, 0x00FF00);
    EXPECT_EQ(box->barWidth(), box->width() / 2);
    window->ShowStatus({}, 40, 100, 0x00FF00); // not past the bar: nothing drawn
    EXPECT_EQ(box->barWidth(), box->width() / 2);
    window->StatusError("Broken link");
    EXPECT_TRUE(box->drawing().bold);
    EXPECT_EQ(box->barWidth(), box->width());
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-status-error"), QStringList());
}

TEST_F(MainWindowTest, OpensTheCommandLinesGedcomAndSaysWhenTheFileIsMissing)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    const QString gedcom = writeFile("Berg family.ged", FamilyGedcom);
    startEditor({gedcom});
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    showAt(868, 600);
    window->startUp();
    EXPECT_TRUE(window->loading());
    EXPECT_EQ(waitForLoad(finished), LoadResult::Loaded);
    EXPECT_EQ(editor->store.active().IndiRecords.count(), 3);
    EXPECT_EQ(editor->project.ProjectBaseName, u"Berg family");
    EXPECT_TRUE(QFile::exists(editor->project.ProjectFile));
    EXPECT_TRUE(window->windowTitle().startsWith(u"Berg family - Rootweave 2012"));
    EXPECT_EQ(window->statusBox()->drawing().text, u"3 Individuals in 1 Family");
    EXPECT_TRUE(window->isEnabled());
    const QString project = editor->project.ProjectFile;

    // The project reopens from the command line; a missing file is reported, and the start
    // goes on to the last project.
    startEditor({project});
    QSignalSpy again(window.get(), &WeaveMainWindow::loadFinished);
    window->startUp();
    EXPECT_EQ(waitForLoad(again), LoadResult::Loaded);
    EXPECT_EQ(editor->store.active().IndiRecords.count(), 3);

    startEditor({dir.filePath("gone.rtwv")});
    desktop.calls.clear();
    QSignalSpy last(window.get(), &WeaveMainWindow::loadFinished);
    window->startUp();
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_TRUE(desktop.calls[0].startsWith("message [Specified File Not Found]"));
    EXPECT_TRUE(desktop.calls[0].contains("gone.rtwv"));
    EXPECT_EQ(waitForLoad(last), LoadResult::Loaded);
    EXPECT_EQ(editor->project.ProjectFile, project);
}

// Whatever the reader noticed in a file shows once after its import, in one window that copies
// it whole; a file with nothing to say opens no window.
TEST_F(MainWindowTest, ShowsTheReadersNoticesOnceAfterAnImportAndCopiesThem)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    startEditor();
    showAt(868, 600);
    const auto import = [&](const char* name, const QByteArray& bytes) {
        QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
        window->openFile(writeFile(QString::fromLatin1(name), bytes));
        EXPECT_EQ(waitForLoad(finished), LoadResult::Loaded) << name;
        QCoreApplication::processEvents();
    };
    // A private tag kept, a control character removed, a link to a family that is not there and
    // no trailer.
    import("noticed.ged", "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Anna\x7f /Berg/\r\n"
                          "1 _LINK http://example.com/anna\r\n1 FAMC @F9@\r\n");
    const QList<ImportNoticesDialog*> shown = window->findChildren<ImportNoticesDialog*>();
    ASSERT_EQ(shown.size(), 1);
    // The window deletes itself once closed: a pointer that knows when it went.
    const QPointer<ImportNoticesDialog> notices = shown.front();
    EXPECT_TRUE(notices->isVisible());
    EXPECT_TRUE(window->isEnabled());
    QStringList lines;
    for (int row = 0; row < notices->list()->model()->rowCount(); ++row)
        lines << notices->list()->model()->index(row, 0).data().toString();
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    const auto saying = [&lines](const char* start) {
        return std::count_if(lines.begin(), lines.end(),
                             [start](const QString& line) { return line.startsWith(start); });
    };
    EXPECT_EQ(saying("Lines with control characters (NUL, Chr(2), Chr(5) or Chr(127)): 1."), 1);
    EXPECT_EQ(saying("The file ends without its trailer"), 1);
    EXPECT_EQ(saying("Links to records that are not in the file: 1 (FAMC @F9@)."), 1);
    EXPECT_EQ(saying("Lines with unrecognised tags kept: 1."), 1);
    EXPECT_TRUE(lines.join(u'\n').contains("By tag: _LINK 1."));
    EXPECT_EQ(ShootWindow(notices, "ImportNotices").join(u'\n').toStdString(), "");
    notices->copyButton()->click();
    EXPECT_EQ(recording.clipboard, lines.join(u'\n') + u'\n');
    // A language switch shows them in the new language, and Copy copies them as shown.
    GuiStrings german;
    german.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/Deutsch.str"));
    notices->relabel([&german](const QString& english) { return german.GuiStr(english); });
    const QString control = notices->list()->model()->index(1, 0).data().toString();
    EXPECT_TRUE(
        control.startsWith(u"Zeilen mit Steuerzeichen (NUL, Chr(2), Chr(5) oder Chr(127)): 1."))
        << qPrintable(control);
    notices->copyButton()->click();
    EXPECT_TRUE(recording.clipboard.contains(control)) << qPrintable(recording.clipboard);
    notices->okButton()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(notices.isNull() || !notices->isVisible());

    import("clean.ged", FamilyGedcom);
    for (ImportNoticesDialog* dialog : window->findChildren<ImportNoticesDialog*>())
        EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MainWindowTest, DropsOpenProjectsAndGedcomFilesAndRefuseAnythingElse)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    startEditor();
    showAt(868, 600);
    auto drop = [&](const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
        // Straight to the window: the application routes drops only during a real drag.
        static_cast<QObject*>(window.get())->event(&event);
    };
    const struct {
        QString path;
        const char* says;
    } refused[] = {{dir.path(), "is a folder"},
                   {writeFile("photo.jpg", "\xff\xd8\xff\xe0"), "neither a project nor a GEDCOM"},
                   {dir.filePath("gone.ged"), "cannot be found"}};
    for (const auto& r : refused) {
        desktop.calls.clear();
        drop({r.path});
        // The drop is answered first; the refusal comes after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.calls.isEmpty(); })) << r.says;
        QCoreApplication::processEvents();
        ASSERT_EQ(desktop.calls.size(), 1) << r.says;
        EXPECT_TRUE(desktop.calls[0].contains(r.says)) << desktop.calls[0].toStdString();
        EXPECT_FALSE(window->loading());
    }
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    drop({dir.path(), writeFile("drop.ged", FamilyGedcom)});
    EXPECT_EQ(waitForLoad(finished), LoadResult::Loaded);
    EXPECT_EQ(editor->project.ProjectBaseName, u"drop");
    EXPECT_EQ(editor->store.active().IndiRecords.count(), 3);
}

TEST_F(MainWindowTest, EveryCloseAsksAboutUnsavedChangesAndCancelKeepsThem)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    const QString gedcom = writeFile("keep.ged", FamilyGedcom);
    startEditor({gedcom});
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    showAt(868, 600);
    window->startUp();
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    const QString project = editor->project.ProjectFile;
    // The project's time set back, so that a save shows on any file system's clock.
    const QDateTime saved = QDateTime::currentDateTime().addSecs(-10);
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(saved, QFileDevice::FileModificationTime));
    }

    // Cancel, and closing the question itself, keep the window and the changes.
    for (const bool byButton : {true, false}) {
        editor->project.DataChanged = true;
        whenModalShown<ExitCheckDialog>(
            [byButton](ExitCheckDialog* ask) {
                EXPECT_EQ(ask->windowTitle(), u"Data Changes Have Not Been Saved");
                if (byButton)
                    ask->button(ExitAnswer::Cancel)->click();
                else
                    ask->close();
            },
            window.get());
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(editor->project.DataChanged);
    }
    // The buttons stand save, do not save, cancel from left to right, each named in full; the
    // window is wide enough for its whole title.
    {
        ExitCheckDialog ask(forms, run.textLookup(), window.get());
        ask.show();
        EXPECT_EQ(ask.button(ExitAnswer::Save)->text(), u"Save Changes");
        EXPECT_EQ(ask.button(ExitAnswer::Discard)->text(), u"Do Not Save Changes");
        EXPECT_EQ(ask.button(ExitAnswer::Cancel)->text(), u"Cancel Action");
        EXPECT_LT(ask.button(ExitAnswer::Save)->x(), ask.button(ExitAnswer::Discard)->x());
        EXPECT_LT(ask.button(ExitAnswer::Discard)->x(), ask.button(ExitAnswer::Cancel)->x());
        EXPECT_EQ(ShootWindow(&ask, "ExitCheck"), QStringList());
        ask.close();
    }
    // Save writes the project and closes.
    whenModalShown<ExitCheckDialog>(
        [](ExitCheckDialog* ask) { ask->button(ExitAnswer::Save)->click(); }, window.get());
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(editor->project.DataChanged);
    EXPECT_GT(QFileInfo(project).lastModified(), saved);

    // Do not save closes without writing.
    window->show();
    editor->project.DataChanged = true;
    const QDateTime second = QFileInfo(project).lastModified();
    whenModalShown<ExitCheckDialog>(
        [](ExitCheckDialog* ask) { ask->button(ExitAnswer::Discard)->click(); }, window.get());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(QFileInfo(project).lastModified(), second);
}

TEST_F(MainWindowTest, AboutBoxAndProgressWindow)
{
    startEditor();
    showAt(868, 600);
    {
        AboutDialog about(forms, run.textLookup(), desktop, window.get());
        about.show();
        EXPECT_EQ(about.findChild<QLabel*>("Label1(1)")->text(), u"Version 2012");
        EXPECT_EQ(about.findChild<QLabel*>("Label1(2)")->text(), u"(Build 120929)");
        EXPECT_EQ(ShootWindow(&about, "About"), QStringList());
    }
    {
        InitializeSplash splash(
            forms, [this](const QString& english) { return run.GuiStr(english); }, window.get());
        splash.show();
        EXPECT_EQ(ShootWindow(&splash, "Initialize"), QStringList());
    }
    ProgressWindow* progress = window->progressWindow();
    run.flags().processActive = true;
    progress->showModeless();
    progress->setStep("Saving project...");
    progress->setPercent(40);
    EXPECT_EQ(ShootWindow(progress, "Progress"), QStringList());
    progress->stopButton()->click();
    EXPECT_FALSE(run.flags().processActive);
    EXPECT_FALSE(progress->isVisible());
}

} // namespace
} // namespace rw::testing

namespace rw::testing {
namespace {

// The language stored by the installer (or chosen last in the editor) is the one the window is
// built in; a language whose files are missing falls back to English (US).
TEST_F(MainWindowTest, StartsInTheStoredLanguage)
{
    static const TextLookup english;
    const QString common = dir.filePath("common");
    const QString folder = InterfaceLanguageFolder(common);
    QDir().mkpath(folder);
    for (const char* file : {"Deutsch.str", "Deutsch.gui"})
        ASSERT_TRUE(
            QFile::copy(rw::test::FixturePath("/i18n/Languages/Interface/") + file, folder + file));
    registry.setValue("Rootweave", "RTWV", "InstallLanguage", "German");
    editor = std::make_unique<EditorContext>(run, registry);
    RunEditorStartUp(*editor, dir.path(), {});
    // No language chosen in the editor yet: the settings file would keep that choice.
    QFile::remove(editor->settingsFile());
    RunEditorStartUp(*editor, dir.path(), {});
    EditorLanguage language(*editor, forms, common);
    language.switchTo(editor->start.GuiLanguage);
    EXPECT_EQ(editor->start.GuiLanguage, u"German");
    EXPECT_EQ(run.GuiStr("Preferences"), u"Einstellungen");

    registry.setValue("Rootweave", "RTWV", "InstallLanguage", "French");
    RunEditorStartUp(*editor, dir.path(), {});
    language.switchTo(editor->start.GuiLanguage);
    EXPECT_EQ(editor->start.GuiLanguage, u"English (US)");
    EXPECT_EQ(run.GuiStr("Preferences"), u"Preferences");
    run.setTextLookup(english); // the tables end with the test
}

// The Language entry: the language applied in the selector re-labels the windows and is the one
// the next start uses; Cancel changes nothing.
TEST_F(MainWindowTest, TheLanguageEntrySwitchesTheEditorAndKeepsTheChoice)
{
    static const TextLookup english;
    const QString common = rw::test::FixturePath("/i18n");
    startEditor();
    EditorLanguage language(*editor, forms, common);
    language.switchTo(QStringLiteral("English (US)"));
    EXPECT_FALSE(language.flags().flag(SeqFromLang(QStringLiteral("English (US)"))).isNull());
    const auto answer = [](const char* shown, int button) {
        return [shown, button](InterfaceLanguageForm* selector) {
            AnswerLanguageSelector(*selector, QString::fromUtf8(shown), button);
        };
    };
    whenModalShown<InterfaceLanguageForm>(answer("German", 1), window.get()); // Cancel
    EXPECT_FALSE(language.choose(*window, desktop));
    EXPECT_EQ(run.GuiStr("Preferences"), u"Preferences");

    whenModalShown<InterfaceLanguageForm>(answer("German", 2), window.get()); // Apply
    EXPECT_TRUE(language.choose(*window, desktop));
    EXPECT_EQ(run.GuiStr("Preferences"), u"Einstellungen");
    EXPECT_EQ(editor->start.GuiLanguage, u"German");
    RunEditorStartUp(*editor, dir.path(), {});
    EXPECT_EQ(editor->start.GuiLanguage, u"German");
    run.setTextLookup(english); // the tables end with the test
}

} // namespace
} // namespace rw::testing

namespace rw::testing {
namespace {

// Over the shown tree frame a record panel follows a left-button drag; with the frame hidden it
// stays, and closing the tree sends the panels home.
TEST_F(MainWindowTest, RecordPanelsDragOverTheTreeFrameAndGoHome)
{
    startEditor();
    showAt(868, 600);
    QWidget* indi = control("Frame1");
    const QPoint home = indi->pos();
    auto drag = [&](QPoint by) {
        const QPoint start = indi->mapToGlobal(QPoint(20, 20));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(indi, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20) + QPointF(by), QPointF(start + by),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(indi, &move);
    };
    drag(QPoint(30, 12));
    EXPECT_EQ(indi->pos(), home);
    window->ShowTreeViewFrame();
    drag(QPoint(30, 12));
    EXPECT_EQ(indi->pos(), home + QPoint(30, 12));
    window->closeTreeFrame();
    EXPECT_EQ(indi->pos(), home);
    EXPECT_FALSE(editor->start.FirstRunOfVersion);
}

} // namespace
} // namespace rw::testing

namespace rw::testing {
namespace {

// A close while a load runs (the close box, a signal) stops the load and closes the window
// once the load has ended; the window never goes while its worker still runs.
TEST_F(MainWindowTest, ClosingDuringALoadStopsItAndThenCloses)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    startEditor();
    showAt(868, 600);
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("closing.ged", FamilyGedcom));
    ASSERT_TRUE(window->loading());
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    waitForLoad(finished);
    QTRY_VERIFY(!window->isVisible());
    EXPECT_FALSE(window->loading());
}

} // namespace
} // namespace rw::testing

namespace rw::testing {
namespace {

// Stop in the progress window ends a load on the worker thread at its next yield: the editor is
// left empty and usable, and nothing of the new project stays behind.
TEST_F(MainWindowTest, StopEndsALoadOnTheWorkerThread)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    QByteArray many = "0 HEAD\r\n1 CHAR UTF-8\r\n";
    for (int i = 1; i <= 20000; ++i)
        many += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME Person" + QByteArray::number(i) +
                " /Many/\r\n";
    many += "0 TRLR\r\n";
    startEditor();
    showAt(868, 600);
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("many.ged", many));
    ASSERT_TRUE(window->loading());
    window->progressWindow()->onStop();
    EXPECT_EQ(waitForLoad(finished), LoadResult::Failed);
    EXPECT_EQ(editor->store.active().IndiRecords.count(), 0);
    EXPECT_TRUE(editor->project.ProjectBaseName.isEmpty());
    EXPECT_FALSE(QDir(editor->folders.ProjectsRoot + "/many").exists());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->windowTitle(), u"Rootweave 2012");
}

} // namespace
} // namespace rw::testing

namespace rw::testing {
namespace {

// The family view opens as the window starts when it was open as the last run ended, when the
// Preferences ask for it always and on a new version's first run, but not in the main window
// when it has a window of its own; "Always Display TreeView" opens it after every load too.
TEST_F(MainWindowTest, TheFamilyViewOpensAtStartAsTheSettingsSay)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    struct Case {
        bool reopen;
        qint16 always, separate;
        bool firstRun, shown;
    };
    const Case cases[] = {{false, 0, 0, false, false},
                          {true, 0, 0, false, true},
                          {false, 1, 0, false, true},
                          {false, 0, 0, true, true},
                          {true, 1, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "reopen " << c.reopen << ", always " << c.always << ", separate "
                     << c.separate << ", first run " << c.firstRun);
        startEditor();
        editor->settings.TreeViewReopen = c.reopen;
        editor->settings.AlwaysShowTreeView = c.always;
        editor->settings.TreeViewSeparate = c.separate;
        editor->start.FirstRunOfVersion = c.firstRun;
        showAt(868, 600);
        window->startUp();
        EXPECT_EQ(window->treeFrameShown(), c.shown);
    }

    startEditor();
    editor->settings.AlwaysShowTreeView = 1;
    editor->start.FirstRunOfVersion = false;
    showAt(868, 600);
    window->startUp();
    window->closeTreeFrame();
    ASSERT_EQ(openFixture("edit/relatives.ged"), LoadResult::Loaded);
    EXPECT_TRUE(window->treeFrameShown());
    editor->settings.AlwaysShowTreeView = 0;
    window->closeTreeFrame();
    ASSERT_EQ(openFixture("edit/family.ged"), LoadResult::Loaded);
    EXPECT_FALSE(window->treeFrameShown());
}

} // namespace
} // namespace rw::testing
