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

// How WriteProjectValues spreads its work: the rows are formatted in shares of about
// `shareValues` values on up to `threads` threads (0: as many as the machine has, up to eight)
// and joined in file order. With one thread every value goes straight into the writer, one
// after the other; the bytes are the same either way.
struct ValueSharing {
    unsigned threads = 0;
    qint64 shareValues = 1 << 16;
};

// The values of the active slot in file order, written into writer. Calls nextRow() before each
// row of the tables and the media appendix, on this thread; stops (answering false) when it
// answers false. The rows are only read while they are formatted: the record numbers the file
// gives rows saved without one are set first.
bool WriteProjectValues(ProjectFiles& files, ProjectLineWriter& writer,
                        const std::function<bool(qint64 rowsDone)>& nextRow,
                        const ValueSharing& sharing = {});

} // namespace rw
