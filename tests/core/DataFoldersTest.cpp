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

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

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
    SetRTPSFileLocations(folders, DataFolderSettings{"/usr/bin", false, {}, false, {}});
    EXPECT_EQ(folders.appDataFolder, dataHome() + "/Rootpress");
    EXPECT_EQ(folders.IniPath(), folders.appDataFolder);
    EXPECT_TRUE(QDir(folders.appDataFolder).exists());
    EXPECT_EQ(folders.userFolder, documents() + "/Vo Veruvuzuz Irizara");
    EXPECT_TRUE(QDir(folders.userFolder).exists());
    EXPECT_EQ(folders.imageStoreFolder, folders.userFolder + "/Image Store/");
    EXPECT_EQ(folders.customFilesFolder, folders.userFolder + "/Custom Files/");
    EXPECT_EQ(folders.webReportsFolder, folders.userFolder + "/Web Report Folders/");
    EXPECT_EQ(folders.commonFolder, ShippedDataFolder());
    EXPECT_TRUE(folders.hostModeFolder.isEmpty());
}

TEST(DataFolders, HostModeKeepsItsSettingsApartAndWritable)
{
    DataFolders folders;
    SetRTPSFileLocations(folders, DataFolderSettings{"/usr/bin", false, {}, true, {}});
    EXPECT_EQ(folders.hostModeFolder, dataHome() + "/Rootpress - BNQ");
    EXPECT_EQ(folders.appDataFolder, folders.hostModeFolder);
    EXPECT_TRUE(QDir(folders.hostModeFolder).exists());

    // Leaving host mode later keeps the host folder known, as nothing else sets it.
    SetRTPSFileLocations(folders, DataFolderSettings{"/usr/bin", false, {}, false, {}});
    EXPECT_EQ(folders.appDataFolder, dataHome() + "/Rootpress");
    EXPECT_EQ(folders.hostModeFolder, dataHome() + "/Rootpress - BNQ");
}

TEST(DataFolders, OverrideOnlyWithTheSwitchAndAnExistingFolder)
{
    QTemporaryDir root;
    DataFolders folders;
    SetRTPSFileLocations(folders, DataFolderSettings{{}, true, root.path() + "/missing", false, {}});
    EXPECT_EQ(folders.userFolder, documents() + "/Vo Veruvuzuz Irizara");
    SetRTPSFileLocations(folders, DataFolderSettings{{}, false, root.path(), false, {}});
    EXPECT_EQ(folders.userFolder, documents() + "/Vo Veruvuzuz Irizara");

    SetRTPSFileLocations(folders, DataFolderSettings{{}, true, root.path(), false, {}});
    EXPECT_EQ(folders.userFolder, root.path());
    EXPECT_EQ(folders.appDataFolder, root.path() + "/Application Data");
    EXPECT_EQ(folders.webReportsFolder, root.path() + "/Web Reports/");
    EXPECT_EQ(folders.imageStoreFolder, root.path() + "/Image Store/");
    EXPECT_EQ(folders.customFilesFolder, root.path() + "/Custom Files/");
    for (const char* sub : {"Application Data", "Web Reports", "Image Store"})
        EXPECT_TRUE(QDir(root.path()).exists(sub)) << sub;
    EXPECT_FALSE(QDir(root.path()).exists("Custom Files")); // made by its first writer
}

TEST(DataFolders, CommonDataPathFromTheRegistryStandsForTheSharedFolder)
{
    EXPECT_EQ(GetSpecialfolder(CommonAppDataFolderId, "/srv/genealogy"), "/srv/genealogy");
    EXPECT_EQ(GetSpecialfolder(DocumentsFolderId, "/srv/genealogy"), documents());
    EXPECT_EQ(GetSpecialfolder(CommonAppDataFolderId, QString()), SpecialFolderPath(CommonAppDataFolderId));

    DataFolders folders;
    SetRTPSFileLocations(folders, DataFolderSettings{{}, false, {}, false, "/srv/genealogy"});
    EXPECT_EQ(folders.commonFolder, "/srv/genealogy/Rootpress");
}

TEST(DataFolders, SettingsComeFromTheRegistry)
{
    QTemporaryDir dir;
    Registry registry(dir.filePath("registry.ini"));
    DataFolderSettings settings = ReadDataFolderSettings(registry, "/opt/rw/bin", false);
    EXPECT_FALSE(settings.folderOverride);
    EXPECT_TRUE(settings.folderLocation.isEmpty());

    registry.setValue("Rootpress", "RTPS", "FolderOverride", "1");
    registry.setValue("Rootpress", "RTPS", "FolderLocation", " /data/reports ");
    registry.setValue("Rootweave", "RTWV", "CommonAppDataPath", "/srv/common");
    settings = ReadDataFolderSettings(registry, "/opt/rw/bin", true);
    EXPECT_TRUE(settings.folderOverride);
    EXPECT_EQ(settings.folderLocation, "/data/reports");
    EXPECT_EQ(settings.commonAppDataPath, "/srv/common");
    EXPECT_EQ(settings.programFolder, "/opt/rw/bin");
    EXPECT_TRUE(settings.hostMode);
}

TEST(DataFolders, IntroductionTextTakesItsEnglishName)
{
    DataFolders folders;
    const DataFolderSettings settings{{}, false, {}, false, {}};
    SetRTPSFileLocations(folders, settings);
    QDir().mkpath(folders.customFilesFolder);
    writeFile(folders.customFilesFolder + "introduction.txt", "new text");
    writeFile(folders.customFilesFolder + "introduction_eng.txt", "old text");
    SetRTPSFileLocations(folders, settings);
    EXPECT_EQ(readAll(folders.customFilesFolder + "introduction_eng.txt"), "new text");
    EXPECT_FALSE(QFile::exists(folders.customFilesFolder + "introduction.txt"));
}

TEST(DataFolders, ReportsFolderForOutputDocuments)
{
    QTemporaryDir root;
    const DataFolderSettings standard{{}, false, {}, false, {}};
    EXPECT_TRUE(GetZOVFolderName(standard, 2).isEmpty());
    EXPECT_EQ(GetZOVFolderName(standard, 1), documents() + "/Vo Veruvuzuz Irizara");
    const DataFolderSettings overridden{{}, true, root.path(), false, {}};
    EXPECT_EQ(GetZOVFolderName(overridden, 3), root.path() + "/Vo Veruvuzuz Irizara");
    EXPECT_TRUE(QDir(root.path()).exists("Vo Veruvuzuz Irizara"));
}

} // namespace
