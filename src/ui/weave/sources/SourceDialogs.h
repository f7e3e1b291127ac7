// How the editor reaches its source and citation dialogs: the library menu's "Sources", the
// citations of the current individual or family from their panels, and the source picker and
// citation list that other record dialogs open (RecordDialogOpeners).
#pragma once

#include <QString>

class QWidget;

namespace rw {

class WindowOpeners;
struct EditorWindows;
struct RecordDialogOpeners;

// The library menu's source library, over the main window.
void OpenSourceLibrary(const EditorWindows& windows, QWidget* mainWindow);
// The citations of an individual ("I12") or a family ("E3") from its panel: the owner's list
// stored and the owner marked changed when the citations changed. True when they did.
bool EditOwnerCitations(const EditorWindows& windows, QWidget* mainWindow, const QString& ownerKey);
// Registers the source picker and the citation list for the other record dialogs.
void RegisterSourceOpeners(RecordDialogOpeners& openers, const EditorWindows& windows);
// The main window's entries: the library menu's "Sources" and the openers above.
void RegisterSourceDialogs(WindowOpeners& openers, const EditorWindows& windows,
                           QWidget* mainWindow);

} // namespace rw
