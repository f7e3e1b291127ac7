// NoteLibraryDialog ("AllNote"): the project's shared notes. From the library menu it lists them
// with the number of records using each, and shows those records through References; as the
// chooser of an association's note it only picks one; as the notes dialog's library it picks one
// too, making or editing notes on the way. New and Edit open the note editor. OK hands back the
// highlighted note's identifier; Cancel puts the note table back as it was at opening, the notes
// made meanwhile withdrawn and their numbers free again.
#pragma once

#include "ui/weave/base/LibraryDialog.h"

#include <optional>

namespace rw {

struct RecordDialogOpeners;

enum class NotePick {
    Library,   // the library menu
    Selection, // an association's note: choosing only
    Choice     // the notes of a record: choosing, making and editing
};

class NoteLibraryDialog : public LibraryDialog {
    Q_OBJECT
public:
    NoteLibraryDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                      NotePick mode, QString chosenId, QWidget* parent = nullptr);

    static constexpr int HelpContext = 21800;

protected:
    Row createRecord() override;
    void changeRecord(const QString& id) override;
    void doubleClicked() override;
    void afterReferences() override;
};

// The library menu's note library.
void OpenNoteLibrary(const EditorWindows& windows, QWidget* mainWindow);
// The library as a picker from another record dialog: the note chosen, nothing when cancelled.
std::optional<QString> PickLibraryNote(const EditorWindows& windows, StackedDialog& parent,
                                       EditScope& scope, NotePick mode, const QString& chosenId);

class WindowOpeners;
// The library menu's entry and the note picker of the other record dialogs.
void RegisterNoteLibrary(WindowOpeners& openers, const EditorWindows& windows, QWidget* mainWindow);

} // namespace rw
