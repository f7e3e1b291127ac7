/*
 * Checks how the report program and the editor turn their settings into folder paths, and which of
 * those folders they make on disk. Most tests fill a settings value, pass it with a folders object
 * to SetRTPSFileLocations or SetRTWVFileLocations, then compare the object's fields and look at
 * the disk. Expected paths are built from dataHome() and documents(), so real folders appear there
 * and several tests share them; a test that needs one absent removes it first. The registry tests
 * work on an ini file in a temporary folder, and CheckCacheFolders is run on a temporary project.
 */
#include "core/DataFolders.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace rw;

namespace {

// A file that cannot be opened gives a marker text rather than empty bytes, so a failed comparison
// tells a missing file from an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Must return void, because ASSERT_TRUE leaves the function with a plain return. A failed open
// therefore ends only this helper, and the calling test goes on. The bytes are on disk once the
// QFile is destroyed at the end.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The generic location carries no application name, which is why the tests append "/Rootpress" or
// "/Rootweave" themselves.
QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString documents()
{
    return SpecialFolderPath(DocumentsFolderId);
}

TEST(DataFolders, StandardLayoutFollowsTheDesktopFolders)
{
    DataFolders folders;
    // The settings are filled by position: program folder, override switch, override location,
    // host mode, common data path. The two bools are easily swapped without a compiler message.
    SetRTPSFileLocations(folders, DataFolderSettings{"/usr/bin", false, {}, false, {}});
    EXPECT_EQ(folders.RTPSAppDataFolder, dataHome() + "/Rootpress");
    EXPECT_EQ(folders.IniPath(), folders.RTPSAppDataFolder);
    EXPECT_TRUE(QDir(folders.RTPSAppDataFolder).exists());
    EXPECT_EQ(folders.RTPSUserFolder, documents() + "/Rootpress Reports");
    EXPECT_TRUE(QDir(folders.RTPSUserFolder).exists());
    // The three subfolder paths end in a slash while RTPSUserFolder does not, so a file name can
    // be appended to them directly, as the introduction test does.
    EXPECT_EQ(folders.ImageStoreFolder, folders.RTPSUserFolder + "/Image Store/");
    EXPECT_EQ(folders.CustomFilesFolder, folders.RTPSUserFolder + "/Custom Files/");
    EXPECT_EQ(folders.WebReportsFolder, folders.RTPSUserFolder + "/Web Report Folders/");
    // Without a common data path in the settings, the shared folder is the shipped one.
    EXPECT_EQ(folders.RTPSCommonFolder, ShippedDataFolder());
    EXPECT_TRUE(folders.HostModeFolder.isEmpty());
}

TEST(DataFolders, HostModeKeepsItsSettingsApartAndWritable)
{
    DataFolders folders;
    SetRTPSFileLocations(folders, DataFolderSettings{"/usr/bin", false, {}, true, {}});
    EXPECT_EQ(folders.HostModeFolder, dataHome() + "/Rootpress - BNQ");
    EXPECT_EQ(folders.RTPSAppDataFolder, folders.HostModeFolder);
    EXPECT_TRUE(QDir(folders.HostModeFolder).exists());

    // Leaving host mode later keeps the host folder known, as nothing else sets it.
    SetRTPSFileLocations(folders, DataFolderSettings{"/usr/bin", false, {}, false, {}});
    EXPECT_EQ(folders.RTPSAppDataFolder, dataHome() + "/Rootpress");
    EXPECT_EQ(folders.HostModeFolder, dataHome() + "/Rootpress - BNQ");
}

TEST(DataFolders, OverrideOnlyWithTheSwitchAndAnExistingFolder)
{
    QTemporaryDir root;
    DataFolders folders;
    // The switch is on but the folder does not exist, so the standard layout stays. The next call
    // has the reverse: an existing folder with the switch off.
    SetRTPSFileLocations(folders,
                         DataFolderSettings{{}, true, root.path() + "/missing", false, {}});
    EXPECT_EQ(folders.RTPSUserFolder, documents() + "/Rootpress Reports");
    SetRTPSFileLocations(folders, DataFolderSettings{{}, false, root.path(), false, {}});
    EXPECT_EQ(folders.RTPSUserFolder, documents() + "/Rootpress Reports");

    SetRTPSFileLocations(folders, DataFolderSettings{{}, true, root.path(), false, {}});
    EXPECT_EQ(folders.RTPSUserFolder, root.path());
    // Under the override the application data moves inside the reports folder, and the web folder
    // is called "Web Reports" rather than the standard "Web Report Folders".
    EXPECT_EQ(folders.RTPSAppDataFolder, root.path() + "/Application Data");
    EXPECT_EQ(folders.WebReportsFolder, root.path() + "/Web Reports/");
    EXPECT_EQ(folders.ImageStoreFolder, root.path() + "/Image Store/");
    EXPECT_EQ(folders.CustomFilesFolder, root.path() + "/Custom Files/");
    for (const char* sub : {"Application Data", "Web Reports", "Image Store"})
        EXPECT_TRUE(QDir(root.path()).exists(sub)) << sub;
    EXPECT_FALSE(QDir(root.path()).exists("Custom Files")); // made by its first writer
}

TEST(DataFolders, CommonDataPathFromTheRegistryStandsForTheSharedFolder)
{
    // The registry path replaces only the common data folder. Any documents request ignores it,
    // and a null path falls back to the system's own folder.
    EXPECT_EQ(GetSpecialfolder(CommonAppDataFolderId, "/srv/genealogy"), "/srv/genealogy");
    EXPECT_EQ(GetSpecialfolder(DocumentsFolderId, "/srv/genealogy"), documents());
    EXPECT_EQ(GetSpecialfolder(CommonAppDataFolderId, QString()),
              SpecialFolderPath(CommonAppDataFolderId));

    DataFolders folders;
    SetRTPSFileLocations(folders, DataFolderSettings{{}, false, {}, false, "/srv/genealogy"});
    EXPECT_EQ(folders.RTPSCommonFolder, "/srv/genealogy/Rootpress");
}

TEST(DataFolders, SettingsComeFromTheRegistry)
{
    QTemporaryDir dir;
    Registry registry(dir.filePath("registry.ini"));
    // The ini file does not exist yet, so this first read shows the defaults: override off,
    // location empty.
    DataFolderSettings settings = ReadDataFolderSettings(registry, "/opt/rw/bin", false);
    EXPECT_FALSE(settings.RTPSFolderOverride);
    EXPECT_TRUE(settings.RTPSFolderLocation.isEmpty());

    registry.setValue("Rootpress", "RTPS", "FolderOverride", "1");
    // The blanks around the path must be gone after reading. The common data path on the next line
    // is stored in the editor's section, yet the report program reads it from there.
    registry.setValue("Rootpress", "RTPS", "FolderLocation", " /data/reports ");
    registry.setValue("Rootweave", "RTWV", "CommonAppDataPath", "/srv/common");
    settings = ReadDataFolderSettings(registry, "/opt/rw/bin", true);
    EXPECT_TRUE(settings.RTPSFolderOverride);
    EXPECT_EQ(settings.RTPSFolderLocation, "/data/reports");
    EXPECT_EQ(settings.CommonAppDataPath, "/srv/common");
    EXPECT_EQ(settings.RTPSProgramFolder, "/opt/rw/bin");
    EXPECT_TRUE(settings.HostMode);
}

TEST(DataFolders, IntroductionTextTakesItsEnglishName)
{
    DataFolders folders;
    const DataFolderSettings settings{{}, false, {}, false, {}};
    // This first call only serves to learn CustomFilesFolder, which is then made by hand so that
    // the two files can be written.
    SetRTPSFileLocations(folders, settings);
    QDir().mkpath(folders.CustomFilesFolder);
    writeFile(folders.CustomFilesFolder + "introduction.txt", "new text");
    writeFile(folders.CustomFilesFolder + "introduction_eng.txt", "old text");
    // The second call does the renaming. Both names exist by now, and QFile::rename does not
    // overwrite, so the old English file has to give way first; the differing texts show which one
    // survived.
    SetRTPSFileLocations(folders, settings);
    EXPECT_EQ(readAll(folders.CustomFilesFolder + "introduction_eng.txt"), "new text");
    EXPECT_FALSE(QFile::exists(folders.CustomFilesFolder + "introduction.txt"));
}

// A reports folder of the earlier name is used as it is, and only while the present name is not
// there too.
TEST(DataFolders, AReportsFolderOfTheEarlierNameIsKept)
{
    const QDir docs(documents());
    // Other tests make this folder in the same documents location. Left in place, it would win
    // over the earlier name.
    QDir(docs.filePath("Rootpress Reports")).removeRecursively();
    ASSERT_TRUE(docs.mkpath("Vo Veruvuzuz Irizara"));
    const DataFolderSettings standard{"/usr/bin", false, {}, false, {}};
    DataFolders folders;
    SetRTPSFileLocations(folders, standard);
    EXPECT_EQ(folders.RTPSUserFolder, docs.filePath("Vo Veruvuzuz Irizara"));
    EXPECT_FALSE(docs.exists("Rootpress Reports"));
    // QDir::mkdir returns false for a folder that already exists, so this also proves that the
    // call before did not make it.
    ASSERT_TRUE(docs.mkdir("Rootpress Reports"));
    SetRTPSFileLocations(folders, standard);
    EXPECT_EQ(folders.RTPSUserFolder, docs.filePath("Rootpress Reports"));
    // Otherwise a later run without the present folder would pick up this one.
    QDir(docs.filePath("Vo Veruvuzuz Irizara")).removeRecursively();
}

} // namespace

TEST(EditorFolders, StandardLayoutAndTheOverride)
{
    EditorFolders folders;
    SetRTWVFileLocations(folders, EditorFolderSettings{});
    EXPECT_EQ(folders.AppDataFolder, dataHome() + "/Rootweave");
    EXPECT_EQ(folders.ProjectsRoot, documents() + "/My Genealogy Projects");
    EXPECT_TRUE(QDir(folders.AppDataFolder).exists());
    EXPECT_TRUE(QDir(folders.ProjectsRoot).exists());
    EXPECT_EQ(folders.CommonDataFolder, ShippedDataFolder());
    EXPECT_TRUE(folders.TempFolderPath.endsWith('/'));
    EXPECT_TRUE(QDir(folders.TempFolderPath).exists());

    // An override folder that is missing, or a switch that is off, leaves the standard layout.
    QTemporaryDir root;
    // By position: override switch, override location, common data path.
    SetRTWVFileLocations(folders, EditorFolderSettings{true, root.path() + "/missing", {}});
    EXPECT_EQ(folders.ProjectsRoot, documents() + "/My Genealogy Projects");
    SetRTWVFileLocations(folders, EditorFolderSettings{false, root.path(), {}});
    EXPECT_EQ(folders.ProjectsRoot, documents() + "/My Genealogy Projects");

    // The override folder itself becomes the projects root. The common data path works
    // independently of it and gets "/Rootweave" appended.
    SetRTWVFileLocations(folders, EditorFolderSettings{true, root.path(), "/srv/genealogy"});
    EXPECT_EQ(folders.AppDataFolder, root.path() + "/Application Data");
    EXPECT_TRUE(QDir(folders.AppDataFolder).exists());
    EXPECT_EQ(folders.ProjectsRoot, root.path());
    EXPECT_EQ(folders.CommonDataFolder, "/srv/genealogy/Rootweave");
}

TEST(EditorFolders, SettingsComeFromTheEditorsRegistrySection)
{
    QTemporaryDir dir;
    Registry registry(dir.filePath("registry.ini"));
    // The report program's switch must not turn on the editor's override; only the editor's own
    // section counts.
    registry.setValue("Rootpress", "RTPS", "FolderOverride", "1");
    EXPECT_FALSE(ReadEditorFolderSettings(registry).FolderOverrideOn);
    registry.setValue("Rootweave", "RTWV", "FolderOverride", "1");
    registry.setValue("Rootweave", "RTWV", "FolderLocation", " /data/family ");
    const EditorFolderSettings settings = ReadEditorFolderSettings(registry);
    EXPECT_TRUE(settings.FolderOverrideOn);
    EXPECT_EQ(settings.FolderLocationPath, "/data/family");
}

TEST(EditorFolders, CacheFoldersOnlyForAnOpenProjectAndTheCachesThatAreOn)
{
    QTemporaryDir dir;
    const QString project = dir.path() + "/";
    struct Case {
        bool thumbnails;
        bool cutouts;
        bool cacheMade;
    } cases[] = {
        {false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        // Each case starts without the cache, or folders made by an earlier case would pass for
        // its own.
        QDir(project + "Image Cache").removeRecursively();
        CacheFolders folders;
        CheckCacheFolders(folders, project, c.thumbnails, c.cutouts);
        // The parent folder is made as soon as either cache is on: with thumbnails off and cutouts
        // on, "Image Cache" and "Cutouts" exist but "Thumbnails" does not.
        EXPECT_EQ(QDir(project + "Image Cache").exists(), c.cacheMade);
        EXPECT_EQ(QDir(project + "Image Cache/Thumbnails").exists(), c.thumbnails);
        EXPECT_EQ(QDir(project + "Image Cache/Cutouts").exists(), c.cutouts);
        EXPECT_EQ(folders.CutoutFolder.isEmpty(), !c.cutouts);
        EXPECT_EQ(folders.ThumbnailFolder.isEmpty(), !c.thumbnails);
    }
    // No project open: nothing is made, not even beside the working folder.
    CacheFolders folders;
    // An empty project path joined with "Image Cache" would be a relative path, which lands in the
    // working folder.
    CheckCacheFolders(folders, QString(), true, true);
    EXPECT_TRUE(folders.ThumbnailFolder.isEmpty());
    EXPECT_FALSE(QDir("Image Cache").exists());
}
