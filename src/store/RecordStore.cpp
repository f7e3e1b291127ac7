/*
 * Keeps the record tables and id indexes of two slots, with most work going to the active one.
 * Index changes note the key's earlier row in a journal, when one is attached, so that
 * undoIndexChange can put it back. Ids refused during a project load raise ProjectLoadFailed.
 */
#include "store/RecordStore.h"

#include "core/RunContext.h"

namespace rw {

RecordStore::RecordStore(RunContext& context)
    : context_(context), dataUCase_([](QStringView t) { return t.toString().toUpper(); })
{
}

void RecordStore::setActiveSlot(int slot)
{
    if (slot != 0 && slot != 1)
        throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
    activeSlot_ = slot;
}

// Works on the slot given, active or not, and makes no journal entries for the indexes it clears.
void RecordStore::ResetSlot(int slot)
{
    SlotTables& s = slots_.at(size_t(slot));
    s.forEachTable([](auto& table) { table.clear(); });
    s.Head = HeadRecord{};
    s.Subn = SubnRecord{};
    s.HighIds = HighIdNums{};
    s.DelIndiCount = 0;
    s.DelFamCount = 0;
    s.PlaceLibrary.clear();
    s.MediaLibrary.clear();
    s.PlaceImportList.clear();
    for (IdIndex& index : s.Indexes)
        index.clear();
}

void RecordStore::ResetTables()
{
    ResetSlot(0);
    ResetSlot(1);
}

bool RecordStore::AddToIndex(IndexKind kind, QStringView id, Row row)
{
    IdIndex& index = active().Indexes[size_t(kind)];
    // Must come before any change, because the journal looks up the row the key has now.
    journal(int(kind), id);
    // Place keys keep their first row whatever runs; records are replaced outside long work.
    bool replaced = false;
    if (kind != IndexKind::Place && !context_.flags().processActive)
        replaced = index.remove(id);
    const bool entered = index.insert(id, row);
    if (!entered && kind != IndexKind::Place && flags_.ProjectLoadActive)
        flags_.ProjectLoadFailed = true;
    // True only for a new id. If F3 is at row 5 and row 9 is added, the index moves to 9 outside
    // long work and stays at 5 during it; both answer false.
    return entered && !replaced;
}

void RecordStore::RemoveFromIndex(IndexKind kind, QStringView id)
{
    journal(int(kind), id);
    active().Indexes[size_t(kind)].remove(id);
}

// The two list indexes are shared by the slots, the others belong to the active slot, so an undo
// needs the same slot active as the change had.
IdIndex& RecordStore::indexNumbered(int index)
{
    if (index == IndexChange::IndLisIndex)
        return indLisTable_;
    if (index == IndexChange::FamLisIndex)
        return famLisTable_;
    return active().Indexes[size_t(index)];
}

void RecordStore::journal(int index, QStringView key)
{
    if (indexJournal_) [[unlikely]]
        indexJournal_->push_back({index, key.toString(), indexNumbered(index).find(key)});
}

// Several changes to one key must be undone newest first: after an add at 5 and a replacement by
// 9, the entries hold 0 and 5, leading back to 5 and then to no entry.
void RecordStore::undoIndexChange(const IndexChange& change)
{
    IdIndex& index = indexNumbered(change.index);
    index.remove(change.key);
    if (change.before > 0)
        index.insert(change.key, change.before);
}

Row RecordStore::GetIndexRow(IndexKind kind, QStringView id) const
{
    return active().Indexes[size_t(kind)].find(id);
}

void RecordStore::addToListIndex(IdIndex& index, QStringView id, Row row)
{
    journal(&index == &indLisTable_ ? IndexChange::IndLisIndex : IndexChange::FamLisIndex, id);
    // A rebuild skips the removal, so a repeated id is not replaced then.
    if (!flags_.ListRebuildActive)
        index.remove(id);
    if (!index.insert(id, row) && flags_.ProjectLoadActive)
        flags_.ProjectLoadFailed = true;
}

QString RecordStore::NewRecordId(HighIdNums::Kind kind)
{
    static constexpr char16_t Letters[HighIdNums::KindCount] = {u'I', u'F', u'S', 0,
                                                                u'R', u'N', 0,    u'U'};
    double& counter = active().HighIds[kind];
    counter += 1;
    // Going through qint64 gives plain digits; a double such as 1234567 would print as
    // 1.23457e+06.
    const QString number = QString::number(qint64(counter));
    if (Letters[kind] == 0)
        return number + ListSep;
    return QChar(Letters[kind]) + number;
}

} // namespace rw
