/*
 * Carries out two web commands for a window: asking a server for the latest build, and opening a
 * forum page. The update check first makes sure that a server is set, then runs the request as a
 * job whose progress view, ServerWait, can stop it. Only a job that neither failed nor was stopped
 * has its result told to the user.
 */
#include "ui/base/OnlineCommands.h"

#include "core/RunContext.h"
#include "core/UpdateCheck.h"
#include "ui/base/DesktopMessages.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/JobRunner.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>

namespace rw {
namespace {

// The wait for the update server, up once the answer is slow in coming; Stop gives up on it.
class ServerWait : public JobView {
public:
    ServerWait(const RunContext& context, JobRunner& jobs, QWidget* owner)
        : context_(context), jobs_(jobs), owner_(owner)
    {
    }
    void showProgress() override
    {
        dialog_ = std::make_unique<QProgressDialog>(owner_);
        dialog_->setObjectName(QStringLiteral("UpdateCheckWait"));
        dialog_->setWindowTitle(context_.GuiStr(QStringLiteral("Check For Updates...")));
        KeepWideForTitle(*dialog_);
        dialog_->setLabelText(context_.GuiStr(QStringLiteral("Waiting")) + QStringLiteral("..."));
        dialog_->setCancelButtonText(context_.GuiStr(QStringLiteral("Stop")));
        // Equal limits turn the bar into a busy indicator, as the length of the wait is unknown.
        dialog_->setRange(0, 0);
        // The dialog must not reset or close by itself; hideProgress takes it down.
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->setWindowModality(Qt::ApplicationModal);
        // Closing the dialog emits canceled as well, so that stops the job just like the button.
        QObject::connect(dialog_.get(), &QProgressDialog::canceled, &jobs_, &JobRunner::stop);
        dialog_->show();
    }
    // Does nothing when showProgress was not called before.
    void hideProgress() override { dialog_.reset(); }

private:
    const RunContext& context_;
    JobRunner& jobs_;
    QWidget* owner_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace

void CheckForUpdatesCommand(RunContext& context, DesktopServices& desktop, QWidget* owner,
                            const OnlineAddresses& addresses)
{
    const UpdateServers servers = addresses.updateServers();
    if (servers.buildNumberServer.isEmpty()) {
        desktop.message(owner,
                        context.GuiStr(QStringLiteral("No update server is set for this program.")),
                        context.GuiStr(QStringLiteral("Check For Updates...")), 0, 64);
        return;
    }
    const ProgramIdentity program = context.identity();
    // The server is asked off the window's thread, which stays painted meanwhile.
    JobRunner jobs;
    // Holds a reference to jobs, so it is declared after it and destroyed before it.
    ServerWait wait(context, jobs, owner);
    OnlineBuild online;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const JobEnd end = jobs.run({[&] {
                                     // The callback answers true until a stop is requested.
                                     online = OnlineBuildNumber(program, servers, [&jobs] {
                                         return !jobs.stopRequested();
                                     });
                                 },
                                 &wait});
    // Override cursors stack, so this one is taken off before the rethrow and the early return
    // below.
    QApplication::restoreOverrideCursor();
    // The job's exception is thrown again here, for the caller of the command to handle.
    if (end == JobEnd::Failed)
        std::rethrow_exception(jobs.failure());
    if (end == JobEnd::Stopped)
        return; // the user gave up on the server: nothing to tell
    const DesktopMessages messages(context, desktop, owner);
    TellOnlineBuild(context, servers, online, [&desktop](const QUrl& page) {
        return desktop.openWebAddress(page.toString());
    });
}

void OpenDiscussionForum(DesktopServices& desktop, QWidget* owner, const OnlineAddresses& addresses,
                         const QString& unableText, const QString& noForumText)
{
    // Only the two failures show a message; a page that opens is not reported.
    if (addresses.forumPage.isEmpty())
        desktop.message(owner, noForumText, QStringLiteral("Rootpress"), 0, 64);
    else if (!desktop.openWebAddress(addresses.forumPage))
        desktop.message(owner, unableText, QStringLiteral("Rootpress"), 0, 16);
}

} // namespace rw
