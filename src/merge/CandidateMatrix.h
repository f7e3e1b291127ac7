// The candidate matrix of one record kind for one matching run: for every incoming record (H,
// its row in slot 1) the project records (V, rows in slot 0) that earned a score, each with the
// pair's score (HV) and, for individuals, the family-as-spouse (FS) and family-as-child (FC)
// scores. Only pairs given a non-zero value have a cell. Values are stored rounded to whole
// numbers, halves to even.
//
// A run can score every pair of a large family (each child a candidate of every other), so a
// cell is kept small: the family scores, which few pairs are given, stand in lists of their own.
#pragma once

#include "merge/MergeTables.h"

#include <algorithm>
#include <vector>

namespace rw {

// The most candidates an incoming individual or family keeps: in a family of thousands of
// children, or among thousands of namesakes, each would otherwise keep thousands, and the
// family scores read only the best of them.
constexpr size_t MostKeptCandidates = 100;

// Cuts `scored` (pairs of a project row and a score, in row order) to its MostKeptCandidates best
// by the rounded score and then the lower row, `keep` always among them, still in row order.
template <class Score>
void KeepBestCandidates(std::vector<std::pair<Row, Score>>& scored, Row keep);

struct MatrixCell {
    Row v = 0;
    qint32 hv = 0;
};

class CandidateMatrix {
public:
    enum Field { HV, FS, FC };

    explicit CandidateMatrix(Row incomingCount = 0) : lists_(size_t(incomingCount) + 1) {}

    // The pair's value, 0 when it has no cell.
    qint32 get(Row h, Row v, Field field = HV) const;
    // Stores the value rounded; a pair without a cell gets one only for a value other than 0
    // (0.4 creates a cell that holds 0).
    void set(Row h, Row v, double value, Field field = HV);
    // Gives H cells for the MostKeptCandidates best of `scored` (pairs of a project row and a
    // value, in row order), by the rounded value and then the lower row, `keep` always among
    // them; H must have no cells yet.
    void setBest(Row h, std::vector<std::pair<Row, double>>& scored, Row keep);
    // The cells of H in project row order.
    const std::vector<MatrixCell>& cells(Row h) const { return list(h); }
    Row incomingCount() const { return Row(lists_.size()) - 1; }

private:
    struct FamilyCell {
        Row v = 0;
        qint32 fs = 0;
        qint32 fc = 0;
    };
    const std::vector<MatrixCell>& list(Row h) const;
    std::vector<MatrixCell>& list(Row h);
    std::vector<std::vector<MatrixCell>> lists_;
    // By H, made at the first family score stored.
    std::vector<std::vector<FamilyCell>> family_;
};

// Rounds to the nearest whole number, halves to the even one.
qint32 RoundEven(double value);

template <class Score> void KeepBestCandidates(std::vector<std::pair<Row, Score>>& scored, Row keep)
{
    if (scored.size() <= MostKeptCandidates)
        return;
    auto better = [keep](const std::pair<Row, Score>& a, const std::pair<Row, Score>& b) {
        if ((a.first == keep) != (b.first == keep))
            return a.first == keep;
        const qint32 x = RoundEven(double(a.second)), y = RoundEven(double(b.second));
        return x != y ? x > y : a.first < b.first;
    };
    std::nth_element(scored.begin(), scored.begin() + MostKeptCandidates - 1, scored.end(), better);
    scored.resize(MostKeptCandidates);
    std::sort(scored.begin(), scored.end());
}

} // namespace rw
