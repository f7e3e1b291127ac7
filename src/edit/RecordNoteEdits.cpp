/*
 * Edits a list of note rows in memory and holds back the owner's bookkeeping until the end. The
 * constructor splits the owner's list into rows_ and keeps a snapshot of the private notes; the
 * edit methods change rows_ and log what came and went in attached_ and detached_. finish turns
 * those logs into back entries, rebuilds the list text and decides whether anything changed.
 * Copying a note is the exception, since it appends a real record to the store at once.
 */
#include "edit/RecordNoteEdits.h"

#include "core/FieldSeparators.h"
#include "edit/BackRefUpkeep.h"
#include "store/ChangeMarks.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>

namespace rw {

bool IsPrivateNote(const NoteRecord& note)
{
    return note.Id.view().contains(ListSep);
}

RecordNotes::RecordNotes(RecordStore& store, const QString& list, QString ownerKey)
    : store_(store), listAtOpen_(list), ownerKey_(std::move(ownerKey))
{
    const RecordTable<NoteRecord>& notes = store_.active().NoteRecords;
    ForEachListedRow(list, notes.count(), [&](Row r) {
        rows_.push_back(r);
        // A private note can be edited while its row stays in the list, so its text and citations
        // are copied here for finish to compare; the list alone would not show such an edit.
        if (IsPrivateNote(notes[r]))
            held_.push_back({r, notes[r].Text, notes[r].CiteRows});
    });
}

const NoteRecord& RecordNotes::note(size_t index) const
{
    return store_.active().NoteRecords[rows_.at(index)];
}

void RecordNotes::attach(Row note)
{
    if (!store_.active().NoteRecords.holds(note))
        return;
    rows_.push_back(note);
    attached_.push_back(note);
}

void RecordNotes::remove(size_t index)
{
    const Row row = rows_.at(index);
    detached_.push_back(row);
    removedRows_ = AddIfAbsent(removedRows_, QString::number(row));
    rows_.erase(rows_.begin() + qsizetype(index));
}

bool RecordNotes::move(size_t index, int delta)
{
    // Signed arithmetic lets index 0 with delta -1 give -1, which the next test refuses, instead
    // of wrapping to a huge unsigned value.
    const qsizetype to = qsizetype(index) + delta;
    if (index >= rows_.size() || to < 0 || to >= qsizetype(rows_.size()) || std::abs(delta) != 1)
        return false;
    std::swap(rows_[index], rows_[size_t(to)]);
    return true;
}

void RecordNotes::replace(size_t index, Row note)
{
    if (!store_.active().NoteRecords.holds(note) || rows_.at(index) == note)
        return;
    detached_.push_back(rows_[index]);
    attached_.push_back(note);
    rows_[index] = note;
}

Row RecordNotes::copyNote(size_t index, bool toLibrary)
{
    const Row from = rows_.at(index);
    RecordTable<NoteRecord>& notes = store_.active().NoteRecords;
    // The source is copied by value before append, so nothing depends on a reference into a table
    // that is growing.
    const NoteRecord copy = notes[from];
    const Row row = notes.append();
    notes[row] = copy;
    // BackRefs, ChanRow and RecordNumber stay with the original; the copy gets this owner as a
    // referrer when finish handles attached_.
    notes[row].BackRefs.clear();
    notes[row].ChanRow = 0;
    notes[row].RecordNumber.clear();
    const QString id = store_.NewRecordId(toLibrary ? HighIdNums::Note : HighIdNums::PrivateNote);
    notes[row].Id = id;
    store_.AddToNTable(id, row);
    detached_.push_back(from);
    attached_.push_back(row);
    rows_[index] = row;
    return row;
}

Row RecordNotes::transferToLibrary(size_t index)
{
    return copyNote(index, true);
}

Row RecordNotes::copyAsPrivate(size_t index)
{
    return copyNote(index, false);
}

RecordNotes::Outcome RecordNotes::finish(ProjectState& project)
{
    RecordTable<NoteRecord>& notes = store_.active().NoteRecords;
    const QString entry = ListSep + ownerKey_;
    for (const Row r : attached_)
        EnterBackEntry(notes[r], entry);
    for (const Row r : detached_)
        ReleaseBackEntry(notes[r], entry);
    attached_.clear();
    detached_.clear();
    Outcome out;
    for (const Row r : rows_)
        AppendListEntry(out.list, r);
    // The comparison is of text, so order counts: rows 4 and 9 swapped to 9 and 4 are a change
    // though no note came or went.
    out.changed = out.list != listAtOpen_;
    // A private note is written with the record: its text and citations are the record's too.
    for (const Held& h : held_)
        if (notes.holds(h.row) && (notes[h.row].Text.view() != h.text.view() ||
                                   notes[h.row].CiteRows.view() != h.cites.view()))
            out.changed = true;
    if (out.changed) {
        ChangeTracking& changes = store_.changes();
        changes.flag(ChangeKind::Notes) = true;
        ForEachListEntry(removedRows_, [&](QStringView row, int) {
            changes.NoteChangeList = AddIfAbsent(changes.NoteChangeList.view(), row);
            return true;
        });
        markChanged(project);
    }
    return out;
}

} // namespace rw
