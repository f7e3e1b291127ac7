/*
 * Runs one job at a time on a thread made for it and brings the outcome back to the thread the
 * runner lives on. start() launches the worker and the timers for the view; the worker's finished
 * signal leads to ended(), which joins it, hides the view, settles the outcome and emits
 * finished(). Calls made by the work travel back as events posted to the runner, so wait() has to
 * keep delivering them while it blocks.
 */
#include "ui/base/JobRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <utility>

namespace rw {

JobRunner::JobRunner(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<rw::JobEnd>();
    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    connect(delay_, &QTimer::timeout, this, &JobRunner::showView);
    updates_ = new QTimer(this);
    updates_->setInterval(UpdateIntervalMs);
    connect(updates_, &QTimer::timeout, this, [this] {
        if (job_.view)
            job_.view->update();
    });
}

JobRunner::~JobRunner()
{
    wait();
}

bool JobRunner::onOwnThread() const
{
    return QThread::currentThread() == thread();
}

bool JobRunner::start(Job job)
{
    if (thread_ || !job.work)
        return false;
    job_ = std::move(job);
    stop_.reset();
    returned_.store(false);
    pending_ = nullptr;
    viewShown_ = false;
    QThread* worker = QThread::create([this] {
        try {
            job_.work();
        } catch (...) {
            // Kept apart from failure_ and without a lock, since ended() reads it only after
            // joining the worker.
            pending_ = std::current_exception();
        }
        returned_.store(true);
    });
    thread_ = worker;
    // Handled on the runner's thread. wait() may have ended the job by then, so a late signal is
    // dropped when its worker is no longer the current one.
    connect(worker, &QThread::finished, this, [this, worker] {
        if (thread_ == worker)
            ended();
    });
    worker->start();
    if (job_.view) {
        if (job_.delayMs <= 0)
            showView();
        else
            delay_->start(job_.delayMs);
        updates_->start();
    }
    return true;
}

void JobRunner::showView()
{
    if (!thread_ || viewShown_ || !job_.view)
        return;
    viewShown_ = true;
    job_.view->update();
    job_.view->showProgress();
    Q_EMIT progressShown();
}

void JobRunner::ended()
{
    QThread* worker = thread_;
    if (!worker)
        return;
    // The finished signal is emitted while the thread is still winding up, so it is joined before
    // it is deleted.
    worker->wait();
    delete worker;
    thread_ = nullptr;
    delay_->stop();
    updates_->stop();
    JobView* view = std::exchange(job_.view, nullptr);
    if (view && viewShown_)
        view->hideProgress();
    viewShown_ = false;
    failure_ = std::exchange(pending_, nullptr);
    // An exception outranks Stop: work that throws after Stop counts as Failed, while work that
    // returns normally after it is Stopped even if it got everything done.
    const JobEnd end = failure_            ? JobEnd::Failed
                       : stop_.cancelled() ? JobEnd::Stopped
                                           : JobEnd::Done;
    // Cleared before finished() is emitted, since a slot may start the next job from there.
    job_ = Job();
    if (!goingAway_.load())
        Q_EMIT finished(end);
}

JobEnd JobRunner::run(Job job)
{
    // Read now, because the job is moved away by start().
    const bool holdInput = job.view && job.delayMs > 0;
    if (!start(std::move(job)))
        return JobEnd::Failed;
    JobEnd end = JobEnd::Done;
    QEventLoop wait;
    const auto done = connect(this, &JobRunner::finished, &wait, [&](JobEnd how) {
        end = how;
        wait.quit();
    });
    const auto shown = connect(this, &JobRunner::progressShown, &wait, &QEventLoop::quit);
    // The first loop holds input back and ends when the job finishes or its view appears. With a
    // delay of 400 ms, a job of 150 ms ends here, while one of two seconds moves on to the second
    // loop, which accepts input.
    if (holdInput && running() && !viewShown_)
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (running())
        wait.exec();
    disconnect(done);
    disconnect(shown);
    return end;
}

void JobRunner::stop()
{
    // A repeated Stop returns here, so onStop runs at most once for a job.
    if (!thread_ || stop_.cancelled())
        return;
    stop_.cancel();
    if (job_.onStop)
        job_.onStop();
}

void JobRunner::wait()
{
    if (!thread_)
        return;
    // Raised before stop(), so that ask() no longer puts questions and ended() emits nothing.
    goingAway_.store(true);
    stop();
    // The work may be waiting for this thread: serve its calls until it ends.
    while (!thread_->wait(10))
        QCoreApplication::sendPostedEvents(this);
    ended(); // nobody is told: the window is going
    goingAway_.store(false);
}

void JobRunner::onWindow(const std::function<void()>& call)
{
    // A blocking queued call to one's own thread would deadlock, hence the direct call.
    if (onOwnThread())
        call();
    else
        QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
}

void RunBeside(QObject* owner, std::function<std::function<void()>()> work)
{
    // The pointer is only read on the window's thread, where the owner is deleted.
    QPointer<QObject> guard(owner);
    QThreadPool::globalInstance()->start([guard, work = std::move(work)] {
        std::function<void()> then = work();
        // Sent through the application object, as the owner may be gone by now; the work itself
        // runs to its end either way.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, then = std::move(then)] {
                if (guard && then)
                    then();
            },
            Qt::QueuedConnection);
    });
}

void JobRunner::post(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

int JobRunner::ask(const std::function<int()>& question, int unanswered)
{
    int answer = unanswered;
    onWindow([&] {
        if (!goingAway_.load() && !unattended_.load())
            answer = question();
    });
    // Checked again because answerNoMore() may have come while the question was open: its answer
    // is then dropped for the unanswered value.
    return unattended_.load() ? unanswered : answer;
}

QString JobRunner::FailureText(const std::exception_ptr& failure)
{
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace rw
