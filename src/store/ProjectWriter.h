// ProjectWriter: saves one slot of the record store as a project file (".rtwv"), or the merge
// dataset (".rtwm") for slot 1. The file is written to a new file of its own beside the old one
// (ReplacementFile) and moved over it only when every byte reached the disk and no error was
// reported meanwhile; a cancelled or failed save leaves the old file as it was, the project
// marked as changed, and says "Project was not saved." with the reason.
#pragma once

#include "store/ProjectFiles.h"

namespace rw {

class ProjectLineWriter;

// Writes the active slot to its file, then the companions and the merge state through the
// hooks. Errors are reported through the run's error reporter; Cancel in the progress window
// ends the save with "Project was not saved.". SavingProject and the run flag are clear when
// it returns, whatever happened.
void SaveProject(ProjectFiles& files);

// The values of the active slot in file order, written into writer. Calls nextRow() before each
// row of the tables and the media appendix; stops (answering false) when it answers false.
bool WriteProjectValues(ProjectFiles& files, ProjectLineWriter& writer,
                        const std::function<bool(qint64 rowsDone)>& nextRow);

} // namespace rw
