#include "ui/weave/LoadRunner.h"

#include "core/RunContext.h"
#include "editor/EditorContext.h"
#include "editor/PinnedLists.h"
#include "store/ProjectWriter.h"

#include <QCoreApplication>
#include <QThread>

namespace rw {

bool ThreadedShell::onOwnThread() const
{
    return QThread::currentThread() == context_.thread();
}

// Calls directly on the context's own thread, since a blocking queued call to the same thread
// would deadlock. As the caller waits in both cases, the lambdas may capture its locals by
// reference.
template <typename Call> void ThreadedShell::run(Call&& call)
{
    if (onOwnThread())
        call();
    else
        QMetaObject::invokeMethod(&context_, std::forward<Call>(call),
                                  Qt::BlockingQueuedConnection);
}

MessageResult ThreadedShell::messageBox(const QString& text, const QString& title,
                                        MessageButtons buttons, MessageIcon icon)
{
    MessageResult result = UnansweredResult(buttons);
    run([&] { result = shell_.messageBox(text, title, buttons, icon); });
    return result;
}

void ThreadedShell::setClipboardText(const QString& text)
{
    run([&] { shell_.setClipboardText(text); });
}

void ThreadedShell::unloadAllForms(const QString& keepForm)
{
    run([&] { shell_.unloadAllForms(keepForm); });
}

void ThreadedShell::setScreenMousePointer(MousePointer pointer)
{
    run([&] { shell_.setScreenMousePointer(pointer); });
}

bool ThreadedShell::inputWaiting()
{
    // On the worker the answer is false without asking the window's thread.
    return onOwnThread() && shell_.inputWaiting();
}

void ThreadedShell::requestStop(RunFlags& flags)
{
    // Only leaves the flags' address for the worker; nothing is stopped yet.
    stopping_.store(&flags);
}

// On the worker no events are run; this is where a stop takes effect. The exchange takes the
// request out, so one request clears processActive once, and the flag is changed on the thread
// that does the work.
void ThreadedShell::runPendingEvents()
{
    if (onOwnThread())
        shell_.runPendingEvents();
    else if (RunFlags* flags = stopping_.exchange(nullptr))
        flags->processActive = false;
}

// The main window's load steps, run on its thread and waited for.
class LoadRunner::WindowProxy : public LoadWindow {
public:
    WindowProxy(LoadWindow& window, QObject& context) : window_(window), context_(context) {}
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
    // Has no check for the own thread, unlike ThreadedShell::run, so the proxy must be called from
    // the worker only.
    template <typename Call> void run(Call&& call)
    {
        QMetaObject::invokeMethod(&context_, std::forward<Call>(call),
                                  Qt::BlockingQueuedConnection);
    }
    LoadWindow& window_;
    QObject& context_;
};

// Progress goes to the window's thread without waiting.
class LoadRunner::ProgressProxy : public ProjectProgress {
public:
    ProgressProxy(ProjectProgress& progress, QObject& context)
        : progress_(progress), context_(context)
    {
    }
    void start(const QString& caption, const QString& step) override
    {
        post([=, this] { progress_.start(caption, step); });
    }
    void setStep(const QString& step) override
    {
        post([=, this] { progress_.setStep(step); });
    }
    void setBar(int percent) override
    {
        post([=, this] { progress_.setBar(percent); });
    }
    void unload() override
    {
        post([this] { progress_.unload(); });
    }
    void beep() override
    {
        post([this] { progress_.beep(); });
    }
    void showStatus(const QString& text, int done, int total, StatusColour colour) override
    {
        post([=, this] { progress_.showStatus(text, done, total, colour); });
    }
    void statusReady() override
    {
        post([this] { progress_.statusReady(); });
    }

private:
    // The call runs after the caller has gone on, so the lambdas capture their texts and numbers
    // by value. Calls queued from the worker are served in their order, so progress told before a
    // window step is shown before it.
    template <typename Call> void post(Call&& call)
    {
        QMetaObject::invokeMethod(&context_, std::forward<Call>(call), Qt::QueuedConnection);
    }
    ProjectProgress& progress_;
    QObject& context_;
};

// The same queued forwarding for the progress of a GEDCOM read, with the arguments copied into
// each call.
class LoadRunner::GedcomProgressProxy : public LoadProgress {
public:
    GedcomProgressProxy(LoadProgress& progress, QObject& context)
        : progress_(progress), context_(context)
    {
    }
    void start(const QString& caption, const QString& label) override
    {
        QMetaObject::invokeMethod(
            &context_, [=, this] { progress_.start(caption, label); }, Qt::QueuedConnection);
    }
    void setValue(int percent) override
    {
        QMetaObject::invokeMethod(
            &context_, [=, this] { progress_.setValue(percent); }, Qt::QueuedConnection);
    }

private:
    LoadProgress& progress_;
    QObject& context_;
};

// The runner itself is the context of every proxy, so their calls run on the thread the runner
// lives in, which must be the window's.
LoadRunner::LoadRunner(EditorContext& editor, LoadWindow& window, ProjectProgress& progress,
                       LoadProgress& gedcomProgress, QObject* parent)
    : QObject(parent), editor_(editor), window_(std::make_unique<WindowProxy>(window, *this)),
      progress_(std::make_unique<ProgressProxy>(progress, *this)),
      gedcomProgress_(std::make_unique<GedcomProgressProxy>(gedcomProgress, *this))
{
}

// wait() can return once the thread has ended but before its finished signal was served. That
// handler will not run for a destroyed runner, so the shell is put back and the thread deleted
// here, and finished() is not emitted.
LoadRunner::~LoadRunner()
{
    wait();
    if (thread_) { // ended, its finished signal not yet served
        editor_.run.setShell(*previousShell_);
        delete thread_;
    }
}

void LoadRunner::start(const LoadRequest& request)
{
    // The request is captured by value, as the caller's may be gone before the worker reads it.
    runOnWorker([this, request] {
        LoadDriver driver(editor_.projectFiles(*progress_), editor_.lists, *window_);
        // The bookmarks and to-dos are read back with their records' present names.
        driver.setDisplayNames({[this](Row indi) { return IndividualEntry(editor_.display, indi); },
                                [this](Row fam) { return FamilyEntry(editor_.display, fam); }});
        driver.setGedcomProgress(gedcomProgress_.get());
        driver.setImportOptions(editor_.importOptions);
        const LoadResult result = driver.GetFileData(request);
        // An import makes a new project: its file is written at once. A save that did not
        // write it leaves the project marked as changed, so the data stays to be saved.
        if (result == LoadResult::Loaded && request.ReadingGedcom) {
            editor_.project.DataChanged = true;
            ProjectFiles files = editor_.projectFiles(*progress_);
            SaveProject(files);
        }
        return result;
    });
}

void LoadRunner::save()
{
    runOnWorker([this] {
        ProjectFiles files = editor_.projectFiles(*progress_);
        SaveProject(files);
        // The outcome is read from the project: still marked as changed means the save failed,
        // otherwise Loaded stands for success.
        return editor_.project.DataChanged ? LoadResult::Failed : LoadResult::Loaded;
    });
}

void LoadRunner::runOnWorker(std::function<LoadResult()> work)
{
    // One piece of work at a time: a call during a run is dropped, and no finished() comes for it.
    if (thread_)
        return;
    // While the work runs, the run's shell carries its questions to this thread.
    RunContext& run = editor_.run;
    previousShell_ = &run.shell();
    shell_ = std::make_unique<ThreadedShell>(*previousShell_, *this);
    run.setShell(*shell_);
    // Shared by the worker and the finished handler. It begins as Stopped, which is what an
    // exception in the work leaves.
    auto result = std::make_shared<LoadResult>(LoadResult::Stopped);
    QThread* thread = QThread::create([work = std::move(work), result] {
        try {
            *result = work();
        } catch (const std::exception& error) {
            // The driver and the writer report their own failures; anything else ends the
            // work as stopped.
            qWarning("rootweave: the work ended with an error: %s", error.what());
        }
    });
    thread_ = thread;
    // With this as the context the handler runs on the runner's thread. It clears thread_ and puts
    // the shell back before emitting, so a slot on finished() can start the next run at once.
    connect(thread, &QThread::finished, this, [this, thread, result] {
        thread->deleteLater();
        if (thread_ == thread) {
            thread_ = nullptr;
            editor_.run.setShell(*previousShell_);
        }
        Q_EMIT finished(*result);
    });
    thread->start();
}

ProjectProgress& LoadRunner::workerProgress()
{
    return *progress_;
}

void LoadRunner::stop()
{
    if (thread_)
        shell_->requestStop(editor_.run.flags());
}

// Waits in steps of 10 ms and serves events between them; one long wait would deadlock with a
// worker blocked in a call to this thread. The events may include the finished handler, which
// clears thread_ and ends the loop.
void LoadRunner::wait()
{
    // The worker may be waiting for this thread; serve it until it ends.
    while (thread_ && !thread_->wait(10))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace rw
