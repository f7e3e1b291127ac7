// The editor's file pickers, through the desktop's file dialog: a GEDCOM file for an import or
// a merge, and a media file. A dialog the user cancels gives the empty text.
#pragma once

#include <QString>

class QWidget;

namespace rw {

struct EditorWindows;

// A GEDCOM file: the title says whether it is for a merge; the dialog opens on the last file
// chosen (importGedPath, a full path), else in the user's documents folder.
QString ShowOpen(const EditorWindows& windows, QWidget* owner, bool merging,
                 const QString& importGedPath);

// ShowOpen for the import and merge commands: a file that does not exist is refused with a
// message and importGedPath keeps its value; a chosen file becomes importGedPath. False when the
// user cancelled or the file was refused.
bool GetRTWVFileName(const EditorWindows& windows, QWidget* owner, bool merging,
                     QString& importGedPath);

// A media file of any kind, opening on startPath (its list separators removed), else on the
// last media folder, else in the documents folder.
QString ShowMediaOpen(const EditorWindows& windows, QWidget* owner, const QString& startPath,
                      const QString& lastMediaPath);

} // namespace rw
