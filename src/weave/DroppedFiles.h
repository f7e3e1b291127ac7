// Files dropped on the editor's windows. The main window opens a dropped project or imports a
// dropped GEDCOM file; a folder, a missing file or a file of another kind gets a message and
// changes nothing. Windows that take dropped files later (the media windows) collect every name
// in DroppedFiles until they take them.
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

// The dropped names not yet taken, in the order dropped, each preceded by the list separator
// (character 7) as the windows that take them split them.
class DroppedFiles {
public:
    void add(const QStringList& names);
    // Takes the names and empties the list.
    QStringList take();
    bool isEmpty() const { return text_.isEmpty(); }
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace rw
