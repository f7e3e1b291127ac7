// RecordNotes: the notes of one record (individual, family, link, event, place, source...) while
// its notes dialog is open. The list lives here until OK: attaching, removing, reordering, a
// shared note replaced by another, a private note moved into the library and a private copy of a
// shared note. OK enters the owner's key into the notes attached and takes it out of the notes
// detached; Cancel is the dialog's edit scope, which also withdraws the note records made
// meanwhile.
#pragma once

#include "store/Records.h"

#include <QString>

#include <vector>

namespace rw {

class RecordStore;
struct ProjectState;

// A private note's identifier holds ListSep.
bool IsPrivateNote(const NoteRecord& note);

class RecordNotes {
public:
    // list: the owner's note rows (ListSep and a row each); ownerKey: "I12", "D3", "W7"...
    RecordNotes(RecordStore& store, const QString& list, QString ownerKey);

    const std::vector<Row>& rows() const { return rows_; }
    const NoteRecord& note(size_t index) const;

    void attach(Row note);
    void remove(size_t index);
    // Exchanges the note at index with its neighbour (delta -1 or +1); false when there is none.
    bool move(size_t index, int delta);
    // The note at index becomes another one (a shared note exchanged in the library).
    void replace(size_t index, Row note);
    // A new note, a copy of the one at index with no referrers, takes its place: a shared note
    // with the next "N" number (transfer to the library), or a private note with the next private
    // number (a private copy of a shared note). Its row.
    Row transferToLibrary(size_t index);
    Row copyAsPrivate(size_t index);

    struct Outcome {
        QString list; // the list to store in the owner
        bool changed; // the owner's notes differ as an export writes them
    };
    // OK: the back references of the attached and detached notes, and the new list; a change
    // marks the project changed.
    Outcome finish(ProjectState& project);

private:
    Row copyNote(size_t index, bool toLibrary);

    RecordStore& store_;
    QString listAtOpen_;
    QString ownerKey_;
    std::vector<Row> rows_;
    std::vector<Row> attached_;
    std::vector<Row> detached_;
    QString removedRows_; // each note removed once, for the changed-notes list
    struct Held {
        Row row;
        Text text, cites;
    };
    std::vector<Held> held_; // the private notes listed at opening as they were
};

} // namespace rw
