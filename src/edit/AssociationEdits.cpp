/*
 * Maintains an individual's associations together with the inverse association that the other
 * individual may hold. An association row is listed in its owner's AssoRows and carries a back
 * entry for that owner; ListAssoc and UnlistAssoc change both sides at once. HoldAssocs notes the
 * owner's present list, SaveAssociation and RemoveAssociation edit rows and inverses, and
 * StoreAssociations finally writes the owner's list and marks the individuals changed.
 * SaveAssociation does not list a new row with its owner, so the row belongs to nobody until
 * StoreAssociations receives it.
 */
#include "edit/AssociationEdits.h"

#include "display/RecordLabels.h"
#include "edit/BackRefUpkeep.h"
#include "store/ChangeTests.h"

namespace rw {

namespace {

// Appends the association to the individual's list, the individual becoming its owner.
void ListAssoc(SlotTables& t, Row indi, Row assoc)
{
    AppendListEntry(t.IndiRecords[indi].Rare.edit().AssoRows, assoc);
    EnterBackEntry(t.AssoRecords[assoc], EntryText(IndiRecord::Letter, indi).view());
}

void UnlistAssoc(SlotTables& t, Row indi, Row assoc)
{
    IndiRecord& person = t.IndiRecords[indi];
    // The list holds row numbers as text, hence the conversion. The back entry goes with it, or
    // the association would still name an owner that no longer lists it.
    person.Rare.set(&IndiRare::AssoRows,
                    RemoveFromList(person.Rare->AssoRows.view(), QString::number(assoc)));
    ReleaseBackEntry(t.AssoRecords[assoc], EntryText(IndiRecord::Letter, indi).view());
}

void AddTouched(QList<Row>& touched, Row indi)
{
    // Row 0 stands for no individual, and one touched twice is entered once.
    if (indi >= 1 && !touched.contains(indi))
        touched.append(indi);
}

} // namespace

int AssocKindIndex(QStringView type)
{
    for (int i = 0; i < 8; ++i)
        if (type == QLatin1StringView(AssocKinds[i]))
            return i;
    // An empty or unknown type also gives 0, so it is treated as an association with an
    // individual.
    return 0;
}

bool IsIndividualAssoc(const AssoRecord& asso)
{
    return AssocKindIndex(asso.AssocType.view()) == 0;
}

InverseAssoc FindInverse(RecordStore& store, Row owner, QStringView associateId)
{
    SlotTables& t = store.active();
    InverseAssoc found;
    const Row other = associateId.isEmpty() ? 0 : store.GetITableInd(associateId);
    // An association of an individual with itself has no inverse.
    if (!t.IndiRecords.holds(other) || other == owner || !t.IndiRecords.holds(owner))
        return found;
    const Text& ownerId = t.IndiRecords[owner].Id;
    ForEachListedRow(t.IndiRecords[other].Rare->AssoRows.view(), t.AssoRecords.count(), [&](Row a) {
        // The first match in the list's order is kept; the row test stops later ones from
        // replacing it.
        if (found.row == 0 && t.AssoRecords[a].AssocId == ownerId) {
            found.row = a;
            found.owner = other;
            found.relation = t.AssoRecords[a].Relation.toString();
        }
    });
    return found;
}

AssocSave SaveAssociation(RecordEditing& edits, Row owner, Row assocRow, const AssocFields& fields)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    AssocSave result;
    const bool isNew = !t.AssoRecords.holds(assocRow);
    result.row = isNew ? t.AssoRecords.append() : assocRow;
    AssoRecord& asso = t.AssoRecords[result.row];
    // This must be a copy: the fields are overwritten below, while the change test needs the old
    // values.
    const AssoRecord before = asso;
    // The inverse is looked for where the association pointed before this edit.
    const InverseAssoc inverse = (!isNew && IsIndividualAssoc(before))
                                     ? FindInverse(store, owner, before.AssocId.view())
                                     : InverseAssoc{};
    asso.AssocId = fields.assocId;
    asso.AssocType = fields.type;
    asso.Relation = fields.relation;
    asso.NoteRows = fields.noteRows;
    asso.CiteRows = fields.citeRows;
    result.changed = isNew || !UserFieldsEqual(before, asso);
    if (result.changed)
        store.changes().flag(ChangeKind::Associations) = true;

    const Row associate = fields.assocId.isEmpty() ? 0 : store.GetITableInd(fields.assocId);
    // Only another, live individual can carry an inverse; without one, or without an inverse
    // relation, the work ends here.
    const bool resolved = AssocKindIndex(fields.type) == 0 && t.IndiRecords.holds(associate) &&
                          associate != owner && !t.IndiRecords[associate].Deleted;
    if (!resolved || fields.inverse.isEmpty())
        return result;
    Row inverseRow = inverse.row;
    // If the association moves from individual 2 to individual 5, its inverse row leaves the list
    // of 2 and joins that of 5, and both count as touched. The inverse's own AssocId still names
    // the owner, so it needs no change.
    if (inverseRow && inverse.owner != associate) {
        // The associate changed: the inverse goes with the association.
        UnlistAssoc(t, inverse.owner, inverseRow);
        ListAssoc(t, associate, inverseRow);
        AddTouched(result.touched, inverse.owner);
        AddTouched(result.touched, associate);
    }
    if (!inverseRow) {
        // The associate may already list an association back to the owner; using that one avoids a
        // second inverse.
        const InverseAssoc existing = FindInverse(store, owner, t.IndiRecords[associate].Id.view());
        inverseRow = existing.row;
    }
    if (!inverseRow) {
        inverseRow = t.AssoRecords.append();
        AssoRecord& back = t.AssoRecords[inverseRow];
        back.AssocId = t.IndiRecords[owner].Id;
        back.AssocType = QStringLiteral("INDI");
        ListAssoc(t, associate, inverseRow);
        store.changes().flag(ChangeKind::Associations) = true;
    }
    AssoRecord& back = t.AssoRecords[inverseRow];
    // A newly appended inverse has no relation yet, and fields.inverse is not empty here, so it
    // always passes this test and its owner is entered as touched.
    if (back.Relation.view() != fields.inverse) {
        back.Relation = fields.inverse;
        AddTouched(result.touched, associate);
        store.changes().flag(ChangeKind::Associations) = true;
    }
    return result;
}

Row RemoveAssociation(RecordEditing& edits, Row owner, Row assocRow)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    if (!t.AssoRecords.holds(assocRow))
        return 0;
    AssoRecord& asso = t.AssoRecords[assocRow];
    Row associate = 0;
    if (IsIndividualAssoc(asso)) {
        // The inverse is found through AssocId, so this must happen before the identifier is
        // cleared below.
        const InverseAssoc inverse = FindInverse(store, owner, asso.AssocId.view());
        if (inverse.row) {
            UnlistAssoc(t, inverse.owner, inverse.row);
            associate = inverse.owner;
        }
    }
    // The row itself stays in the table and in the owner's list; the list changes only through
    // StoreAssociations. The caller gets the individual who lost the inverse, or 0.
    asso.AssocId.clear();
    return associate;
}

HeldAssocs HoldAssocs(RecordStore& store, Row owner)
{
    SlotTables& t = store.active();
    // An owner that is not held gives an empty result, which StoreAssociations then refuses.
    if (!t.IndiRecords.holds(owner))
        return {owner, {}, {}};
    return HoldParts(t.AssoRecords, owner, t.IndiRecords[owner].Rare->AssoRows.view());
}

bool StoreAssociations(RecordEditing& edits, const HeldAssocs& held, const QList<Row>& rows,
                       const QList<Row>& touched)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    if (!t.IndiRecords.holds(held.owner))
        return false;
    const auto setList = [&](QString list) {
        t.IndiRecords[held.owner].Rare.set(&IndiRare::AssoRows, std::move(list));
    };
    const bool changed = RelistParts(
        t.AssoRecords, EntryText(IndiRecord::Letter, held.owner).view(), setList, held, rows);
    if (changed)
        edits.MarkAnalysisStale();
    bool marked = false;
    for (Row indi : touched) {
        // The owner is left out here because it is marked once below.
        if (indi != held.owner && t.IndiRecords.holds(indi)) {
            edits.SetIndiChange(indi);
            marked = true;
        }
    }
    // A touched associate is enough to mark the owner too, even if the owner's own list is
    // unchanged.
    if (changed || marked) {
        store.changes().flag(ChangeKind::Associations) = true;
        edits.SetIndiChange(held.owner);
    }
    return changed || marked;
}

QString AssociateText(DisplayContext& d, const AssoRecord& asso)
{
    RecordStore& store = d.store();
    SlotTables& t = store.active();
    const QStringView id = asso.AssocId.view();
    // The case numbers are positions in AssocKinds, so the two must be kept in step.
    switch (AssocKindIndex(asso.AssocType.view())) {
    case 1:
        return GetFamName(d, store.GetFTableInd(id), IdMode::Always);
    case 2: {
        const Row s = store.GetSTableInd(id);
        return t.SourceRecords.holds(s) ? t.SourceRecords[s].Title.toString() : QString();
    }
    case 3: {
        const Row r = store.GetRTableInd(id);
        return t.RepoRecords.holds(r) ? t.RepoRecords[r].Name.toString() : QString();
    }
    case 4: {
        const Row n = store.GetNTableInd(id);
        return t.NoteRecords.holds(n) ? t.NoteRecords[n].Text.toString() : QString();
    }
    case 5: {
        const Row m = store.GetOTableInd(id);
        return t.MediaRecords.holds(m) ? t.MediaRecords[m].Title.toString() : QString();
    }
    case 6:
        // Submitters are searched row by row for the identifier; the first match gives the name.
        for (Row s = 1; s <= t.SubmRecords.count(); ++s)
            if (t.SubmRecords[s].Id.view() == id)
                return t.SubmRecords[s].Name.toString();
        return {};
    // A submission shows only the translated word, whatever its identifier.
    case 7:
        return d.GuiStr(QStringLiteral("Submission"));
    default:
        return GetName(d, store.GetITableInd(id), IdMode::Always);
    }
}

} // namespace rw
