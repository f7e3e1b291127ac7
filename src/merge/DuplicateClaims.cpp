/*
 * Makes matches one to one when several incoming rows want the same project record. CheckDups
 * keeps the best claim on each project row, clears the others and notes the winners in the marks;
 * CheckNoMatch then gives rows without a match the candidates whose marks are still free, so it
 * relies on the marks being filled first. Both sort lists that start at element 1, and both return
 * false once goOn refuses, with the changes made so far left in place.
 */
#include "merge/DuplicateClaims.h"

#include <tuple>

namespace rw {

namespace {

struct Claim {
    Row projectRow;
    qint16 score;
    Row matchRow;
};

struct Pair {
    Row projectRow;
    Row matchRow;
    qint16 score;
    qint16 preference;
};

// With rematchUnaltered set, a row that carries a ChoiceMark keeps its match and makes no claim.
bool TakesPart(const ClaimContext& c, const MatchRow& row)
{
    return row.Done == 0 && (!c.rematchUnaltered || row.ChoiceMark == NoValue);
}

} // namespace

bool CheckDups(ClaimContext& c)
{
    // A lone row has no rival, but its project record still learns whose match it is.
    const Row count = c.tables.count(c.kind);
    std::vector<Claim> keys(1);
    for (Row i = 1; i <= count; ++i) {
        const MatchRow& row = c.tables.row(c.kind, i);
        if (TakesPart(c, row))
            keys.push_back({row.ProjectRow, row.Score, i});
        if (!c.goOn())
            return false;
    }
    const qint64 n = qint64(keys.size()) - 1;
    if (n == 0)
        return true;
    // Claims on one project row become neighbours, best score first. If rows 3 and 7 claim project
    // row 40 with 80 and 95, row 7 leads; at equal scores the lower match row does. Rows without a
    // project record sort last.
    QuickSortRev(keys, 1, n, [](const Claim& a, const Claim& b) {
        if (std::tie(a.projectRow, a.score) != std::tie(b.projectRow, b.score))
            return std::tie(a.projectRow, a.score) > std::tie(b.projectRow, b.score);
        return a.matchRow < b.matchRow;
    });
    Row previous = keys[1].projectRow;
    if (previous != 0)
        c.marks.hit(c.kind, previous) = keys[1].matchRow;
    for (qint64 k = 2; k <= n; ++k) {
        const Claim& claim = keys[size_t(k)];
        if (claim.projectRow == previous) {
            MatchRow& loser = c.tables.row(c.kind, claim.matchRow);
            // The cleared row counts as unmatched, which lets CheckNoMatch offer it another
            // candidate.
            loser.ProjectRow = 0;
            loser.Score = 0;
            loser.ProjectYear = 0;
        } else {
            previous = claim.projectRow;
            if (previous != 0)
                c.marks.hit(c.kind, previous) = claim.matchRow;
        }
        if (!c.goOn())
            return false;
    }
    return true;
}

bool CheckNoMatch(ClaimContext& c)
{
    const Row count = c.tables.count(c.kind);
    std::vector<Pair> pairs(1);
    for (Row i = 1; i <= count; ++i) {
        const MatchRow& row = c.tables.row(c.kind, i);
        // Done and ChoiceMark are looked at for individuals only.
        const bool considered = c.kind == MergeKind::Indi ? TakesPart(c, row) && row.ProjectRow == 0
                                                          : row.ProjectRow == 0;
        if (considered) {
            for (const Candidate& candidate : row.Candidates)
                if (c.marks.hitOf(c.kind, candidate.row) == 0)
                    pairs.push_back({candidate.row, i, qint16(candidate.score),
                                     qint16(c.preference ? c.preference(i, candidate.row) : 0)});
        }
        if (!c.goOn())
            return false;
    }
    const qint64 n = qint64(pairs.size()) - 1;
    if (n == 0)
        return true;
    QuickSortRev(pairs, 1, n, [](const Pair& a, const Pair& b) {
        if (std::tie(a.score, a.preference) != std::tie(b.score, b.preference))
            return std::tie(a.score, a.preference) > std::tie(b.score, b.preference);
        return std::tie(a.projectRow, a.matchRow) < std::tie(b.projectRow, b.matchRow);
    });
    for (qint64 k = 1; k <= n; ++k) {
        const Pair& pair = pairs[size_t(k)];
        MatchRow& row = c.tables.row(c.kind, pair.matchRow);
        // Both sides are tested again because an earlier, better pair may have taken either. If
        // 3-40 scores 90, 3-41 85 and 5-40 80, the first pair wins and the other two fall away.
        if (row.ProjectRow == 0 && c.marks.hitOf(c.kind, pair.projectRow) == 0) {
            c.marks.hit(c.kind, pair.projectRow) = pair.matchRow;
            row.ProjectRow = pair.projectRow;
            row.Score = pair.score;
            if (HasYears(c.kind) && c.projectYear)
                row.ProjectYear = c.projectYear(pair.projectRow);
        }
        if (!c.goOn())
            return false;
    }
    return true;
}

} // namespace rw
