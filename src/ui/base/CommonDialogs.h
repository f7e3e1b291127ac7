// The common file, colour and folder dialogs: a window builds the request (title, filter, start
// folder, default file) and hands it to its desktop services, so what it offers is tested
// without a dialog; the dialog runs modally over its owner and returns the choice, or an empty
// text when the user cancels. Titles and filter descriptions go through GuiStr; file patterns
// never do.
#pragma once

#include "platform/Colours.h"

#include <QString>
#include <QStringList>

#include <array>

class QWidget;

namespace rw {

class RunContext;

// A filter in the Windows form that callers and translation files use: pairs of description
// and pattern, each followed by a NUL ("GED Files (*.ged)\0*.ged\0"). Patterns are joined by
// ";" ("*.jpg; *.gif; *.bmp"). The language files keep the same pairs joined by "|"
// ("GED Files (*.ged)|*.ged"), which NameFilters reads as well.
QString WindowsFilter(const QString& description, const QString& pattern);
// The same filter as Qt name filters: "Description (*.a *.b)". A description that already ends
// in exactly its patterns in parentheses is used as it stands.
QStringList NameFilters(const QString& windowsFilter);

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter; // Windows form, see WindowsFilter
    QString startFolder;
    QString defaultFile;
    bool confirmOverwrite = false; // a save dialog asks before it names an existing file
    // The start folder is the program's own place for these files: it is made when missing, so
    // that the dialog opens there.
    bool makeStartFolder = false;
};

// The folder a file dialog opens in: the folder of a default file given with its path, else the
// start folder, or the folder of the file it names; empty (the dialog's own choice) when none
// of these exists. Windows separators are taken as "/".
QString DialogStartFolder(const QString& startFolder, const QString& defaultFile);

// Runs the file dialog modally over owner; the chosen full path, or empty on Cancel. Open
// dialogs accept only existing files; save dialogs do not ask before replacing a file (the
// callers that must ask do so themselves).
QString RunFileDialog(QWidget* owner, const FileDialogRequest& request);

// The 16 remembered custom colours of the colour dialog (settings keys CUC0 to CUCF).
using CustomColours = std::array<ColourValue, 16>;

// The colour chooser, opened at start with the custom colours shown and the full pane open.
// OK returns the chosen colour and keeps the dialog's custom colours; Cancel returns start and
// leaves customColours as they were.
ColourValue ShowColor(QWidget* owner, ColourValue start, CustomColours& customColours);

enum class FolderPurpose { WebFolder, DefaultMediaFolder, OverrideFolder };

struct FolderDialogRequest {
    QString title;
    QString startFolder;
    bool newFolderButton = true;
};

// separator: the first of the report language's separators, ":" or, for French, a no-break
// space and ":".
FolderDialogRequest FolderRequest(FolderPurpose purpose, const QString& startFolder,
                                  const QString& separator, const RunContext& context);
// Runs the folder browser modally over owner, the start folder selected when it exists; the
// chosen folder, or a null text on Cancel.
QString RunFolderDialog(QWidget* owner, const FolderDialogRequest& request);

QString SelectMediaFolder(QWidget* owner, const QString& startFolder, const QString& separator,
                          const RunContext& context);

} // namespace rw
