/*
 * Finds project matches for incoming notes, sources, repositories and submitters by the likeness
 * of their texts. match first gathers and prepares the texts of both sides, then scores candidate
 * pairs into matrix_ in parallel, and only after that writes the match rows, each from its own
 * matrix row. Records with no text to score are paired last, by their rendered lines. Note scores
 * read the matches already stored for sources, so sources have to be matched before notes for
 * shared citations to count.
 */
#include "merge/RecordCandidates.h"

#include "merge/ParallelRows.h"
#include "merge/RecordComparison.h"
#include "merge/SlotRecords.h"
#include "merge/TextSimilarity.h"
#include "merge/WordCandidates.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QHash>

#include <optional>

namespace rw {

namespace {

// The fields come in a fixed number and order for each kind, since rawScore compares field f of
// one side with field f of the other.
std::vector<QString> TextsOf(const SlotTables& slot, MergeKind kind, Row row)
{
    switch (kind) {
    case MergeKind::Note:
        return {slot.NoteRecords[row].Text.toString()};
    case MergeKind::Source: {
        const SourceRecord& s = slot.SourceRecords[row];
        return {s.Title.toString(), s.Author.toString(), s.Publication.toString(),
                s.Text.toString()};
    }
    case MergeKind::Repo:
        return {slot.RepoRecords[row].Name.toString()};
    case MergeKind::Subm:
        return {slot.SubmRecords[row].Name.toString()};
    default:
        return {};
    }
}

std::vector<Row> CitedSources(const SlotTables& slot, Row note)
{
    std::vector<Row> out;
    const IdIndex& sources = slot.Indexes[size_t(IndexKind::Source)];
    // Every cite row visited adds an entry, whether or not its source is found, because rawScore
    // takes points off by the number of entries.
    ForEachListedRow(
        slot.NoteRecords[note].CiteRows.view(), slot.CiteRecords.count(),
        [&](Row cite) { out.push_back(sources.find(slot.CiteRecords[cite].SourceId.view())); });
    return out;
}

bool HasPrivateRule(MergeKind kind)
{
    return kind == MergeKind::Note || kind == MergeKind::Source;
}

// The least similarity of one field for the pair's stored score to reach the threshold: a
// source's score is the mean of its fields, so one of them is at least as high, and the
// citation penalty and the assists only take points off. Above 100 when none reaches it.
int LeastFieldSimilarity(qint16 threshold)
{
    // A threshold of 80 gives 84: 84 * 95 / 100 is 79.8 and rounds to 80, while 83 gives 78.85 and
    // rounds to 79. A threshold of 96 gives 101, as even 100 reaches only 95.
    int n = 0;
    while (n <= 100 && RoundEven(n * 95 / 100.0) < threshold)
        ++n;
    return n;
}

} // namespace

RecordCandidates::RecordCandidates(RecordStore& store, MergeData& data, const MergeOptions& options,
                                   bool rematch, bool rematchUnaltered, MergeJob& job,
                                   bool everyPair)
    : store_(store), incoming_(store.slot(1)), project_(store.slot(0)), data_(data),
      options_(options), rematch_(rematch), rematchUnaltered_(rematchUnaltered), job_(job),
      threshold_(options.threshold()), everyPair_(everyPair)
{
}

bool RecordCandidates::admitted(MergeKind kind, Row r) const
{
    const MatchRow& row = data_.tables.row(kind, r);
    // A row that is done is left alone, and in a rematch of unaltered rows so is one that carries
    // a choice mark.
    if (row.Done != 0 || (rematchUnaltered_ && row.ChoiceMark != NoValue))
        return false;
    return options_.privateAsRecords || !HasPrivateRule(kind) ||
           !IsPrivate(RecordId(incoming_, kind, r));
}

bool RecordCandidates::projectAdmitted(MergeKind kind, Row p) const
{
    // A project record that is already merged is not offered to another incoming record.
    if (data_.marks.mergedOf(kind, p) != 0)
        return false;
    return options_.privateAsRecords || !HasPrivateRule(kind) ||
           !IsPrivate(RecordId(project_, kind, p));
}

qint32 RecordCandidates::rawScore(MergeKind kind, Row r, Row p) const
{
    const std::vector<PreparedText>& a = incomingWords_[size_t(r)];
    const std::vector<PreparedText>& b = projectWords_[size_t(p)];
    if (kind == MergeKind::Source) {
        int sum = 0, compared = 0;
        // Fields empty on either side do not count. A title at 90 and an author at 70, with
        // publication and text missing on one side, give 160 / 2 = 80.
        for (size_t f = 0; f < a.size(); ++f)
            if (!a[f].text->isEmpty() && !b[f].text->isEmpty()) {
                sum += PreparedSimilarity(a[f], b[f]);
                ++compared;
            }
        if (compared == 0 || sum <= 0)
            return 0;
        return RoundEven(double(sum) / compared);
    }
    qint32 n = PreparedSimilarity(a[0], b[0]);
    // Below the threshold the pair is dropped later anyway, so its citations are not looked at.
    if (kind == MergeKind::Note && n >= threshold_) {
        const std::vector<Row>& mine = incomingCited_[size_t(r)];
        const std::vector<Row>& theirs = projectCited_[size_t(p)];
        if (!mine.empty() && !theirs.empty()) {
            int matched = 0;
            for (Row source : mine) {
                const Row target =
                    source > 0 ? data_.tables.row(MergeKind::Source, source).ProjectRow : 0;
                if (target > 0 && std::find(theirs.begin(), theirs.end(), target) != theirs.end())
                    ++matched;
            }
            // Two points go for each incoming citation whose source is not matched to one the
            // project note cites. Three citations with one matched cost 4 points.
            n -= 2 * (qint32(mine.size()) - matched);
        }
    }
    return n;
}

// Returns false when the job was stopped. A stop during the scoring leaves the match rows as they
// were, since they are written only in the second parallel run.
bool RecordCandidates::match(MergeKind kind)
{
    static const char* const labels[] = {"",
                                         "",
                                         "Matching notes",
                                         "Matching sources",
                                         "Matching repositories",
                                         "Matching submitters"};
    job_.showStage(QString::fromLatin1(labels[KindIndex(kind)]));
    // Has to come before projectOk is filled, which reads these marks through projectAdmitted. A
    // rematch keeps the marks, so records merged earlier stay out.
    if (!rematch_)
        data_.marks.clearMerged(kind);
    const Row rows = data_.tables.count(kind);
    const Row projectCount = RecordCount(project_, kind);
    matrix_ = CandidateMatrix(rows);
    incomingTexts_.assign(size_t(rows) + 1, {});
    projectTexts_.assign(size_t(projectCount) + 1, {});
    for (Row r = 1; r <= rows; ++r)
        incomingTexts_[size_t(r)] = TextsOf(incoming_, kind, r);
    for (Row p = 1; p <= projectCount; ++p)
        projectTexts_[size_t(p)] = TextsOf(project_, kind, p);
    if (kind == MergeKind::Note) {
        incomingCited_.assign(size_t(rows) + 1, {});
        projectCited_.assign(size_t(projectCount) + 1, {});
        for (Row r = 1; r <= rows; ++r)
            incomingCited_[size_t(r)] = CitedSources(incoming_, r);
        for (Row p = 1; p <= projectCount; ++p)
            projectCited_[size_t(p)] = CitedSources(project_, p);
    }
    // One numbering serves both sides, so that the prepared texts of an incoming and a project
    // record can be compared. It is filled before the parallel runs start.
    SimilarityWordNumbers numbers;
    auto prepare = [&](const std::vector<std::vector<QString>>& texts,
                       std::vector<std::vector<PreparedText>>& words) {
        words.assign(texts.size(), {});
        for (size_t r = 1; r < texts.size(); ++r)
            for (const QString& text : texts[r])
                words[r].push_back(numbers.prepare(text));
    };
    prepare(incomingTexts_, incomingWords_);
    prepare(projectTexts_, projectWords_);
    std::vector<char> projectOk(size_t(projectCount) + 1, 0);
    for (Row p = 1; p <= projectCount; ++p)
        projectOk[size_t(p)] = projectAdmitted(kind, p);
    const int least = LeastFieldSimilarity(threshold_);
    // Without a lookup and not scoring every pair, the threshold is out of reach: none is scored.
    std::optional<WordCandidates> lookup;
    if (!everyPair_ && least <= 100)
        lookup.emplace(projectTexts_, projectOk, least);
    // Of incoming records with equal texts, each one's place among them.
    std::vector<qint32> equalRanks(size_t(rows) + 1, 0);
    if (lookup) {
        QHash<QString, qint32> seen;
        // Counted in row order ahead of the parallel run, so the ranks do not depend on which row
        // is handled first: three equal notes get 0, 1 and 2.
        for (Row r = 1; r <= rows; ++r)
            if (admitted(kind, r))
                equalRanks[size_t(r)] = seen[WordCandidates::EqualKey(incomingTexts_[size_t(r)])]++;
    }
    const bool finished = ParallelRows(
        job_, rows,
        [&](Row r) {
            if (!admitted(kind, r))
                return;
            std::vector<Row> candidates;
            const QString id = WithoutPrefix(RecordId(incoming_, kind, r), data_.MergeIdPrefix);
            if (lookup) {
                const Row sameId = FindRecord(project_, kind, id);
                lookup->collect(incomingTexts_[size_t(r)], equalRanks[size_t(r)],
                                sameId > 0 && projectOk[size_t(sameId)] ? sameId : 0, candidates);
            } else if (everyPair_) {
                for (Row p = 1; p <= projectCount; ++p)
                    if (projectOk[size_t(p)])
                        candidates.push_back(p);
            }
            for (Row p : candidates) {
                // With xrefAssist, a raw 100 under a different identifier drops to 98 and goes to
                // the matrix as 98 * 95 / 100 = 93.1. n is a double so that this division is not
                // cut to a whole number.
                double n = rawScore(kind, r, p);
                if (n >= threshold_) {
                    if (options_.xrefAssist && id != RecordId(project_, kind, p))
                        n -= 2;
                    if (options_.rinAssist && kind != MergeKind::Subm) {
                        const QStringView a = RecordNumber(incoming_, kind, r);
                        const QStringView b = RecordNumber(project_, kind, p);
                        // A number missing on either side says nothing about the pair, so it takes
                        // no points off.
                        if (!a.isEmpty() && !b.isEmpty() && a != b)
                            n -= 2;
                    }
                }
                matrix_.set(r, p, n * 95 / 100);
            }
        },
        0, 50);
    if (!finished)
        return false;
    // Each row's match and candidate lists, the rows apart from one another.
    const bool written = ParallelRows(
        job_, rows,
        [&](Row r) {
            MatchRow& row = data_.tables.row(kind, r);
            // Tested before the reset below, so that a row with a choice mark keeps its project
            // row and score.
            if (rematchUnaltered_ && row.ChoiceMark != NoValue)
                return;
            const bool isPrivate = HasPrivateRule(kind) && IsPrivate(RecordId(incoming_, kind, r));
            if (isPrivate && !options_.privateAsRecords) {
                // A nonzero Done keeps the row out of later steps, admitted and LoadPendingUpdates
                // among them.
                row.Done = -1;
                return;
            }
            row.ProjectRow = 0;
            row.Score = -1;
            if (row.Done != 0)
                return;
            std::vector<Candidate> listed;
            for (const MatrixCell& cell : matrix_.cells(r)) {
                if (cell.hv < threshold_)
                    continue;
                listed.push_back({cell.v, cell.hv});
                // The comparison is strict, so among equal scores the cell that comes first stays
                // the match.
                if (cell.hv > row.Score) {
                    row.Score = qint16(cell.hv);
                    row.ProjectRow = cell.v;
                }
            }
            row.Candidates.insert(row.Candidates.end(), listed.begin(), listed.end());
        },
        50, 100);
    if (!written)
        return false;
    // Runs after the rows are written, since it takes only those still without a project row.
    pairEmptyRecords(kind);
    return job_.goOn();
}

// Empty records (an empty submitter, a source with no title and no text) would otherwise come in
// again at every merge. Two are alike when they render the same lines, the incoming pointers read
// without the merge prefix; each project record pairs with one incoming record.
void RecordCandidates::pairEmptyRecords(MergeKind kind)
{
    auto empty = [](const std::vector<QString>& texts) {
        return std::all_of(texts.begin(), texts.end(),
                           [](const QString& text) { return text.trimmed().isEmpty(); });
    };
    MergeRenderer renderer(store_);
    auto linesOf = [&](int slot, Row row) {
        QString text = renderer.render(slot, kind, row);
        // Drops the record's first line, which carries its own identifier and would keep two
        // otherwise equal records apart. Without a line break indexOf gives -1 and the whole text
        // stays.
        text = text.mid(text.indexOf(u'\n') + 1);
        if (slot == 1)
            text.replace(u'@' + data_.MergeIdPrefix, QStringLiteral("@"));
        return text;
    };
    QHash<QString, std::vector<Row>> free; // project rows by their lines, in row order
    for (Row p = 1; p < Row(projectTexts_.size()); ++p)
        if (empty(projectTexts_[size_t(p)]) && projectAdmitted(kind, p) &&
            data_.marks.hitOf(kind, p) == 0 && !IsDeleted(project_, kind, p))
            free[linesOf(0, p)].push_back(p);
    if (free.isEmpty())
        return;
    for (Row r = 1; r < Row(incomingTexts_.size()); ++r) {
        MatchRow& row = data_.tables.row(kind, r);
        if (row.ProjectRow > 0 || !admitted(kind, r) || !empty(incomingTexts_[size_t(r)]))
            continue;
        const auto found = free.find(linesOf(1, r));
        if (found == free.end() || found->empty())
            continue;
        std::vector<Row>& rows = *found;
        const QString id = WithoutPrefix(RecordId(incoming_, kind, r), data_.MergeIdPrefix);
        // A record with the same identifier is preferred to the first free one in row order.
        auto chosen = std::find_if(rows.begin(), rows.end(),
                                   [&](Row p) { return RecordId(project_, kind, p) == id; });
        if (chosen == rows.end())
            chosen = rows.begin();
        row.ProjectRow = *chosen;
        // The same score that a raw similarity of 100 is stored as.
        row.Score = 95;
        row.Candidates.push_back({*chosen, 95});
        // Taken out so that no second incoming record gets it. This comes last because chosen is
        // no longer valid after the erase.
        rows.erase(chosen);
    }
}

} // namespace rw
