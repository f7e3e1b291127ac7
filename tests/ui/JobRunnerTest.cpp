/*
 * Tests a runner that does its work on another thread while the window's thread keeps handling
 * events. run() returns the way the job ended, whereas start() returns at once and leaves the news
 * to the finished signal. A view given with the job appears only after a delay and is hidden again
 * at the end, and the work can call back to the window's thread with ask, onWindow and post. The
 * tests cover stopping, failing, refusing a second job and waiting, and finally RunBeside, which
 * ties a result to an owner object.
 */
#include "ui/base/JobRunner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace rw;

namespace {

// A progress window with Stop, modal as the programs' are, that counts what the runner did.
class StopWindow : public QWidget, public JobView {
public:
    explicit StopWindow(JobRunner& runner)
    {
        // Being modal, a window left up would show as QApplication::activeModalWidget(), which the
        // tests expect to be null.
        setWindowModality(Qt::ApplicationModal);
        stop = new QPushButton(QStringLiteral("Stop"), this);
        (new QVBoxLayout(this))->addWidget(stop);
        QObject::connect(stop, &QPushButton::clicked, &runner, &JobRunner::stop);
    }
    void showProgress() override
    {
        ++shown;
        show();
    }
    void hideProgress() override
    {
        ++hidden;
        hide();
    }
    // Counts calls made through JobView. QWidget::update() is not virtual, so repaints requested
    // through QWidget are not counted.
    void update() override { ++updates; }

    QPushButton* stop = nullptr;
    int shown = 0, hidden = 0, updates = 0;
};

// Work that runs until it is stopped, for at most a few seconds: it checks the token of the
// hooks it is handed, as the engine's long tasks do.
void UntilStopped(const JobRunner& runner)
{
    JobHooks job;
    job.cancel = &runner.cancelToken();
    // At most 500 rounds of 10 ms, about five seconds: a stop that never arrives fails the test
    // instead of hanging it.
    for (int i = 0; i < 500 && !job.cancelled(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Clicks Stop once the runner has shown its view.
void ClickStopWhenShown(JobRunner& runner, StopWindow& view)
{
    // The zero timer puts the click off until control is back in the event loop, after the runner
    // has finished showing the view.
    QObject::connect(&runner, &JobRunner::progressShown, &view,
                     [&view] { QTimer::singleShot(0, view.stop, &QPushButton::click); });
}

} // namespace

TEST(JobRunner, StopFromTheViewEndsTheJobAndLeavesNoWindowUp)
{
    JobRunner runner;
    StopWindow view(runner);
    ClickStopWhenShown(runner, view);
    int stopHook = 0;
    // The job lists the work, its view, the delay before the view is shown and a hook that runs on
    // a stop.
    const JobEnd end = runner.run({[&] { UntilStopped(runner); }, &view, 50, [&] { ++stopHook; }});
    EXPECT_EQ(end, JobEnd::Stopped);
    EXPECT_EQ(stopHook, 1);
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.hidden, 1);
    EXPECT_GT(view.updates, 0);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(runner.running());

    // The runner takes the next job, its stop flag down again.
    bool ran = false;
    EXPECT_EQ(runner.run({[&] { ran = !runner.stopRequested(); }, &view}), JobEnd::Done);
    EXPECT_TRUE(ran);
}

TEST(JobRunner, AShortJobShowsNoViewAndTheStartedOneRefusesASecond)
{
    JobRunner runner;
    StopWindow view(runner);
    // The work ends long before the delay of 2000 is over, so the view is never shown, and hiding
    // is skipped along with it.
    EXPECT_EQ(runner.run({[] {}, &view, 2000}), JobEnd::Done);
    EXPECT_EQ(view.shown, 0);
    EXPECT_EQ(view.hidden, 0);

    std::atomic<bool> release = false;
    // Connected before the start, so the signal cannot be missed.
    QSignalSpy finished(&runner, &JobRunner::finished);
    ASSERT_TRUE(runner.start({[&] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }}));
    // While one job runs, start() answers false and run() answers Failed. Neither disturbs the
    // first job, which still ends as Done.
    EXPECT_FALSE(runner.start({[] {}}));
    EXPECT_EQ(runner.run({[] {}}), JobEnd::Failed);
    release = true;
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.takeFirst().at(0).value<JobEnd>(), JobEnd::Done);
}

TEST(JobRunner, QuestionsAndWindowStepsRunOnTheWindowsThread)
{
    JobRunner runner;
    StopWindow view(runner);
    QThread* windowThread = QThread::currentThread();
    QThread* askedOn = nullptr;
    QThread* steppedOn = nullptr;
    int answer = 0;
    bool postedSeen = false;
    const JobEnd end =
        runner.run({[&] {
                        // A question answered No: the work goes on to its end.
                        answer = runner.ask(
                            [&] {
                                askedOn = QThread::currentThread();
                                return 7;
                            },
                            0);
                        runner.onWindow([&] { steppedOn = QThread::currentThread(); });
                        runner.post([&] { postedSeen = true; });
                    },
                    &view, 0});
    EXPECT_EQ(end, JobEnd::Done);
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(askedOn, windowThread);
    EXPECT_EQ(steppedOn, windowThread);
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.hidden, 1);
    // post() does not wait for its step, so the step may still be queued when run() returns; this
    // delivers it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(postedSeen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(JobRunner, WhatTheWorkThrowsEndsItAsFailedWithItsMessage)
{
    JobRunner runner;
    StopWindow view(runner);
    const JobEnd end = runner.run({[] { throw std::runtime_error("the disk is full"); }, &view, 0});
    EXPECT_EQ(end, JobEnd::Failed);
    // The exception does not leave run(); it is kept in failure(), from which the message is
    // taken.
    EXPECT_EQ(JobRunner::FailureText(runner.failure()), QStringLiteral("the disk is full"));
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.hidden, 1);
    EXPECT_EQ(runner.run({[] {}}), JobEnd::Done);
}

TEST(JobRunner, WaitingAtTheWindowsEndAnswersQuestionsUnaskedAndTellsNobody)
{
    // Declared outside the block, so they can be checked after the runner is gone.
    int asked = 0, answer = -1;
    {
        JobRunner runner;
        QSignalSpy finished(&runner, &JobRunner::finished);
        std::atomic<bool> started = false;
        ASSERT_TRUE(runner.start({[&] {
            started = true;
            UntilStopped(runner);
            answer = runner.ask(
                [&] {
                    ++asked;
                    return 6;
                },
                2);
        }}));
        // Makes sure that wait() meets work that is already under way.
        while (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The window's thread is busy waiting and could not put the question, so ask() returns its
        // fallback, 2, without calling the function. The finished signal is not sent either.
        runner.wait();
        EXPECT_FALSE(runner.running());
        EXPECT_EQ(finished.count(), 0);
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(answer, 2);
}

// Work beside a window: its result reaches the window's thread, and none once its owner went.
TEST(RunBeside, TheResultReachesTheWindowsThreadUnlessItsOwnerWentMeanwhile)
{
    const std::thread::id window = std::this_thread::get_id();
    QObject kept;
    auto gone = std::make_unique<QObject>();
    std::atomic<bool> ranBeside{false}, release{false};
    bool keptDone = false, goneDone = false;
    // The work runs on another thread and returns a function, which is then called on the window's
    // thread.
    RunBeside(&kept, [&]() -> std::function<void()> {
        ranBeside = std::this_thread::get_id() != window;
        return [&] { keptDone = std::this_thread::get_id() == window; };
    });
    RunBeside(gone.get(), [&]() -> std::function<void()> {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return [&] { goneDone = true; };
    });
    // qWait() runs the event loop, through which the result arrives; the loop gives up after about
    // five seconds.
    for (int i = 0; i < 500 && !keptDone; ++i)
        QTest::qWait(10);
    EXPECT_TRUE(ranBeside);
    EXPECT_TRUE(keptDone);
    // The owner goes while its work is still held back, so the result comes too late by design.
    // Waiting for the pool and delivering posted events gives a stray result its chance to show
    // before the check.
    gone.reset();
    release = true;
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(goneDone);
}
