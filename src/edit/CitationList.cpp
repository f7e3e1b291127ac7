/*
 * Edits a citation list as row numbers held apart from the owner, and settles the consequences in
 * commit. Opening it copies the listed records with their texts, and commit compares against those
 * copies. Adding and removing are also logged, because commit gives added rows their owner entry
 * first and then empties removed ones; the other way round, a row added and then removed would end
 * blank but with an owner.
 */
#include "edit/CitationList.h"

#include "edit/BackRefUpkeep.h"
#include "store/ChangeTests.h"

#include <algorithm>

namespace rw {

CitationList::CitationList(RecordStore& store, const QString& list, const QString& ownerKey)
    : store_(store), openingList_(list), ownerKey_(ownerKey)
{
    const RecordTable<CiteRecord>& cites = store_.active().CiteRecords;
    ForEachListedRow(list, cites.count(), [&](Row row) {
        rows_.push_back(row);
        held_.push_back({row, cites[row], textsOf(cites[row])});
    });
}

bool CitationList::citesPrivateSource(int position) const
{
    // A private source's id is told by the separator in it. The position must lie within the list,
    // as it is not checked here.
    return store_.active().CiteRecords[at(position)].SourceId.view().contains(ListSep);
}

void CitationList::add(Row citation)
{
    if (!store_.active().CiteRecords.holds(citation))
        return;
    rows_.push_back(citation);
    added_.push_back(citation);
}

Row CitationList::addPrivateSourceCitation(const QString& sourceId)
{
    RecordTable<CiteRecord>& cites = store_.active().CiteRecords;
    const Row row = cites.append();
    cites[row].SourceId = sourceId;
    // The source gets its back reference at once; the owner's entry waits for commit.
    EnterReferencesOf(store_, cites[row], row);
    add(row);
    return row;
}

void CitationList::remove(int position)
{
    if (position < 0 || position >= count())
        return;
    removed_.push_back(rows_[size_t(position)]);
    rows_.erase(rows_.begin() + position);
}

bool CitationList::move(int position, int delta)
{
    const int other = position + delta;
    if (position < 0 || position >= count() || other < 0 || other >= count())
        return false;
    std::swap(rows_[size_t(position)], rows_[size_t(other)]);
    return true;
}

QStringList CitationList::textsOf(const CiteRecord& c) const
{
    QStringList texts;
    const RecordTable<CiteTextRecord>& lines = store_.active().CiteTextRecords;
    ForEachListedRow(c.Rare->CiteTextRows.view(), lines.count(),
                     [&](Row row) { texts << lines[row].Text.toString(); });
    return texts;
}

QString CitationList::listText() const
{
    QString list;
    for (const Row row : rows_)
        AppendListEntry(list, row);
    return list;
}

CitationList::Outcome CitationList::commit()
{
    RecordTable<CiteRecord>& cites = store_.active().CiteRecords;
    const EntryText owner(ownerKey_.isEmpty() ? QChar() : ownerKey_[0], ownerKey_.mid(1).toInt());
    for (const Row row : added_)
        EnterBackEntry(cites[row], owner.view());
    for (const Row row : removed_) {
        if (std::find(rows_.begin(), rows_.end(), row) != rows_.end())
            continue; // removed and added again
        EmptyRecordWithParts(store_, cites[row], row);
    }
    Outcome outcome{listText(), false};
    outcome.changed = outcome.list != openingList_ || rows_.size() != held_.size();
    // Runs only when the list is unchanged. Data texts are compared apart, since they lie in
    // records of their own and can change while the citation's fields stay equal.
    for (size_t i = 0; !outcome.changed && i < held_.size(); ++i) {
        const CiteRecord& now = cites[held_[i].row];
        outcome.changed = !UserFieldsEqual(now, held_[i].record) || textsOf(now) != held_[i].texts;
    }
    // Cleared so that a second commit does not enter the owner again.
    added_.clear();
    removed_.clear();
    return outcome;
}

} // namespace rw
