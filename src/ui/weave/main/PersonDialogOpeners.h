// How the editor opens the dialogs of an individual's names, aliases and associates (the person
// panel's buttons), the repository library (the Libraries menu) and a source's repository
// citation (from the source editor): each opened modally over the main window, with the edits of
// its panels (the main window's services in EditorWindows; without them nothing opens).
#pragma once

#include "store/Records.h"

class QString;

namespace rw {

struct EditorWindows;
struct RecordDialogOpeners;

// True when the dialog changed the individual (a Cancel changes nothing).
bool OpenNamesDialog(const EditorWindows& windows, Row indi);
bool OpenAliasesDialog(const EditorWindows& windows, Row indi);
bool OpenAssociatesDialog(const EditorWindows& windows, Row indi);
void OpenRepositoryLibrary(const EditorWindows& windows);
// Registers the repository citation editor and the repository editor with the record dialogs'
// openers.
void RegisterRepositoryDialogs(RecordDialogOpeners& openers, const EditorWindows& windows);

// The row of an owner key of the panels ("I12" is individual 12).
Row OwnerKeyRow(const QString& ownerKey);

} // namespace rw
