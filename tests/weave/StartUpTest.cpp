// The editor's start without a window: from an empty and from a filled store, the interface
// language, the report program's folders, the first run of this version, the settings file and
// the file named on the command line; and the project list of the projects root.
#include "weave/StartUp.h"
#include "core/RunContext.h"
#include "platform/Registry.h"
#include "weave/EditorContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

void Touch(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class StartUpTest : public ::testing::Test {
protected:
    void start(const QStringList& commandLine = {})
    {
        editor = std::make_unique<EditorContext>(run, registry);
        RunEditorStartUp(*editor, dir.path(), commandLine);
    }
    void touch(const QString& path, const QByteArray& bytes = "x") { Touch(path, bytes); }

    QTemporaryDir dir;
    RunContext run;
    Registry registry{dir.filePath("registry.ini")};
    std::unique_ptr<EditorContext> editor;
};

TEST_F(StartUpTest, AnEmptyStoreStartsInEnglishOnTheFirstRunOfThisVersion)
{
    start();
    const StartupValues& s = editor->start;
    EXPECT_EQ(s.GuiLanguage, u"English (US)");
    EXPECT_FALSE(s.RTPSInstalled);
    EXPECT_FALSE(s.RTWVFolders.FolderOverrideOn);
    EXPECT_FALSE(s.RTPSFolders.RTPSFolderOverride);
    EXPECT_EQ(s.RTPSInstallFolder, dir.path());
    EXPECT_TRUE(s.FirstRunOfVersion);
    EXPECT_EQ(registry.value("Rootweave", "RTWV", "ProgVer"), u"2012");
    EXPECT_TRUE(s.CommandLineFile.isEmpty());
    EXPECT_TRUE(QDir(editor->folders.AppDataFolder).exists());
    EXPECT_TRUE(QDir(editor->folders.ProjectsRoot).exists());

    start();
    EXPECT_FALSE(editor->start.FirstRunOfVersion);
}

TEST_F(StartUpTest, AFilledStoreGivesItsLanguageFoldersAndSettings)
{
    const QString overrideFolder = dir.filePath("override");
    QDir().mkpath(overrideFolder);
    registry.setValue("Rootweave", "RTWV", "InstallLanguage", "Deutsch (German)");
    registry.setValue("Rootweave", "RTWV", "FolderOverride", "1");
    registry.setValue("Rootweave", "RTWV", "FolderLocation", overrideFolder);
    registry.setValue("Rootweave", "RTWV", "ProgVer", "2012");
    start();
    EXPECT_EQ(editor->start.GuiLanguage, u"German");
    EXPECT_FALSE(editor->start.FirstRunOfVersion);
    // The report program is not installed: its side takes the editor's override.
    EXPECT_TRUE(editor->start.RTPSFolders.RTPSFolderOverride);
    EXPECT_EQ(editor->start.RTPSFolders.RTPSFolderLocation, overrideFolder);
    EXPECT_TRUE(editor->folders.AppDataFolder.startsWith(overrideFolder));

    // Settings saved by the editor bring their placement mode and the language chosen last.
    editor->settings.WinCascadeMode = 1;
    editor->settings.GuiLanguage = QStringLiteral("French");
    editor->saveSettings();
    start();
    EXPECT_EQ(editor->formStack.WinCascadeMode, 1);
    EXPECT_EQ(editor->start.GuiLanguage, u"French");

    // With the report program installed its own values count.
    registry.setValue("Rootpress", "RTPS", "RunPath", QString(QChar(0)) + "/opt/rootpress");
    registry.setValue("Rootpress", "RTPS", "FolderOverride", "0");
    start();
    EXPECT_TRUE(editor->start.RTPSInstalled);
    EXPECT_FALSE(editor->start.RTPSFolders.RTPSFolderOverride);
}

TEST_F(StartUpTest, ADamagedStoreReadsAsEmpty)
{
    touch(registry.filePath(), QByteArray("\xff\xfe[[[\x00garbage", 14));
    start();
    EXPECT_EQ(editor->start.GuiLanguage, u"English (US)");
    EXPECT_TRUE(editor->start.FirstRunOfVersion);
    touch(editor->settingsFile(), QByteArray("\xff\xfe\x01\x02\x03", 5));
    start();
    EXPECT_EQ(editor->formStack.WinCascadeMode, 2);
}

TEST_F(StartUpTest, TheCommandLineNamesAFileOnlyWhenItExists)
{
    const QString project = dir.filePath("My Tree/My Tree.rtwv");
    touch(project);
    start({"\"" + dir.filePath("My"), "Tree/My Tree.rtwv\""});
    EXPECT_EQ(editor->start.CommandLineFile, project);
    EXPECT_EQ(editor->settings.ProjectFile, project);

    editor->settings.ProjectFile = project;
    editor->saveSettings();
    start({dir.filePath("gone.rtwv")});
    EXPECT_TRUE(editor->start.CommandLineFile.isEmpty());
    EXPECT_EQ(editor->start.MissingCommandLineFile, dir.filePath("gone.rtwv"));
    EXPECT_EQ(editor->settings.ProjectFile, project); // as the settings file left it
}

TEST(ProjectList, ListsFoldersHoldingTheirProjectFileAndEveryFolderDuringSaveAs)
{
    QTemporaryDir root;
    for (const char* path : {"A/A.rtwv", "C/other.rtwv"})
        Touch(root.filePath(path));
    QDir().mkpath(root.filePath("B"));
    EXPECT_EQ(LoadProjectList(root.path(), false), QStringList{"A"});
    EXPECT_EQ(LoadProjectList(root.path(), true), (QStringList{"A", "B", "C"}));
    QTemporaryDir empty;
    EXPECT_TRUE(LoadProjectList(empty.path(), false).isEmpty());
}

TEST(StartProject, TheLastProjectTheOnlyOneOrTheListToChooseFrom)
{
    QTemporaryDir root;
    for (const char* path : {"Berg/Berg.rtwv", "Harbour/Harbour.rtwv", "berg.ged"})
        Touch(root.filePath(path));
    const QString berg = root.filePath("Berg/Berg.rtwv");
    const QString gedcom = root.filePath("berg.ged");
    const QString gone = root.filePath("Gone/Gone.rtwv");
    using A = StartProject::Action;
    struct Case {
        QStringList projects;
        bool reload;
        QString last;
        A action;
        QString file;
    };
    const Case cases[] = {
        // Several projects: the list, unless the last one is to be reloaded.
        {{"Berg", "Harbour"}, false, berg, A::Choose, {}},
        {{"Berg", "Harbour"}, true, berg, A::Open, berg},
        {{"Berg", "Harbour"}, true, gone, A::Nothing, {}},
        // The last project, also when it lies outside the projects root's list.
        {{}, false, berg, A::Open, berg},
        // The only project, when the last one is gone or none is named.
        {{"Berg"}, false, gone, A::Open, berg},
        {{"Berg"}, false, {}, A::Open, berg},
        // A GEDCOM file named as the last project is not imported again.
        {{"Berg"}, false, gedcom, A::Open, berg},
        {{}, false, gedcom, A::Nothing, {}},
        {{"Gone"}, false, {}, A::Nothing, {}},
        {{}, false, {}, A::Nothing, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (c.projects.join(u',') + (c.reload ? " reload " : " ") + c.last).toStdString());
        const StartProject start = ChooseStartProject(c.projects, c.reload, c.last, root.path());
        EXPECT_EQ(start.action, c.action);
        EXPECT_EQ(start.projectFile, c.file);
    }
}

TEST(StartUp, DecimalCommaFollowsTheLocale)
{
    EXPECT_TRUE(LocaleUsesDecimalComma("de_DE"));
    EXPECT_FALSE(LocaleUsesDecimalComma("en_US"));
}

} // namespace
} // namespace rw
