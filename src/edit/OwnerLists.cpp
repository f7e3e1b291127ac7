/*
 * Reads and writes the reference lists that records keep, addressed by an owner key of one letter
 * and a row number, or by the bare row for place details. OwnerOf resolves keys of individuals and
 * families for citations and media, while NoteRowsOf resolves the wider set of records that keep
 * notes. Both ask the table whether it holds the row before using it. StoreOwnerCitations alone
 * also marks the owner changed; the other writers leave marking to their callers.
 */
#include "edit/OwnerLists.h"

#include "edit/RecordEdits.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

// A resolved key: the table it means and the row in it.
struct Owner {
    bool family = false;
    Row row = 0;
};

// The first letter picks the table and the rest is the row, so "E7" gives family true and row 7. A
// rest that is not a number converts to 0 and has to pass the same holds test as any other row.
std::optional<Owner> OwnerOf(const RecordStore& store, const QString& ownerKey)
{
    // A key needs a letter and at least one digit; this also keeps front() off an empty string.
    if (ownerKey.size() < 2)
        return std::nullopt;
    const Owner owner{ownerKey.front() == FamRecord::Letter, ownerKey.mid(1).toInt()};
    if (!owner.family && ownerKey.front() != IndiRecord::Letter)
        return std::nullopt;
    const SlotTables& t = store.active();
    if (owner.family ? !t.FamRecords.holds(owner.row) : !t.IndiRecords.holds(owner.row))
        return std::nullopt;
    return owner;
}

// Gives a pointer to member, so one choice of list serves both record types: for FamRecord,
// Citations yields &FamRecord::CiteRows.
template <class R> Text R::*FieldOf(OwnerList which)
{
    return which == OwnerList::Citations ? &R::CiteRows : &R::MediaRows;
}

// The note list field of the record an owner key names; null when there is none.
template <class Tables>
auto NoteRowsOf(Tables& t, QStringView ownerKey) -> decltype(&t.IndiRecords[1].NoteRows)
{
    if (ownerKey.size() < 2)
        return nullptr;
    const Row row = ownerKey.sliced(1).toInt();
    using Field = decltype(&t.IndiRecords[1].NoteRows);
    // Field follows the constness of Tables, and its decltype is not evaluated, so row 1 need not
    // exist. A table passed in here must have a NoteRows of the same type, or its address would
    // not convert.
    auto field = [row](auto& table) -> Field {
        return table.holds(row) ? &table[row].NoteRows : nullptr;
    };
    // A further kind of record becomes reachable by key only through a case here.
    switch (ownerKey[0].unicode()) {
    case IndiRecord::Letter:
        return field(t.IndiRecords);
    case FamRecord::Letter:
        return field(t.FamRecords);
    case FamsLinkRecord::Letter:
        return field(t.FamsLinkRecords);
    case FamcLinkRecord::Letter:
        return field(t.FamcLinkRecords);
    case AssoRecord::Letter:
        return field(t.AssoRecords);
    case NameRecord::Letter:
        return field(t.NameRecords);
    case EventRecord::Letter:
        return field(t.EventRecords);
    case PlaceDetailRecord::Letter:
        return field(t.PlaceDetailRecords);
    case SourceRecord::Letter:
        return field(t.SourceRecords);
    case SourceDataRecord::Letter:
        return field(t.SourceDataRecords);
    case RepoRecord::Letter:
        return field(t.RepoRecords);
    case RepoCiteRecord::Letter:
        return field(t.RepoCiteRecords);
    case CiteRecord::Letter:
        return field(t.CiteRecords);
    case MediaRecord::Letter:
        return field(t.MediaRecords);
    case ChanRecord::Letter:
        return field(t.ChanRecords);
    default:
        return nullptr;
    }
}

} // namespace

std::optional<QString> ReadOwnerList(const RecordStore& store, const QString& ownerKey,
                                     OwnerList which)
{
    const std::optional<Owner> owner = OwnerOf(store, ownerKey);
    if (!owner)
        return std::nullopt;
    const SlotTables& t = store.active();
    return owner->family ? (t.FamRecords[owner->row].*FieldOf<FamRecord>(which)).toString()
                         : (t.IndiRecords[owner->row].*FieldOf<IndiRecord>(which)).toString();
}

bool StoreOwnerList(RecordStore& store, const QString& ownerKey, OwnerList which,
                    const QString& list)
{
    const std::optional<Owner> owner = OwnerOf(store, ownerKey);
    if (!owner)
        return false;
    SlotTables& t = store.active();
    if (owner->family)
        t.FamRecords[owner->row].*FieldOf<FamRecord>(which) = list;
    else
        t.IndiRecords[owner->row].*FieldOf<IndiRecord>(which) = list;
    return true;
}

std::optional<QString> ReadOwnerNotes(const RecordStore& store, const QString& ownerKey)
{
    const Text* field = NoteRowsOf(store.active(), ownerKey);
    // An owner without notes gives an empty string, which differs from nullopt for a key that
    // names no record.
    return field ? std::optional<QString>(field->toString()) : std::nullopt;
}

bool StoreOwnerNotes(RecordStore& store, const QString& ownerKey, const QString& notes)
{
    Text* field = NoteRowsOf(store.active(), ownerKey);
    if (!field)
        return false;
    *field = notes;
    return true;
}

// The new row is linked to nothing here, so the caller has to keep the returned number: asking
// twice with a row that is not held appends two records.
Row PlaceDetailRow(RecordStore& store, Row row)
{
    RecordTable<PlaceDetailRecord>& places = store.active().PlaceDetailRecords;
    return places.holds(row) ? row : places.append();
}

// A row that is not held is passed over silently, so a new place needs the row from PlaceDetailRow
// first.
void StorePlaceDetailNotes(RecordStore& store, Row row, const QString& notes)
{
    if (store.active().PlaceDetailRecords.holds(row))
        store.active().PlaceDetailRecords[row].NoteRows = notes;
}

void StorePlaceDetailCitations(RecordStore& store, Row row, const QString& citations)
{
    if (store.active().PlaceDetailRecords.holds(row))
        store.active().PlaceDetailRecords[row].CiteRows = citations;
}

void StoreOwnerCitations(RecordEditing& edits, const QString& ownerKey, const QString& list,
                         bool changed)
{
    const std::optional<Owner> owner = OwnerOf(edits.store(), ownerKey);
    if (!owner)
        return;
    StoreOwnerList(edits.store(), ownerKey, OwnerList::Citations, list);
    // The list is stored either way; the flag decides only whether the owner and the sources are
    // marked.
    if (!changed)
        return;
    if (owner->family)
        edits.SetFamChange(owner->row);
    else
        edits.SetIndiChange(owner->row);
    edits.MarkChanged(ChangeKind::Sources);
}

} // namespace rw
