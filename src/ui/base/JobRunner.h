// JobRunner: a window's long work on a worker thread. The work runs there while the window's
// thread stays free; what the work asks of the window (a question, a step of the window) is
// carried to the window's thread and waited for, its progress is posted without waiting. A
// progress view comes up once the work has taken a short while, and its Stop asks the work to
// end at its next step. When the work is over, finished() tells how it ended; run() is the same
// for a caller that needs the outcome before it goes on, and is the one place that serves the
// window's events while it waits.
//
// The runner lives on the window's thread. Everything below marked "from the work" may be called
// from the worker thread (and from the window's thread, where it runs at once).
#pragma once

#include "core/Job.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <exception>
#include <functional>
#include <utility>

class QThread;
class QTimer;

namespace rw {

// Where a job's progress is shown. The runner shows it once the job has run for its delay, calls
// update() on the window's thread while the job runs (a view pulls its figures there), and hides
// it when the job ends, however it ends.
class JobView {
public:
    virtual ~JobView() = default;
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    virtual void update() {}
};

// A view made of calls, for a window that shows the progress in controls of its own.
class JobViewCalls : public JobView {
public:
    std::function<void()> show, hide, pull;
    void showProgress() override
    {
        if (show)
            show();
    }
    void hideProgress() override
    {
        if (hide)
            hide();
    }
    void update() override
    {
        if (pull)
            pull();
    }
};

enum class JobEnd {
    Done,    // the work returned
    Stopped, // the work returned after Stop was asked
    Failed,  // the work threw: failure() holds what
};

class JobRunner : public QObject {
    Q_OBJECT
public:
    // A job whose view is not up after this long shows it.
    static constexpr int DefaultDelayMs = 400;
    // How often the view is updated while the job runs.
    static constexpr int UpdateIntervalMs = 30;

    struct Job {
        Job() = default;
        Job(std::function<void()> work, JobView* view = nullptr, int delayMs = DefaultDelayMs,
            std::function<void()> onStop = {})
            : work(std::move(work)), view(view), delayMs(delayMs), onStop(std::move(onStop))
        {
        }

        std::function<void()> work;
        JobView* view = nullptr; // none: the caller shows the work's progress itself
        int delayMs = DefaultDelayMs;
        // Run on the window's thread when Stop is asked, beside the stop flag: for work that
        // is told to stop some other way as well.
        std::function<void()> onStop;
    };

    explicit JobRunner(QObject* parent = nullptr);
    // Waits for a running job to end, as wait() does.
    ~JobRunner() override;

    // Starts the job; false, with nothing started, while another one runs.
    bool start(Job job);
    // Runs the job and returns once it has ended. Until the view shows, the user's input is held
    // back (a short job ends without a window and without a click landing elsewhere meanwhile);
    // from then on the view has it.
    JobEnd run(Job job);
    // Asks the running job to stop: the stop flag goes up and the job's onStop runs.
    void stop();
    bool running() const { return thread_ != nullptr; }
    // From any thread: the running job's work has returned (or thrown), though its end may not
    // have reached this thread yet.
    bool workReturned() const { return returned_.load(); }
    // Waits for a running job to end, serving only the work's calls to this thread (the window
    // is going): questions asked meanwhile get their unanswered value, and finished() is not
    // emitted.
    void wait();

    // From the work: whether Stop was asked, the token the work's JobHooks carry, and the flag
    // itself for code that takes one.
    bool stopRequested() const { return stop_.cancelled(); }
    const CancelToken& cancelToken() const { return stop_; }
    const std::atomic<bool>& stopFlag() const { return stop_.flag(); }
    // From the work: runs call on the window's thread and waits for it.
    void onWindow(const std::function<void()>& call);
    // From the work: runs call on the window's thread later, without waiting.
    void post(std::function<void()> call);
    // From the work: a question asked on the window's thread and waited for; `unanswered` when
    // the runner is waiting for the window to go, or once nobody answers.
    int ask(const std::function<int()>& question, int unanswered);
    // Nobody is there to answer any more (the program is told to end): every question gets its
    // unanswered value from now on, also the one open now once its box has gone.
    void answerNoMore() { unattended_.store(true); }

    // What the last job that failed threw, and its message for the user.
    std::exception_ptr failure() const { return failure_; }
    static QString FailureText(const std::exception_ptr& failure);

Q_SIGNALS:
    // Emitted on the window's thread once the job's thread has ended and the view is hidden; a
    // new job may start from here.
    void finished(rw::JobEnd end);
    // The view has just been shown.
    void progressShown();

private:
    bool onOwnThread() const;
    void showView();
    void ended();

    Job job_;
    QThread* thread_ = nullptr;
    QTimer* delay_ = nullptr;
    QTimer* updates_ = nullptr;
    CancelToken stop_;
    std::atomic<bool> goingAway_{false};
    std::atomic<bool> unattended_{false};
    std::atomic<bool> returned_{false};
    std::exception_ptr failure_;
    std::exception_ptr pending_; // the running job's, handed over when it ends
    bool viewShown_ = false;
};

// Work of a moment beside a window (the facts of a file, a preview picture), many at once: each
// runs on the program's worker pool and returns what is then to happen on the window's thread,
// which runs there unless `owner` has gone meanwhile. No view and no Stop: long work takes a
// JobRunner.
void RunBeside(QObject* owner, std::function<std::function<void()>()> work);

} // namespace rw

Q_DECLARE_METATYPE(rw::JobEnd)
