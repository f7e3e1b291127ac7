// The Tools menu's "Spell Check All Notes": every note of the project in turn, each one with a
// misspelt word opened in the note editor with its spelling panel on the first misspelling;
// the editor's Stop Cycle ends the run, and the run ends with how far it came.
#pragma once

class QWidget;

namespace rw {

struct EditorWindows;

// Runs the spelling of every note over the main window; false when no dictionary could be
// loaded (the user is told).
bool RunAllNotesSpelling(const EditorWindows& windows, QWidget* mainWindow);

} // namespace rw
