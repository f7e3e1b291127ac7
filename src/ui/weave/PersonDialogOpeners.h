// How the editor opens the dialogs of an individual's names, aliases and associates (the person
// panel's buttons), the repository library (the Libraries menu) and a source's repository
// citation (from the source editor): each opened modally with what the editor has to offer it.
#pragma once

#include "store/Records.h"

class QString;

namespace rw {

class WeaveMainWindow;
struct EditorWindows;
struct RecordDialogOpeners;

// True when the dialog changed the individual (a Cancel changes nothing).
bool OpenNamesDialog(const EditorWindows& windows, WeaveMainWindow& main, Row indi);
bool OpenAliasesDialog(const EditorWindows& windows, WeaveMainWindow& main, Row indi);
bool OpenAssociatesDialog(const EditorWindows& windows, WeaveMainWindow& main, Row indi);
void OpenRepositoryLibrary(const EditorWindows& windows, WeaveMainWindow& main);
// Registers the repository citation editor and the repository editor with the record dialogs'
// openers.
void RegisterRepositoryDialogs(RecordDialogOpeners& openers, const EditorWindows& windows,
                               WeaveMainWindow& main);

// The row of an owner key of the panels ("I12" is individual 12).
Row OwnerKeyRow(const QString& ownerKey);

} // namespace rw
