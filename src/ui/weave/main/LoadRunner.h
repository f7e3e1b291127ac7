// LoadRunner: the editor's load of a project or GEDCOM file, and its other long work over the
// open project, as jobs of a JobRunner. The load driver runs on the worker thread; what it asks
// of the main window, its questions and its progress are carried to the user-interface thread
// (questions and window steps are waited for, progress is not), so the window stays responsive
// and shows the progress with Stop.
#pragma once

#include "core/RunContext.h"
#include "core/Shell.h"
#include "ui/base/JobRunner.h"
#include "weave/LoadDriver.h"

#include <QObject>

#include <atomic>
#include <functional>

#include <memory>

namespace rw {

class EditorContext;

// The program's shell as work on another thread sees it: a call from that thread runs on the
// runner's thread and is waited for.
class ThreadedShell : public Shell {
public:
    ThreadedShell(Shell& shell, JobRunner& jobs) : shell_(shell), jobs_(jobs) {}

    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override;
    void setClipboardText(const QString& text) override;
    void unloadAllForms(const QString& keepForm) override;
    void setScreenMousePointer(MousePointer pointer) override;
    MousePointer screenMousePointer() const override { return shell_.screenMousePointer(); }

private:
    Shell& shell_;
    JobRunner& jobs_;
};

class LoadRunner : public QObject {
    Q_OBJECT
public:
    // window and progress belong to the user-interface thread (the thread of this object).
    LoadRunner(EditorContext& editor, LoadWindow& window, const ProjectProgress& progress,
               QObject* parent = nullptr);
    ~LoadRunner() override;

    // Starts the load; finished() with its result.
    void start(const LoadRequest& request);
    // The load, returning once it has ended (finished() has been emitted by then); Stopped when
    // other work was running.
    LoadResult load(const LoadRequest& request);
    // Asks the running work to stop, as the progress window's Stop does.
    void stop();
    // Asks the running work to stop as the program closes: as Stop, except that an import
    // that has read its whole file saves the project it made to its end, so that the import
    // is kept and no question holds up the close.
    void stopForClose();
    // Nobody answers the work's questions any more: each gets the answer that changes no file,
    // the one open now too once its box has gone.
    void answerNoMore() { jobs_->answerNoMore(); }
    // Runs other work of the editor there (a command's save, export or rebuild), returning its
    // result once it has ended; Stopped when other work was running.
    LoadResult runWork(std::function<LoadResult()> work);
    // The progress that work there reports to: carried to the window's thread.
    ProjectProgress& workerProgress();
    // From the work: runs call on the window's thread and waits for it (also while the runner
    // waits for the work to end as the program closes).
    void onWindow(const std::function<void()>& call) { jobs_->onWindow(call); }
    bool running() const;
    // Waits for a running load to end (the program's end).
    void wait();
    // The reader's notices of the last load that read a GEDCOM file (empty after one that read
    // the project file); for the window's thread once the load has ended.
    const Notices& loadNotices() const { return notices_; }

Q_SIGNALS:
    void finished(rw::LoadResult result);

private:
    std::function<LoadResult()> loadWork(const LoadRequest& request);
    // The job of work: while it runs, the run's shell carries its questions to this thread.
    bool prepare();
    void restoreShell();
    void jobEnded(JobEnd end);
    void runJob(std::function<LoadResult()> work, bool waitForIt);

    class WindowProxy;

    EditorContext& editor_;
    std::unique_ptr<ThreadedShell> shell_; // the run's shell while the work runs
    Shell* previousShell_ = nullptr;
    std::unique_ptr<WindowProxy> window_;
    ProjectProgress progress_; // the window's, posted there
    JobRunner* jobs_ = nullptr;
    LoadResult result_ = LoadResult::Stopped; // of the running work, written by the worker
    Notices notices_;                         // of the last load, written by the worker
    // An import's save of the project it made has begun; the program is closing.
    std::atomic<bool> savingImport_ = false;
    std::atomic<bool> closeAsked_ = false;
};

} // namespace rw

Q_DECLARE_METATYPE(rw::LoadResult)
