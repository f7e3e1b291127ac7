// The headless front: every check of a GEDCOM file printed one finding a line.
#pragma once

#include <QString>
#include <QTextStream>

namespace rw::scrivlet {

// The exit status when the findings could not be written (a full disk, a closed pipe).
inline constexpr int OutputLost = 3;

// Prints "LINE<TAB>CHECK<TAB>TEXT" for each finding to out (standard output). The exit
// status: 0 without findings, 1 with some, 2 (and one line on err) when the file cannot be read
// or is no GEDCOM file, OutputLost (and one line on err) when the findings were not all written.
int CheckFile(const QString& path, QTextStream& out, QTextStream& err);

} // namespace rw::scrivlet
