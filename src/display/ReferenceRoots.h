// ReferenceRoots: a back-reference list followed upwards to the root records that use it.
// A note may hang on a citation of an event of an individual: the roots of the note's list are
// the individuals and families reached (deleted ones left out) and the submitters and other
// records that have no owner (letters J, K and L). Each entry is taken once in a call, so a
// chain that leads back to itself ends there.
#pragma once

#include "display/DisplayContext.h"

namespace rw {

// The list with each entry replaced by the roots it leads to, in the same form (entries each
// after ListSep), or empty when nothing is left. With firstRootOnly the answer is the roots
// reached up to the first live individual or family instead, each followed by ListSep
// ("I5" ListSep): empty means that nothing that matters refers to the record.
QString RootRefs(DisplayContext& d, const QString& references, bool firstRootOnly);

} // namespace rw
