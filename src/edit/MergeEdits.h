// The merge applied to the project from the editor's windows.
#pragma once

#include "merge/ApplyMerge.h"

namespace rw {

struct ProjectState;
struct EditorSettings;

// The options of an apply from the editor's preferences ("Do not update main project record").
ApplyOptions MergeApplyOptions(const EditorSettings& settings);

// ApplyMergeToProject, and the project marked changed when the merge was applied.
ApplyResult ApplyMerge(RecordStore& store, ProjectState& project, MergeData& data,
                       const ApplyOptions& options);

} // namespace rw
