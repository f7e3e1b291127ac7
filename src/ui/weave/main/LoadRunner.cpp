#include "ui/weave/main/LoadRunner.h"

#include "core/RunContext.h"
#include "store/LongWork.h"
#include "store/ProjectWriter.h"
#include "weave/EditorContext.h"
#include "weave/PinnedLists.h"

#include <optional>
#include <utility>

namespace rw {

MessageResult ThreadedShell::messageBox(const QString& text, const QString& title,
                                        MessageButtons buttons, MessageIcon icon)
{
    const MessageResult unanswered = UnansweredResult(buttons);
    return MessageResult(jobs_.ask(
        [&] { return int(shell_.messageBox(text, title, buttons, icon)); }, int(unanswered)));
}

void ThreadedShell::setClipboardText(const QString& text)
{
    jobs_.onWindow([&] { shell_.setClipboardText(text); });
}

void ThreadedShell::unloadAllForms(const QString& keepForm)
{
    jobs_.onWindow([&] { shell_.unloadAllForms(keepForm); });
}

void ThreadedShell::setScreenMousePointer(MousePointer pointer)
{
    jobs_.onWindow([&] { shell_.setScreenMousePointer(pointer); });
}

// The main window's load steps, run on its thread and waited for.
class LoadRunner::WindowProxy : public LoadWindow {
public:
    WindowProxy(LoadWindow& window, JobRunner& jobs) : window_(window), jobs_(jobs) {}
    void lockForLoad() override
    {
        run([this] { window_.lockForLoad(); });
    }
    void resetMain() override
    {
        run([this] { window_.resetMain(); });
    }
    void refresh() override
    {
        run([this] { window_.refresh(); });
    }
    void statusError(const QString& text) override
    {
        run([this, text] { window_.statusError(text); });
    }
    void showLoaded(const LoadedProject& loaded) override
    {
        run([this, loaded] { window_.showLoaded(loaded); });
    }
    void showEmpty() override
    {
        run([this] { window_.showEmpty(); });
    }

private:
    void run(const std::function<void()>& call) { jobs_.onWindow(call); }
    LoadWindow& window_;
    JobRunner& jobs_;
};

namespace {

// The window's progress as the work sees it: each step posted to the window's thread without
// waiting, and the runner's Stop.
ProjectProgress PostedProgress(const ProjectProgress& window, JobRunner& jobs)
{
    const ProjectProgress* w = &window;
    JobRunner* j = &jobs;
    ProjectProgress p;
    p.cancel = &jobs.cancelToken();
    p.stage = [w, j](const QString& caption, const QString& step) {
        j->post([=] { w->start(caption, step); });
    };
    p.progress = [w, j](const QString& text, qint64 done, qint64 total) {
        j->post([=] { w->show(text, done, total); });
    };
    p.close = [w, j] { j->post([w] { w->unload(); }); };
    p.sound = [w, j] { j->post([w] { w->beep(); }); };
    p.status = [w, j](const QString& text, int done, int total, StatusColour colour) {
        j->post([=] { w->showStatus(text, done, total, colour); });
    };
    p.ready = [w, j] { j->post([w] { w->statusReady(); }); };
    return p;
}

} // namespace

LoadRunner::LoadRunner(EditorContext& editor, LoadWindow& window, const ProjectProgress& progress,
                       QObject* parent)
    : QObject(parent), editor_(editor), jobs_(new JobRunner(this))
{
    window_ = std::make_unique<WindowProxy>(window, *jobs_);
    progress_ = PostedProgress(progress, *jobs_);
    connect(jobs_, &JobRunner::finished, this, &LoadRunner::jobEnded);
}

LoadRunner::~LoadRunner()
{
    wait();
}

std::function<LoadResult()> LoadRunner::loadWork(const LoadRequest& request)
{
    return [this, request] {
        LoadDriver driver(editor_.projectFiles(progress_), editor_.lists, *window_);
        // The bookmarks and to-dos are read back with their records' present names.
        driver.setDisplayNames({[this](Row indi) { return IndividualEntry(editor_.display, indi); },
                                [this](Row fam) { return FamilyEntry(editor_.display, fam); }});
        driver.setImportOptions(editor_.importOptions);
        const LoadResult result = driver.GetFileData(request);
        notices_ = driver.gedcomNotices();
        if (result == LoadResult::Loaded && request.ReadingGedcom) {
            savingImport_ = true;
            std::optional<UnstoppableWork> toItsEnd;
            if (closeAsked_)
                toItsEnd.emplace();
            ProjectFiles files = editor_.projectFiles(progress_);
            SaveImportedProject(files);
        }
        return result;
    };
}

void LoadRunner::start(const LoadRequest& request)
{
    runJob(loadWork(request), false);
}

LoadResult LoadRunner::load(const LoadRequest& request)
{
    return runWork(loadWork(request));
}

LoadResult LoadRunner::runWork(std::function<LoadResult()> work)
{
    if (running())
        return LoadResult::Stopped;
    runJob(std::move(work), true);
    return result_;
}

bool LoadRunner::running() const
{
    return jobs_->running();
}

void LoadRunner::runJob(std::function<LoadResult()> work, bool waitForIt)
{
    if (running())
        return;
    // While the work runs, the run's shell carries its questions to this thread.
    RunContext& run = editor_.run;
    previousShell_ = &run.shell();
    shell_ = std::make_unique<ThreadedShell>(*previousShell_, *jobs_);
    run.setShell(*shell_);
    result_ = LoadResult::Stopped;
    savingImport_ = false;
    closeAsked_ = false;
    notices_.clear(); // only a load tells them
    // Stop ends the long operation at the work's next check, once: what the work begins after
    // that (the last good copy put back) runs to its end.
    run.setStopCheck([jobs = jobs_, taken = false]() mutable {
        return !taken && (taken = jobs->stopRequested());
    });
    JobRunner::Job job;
    job.work = [this, work = std::move(work)] { result_ = work(); };
    if (waitForIt)
        jobs_->run(std::move(job));
    else
        jobs_->start(std::move(job));
}

void LoadRunner::restoreShell()
{
    editor_.run.setStopCheck({});
    if (previousShell_)
        editor_.run.setShell(*std::exchange(previousShell_, nullptr));
}

void LoadRunner::jobEnded(JobEnd end)
{
    restoreShell();
    if (end == JobEnd::Failed) {
        // The driver and the writer report their own failures; anything else ends the work as
        // stopped.
        qWarning("rootweave: the work ended with an error: %s",
                 qPrintable(JobRunner::FailureText(jobs_->failure())));
        result_ = LoadResult::Stopped;
    }
    Q_EMIT finished(result_);
}

ProjectProgress& LoadRunner::workerProgress()
{
    return progress_;
}

void LoadRunner::stop()
{
    jobs_->stop();
}

void LoadRunner::stopForClose()
{
    // The work marks the save begun before it looks for a close, and a close is marked before
    // it looks for the save: either the save sees the close and runs to its end, or the close
    // finds no save begun and stops the read.
    closeAsked_ = true;
    if (!savingImport_)
        jobs_->stop();
}

void LoadRunner::wait()
{
    jobs_->wait();
    restoreShell();
}

} // namespace rw
