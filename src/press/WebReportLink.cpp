/*
 * Names and makes the symbolic link to a site's folder, checking the site and whatever already
 * bears the link's name before it changes anything there.
 */
#include "press/WebReportLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rw {

QString WebReportLinkName(const QString& siteFolder)
{
    // cleanPath drops a trailing slash, after which fileName would be empty.
    return QFileInfo(QDir::cleanPath(siteFolder)).fileName() + QStringLiteral(" (Web Report)");
}

QString LinkWebReport(const QString& siteFolder, const QString& reportsFolder)
{
    const QString site = QFileInfo(siteFolder).absoluteFilePath();
    if (!QFileInfo(site).isDir())
        return QStringLiteral("The web report folder %1 is not there.").arg(site);
    if (site == QFileInfo(reportsFolder).absoluteFilePath())
        return {}; // the site is the reports folder itself
    if (!QDir().mkpath(reportsFolder))
        return QStringLiteral("The reports folder %1 cannot be made.").arg(reportsFolder);
    const QString link = QDir(reportsFolder).filePath(WebReportLinkName(site));
    const QFileInfo existing(link);
    // Asked before exists(), which follows a link and is false when its target is gone; such a
    // link is still replaced.
    if (existing.isSymLink()) {
        if (existing.symLinkTarget() == site)
            return {};
        // Removes the link itself, not the site it points to; QFile::link does not overwrite an
        // existing name.
        QFile::remove(link);
    } else if (existing.exists()) {
        return QStringLiteral("%1 is there already and is no link.").arg(link);
    }
    if (!QFile::link(site, link))
        return QStringLiteral("The link %1 to the web report cannot be made.").arg(link);
    return {};
}

} // namespace rw
