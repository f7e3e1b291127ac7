// Queries over an individual's child and spouse links and a family's members, on the active
// slot. Rows that name no record answer "none"; nothing here dereferences a missing record.
#pragma once

#include "store/Records.h"

namespace rw {

class RecordStore;

// Position (from 1) of the first child link to the family in a child-link row list, 0 for none.
qint32 IsLinkedChild(const RecordStore& store, QStringView familyId, QStringView famcRows);
// True when the individual is the family's husband, its wife or a child linked to it.
bool IndiInFam(const RecordStore& store, Row indi, Row fam);
// The family of the individual's first child link, 0 when none or not indexed.
Row GetFirstParentFam(const RecordStore& store, Row indi);
// The family of the first spouse link; with a choice other than 0, the first spouse family that
// has children, falling back to the first.
Row GetFirstSpouseFam(const RecordStore& store, Row indi, int choice);

} // namespace rw
