#include "platform/DesktopOpen.h"

#include "platform/Process.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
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

bool OpenWithDesktop(const QString& localFile, const QObject* context, std::function<void()> failed)
{
    const QString xdgOpen = FindProgram(QStringLiteral("xdg-open"));
    const QFileInfo file(localFile);
    if (xdgOpen.isEmpty() || !file.exists())
        return OpenWithDesktop(localFile);
    // Owned by the application, not by the window: closing the window leaves the file's program
    // running. On a plain X session xdg-open waits for the program it started, so it may live
    // as long as the viewer.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(xdgOpen);
    opener->setArguments({file.absoluteFilePath()}); // absolute: never read as an option
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    const QObject* receiver = context ? context : opener;
    const auto tell = [failed] {
        if (failed)
            failed();
    };
    QObject::connect(opener, &QProcess::finished, receiver,
                     [tell](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             tell();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, receiver, [tell](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            tell();
    });
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            opener->deleteLater();
    });
    opener->start();
    return true;
}

namespace {

// The browsers xdg-open tries when a type has no program of its own, less those that run in a
// terminal (a desktop launch shows nothing of them).
const char* const GraphicalBrowsers[] = {
    "x-www-browser", "firefox",   "iceweasel", "seamonkey",        "mozilla",
    "epiphany",      "konqueror", "chromium",  "chromium-browser", "google-chrome"};

bool HasGraphicalBrowser()
{
    for (const QString& named : qEnvironmentVariable("BROWSER").split(u':', Qt::SkipEmptyParts))
        if (!FindProgram(named.section(u' ', 0, 0)).isEmpty())
            return true;
    for (const char* name : GraphicalBrowsers)
        if (!FindProgram(QLatin1String(name)).isEmpty())
            return true;
    return false;
}

} // namespace

bool DesktopHasProgramFor(const QString& localFile)
{
    const QString xdgMime = FindProgram(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(localFile).name();
    ProcessOptions quick;
    quick.timeoutMs = 5000;
    const ProcessResult asked =
        RunProcess(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type}, quick);
    if (!asked.succeeded() && !asked.finished)
        return true; // it could not answer: leave it to the open
    return !asked.standardOutput.trimmed().isEmpty() || HasGraphicalBrowser();
}

} // namespace rw
