/*
 * Steps are numbered from 1; undo and redo only move pos_ and return a pointer into the vector,
 * which a later record may invalidate.
 */
#include "weave/NoteUndo.h"

namespace rw {

bool NoteUndoHistory::record(const NoteUndoEntry& entry, bool typingRun)
{
    if (lastSaved_ > 0 && entries_[size_t(lastSaved_)].text == entry.text)
        return false;
    if (!typingRun || !typingAtLastSave_ || pos_ == 0) {
        ++pos_;
        // A new step after an undo cuts off redo: at pos_ 2 of top_ 5, both become 3.
        top_ = pos_;
        if (size_t(pos_) >= entries_.size())
            entries_.resize(size_t(pos_) + 20);
    }
    typingAtLastSave_ = typingRun;
    lastSaved_ = pos_;
    entries_[size_t(pos_)] = entry;
    return true;
}

const NoteUndoEntry* NoteUndoHistory::undo()
{
    if (!canUndo())
        return nullptr;
    --pos_;
    return &entries_[size_t(pos_)];
}

const NoteUndoEntry* NoteUndoHistory::redo()
{
    if (!canRedo())
        return nullptr;
    ++pos_;
    return &entries_[size_t(pos_)];
}

} // namespace rw
