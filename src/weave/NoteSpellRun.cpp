/*
 * Walks the note table with row_ as its cursor: next() moves it forward, stopBeforeFound() moves
 * it back by one, and summary() reports how far it came.
 */
#include "weave/NoteSpellRun.h"

#include "store/RecordStore.h"
#include "weave/NoteSpelling.h"

namespace rw {

NoteSpellRun::NoteSpellRun(const RecordStore& store, const SpellChecker& checker)
    : store_(store), checker_(checker)
{
}

int NoteSpellRun::noteCount() const
{
    return int(store_.active().NoteRecords.count());
}

Row NoteSpellRun::next(const std::atomic<bool>* stop)
{
    const RecordTable<NoteRecord>& notes = store_.active().NoteRecords;
    while (row_ < notes.count()) {
        // Tested before row_ advances, so a stopped run counts only rows already gone through.
        if (stop && stop->load()) {
            stopped_ = true;
            return 0;
        }
        // Rows count from 1, and a later call resumes after the note handed out last.
        ++row_;
        if (notes[row_].Id.isEmpty())
            continue; // a row that holds no note
        NoteSpelling text;
        text.LoadTextArray(notes[row_].Text.toString());
        if (text.SpellCheckText(checker_, &skipped_))
            return row_;
    }
    finished_ = true;
    return 0;
}

void NoteSpellRun::stopBeforeFound()
{
    // If next() had returned row 5, the run now counts as having reached 4.
    if (row_ > 0)
        --row_;
    stopped_ = true;
}

RunSummary NoteSpellRun::summary(DisplayContext& d) const
{
    // A run stopped on its last note checked them all, as one that went past it.
    const int reached = finished_ ? noteCount() : int(row_);
    return SummariseRun(d, reached, noteCount(), QStringLiteral("notes checked."),
                        QStringLiteral("Spell Check Complete"),
                        QStringLiteral("Spell Check Teminated"));
}

} // namespace rw
