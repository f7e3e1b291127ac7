// Helpers of the back-reference tests: a shell that presses Cancel part way through a walk, and
// the number of threads the process runs (support/ThreadCount.h).
#pragma once

#include "core/RunContext.h"
#include "core/Shell.h"
#include "support/ThreadCount.h"

namespace rw::testing {

// A shell with input always waiting, whose queued events press Cancel on the given run of them.
class CancellingShell : public QuietShell {
public:
    CancellingShell(RunContext& context, int cancelOnRun)
        : context_(context), cancelOn_(cancelOnRun)
    {
        context.setShell(*this);
    }
    bool inputWaiting() override { return true; }
    void runPendingEvents() override
    {
        if (++runs_ == cancelOn_)
            context_.flags().processActive = false;
    }
    int runs() const { return runs_; }

private:
    RunContext& context_;
    int cancelOn_;
    int runs_ = 0;
};

} // namespace rw::testing
