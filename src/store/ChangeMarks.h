// The project's marks of unsaved change. Every edit that changes what a save writes marks the
// project through markChanged, here and nowhere else: the exit, open and import questions ask
// about unsaved changes, and the recovery timer makes a recovery save due.
#pragma once

namespace rw {

struct ProjectState;

// The project holds changes that neither a save nor a recovery save has written yet.
void markChanged(ProjectState& project);

} // namespace rw
