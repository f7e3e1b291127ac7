/*
 * Opens the right editor for a record picked from a list and tells whether the record came back
 * changed. EditListedRecord chooses by kind: events and media have their own functions because
 * their edits must be followed up in the store and the main window, submitters and submissions go
 * through registered callbacks, and the rest share EditRow. The common method is to copy the
 * record, run the dialog as a child of the opener, and compare afterwards. The opener's EditScope,
 * which may be null, is passed on so that the edit nests in the opener's work.
 */
#include "ui/weave/RecordEditors.h"

#include "edit/EditScope.h"
#include "edit/EventEdits.h"
#include "edit/MediaEdits.h"
#include "edit/RecordEdits.h"
#include "store/FieldList.h"
#include "store/RecordEdits.h"
#include "ui/weave/EditorWindows.h"
#include "ui/weave/EventEditor.h"
#include "ui/weave/EventPlaceDialogs.h"
#include "ui/weave/MediaItemWindow.h"
#include "ui/weave/NoteEditor.h"
#include "ui/weave/RecordDialogOpeners.h"
#include "ui/weave/RecordListView.h"
#include "ui/weave/RecordPanels.h"
#include "ui/weave/RepositoryDialogs.h"
#include "ui/weave/SourceEditorDialog.h"
#include "ui/weave/WeaveMainWindow.h"
#include "weave/EditorContext.h"
#include "weave/RecordList.h"

#include <optional>

namespace rw {

namespace {

// The edits of the main window's panels, so that their hooks see the change marks; a dialog
// without the main window beneath edits the store directly.
class Editing {
public:
    // The cast gives null both for no window and for a window of another class. Exactly one of
    // main_ and own_ is set, which lets edits() dereference own_ unchecked.
    Editing(const EditorWindows& windows, QWidget* mainWindow)
        : main_(qobject_cast<WeaveMainWindow*>(mainWindow))
    {
        if (!main_)
            own_.emplace(windows.editor.store, windows.editor.project);
    }
    RecordEditing& edits() { return main_ ? main_->recordPanels()->editing() : *own_; }
    WeaveMainWindow* main() const { return main_; }

private:
    WeaveMainWindow* main_;
    std::optional<RecordEditing> own_;
};

// Edits one event, then brings its owner and the main window up to date. False means that the row
// or its owner was not found, or that the form was left without a change.
bool EditEvent(const EditorWindows& windows, StackedDialog& parent, EditScope* scope, bool family,
               Row event)
{
    RecordStore& store = windows.editor.store;
    const SlotTables& t = store.active();
    if (!t.EventRecords.holds(event))
        return false;
    // The event stores its owner as an id; the family flag decides which table the id is looked up
    // in. A result of 0 or less means no such owner.
    const Text& ownerId = t.EventRecords[event].OwnerId;
    const Row owner =
        family ? store.GetFTableInd(ownerId.view()) : store.GetITableInd(ownerId.view());
    if (owner <= 0)
        return false;
    EventLinkDialogs links;
    AddPlaceDialogs(links, windows, parent.mainWindow());
    EventForm form(windows, parent.mainWindow(), EventOpening{family, owner, event, {}, nullptr},
                   std::move(links), nullptr, scope, &parent);
    parent.showChild(form);
    // Nothing may be marked or redrawn after a Cancel: the change marks below belong to edits that
    // really happened.
    if (!form.saved() || !form.saved()->changed)
        return false;
    Editing editing(windows, parent.mainWindow());
    family ? editing.edits().SetFamChange(owner) : editing.edits().SetIndiChange(owner);
    // An event can alter the years shown in the owner's list line. The list is redrawn only if
    // they did change, the panels after every changed event.
    const bool years = RefreshLineYears(windows.editor.display,
                                        family ? ListKind::Families : ListKind::Individuals, owner);
    if (family)
        FollowMarriageEvents(store, owner);
    if (WeaveMainWindow* main = editing.main()) {
        if (years)
            main->recordList()->ShowIndiGrid(false);
        main->recordPanels()->reload();
    }
    return true;
}

bool EditMedia(const EditorWindows& windows, StackedDialog& parent, EditScope* scope, Row media)
{
    const SlotTables& t = windows.editor.store.active();
    if (!t.MediaRecords.holds(media))
        return false;
    // A copy, not a reference: the window edits this very row, and FollowMediaItemEdit needs the
    // state from before to see what changed.
    const MediaRecord before = t.MediaRecords[media];
    MediaItemWindow item(windows, parent.mainWindow(), media, scope, &parent);
    parent.showChild(item);
    Editing editing(windows, parent.mainWindow());
    const bool changed = FollowMediaItemEdit(editing.edits(), media, before, item.dialogValue());
    if (changed && editing.main())
        editing.main()->recordPanels()->reload();
    return changed;
}

// The submitter and submission dialogs, which their own code registers; they nest in a scope,
// the opener's or one of this edit's own.
bool EditThroughOpener(const EditorWindows& windows, StackedDialog& parent, EditScope* scope,
                       EditableRecord kind, Row row)
{
    // Must come first, since it proves that windows.dialogs and the callback exist; both are used
    // below without a further test.
    if (!CanEditListedRecord(windows, kind))
        return false;
    const SlotTables& t = windows.editor.store.active();
    if (kind == EditableRecord::Submitter && !t.SubmRecords.holds(row))
        return false;
    std::optional<EditScope> own;
    // The callbacks take the scope by reference, so one has to exist. A scope made here has no
    // outer owner to finish it and is committed below; the opener's scope is left for the opener
    // to settle.
    if (!scope)
        scope = &own.emplace(windows.editor.store);
    bool changed = false;
    if (kind == EditableRecord::Submitter) {
        const SubmRecord before = t.SubmRecords[row];
        windows.dialogs->submitter(parent, *scope, row, 0);
        // The submitter callback's result is not used, so the record is compared with its copy;
        // the submission callback reports a change itself.
        changed = !FieldsEqual(before, t.SubmRecords[row], 0);
    } else {
        changed = windows.dialogs->submission(parent, *scope);
    }
    if (own)
        own->commit();
    return changed;
}

// Opens the dialog over the row of the table and tells whether the row came back different.
template <class R, class Open> bool EditRow(const RecordTable<R>& table, Row row, Open&& open)
{
    if (!table.holds(row))
        return false;
    const R before = table[row];
    open(table[row].Id.toString());
    return !FieldsEqual(before, table[row], 0);
}

} // namespace

// Submitters and submissions can be edited only when their callback has been registered; the other
// kinds have their dialogs built in this code.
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
        return EditRow(t.SourceRecords, row, [&](const QString& id) {
            SourceEditorDialog editor(windows, mainWindow, scope, id, &parent);
            parent.showChild(editor);
        });
    case EditableRecord::Note:
        return EditRow(t.NoteRecords, row, [&](const QString& id) {
            NoteEditorSetup setup;
            setup.openerKind = 6; // a shared note chosen from a list
            setup.dialogValue = id;
            // The note editor takes the outer scope through its setup, not as a constructor
            // argument as the source editor does.
            setup.parentScope = scope;
            NoteEditor editor(windows, mainWindow, std::move(setup), &parent);
            parent.showChild(editor);
        });
    case EditableRecord::Repository:
        return EditRow(t.RepoRecords, row, [&](const QString& id) {
            // Lives until showChild has returned, so the RecordEditing lent to the dialog stays
            // valid even when it is the helper's own.
            Editing editing(windows, mainWindow);
            RepositoryDialog editor(windows, mainWindow, editing.edits(), id, {}, scope, &parent);
            parent.showChild(editor);
        });
    case EditableRecord::Submitter:
    case EditableRecord::Submission:
        return EditThroughOpener(windows, parent, scope, kind, row);
    }
    return false;
}

} // namespace rw
