// LibraryNoteEdits: the editor command that dissolves shared notes. Every reference from a record
// to a library note (one that any number of records may list) becomes a reference to a private
// copy of the note made for that one reference. The library notes themselves stay, with their
// ids, texts and index entries; only the lists of the records stop naming them.
//
// The conversion runs as one command scope: what it converted stays, after Stop too, and the
// windows hear of every record it changed when it ends. It is long work over every table, and
// runs off the window's thread.
#pragma once

#include "display/DisplayContext.h"

namespace rw {

struct ProjectProgress;
struct ProjectState;

struct NoteConversion {
    bool confirmed = false; // the user said Yes
    bool completed = false; // every table was visited (false after Cancel or an error)
    qint32 total = 0;       // rows of the fourteen tables
    qint32 visited = 0;     // rows visited
    qint32 converted = 0;   // references converted
};

// Asks first; then visits every row of the individuals, families, citations, events, child and
// spouse links, associations, repositories, repository citations, sources, media objects,
// personal names, places and change records of the active slot, with progress and Cancel, and
// ends with a count. The referrer lists stay true: each copy lists the one record that names it,
// and the library note no longer lists that record. The caller holds the edit scope (a
// CommandScope: what was converted stays after a Stop or an error too), so that the windows
// hear of the records changed on their own thread, whichever thread converts.
NoteConversion ConvertLibraryNotes(DisplayContext& d, ProjectState& state,
                                   ProjectProgress& progress);

} // namespace rw
