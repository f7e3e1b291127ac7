/*
 * Checks the controls shared by long operations: stopping on request, unloading the windows, and
 * setting the mouse pointer. They work through the flags of a RunContext, which the tests set
 * beforehand and read afterwards, while a RecordingShell notes the calls that reach the windows.
 */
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

    RunContext context;
    RecordingShell shell;
};

// A long operation runs until its job's Stop is asked; a check without a job or without a Stop
// leaves it running, and a stop check set for one job is gone with it.
TEST_F(RunControlRun, CheckStopEndsTheOperationOnlyOnceStopIsAsked)
{
    RunFlags& flags = context.flags();
    flags.processActive = true;
    CheckStop(context);
    EXPECT_TRUE(flags.processActive);
    bool asked = false;
    // The check reads the variable by reference, so setting it later is seen by the next
    // CheckStop.
    context.setStopCheck([&asked] { return asked; });
    CheckStop(context);
    EXPECT_TRUE(flags.processActive);
    asked = true;
    CheckStop(context);
    EXPECT_FALSE(flags.processActive);
    // The variable is still true here, so the flag can stay on only because the empty function
    // removed the check.
    context.setStopCheck({});
    flags.processActive = true;
    CheckStop(context);
    EXPECT_TRUE(flags.processActive);
}

TEST_F(RunControlRun, UnloadAllFormsMarksTheRunEvenWhenAWindowFails)
{
    // Each round gets its own context and shell, so flags set by the first cannot hide a failure
    // in the second.
    for (bool windowFails : {false, true}) {
        RunContext run;
        RecordingShell windows;
        run.setShell(windows);
        // The exception must not leave UnloadAllForms, and the flags must end up the same as after
        // a normal unload.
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
    // In host mode the second call must not reach the shell, so the hourglass stays the only
    // pointer recorded.
    context.flags().hostMode = true;
    SetScreenMousepointer(context, MousePointer::Default);
    EXPECT_EQ(shell.pointers, std::vector<MousePointer>{MousePointer::Hourglass});
}

} // namespace
} // namespace rw
