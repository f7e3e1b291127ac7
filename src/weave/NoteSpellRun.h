// NoteSpellRun: the spelling run over every note of the project. It goes through the note
// table in row order and stops at each note that holds a misspelt word (a word skipped for the
// whole run does not count); the note editor then shows that note with its first misspelling.
// The closing message tells how far the run came.
#pragma once

#include "display/RunSummary.h"
#include "store/Records.h"

#include <QSet>
#include <QString>

#include <atomic>

namespace rw {

class DisplayContext;
class RecordStore;
class SpellChecker;

class NoteSpellRun {
public:
    NoteSpellRun(const RecordStore& store, const SpellChecker& checker);

    // The next note after the last one handed out that holds a misspelt word; 0 when none is
    // left. A raised stop flag ends the search early (0 too, stopped() then says so).
    Row next(const std::atomic<bool>* stop = nullptr);
    // Stop was asked while next() found its note: the run ends before that note, which nobody
    // has seen.
    void stopBeforeFound();
    // The note the run stands at, from 1; the number of notes.
    Row reached() const { return row_; }
    int noteCount() const;
    bool stopped() const { return stopped_; }
    // The words skipped for the whole run (the editor's Skip All).
    QSet<QString>& skippedWords() { return skipped_; }

    // "12 notes checked." under "Spell Check Complete", or "3 of 12 notes checked." under
    // "Spell Check Teminated" when the run was stopped before its last note.
    RunSummary summary(DisplayContext& d) const;

private:
    const RecordStore& store_;
    const SpellChecker& checker_;
    QSet<QString> skipped_;
    Row row_ = 0;
    bool stopped_ = false;
    bool finished_ = false; // the search went past the last note
};

} // namespace rw
