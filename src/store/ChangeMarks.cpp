/*
 * Raises the project's two unsaved-change flags together and clears neither.
 */
#include "store/ChangeMarks.h"

#include "store/ProjectFiles.h"

namespace rw {

void markChanged(ProjectState& project)
{
    project.DataChanged = true;
    project.RecoverChanged = true;
}

} // namespace rw
