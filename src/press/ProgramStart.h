// Two steps of the report engine's start: the stand-alone report program records where it lies
// (the editor reads RunPath to know that the report program is installed, and where), and a
// section file that an old version kept among the configuration files becomes a named set.
#pragma once

#include <QString>

namespace rw {

class Registry;

// Writes BuildNumber, VersionNumber and RunPath (programFolder) into the report program's
// "RTPS" section. False, with the store's error in why, when the store could not be written.
bool RecordReportProgram(Registry& registry, const QString& programFolder, QString* why = nullptr);

// "Configuration Files/appendix.con" of the report folder, when there is one, moves to
// "Custom Sections/section.con", replacing a set of that name: a whole copy first, the old
// file removed after it. False, with why set and the old file kept, when the move failed;
// true also when there was nothing to move.
bool MoveOldSectionFile(const QString& reportFolder, QString* why = nullptr);

} // namespace rw
