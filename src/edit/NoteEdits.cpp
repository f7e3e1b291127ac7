/*
 * Stores a note from the editor, in the row its identifier names or in a newly appended one.
 * SaveNote compares text and citations with the stored ones before it writes, then links a waiting
 * change record, stamps it and raises the flags. Linking precedes stamping so that the stamp goes
 * to the record just linked.
 */
#include "edit/NoteEdits.h"

#include "core/ProgramError.h"
#include "edit/BackRefUpkeep.h"
#include "edit/RecordEdits.h"
#include "store/ChangeMarks.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

NoteMode NoteModeOf(int openerKind)
{
    switch (openerKind) {
    case 33:
        return NoteMode::Text;
    case 18:
        return NoteMode::Private;
    case 29:
        return NoteMode::Spelling;
    default:
        return NoteMode::Shared;
    }
}

Row NoteRowOf(const RecordStore& store, QStringView id)
{
    if (id.isEmpty())
        return 0;
    const Row row = store.GetNTableInd(id);
    // An index hit that the table does not hold counts as no note.
    return store.active().NoteRecords.holds(row) ? row : 0;
}

namespace {

// Appends an empty note with the next identifier of its kind; the new row.
Row AppendNote(RecordStore& store, NoteMode mode)
{
    SlotTables& tables = store.active();
    const Row row = tables.NoteRecords.append();
    // Only the private mode draws on the private counter; every other mode takes the ordinary one.
    const QString id =
        store.NewRecordId(mode == NoteMode::Private ? HighIdNums::PrivateNote : HighIdNums::Note);
    tables.NoteRecords[row].Id = id;
    // Indexed at once, so that NoteRowOf finds the note by its new identifier.
    store.AddToNTable(id, row);
    return row;
}

} // namespace

NoteSaved SaveNote(RecordStore& store, ProjectState& project, const NoteEdit& edit)
{
    SlotTables& tables = store.active();
    NoteSaved saved;
    const bool isNew = edit.givenId.isEmpty();
    if (!isNew) {
        saved.row = NoteRowOf(store, edit.givenId);
        if (saved.row == 0)
            throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("No note ") + edit.givenId);
    } else {
        saved.row = AppendNote(store, edit.mode);
    }
    NoteRecord& note = tables.NoteRecords[saved.row];
    saved.id = note.Id.toString();
    saved.changed =
        isNew || note.Text.view() != edit.text || note.CiteRows.view() != edit.citations;
    // A change record made through the Last Change frame belongs to the note from now on.
    const bool linkChange = note.ChanRow == 0 && tables.ChanRecords.holds(edit.changeRow);
    if (!saved.changed && !linkChange)
        return saved;
    note.Text = edit.text;
    note.CiteRows = edit.citations;
    if (linkChange) {
        note.ChanRow = edit.changeRow;
        EnterBackEntry(tables.ChanRecords[edit.changeRow],
                       EntryText(NoteRecord::Letter, saved.row).view());
    }
    // A link alone gets no stamp and no reload flag, yet still marks the project changed below.
    if (saved.changed) {
        StampChangeRecord(store, note.ChanRow, NoteRecord::Letter, saved.row, edit.when);
        ChangeTracking& changes = store.changes();
        changes.flag(ChangeKind::Notes) = true;
        changes.NoteChangeList =
            AddIfAbsent(changes.NoteChangeList.view(), QString::number(saved.row));
    }
    markChanged(project);
    return saved;
}

} // namespace rw
