/*
 * Runs the steps of a report session as one job and turns what happens into a ReportJobOutcome.
 * Both forms of run() go through runWithCallbacks(), which installs the job's callbacks in the
 * session, runs the steps and takes the callbacks out again. A step gives up by throwing
 * SessionFailure, whose message becomes the outcome's error. A stop comes from cancel() or the
 * callbacks' token, and stopping() joins the two for the steps and the engine's stop check.
 */
#include "press/ReportJob.h"

#include "report/run/ReportRun.h"

#include <optional>
#include <utility>

namespace rw {

namespace {

// The engine's questions as the job's hooks ask them: a Yes/No question or a message, answered
// Yes, No (Cancel where the question offers it) or OK.
SessionShell::Asker AskThrough(const JobHooks& job)
{
    if (!job.ask)
        return {};
    return [ask = job.ask](const QString& text, const QString& title, MessageButtons buttons,
                           MessageIcon icon) {
        const bool question =
            buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
        // The hook knows two styles, 4 for Yes/No and 0 for a message, so a question with Cancel
        // is asked as Yes/No. Its answer 7 then comes back as Cancel, never as No.
        const int answer = ask(text, title, question ? 4 : 0, int(icon));
        if (answer == 6)
            return MessageResult::Yes;
        if (answer == 7)
            return buttons == MessageButtons::YesNoCancel ? MessageResult::Cancel
                                                          : MessageResult::No;
        return MessageResult::Ok;
    };
}

// The job's callbacks installed in the session for the length of a run.
class Installed {
public:
    // The session's notice handler is saved before the body can replace it, so the destructor can
    // put it back.
    Installed(ReportSession& session, const ReportJobCallbacks& callbacks,
              std::function<bool()> stopAsked)
        : session_(session), notice_(session.noticeHandler())
    {
        session.shell.setAsker(AskThrough(callbacks.job));
        session.context.setStopCheck(std::move(stopAsked));
        session.largePicture = callbacks.largePicture;
        session.loadProgress = {callbacks.job, callbacks.indexRows};
        if (callbacks.notice)
            session.setNotice(callbacks.notice);
    }
    // Runs on a throw too, so the session keeps no callback that points into a finished job.
    ~Installed()
    {
        session_.shell.setAsker({});
        session_.context.setStopCheck({});
        session_.largePicture = {};
        session_.loadProgress = {};
        session_.setNotice(std::move(notice_));
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    ReportSession& session_;
    std::function<void(const QString&)> notice_;
};

} // namespace

ReportJob::ReportJob(ReportSession& session, ReportJobRequest request, ReportJobCallbacks callbacks)
    : session_(session), request_(std::move(request)), callbacks_(std::move(callbacks))
{
}

// A raised callback token is copied into stopAsked_, so a stop once seen holds for the rest of the
// job.
bool ReportJob::stopping()
{
    if (stopAsked_.cancelled())
        return true;
    if (callbacks_.job.cancelled()) {
        stopAsked_.cancel();
        return true;
    }
    return false;
}

void ReportJob::progress(const QString& caption)
{
    callbacks_.job.show(caption);
}

ReportJobOutcome ReportJob::run()
{
    return runWithCallbacks([this](ReportJobOutcome& outcome) { runSteps(outcome); });
}

ReportJobOutcome ReportJob::run(const std::function<void()>& step)
{
    return runWithCallbacks([this, &step](ReportJobOutcome& outcome) {
        RunFlags& flags = session_.context.flags();
        flags.processActive = true;
        step();
        // A step that fails may clear processActive, so the flag is read before it is reset.
        outcome.ok = flags.processActive && !stopping();
        flags.processActive = false;
    });
}

ReportJobOutcome ReportJob::runWithCallbacks(const std::function<void(ReportJobOutcome&)>& steps)
{
    ReportJobOutcome outcome;
    // A stop asked for ends the long step at its next check, as Cancel does.
    const Installed installed(session_, callbacks_, [this] { return stopping(); });
    try {
        steps(outcome);
    } catch (const SessionFailure& failure) {
        outcome.ok = false;
        outcome.error = failure.message;
    }
    // A failure after a stop was asked for counts as cancelled; a result already complete stays
    // ok.
    outcome.cancelled = outcome.cancelled || (!outcome.ok && stopping());
    return outcome;
}

void ReportJob::runSteps(ReportJobOutcome& outcome)
{
    if (stopping())
        throw SessionFailure{QStringLiteral("The report was cancelled.")};
    // Unless kept, the folders made here are removed on every way out, deepest first, up to one
    // that isn't empty. With only /a there, /a/b/c makes b and c, and c goes before b.
    std::optional<MadeOutputFolders> folders;
    if (request_.output) {
        // The output choice is the options' before the load, which reads them too.
        session_.chooseFormat(request_.output->format);
        // Made before the load, so that an unusable folder fails the job before the long steps.
        folders.emplace(request_.output->folder);
    }
    if (!request_.dataFile.isEmpty()) {
        progress(QStringLiteral("Loading report data..."));
        session_.loadModel(request_.dataFile);
    }
    if (!request_.subject.isEmpty()) {
        progress(QStringLiteral("Analysing the population..."));
        session_.analyse(request_.subject);
    }
    if (!request_.output) {
        outcome.ok = true;
        return;
    }
    ReportRunHooks hooks;
    hooks.progress = callbacks_.job.progress;
    hooks.largePicture = callbacks_.largePicture;
    hooks.pagesCreated = callbacks_.pagesCreated;
    const ReportRunOutcome run = session_.writeReport(*request_.output, hooks);
    outcome.ok = run.ok;
    outcome.cancelled = run.cancelled;
    outcome.error = run.error;
    outcome.unopenedFile = run.unopenedFile;
    outcome.lostWrite = run.lostWrite;
    outcome.files = run.files;
    outcome.warnings = run.warnings;
    // The output is set here, so folders holds a value.
    if (outcome.ok)
        folders->keep();
}

} // namespace rw
