// Duplicate claims and unmatched records of one record kind. A candidate step picks the best
// project record for every incoming record on its own, so several incoming records may claim one
// project record: the one with the highest score keeps it and the others lose their match. Then
// every incoming record left without one is offered those of its candidates nobody claims, all
// candidate pairs of the kind taken in one order of descending score, so that the second choices
// are shared out greedily.
//
// Both sort with the descending quicksort of the common routines (middle pivot, not stable),
// over numeric keys. Ties are settled by rows, as the candidate steps settle theirs: of two rows
// that claim one project record with one score the lower incoming row wins, and second choices
// of equal score go to the pair the kind prefers (a family whose spouses are the incoming
// spouses' matches), then the lower project row, then the lower incoming row; so a file merged
// with itself pairs even its identical records each with itself.
#pragma once

#include "merge/MergeTables.h"

#include <functional>

namespace rw {

struct ClaimContext {
    MatchTables& tables;
    ProjectMarks& marks;
    MergeKind kind;
    bool rematchUnaltered = false;
    // The year a row takes with a project record (individuals and families).
    std::function<qint16(Row projectRow)> projectYear;
    // Of two second choices with one score, the higher preference wins; none: all alike.
    std::function<int(Row matchRow, Row projectRow)> preference;
    // Answers false once the run is cancelled.
    std::function<bool()> goOn = [] { return true; };
};

// False when cancelled.
bool CheckDups(ClaimContext& c);
bool CheckNoMatch(ClaimContext& c);

// The descending sort of rows lo to hi of keys by `greater` (a strict order), moving whole rows.
template <class Key, class Greater>
void QuickSortRev(std::vector<Key>& keys, qint64 lo, qint64 hi, Greater greater)
{
    while (lo < hi) {
        const qint64 sum = lo + hi;
        // The middle row, halves to the even one.
        qint64 mid = sum / 2;
        if (sum % 2 != 0 && mid % 2 != 0)
            ++mid;
        const Key pivot = keys[size_t(mid)];
        qint64 i = lo, j = hi;
        while (i <= j) {
            while (greater(keys[size_t(i)], pivot) && i < hi)
                ++i;
            while (greater(pivot, keys[size_t(j)]) && j > lo)
                --j;
            if (i <= j) {
                std::swap(keys[size_t(i)], keys[size_t(j)]);
                ++i;
                --j;
            }
        }
        // The smaller part first by recursion, the larger by the loop: the depth stays small.
        if (j - lo < hi - i) {
            if (lo < j)
                QuickSortRev(keys, lo, j, greater);
            lo = i;
        } else {
            if (i < hi)
                QuickSortRev(keys, i, hi, greater);
            hi = j;
        }
    }
}

} // namespace rw
