/*
 * Each picker fills a request with title, filter, start folder and proposed file, and hands it to
 * the desktop's file dialog. The import and merge commands go through GetRTWVFileName, which adds
 * the check that the file exists and alone changes the caller's remembered path.
 */
#include "ui/weave/base/FilePickers.h"

#include "core/Strings.h"
#include "store/Records.h"
#include "ui/base/CommonDialogs.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace rw {

namespace {

// Where a picker opens when it has nothing to go by: the user's documents (the program's own
// folder, where other systems start, is no place for a user's files here).
QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

QString ShowOpen(const EditorWindows& windows, QWidget* owner, bool merging,
                 const QString& importGedPath)
{
    FileDialogRequest request;
    request.title = EditorGui(windows, merging ? "Select GEDCOM File to Merge"
                                               : "Select GEDCOM File for Import");
    request.filter =
        WindowsFilter(EditorGui(windows, "GED Files (*.ged)"), QStringLiteral("*.ged"));
    // The remembered path serves twice, as the place to open and as the file proposed; on a first
    // use it is empty and only the documents folder is given.
    request.startFolder = importGedPath.isEmpty() ? DocumentsFolder() : importGedPath;
    request.defaultFile = importGedPath;
    return StripNulls(windows.desktop.fileDialog(owner, request));
}

bool GetRTWVFileName(const EditorWindows& windows, QWidget* owner, bool merging,
                     QString& importGedPath)
{
    const QString chosen = ShowOpen(windows, owner, merging, importGedPath);
    if (chosen.isEmpty())
        return false;
    // isFile is false for a folder too, so choosing one is refused with the same message.
    if (!QFileInfo(chosen).isFile()) {
        windows.desktop.message(
            owner, EditorGui(windows, "You must select an existing GEDCOM (ged) file."),
            EditorGui(windows, "Specified File Not Found"), 0, 48);
        return false;
    }
    // Written only after both tests, so a cancelled or refused choice leaves the last good path
    // for the next opening.
    importGedPath = chosen;
    return true;
}

QString ShowMediaOpen(const EditorWindows& windows, QWidget* owner, const QString& startPath,
                      const QString& lastMediaPath)
{
    FileDialogRequest request;
    request.title = EditorGui(windows, "Select Media File");
    request.filter = WindowsFilter(EditorGui(windows, "All Files (*.*)"), QStringLiteral("*.*"));
    request.startFolder = !startPath.isEmpty()       ? startPath
                          : !lastMediaPath.isEmpty() ? lastMediaPath
                                                     : DocumentsFolder();
    // The separators are taken out of a copy, which becomes the proposed file name.
    QString file = startPath;
    file.remove(ListSep);
    request.defaultFile = file;
    return StripNulls(windows.desktop.fileDialog(owner, request));
}

} // namespace rw
