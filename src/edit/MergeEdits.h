// The merge applied to the project from the editor's windows.
#pragma once

#include "merge/ApplyMerge.h"

namespace rw {

struct ProjectState;

// ApplyMergeToProject, and the project marked changed when the merge was applied.
ApplyResult ApplyMerge(RecordStore& store, ProjectState& project, MergeData& data,
                       const ApplyOptions& options);

} // namespace rw
