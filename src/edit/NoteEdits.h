// NoteEdits: what the note editor's OK writes. A note mode edits a row of the note table in
// place or appends one (a shared note "N" and the next number, a private note the next private
// number and ListSep); a change of its text or citations stamps its change record and marks the
// note for the report engine and the project changed. The text mode writes nothing.
#pragma once

#include "store/Records.h"

#include <QDateTime>
#include <QString>

namespace rw {

class RecordStore;
struct ProjectState;

// The note editor's uses, chosen by its opener.
enum class NoteMode { Shared, Private, Text, Spelling };
NoteMode NoteModeOf(int openerKind);
inline bool IsNoteMode(NoteMode mode)
{
    return mode != NoteMode::Text;
}

// What the editor hands to OK.
struct NoteEdit {
    NoteMode mode = NoteMode::Shared;
    QString givenId;      // the note's identifier; empty for a new note
    QString text;         // the box as stored text
    QString citations;    // ListSep and row of each citation, in order
    qint32 changeRow = 0; // the change record the Last Change frame shows, 0 for none
    QDateTime when;       // the change stamp's time
};

// The outcome of OK: the note's identifier and row, and whether anything was written.
struct NoteSaved {
    QString id;
    Row row = 0;
    bool changed = false;
};

// The row of a note identifier in the active slot; 0 when it names no note.
Row NoteRowOf(const RecordStore& store, QStringView id);

// Writes a note mode's edit. A given identifier that names no note is refused with a
// ProgramError before anything is written; a failure while a new note is being appended takes
// the new row out again, so the store is as it was.
NoteSaved SaveNote(RecordStore& store, ProjectState& project, const NoteEdit& edit);

} // namespace rw
