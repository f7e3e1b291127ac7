// NoteUndoHistory: the note editor's own undo steps. Each step holds the whole note as stored text
// with the selection and scroll position it had. A typing run is one step that keeps its latest
// state; every other change is a step of its own; a state equal to the one written last is not
// written again. Steps above the one shown stay until a new step is made; nothing is discarded
// while the editor is open.
#pragma once

#include <QString>

#include <vector>

namespace rw {

struct NoteUndoEntry {
    QString text; // the note as stored text
    int selStart = 0;
    int selLength = 0;
    int scrollY = 0;
};

class NoteUndoHistory {
public:
    // Records the box. typingRun says that the user is in a typing run: its first recording opens
    // a step, later ones overwrite it. False when the state equals the one written last.
    bool record(const NoteUndoEntry& entry, bool typingRun);
    // The typing run has ended (the box was converted); the next recording opens a step.
    void endTypingRun() { typingAtLastSave_ = false; }

    bool canUndo() const { return pos_ >= 2; }
    bool canRedo() const { return pos_ < top_; }
    // The state to show after one step back or forward; null when there is none.
    const NoteUndoEntry* undo();
    const NoteUndoEntry* redo();

    int pos() const { return pos_; }
    int top() const { return top_; }
    int lastSaved() const { return lastSaved_; }

private:
    std::vector<NoteUndoEntry> entries_ = std::vector<NoteUndoEntry>(1); // entry 0 stays empty
    int pos_ = 0;
    int top_ = 0;
    int lastSaved_ = 0;
    bool typingAtLastSave_ = false;
};

} // namespace rw
