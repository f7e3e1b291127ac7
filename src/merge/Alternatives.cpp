/*
 * Lists the project records an incoming record could be matched with, words the titles and the
 * question shown for them, and carries out a change of match. Slot 0 holds the project and slot 1
 * the incoming records. A match is stored twice: as ProjectRow in the incoming record's match row,
 * and as a hit mark on the project row that names the incoming row. Listing only reads both, while
 * ReplaceMatch must change them together. Display texts are made under a SlotScope for the slot
 * being read.
 */
#include "merge/Alternatives.h"

#include "display/DisplayContext.h"
#include "display/ExactDates.h"
#include "display/RecordLabels.h"
#include "merge/ProjectImpact.h"
#include "merge/RecordAlignment.h"
#include "merge/SlotRecords.h"
#include "merge/SlotScope.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The family named by an individual's first child link, with its identifier; empty for none.
QString ParentsOf(DisplayContext& d, const SlotTables& slot, Row indi)
{
    Row family = 0;
    bool first = true;
    // The callback cannot end the walk, so the flag makes it ignore later links. If the first link
    // names a family that is not found, the result is empty even when a later link would lead to
    // one.
    ForEachListedRow(
        slot.IndiRecords[indi].FamcRows.view(), slot.FamcLinkRecords.count(), [&](Row link) {
            if (first)
                family =
                    FindRecord(slot, MergeKind::Fam, slot.FamcLinkRecords[link].FamilyId.view());
            first = false;
        });
    return family > 0 ? GetFamName(d, family, IdMode::Always) : QString();
}

// Individuals give three cells, submitters one and the other kinds two. The slot passed in must
// also be the active one, because the display functions get only the context and the row.
QStringList CellsOf(DisplayContext& d, const SlotTables& slot, MergeKind kind, Row r,
                    bool wifeFirst)
{
    const QString id = RecordId(slot, kind, r).toString();
    switch (kind) {
    case MergeKind::Indi:
        return {GetNameRev(d, r, IdMode::Always), GetYOB(d, r), ParentsOf(d, slot, r)};
    case MergeKind::Fam:
        return {wifeFirst ? GetHerFamNameRev(d, r, IdMode::Always)
                          : GetFamNameRev(d, r, IdMode::Always),
                GetMarriageYear(d, r)};
    case MergeKind::Note:
        return {id, slot.NoteRecords[r].Text.toString()};
    case MergeKind::Source:
        return {id, slot.SourceRecords[r].Title.toString()};
    case MergeKind::Repo:
        return {id, slot.RepoRecords[r].Name.toString()};
    case MergeKind::Subm:
        return {slot.SubmRecords[r].Name.toString() + QStringLiteral(" [") + id + u']'};
    }
    return {};
}

} // namespace

AlternativeList LoadAlternatives(RecordStore& store, const MergeData& data, MergeKind kind,
                                 Row incoming, bool wifeFirst)
{
    AlternativeList list;
    // Rows count from 1. A row out of range gives an empty list with current at -1.
    if (incoming < 1 || incoming > data.tables.count(kind))
        return list;
    const MatchRow& match = data.tables.row(kind, incoming);
    const SlotTables& project = store.slot(0);
    const Row count = RecordCount(project, kind);
    std::vector<Candidate> listed;
    if (match.Candidates.empty()) {
        if (match.ProjectRow > 0 && match.ProjectRow <= count)
            listed.push_back({match.ProjectRow, match.Score});
    } else {
        // A record deleted since, or that already took an incoming one, is no longer offered.
        for (const Candidate& c : match.Candidates)
            if (c.row <= count && !IsDeleted(project, kind, c.row) &&
                data.marks.mergedOf(kind, c.row) <= 0)
                listed.push_back(c);
    }
    // Declared before the display context and the assessor, so it outlasts both.
    const SlotScope active(store, 0);
    DisplayContext display(store);
    ImpactAssessor impact(store, data);
    for (const Candidate& l : listed) {
        AlternativeRow row;
        row.project = l.row;
        row.score = l.score;
        row.shownScore = l.score;
        // Only a 95 pays for the impact comparison. One that reaches 100 is sorted above a listed
        // 97, while row.score stays 95 for the caller.
        if (row.shownScore == 95 && impact.impactOf(kind, incoming, l.row) == 100)
            row.shownScore = 100;
        row.held = data.marks.hitOf(kind, l.row) != 0;
        row.cells = CellsOf(display, project, kind, l.row, wifeFirst);
        list.rows.push_back(std::move(row));
    }
    std::stable_sort(list.rows.begin(), list.rows.end(),
                     [](const AlternativeRow& a, const AlternativeRow& b) {
                         return a.shownScore > b.shownScore;
                     });
    // Searched after the sort, since current is an index into the sorted rows. It stays -1 when
    // the current match was filtered out above.
    for (size_t i = 0; i < list.rows.size() && list.current < 0; ++i)
        if (list.rows[i].project == match.ProjectRow)
            list.current = int(i);
    return list;
}

QString MergeRecordTitle(RecordStore& store, int slot, MergeKind kind, Row row)
{
    const SlotTables& t = store.slot(slot);
    if (row < 1 || row > RecordCount(t, kind))
        return {};
    const SlotScope active(store, slot);
    // Used by the last four kinds only; the names of individuals and families get their identifier
    // through IdMode::Always.
    const QString id = QStringLiteral(" [") + RecordId(t, kind, row).toString() + u']';
    switch (kind) {
    case MergeKind::Indi: {
        DisplayContext d(store);
        return GetName(d, row, IdMode::Always);
    }
    case MergeKind::Fam: {
        DisplayContext d(store);
        return GetFamName(d, row, IdMode::Always);
    }
    case MergeKind::Note:
        return t.NoteRecords[row].Text.toString() + id;
    case MergeKind::Source:
        return t.SourceRecords[row].Title.toString() + id;
    case MergeKind::Repo:
        return t.RepoRecords[row].Name.toString() + id;
    case MergeKind::Subm:
        return t.SubmRecords[row].Name.toString() + id;
    }
    return {};
}

QString AlternativeQuestion(RecordStore& store, const MergeData& data, MergeKind kind, Row incoming,
                            Row project, const std::function<QString(const QString&)>& gui)
{
    const Row holder = data.marks.hitOf(kind, project);
    if (holder < 1)
        return {};
    QString noun;
    switch (kind) {
    case MergeKind::Note:
        noun = QStringLiteral("Note");
        break;
    case MergeKind::Source:
        noun = QStringLiteral("Source");
        break;
    case MergeKind::Repo:
        noun = QStringLiteral("Repository");
        break;
    case MergeKind::Subm:
        noun = QStringLiteral("Submitter");
        break;
    // Individuals and families get an empty text even when the candidate is held, so for them an
    // empty answer does not mean the project row is free.
    default:
        return {};
    }
    // The whole phrase, such as "Merge Note", goes to gui as one text, so translations are looked
    // up by phrase and not by word. The colon is added afterwards.
    const QString merge = gui(QStringLiteral("Merge ") + noun) + u':';
    const QString proj = gui(QStringLiteral("Project ") + noun) + u':';
    const QString five(5, u' '), ten(10, u' ');
    const QString projectTitle = MergeRecordTitle(store, 0, kind, project);
    // The new pair comes first, then the pair it replaces, indented further. Both name the same
    // project record; only the incoming title differs.
    return merge + CrLf + five + MergeRecordTitle(store, 1, kind, incoming) + CrLf + proj + CrLf +
           five + projectTitle + CrLf + CrLf +
           gui(QStringLiteral("This match will replace the current match between:")) + CrLf + five +
           merge + CrLf + ten + MergeRecordTitle(store, 1, kind, holder) + CrLf + five + proj +
           CrLf + ten + projectTitle + CrLf + CrLf + gui(QStringLiteral("Proceed?"));
}

// Neither row is range-checked here, so both must be valid. If incoming row 4 takes project row 9
// from incoming row 7, row 7 ends unmatched, the hit mark of 9 becomes 4 and the answer is 7.
Row ReplaceMatch(RecordStore& store, MergeData& data, MergeKind kind, Row incoming, Row project,
                 qint16 score)
{
    MatchRow& m = data.tables.row(kind, incoming);
    // The old mark must go before the holder is read. When the record's present match is chosen
    // again, the holder then reads as 0 and the record is not stripped of its own match below.
    if (m.ProjectRow > 0)
        data.marks.hit(kind, m.ProjectRow) = 0;
    m.ProjectRow = project;
    m.ChoiceMark = 1;
    const Row holder = data.marks.hitOf(kind, project);
    if (holder > 0) {
        MatchRow& j = data.tables.row(kind, holder);
        j.ProjectRow = 0;
        j.MatchFlag = -1;
        j.Score = 0;
        j.ShownScore = 0;
        j.ProjectYear = 0;
        j.ChoiceMark = 1;
        // Left without a partner, it is no longer ready to merge into one.
        j.ConfirmFlag = 0;
    }
    // Set only after the holder was read, as this overwrites the one mark that names it.
    data.marks.hit(kind, project) = incoming;
    m.Score = score;
    // Exactly 100 gives 1, a 95 or a 40 gives 0, and a 39 gives -1, the flag an unmatched row also
    // gets, though ProjectRow is set here.
    m.MatchFlag = score == 100 ? 1 : score >= 40 ? 0 : -1;
    {
        const SlotScope active(store, 0);
        DisplayContext d(store);
        // A year text that is not a plain number becomes 0. Kinds other than individuals and
        // families keep the ProjectYear they had.
        if (kind == MergeKind::Indi)
            m.ProjectYear = qint16(GetYOB(d, project).toInt());
        else if (kind == MergeKind::Fam)
            m.ProjectYear = qint16(GetMarriageYear(d, project).toInt());
    }
    // Notes, repositories and submitters are not lined up. This step and the impact after it come
    // once the match tables and marks are settled.
    RecordAligner aligner(store, data);
    if (kind == MergeKind::Indi)
        aligner.IndiRecordShuffle(incoming, project);
    else if (kind == MergeKind::Fam)
        aligner.FamRecordShuffle(incoming, project);
    else if (kind == MergeKind::Source)
        aligner.SourRecordShuffle(incoming, project);
    ImpactAssessor(store, data).SetProjectImpact(kind, incoming, project);
    return holder;
}

} // namespace rw
