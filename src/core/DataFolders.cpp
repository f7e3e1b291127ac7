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

// The desktop's base folders need not exist on a fresh account, so missing parents are made too.
QString created(const QString& folder)
{
    QDir().mkpath(folder);
    return folder;
}

bool overrideApplies(const DataFolderSettings& settings)
{
    return settings.folderOverride && FolderExists(settings.folderLocation);
}

QString commonFolder(const DataFolderSettings& settings)
{
    const QString configured = StripNulls(settings.commonAppDataPath);
    if (!configured.isEmpty())
        return configured + QStringLiteral("/Rootpress");
    return ShippedDataFolder();
}

void useOverrideLayout(DataFolders& folders, const QString& root)
{
    folders.appDataFolder = created(root + QStringLiteral("/Application Data"));
    folders.userFolder = root;
    folders.imageStoreFolder = root + QStringLiteral("/Image Store/");
    folders.customFilesFolder = root + QStringLiteral("/Custom Files/");
    created(folders.imageStoreFolder);
    folders.webReportsFolder = created(root + QStringLiteral("/Web Reports/"));
}

void useStandardLayout(DataFolders& folders, const DataFolderSettings& settings)
{
    const QString appData = GetSpecialfolder(AppDataFolderId);
    if (settings.hostMode) {
        // The host program's own settings folder; it also takes the report settings, which
        // cannot go beside an installed program.
        folders.hostModeFolder = created(appData + QStringLiteral("/Rootpress - BNQ"));
        folders.appDataFolder = folders.hostModeFolder;
    } else {
        folders.appDataFolder = created(appData + QStringLiteral("/Rootpress"));
    }
    folders.userFolder =
        created(GetSpecialfolder(DocumentsFolderId) + u'/' + QString::fromLatin1(ReportsFolderName));
    folders.webReportsFolder = folders.userFolder + QStringLiteral("/Web Report Folders/");
    folders.imageStoreFolder = folders.userFolder + QStringLiteral("/Image Store/");
    folders.customFilesFolder = folders.userFolder + QStringLiteral("/Custom Files/");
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
    settings.programFolder = programFolder;
    settings.hostMode = hostMode;
    settings.folderOverride =
        registry.value(ReportProgramKey, ReportProgramSection, QStringLiteral("FolderOverride"), QStringLiteral("0"))
            .trimmed() == QLatin1String("1");
    settings.folderLocation =
        registry.value(ReportProgramKey, ReportProgramSection, QStringLiteral("FolderLocation")).trimmed();
    settings.commonAppDataPath =
        registry.value(EditorKey, EditorSection, QStringLiteral("CommonAppDataPath")).trimmed();
    return settings;
}

QList<QPair<QString, QString>> DataFolders::listing() const
{
    return {
        {QStringLiteral("Settings"), appDataFolder},
        {QStringLiteral("Host mode settings"), hostModeFolder},
        {QStringLiteral("Shared data"), commonFolder},
        {QStringLiteral("Reports"), userFolder},
        {QStringLiteral("Image store"), imageStoreFolder},
        {QStringLiteral("Custom files"), customFilesFolder},
        {QStringLiteral("Web reports"), webReportsFolder},
    };
}

void SetRTPSFileLocations(DataFolders& folders, const DataFolderSettings& settings)
{
    folders.commonFolder = commonFolder(settings);
    if (overrideApplies(settings)) {
        useOverrideLayout(folders, settings.folderLocation);
        return;
    }
    useStandardLayout(folders, settings);
    renameIntroductionText(folders.customFilesFolder);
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

QString GetZOVFolderName(const DataFolderSettings& settings, int outputFolderChoice)
{
    if (outputFolderChoice != 1 && outputFolderChoice != 3)
        return {};
    const QString base = overrideApplies(settings) ? settings.folderLocation : GetSpecialfolder(DocumentsFolderId);
    if (base.isEmpty())
        return {};
    const QString folder = base + u'/' + QString::fromLatin1(ReportsFolderName);
    if (FolderExists(folder))
        return folder;
    return QDir().mkdir(folder) ? folder : QString();
}

} // namespace rw
