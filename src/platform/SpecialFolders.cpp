/*
 * Maps the shell's folder numbers to paths from QStandardPaths or from the running binary's place,
 * and picks where shipped data is read from. SpecialFolderPath() sends what it finds through
 * withoutTrailingSlash(), and ShippedDataFolder() starts from the same install prefix.
 */
#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rw {

namespace {

QString withoutTrailingSlash(QString path)
{
    // The length test keeps the root folder "/" from being cut down to nothing.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString writable(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

QString systemDataFolder()
{
    // standardLocations() lists the user's own folder too, so it is skipped to reach the first
    // shared one.
    const QString user = writable(QStandardPaths::GenericDataLocation);
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (folder != user)
            return folder;
    }
    return QStringLiteral("/usr/share");
}

QString installPrefix()
{
    // cleanPath() folds the "..": "/usr/bin/.." becomes "/usr".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

} // namespace

QString SpecialFolderPath(int id)
{
    switch (id) {
    case DocumentsFolderId:
        return withoutTrailingSlash(writable(QStandardPaths::DocumentsLocation));
    case FontsFolderId:
        return withoutTrailingSlash(writable(QStandardPaths::FontsLocation));
    case AppDataFolderId:
        return withoutTrailingSlash(writable(QStandardPaths::GenericDataLocation));
    case CommonAppDataFolderId:
        return withoutTrailingSlash(systemDataFolder());
    case ProgramFilesFolderId:
        return withoutTrailingSlash(installPrefix());
    default:
        return {};
    }
}

QString ShippedDataFolder()
{
    const QString installed = installPrefix() + QStringLiteral("/share/rootweave");
    if (QFileInfo(installed).isDir())
        return installed;
    const QString source = QStringLiteral(RW_SOURCE_DATA_DIR);
    if (!source.isEmpty() && QFileInfo(source).isDir())
        return withoutTrailingSlash(source);
    // With neither folder there, the caller gets a path that does not exist.
    return installed;
}

} // namespace rw
