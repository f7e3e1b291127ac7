// A desktop for window tests: every request is recorded in calls, one line each, and answered
// from the test's script (message answers by title, file and folder dialog answers in order).
// The help contexts asked for are also gathered for the whole test program, so that a program can
// check that each has its page.
#pragma once

#include "ui/base/DesktopServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <set>
#include <vector>

// Every help context any window of this test program asked for.
inline std::set<int>& HelpContextsAsked()
{
    static std::set<int> asked;
    return asked;
}

class RecordingDesktopServices : public rw::DesktopServices {
public:
    QStringList calls;
    QHash<QString, int> answers;     // message title -> answer; unlisted: the default button
    std::deque<QString> fileAnswers; // none left: Cancel
    std::vector<rw::FileDialogRequest> fileRequests;     // every file dialog asked for, in order
    std::deque<QString> folderAnswers;                   // none left: Cancel
    std::vector<rw::FolderDialogRequest> folderRequests; // every folder browser, in order
    QStringList printerNames;
    QString defaultPrinterName;
    int runStatus = 0;
    std::function<void()> whileRunning; // called while a program started by runAndWait "runs"
    QStringList openedFiles;
    bool opens = true;    // false: the desktop has no program for the files asked to open
    bool givesUp = false; // true: the program is started and then gives up on the file
    bool browses = true;  // false: the desktop has no program for web addresses
    std::vector<rw::EmailMessage> emails; // every message handed to the mail program
    rw::EmailHandOff::Outcome emailOutcome = rw::EmailHandOff::MailProgram;

    int message(QWidget*, const QString& text, const QString& title, int buttons, int icon) override
    {
        calls << QStringLiteral("message [%1] %2 (%3, %4)").arg(title, text).arg(buttons).arg(icon);
        if (answers.contains(title))
            return answers.value(title);
        if ((buttons & ~rw::MessageBoxNoByDefault) == 4)
            return buttons & rw::MessageBoxNoByDefault ? rw::MessageBoxAnswer::No
                                                       : rw::MessageBoxAnswer::Yes;
        return buttons < 0 ? buttons : rw::MessageBoxAnswer::Ok;
    }
    QString fileDialog(QWidget*, const rw::FileDialogRequest& request) override
    {
        calls << QStringLiteral("file dialog [%1]").arg(request.title);
        fileRequests.push_back(request);
        // As the desktop's dialog does: the answers may name files in the folder it made.
        if (request.makeStartFolder && !request.startFolder.isEmpty())
            QDir().mkpath(request.startFolder);
        if (fileAnswers.empty())
            return {};
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    QString folderDialog(QWidget*, const rw::FolderDialogRequest& request) override
    {
        calls << QStringLiteral("folder dialog [%1]").arg(request.title);
        folderRequests.push_back(request);
        if (folderAnswers.empty())
            return {};
        const QString answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    }
    using rw::DesktopServices::openFile;
    bool openFile(const QString& path, const QObject* context,
                  std::function<void()> failed) override
    {
        calls << QStringLiteral("open %1").arg(path);
        openedFiles << path;
        if (opens && givesUp && failed)
            QTimer::singleShot(0, context ? context : QCoreApplication::instance(), failed);
        return opens;
    }
    bool openWebAddress(const QString& url) override
    {
        calls << QStringLiteral("browse %1").arg(url);
        return browses;
    }
    rw::EmailHandOff composeEmail(const rw::EmailMessage& message,
                                  const rw::EmailHandOffOptions&) override
    {
        calls << QStringLiteral("email %1 [%2]").arg(message.to, message.subject);
        emails.push_back(message);
        rw::EmailHandOff handOff;
        handOff.outcome = emailOutcome;
        if (emailOutcome == rw::EmailHandOff::SavedFile)
            handOff.savedPath = QStringLiteral("/saved/message.eml");
        return handOff;
    }
    int runAndWait(const QString& program, const QStringList& arguments,
                   const QStringList& environment = {}) override
    {
        calls << QStringLiteral("run %1 [%2]").arg(program, arguments.join(QStringLiteral(", "))) +
                     (environment.isEmpty() ? QString() : u' ' + environment.join(u' '));
        if (whileRunning)
            whileRunning();
        return runStatus;
    }
    QStringList printers() override { return printerNames; }
    QString defaultPrinter() override { return defaultPrinterName; }
    void showHelp(int context) override
    {
        calls << QStringLiteral("help %1").arg(context);
        HelpContextsAsked().insert(context);
    }
};
