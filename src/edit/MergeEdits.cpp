/*
 * Turns the editor's preference into merge options and marks the project changed after a merge
 * that went through.
 */
#include "edit/MergeEdits.h"

#include "store/ChangeMarks.h"
#include "store/EditorSettings.h"

namespace rw {

ApplyOptions MergeApplyOptions(const EditorSettings& settings)
{
    ApplyOptions options;
    options.noUpdatePerfect = settings.MergeKeepIdentical != 0;
    return options;
}

ApplyResult ApplyMerge(RecordStore& store, ProjectState& project, MergeData& data,
                       const ApplyOptions& options)
{
    ApplyResult result = ApplyMergeToProject(store, data, options);
    // A merge that reports failure leaves the project's mark alone.
    if (result.ok)
        markChanged(project);
    return result;
}

} // namespace rw
