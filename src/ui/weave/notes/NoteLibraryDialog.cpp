/*
 * Supplies the note-specific side of the shared library window: the texts and switches handed to
 * LibraryDialog, and the overrides that open the note editor on a new or an existing note. One
 * class serves three uses, told apart by NotePick, which is turned into a LibraryLook once, at
 * construction. The functions at the end open the window from the menu or as a picker and register
 * both ways in. A picker works under its caller's edit scope; the menu's window has no scope above
 * it.
 */
#include "ui/weave/notes/NoteLibraryDialog.h"

#include "core/RunContext.h"
#include "edit/NoteEdits.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/WindowOpeners.h"
#include "ui/weave/notes/NoteEditor.h"
#include "weave/EditorContext.h"
#include "weave/ReferenceList.h"

namespace rw {

namespace {

LibraryLook NoteLook(const EditorWindows& windows, NotePick mode)
{
    const auto gui = [&windows](const char* english) { return EditorGui(windows, english); };
    LibraryLook look;
    look.name = QStringLiteral("AllNote");
    look.stackWord = mode == NotePick::Choice ? gui("Note Library") : gui("Note");
    look.captionTitle = mode == NotePick::Choice ? gui("Note Library") : gui("Notes");
    // For Selection the dots are added after translation, for Choice they belong to the phrase
    // that is looked up, so the two need different entries in the language texts.
    look.frameTitle = mode == NotePick::Library     ? gui("Note Library")
                      : mode == NotePick::Selection ? gui("Select Note") + QStringLiteral("...")
                                                    : gui("Select Note...");
    look.usedHeading = "Used";
    look.helpContext = NoteLibraryDialog::HelpContext;
    look.colour = &ColourScheme::NoteColor;
    look.referenceKind = ReferenceTarget::Note;
    look.changeKind = ChangeKind::Notes;
    // Two independent switches: Library sets both, Choice only canCreate, Selection neither.
    look.libraryMode = mode == NotePick::Library;
    look.canCreate = mode != NotePick::Selection;
    return look;
}

} // namespace

NoteLibraryDialog::NoteLibraryDialog(const EditorWindows& windows, QWidget* mainWindow,
                                     EditScope* parentScope, NotePick mode, QString chosenId,
                                     QWidget* parent)
    : LibraryDialog(windows, mainWindow, parentScope, LibraryKind::Notes, NoteLook(windows, mode),
                    std::move(chosenId), parent)
{
}

// Gives the store row of the note just made, or 0 when the editor closes with an empty value. The
// editor gets this window's scope as its parent.
Row NoteLibraryDialog::createRecord()
{
    NoteEditorSetup setup;
    setup.openerKind = 7;
    setup.parentScope = &scope();
    NoteEditor editor(windows_, mainWindow(), std::move(setup), this);
    showChild(editor);
    return editor.dialogValue().isEmpty() ? 0
                                          : NoteRowOf(windows_.editor.store, editor.dialogValue());
}

void NoteLibraryDialog::changeRecord(const QString& id)
{
    NoteEditorSetup setup;
    setup.openerKind = 6;
    setup.dialogValue = id;
    setup.parentScope = &scope();
    NoteEditor editor(windows_, mainWindow(), std::move(setup), this);
    showChild(editor);
}

void NoteLibraryDialog::doubleClicked()
{
    // A double click hands the note back as it is: the choice marks nothing.
    handBack(highlighted() >= 0 ? library().id(highlighted()) : entryId());
}

void NoteLibraryDialog::afterReferences()
{
    // The counts may have changed: the grid is made again in title order, and the same line
    // stays highlighted.
    const int line = highlighted();
    reload();
    highlightRow(line);
}

void OpenNoteLibrary(const EditorWindows& windows, QWidget* mainWindow)
{
    windows.editor.formStack.reset(windows.editor.run.GuiStr(QStringLiteral("Library")));
    NoteLibraryDialog library(windows, mainWindow, nullptr, NotePick::Library, QString());
    library.showModal();
}

std::optional<QString> PickLibraryNote(const EditorWindows& windows, StackedDialog& parent,
                                       EditScope& scope, NotePick mode, const QString& chosenId)
{
    NoteLibraryDialog library(windows, parent.mainWindow(), &scope, mode, chosenId, &parent);
    parent.showChild(library);
    // An empty optional means cancelled, so a caller can tell that apart from whatever value was
    // accepted.
    if (!library.accepted())
        return std::nullopt;
    return library.dialogValue();
}

// Both callbacks hold windows by reference, so it must outlive the openers. The picker is set only
// when there is a dialogs table to hold it.
void RegisterNoteLibrary(WindowOpeners& openers, const EditorWindows& windows, QWidget* mainWindow)
{
    openers.add(QStringLiteral("menuLibrariesNotes"),
                [&windows, mainWindow] { OpenNoteLibrary(windows, mainWindow); });
    if (windows.dialogs)
        windows.dialogs->pickNote = [&windows](StackedDialog& parent, EditScope& scope,
                                               bool choosingOnly, const QString& chosenId) {
            return PickLibraryNote(windows, parent, scope,
                                   choosingOnly ? NotePick::Selection : NotePick::Choice, chosenId);
        };
}

} // namespace rw
