#include "ui/base/DesktopServices.h"

#include "platform/DesktopOpen.h"
#include "platform/HelpPages.h"
#include "ui/base/JobRunner.h"
#include "ui/base/MessageBoxDialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QUrl>

namespace rw {

int SystemDesktopServices::message(QWidget* owner, const QString& text, const QString& title,
                                   int buttons, int icon)
{
    return RunMessageBox(owner, text, title, buttons, icon);
}

QString SystemDesktopServices::fileDialog(QWidget* owner, const FileDialogRequest& request)
{
    return RunFileDialog(owner, request);
}

QString SystemDesktopServices::folderDialog(QWidget* owner, const FolderDialogRequest& request)
{
    return RunFolderDialog(owner, request);
}

bool SystemDesktopServices::openFile(const QString& path, const QObject* context,
                                     std::function<void()> failed)
{
    // A file the desktop has no program for would otherwise count as opened.
    if (!DesktopHasProgramFor(path))
        return false;
    return OpenWithDesktop(path, context, std::move(failed));
}

bool SystemDesktopServices::openWebAddress(const QString& url)
{
    const QUrl address(url, QUrl::StrictMode);
    // Only web pages: an address from a file could otherwise name a program or a local file.
    if (!address.isValid() || (address.scheme() != u"https" && address.scheme() != u"http"))
        return false;
    return QDesktopServices::openUrl(address);
}

EmailHandOff SystemDesktopServices::composeEmail(const EmailMessage& message,
                                                 const EmailHandOffOptions& options)
{
    // The mail program is waited for off the window's thread, as runAndWait waits.
    EmailHandOff handOff;
    JobRunner jobs;
    jobs.run({[&] { handOff = HandEmailToDesktop(message, options); }});
    return handOff;
}

int SystemDesktopServices::runAndWait(const QString& program, const QStringList& arguments,
                                      const QStringList& environment)
{
    // The program is waited for off the window's thread: the window stays painted meanwhile.
    int status = -1;
    JobRunner jobs;
    jobs.run({[&] {
        QProcess process;
        if (!environment.isEmpty()) {
            QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
            for (const QString& entry : environment)
                own.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
            process.setProcessEnvironment(own);
        }
        process.start(program, arguments);
        if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
            return;
        if (process.exitStatus() == QProcess::NormalExit)
            status = process.exitCode();
    }});
    return status;
}

QStringList SystemDesktopServices::printers()
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemDesktopServices::defaultPrinter()
{
    return QPrinterInfo::defaultPrinterName();
}

QString SystemDesktopServices::HelpPage(const QString& helpFolder, int context)
{
    return HelpPageFor(helpFolder, context);
}

void SystemDesktopServices::showHelp(int context)
{
    openFile(HelpPage(helpFolder_, context));
}

} // namespace rw
