// Run control of long operations and of the program's end. Long loops call GoDoEvents between
// steps, then test flags().processActive and stop when it is cleared. What a yield does is the
// run's shell's business: a window's long work runs on a worker thread (ui/base/JobRunner.h),
// whose shell turns the yield into a look at Stop and clears the flag there, on the worker; the
// windows' own shell and a report session's serve no event loop from a yield; a headless run
// without either serves its queued events.
#pragma once

#include "core/Shell.h"

#include <QString>

namespace rw {

class RunContext;

// How Suicide ends the process.
enum ExitStatus : int { NormalExit = 0, ErrorExit = 1 };

// The counted yield: the shell's runPendingEvents when input is waiting, and otherwise on every
// 30th call. The count belongs to the run and is shared by every caller.
void GoDoEvents(RunContext& context);

// The shell's runPendingEvents, only when input is waiting.
void CheckEvents(RunContext& context);

// Unloads every window but keepForm (none kept when it is empty), then marks the run: forms
// unloaded, preferences window gone, no operation running. A window that fails to unload stops
// the unloading without a report; the marks are set all the same.
void UnloadAllForms(RunContext& context, const QString& keepForm);

// Ends the process at once with the given status; no window event or clean-up runs after it.
// Under the development environment the program ends the ordinary way instead.
[[noreturn]] void Suicide(RunContext& context, ExitStatus status);

// Sets the pointer shown over every window of the program; does nothing in host mode.
void SetScreenMousepointer(RunContext& context, MousePointer pointer);

// The delivered programs never run under the development environment.
void SetInIDE(RunContext& context);

} // namespace rw
