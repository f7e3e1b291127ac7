#include "platform/DesktopOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

namespace rw {

bool OpenWithDesktop(const QUrl& url)
{
    if (!url.isValid())
        return false;
    // Without a GUI application (batch runs) the desktop services are not there: hand the
    // address to xdg-open directly.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
    return QDesktopServices::openUrl(url);
}

bool OpenWithDesktop(const QString& fileOrAddress)
{
    const QUrl asAddress(fileOrAddress, QUrl::StrictMode);
    const bool isLink = asAddress.isValid() && asAddress.scheme().size() > 1; // "C:" is a drive
    if (isLink)
        return OpenWithDesktop(asAddress);
    if (!QFileInfo::exists(fileOrAddress))
        return false;
    return OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(fileOrAddress).absoluteFilePath()));
}

} // namespace rw
