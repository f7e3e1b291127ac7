/*
 * Keeps each incoming row's cells sorted by project row, so reads and writes find a pair by binary
 * search. Both go through list, which checks the incoming row before any indexing. Pair scores sit
 * in the cells; family scores go to parallel lists that stay unallocated until the first one is
 * stored.
 */
#include "merge/CandidateMatrix.h"

#include "core/ProgramError.h"

#include <algorithm>
#include <cmath>

namespace rw {

qint32 RoundEven(double value)
{
    // Relies on the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    return qint32(std::nearbyint(value));
}

const std::vector<MatrixCell>& CandidateMatrix::list(Row h) const
{
    // Row 0 has a list but is refused, since rows count from 1.
    if (h < 1 || size_t(h) >= lists_.size())
        throw ProgramError(SubscriptOutOfRangeError,
                           QStringLiteral("Subscript out of range (incoming row %1)").arg(h));
    return lists_[size_t(h)];
}

std::vector<MatrixCell>& CandidateMatrix::list(Row h)
{
    return const_cast<std::vector<MatrixCell>&>(std::as_const(*this).list(h));
}

namespace {

template <class Cells> auto FindCell(Cells& cells, Row v)
{
    return std::lower_bound(cells.begin(), cells.end(), v,
                            [](const auto& c, Row row) { return c.v < row; });
}

} // namespace

void CandidateMatrix::setBest(Row h, std::vector<std::pair<Row, double>>& scored, Row keep)
{
    KeepBestCandidates(scored, keep);
    std::vector<MatrixCell>& cells = list(h);
    cells.reserve(cells.size() + scored.size());
    // Appending keeps the order FindCell needs only because scored is in row order and the list
    // starts empty.
    for (const auto& [v, value] : scored)
        if (value != 0)
            cells.push_back(MatrixCell{v, RoundEven(value)});
}

qint32 CandidateMatrix::get(Row h, Row v, Field field) const
{
    const std::vector<MatrixCell>& cells = list(h);
    if (field == HV) {
        const auto it = FindCell(cells, v);
        return it != cells.end() && it->v == v ? it->hv : 0;
    }
    if (family_.empty())
        return 0;
    const std::vector<FamilyCell>& scores = family_[size_t(h)];
    const auto it = FindCell(scores, v);
    if (it == scores.end() || it->v != v)
        return 0;
    return field == FS ? it->fs : it->fc;
}

void CandidateMatrix::set(Row h, Row v, double value, Field field)
{
    std::vector<MatrixCell>& cells = list(h);
    auto it = FindCell(cells, v);
    if (it == cells.end() || it->v != v) {
        if (value == 0)
            return;
        // A family score alone also creates this cell, with hv 0, so cells still lists the pair.
        it = cells.insert(it, MatrixCell{v});
    }
    if (field == HV) {
        it->hv = RoundEven(value);
        return;
    }
    // Sized like lists_, so an h that passed list is valid here too.
    if (family_.empty())
        family_.resize(lists_.size());
    std::vector<FamilyCell>& scores = family_[size_t(h)];
    auto at = FindCell(scores, v);
    if (at == scores.end() || at->v != v)
        at = scores.insert(at, FamilyCell{v});
    (field == FS ? at->fs : at->fc) = RoundEven(value);
}

} // namespace rw
