// VisitHistory: the individuals (or the families) the panels have shown, in order, for the
// record buttons "Previous" and "Next". Entries are rows of the active slot's record table.
//
// Showing a record pushes it, unless it is the record pushed last; a push after stepping back
// overwrites the entry after the position and keeps the rest, so "Next" still reaches them.
// Deleting a record purges it, and neighbours that became equal merge into one entry.
// The histories live in memory only.
#pragma once

#include "store/Records.h"

#include <vector>

namespace rw {

class VisitHistory {
public:
    // Applies the push rule to row (nothing for a row below 1 or the row pushed last).
    void push(Row row);
    // The entry one step back or forward, which becomes the position; 0 (nothing moved) at the
    // first or last entry.
    Row back();
    Row forward();
    bool canGoBack() const { return position_ >= 2; }
    bool canGoForward() const { return position_ < count(); }
    // Drops every entry of a deleted row, merging neighbours that became equal; the position
    // moves down once for every entry dropped. The entry at the position after the purge (0 for
    // an empty history).
    Row purge(Row deleted);
    // Empties the history; with forgetLast the row last pushed is forgotten too.
    void reset(bool forgetLast = true);
    // Takes row as the row last pushed, so that showing it next adds nothing.
    void setLastPushed(Row row) { last_ = row; }

    Row current() const { return position_ > 0 ? entries_[size_t(position_ - 1)] : 0; }
    int position() const { return position_; }
    int count() const { return int(entries_.size()); }
    const std::vector<Row>& entries() const { return entries_; }

private:
    std::vector<Row> entries_;
    int position_ = 0; // 1-based; 0 exactly when empty
    Row last_ = -1;
};

// The two histories of the main window, and the flag that keeps a step's own reload of a panel
// from pushing.
struct VisitHistories {
    VisitHistory individuals;
    VisitHistory families;
    bool navigating = false;

    void pushIndividual(Row row)
    {
        if (!navigating)
            individuals.push(row);
    }
    void pushFamily(Row row)
    {
        if (!navigating)
            families.push(row);
    }
    // A new project or another file: both emptied; the family panel's last pushed family stays.
    void reset()
    {
        individuals.reset(true);
        families.reset(false);
    }
};

} // namespace rw
