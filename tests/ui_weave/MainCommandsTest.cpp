// The main window's project commands driven through its menus and tool bar offscreen, in a
// private projects root: New, Open, Import, Save, Save As, the exports, Backup, Restore and
// Rebuild with the files each leaves; the menus and tool bar by the state table; the tool bar
// after a command; the recovery timer and a killed editor's recovery copy; the embedded report
// window over a disabled editor; failed saves and imports that lose nothing.
#include "WeaveTestSupport.h"

#include "../platform/LoopbackHttpServer.h"
#include "../ui/ModalDriver.h"
#include "support/FaultInjection.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include "EmbeddedReport.h"
#include "GedcomGenerator.h"
#include "display/RecordLabels.h"
#include "edit/EditScope.h"
#include "edit/PanelContent.h"
#include "edit/RecordEdits.h"
#include "gedcom/ImportOptions.h"
#include "platform/FileEncoding.h"
#include "platform/Registry.h"
#include "store/RecoverySave.h"
#include "ui/base/Controls.h"
#include "ui/base/EmailerWindow.h"
#include "ui/base/ImportOptionsForm.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/base/WindowChecks.h"
#include "ui/press/ReportMainWindow.h"
#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/branches/BranchAnalysisWindow.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/ProjectDialogs.h"
#include "ui/weave/main/StatusBox.h"
#include "weave/ProjectCommands.h"
#include "weave/StartUp.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <atomic>

namespace rw::testing {
namespace {

// The project list's current entry made the named project; false when it is not listed.
bool ChooseProject(ProjectListDialog& dialog, const char* name)
{
    QListView& list = *dialog.projectList();
    const QModelIndexList found = list.model()->match(
        list.model()->index(0, 0), Qt::DisplayRole, QString::fromUtf8(name), -1, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    list.setCurrentIndex(found.front());
    return true;
}

class MainCommandsTest : public WeaveTest {
protected:
    void start(bool devMode = false)
    {
        startEditor();
        editor->folders.ProjectsRoot = dir.filePath("projects");
        QDir().mkpath(editor->folders.ProjectsRoot);
        editor->start.DevMode = devMode;
        // The window reads the development flag as it builds its menus.
        window = std::make_unique<WeaveMainWindow>(*windows);
        shell = std::make_unique<ThreadedShell>(recording, shellCalls);
        run.setShell(*shell);
        showAt(868, 600);
    }
    MainCommands& commands() { return window->commands(); }
    QAction* entry(const char* name) { return commands().action(QString::fromLatin1(name)); }
    // The tool bar's button that shows the entry of the key.
    QToolButton* toolButton(const char* key)
    {
        for (QToolButton* button : window->findChildren<QToolButton*>())
            if (button->defaultAction() == commands().tool(QString::fromLatin1(key)))
                return button;
        return nullptr;
    }
    void trigger(const char* name)
    {
        QAction* a = entry(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // The name dialog answered with a name.
    void answerName(const QString& name)
    {
        whenModalShown<ProjectNameDialog>(
            [name](ProjectNameDialog* dialog) {
                dialog->nameBox()->setText(name);
                dialog->okButton()->click();
            },
            window.get());
    }
    void newProject(const QString& name = QStringLiteral("Harbour"))
    {
        answerName(name);
        trigger("MenuFileNew");
        ASSERT_TRUE(commands().projectLoaded());
    }
    void change()
    {
        editor->store.active().IndiRecords[1].Sex = QStringLiteral("F");
        editor->project.DataChanged = true;
        editor->project.RecoverChanged = true;
    }
    QString projectFile(const QString& name) const
    {
        return ProjectFileFor(editor->folders.ProjectsRoot, name);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(MainCommandsTest, MenusAndToolBarFollowTheStateTable)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    // No project: the project's menus and buttons are off, File, Preferences and Help on.
    for (const char* off : {"menuFileSave", "menuProjectSaveAs", "menuExport", "menuDetails",
                            "menuvalidate", "menuReport", "menuTools", "menuView"})
        EXPECT_FALSE(entry(off)->isEnabled()) << off;
    for (const char* on : {"MenuFileNew", "menuFileOpen", "menuImport2", "menuFileExit",
                           "menuPreferences", "menuHelpContents"})
        EXPECT_TRUE(entry(on)->isEnabled()) << on;
    EXPECT_FALSE(commands().tool("sp")->isEnabled());
    EXPECT_FALSE(commands().tool("rtpsrep")->isEnabled());
    EXPECT_TRUE(commands().tool("np")->isEnabled());
    // The tips are the entries' captions, also after a change of language.
    EXPECT_EQ(toolButton("op")->toolTip(), u"Open Project...");
    entry("menuFileOpen")->setText("Projekt \u00f6ffnen...");
    EXPECT_EQ(toolButton("op")->toolTip(), u"Projekt \u00f6ffnen...");
    // Without the report program the tool bar has no report preferences button; without the
    // development mode there are no backup entries.
    EXPECT_EQ(commands().tool("rtpsopts"), nullptr);
    EXPECT_EQ(entry("menuBackup"), nullptr);

    newProject();
    for (const char* on : {"menuFileSave", "menuProjectSaveAs", "menuExport", "menurebuild"})
        EXPECT_TRUE(entry(on)->isEnabled()) << on;
    EXPECT_TRUE(commands().tool("sp")->isEnabled());
    // Entries whose windows come later stay off until their window is registered.
    EXPECT_TRUE(entry("menuvalidate")->isEnabled());
    EXPECT_FALSE(entry("menuNonEvents")->isEnabled());
    EXPECT_TRUE(entry("menuExportBranch1")->isEnabled());
    bool opened = false;
    commands().registerOpener("menuNonEvents", [&] { opened = true; });
    ASSERT_TRUE(entry("menuNonEvents")->isEnabled());
    entry("menuNonEvents")->trigger();
    EXPECT_TRUE(opened);
    // The Branches menu names the current individual and the root of the last analysis.
    EXPECT_TRUE(entry("menuBranches")->isEnabled());
    EXPECT_TRUE(entry("menunewanalysis")->text().startsWith("Create Analysis for"));
    EXPECT_FALSE(entry("menushowanalysis")->isVisible());
    // Their buttons are the entries' and stay in the bar: each is enabled while its entry is
    // shown, its tip naming the same individual; the tool bar keeps its 13 buttons (no report
    // preferences button here).
    ASSERT_NE(toolButton("newanal"), nullptr);
    ASSERT_NE(toolButton("anal"), nullptr);
    QApplication::processEvents(); // the tool bar lays its buttons out
    const auto shownButtons = [&] {
        int shown = 0;
        for (const QToolButton* button : window->findChildren<QToolButton*>())
            shown += button->defaultAction() && button->isVisibleTo(window.get()) &&
                     button->parentWidget() == window->findChild<QToolBar*>("ctlUniToolBarXP1");
        return shown;
    };
    EXPECT_EQ(shownButtons(), 13);
    EXPECT_TRUE(toolButton("newanal")->isEnabled());
    EXPECT_TRUE(toolButton("anal")->isVisibleTo(window.get()));
    EXPECT_FALSE(toolButton("anal")->isEnabled());
    EXPECT_EQ(toolButton("newanal")->toolTip(), entry("menunewanalysis")->text());
    commands().setAnalysisRoot(1);
    EXPECT_FALSE(entry("menunewanalysis")->isVisible());
    EXPECT_TRUE(entry("menushowanalysis")->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(toolButton("newanal")->isVisibleTo(window.get()));
    EXPECT_FALSE(toolButton("newanal")->isEnabled());
    EXPECT_TRUE(toolButton("anal")->isEnabled());
    EXPECT_EQ(shownButtons(), 13);
    EXPECT_TRUE(toolButton("anal")->toolTip().startsWith("Review Analysis for"));
    // The merge entries but New follow the merge dataset file.
    for (const char* merge : {"menumergenew", "menumergeresume", "menumergecancel"})
        commands().registerOpener(merge, [] {});
    EXPECT_TRUE(entry("menumergenew")->isEnabled());
    EXPECT_FALSE(entry("menumergeresume")->isEnabled());
    writeFile("projects/Harbour/Harbour.rtwm", "merge");
    commands().updateState();
    EXPECT_TRUE(entry("menumergeresume")->isEnabled());
    EXPECT_TRUE(entry("menumergecancel")->isEnabled());
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-project"), QStringList());
}

TEST_F(MainCommandsTest, AStartWithoutAFileOpensTheLastProjectTheOnlyOneOrTheList)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    // A start of the editor on the projects there are, with the settings' last project.
    const auto restart = [this](bool reloadPrevious, const QString& last) {
        start();
        editor->ProjectList = LoadProjectList(editor->folders.ProjectsRoot, false);
        editor->settings.ReloadLastProject = reloadPrevious;
        editor->settings.ProjectFile = last;
    };
    const auto startAndWait = [this] {
        QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
        window->startUp();
        return waitForLoad(finished);
    };
    // No project yet: the status line says where to begin.
    start();
    window->startUp();
    EXPECT_FALSE(window->loading());
    EXPECT_EQ(window->statusBox()->drawing().text,
              u"Open an existing project, or start a new project, via the \"File\" menu.");
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-start-empty"), QStringList());

    newProject("Berg");
    restart(false, QString());
    EXPECT_EQ(startAndWait(), LoadResult::Loaded);
    EXPECT_EQ(editor->project.ProjectBaseName, u"Berg") << "the only project";

    newProject("Harbour");
    // Two projects: the list to choose from, even with the last one there.
    restart(false, projectFile("Berg"));
    bool listed = false;
    whenModalShown<ProjectListDialog>(
        [&listed](ProjectListDialog* dialog) {
            listed = true;
            ASSERT_TRUE(ChooseProject(*dialog, "Harbour"));
            EXPECT_EQ(ShootWindow(dialog, "Projects-start"), QStringList());
            // Enter on the chosen project opens it, as a double-click does.
            dialog->projectList()->setFocus();
            QTest::keyClick(dialog->projectList(), Qt::Key_Return);
        },
        window.get());
    window->startUp();
    EXPECT_TRUE(listed);
    EXPECT_EQ(editor->project.ProjectBaseName, u"Harbour");

    // "Reload Previous Project": the last one opens without asking.
    restart(true, projectFile("Berg"));
    EXPECT_EQ(startAndWait(), LoadResult::Loaded);
    EXPECT_EQ(editor->project.ProjectBaseName, u"Berg");

    // A GEDCOM file opened from the command line: its import's project is the last project, so
    // the next start opens it rather than importing the file again.
    const QString gedcom = writeFile("Lund.ged", FamilyGedcom);
    startEditor({gedcom});
    EXPECT_EQ(startAndWait(), LoadResult::Loaded);
    EXPECT_EQ(editor->settings.ProjectFile, projectFile("Lund"));
}

TEST_F(MainCommandsTest, ToolsAndHelpEntriesReachTheirCommands)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    // Help is there without a project; the Tools wait for one.
    for (const char* on : {"menucheckupdate", "menuforum"})
        EXPECT_TRUE(entry(on)->isEnabled()) << on;
    for (const char* off : {"menuAllNoteSpell", "menuLibNoteConvert"})
        EXPECT_FALSE(entry(off)->isEnabled()) << off;

    // Without addresses (as in every test, and until a packager sets them) nothing is asked of
    // the internet, and the commands say that none is set.
    desktop.calls.clear();
    trigger("menuforum");
    trigger("menucheckupdate");
    EXPECT_EQ(desktop.calls,
              QStringList({"message [Rootpress] No discussion forum is set for this program. (0, "
                           "64)",
                           "message [Check For Updates...] No update server is set for this "
                           "program. (0, 64)"}));

    // The forum's page opens in the browser; a desktop without one is told.
    test::LoopbackHttpServer server;
    server.answer("/rtwv2012bld.txt", {"200 OK", "121015", {}, false});
    commands().setOnlineAddresses({server.url("/"), QStringLiteral("https://forum.example/"),
                                   QStringLiteral("help@example.org")});
    // The support address is also the error report's.
    EXPECT_EQ(run.errorReporter().sources().supportEmail.supportAddress, u"help@example.org");
    desktop.calls.clear();
    trigger("menuforum");
    desktop.browses = false;
    trigger("menuforum");
    desktop.browses = true;
    EXPECT_EQ(desktop.calls,
              QStringList({"browse https://forum.example/", "browse https://forum.example/",
                           "message [Rootpress] Unable to access Internet (0, 16)"}));
    // A newer build on the update server: offered, and Yes opens the download page.
    desktop.calls.clear();
    trigger("menucheckupdate");
    ASSERT_EQ(desktop.calls.size(), 2);
    EXPECT_TRUE(desktop.calls[0].startsWith(
        "message [Check For Updates...] A more recent update is available.  (Build 121015)"));
    EXPECT_EQ(desktop.calls[1], "browse " + server.url("/rlnpdown.htm").toString());
    EXPECT_TRUE(server.lastRequest().contains("User-Agent: rootweave"));
    // The same build: said so.
    server.answer("/rtwv2012bld.txt", {"200 OK", QByteArray::number(ProgramBuild), {}, false});
    desktop.calls.clear();
    trigger("menucheckupdate");
    EXPECT_EQ(desktop.calls, QStringList{"message [Check For Updates...] You are using the "
                                         "latest release. (0, 64)"});

    // With a project the Tools run over its notes.
    newProject();
    desktop.calls.clear();
    recording.messages.clear();
    recording.answerYesNo = MessageResult::Yes;
    trigger("menuLibNoteConvert");
    ASSERT_EQ(recording.messages.size(), 2u);
    EXPECT_EQ(recording.messages[0].title, u"Are you sure?");
    EXPECT_EQ(recording.messages[1].title, u"Notes Conversion Complete");
    editor->settings.SpellDictionary = QStringLiteral("en_us.jsp");
    trigger("menuAllNoteSpell");
    EXPECT_EQ(desktop.calls,
              QStringList{"message [Spell Check Complete] 0 notes checked. (0, 64)"});

    // About's e-mail address opens the support e-mail window, whose message goes to the
    // desktop's mail program.
    whenModalShown<AboutDialog>(
        [](AboutDialog* about) {
            whenModalShown<EmailerWindow>(
                [](EmailerWindow* mail) {
                    EXPECT_EQ(ShootWindow(mail, "emailer-about"), QStringList());
                    mail->findChild<PictureButton*>("Command1")->click();
                },
                about);
            Q_EMIT about->findChild<QLabel*>("Label1(7)")->linkActivated("#");
            about->findChild<PictureButton*>("Command1")->click();
        },
        window.get());
    trigger("menuHelpAbout");
    ASSERT_EQ(desktop.emails.size(), 1u);
    EXPECT_EQ(desktop.emails[0].subject, u"<PLEASE ENTER A SUBJECT HERE>");
    EXPECT_EQ(desktop.emails[0].to, u"help@example.org");

    // Without a support address About says none is set, and offers no e-mail.
    commands().setOnlineAddresses({});
    QString shown;
    whenModalShown<AboutDialog>(
        [&shown](AboutDialog* about) {
            shown = about->findChild<QLabel*>("Label1(7)")->text();
            about->findChild<PictureButton*>("Command1")->click();
        },
        window.get());
    trigger("menuHelpAbout");
    EXPECT_EQ(shown, u"(none set)");
    EXPECT_EQ(run.errorReporter().sources().supportEmail.supportAddress, QString());
}

TEST_F(MainCommandsTest, NewSaveSaveAsAndExportsLeaveTheirFiles)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject();
    const QString file = projectFile("Harbour");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(window->windowTitle(), u"Harbour - Rootweave 2012");
    EXPECT_EQ(editor->store.active().IndiRecords.count(), 1);

    // Save from the tool bar: the file and the copy after a save.
    change();
    commands().tool("sp")->trigger();
    EXPECT_FALSE(editor->project.DataChanged);
    const std::vector<BackupCopy> copies = ListBackups(file);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].letter, 's');
    EXPECT_EQ(read(copies[0].path), read(file));

    // Save As: a project of the new name, in the encoding chosen there (at first the open
    // project's); the window stays on Harbour, in its own encoding.
    change();
    const qint16 encoding = editor->project.ProjectEncoding;
    whenModalShown<ProjectListDialog>(
        [encoding](ProjectListDialog* dialog) {
            EXPECT_EQ(dialog->projectList()->model()->rowCount(), 1);
            EXPECT_EQ(dialog->encodingList()->currentData().toInt(), encoding);
            dialog->nameBox()->setText("Harbour 1900");
            dialog->encodingList()->setCurrentIndex(1); // UTF-8
            dialog->okButton()->click();
        },
        window.get());
    trigger("menuProjectSaveAs");
    EXPECT_TRUE(QFile::exists(projectFile("Harbour 1900")));
    EXPECT_EQ(GetFileEncoding(projectFile("Harbour 1900")), EncodingUtf8Bom);
    EXPECT_EQ(editor->project.ProjectFile, file);
    EXPECT_EQ(editor->project.ProjectEncoding, encoding);
    EXPECT_TRUE(editor->project.DataChanged);

    // The exports: ".ged" added, the header's DEST per target.
    const struct {
        const char* entry;
        const char* dest;
    } exports[] = {{"menuExport0", "RTWV"},      {"menuExport3", "GEDCOM55"},
                   {"menuExport4", "GEDCOM551"}, {"menuExport5", "FAMILY_HISTORIAN"},
                   {"menuExport11", "VELMORA"},  {"menuExport14", "GEDCOM55"}};
    for (const auto& e : exports) {
        const QString out = dir.filePath(QStringLiteral("out-%1").arg(e.entry));
        desktop.fileAnswers.push_back(out);
        trigger(e.entry);
        const QString text = QString::fromUtf8(read(out + ".ged"));
        EXPECT_TRUE(text.contains(QStringLiteral("1 DEST %1\r\n").arg(e.dest))) << e.entry;
    }
    // An existing file answered No stays as it was.
    const QString kept = dir.filePath("kept.ged");
    writeFile("kept.ged", "mine");
    desktop.fileAnswers.push_back(kept);
    desktop.answers["File Exists"] = MessageBoxAnswer::No;
    trigger("menuExport1");
    EXPECT_EQ(read(kept), "mine");
}

// The name dialogs are done once the name is typed: Enter in the box presses OK (drawn as the
// default), which waits for a name and refuses one of blanks; Save As takes Enter the same way,
// and its name changes only with a project the user chose.
TEST_F(MainCommandsTest, EnterInANameBoxPressesOkAndSaveAsTakesOnlyAChosenName)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    whenModalShown<ProjectNameDialog>(
        [](ProjectNameDialog* dialog) {
            QLineEdit* box = dialog->nameBox();
            QStringList labels;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                labels << label->text();
            EXPECT_TRUE(labels.contains(u"Project file encoding:"))
                << labels.join(u'|').toStdString();
            EXPECT_TRUE(dialog->okButton()->isDefault());
            EXPECT_FALSE(dialog->okButton()->isEnabled()) << "no name yet";
            box->setFocus();
            QTest::keyClicks(box, "  ");
            EXPECT_TRUE(dialog->okButton()->isEnabled());
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible()) << "blanks are no name";
            EXPECT_EQ(dialog->problemLine()->text(), u"Invalid characters in project name.");
            QTest::keyClicks(box, "Harbour");
            EXPECT_TRUE(dialog->problemLine()->text().isEmpty()) << "typing takes it back";
            QTest::keyClick(box, Qt::Key_Enter);
        },
        window.get());
    trigger("MenuFileNew");
    ASSERT_TRUE(commands().projectLoaded());
    EXPECT_EQ(editor->project.ProjectBaseName, u"Harbour");

    // Save As opens on its name box. A list reached with the keyboard makes its first project
    // (here another one) current without choosing it: the name and Remove stay as they were.
    const QString alder = projectFile("Alder");
    QDir().mkpath(QFileInfo(alder).path());
    {
        QFile file(alder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    whenModalShown<ProjectListDialog>(
        [](ProjectListDialog* dialog) {
            QLineEdit* box = dialog->nameBox();
            QApplication::setActiveWindow(dialog);
            EXPECT_EQ(dialog->focusWidget(), box);
            QTest::keyClicks(box, "Harbour 1900");
            dialog->projectList()->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(dialog->projectList()->currentIndex().isValid());
            EXPECT_EQ(box->text(), u"Harbour 1900");
            EXPECT_FALSE(dialog->removeButton()->isEnabled());
            // A project chosen gives its name.
            ASSERT_TRUE(ChooseProject(*dialog, "Alder"));
            EXPECT_EQ(box->text(), u"Alder");
            box->setText("Harbour 1900");
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
        },
        window.get());
    trigger("menuProjectSaveAs");
    EXPECT_TRUE(QFile::exists(projectFile("Harbour 1900")));
    EXPECT_TRUE(QFile::exists(projectFile("Alder")));
}

TEST_F(MainCommandsTest, OpenAndImportAndAFailedImportLeavesTheOldProject)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject("Berg");
    newProject("Harbour");
    // Open Berg from the list.
    whenModalShown<ProjectListDialog>(
        [](ProjectListDialog* dialog) {
            // The open project cannot be removed, another can.
            EXPECT_EQ(dialog->projectList()->currentIndex().data().toString(), u"Harbour");
            EXPECT_FALSE(dialog->removeButton()->isEnabled());
            ASSERT_TRUE(ChooseProject(*dialog, "Berg"));
            EXPECT_TRUE(dialog->removeButton()->isEnabled());
            EXPECT_EQ(ShootWindow(dialog, "Projects-select"), QStringList());
            dialog->okButton()->click();
        },
        window.get());
    trigger("menuFileOpen");
    EXPECT_EQ(editor->project.ProjectBaseName, u"Berg");
    EXPECT_TRUE(commands().projectLoaded());

    // Import a GEDCOM file into a new project: the project file holds the project format.
    desktop.fileAnswers.push_back(writeFile("family.ged", FamilyGedcom));
    whenModalShown<ProjectNameDialog>(
        [](ProjectNameDialog* dialog) {
            EXPECT_EQ(dialog->nameBox()->text(), u"family");
            EXPECT_EQ(dialog->encodingList()->currentText(), u"Unicode");
            EXPECT_EQ(ShootWindow(dialog, "ProjectName"), QStringList());
            dialog->okButton()->click();
        },
        window.get());
    trigger("menuImport2");
    EXPECT_EQ(editor->store.active().IndiRecords.count(), 3);
    EXPECT_TRUE(read(projectFile("family")).contains(QByteArray("R\0T\0W\0V\0_\0V\0E\0R", 15)));

    // A file that is no GEDCOM, imported under the name of an existing project (confirmed):
    // the import fails and Harbour's file is as it was.
    const QByteArray harbour = read(projectFile("Harbour"));
    desktop.fileAnswers.push_back(writeFile("broken.ged", "not a family file\r\n"));
    desktop.answers["Project Name Exists"] = MessageBoxAnswer::Yes;
    answerName("Harbour");
    trigger("menuImport2");
    EXPECT_FALSE(commands().projectLoaded());
    EXPECT_EQ(read(projectFile("Harbour")), harbour);
    EXPECT_FALSE(entry("menuFileSave")->isEnabled());
}

TEST_F(MainCommandsTest, AProjectFolderThatCannotBeMadeStopsTheImportAndTheDrop)
{
    start();
    newProject("Harbour");
    const ProjectState before = editor->project;
    const auto refused = [this] {
        return desktop.calls.filter(QStringLiteral("cannot be created")).size();
    };
    // A file stands where the new project's folder would go.
    QFile blocker(QDir(editor->folders.ProjectsRoot).filePath("family"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    desktop.fileAnswers.push_back(writeFile("family.ged", FamilyGedcom));
    desktop.answers["Project Name Exists"] = MessageBoxAnswer::Yes;
    answerName("family");
    trigger("menuImport2");
    EXPECT_EQ(refused(), 1) << desktop.calls.join(u'\n').toStdString();
    // A dropped GEDCOM file, with the projects root itself a file.
    editor->folders.ProjectsRoot = blocker.fileName();
    window->openFile(writeFile("dropped.ged", FamilyGedcom));
    EXPECT_EQ(refused(), 2) << desktop.calls.join(u'\n').toStdString();
    EXPECT_FALSE(window->loading());
    EXPECT_EQ(editor->project.ProjectFile, before.ProjectFile);
    EXPECT_EQ(editor->project.ProjectFolder, before.ProjectFolder);
    EXPECT_EQ(editor->project.ProjectBaseName, before.ProjectBaseName);
    EXPECT_TRUE(commands().projectLoaded());
    EXPECT_EQ(editor->store.active().IndiRecords.count(), 1) << "Harbour's person, not the file's";
}

// A dropped GEDCOM file becomes a project as an import does: this editor holds the new
// project, so another one cannot open it, and lets the one it had open go.
TEST_F(MainCommandsTest, ADroppedGedcomFileTakesItsNewProjectAndLetsTheOldOneGo)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject("Harbour");
    const QString harbour = editor->project.ProjectFile;
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("dropped.ged", FamilyGedcom));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    ASSERT_NE(editor->project.ProjectFile, harbour);
    ProjectLock other;
    EXPECT_FALSE(other.acquire(editor->project.ProjectFile));
    EXPECT_TRUE(other.acquire(harbour));
}

// New, import and drop make the new project's folder first and hold its lock there, giving up
// the old one; a road that fails leaves the open project its lock, and no folder of its own.
TEST_F(MainCommandsTest, EveryRoadToANewProjectHoldsItsLockAndAFailureLeavesNoFolder)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    editor->settings.CacheThumbnails = 1; // its cache folders do not keep a folder there
    newProject("Harbour");
    ProjectLock other;
    EXPECT_FALSE(other.acquire(projectFile("Harbour")));
    newProject("Berg");
    EXPECT_TRUE(other.acquire(projectFile("Harbour")));
    EXPECT_FALSE(other.acquire(projectFile("Berg")));

    // Another editor holds the project an import would replace: it is refused, and both
    // projects keep their editors.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(projectFile("Held")).absolutePath()));
    ASSERT_TRUE(other.acquire(projectFile("Held")));
    desktop.fileAnswers.push_back(writeFile("family.ged", FamilyGedcom));
    desktop.answers["Project Name Exists"] = MessageBoxAnswer::Yes;
    answerName("Held");
    desktop.calls.clear();
    trigger("menuImport2");
    EXPECT_EQ(desktop.calls.filter("Project In Use").size(), 1)
        << desktop.calls.join(u'\n').toStdString();
    EXPECT_TRUE(commands().projectLoaded());
    EXPECT_EQ(editor->project.ProjectFile, projectFile("Berg"));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(projectFile("Held")).absolutePath()));
    ProjectLock third;
    EXPECT_FALSE(third.acquire(projectFile("Berg")));
    EXPECT_TRUE(entry("MenuFileNew")->isEnabled());

    // A new project that cannot be written goes with its folder and its lock.
    {
        FileSizeLimit full(256);
        answerName("Wreck");
        trigger("MenuFileNew");
    }
    EXPECT_FALSE(commands().projectLoaded());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(projectFile("Wreck")).absolutePath()));
    EXPECT_TRUE(third.acquire(projectFile("Berg")));
    EXPECT_TRUE(entry("MenuFileNew")->isEnabled());
}

// Save As writes over no project that another editor has open.
TEST_F(MainCommandsTest, SaveAsRefusesAProjectOpenInAnotherEditor)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject("Harbour");
    newProject("Berg");
    ProjectLock other;
    ASSERT_TRUE(other.acquire(projectFile("Harbour")));
    const QByteArray harbour = read(projectFile("Harbour"));
    change();
    desktop.answers["Project Name Exists"] = MessageBoxAnswer::Yes;
    whenModalShown<ProjectListDialog>(
        [](ProjectListDialog* dialog) {
            dialog->nameBox()->setText("Harbour");
            dialog->okButton()->click();
        },
        window.get());
    desktop.calls.clear();
    trigger("menuProjectSaveAs");
    EXPECT_EQ(desktop.calls.filter("Project In Use").size(), 1)
        << desktop.calls.join(u'\n').toStdString();
    EXPECT_EQ(read(projectFile("Harbour")), harbour);
    EXPECT_EQ(editor->project.ProjectFile, projectFile("Berg"));
    EXPECT_TRUE(editor->project.DataChanged);
    // Let go, it is written; the window stays on Berg, which it still holds.
    other.release();
    whenModalShown<ProjectListDialog>(
        [](ProjectListDialog* dialog) {
            dialog->nameBox()->setText("Harbour");
            dialog->okButton()->click();
        },
        window.get());
    trigger("menuProjectSaveAs");
    EXPECT_NE(read(projectFile("Harbour")), harbour);
    EXPECT_TRUE(other.acquire(projectFile("Harbour")));
    EXPECT_FALSE(other.acquire(projectFile("Berg")));
}

TEST_F(MainCommandsTest, BranchesAnalyseShowGoToAndExportTheCurrentIndividualsBranch)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    QFile fixture(rw::test::FixturePath("/branches/sections.ged"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    desktop.fileAnswers.push_back(writeFile("sections.ged", fixture.readAll()));
    answerName("Sections");
    trigger("menuImport2");
    ASSERT_TRUE(commands().projectLoaded());
    const Row i1 = editor->store.GetITableInd(u"I1");
    window->showRecord(ListKind::Individuals, i1, true);
    ASSERT_TRUE(entry("menunewanalysis")->text().startsWith("Create Analysis for"));

    // Analyze: the sections window over the analysis; Go To in it makes a member current.
    whenModalShown<BranchAnalysisWindow>(
        [&](BranchAnalysisWindow* w) {
            EXPECT_GT(w->grid()->model()->rowCount(), 1);
            EXPECT_TRUE(w->windowTitle().endsWith("Branches")) << w->windowTitle().toStdString();
            w->close();
        },
        window.get());
    trigger("menunewanalysis");
    EXPECT_EQ(commands().analysisRoot(), i1);
    EXPECT_EQ(window->progressWindow()->windowTitle(),
              "Analyzing tree for " + GetName(editor->display, i1, IdMode::Never));
    EXPECT_FALSE(entry("menunewanalysis")->isVisible());
    EXPECT_TRUE(entry("menushowanalysis")->text().startsWith("Review Analysis for"));

    // A link change makes it stale; Show analyses again around the same root.
    window->recordPanels()->editing().DetachChild(i1, editor->store.GetFTableInd(u"F1"));
    EXPECT_EQ(commands().analysisRoot(), -i1);
    whenModalShown<BranchAnalysisWindow>(
        [&](BranchAnalysisWindow* w) {
            const int last = w->grid()->model()->rowCount() - 1;
            w->highlightRow(last + 1);
            w->findChild<QPushButton*>(QStringLiteral("Command2(2)"))->click();
        },
        window.get());
    trigger("menushowanalysis");
    EXPECT_EQ(commands().analysisRoot(), i1);
    EXPECT_NE(editor->project.View.CurrentIndi, i1) << "Go To made the section's person current";

    // Branch export around I1 again: the section chosen in the same window is written, nobody
    // else.
    window->showRecord(ListKind::Individuals, i1, true);
    const QString out = dir.filePath("branch.ged");
    desktop.fileAnswers.push_back(out);
    whenModalShown<BranchAnalysisWindow>(
        [](BranchAnalysisWindow* w) {
            w->highlightRow(1);
            w->okButton()->click();
        },
        window.get());
    trigger("menuExportBranch1");
    const QByteArray written = read(out);
    EXPECT_TRUE(written.contains("0 @I1@ INDI")) << written.left(400).toStdString();
    EXPECT_TRUE(written.contains("0 TRLR"));
    EXPECT_LT(written.count("@ INDI"), editor->store.active().IndiRecords.count());
}

TEST_F(MainCommandsTest, DatasheetsOfTheCurrentIndividualAreWrittenAndOpened)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start(true);
    QFile fixture(rw::test::FixturePath("/branches/sections.ged"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    desktop.fileAnswers.push_back(writeFile("sections.ged", fixture.readAll()));
    answerName("Sections");
    trigger("menuImport2");
    window->showRecord(ListKind::Individuals, editor->store.GetITableInd(u"I1"), true);
    for (const char* command : {"menuwksindimulti", "menuwksfamblank"}) {
        desktop.calls.clear();
        trigger(command);
        const QStringList opened = desktop.calls.filter(QStringLiteral("open "));
        ASSERT_EQ(opened.size(), 1) << command << desktop.calls.join('\n').toStdString();
        const QString pdf = opened[0].mid(5);
        EXPECT_TRUE(pdf.startsWith(projectFile("Sections").section(u'/', 0, -2) + "/Datasheets/"))
            << pdf.toStdString();
        EXPECT_TRUE(read(pdf).startsWith("%PDF")) << command;
    }
}

TEST_F(MainCommandsTest, BackupRestoreAndRebuildInDevelopmentMode)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start(true);
    newProject();
    const QString file = projectFile("Harbour");
    const QByteArray first = read(file);
    trigger("menuBackup");
    ASSERT_EQ(ListBackups(file).size(), 1u);
    EXPECT_TRUE(desktop.calls.filter("Backup created: ").size() == 1)
        << desktop.calls.join('\n').toStdString();
    // The copies of this test come within a second: the manual one is made a second older, so
    // that the next copy's name sorts after it.
    {
        const BackupCopy manual = ListBackups(file).front();
        ASSERT_TRUE(
            QFile::rename(manual.path, BackupFolder(file) +
                                           BackupFileName(manual.at.addSecs(-1), manual.letter)));
    }
    change();
    editor->settings.BackupAfterSave = 0;
    trigger("menuFileSave");
    ASSERT_NE(read(file), first);

    // Restore with unsaved changes asks first; Cancel keeps everything.
    change();
    whenModalShown<ExitCheckDialog>(
        [](ExitCheckDialog* ask) { ask->button(ExitAnswer::Cancel)->click(); }, window.get());
    trigger("menuBackupRestore");
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_EQ(editor->store.active().IndiRecords[1].Sex, u"F");

    // Do Not Save, then the manual copy: the file is the first one again and is loaded.
    whenModalShown<ExitCheckDialog>(
        [this](ExitCheckDialog* ask) {
            whenModalShown<ProjectListDialog>(
                [](ProjectListDialog* dialog) {
                    const QAbstractItemModel& copies = *dialog->backupList()->model();
                    ASSERT_EQ(copies.rowCount(), 1);
                    EXPECT_EQ(copies.index(0, 3).data().toString(), u"Manual");
                    // Nothing is chosen at first: OK waits for one backup.
                    EXPECT_FALSE(dialog->okButton()->isEnabled());
                    EXPECT_EQ(dialog->findChild<QGroupBox*>("Frame1")->title(), u"Backups");
                    // The date and the time of a copy read whole.
                    for (const int column : {0, 1}) {
                        const int shown = dialog->backupList()->columnWidth(column);
                        dialog->backupList()->resizeColumnToContents(column);
                        EXPECT_LE(dialog->backupList()->columnWidth(column), shown) << column;
                        dialog->backupList()->setColumnWidth(column, shown);
                    }
                    dialog->backupList()->selectionModel()->select(copies.index(0, 0),
                                                                   QItemSelectionModel::Select |
                                                                       QItemSelectionModel::Rows);
                    EXPECT_TRUE(dialog->okButton()->isEnabled());
                    EXPECT_EQ(ShootWindow(dialog, "Projects-restore").join(u'\n').toStdString(),
                              "");
                    dialog->okButton()->click();
                },
                window.get());
            ask->button(ExitAnswer::Discard)->click();
        },
        window.get());
    const QDateTime manual = ListBackups(file).front().at;
    trigger("menuBackupRestore");
    // The question names the copy by its date and time, as the list shows them.
    EXPECT_EQ(desktop.calls.filter("message [Are you sure?]").join('\n').toStdString(),
              ("message [Are you sure?] This action will replace your project with this "
               "backup...\r\n" +
               manual.toString("dd MMMM yyyy HH:mm:ss") + "\r\n\r\nProceed? (4, 32)")
                  .toStdString());
    EXPECT_EQ(read(file).size(), first.size());
    EXPECT_FALSE(editor->project.DataChanged);
    EXPECT_NE(editor->store.active().IndiRecords[1].Sex, u"F");
    EXPECT_EQ(ListBackups(file).front().letter, 'r');
    EXPECT_EQ(desktop.calls.filter("Project restored from: ").join('\n').toStdString(),
              ("message [Rootweave] Project restored from: " +
               manual.toString("dd MMMM yyyy HH:mm:ss") + " (0, 64)")
                  .toStdString());

    // No to the question closes the list with nothing restored.
    const QByteArray restored = read(file);
    const size_t copies = ListBackups(file).size();
    desktop.answers["Are you sure?"] = MessageBoxAnswer::No;
    bool closedByNo = false;
    whenModalShown<ProjectListDialog>(
        [&closedByNo](ProjectListDialog* dialog) {
            const QAbstractItemModel& rows = *dialog->backupList()->model();
            dialog->backupList()->selectionModel()->select(
                rows.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            dialog->okButton()->click();
            closedByNo = !dialog->isLoaded();
            if (!closedByNo)
                dialog->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
        },
        window.get());
    trigger("menuBackupRestore");
    desktop.answers.remove("Are you sure?");
    EXPECT_TRUE(closedByNo);
    EXPECT_EQ(read(file), restored);
    EXPECT_EQ(ListBackups(file).size(), copies);

    // Rebuild with unsaved edits: they are saved, then the file is rebuilt.
    change();
    trigger("menurebuild");
    EXPECT_FALSE(editor->project.DataChanged);
    EXPECT_EQ(editor->store.active().IndiRecords[1].Sex, u"F");
    EXPECT_TRUE(QDir(QFileInfo(file).path()).entryList({"*.tmp"}, QDir::Files).isEmpty());
    // The Individuals list shows everyone read back, without a restart.
    const QTableView* list = window->findChild<QTableView*>("IndiGrid");
    ASSERT_NE(list, nullptr);
    EXPECT_GT(editor->store.active().IndiRecords.count(), 0);
    EXPECT_EQ(list->model()->rowCount(), editor->store.active().IndiRecords.count());
}

// A save writes what the project holds, not how the editor came by it: an import, a save of the
// opened project and a save after an edit taken back by Cancel write the same bytes.
TEST_F(MainCommandsTest, ASaveWritesTheSameBytesForTheSameData)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    // Enough people for the save and the load to share their work among threads.
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(
        writeFile("same.ged", bench::GenerateGedcom(20000, bench::GedcomCharset::Utf8)));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    const QString file = editor->project.ProjectFile;
    const QByteArray imported = read(file);
    ASSERT_FALSE(imported.isEmpty());
    const auto firstDifference = [&imported](const QByteArray& saved) {
        qsizetype at = 0;
        while (at < imported.size() && at < saved.size() && imported[at] == saved[at])
            ++at;
        return "sizes " + std::to_string(imported.size()) + " and " + std::to_string(saved.size()) +
               ", first difference at byte " + std::to_string(at);
    };
    const auto savedAgain = [&](const char* how) {
        trigger("menuFileSave");
        const QByteArray saved = read(file);
        EXPECT_TRUE(saved == imported) << how << ": " << firstDifference(saved);
    };
    window->recordPanels()->showIndi(1);
    savedAgain("imported");

    window->openFile(file);
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    window->recordPanels()->showIndi(2);
    savedAgain("opened");

    {
        EditScope scope(editor->store);
        RecordEditing edits(editor->store, editor->project);
        const Row added = edits.AddIndi();
        edits.SetIndiChange(added);
        edits.SetIndiChange(1);
        scope.rollback();
    }
    savedAgain("edited and undone");

    // The same file imported by rwcli: its project holds those bytes already, and an open and a
    // save in the editor keep them.
    const QString batchFile = dir.filePath("batch/same.rtwv");
    QDir().mkpath(dir.filePath("batch"));
    QProcess import;
    import.start(rw::test::CliProgramPath(),
                 {"import", dir.filePath("same.ged"), batchFile, "--encoding", "utf16"});
    ASSERT_TRUE(import.waitForFinished(120000));
    ASSERT_EQ(import.exitCode(), 0) << import.readAllStandardError().toStdString();
    const QByteArray batch = read(batchFile);
    EXPECT_TRUE(batch == imported) << "rwcli import: " << firstDifference(batch);
    window->openFile(batchFile);
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    trigger("menuFileSave");
    const QByteArray batchSaved = read(batchFile);
    EXPECT_TRUE(batchSaved == imported)
        << "rwcli import, then saved: " << firstDifference(batchSaved);
}

// Files from other programs take the same roads: imported, edited and undone, opened again.
TEST_F(MainCommandsTest, ARealFileSavesTheSameBytesOnEveryRoad)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    RW_NEEDS_TESTDATA();
    start();
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    for (const char* name : {"programs/kennedy.ged", "programs/gramps-sample.ged",
                             "eichmann/ALLGED.GED", "torture/TGC55C.ged"}) {
        SCOPED_TRACE(name);
        QFile source(rw::test::TestdataPath() + u'/' + QLatin1StringView(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString gedcom = QString::fromLatin1(name).section(u'/', -1);
        window->openFile(writeFile(gedcom.section(u'.', 0, 0) + "/" + gedcom, source.readAll()));
        ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
        const QString file = editor->project.ProjectFile;
        const QByteArray imported = read(file);
        ASSERT_FALSE(imported.isEmpty());
        {
            EditScope scope(editor->store);
            RecordEditing edits(editor->store, editor->project);
            edits.SetIndiChange(edits.AddIndi());
            edits.SetIndiChange(1);
            scope.rollback();
        }
        trigger("menuFileSave");
        EXPECT_TRUE(read(file) == imported) << "edited and undone";
        window->openFile(file);
        ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
        trigger("menuFileSave");
        EXPECT_TRUE(read(file) == imported) << "opened";
    }
}

TEST_F(MainCommandsTest, AFailedSaveKeepsTheEditsAndTheExitStillAsks)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject();
    change();
    {
        FileSizeLimit full(64);
        trigger("menuFileSave");
    }
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_EQ(ListBackups(projectFile("Harbour")).size(), 0u);
    // The close asks; Save fails again on the full disk and the window stays open.
    bool asked = false;
    whenModalShown<ExitCheckDialog>(
        [&](ExitCheckDialog* ask) {
            asked = true;
            ask->button(ExitAnswer::Save)->click();
        },
        window.get());
    {
        FileSizeLimit full(64);
        EXPECT_FALSE(window->close());
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(editor->project.DataChanged);
}

// A name typed into the panel is stored once its box loses the focus; Save (entry, key or tool
// button) and the window's close come before that and still keep what was typed.
TEST_F(MainCommandsTest, SaveAndCloseKeepTheNameStillBeingTyped)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject();
    window->recordPanels()->showIndi(1);
    const auto box = [this](const char* name) { return window->findChild<QLineEdit*>(name); };
    const auto stored = [this] { return LoadPersonPanel(editor->display, 1).name; };
    ASSERT_TRUE(box("Text1(1)") && box("Text1(6)"));
    ASSERT_TRUE(box("Text1(1)")->isEnabled());
    const QByteArray before = read(projectFile("Harbour"));

    box("Text1(1)")->setFocus();
    QTest::keyClicks(box("Text1(1)"), "Harbourmaster");
    ASSERT_FALSE(editor->project.DataChanged) << "the box stores only when it is left";
    trigger("menuFileSave");
    EXPECT_EQ(stored().surname, u"Harbourmaster");
    EXPECT_FALSE(editor->project.DataChanged);
    EXPECT_NE(read(projectFile("Harbour")), before);

    // Typed again and the window closed at once: the close asks about the change.
    box("Text1(6)")->setFocus();
    QTest::keyClicks(box("Text1(6)"), "Ada");
    bool asked = false;
    whenModalShown<ExitCheckDialog>(
        [&](ExitCheckDialog* ask) {
            asked = true;
            ask->button(ExitAnswer::Cancel)->click();
        },
        window.get());
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(asked);
    EXPECT_EQ(stored().given, u"Ada");
    EXPECT_TRUE(editor->project.DataChanged);
}

// A project named at start but never opened keeps the recovery copy of its interrupted run
// through the exit; a loaded project without changes loses its companions.
TEST_F(MainCommandsTest, TheExitTouchesTheRecoveryCopyOnlyOfALoadedProject)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject();
    const QStringList companions = RecoverySetFiles(editor->project);
    const auto makeCompanions = [&] {
        for (const QString& file : companions)
            writeFile(QDir(dir.path()).relativeFilePath(file), "recovered");
    };
    makeCompanions();
    ASSERT_TRUE(window->close());
    for (const QString& file : companions)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();

    // The next run names the project but opens nothing (the Open dialog was cancelled).
    makeCompanions();
    const QString file = projectFile("Harbour");
    window.reset();
    start();
    editor->project.ProjectFile = file;
    editor->project.ProjectFolder = QFileInfo(file).path() + '/';
    editor->project.ProjectBaseName = "Harbour";
    ASSERT_TRUE(window->close());
    for (const QString& kept : companions)
        EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
}

// The desktop session ends (SIGTERM) while a dialog is open, and while the work waits for the
// user's answer to its question: the editor ends within seconds all the same, with nobody's
// answer, and the unsaved edit is in its recovery copy. The program's own event loop runs, as
// the end of the session quits it.
TEST_F(MainCommandsTest, TheSessionsEndClosesTheQuestionOpenAndKeepsTheEdits)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject();
    for (const bool askedByWork : {false, true}) {
        SCOPED_TRACE(askedByWork ? "a question of the work" : "a dialog");
        change();
        const QString copy = RecoveryCopyFile(editor->project);
        QFile::remove(copy);
        QPointer<QMessageBox> open;
        const auto ask = [&] {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Harbour"),
                            QStringLiteral("Go on?"), QMessageBox::Yes | QMessageBox::No,
                            window.get());
            open = &box;
            QTimer::singleShot(0, window.get(), [&] { window->endWithoutQuestions(); });
            box.exec();
        };
        // However the end goes, nothing here waits for more than ten seconds.
        bool rescued = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            rescued = true;
            if (open)
                open->reject();
        });
        watchdog.start(10000);
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(0, window.get(), [&] {
            if (!askedByWork) {
                ask();
                return;
            }
            recording.onMessage = ask;
            commands().runLong([this] {
                run.shell().messageBox(QStringLiteral("Go on?"), QStringLiteral("Harbour"),
                                       MessageButtons::YesNo, MessageIcon::Question);
                return CommandOutcome::success();
            });
        });
        QCoreApplication::exec();
        recording.onMessage = nullptr;
        EXPECT_FALSE(rescued);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_FALSE(open && open->isVisible());
        EXPECT_TRUE(QFile::exists(copy));
    }
}

TEST_F(MainCommandsTest, TheToolBarDropsClicksWhileACommandRunsAndWorksAfterIt)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    int listsShown = 0;
    whenModalShown<ProjectNameDialog>(
        [&](ProjectNameDialog* dialog) {
            // A second button while New waits for its name: dropped.
            commands().toolClicked("op");
            listsShown += QApplication::activeModalWidget() != dialog;
            dialog->close();
        },
        window.get());
    // The click on the button goes through the tool bar's dispatch, not past it.
    ASSERT_NE(toolButton("np"), nullptr);
    toolButton("np")->click();
    EXPECT_EQ(listsShown, 0);
    // The tool bar is free again once the command has returned.
    answerName("Harbour");
    commands().toolClicked("np");
    EXPECT_TRUE(QFile::exists(projectFile("Harbour")));
}

TEST_F(MainCommandsTest, TheThirdTickWritesTheRecoveryCopyThatTheNextStartRestores)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject();
    editor->settings.EnableRecovery = 1;
    commands().followRecoverySetting();
    ASSERT_TRUE(commands().recoveryTimer().running());
    change();
    const QString copy = RecoveryCopyFile(editor->project);
    commands().recoveryTick();
    commands().recoveryTick();
    commands().endOfCommand();
    EXPECT_FALSE(QFile::exists(copy));
    commands().recoveryTick();
    EXPECT_TRUE(commands().recovery().AutoSaveDue);
    commands().endOfCommand();
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(editor->project.DataChanged);

    // The editor is killed: the next one opens the project, offers the copy and restores it.
    const QString file = editor->project.ProjectFile;
    window.reset();
    start();
    recording.answerYesNo = MessageResult::Yes;
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(file);
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    EXPECT_EQ(editor->store.active().IndiRecords[1].Sex, u"F");
}

// A command that ends while other work holds the worker (a load, a save) leaves that work its
// progress window and the busy menus; the copy due is written once the worker is free.
TEST_F(MainCommandsTest, ARecoveryCopyDueWhileTheWorkerIsBusyWaitsForIt)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject();
    change();
    const QString copy = RecoveryCopyFile(editor->project);
    std::atomic<bool> release{false};
    bool checked = false;
    QTimer::singleShot(0, window.get(), [&] {
        // However the checks end, the worker is let go, so a failure fails and does not hang.
        const auto free = qScopeGuard([&] { release = true; });
        QTRY_VERIFY(window->progressWindow()->isVisible());
        commands().recovery().AutoSaveDue = true;
        commands().endOfCommand();
        EXPECT_TRUE(window->progressWindow()->isVisible());
        EXPECT_EQ(commands().state(), EditorState::Busy);
        EXPECT_TRUE(commands().recovery().AutoSaveDue);
        EXPECT_FALSE(QFile::exists(copy));
        // Nor does a second long job start over the first one.
        bool ran = false;
        EXPECT_FALSE(commands()
                         .runLong([&] {
                             ran = true;
                             return CommandOutcome::success();
                         })
                         .ok);
        EXPECT_FALSE(ran);
        EXPECT_TRUE(window->progressWindow()->isVisible());
        EXPECT_EQ(commands().state(), EditorState::Busy);
        checked = true;
    });
    const CommandOutcome outcome = commands().runLong([&] {
        commands().workerProgress().start(QStringLiteral("Harbour"), QStringLiteral("Working"));
        while (!release)
            QThread::msleep(1);
        return CommandOutcome::success();
    });
    EXPECT_TRUE(outcome.ok);
    ASSERT_TRUE(checked);
    commands().endOfCommand();
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_FALSE(commands().recovery().AutoSaveDue);
}

TEST_F(MainCommandsTest, TheReportWindowKeepsTheEditorDisabledUntilItCloses)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject();
    QPointer<QWidget> report;
    commands().setReportWindowMaker([&](QWidget* owner) {
        report = new QWidget(owner, Qt::Window);
        return report.data();
    });
    trigger("menuCreateReport");
    ASSERT_TRUE(report);
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(commands().state(), EditorState::Busy);
    // A recovery save meanwhile leaves the editor disabled.
    change();
    commands().recovery().AutoSaveDue = true;
    commands().endOfCommand();
    EXPECT_TRUE(QFile::exists(RecoveryCopyFile(editor->project)));
    EXPECT_FALSE(window->isEnabled());
    report->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isEnabled());
    // A report run that fails at once and closes its window gives the editor back as well.
    commands().setReportWindowMaker([&](QWidget* owner) {
        auto* failing = new QWidget(owner, Qt::Window);
        QTimer::singleShot(0, failing, &QWidget::close);
        return failing;
    });
    trigger("menuCreateReport");
    QTRY_VERIFY(window->isEnabled());
    EXPECT_NE(commands().state(), EditorState::Busy);
}

// Preferences > Importing opens the editor's own options, captioned in the interface language,
// its Help the editor's page, and Apply writes the editor's file with every line of its set: the
// two options only the editor has are kept.
TEST_F(MainCommandsTest, ImportingOpensTheEditorsOptionsAndKeepsThemInItsFile)
{
    start();
    LanguageSupport german;
    german.Start(rw::test::FixturePath("/../../data/Languages/Interface/Deutsch.gui"), QString());
    commands().registerOpener(QStringLiteral("menuimport"), [this, &german] {
        OpenImportOptionsFromEditor(*editor, desktop, window.get(), german);
    });
    editor->importOptions.PUNT = 1;
    editor->importOptions.NOCO = 1;
    bool shown = false;
    whenModalShown<ImportOptionsForm>(
        [&](ImportOptionsForm* form) {
            shown = true;
            for (int option : {1, 3}) {
                auto* box = form->findChild<QCheckBox*>(elementName("Opts_Check", option));
                ASSERT_NE(box, nullptr) << option;
                EXPECT_TRUE(box->isVisible()) << option;
                EXPECT_TRUE(box->isChecked()) << option;
            }
            EXPECT_EQ(form->findChild<QCheckBox*>(elementName("Opts_Check", 1))->text(),
                      "Unbekannte Tags erhalten");
            EXPECT_FALSE(form->findChild<QLineEdit*>("tagignore")->isVisible());
            form->findChild<QPushButton*>("Opts_Command3")->click(); // Help: the editor's page
            EXPECT_TRUE(desktop.calls.contains("help 26100"))
                << desktop.calls.join(u'\n').toStdString();
            form->findChild<QPushButton*>("Opts_Command2")->click(); // Apply
            if (form->isVisible())
                form->close();
        },
        window.get());
    trigger("menuimport");
    ASSERT_TRUE(shown);
    ImportOptions written;
    const ImportIniRead read =
        ReadImportINI(editor->importOptionsFile(), written, ImportOptionsOwner::Editor);
    ASSERT_TRUE(read.found) << editor->importOptionsFile().toStdString();
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join(u' ').toStdString();
    EXPECT_EQ(read.keysRead, read.keysOwned);
    EXPECT_EQ(written.PUNT, 1);
    EXPECT_EQ(written.NOCO, 1);
}

// The program's own report window: made from the editor's records, titled with the project,
// the editor disabled until it closes while the report window itself takes the user's input.
TEST_F(MainCommandsTest, CreateReportOpensTheReportWindowOnTheOpenProject)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("family.ged", FamilyGedcom));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    commands().setReportWindowMaker(
        [this](QWidget* owner) { return OpenEmbeddedReport(*editor, desktop, owner); });
    trigger("menuCreateReport");
    auto* report = qobject_cast<ReportMainWindow*>(commands().reportWindow());
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(window->isEnabled());
    QSignalSpy loaded(report, &ReportMainWindow::workFinished);
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_TRUE(report->windowTitle().contains("family")) << report->windowTitle().toStdString();
    // The model loaded, the report window takes the user's input at once.
    EXPECT_TRUE(report->isEnabled());
    QTRY_VERIFY(report->findChild<QPushButton*>("cmdReport")->isEnabled());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(ShootWindow(report, "RTPSMain-embedded"), QStringList());
    report->close();
    QTRY_VERIFY(window->isEnabled());
}

// Without the English (US) report language file the installation is broken: the report window
// does not open, the user is told why, and the editor goes on.
TEST_F(MainCommandsTest, CreateReportWithoutTheEnglishLanguageFileSaysSoAndGoesOn)
{
    start();
    newProject();
    // The shared folder, moved by the editor's setting to one that holds no language file.
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    Registry registry;
    const auto setShared = [&registry](const QString& folder) {
        return registry.setValue(QStringLiteral("Rootweave"), QStringLiteral("RTWV"),
                                 QStringLiteral("CommonAppDataPath"), folder);
    };
    ASSERT_TRUE(setShared(shared));
    QWidget* opened = window.get();
    commands().setReportWindowMaker([this, &opened](QWidget* owner) {
        opened = OpenEmbeddedReport(*editor, desktop, owner);
        return opened;
    });
    trigger("menuCreateReport");
    setShared(QString());
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(commands().reportWindow(), nullptr);
    EXPECT_TRUE(desktop.calls.contains(QStringLiteral(
        "message [Installation error] English (US) language file is missing. (1, 16)")))
        << desktop.calls.join(u'\n').toStdString();
    EXPECT_TRUE(window->isEnabled());
}

// The note conversion is one edit: the panels show the converted records again as it ends, once.
TEST_F(MainCommandsTest, TheNoteConversionShowsThePanelsAgainOnce)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    start();
    newProject();
    SlotTables& t = editor->store.active();
    const Row indi = editor->project.View.CurrentIndi;
    ASSERT_TRUE(t.IndiRecords.holds(indi));
    const Row library = t.NoteRecords.append();
    t.NoteRecords[library].Id = QStringLiteral("N1");
    t.NoteRecords[library].Text = QStringLiteral("shared text");
    t.NoteRecords[library].BackRefs = ListSep + u'I' + QString::number(indi);
    editor->store.AddToNTable(u"N1", library);
    t.IndiRecords[indi].NoteRows = ListSep + QString::number(library);
    QSignalSpy shown(window->findChild<QTableView*>("IndiEvGrid")->model(),
                     &QAbstractItemModel::modelReset);

    recording.answerYesNo = MessageResult::Yes;
    trigger("menuLibNoteConvert");
    EXPECT_NE(t.IndiRecords[indi].NoteRows, ListSep + QString::number(library)) << "converted";
    EXPECT_EQ(shown.count(), 1);
}

} // namespace
} // namespace rw::testing
