/*
 * Moves one personal name between its record and the editor's boxes, and stores an individual's
 * ordered list of names. SaveName does not touch the owner's list, so a new name is listed only
 * once StoreNameList gets the row that SaveName returned. HoldNames has to run before the list is
 * edited, because StoreNameList compares with what it held. Both writers raise the names flag and
 * mark the owner only when something changed.
 */
#include "edit/NameEdits.h"

#include "edit/BackRefUpkeep.h"
#include "gedcom/writer/WriteRecords.h"
#include "store/ChangeTests.h"

namespace rw {

NameFields NameFieldsOf(const NameRecord& name)
{
    NameFields f;
    f.parts = {name.Rare->Prefix.toString(),   name.Given.toString(),
               name.Rare->Nickname.toString(), name.Rare->SurnamePrefix.toString(),
               name.Surname.toString(),        name.Rare->Suffix.toString()};
    f.noteRows = name.NoteRows.toString();
    f.citeRows = name.CiteRows.toString();
    return f;
}

QString NameListText(const NameRecord& name)
{
    QString text;
    for (const Text* part : {&name.Rare->Prefix, &name.Given, &name.Rare->SurnamePrefix,
                             &name.Surname, &name.Rare->Suffix}) {
        // Empty parts add no blank: given "Anna" and surname "Berg" alone give "Anna Berg".
        if (!part->isEmpty())
            text += part->toString() + u' ';
    }
    return text.trimmed();
}

NameSave SaveName(RecordEditing& edits, Row nameRow, QStringView ownerId, const NameFields& fields,
                  const NewIndiSex* sex)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    if (HasNameDelimiter(fields.parts))
        return {};
    const bool isNew = !t.NameRecords.holds(nameRow);
    NameSave result;
    result.row = isNew ? t.NameRecords.append() : nameRow;
    NameRecord& name = t.NameRecords[result.row];
    // Copied before the fields are overwritten, as EditedNameValue and the comparison further down
    // need the old values.
    const NameRecord before = name;
    name.Rare.set(&NameRare::Prefix, fields.parts.prefix);
    name.Given = fields.parts.given;
    name.Rare.set(&NameRare::Nickname, fields.parts.nickname);
    name.Rare.set(&NameRare::SurnamePrefix, fields.parts.surnamePrefix);
    name.Surname = fields.parts.surname;
    name.Rare.set(&NameRare::Suffix, fields.parts.suffix);
    // Has to follow the part assignments, since both helpers read the record with its new parts.
    name.Rare.set(&NameRare::NameValue, isNew ? MakeNameRec(name) : EditedNameValue(before, name));
    name.NoteRows = fields.noteRows;
    name.CiteRows = fields.citeRows;

    const Row owner = store.GetITableInd(ownerId);
    bool sexChanged = false;
    if (sex && t.IndiRecords.holds(owner)) {
        Text& stored = t.IndiRecords[owner].Sex;
        // Compared before the assignment, or a new sex would go unnoticed.
        sexChanged = stored.view() != sex->code;
        stored = sex->code;
    }
    result.changed = isNew || sexChanged || !UserFieldsEqual(before, name);
    if (result.changed) {
        store.changes().flag(ChangeKind::PersonalNames) = true;
        edits.RefreshListLine(owner);
        edits.SetIndiChange(owner);
    }
    return result;
}

HeldNames HoldNames(RecordStore& store, Row indi)
{
    SlotTables& t = store.active();
    if (!t.IndiRecords.holds(indi))
        return {indi, {}, {}};
    return HoldParts(t.NameRecords, indi, t.IndiRecords[indi].NameRows.view());
}

bool StoreNameList(RecordEditing& edits, const HeldNames& held, const QList<Row>& rows)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    if (!t.IndiRecords.holds(held.owner))
        return false;
    const auto setList = [&](QString list) { t.IndiRecords[held.owner].NameRows = list; };
    const bool changed = RelistParts(
        t.NameRecords, EntryText(IndiRecord::Letter, held.owner).view(), setList, held, rows);
    // Outside the test for a change, so the line is rebuilt even when the list compares equal.
    edits.RefreshListLine(held.owner);
    if (changed) {
        store.changes().flag(ChangeKind::PersonalNames) = true;
        edits.SetIndiChange(held.owner);
    }
    return changed;
}

} // namespace rw
