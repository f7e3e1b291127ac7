/*
 * Gives the merge one way to reach the six record kinds of a slot, each function choosing the
 * table by kind. Rows count from 1, and 0 stands for no record. Apart from FindRecord and
 * GetUTableInd, which search by identifier, the functions that take a row do not check it, so the
 * caller must pass one between 1 and RecordCount.
 */
#include "merge/SlotRecords.h"

#include "core/FieldSeparators.h"
#include "store/RecordStore.h"

namespace rw {

Row RecordCount(const SlotTables& slot, MergeKind kind)
{
    switch (kind) {
    case MergeKind::Indi:
        return slot.IndiRecords.count();
    case MergeKind::Fam:
        return slot.FamRecords.count();
    case MergeKind::Note:
        return slot.NoteRecords.count();
    case MergeKind::Source:
        return slot.SourceRecords.count();
    case MergeKind::Repo:
        return slot.RepoRecords.count();
    case MergeKind::Subm:
        return slot.SubmRecords.count();
    }
    return 0;
}

QString RecordText(const SlotTables& slot, MergeKind kind, Row row)
{
    switch (kind) {
    case MergeKind::Indi:
    case MergeKind::Fam:
        return QString();
    case MergeKind::Note:
        return slot.NoteRecords[row].Text.toString();
    case MergeKind::Source:
        return slot.SourceRecords[row].Title.toString();
    case MergeKind::Repo:
        return slot.RepoRecords[row].Name.toString();
    case MergeKind::Subm:
        return slot.SubmRecords[row].Name.toString();
    }
    return QString();
}

// The view points into the stored record, so it must be copied before that record is rewritten or
// emptied.
QStringView RecordId(const SlotTables& slot, MergeKind kind, Row row)
{
    switch (kind) {
    case MergeKind::Indi:
        return slot.IndiRecords[row].Id.view();
    case MergeKind::Fam:
        return slot.FamRecords[row].Id.view();
    case MergeKind::Note:
        return slot.NoteRecords[row].Id.view();
    case MergeKind::Source:
        return slot.SourceRecords[row].Id.view();
    case MergeKind::Repo:
        return slot.RepoRecords[row].Id.view();
    case MergeKind::Subm:
        return slot.SubmRecords[row].Id.view();
    }
    return {};
}

QStringView RecordNumber(const SlotTables& slot, MergeKind kind, Row row)
{
    switch (kind) {
    case MergeKind::Indi:
        return slot.IndiRecords[row].RecordNumber.view();
    case MergeKind::Fam:
        return slot.FamRecords[row].RecordNumber.view();
    case MergeKind::Note:
        return slot.NoteRecords[row].RecordNumber.view();
    case MergeKind::Source:
        return slot.SourceRecords[row].RecordNumber.view();
    case MergeKind::Repo:
        return slot.RepoRecords[row].RecordNumber.view();
    // Submitters yield an empty number, which callers cannot tell from a record whose number is
    // blank.
    case MergeKind::Subm:
        break;
    }
    return {};
}

Row GetUTableInd(const SlotTables& slot, QStringView id)
{
    // The time grows with the number of submitters; when an identifier occurs twice, the lower row
    // wins.
    for (Row r = 1; r <= slot.SubmRecords.count(); ++r)
        if (slot.SubmRecords[r].Id.view() == id)
            return r;
    return 0;
}

Row FindRecord(const SlotTables& slot, MergeKind kind, QStringView id)
{
    // Without this test an empty identifier could match a submitter whose own identifier is empty.
    if (id.isEmpty())
        return 0;
    auto index = [&](IndexKind k) { return slot.Indexes[size_t(k)].find(id); };
    switch (kind) {
    case MergeKind::Indi:
        return index(IndexKind::Indi);
    case MergeKind::Fam:
        return index(IndexKind::Fam);
    case MergeKind::Note:
        return index(IndexKind::Note);
    case MergeKind::Source:
        return index(IndexKind::Source);
    case MergeKind::Repo:
        return index(IndexKind::Repo);
    case MergeKind::Subm:
        return GetUTableInd(slot, id);
    }
    return 0;
}

bool IsDeleted(const SlotTables& slot, MergeKind kind, Row row)
{
    if (kind == MergeKind::Indi)
        return slot.IndiRecords[row].Deleted != 0;
    if (kind == MergeKind::Fam)
        return slot.FamRecords[row].Deleted != 0;
    // The other four kinds have no deleted flag here and count as present; SetDeleted likewise
    // leaves them untouched.
    return false;
}

void SetDeleted(SlotTables& slot, MergeKind kind, Row row, bool deleted)
{
    if (kind == MergeKind::Indi)
        slot.IndiRecords[row].Deleted = deleted ? FlagTrue : FlagFalse;
    else if (kind == MergeKind::Fam)
        slot.FamRecords[row].Deleted = deleted ? FlagTrue : FlagFalse;
}

bool IsPrivate(QStringView id)
{
    // The empty test must come first, since an empty view has no last character to read.
    return !id.isEmpty() && id.back() == ListSep;
}

QString WithoutPrefix(QStringView id, const QString& prefix)
{
    // Works on a copy, so the stored identifier keeps its prefix. The removal is not tied to the
    // start: with the prefix "X-", both "X-I5" and "I5X-" give "I5".
    QString out = id.toString();
    if (!prefix.isEmpty())
        out.remove(prefix);
    return out;
}

} // namespace rw
