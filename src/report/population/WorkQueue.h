// WorkQueue: the first-in first-out queue of a breadth-first walk over the family graph. The
// population analysis keeps three (ancestors, descendants, descendants' spouses); a walk never
// recurses, it queues the persons still to be looked at. A person may be queued more than once:
// the consumers skip those already reached.
#pragma once

#include <QtGlobal>

#include <vector>

namespace rw {

class WorkQueue {
public:
    // Loses the entries and the room.
    void reset()
    {
        entries_.clear();
        entries_.shrink_to_fit();
        head_ = 0;
    }
    // The first append makes room for 1000 entries; the room then doubles when full, so that
    // a queue of a million persons is copied twenty times, not a thousand.
    void append(qint32 person)
    {
        if (entries_.capacity() == 0)
            entries_.reserve(1000);
        entries_.push_back(person);
    }
    // The next entry, or 0 when every entry has been taken; an exhausted queue empties itself
    // and keeps its room.
    qint32 take()
    {
        if (head_ >= entries_.size()) {
            entries_.clear();
            head_ = 0;
            return 0;
        }
        return entries_[head_++];
    }
    // Reverses all entries, taken or not, and restarts reading at the first: the next takes run
    // from the last entry appended back to the first.
    void reverse()
    {
        for (size_t i = 0, j = entries_.size(); i + 1 < j; ++i, --j)
            std::swap(entries_[i], entries_[j - 1]);
        head_ = 0;
    }
    // The entry k places after the next one to be taken (0 the next), or 0 past the last: what
    // a walk looks at ahead of time.
    qint32 peek(size_t k) const { return head_ + k < entries_.size() ? entries_[head_ + k] : 0; }
    qint32 waiting() const { return qint32(entries_.size() - head_); }
    qint32 tail() const { return qint32(entries_.size()); }
    size_t room() const { return entries_.capacity(); }

private:
    std::vector<qint32> entries_;
    size_t head_ = 0;
};

} // namespace rw
