// The GEDCOM processing log: the notices of a load (doubtful dates, missing pictures, mended
// links ...) that the report window shows before the load goes on, and the file "RTPS.log" the
// user can have it written to, beside the GEDCOM file, to read in a text editor.
#pragma once

#include "platform/TextFile.h"

#include <QString>
#include <QStringList>

namespace rw {

inline constexpr char ProcessingLogFileName[] = "RTPS.log";

// "RTPS.log" in the folder of the GEDCOM file.
QString ProcessingLogPath(const QString& gedcomFile);

// Writes the lines, each ended by CR LF, in UTF-8 (every name as the dialog shows it), replacing
// an earlier log.
WriteResult WriteProcessingLog(const QString& path, const QStringList& lines);

} // namespace rw
