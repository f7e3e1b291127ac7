// ProjectLoader: reads a project file back into the active slot: the project into slot 0, or
// the merge dataset (".rtwm") into slot 1. It reads every earlier version of the format and
// rebuilds what a version lacks, indexes every record id as its row is read, keeps a last good
// copy (".lgv") after each good load of the project and offers it back when a later load finds
// the file damaged. A damaged file (a value that does not read, a count the file cannot hold,
// a row reference out of range, a repeated id) takes the "Project file contained errors." path
// and never leads to a huge allocation or an access out of range.
#pragma once

#include "store/ProjectFiles.h"

namespace rw {

struct SlotTables;

// Loads the active slot from its file. Before the call the run's processActive is set. After
// it, processActive still set means the data was read and rebuilt (the progress window is
// still shown for the caller to close); cleared means cancelled or failed (after a failure the
// user has been told, and LastGoodRestored says whether the last good copy was put back).
// LoadingProject is clear when it returns, whatever happened.
// A large file's tables are read side by side: each table of at least sideBySideRows rows (0:
// one table after the other on the calling thread), and one of more than pieceRows rows in
// pieces of that many (0: whole tables), on helper threads, no more than SideBySideThreads
// gives. Where each begins is found by passing over the file in slices side by side, each of at
// least sliceBytes bytes (with fewer than two, in one pass), up to the tables' end. The result
// is the same either way.
struct LoadSharing {
    qint32 sideBySideRows = 16384;
    qint32 pieceRows = 1 << 19;
    qint64 sliceBytes = qint64(8) << 20;
};
void LoadProject(ProjectFiles& files, const LoadSharing& sharing = {});

// A good load hands its last good copy over unfinished: the copy is synced and put in place on
// its own thread while the user works. This waits until it is, so that the project can be
// written (a save, a restore); a later load, a save and the end of the state wait by themselves.
void FinishLastGoodCopy(ProjectState& state);

// Tells that the project file contained errors and, when a last good copy (".lgv") exists,
// offers to put it back; LastGoodRestored says whether it was (the damaged file is kept as
// ".err").
void OfferLastGoodCopy(ProjectFiles& files);

// Copies source over target through a temporary file, so a failed copy leaves target whole.
bool CopyReplacing(const QString& source, const QString& target);

// True when every row reference of the slot's records names a row of its table: the row
// fields, the lists of rows and, with backReferences, the owner and back-reference entries.
bool ReferencesInRange(SlotTables& tables, bool backReferences);

} // namespace rw
