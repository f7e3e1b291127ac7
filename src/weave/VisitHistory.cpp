/*
 * Keeps a list of visited rows with a 1-based position: push writes after the position, back and
 * forward move it, and purge and reset shorten the list.
 */
#include "weave/VisitHistory.h"

namespace rw {

void VisitHistory::push(Row row)
{
    if (row < 1 || row == last_)
        return;
    last_ = row;
    if (current() == row)
        return;
    ++position_;
    if (position_ > count())
        entries_.push_back(row);
    else
        entries_[size_t(position_ - 1)] = row;
}

Row VisitHistory::back()
{
    if (!canGoBack())
        return 0;
    --position_;
    return current();
}

Row VisitHistory::forward()
{
    if (!canGoForward())
        return 0;
    ++position_;
    return current();
}

Row VisitHistory::purge(Row deleted)
{
    std::vector<Row> kept;
    kept.reserve(entries_.size());
    for (const Row entry : entries_) {
        // With entries 5, 7, 5 and position 3, purging 7 drops it and the second 5, leaving one
        // entry at position 1.
        if (entry == deleted || (!kept.empty() && entry == kept.back()))
            --position_;
        else
            kept.push_back(entry);
    }
    entries_ = std::move(kept);
    if (position_ < 1)
        position_ = entries_.empty() ? 0 : 1;
    return current();
}

void VisitHistory::reset(bool forgetLast)
{
    entries_.clear();
    position_ = 0;
    if (forgetLast)
        last_ = -1;
}

} // namespace rw
