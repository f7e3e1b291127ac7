// TreeHistory: the family view's back and forward list, like a browser's: each entry is the
// family shown, the person current then and the selected box. The tree window records every
// new state; the main window's tree frame records only states with a selection and overwrites
// its entry when the selection moves within the same family.
#pragma once

#include "store/Records.h"

#include <vector>

namespace rw {

struct TreeFamStackEntry {
    Row Family = 0;
    Row Person = 0;
    int SelectedBox = 0;
};

class TreeHistory {
public:
    TreeHistory() { reset(); }
    void reset();
    // Records the state when it is new; nothing while held.
    void add(Row family, Row person, int selectedBox, bool hostIsMain);
    // Moves back (0) or forward (1) and gives the entry now current; null at either end.
    const TreeFamStackEntry* step(int direction);

    bool canGoBack() const { return pos_ >= 2; }
    bool canGoForward() const { return pos_ < count_; }
    int position() const { return pos_; }
    int count() const { return count_; }
    int capacity() const { return int(rows_.size()) - 1; }
    const TreeFamStackEntry& entry(int row) const { return rows_[size_t(row)]; }
    bool hold = false; // while set, add records nothing

private:
    std::vector<TreeFamStackEntry> rows_; // row 0 never stepped to
    int pos_ = 0;
    int count_ = 0;
};

} // namespace rw
