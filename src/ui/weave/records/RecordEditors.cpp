/*
 * Opens the editor for one listed record and reports whether the record changed. EditListedRecord
 * chooses by kind: events, media and the registered dialogs have functions of their own, while
 * sources, notes and repositories share EditRow, which differs only in the dialog its callback
 * shows. Where an EditsSeen is used, it is created before the dialog opens and questioned after it
 * closes, so it covers what was written in between. The dialogs are locals whose outcome is read
 * right after showChild, so nothing here keeps one alive past its call.
 */
#include "ui/weave/records/RecordEditors.h"

#include "edit/EditNotice.h"
#include "edit/EditScope.h"
#include "edit/EventEdits.h"
#include "edit/MediaEdits.h"
#include "edit/RecordEdits.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/events/EventEditor.h"
#include "ui/weave/events/EventPlaceDialogs.h"
#include "ui/weave/media/MediaItemWindow.h"
#include "ui/weave/notes/NoteEditor.h"
#include "ui/weave/records/RepositoryDialogs.h"
#include "ui/weave/sources/SourceEditorDialog.h"
#include "weave/EditorContext.h"

#include <optional>

namespace rw {

namespace {

// The edits of the main window's panels, so that their hooks see the change marks; a dialog
// without the main window beneath edits the store directly.
class Editing {
public:
    explicit Editing(const EditorWindows& windows) : main_(windows.mainWindow)
    {
        // own_ is filled exactly when main_ is null, which lets edits() dereference it without a
        // test.
        if (!main_)
            own_.emplace(windows.editor.store, windows.editor.project);
    }
    RecordEditing& edits() { return main_ ? main_->editing() : *own_; }

private:
    MainWindowServices* main_;
    std::optional<RecordEditing> own_;
};

// True only when the form was saved and the notice names the owner as changed; only then does the
// owner get its change mark.
bool EditEvent(const EditorWindows& windows, StackedDialog& parent, EditScope* scope, bool family,
               Row event)
{
    RecordStore& store = windows.editor.store;
    const SlotTables& t = store.active();
    if (!t.EventRecords.holds(event))
        return false;
    const Text& ownerId = t.EventRecords[event].OwnerId;
    // The event stores its owner as an id, and the family flag alone decides which table that id
    // is looked up in. A wrong flag would search the wrong table.
    const Row owner =
        family ? store.GetFTableInd(ownerId.view()) : store.GetITableInd(ownerId.view());
    // An owner that cannot be found ends the edit before any dialog is built, since both the form
    // and the change mark need its row.
    if (owner <= 0)
        return false;
    EventLinkDialogs links;
    AddPlaceDialogs(links, windows, parent.mainWindow());
    // What the editor confirmed of the owner, its sub-dialogs' too (an address alone).
    EditsSeen seen(store, scope);
    // The form nests in seen.scope(), not in scope directly, so that the notice read below belongs
    // to the scope the form wrote in.
    EventForm form(windows, parent.mainWindow(), EventOpening{family, owner, event, {}, nullptr},
                   std::move(links), nullptr, seen.scope(), &parent);
    parent.showChild(form);
    const EditNotice& changed = seen.notice();
    // Saving alone is not enough: a form closed with OK whose notice does not hold the owner
    // returns false and leaves the owner's change record as it was.
    if (!form.saved() || !(family ? changed.holdsFamily(owner) : changed.holdsIndividual(owner)))
        return false;
    // The owner's change record follows, as part of the edit.
    const CommandScope follow(store, scope);
    Editing editing(windows);
    family ? editing.edits().SetFamChange(owner) : editing.edits().SetIndiChange(owner);
    return true;
}

// The answer comes from FollowMediaItemEdit, which needs the edit scope still open; this is why
// edit is declared before the window and lives to the end of the function.
bool EditMedia(const EditorWindows& windows, StackedDialog& parent, EditScope* scope, Row media)
{
    if (!windows.editor.store.active().MediaRecords.holds(media))
        return false;
    // The window nests in this edit's scope, which keeps the record as it was for the follow-up.
    CommandScope edit(windows.editor.store, scope);
    MediaItemWindow item(windows, parent.mainWindow(), media, &edit, &parent);
    parent.showChild(item);
    Editing editing(windows);
    return FollowMediaItemEdit(editing.edits(), edit, media);
}

// The submitter and submission dialogs, which their own code registers; they nest in a scope,
// the opener's or one of this edit's own.
bool EditThroughOpener(const EditorWindows& windows, StackedDialog& parent, EditScope* scope,
                       EditableRecord kind, Row row)
{
    // Besides the kind, this settles that windows.dialogs and the wanted opener are set, so the
    // calls below use them without a further test.
    if (!CanEditListedRecord(windows, kind))
        return false;
    const SlotTables& t = windows.editor.store.active();
    // Only a submitter is looked up by row. For the submission the row is ignored, as its opener
    // takes none.
    if (kind == EditableRecord::Submitter && !t.SubmRecords.holds(row))
        return false;
    EditsSeen seen(windows.editor.store, scope);
    bool changed = false;
    if (kind == EditableRecord::Submitter)
        windows.dialogs->submitter(parent, *seen.scope(), row, 0);
    else
        changed = windows.dialogs->submission(parent, *seen.scope());
    // The submitter's opener result is not used, so the notice is asked about its row; the
    // submission's opener reports the change itself.
    return kind == EditableRecord::Submitter ? seen.changed(t.SubmRecords, row) : changed;
}

// Opens the dialog over the row of the table, nested in scope, and tells whether the dialog
// changed the row.
template <class R, class Open>
bool EditRow(RecordStore& store, EditScope* scope, const RecordTable<R>& table, Row row,
             Open&& open)
{
    if (!table.holds(row))
        return false;
    EditsSeen seen(store, scope);
    // The callback receives the record's id because the editors are opened by id, while the row is
    // kept here to ask the notice about the same record afterwards.
    open(table[row].Id.toString(), seen.scope());
    return seen.changed(table, row);
}

} // namespace

// ReferencesDialog asks this both to show its Edit button and again before editing, so a kind
// without a registered dialog offers no button.
bool CanEditListedRecord(const EditorWindows& windows, EditableRecord kind)
{
    const RecordDialogOpeners* dialogs = windows.dialogs;
    switch (kind) {
    case EditableRecord::Submitter:
        return dialogs && dialogs->submitter;
    case EditableRecord::Submission:
        return dialogs && dialogs->submission;
    default:
        return true;
    }
}

// The result is about the record, not about how the dialog was closed: an editor confirmed without
// a recorded change gives false.
bool EditListedRecord(const EditorWindows& windows, StackedDialog& parent, EditScope* scope,
                      EditableRecord kind, Row row)
{
    const SlotTables& t = windows.editor.store.active();
    QWidget* mainWindow = parent.mainWindow();
    switch (kind) {
    case EditableRecord::IndiEvent:
    case EditableRecord::FamEvent:
        return EditEvent(windows, parent, scope, kind == EditableRecord::FamEvent, row);
    case EditableRecord::Media:
        return EditMedia(windows, parent, scope, row);
    case EditableRecord::Source:
        return EditRow(windows.editor.store, scope, t.SourceRecords, row,
                       [&](const QString& id, EditScope* within) {
                           SourceEditorDialog editor(windows, mainWindow, within, id, &parent);
                           parent.showChild(editor);
                       });
    case EditableRecord::Note:
        return EditRow(windows.editor.store, scope, t.NoteRecords, row,
                       [&](const QString& id, EditScope* within) {
                           NoteEditorSetup setup;
                           setup.openerKind = 6; // a shared note chosen from a list
                           setup.dialogValue = id;
                           setup.parentScope = within;
                           NoteEditor editor(windows, mainWindow, std::move(setup), &parent);
                           parent.showChild(editor);
                       });
    case EditableRecord::Repository:
        return EditRow(windows.editor.store, scope, t.RepoRecords, row,
                       [&](const QString& id, EditScope* within) {
                           // Declared before the dialog, which is handed a reference to these
                           // edits: locals are destroyed in reverse order, so the edits outlive
                           // it.
                           Editing editing(windows);
                           RepositoryDialog editor(windows, mainWindow, editing.edits(), id, {},
                                                   within, &parent);
                           parent.showChild(editor);
                       });
    case EditableRecord::Submitter:
    case EditableRecord::Submission:
        return EditThroughOpener(windows, parent, scope, kind, row);
    }
    // Reached only with a value outside the enumerators, as every case above returns.
    return false;
}

} // namespace rw
