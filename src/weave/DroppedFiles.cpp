/*
 * Sorts a dropped path into a kind, by file type, then name, then content, and gives the message
 * for the kinds that cannot be opened.
 */
#include "weave/DroppedFiles.h"

#include "core/FieldSeparators.h"
#include "weave/ProjectRecognition.h"

#include <QFileInfo>

namespace rw {

DropKind ClassifyDrop(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return DropKind::Folder;
    // Also catches a path that exists but is neither a file nor a folder.
    if (!info.isFile())
        return DropKind::Missing;
    // A project file may hold GEDCOM text (an import not yet saved): its name decides first.
    if (info.suffix().compare(QLatin1String("rtwv"), Qt::CaseInsensitive) == 0)
        return DropKind::Project;
    if (HoldsGedcomText(path))
        return DropKind::Gedcom;
    return DropKind::Other;
}

// An empty result means the drop is accepted, so callers can test the text alone.
QString DropRefusal(DropKind kind, const QString& path)
{
    switch (kind) {
    case DropKind::Project:
    case DropKind::Gedcom:
        return {};
    case DropKind::Folder:
        return QStringLiteral("%1 is a folder. Drop a project (.rtwv) or GEDCOM (.ged) file.")
            .arg(path);
    case DropKind::Missing:
        return QStringLiteral("%1 cannot be found.").arg(path);
    case DropKind::Other:
        // Leaves the switch for the closing return, which also covers a value outside the enum.
        break;
    }
    return QStringLiteral("%1 is neither a project nor a GEDCOM file.").arg(path);
}

} // namespace rw
