// The merge state files beside the project: the comparison file (".rtwx": the six match tables)
// and the history file (".rtwd": the incoming row merged into each project record). Both are
// value lines in the project's encoding, written to a new file that replaces the old one only
// when complete, and end with a checksum line over every value before it. A file is read into
// fresh tables with every value checked (version, counts against the incoming data, flags and
// scores in range, candidate lists, the checksum, nothing missing or left over); any fault
// refuses the whole file with a message and leaves the merge in memory as it was.
#pragma once

#include "merge/MergeData.h"

#include <QString>

namespace rw {

class RecordStore;
struct ProjectProgress;

struct StateFileResult {
    bool ok = false;
    QString message; // why the file was not written or not read
};

// Each moves the progress bar from 0 to 100 over the rows it writes or reads; the window and
// its step are the caller's.
// encoding: 0 ANSI, 2 UTF-8, 3 UTF-16LE (the project's).
StateFileResult SaveMergeData(RecordStore& store, const MergeData& data, const QString& projectFile,
                              qint16 encoding, const ProjectProgress& progress);
// Replaces the tables and the MergeHitRow marks of the project records; rows applied since the
// last save reopen (Done cleared, their incoming individual or family undeleted).
StateFileResult LoadMergeData(RecordStore& store, MergeData& data, const QString& projectFile,
                              const ProjectProgress& progress);
StateFileResult SaveMergeDoneData(RecordStore& store, const MergeData& data,
                                  const QString& projectFile, qint16 encoding,
                                  const ProjectProgress& progress);
StateFileResult LoadMergeDoneData(RecordStore& store, MergeData& data, const QString& projectFile,
                                  const ProjectProgress& progress);

// The first line of the comparison file.
inline constexpr char MergeStateVersionLine[] = "0 RTWV_VER 23";

} // namespace rw
