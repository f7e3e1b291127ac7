// Run control of long operations and of the program's end. Long loops call CheckStop between
// steps, then test flags().processActive and stop when it is cleared. The engine never serves an
// event loop: a window's long work runs on a worker thread (ui/base/JobRunner.h), so the window's
// thread stays free, and the job's Stop reaches the loops through the run's stop check, which
// CheckStop asks on the worker.
#pragma once

#include "core/Shell.h"

#include <QString>

#include <functional>

namespace rw {

class CancelToken;
class RunContext;

// Between the steps of a long loop: a Stop asked of the job that runs (the run's stop check) ends
// the long operation here, on the thread that runs it. processActive goes down, and the loop,
// testing it next, stops.
void CheckStop(RunContext& context);

// For its length, the run's stop check asks token too (none: the check stays as it is): a task
// handed its Cancel in its JobHooks stops at the same CheckStop as one stopped by whoever runs
// it. Set up on the task's thread before its helpers start.
class TokenStopScope {
public:
    TokenStopScope(RunContext& context, const CancelToken* token);
    ~TokenStopScope();
    TokenStopScope(const TokenStopScope&) = delete;
    TokenStopScope& operator=(const TokenStopScope&) = delete;

private:
    RunContext& context_;
    std::function<bool()> before_;
};

// Unloads every window but keepForm (none kept when it is empty), then marks the run: forms
// unloaded, preferences window gone, no operation running. A window that fails to unload stops
// the unloading without a report; the marks are set all the same.
void UnloadAllForms(RunContext& context, const QString& keepForm);

// Sets the pointer shown over every window of the program; does nothing in host mode.
void SetScreenMousepointer(RunContext& context, MousePointer pointer);

} // namespace rw
