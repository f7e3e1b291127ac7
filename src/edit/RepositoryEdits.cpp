/*
 * Writes the repository dialogs' fields into the store and builds the lines of the repository
 * list. The save functions share one pattern: an unknown row means a new record is appended, a
 * copy of the old state is kept, the fields are written, and a change is reported only if the
 * record is new or its user fields differ. Saving a repository also keeps the place library in
 * step, and saving a citation moves its back entry between repositories.
 */
#include "edit/RepositoryEdits.h"

#include "display/PlaceLabels.h"
#include "edit/BackRefUpkeep.h"
#include "store/BackRefs.h"
#include "store/ChangeTests.h"
#include "store/Libraries.h"

namespace rw {

namespace {

const QString RepoKind = QStringLiteral("O");

// The repository's place: its text and coordinates, its use in the place library and its notes
// and citations.
void StorePlace(DisplayContext& d, Row repo, const RepoFields& fields)
{
    RecordStore& store = d.store();
    SlotTables& t = store.active();
    Row p = t.RepoRecords[repo].PlaceRow;
    if (!t.PlaceDetailRecords.holds(p)) {
        // No place row is made for a repository without place text, notes or citations, so saving
        // an empty form adds nothing.
        const bool needed = !fields.place.isEmpty() || !fields.placeNoteRows.isEmpty() ||
                            !fields.placeCiteRows.isEmpty();
        if (!needed)
            return;
        p = t.PlaceDetailRecords.append();
        t.RepoRecords[repo].PlaceRow = p;
    }
    PlaceDetailRecord& place = t.PlaceDetailRecords[p];
    // The old use is withdrawn before any field changes, because its key is built from the old
    // text and coordinates. A place that did not change is taken out and entered again below.
    if (!place.Place.isEmpty())
        RemoveFromPlaceLibrary(
            store,
            PlaceKey(store, place.Place.view(), place.Latitude.view(), place.Longitude.view()),
            RepoKind, repo);
    if (fields.place.isEmpty()) {
        // The place row keeps its coordinates, notes and citations.
        place.Place.clear();
    } else if (fields.placeHasCoordinates) {
        PlaceRecApply(d, p, fields.place);
    } else {
        // The coordinates of the previous place go with its text, since they would otherwise be
        // read as those of the new one.
        place.Place = fields.place;
        place.Latitude.clear();
        place.Longitude.clear();
    }
    PlaceDetailRecord& stored = t.PlaceDetailRecords[p];
    if (!stored.Place.isEmpty())
        AddToPlaceLibrary(store, stored.Place.toString(), stored.Latitude.toString(),
                          stored.Longitude.toString(), RepoKind, repo);
    stored.NoteRows = fields.placeNoteRows;
    stored.CiteRows = fields.placeCiteRows;
}

} // namespace

RepoSave SaveRepository(RecordEditing& edits, DisplayContext& d, Row repoRow,
                        const RepoFields& fields)
{
    RecordStore& store = edits.store();
    // edits and d must work on the same store: the row made here through edits is then used by
    // StorePlace through d.
    SlotTables& t = store.active();
    RepoSave result;
    const bool isNew = !t.RepoRecords.holds(repoRow);
    if (isNew) {
        result.row = t.RepoRecords.append();
        t.RepoRecords[result.row].Id = store.NewRecordId(HighIdNums::Repository);
        store.AddToRTable(t.RepoRecords[result.row].Id.view(), result.row);
    } else {
        result.row = repoRow;
    }
    const Row r = result.row;
    // This has to be a copy taken before the first field is written; a reference would compare the
    // record with itself and find no change.
    const RepoRecord before = t.RepoRecords[r];
    t.RepoRecords[r].Name = fields.name;
    StorePlace(d, r, fields);

    RepoRecord& repo = t.RepoRecords[r];
    repo.AddrRow = StoreAddressLine(t, fields.addrRow, fields.address);
    repo.NoteRows = fields.noteRows;
    // A change record already in place is not replaced, and a row number from the fields that
    // leads nowhere is not linked.
    if (!t.ChanRecords.holds(repo.ChanRow) && t.ChanRecords.holds(fields.chanRow)) {
        // The change notes typed for a repository without a change record stay with it.
        repo.ChanRow = fields.chanRow;
        EnterBackEntry(t.ChanRecords[fields.chanRow], EntryText(RepoRecord::Letter, r).view());
    }
    result.changed = isNew || !UserFieldsEqual(before, repo);
    if (result.changed)
        edits.SetRepoChange(r);
    result.id = t.RepoRecords[r].Id.toString();
    return result;
}

// 0 stands for no type, 1 and up for an entry of RepoMediaTypes, and -1 for a type not among them:
// a match at i = 2 gives 3. Case is ignored.
int MediaTypeIndex(QStringView stored)
{
    if (stored.isEmpty())
        return 0;
    for (size_t i = 0; i < RepoMediaTypes.size(); ++i)
        if (stored.compare(QLatin1StringView(RepoMediaTypes[i]), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return -1;
}

RowSave SaveRepoCall(RecordEditing& edits, Row callRow, const QString& callNumber,
                     const QString& mediaType)
{
    RecordStore& store = edits.store();
    RecordTable<RepoCallRecord>& calls = store.active().RepoCallRecords;
    RowSave result;
    const bool isNew = !calls.holds(callRow);
    result.row = isNew ? calls.append() : callRow;
    RepoCallRecord& call = calls[result.row];
    const RepoCallRecord before = call;
    call.CallNumber = callNumber;
    // The standard types are stored in the lower case in which GEDCOM writes them; another type
    // is kept as it came, and so is the stored spelling of the type chosen again.
    if (call.MediaType.view().compare(mediaType, Qt::CaseInsensitive) != 0)
        call.MediaType = MediaTypeIndex(mediaType) > 0 ? mediaType.toLower() : mediaType;
    result.changed = isNew || !UserFieldsEqual(before, call);
    if (result.changed)
        edits.MarkChanged(ChangeKind::RepoCallNumbers);
    return result;
}

RowSave SaveRepoCite(RecordEditing& edits, Row citeRow, const QString& repoId,
                     const QString& noteRows, const QList<Row>& callRows)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    RowSave result;
    const bool isNew = !t.RepoCiteRecords.holds(citeRow);
    result.row = isNew ? t.RepoCiteRecords.append() : citeRow;
    RepoCiteRecord& cite = t.RepoCiteRecords[result.row];
    const RepoCiteRecord before = cite;
    const EntryText entry(RepoCiteRecord::Letter, result.row);
    // The back entry moves only when the repository differs. An empty old id leaves nothing to
    // release, and a new id that finds no repository is still stored below but gets no back entry.
    if (before.RepoId.view() != repoId) {
        const Row oldRepo = store.GetRTableInd(before.RepoId.view());
        if (!before.RepoId.isEmpty() && t.RepoRecords.holds(oldRepo))
            ReleaseBackEntry(t.RepoRecords[oldRepo], entry.view());
        const Row newRepo = store.GetRTableInd(repoId);
        if (!repoId.isEmpty() && t.RepoRecords.holds(newRepo))
            EnterBackEntry(t.RepoRecords[newRepo], entry.view());
    }
    cite.RepoId = repoId;
    cite.NoteRows = noteRows;
    QString calls;
    for (Row c : callRows)
        AppendListEntry(calls, c);
    cite.CallRows = calls;
    result.changed = isNew || !UserFieldsEqual(before, cite);
    if (result.changed)
        edits.MarkChanged(ChangeKind::RepoCitations);
    return result;
}

std::vector<RepoListLine> RepositoryLines(RecordStore& store)
{
    RecordTable<RepoRecord>& repos = store.active().RepoRecords;
    std::vector<RepoListLine> lines;
    lines.reserve(size_t(repos.count()));
    for (Row r = 1; r <= repos.count(); ++r) {
        const RepoRecord& repo = repos[r];
        // Rows without an id are skipped, so an index into lines is not a row number; each line
        // carries its own row.
        if (repo.Id.isEmpty())
            continue;
        lines.push_back({r, repo.Id.toString(), repo.Name.toString(),
                         CountReferences(store, repo.BackRefs.view())});
    }
    return lines;
}

void MarkRepoChoice(RecordEditing& edits, const QString& initialId, const QString& chosenId)
{
    if (initialId == chosenId)
        return;
    RecordStore& store = edits.store();
    ChangeTracking& changes = store.changes();
    // Both sides of the exchange are listed: going from row 2 to row 5 adds 2 and 5, going from
    // row 2 to no repository adds just 2. AddIfAbsent keeps a row from being listed twice.
    for (const QString& id : {initialId, chosenId}) {
        const Row r = id.isEmpty() ? 0 : store.GetRTableInd(id);
        if (r >= 1)
            changes.RepoChangeList = AddIfAbsent(changes.RepoChangeList.view(), QString::number(r));
    }
    edits.MarkChanged(ChangeKind::Repositories);
}

} // namespace rw
