/*
 * Builds the rows of the update list from the match table and carries the user's switches back to
 * it. LoadPendingUpdates filters the match rows, has MarkOf decide each row's alternative and
 * RecordText word both sides, then sorts. SwitchAlternative later changes a loaded row and the
 * AlternativeChoices together, so a reload with the same choices gives the same marks. The match
 * data is only read until ResolveAlternatives passes those choices to SettleAlternatives.
 */
#include "merge/PendingUpdates.h"

#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "merge/Confirmation.h"
#include "merge/ProjectImpact.h"
#include "merge/SlotScope.h"
#include "store/RecordStore.h"

#include <algorithm>

namespace rw {

namespace {

// A note's lines on one line of the list.
QString OneLine(QStringView text)
{
    QString line = text.toString();
    // The pair goes first so that a Windows line end becomes one blank: "a\r\nb" gives "a b",
    // where replacing the single characters first would give two blanks.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
    return line;
}

// The display text of a record of slot.
QString RecordText(DisplayContext& d, int slot, MergeKind kind, Row row, FamilyNameOrder order)
{
    // The name functions below take no slot and depend on this switch, and tables must be fetched
    // after it. The slot is left switched; LoadPendingUpdates holds a SlotScope around the calls.
    d.store().setActiveSlot(slot);
    const SlotTables& tables = d.active();
    switch (kind) {
    case MergeKind::Indi:
        return GetNameRev(d, row, IdMode::Always);
    case MergeKind::Fam:
        return order == FamilyNameOrder::WifeFirst ? GetHerFamNameRev(d, row, IdMode::Always)
                                                   : GetFamNameRev(d, row, IdMode::Always);
    case MergeKind::Note:
        return OneLine(tables.NoteRecords[row].Text.view());
    case MergeKind::Source:
        return tables.SourceRecords[row].Title.toString();
    case MergeKind::Repo:
        return tables.RepoRecords[row].Name.toString();
    case MergeKind::Subm:
        return tables.SubmRecords[row].Name.toString();
    }
    return {};
}

AlternativeMark MarkOf(MergeKind kind, Row row, const MatchRow& match,
                       const AlternativeChoices& choices)
{
    // A separator in LockRef means that more than one identifier is still open; without one there
    // is nothing to choose.
    if (!HasYears(kind) || !match.LockRef.contains(CandidateSep))
        return AlternativeMark::None;
    if (kind == MergeKind::Fam)
        return AlternativeMark::FamNew;
    return choices.updatesMatch(row) ? AlternativeMark::IndiUpdate : AlternativeMark::IndiNew;
}

} // namespace

void AlternativeChoices::setUpdatesMatch(Row indi, bool update)
{
    if (update)
        updating_.insert(indi);
    else
        updating_.remove(indi);
}

std::vector<PendingUpdate> LoadPendingUpdates(DisplayContext& display, const MergeData& data,
                                              FamilyNameOrder order,
                                              const AlternativeChoices& choices)
{
    RecordStore& store = display.store();
    const SlotScope slot(store, store.ActiveSlot()); // the texts switch slots as they go
    ImpactAssessor same(store, data);
    std::vector<PendingUpdate> rows;
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= data.tables.count(kind); ++r) {
            const MatchRow& match = data.tables.row(kind, r);
            if (match.Done != 0 || match.LockFlag == 0)
                continue;
            PendingUpdate row;
            row.kind = kind;
            row.incoming = r;
            row.confirmed = match.ConfirmFlag == 1;
            row.alternative = MarkOf(kind, r, match, choices);
            // A rejected match comes in as a new record: no project side.
            if (IsMatched(match)) {
                row.project = match.ProjectRow;
                row.projectText = RecordText(display, 0, kind, row.project, order);
                row.score = match.Score;
                // Only equality is tested here, so a 95 is shown as 95 or 100, not as the 97 that
                // impactOf can give. The score test comes first and spares rendering both records
                // for other scores.
                if (match.Score == 95 && same.sameData(kind, r, row.project))
                    row.score = 100;
            }
            row.mergeText = RecordText(display, 1, kind, r, order);
            rows.push_back(std::move(row));
        }
    // Scores of 95, 0, 100, 95 become 100, 95, 95, 0, with the two 95s still in load order. New
    // records keep the default 0 and so sink below the scored matches.
    std::stable_sort(rows.begin(), rows.end(), [](const PendingUpdate& a, const PendingUpdate& b) {
        return a.score > b.score;
    });
    return rows;
}

qsizetype CountAlternatives(const std::vector<PendingUpdate>& rows)
{
    return std::count_if(rows.begin(), rows.end(), [](const PendingUpdate& row) {
        return row.alternative == AlternativeMark::IndiNew ||
               row.alternative == AlternativeMark::FamNew;
    });
}

bool SwitchAlternative(PendingUpdate& row, AlternativeChoices& choices)
{
    if (row.alternative == AlternativeMark::IndiNew)
        row.alternative = AlternativeMark::IndiUpdate;
    else if (row.alternative == AlternativeMark::IndiUpdate)
        row.alternative = AlternativeMark::IndiNew;
    else
        return false;
    // Reads the mark just flipped, so that the row and the choices cannot drift apart.
    choices.setUpdatesMatch(row.incoming, row.alternative == AlternativeMark::IndiUpdate);
    return true;
}

void ResolveAlternatives(MergeData& data, const AlternativeChoices& choices)
{
    SettleAlternatives(data, [&choices](MergeKind kind, Row row) {
        // The kind is tested because the choices hold bare row numbers: with individual 7
        // switched, family 7 must still answer true and take its new identifier.
        return !(kind == MergeKind::Indi && choices.updatesMatch(row));
    });
}

QString PendingUpdatesCaption(const RunContext& run, qsizetype count)
{
    if (count == 1)
        return run.GuiStr(QStringLiteral("1 update"));
    return QString::number(count) + u' ' + run.GuiStr(QStringLiteral("updates"));
}

} // namespace rw
