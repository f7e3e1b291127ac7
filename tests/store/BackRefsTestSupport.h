// Helpers of the back-reference tests: a shell that presses Cancel part way through a walk, and
// the number of threads the process runs (support/ThreadCount.h).
#pragma once

#include "core/RunContext.h"
#include "core/Shell.h"
#include "support/ThreadCount.h"

namespace rw::testing {

// A shell whose run presses Cancel at the given check of Stop (counted from 1).
class CancellingShell : public QuietShell {
public:
    CancellingShell(RunContext& context, int cancelOnRun)
        : context_(context), cancelOn_(cancelOnRun)
    {
        context.setShell(*this);
        context.setStopCheck([this] { return ++runs_ == cancelOn_; });
    }
    ~CancellingShell() override { context_.setStopCheck({}); }
    int runs() const { return runs_; }

private:
    RunContext& context_;
    int cancelOn_;
    int runs_ = 0;
};

} // namespace rw::testing
