#include "core/RunControl.h"

#include "RecordingShell.h"
#include "core/RunContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace rw {
namespace {

using test::RecordingShell;

struct RunControlRun : ::testing::Test {
    RunControlRun() { context.setShell(shell); }

    // The calls (counted from 1) at which GoDoEvents ran the queued events.
    std::vector<int> callsThatRanEvents(int calls)
    {
        std::vector<int> ran;
        for (int call = 1; call <= calls; ++call) {
            const int before = shell.eventRuns;
            GoDoEvents(context);
            if (shell.eventRuns != before)
                ran.push_back(call);
        }
        return ran;
    }

    RunContext context;
    RecordingShell shell;
};

TEST_F(RunControlRun, GoDoEventsRunsEventsEveryThirtiethCallOrWhenInputWaits)
{
    EXPECT_EQ(callsThatRanEvents(60), (std::vector<int>{30, 60}));
    EXPECT_EQ(shell.inputQueries, 60);
    shell.inputAtCall = {65};
    EXPECT_EQ(callsThatRanEvents(40), (std::vector<int>{5, 35}));
}

TEST_F(RunControlRun, CheckEventsRunsEventsOnlyWhenInputWaits)
{
    shell.inputAtCall = {2};
    for (int i = 0; i < 3; ++i)
        CheckEvents(context);
    EXPECT_EQ(shell.eventRuns, 1);
    EXPECT_EQ(context.flags().yieldCount, 0);
}

TEST_F(RunControlRun, UnloadAllFormsMarksTheRunEvenWhenAWindowFails)
{
    for (bool windowFails : {false, true}) {
        RunContext run;
        RecordingShell windows;
        run.setShell(windows);
        if (windowFails)
            windows.onUnload = [] { throw std::runtime_error("unload handler failed"); };
        run.flags().processActive = true;
        run.flags().rtpsOptsLoaded = true;
        UnloadAllForms(run, QStringLiteral("RTWVMain"));
        EXPECT_EQ(windows.unloads, QStringList{QStringLiteral("RTWVMain")});
        EXPECT_TRUE(run.flags().formsUnloaded);
        EXPECT_FALSE(run.flags().processActive);
        EXPECT_FALSE(run.flags().rtpsOptsLoaded);
        EXPECT_TRUE(windows.messages.empty()) << "nothing is reported";
    }
}

TEST_F(RunControlRun, MousePointerIsLeftAloneInHostMode)
{
    SetScreenMousepointer(context, MousePointer::Hourglass);
    context.flags().hostMode = true;
    SetScreenMousepointer(context, MousePointer::Default);
    EXPECT_EQ(shell.pointers, std::vector<MousePointer>{MousePointer::Hourglass});
}

TEST_F(RunControlRun, SetInIDELeavesDevelopmentModeOff)
{
    context.flags().inIde = true;
    SetInIDE(context);
    EXPECT_FALSE(context.flags().inIde);
}

using RunControlDeathTest = RunControlRun;

TEST_F(RunControlDeathTest, SuicideEndsTheProcessWithTheStatusGiven)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Suicide(context, NormalExit), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Suicide(context, ErrorExit), ::testing::ExitedWithCode(1), "");
}

} // namespace
} // namespace rw
