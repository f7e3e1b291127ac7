/*
 * Keeps visited tree states in a growing array with a cursor. The add method compares a state with
 * the entry at the cursor, then appends or overwrites; step moves the cursor within the recorded
 * range.
 */
#include "tree/TreeHistory.h"

namespace rw {

void TreeHistory::reset()
{
    // Row 0 stays blank and serves as the comparison for the first add.
    rows_.assign(21, {});
    pos_ = count_ = 0;
}

void TreeHistory::add(Row family, Row person, int selectedBox, bool hostIsMain)
{
    if (hold || (hostIsMain && selectedBox == 0))
        return;
    const TreeFamStackEntry& e = rows_[size_t(pos_)];
    const bool otherFamily = family != e.Family;
    const bool otherBox = !otherFamily && selectedBox != e.SelectedBox;
    // The person counts only without a family.
    const bool otherPerson =
        !otherFamily && !otherBox && family == 0 && e.Family == 0 && person != e.Person;
    if (!otherFamily && !otherBox && !otherPerson)
        return;
    if (!hostIsMain || !otherBox || pos_ == 0) {
        ++pos_;
        // Appending discards the forward entries; overwriting keeps them.
        count_ = pos_;
    }
    // At position 21 the array grows to 41 rows, which invalidates pointers step returned earlier.
    if (pos_ >= int(rows_.size()))
        rows_.resize(size_t(pos_ + 19) + 1);
    rows_[size_t(pos_)] = {family, person, selectedBox};
}

const TreeFamStackEntry* TreeHistory::step(int direction)
{
    const int to = direction == 0 ? pos_ - 1 : direction == 1 ? pos_ + 1 : pos_;
    if (to < 1 || to > count_)
        return nullptr;
    pos_ = to;
    return &rows_[size_t(pos_)];
}

} // namespace rw
