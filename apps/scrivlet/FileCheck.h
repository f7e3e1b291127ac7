// The headless front: every check of a GEDCOM file printed one finding a line.
#pragma once

#include <QString>
#include <QTextStream>

namespace rw::scrivlet {

// Prints "LINE<TAB>CHECK<TAB>TEXT" for each finding to out. The exit status: 0 without
// findings, 1 with some, 2 (and one line on err) when the file cannot be read or is no GEDCOM
// file.
int CheckFile(const QString& path, QTextStream& out, QTextStream& err);

} // namespace rw::scrivlet
