// How the main window opens the dialogs of an individual's names, aliases and associates (its
// person panel's buttons) and the repository library (its Libraries menu): each opened modally
// over the main window with what the editor has to offer them. True when it was confirmed.
#pragma once

#include "store/Records.h"

class QString;

namespace rw {

class WeaveMainWindow;
struct EditorWindows;

bool OpenNamesDialog(const EditorWindows& windows, WeaveMainWindow& main, Row indi);
bool OpenAliasesDialog(const EditorWindows& windows, WeaveMainWindow& main, Row indi);
bool OpenAssociatesDialog(const EditorWindows& windows, WeaveMainWindow& main, Row indi);
void OpenRepositoryLibrary(const EditorWindows& windows, WeaveMainWindow& main);

// The row of an owner key of the panels ("I12" is individual 12).
Row OwnerKeyRow(const QString& ownerKey);

} // namespace rw
