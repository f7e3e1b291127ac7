/*
 * Collects marks for records to delete and carries them all out in one call. mark admits live rows
 * only; apply gathers the rows and ids of the marked notes, sources, repositories and submitters,
 * strips the pointers to them from the records in the store's tables, and only then empties the
 * rows. The rows emptied feed the change lists and flags. Families take another path, through the
 * editor's own deletion, after the rest is done.
 */
#include "edit/RecordRemovals.h"

#include "edit/BackRefUpkeep.h"
#include "edit/RecordEdits.h"
#include "store/ChangeMarks.h"
#include "store/FieldList.h"
#include "store/ProjectFiles.h"
#include "store/RefLists.h"
#include "store/References.h"

#include <QSet>

#include <type_traits>

namespace rw {

namespace {

// The records of one kind being removed: their rows and identifiers.
struct Doomed {
    std::set<Row> rows;
    QSet<QString> ids;

    bool names(Row row) const { return rows.count(row) > 0; }
    // An empty id never matches, so a blank reference field is not taken for a pointer to a
    // removed record.
    bool names(QStringView id) const { return !id.isEmpty() && ids.contains(id.toString()); }
};

// The removals by target type.
struct DoomedSets {
    Doomed notes, sources, repositories, submitters;

    // Picks the set for a record type at compile time; nullptr tells DropPointers that records of
    // type T are not removed this way, as with families.
    template <class T> const Doomed* of() const
    {
        if constexpr (std::is_same_v<T, NoteRecord>)
            return &notes;
        else if constexpr (std::is_same_v<T, SourceRecord>)
            return &sources;
        else if constexpr (std::is_same_v<T, RepoRecord>)
            return &repositories;
        else if constexpr (std::is_same_v<T, SubmRecord>)
            return &submitters;
        else
            return nullptr;
    }
};

// A list of rows or identifiers without the entries that name removed records.
template <class Test> Text WithoutEntries(const Text& list, Test&& removed)
{
    // The list is rebuilt with a separator before each kept entry: rows 3, 7 and 9 with 7 removed
    // become 3 and 9. When nothing matched, the original is returned as it stood, so untouched
    // lists are not rewritten.
    QString kept;
    bool dropped = false;
    ForEachListEntry(list.view(), [&](QStringView entry, int) {
        if (removed(entry))
            dropped = true;
        else
            kept.append(ListSep).append(entry);
        return true;
    });
    return dropped ? Text(kept) : list;
}

// Takes every pointer to a removed record out of one record's reference fields.
template <class R> void DropPointers(R& record, const DoomedSets& doomed)
{
    forEachReference(record, [&](auto ref, auto& value) {
        using Ref = decltype(ref);
        using T = typename Ref::target;
        if constexpr (!std::is_void_v<T>) {
            const Doomed* gone = doomed.template of<T>();
            if (!gone || gone->rows.empty())
                return;
            if constexpr (Ref::form == RefForm::Rows)
                value = WithoutEntries(value,
                                       [&](QStringView e) { return gone->names(ListEntryRow(e)); });
            else if constexpr (Ref::form == RefForm::Ids)
                value = WithoutEntries(value, [&](QStringView e) { return gone->names(e); });
            else if constexpr (Ref::form == RefForm::Row) {
                if (gone->names(Row(value)))
                    value = 0;
            } else if constexpr (Ref::form == RefForm::Id) {
                if (gone->names(value.view()))
                    value = Text();
            }
        }
    });
}

// The ids must be read before EmptyRows empties the records. The rows are used unchecked, relying
// on mark having accepted them and on the table still holding them.
template <class T> void Collect(RecordTable<T>& table, const std::set<Row>& rows, Doomed& doomed)
{
    for (const Row row : rows) {
        doomed.rows.insert(row);
        doomed.ids.insert(table[row].Id.toString());
    }
}

// Empties the removed rows of T; their ids leave the index.
template <class T> void EmptyRows(RecordStore& store, const Doomed& doomed, QString& changed)
{
    RecordTable<T>& table = TableOf<T>(store.active());
    for (const Row row : doomed.rows) {
        // Submitters are not taken out of the index here. For the other kinds the id has to be
        // read before the record is emptied, or there would be nothing to look up.
        if constexpr (!std::is_same_v<T, SubmRecord>)
            store.RemoveFromIndex(IndexOf<T>(), table[row].Id.view());
        EmptyRecordWithParts(store, table[row], row);
        changed.append(ListSep).append(QString::number(row));
    }
}

// Plain concatenation works because each entry in rows already starts with ListSep; unlike
// AddIfAbsent, it does not look for a row listed before.
void AppendChanges(Text& list, const QString& rows)
{
    if (!rows.isEmpty())
        list.append(rows);
}

} // namespace

std::set<Row>& RecordRemovals::rows(RemovedKind kind)
{
    switch (kind) {
    case RemovedKind::Note:
        return notes_;
    case RemovedKind::Source:
        return sources_;
    case RemovedKind::Repository:
        return repositories_;
    case RemovedKind::Submitter:
        return submitters_;
    case RemovedKind::Family:
        break;
    }
    return families_;
}

const std::set<Row>& RecordRemovals::rows(RemovedKind kind) const
{
    return const_cast<RecordRemovals*>(this)->rows(kind);
}

bool RecordRemovals::mark(const RecordStore& store, RemovedKind kind, Row row)
{
    const SlotTables& t = store.active();
    const auto live = [row](const auto& table) {
        // The range test comes first so that table[row] is not read for row 0 or a row past the
        // end; a row with an empty Id holds no live record.
        return row >= 1 && row <= table.count() && !table[row].Id.isEmpty();
    };
    bool ok = false;
    switch (kind) {
    case RemovedKind::Note:
        ok = live(t.NoteRecords);
        break;
    case RemovedKind::Source:
        ok = live(t.SourceRecords);
        break;
    case RemovedKind::Repository:
        ok = live(t.RepoRecords);
        break;
    case RemovedKind::Submitter:
        ok = live(t.SubmRecords);
        break;
    case RemovedKind::Family:
        ok = live(t.FamRecords) && !t.FamRecords[row].Deleted;
        break;
    }
    // insert gives false for a row already in the set, so a repeated mark returns false, and a row
    // that is not live never reaches the set.
    return ok && rows(kind).insert(row).second;
}

bool RecordRemovals::marked(RemovedKind kind, Row row) const
{
    return rows(kind).count(row) > 0;
}

bool RecordRemovals::empty() const
{
    return notes_.empty() && sources_.empty() && repositories_.empty() && submitters_.empty() &&
           families_.empty();
}

RecordRemovals::Applied RecordRemovals::apply(RecordStore& store, ProjectState& project,
                                              RecordEditing& edits)
{
    Applied applied;
    if (empty())
        return applied;
    SlotTables& t = store.active();
    DoomedSets doomed;
    Collect(t.NoteRecords, notes_, doomed.notes);
    Collect(t.SourceRecords, sources_, doomed.sources);
    Collect(t.RepoRecords, repositories_, doomed.repositories);
    Collect(t.SubmRecords, submitters_, doomed.submitters);
    // One pass over every record takes the pointers away, whether the target lists the holder
    // in its back references or not (submitter links are not listed).
    t.forEachTable([&](auto& table) {
        // Rows count from 1. The records being removed are visited too, while their fields are
        // still filled.
        for (Row row = 1; row <= table.count(); ++row)
            DropPointers(table[row], doomed);
    });
    EmptyRows<NoteRecord>(store, doomed.notes, applied.notes);
    EmptyRows<SourceRecord>(store, doomed.sources, applied.sources);
    EmptyRows<RepoRecord>(store, doomed.repositories, applied.repositories);
    EmptyRows<SubmRecord>(store, doomed.submitters, applied.submitters);

    ChangeTracking& changes = store.changes();
    // The pointers went from records of every kind: the report model is built afresh.
    changes.ReportRebuildNeeded = true;
    AppendChanges(changes.NoteChangeList, applied.notes);
    AppendChanges(changes.SourceChangeList, applied.sources);
    AppendChanges(changes.RepoChangeList, applied.repositories);
    const std::pair<const QString*, ChangeKind> flags[] = {
        {&applied.notes, ChangeKind::Notes},
        {&applied.sources, ChangeKind::Sources},
        {&applied.repositories, ChangeKind::Repositories},
        {&applied.submitters, ChangeKind::Submitters}};
    for (const auto& [rows, kind] : flags)
        if (!rows->isEmpty())
            changes.flag(kind) = true;

    // Families go through DeleteFam one by one, and only those it reports as deleted get their id
    // into applied.families.
    for (const Row fam : families_) {
        const DeleteOutcome outcome = edits.DeleteFam(fam);
        if (outcome.deleted)
            applied.families << outcome.id;
    }
    markChanged(project);
    // With the sets cleared, a second apply finds empty() true and returns before touching the
    // project.
    notes_.clear();
    sources_.clear();
    repositories_.clear();
    submitters_.clear();
    families_.clear();
    return applied;
}

} // namespace rw
