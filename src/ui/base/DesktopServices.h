// DesktopServices: what a window asks of the desktop, in one small interface that the program
// gives each window, so that tests answer in place of the user and assert what was asked:
// message boxes, file and folder dialogs, the launcher for files and web addresses, programs
// started with an argument list (never a shell command line), the installed printers and the
// help pages.
#pragma once

#include "platform/Email.h"
#include "ui/base/CommonDialogs.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace rw {

// The report side's message box: button set 4 Yes (default) and No, answering 6 or 7, with No
// the default when MessageBoxNoByDefault is added; any other set from 0 up one OK button,
// answering 1; below 0 no button (the caller closes the box). Closed any other way it answers 7.
// Icons 16 error, 32 question, 48 warning, 64 information.
inline constexpr int MessageBoxNoByDefault = 256;
namespace MessageBoxAnswer {
inline constexpr int Ok = 1;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MessageBoxAnswer

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // A modal message box over owner; the answer code.
    virtual int message(QWidget* owner, const QString& text, const QString& title, int buttons,
                        int icon) = 0;
    // A file dialog; the chosen path, or empty on Cancel.
    virtual QString fileDialog(QWidget* owner, const FileDialogRequest& request) = 0;
    // A folder browser; the chosen folder, or empty on Cancel.
    virtual QString folderDialog(QWidget* owner, const FolderDialogRequest& request) = 0;
    // Opens a file in the desktop's program for it; false when the desktop has none. A program
    // that is started but cannot show the file (it is not there, or it gives up) is known only
    // later: then failed runs, on this thread, unless context is gone by then.
    virtual bool openFile(const QString& path, const QObject* context,
                          std::function<void()> failed) = 0;
    bool openFile(const QString& path) { return openFile(path, nullptr, {}); }
    // Opens a web address in the browser.
    virtual bool openWebAddress(const QString& url) = 0;
    // Starts program with arguments and waits until it ends; its exit status, or -1 when it
    // could not start. The caller keeps its window disabled meanwhile. environment: "NAME=value"
    // entries the program gets besides this program's own environment.
    virtual int runAndWait(const QString& program, const QStringList& arguments,
                           const QStringList& environment = {}) = 0;
    // The installed printers by name, and the default one (empty when none).
    virtual QStringList printers() = 0;
    virtual QString defaultPrinter() = 0;
    // Hands an e-mail to the desktop's mail program, which shows it for the user to send;
    // nothing is sent from here. Where no mail program takes it, it is saved as a file.
    virtual EmailHandOff composeEmail(const EmailMessage& message,
                                      const EmailHandOffOptions& options) = 0;
    // The help page of a context number.
    virtual void showHelp(int context) = 0;
    // The file that showHelp opens for a context number; empty when the help is no file.
    virtual QString helpPage(int /*context*/) { return {}; }
};

// The services of the desktop the program runs on. Help pages are the HTML files of helpFolder
// (platform/HelpPages.h), opened in the browser.
class SystemDesktopServices : public DesktopServices {
public:
    explicit SystemDesktopServices(QString helpFolder) : helpFolder_(std::move(helpFolder)) {}

    int message(QWidget* owner, const QString& text, const QString& title, int buttons,
                int icon) override;
    QString fileDialog(QWidget* owner, const FileDialogRequest& request) override;
    QString folderDialog(QWidget* owner, const FolderDialogRequest& request) override;
    using DesktopServices::openFile;
    bool openFile(const QString& path, const QObject* context,
                  std::function<void()> failed) override;
    bool openWebAddress(const QString& url) override;
    int runAndWait(const QString& program, const QStringList& arguments,
                   const QStringList& environment = {}) override;
    QStringList printers() override;
    QString defaultPrinter() override;
    EmailHandOff composeEmail(const EmailMessage& message,
                              const EmailHandOffOptions& options) override;
    void showHelp(int context) override;
    QString helpPage(int context) override { return HelpPage(helpFolder_, context); }

    // The page a context number opens: "<context>.html", the page that names the number, or
    // "index.html".
    static QString HelpPage(const QString& helpFolder, int context);

private:
    QString helpFolder_;
};

} // namespace rw
