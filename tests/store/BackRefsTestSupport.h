// Helpers of the back-reference tests: a shell that presses Cancel part way through a walk, and
// the number of threads the process runs.
#pragma once

#include "core/RunContext.h"
#include "core/Shell.h"

#include <chrono>
#include <filesystem>
#include <thread>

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

inline int ThreadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// The number of threads once it is down to `wanted`, or after a second: a joined thread leaves
// the process's list a moment after the join returns.
inline int ThreadCountSettlingAt(int wanted)
{
    using namespace std::chrono_literals;
    for (int i = 0; i < 100 && ThreadCount() > wanted; ++i)
        std::this_thread::sleep_for(10ms);
    return ThreadCount();
}

} // namespace rw::testing
