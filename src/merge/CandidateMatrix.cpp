#include "merge/CandidateMatrix.h"

#include "core/ProgramError.h"

#include <algorithm>
#include <cmath>

namespace rw {

qint32 RoundEven(double value)
{
    return qint32(std::nearbyint(value));
}

const std::vector<MatrixCell>& CandidateMatrix::list(Row h) const
{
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
                            [](const MatrixCell& c, Row row) { return c.v < row; });
}

qint32 MatrixCell::*Member(CandidateMatrix::Field field)
{
    switch (field) {
    case CandidateMatrix::FS:
        return &MatrixCell::fs;
    case CandidateMatrix::FC:
        return &MatrixCell::fc;
    case CandidateMatrix::HV:
        break;
    }
    return &MatrixCell::hv;
}

} // namespace

qint32 CandidateMatrix::get(Row h, Row v, Field field) const
{
    const std::vector<MatrixCell>& cells = list(h);
    const auto it = FindCell(cells, v);
    return it != cells.end() && it->v == v ? (*it).*Member(field) : 0;
}

void CandidateMatrix::set(Row h, Row v, double value, Field field)
{
    std::vector<MatrixCell>& cells = list(h);
    auto it = FindCell(cells, v);
    if (it == cells.end() || it->v != v) {
        if (value == 0)
            return;
        it = cells.insert(it, MatrixCell{v});
    }
    (*it).*Member(field) = RoundEven(value);
}

} // namespace rw
