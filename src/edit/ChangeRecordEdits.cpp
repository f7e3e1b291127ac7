/*
 * Translates between the restriction list's positions and the stored word, and writes the dialogs'
 * notes and restriction into the store. An owner's letter and row are first resolved to pointers
 * into its table row, which the lookup and the edit both work through. The edit then runs in a
 * fixed order: restriction, change record, notes, time stamp. The order matters because marking an
 * owner changed can already give it the change record that the notes need.
 */
#include "edit/ChangeRecordEdits.h"

#include "dates/ChangeStamps.h"
#include "edit/BackRefUpkeep.h"
#include "edit/RecordEdits.h"
#include "store/ChangeMarks.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

// The order fixes the list positions: 0 stores nothing, 1 to 3 store the word in lower case.
// RestrictionOfChoice takes 4 as the first position after these words, so the two change together.
constexpr const char* RestrictionWords[] = {"None", "Locked", "Private", "Confidential"};

// The change-record field and restriction of an owner; null when the owner is not in its table.
struct OwnerFields {
    qint32* chanRow = nullptr;
    Text* restriction = nullptr;
};

template <class R> OwnerFields FieldsIn(RecordTable<R>& table, Row row)
{
    OwnerFields fields;
    if (!table.holds(row))
        return fields;
    fields.chanRow = &table[row].ChanRow;
    if constexpr (requires { table[row].Restriction; })
        fields.restriction = &table[row].Restriction;
    return fields;
}

// An unknown letter gives the same null fields as a missing row, so callers test chanRow alone for
// both.
OwnerFields FieldsOf(SlotTables& t, ChangeOwner owner)
{
    switch (owner.letter) {
    case IndiRecord::Letter:
        return FieldsIn(t.IndiRecords, owner.row);
    case FamRecord::Letter:
        return FieldsIn(t.FamRecords, owner.row);
    case SourceRecord::Letter:
        return FieldsIn(t.SourceRecords, owner.row);
    case RepoRecord::Letter:
        return FieldsIn(t.RepoRecords, owner.row);
    case NoteRecord::Letter:
        return FieldsIn(t.NoteRecords, owner.row);
    case SubmRecord::Letter:
        return FieldsIn(t.SubmRecords, owner.row);
    default:
        return {};
    }
}

} // namespace

qint32 ChangeRowOf(SlotTables& t, ChangeOwner owner)
{
    const OwnerFields fields = FieldsOf(t, owner);
    return fields.chanRow ? *fields.chanRow : 0;
}

namespace {

// The notes of a change record name it back: the old list's entries go, the new list's come.
void RelinkChangeNotes(SlotTables& t, Row change, QStringView oldRows, QStringView newRows)
{
    // A note on both lists loses its entry and gets it back, so it is not listed twice.
    const EntryText entry(ChanRecord::Letter, change);
    ForEachListedRow(oldRows, t.NoteRecords.count(),
                     [&](Row note) { ReleaseBackEntry(t.NoteRecords[note], entry.view()); });
    ForEachListedRow(newRows, t.NoteRecords.count(),
                     [&](Row note) { EnterBackEntry(t.NoteRecords[note], entry.view()); });
}

} // namespace

RestrictionChoices RestrictionChoicesFor(QStringView stored)
{
    RestrictionChoices choices;
    for (const char* word : RestrictionWords)
        choices.tags.append(QString::fromLatin1(word));
    if (stored.isEmpty())
        return choices;
    // A stored "PRIVATE" selects position 2 and adds no item; a word that matches none becomes
    // position 4.
    for (int i = 0; i < choices.tags.size(); ++i)
        if (stored.compare(choices.tags[i], Qt::CaseInsensitive) == 0) {
            choices.selected = i;
            return choices;
        }
    choices.tags.append(stored.toString());
    choices.selected = int(choices.tags.size()) - 1;
    return choices;
}

QString RestrictionOfChoice(const RestrictionChoices& choices, int chosen)
{
    // A position of -1, as a list without a selection reports, stores nothing, like None.
    if (chosen <= 0 || chosen >= choices.tags.size())
        return {};
    if (chosen >= 4)
        return choices.tags[chosen];
    return choices.tags[chosen].toLower();
}

ChangeRecordOutcome ApplyChangeRecordEdit(RecordEditing& editing, ChangeOwner owner,
                                          const ChangeRecordEdit& edit)
{
    ChangeRecordOutcome outcome;
    SlotTables& t = editing.store().active();
    OwnerFields fields = FieldsOf(t, owner);
    if (!fields.chanRow)
        return outcome;
    const bool individual = owner.letter == IndiRecord::Letter;
    const bool family = owner.letter == FamRecord::Letter;

    // The restriction first: marking an individual or family changed makes and links its change
    // record, which the notes then join.
    if (edit.setsRestriction && fields.restriction &&
        fields.restriction->view() != edit.restriction) {
        *fields.restriction = Text(edit.restriction);
        outcome.restrictionChanged = true;
        outcome.changed = true;
        if (individual)
            editing.SetIndiChange(owner.row);
        else if (family)
            editing.SetFamChange(owner.row);
        editing.project().ReportDataStale = true;
    }
    RecordTable<ChanRecord>& changes = t.ChanRecords;
    // Read through the pointer again: a change record that the marking above linked is found here,
    // so no second one is made. A row number outside the table counts as having none.
    if (!changes.holds(*fields.chanRow)) {
        // OK on a record without a change record, with nothing changed, says nothing happened:
        // no change record is made for it.
        if (edit.notes.isEmpty())
            return outcome;
        *fields.chanRow = changes.append();
        EnterBackEntry(changes[*fields.chanRow], EntryText(owner.letter, owner.row).view());
        outcome.changed = true;
    }
    const Row row = *fields.chanRow;
    outcome.changeRow = row;
    ChanRecord& change = changes[row];
    if (change.NoteRows.view() != edit.notes) {
        // The old list is read through a view of the field, so this has to run before the field is
        // overwritten.
        RelinkChangeNotes(t, row, change.NoteRows.view(), edit.notes);
        change.NoteRows = Text(edit.notes);
        outcome.changed = true;
    }
    if (outcome.changed) {
        // One reading serves both fields; two readings around midnight could pair the old date
        // with the new time.
        const QDateTime when = editing.now();
        change.ChangeDate = DateOfChange(when.date());
        change.ChangeTime = TimeOfChange(when.time());
        editing.store().changes().flag(ChangeKind::ChangeRecords) = true;
        markChanged(editing.project());
    }
    return outcome;
}

} // namespace rw
