/*
 * Checks that a worker runs its job on a thread of its own, shares one mutex and condition with
 * its owner, and hands over what the job threw when it is joined. A job is begun with start,
 * talked to through wait and notify or told to stop, and ended by a join or by the destructor.
 * Once joined, the same worker can start another job. The case without a thread runs in a child
 * process.
 */
#include "platform/Worker.h"
#include "support/FaultInjection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

using namespace rw;
using namespace std::chrono_literals;

TEST(Worker, RunsTheJobBesideTheOwnerAndHandsOnWhatItThrew)
{
    Worker worker;
    std::thread::id ranOn;
    ASSERT_TRUE(worker.start([&] { ranOn = std::this_thread::get_id(); }));
    // True until the join, even if the short job has already finished by now.
    EXPECT_TRUE(worker.started());
    worker.join();
    EXPECT_FALSE(worker.started());
    // The job writes this variable without a lock, so it may be read only after the join.
    EXPECT_NE(ranOn, std::this_thread::get_id());

    ASSERT_TRUE(worker.start([] { throw std::runtime_error("disk gone"); }));
    EXPECT_THROW(worker.join(), std::runtime_error);
    EXPECT_NO_THROW(worker.join()) << "what the job threw is thrown once";

    // Joined cleanly, a failure is an answer instead: false, and gone.
    ASSERT_TRUE(worker.start([] { throw std::runtime_error("disk gone"); }));
    EXPECT_FALSE(worker.joinCleanly());
    EXPECT_TRUE(worker.joinCleanly()) << "nothing left to join";
    ASSERT_TRUE(worker.start([] {}));
    EXPECT_TRUE(worker.joinCleanly());
    EXPECT_FALSE(worker.started());

    // A failure nobody joins is dropped with the worker.
    Worker dropped;
    ASSERT_TRUE(dropped.start([] { throw std::runtime_error("never seen"); }));
}

TEST(Worker, BothSidesWaitOnOneConditionAndStopWakesTheJob)
{
    // These outlive the worker, which is destroyed at the end of the block below while its job
    // still uses them.
    int handedOver = 0; // under the worker's mutex
    int taken = 0;
    bool seenStop = false;
    {
        Worker worker;
        ASSERT_TRUE(worker.start([&] {
            std::unique_lock lock(worker.mutex());
            for (;;) {
                worker.wait(lock, [&] { return worker.stopRequested() || handedOver > 0; });
                if (worker.stopRequested())
                    break;
                --handedOver;
                ++taken;
                worker.notify();
            }
            seenStop = true;
        }));
        EXPECT_FALSE(worker.waitFor(20ms)) << "the job waits for work";
        std::unique_lock lock(worker.mutex());
        // The job takes one item per turn and notifies each time, so the owner may wake at 2 and 1
        // and goes on only at 0.
        handedOver = 3;
        worker.notify();
        worker.wait(lock, [&] { return handedOver == 0; });
        EXPECT_EQ(taken, 3);
        lock.unlock();
        // The destructor raises the stop flag, which wakes the job, and joins it.
    }
    EXPECT_TRUE(seenStop);
}

TEST(Worker, WaitForTellsWhenTheJobHasEnded)
{
    Worker idle;
    EXPECT_TRUE(idle.waitFor(0ms)) << "no job runs";

    Worker worker;
    ASSERT_TRUE(worker.start([&] {
        while (!worker.stopRequested())
            std::this_thread::sleep_for(1ms);
    }));
    EXPECT_FALSE(worker.waitFor(10ms));
    worker.requestStop();
    // Learning that the job has ended does not replace the join, which still follows.
    while (!worker.waitFor(10ms)) {
    }
    worker.join();
}

// Exits with 0 when start answered false and nothing ran.
[[noreturn]] void StartWithoutRoomForAThread()
{
    // Declared before the worker, so that it is in force when start asks for a thread.
    const rw::testing::NoRoomForThreads noThreads;
    Worker worker;
    bool ran = false;
    const bool started = worker.start([&] { ran = true; });
    // Joining after a failed start must return at once and throw nothing.
    worker.join();
    // Ends the child without running destructors or exit handlers; the exit code is all the parent
    // sees.
    std::_Exit(!started && !ran ? 0 : 1);
}

TEST(WorkerDeathTest, StartAnswersFalseWhereNoThreadCanBeHad)
{
    if (rw::testing::AddressSpaceInUse() == 0)
        GTEST_SKIP() << "no /proc/self/status";
    if (rw::testing::UnderSanitizer)
        GTEST_SKIP() << "the sanitizers need room in the address space that the limit takes";
    // A fresh child: a forked one could reuse the stack of a thread joined before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithoutRoomForAThread(), ::testing::ExitedWithCode(0), "");
}
