// Ancestry loops in a loaded file: an individual who, through the child and spouse links of the
// families, is recorded as their own ancestor (the simplest case: a child of a family in which
// they are also a partner). Such a file still loads whole; the reader reports each loop so the
// user can mend it.
#pragma once

#include "platform/Worker.h"
#include "store/Records.h"

#include <QStringList>

namespace rw {

class RecordStore;

// How the search reads the individuals' links: in slices of this many individuals, side by side
// on up to `threads` threads (0: as many as a bulk pass takes). The loops found are the same
// however it is split.
struct LoopSearchSplit {
    Row personsPerSlice = 8192;
    unsigned threads = 0;
};

// The identifiers of individuals that close an ancestry loop in the active slot, one for each
// loop found, at most `limit`; *more is set when there were further loops.
QStringList FindAncestryLoops(const RecordStore& store, int limit, bool* more = nullptr,
                              const LoopSearchSplit& split = {});

struct AncestryLoopsFound {
    QStringList ids;   // as FindAncestryLoops gives them
    bool more = false; // there were further loops
};

// FindAncestryLoops on a worker thread, so that the caller can go on with work that leaves alone
// what the search reads: the individuals' child and partner link lists and identifiers, the
// links' family identifiers, the family index and the table sizes. The back-reference walk is
// such work (it writes owner and back-reference fields). The search's end waits for the worker.
// Where no thread can be started the search is done before the constructor returns.
class AncestryLoopSearch {
public:
    AncestryLoopSearch(const RecordStore& store, int limit);
    // Waits for the search and gives what it found; throws what the search threw.
    AncestryLoopsFound result();

private:
    AncestryLoopsFound found_; // the worker's until it is joined
    Worker worker_;
};

} // namespace rw
