#include "edit/MergeEdits.h"

#include "store/ChangeMarks.h"

namespace rw {

ApplyResult ApplyMerge(RecordStore& store, ProjectState& project, MergeData& data,
                       const ApplyOptions& options)
{
    ApplyResult result = ApplyMergeToProject(store, data, options);
    if (result.ok)
        markChanged(project);
    return result;
}

} // namespace rw
