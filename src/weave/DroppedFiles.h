// Files dropped on the editor's windows. The main window opens a dropped project or imports a
// dropped GEDCOM file; a folder, a missing file or a file of another kind gets a message and
// changes nothing. The media windows take the files dropped on them themselves.
#pragma once

#include <QString>
#include <QStringList>

namespace rw {

enum class DropKind { Project, Gedcom, Folder, Missing, Other };

// What a dropped path is: a project file (by its ".rtwv" name), a GEDCOM
// file (its first line is a GEDCOM header), a folder, nothing, or anything else.
DropKind ClassifyDrop(const QString& path);

// The message for a drop the main window does not open; empty for a project or GEDCOM file.
QString DropRefusal(DropKind kind, const QString& path);

} // namespace rw
