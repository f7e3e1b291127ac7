// Ancestry loops in a loaded file: an individual who, through the child and spouse links of the
// families, is recorded as their own ancestor (the simplest case: a child of a family in which
// they are also a partner). Such a file still loads whole; the reader reports each loop so the
// user can mend it.
#pragma once

#include "store/Records.h"

#include <QStringList>

namespace rw {

class RecordStore;

// The identifiers of individuals that close an ancestry loop in the active slot, one for each
// loop found, at most `limit`; *more is set when there were further loops.
QStringList FindAncestryLoops(const RecordStore& store, int limit, bool* more = nullptr);

} // namespace rw
