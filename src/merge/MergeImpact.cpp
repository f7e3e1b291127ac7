/*
 * Finds the matched families that a change to one individual's match would break, and dissolves
 * such families. NewSpouseContradicts is the shared test: UnmatchNewSpouseFams applies it to the
 * tables as they stand and clears the rows that fail, while GetFamImpact applies it as if one
 * individual had already lost its match, and changes nothing. ImpactOfRemoval and
 * ImpactOfAlternative put the user's change first in the table and let GetFamImpact append the
 * families; ImpactNeedsQuestion then judges by the row count alone.
 */
#include "merge/MergeImpact.h"

#include "store/RecordStore.h"

namespace rw {

namespace {

// The project individual of a spouse identifier, 0 when absent or deleted.
Row LiveProjectSpouse(const SlotTables& project, const Text& id)
{
    if (id.isEmpty())
        return 0;
    const Row r = project.Indexes[size_t(IndexKind::Indi)].find(id.view());
    return r > 0 && project.IndiRecords[r].Deleted == 0 ? r : 0;
}

// The incoming individual of a spouse identifier when it has no project match, else 0.
Row NewIncomingSpouse(const SlotTables& incoming, const MatchTables& tables, const Text& id,
                      Row unmatched)
{
    if (id.isEmpty())
        return 0;
    const Row r = incoming.Indexes[size_t(IndexKind::Indi)].find(id.view());
    if (r <= 0 || r > tables.count(MergeKind::Indi))
        return 0;
    // `unmatched` counts as new even while its row still holds a match, so a change can be tried
    // without touching the tables.
    return r == unmatched || tables.row(MergeKind::Indi, r).ProjectRow == 0 ? r : 0;
}

} // namespace

// True when, in the husband's or the wife's place, the incoming spouse has no match but the
// project family has a living record. An empty place on either side contradicts nothing, so a new
// wife may join a project family that has only a husband.
bool NewSpouseContradicts(const SlotTables& project, const SlotTables& incoming,
                          const MatchTables& tables, Row fam, Row unmatched)
{
    const MatchRow& row = tables.row(MergeKind::Fam, fam);
    if (row.ProjectRow <= 0 || row.ProjectRow > project.FamRecords.count())
        return false;
    const FamRecord& projectFam = project.FamRecords[row.ProjectRow];
    const FamRecord& incomingFam = incoming.FamRecords[fam];
    const bool husband =
        NewIncomingSpouse(incoming, tables, incomingFam.HusbandId, unmatched) > 0 &&
        LiveProjectSpouse(project, projectFam.HusbandId) > 0;
    const bool wife = NewIncomingSpouse(incoming, tables, incomingFam.WifeId, unmatched) > 0 &&
                      LiveProjectSpouse(project, projectFam.WifeId) > 0;
    return husband || wife;
}

void UnmatchNewSpouseFams(RecordStore& store, MergeData& data)
{
    MatchTables& tables = data.tables;
    const SlotTables& project = store.slot(0);
    const SlotTables& incoming = store.slot(1);
    for (Row i = 1; i <= tables.count(MergeKind::Fam); ++i) {
        if (!NewSpouseContradicts(project, incoming, tables, i))
            continue;
        MatchRow& row = tables.row(MergeKind::Fam, i);
        // Another incoming family may hold the claim on this project family; its mark has to stay.
        if (data.marks.hitOf(MergeKind::Fam, row.ProjectRow) == i)
            data.marks.hit(MergeKind::Fam, row.ProjectRow) = 0;
        row.ProjectRow = 0;
        row.Score = 0;
        row.ShownScore = 0;
        row.ProjectYear = 0;
    }
}

void GetFamImpact(RecordStore& store, const MergeData& data, Row mergeIndi, ImpactTable& rows)
{
    const SlotTables& project = store.slot(0);
    const SlotTables& incoming = store.slot(1);
    const MatchTables& tables = data.tables;
    if (mergeIndi <= 0 || mergeIndi > incoming.IndiRecords.count())
        return;
    const QStringView id = incoming.IndiRecords[mergeIndi].Id.view();
    for (Row f = 1; f <= tables.count(MergeKind::Fam); ++f) {
        const MatchRow& row = tables.row(MergeKind::Fam, f);
        if (row.Done != 0 || row.ProjectRow <= 0)
            continue;
        const FamRecord& family = incoming.FamRecords[f];
        if (family.HusbandId.view() != id && family.WifeId.view() != id)
            continue;
        // The other spouse counts too: a family is also listed when that one is the new spouse.
        if (!NewSpouseContradicts(project, incoming, tables, f, mergeIndi))
            continue;
        rows.push_back({-1, MergeKind::Fam, f, row.ProjectRow});
        rows.push_back({0, MergeKind::Fam, f, 0});
    }
}

// Two rows for the individual itself, then two for each family that would be dissolved.
ImpactTable ImpactOfRemoval(RecordStore& store, const MergeData& data, Row indi)
{
    ImpactTable rows{
        {1, MergeKind::Indi, indi, 0},
        {-1, MergeKind::Indi, indi, data.tables.row(MergeKind::Indi, indi).ProjectRow}};
    GetFamImpact(store, data, indi, rows);
    return rows;
}

ImpactTable ImpactOfAlternative(RecordStore& store, const MergeData& data, MergeKind kind, Row row,
                                Row candidate)
{
    ImpactTable rows{{1, kind, row, candidate}};
    // The record that holds the candidate now loses it; an individual's families then follow
    // the loss (they are what the re-check after the change dissolves).
    const Row holder = candidate > 0 ? data.marks.hitOf(kind, candidate) : 0;
    // No other row loses the candidate, so the choice stands alone in the table; a candidate of 0
    // also ends here.
    if (holder <= 0 || holder == row || holder > data.tables.count(kind))
        return rows;
    const MatchRow& held = data.tables.row(kind, holder);
    // The mark alone is not enough: the holder's row must still be open and point to the
    // candidate.
    if (held.Done != 0 || held.ProjectRow != candidate)
        return rows;
    rows.push_back({-1, kind, holder, candidate});
    rows.push_back({0, kind, holder, 0});
    if (kind == MergeKind::Indi)
        GetFamImpact(store, data, holder, rows);
    return rows;
}

bool ImpactNeedsQuestion(const ImpactTable& rows, ImpactMode mode)
{
    // A removal has two rows of its own, so one lost family makes four and asks. An alternative
    // has one, so a displaced holder makes three and asks even without families.
    return mode == ImpactMode::Removal ? rows.size() > 2 : rows.size() >= 2;
}

} // namespace rw
