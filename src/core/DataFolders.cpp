#include "core/DataFolders.h"

#include "core/FileRoutines.h"
#include "core/Strings.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>

namespace rw {

namespace {

const QString ReportProgramKey = QStringLiteral("Rootpress");
const QString ReportProgramSection = QStringLiteral("RTPS");
const QString EditorKey = QStringLiteral("Rootweave");
const QString EditorSection = QStringLiteral("RTWV");
const QString ProjectsFolderName = QStringLiteral("My Genealogy Projects");

// The desktop's base folders need not exist on a fresh account, so missing parents are made too.
QString created(const QString& folder)
{
    QDir().mkpath(folder);
    return folder;
}

// The reports folder under base, by its present name or, where only that exists, its earlier one.
QString ReportsFolderUnder(const QString& base)
{
    const QString present = base + u'/' + QString::fromLatin1(ReportsFolderName);
    const QString earlier = base + u'/' + QString::fromLatin1(EarlierReportsFolderName);
    return !FolderExists(present) && FolderExists(earlier) ? earlier : present;
}

bool overrideApplies(const DataFolderSettings& settings)
{
    return settings.RTPSFolderOverride && FolderExists(settings.RTPSFolderLocation);
}

void useOverrideLayout(DataFolders& folders, const QString& root)
{
    folders.RTPSAppDataFolder = created(root + QStringLiteral("/Application Data"));
    folders.RTPSUserFolder = root;
    folders.ImageStoreFolder = root + QStringLiteral("/Image Store/");
    folders.CustomFilesFolder = root + QStringLiteral("/Custom Files/");
    created(folders.ImageStoreFolder);
    folders.WebReportsFolder = created(root + QStringLiteral("/Web Reports/"));
}

void useStandardLayout(DataFolders& folders, const DataFolderSettings& settings)
{
    const QString appData = GetSpecialfolder(AppDataFolderId);
    if (settings.HostMode) {
        // The host program's own settings folder; it also takes the report settings, which
        // cannot go beside an installed program.
        folders.HostModeFolder = created(appData + QStringLiteral("/Rootpress - BNQ"));
        folders.RTPSAppDataFolder = folders.HostModeFolder;
    } else {
        folders.RTPSAppDataFolder = created(appData + QStringLiteral("/Rootpress"));
    }
    folders.RTPSUserFolder = created(ReportsFolderUnder(GetSpecialfolder(DocumentsFolderId)));
    folders.WebReportsFolder = folders.RTPSUserFolder + QStringLiteral("/Web Report Folders/");
    folders.ImageStoreFolder = folders.RTPSUserFolder + QStringLiteral("/Image Store/");
    folders.CustomFilesFolder = folders.RTPSUserFolder + QStringLiteral("/Custom Files/");
}

// An "introduction.txt" left by an older version becomes "introduction_eng.txt"; the old name
// goes only once the copy is in place.
void renameIntroductionText(const QString& customFiles)
{
    const QString old = customFiles + QStringLiteral("introduction.txt");
    if (!FileExists(old))
        return;
    const QString english = customFiles + QStringLiteral("introduction_eng.txt");
    const QString fresh = english + QStringLiteral(".new");
    QFile::remove(fresh);
    if (!QFile::copy(old, fresh))
        return;
    QFile::remove(english);
    if (QFile::rename(fresh, english))
        QFile::remove(old);
}

} // namespace

DataFolderSettings ReadDataFolderSettings(const Registry& registry, const QString& programFolder,
                                          bool hostMode)
{
    DataFolderSettings settings;
    settings.RTPSProgramFolder = programFolder;
    settings.HostMode = hostMode;
    settings.RTPSFolderOverride = registry
                                      .value(ReportProgramKey, ReportProgramSection,
                                             QStringLiteral("FolderOverride"), QStringLiteral("0"))
                                      .trimmed() == QLatin1String("1");
    settings.RTPSFolderLocation =
        registry.value(ReportProgramKey, ReportProgramSection, QStringLiteral("FolderLocation"))
            .trimmed();
    settings.CommonAppDataPath =
        registry.value(EditorKey, EditorSection, QStringLiteral("CommonAppDataPath")).trimmed();
    return settings;
}

QList<QPair<QString, QString>> DataFolders::listing() const
{
    return {
        {QStringLiteral("Settings"), RTPSAppDataFolder},
        {QStringLiteral("Host mode settings"), HostModeFolder},
        {QStringLiteral("Shared data"), RTPSCommonFolder},
        {QStringLiteral("Reports"), RTPSUserFolder},
        {QStringLiteral("Image store"), ImageStoreFolder},
        {QStringLiteral("Custom files"), CustomFilesFolder},
        {QStringLiteral("Web reports"), WebReportsFolder},
    };
}

void SetRTPSFileLocations(DataFolders& folders, const DataFolderSettings& settings)
{
    folders.RTPSCommonFolder = SharedDataFolder(settings);
    if (overrideApplies(settings)) {
        useOverrideLayout(folders, settings.RTPSFolderLocation);
        return;
    }
    useStandardLayout(folders, settings);
    renameIntroductionText(folders.CustomFilesFolder);
}

QString GetSpecialfolder(int id, const QString& commonAppDataPath)
{
    if (id == CommonAppDataFolderId) {
        const QString configured = StripNulls(commonAppDataPath);
        if (!configured.isEmpty())
            return configured;
    }
    return SpecialFolderPath(id);
}

EditorFolderSettings ReadEditorFolderSettings(const Registry& registry)
{
    EditorFolderSettings settings;
    settings.FolderOverrideOn =
        registry
            .value(EditorKey, EditorSection, QStringLiteral("FolderOverride"), QStringLiteral("0"))
            .trimmed() == QLatin1String("1");
    settings.FolderLocationPath =
        registry.value(EditorKey, EditorSection, QStringLiteral("FolderLocation")).trimmed();
    settings.CommonAppDataPath =
        registry.value(EditorKey, EditorSection, QStringLiteral("CommonAppDataPath")).trimmed();
    return settings;
}

bool WriteEditorFolderOverride(Registry& registry, bool overrideOn, const QString& location)
{
    return registry.setValue(EditorKey, EditorSection, QStringLiteral("FolderOverride"),
                             overrideOn ? QStringLiteral("1") : QStringLiteral("0")) &&
           registry.setValue(EditorKey, EditorSection, QStringLiteral("FolderLocation"), location);
}

void SetRTWVFileLocations(EditorFolders& folders, const EditorFolderSettings& settings,
                          FolderMaking making)
{
    const auto made = [&](const QString& folder) {
        return making == FolderMaking::Create ? created(folder) : folder;
    };
    const QString location = settings.FolderLocationPath;
    if (settings.FolderOverrideOn && FolderExists(location)) {
        folders.AppDataFolder = made(location + QStringLiteral("/Application Data"));
        folders.ProjectsRoot = location;
    } else {
        folders.AppDataFolder =
            made(GetSpecialfolder(AppDataFolderId) + QStringLiteral("/Rootweave"));
        folders.ProjectsRoot =
            made(GetSpecialfolder(DocumentsFolderId) + u'/' + ProjectsFolderName);
    }
    const QString configured = StripNulls(settings.CommonAppDataPath);
    folders.CommonDataFolder =
        configured.isEmpty() ? ShippedDataFolder() : configured + QStringLiteral("/Rootweave");
    folders.TempFolderPath = GetTempFolderPath();
}

QString SharedDataFolder(const DataFolderSettings& settings)
{
    const QString configured = StripNulls(settings.CommonAppDataPath);
    if (!configured.isEmpty())
        return configured + QStringLiteral("/Rootpress");
    return ShippedDataFolder();
}

QString GetTempFolderPath()
{
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !FolderExists(temp))
        return {};
    return temp.endsWith(u'/') ? temp : temp + u'/';
}

void CheckCacheFolders(CacheFolders& folders, const QString& projectFolder, bool cacheThumbnails,
                       bool cacheCutouts)
{
    if (projectFolder.isEmpty() || (!cacheThumbnails && !cacheCutouts))
        return;
    const QString cache = projectFolder + QStringLiteral("Image Cache");
    CreatePath(cache);
    if (cacheThumbnails) {
        folders.ThumbnailFolder = cache + QStringLiteral("/Thumbnails");
        CreatePath(folders.ThumbnailFolder);
    }
    if (cacheCutouts) {
        folders.CutoutFolder = cache + QStringLiteral("/Cutouts");
        CreatePath(folders.CutoutFolder);
    }
}

} // namespace rw
