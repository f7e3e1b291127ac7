// Dependency confirmation: before an apply, which match rows take part and which identifier each
// taking-part record will have in the project. A confirmed record drags along the records it
// points to, under rules that keep declined records out and leave alone matched records the
// user has not confirmed where the pointing record already exists in the project. A family
// matched to a project family that would get a new husband or wife in a role the project family
// fills is offered as a new family too: its LockRef, and those of its matched members, then hold
// two alternatives, the project identifier and a new one, joined by CandidateSep.
//
// A match the user rejected (MatchFlag -1) counts as no match: its record comes in as new.
#pragma once

#include "merge/MergeData.h"
#include "store/Records.h"

#include <functional>

namespace rw {

class RecordStore;

// MergeIdCounters: the highest number given to a new identifier of each kind, in HighIdNums
// order.
using MergeIdCounters = HighIdNums;

// Sets LockFlag and LockRef of the rows that take part; the counters start from the project's.
MergeIdCounters ConfirmMergeDependencies(RecordStore& store, MergeData& data);

// The confirmation window's choice for every LockRef with alternatives: keepNew answers whether
// the row comes in as a new record (the last alternative) rather than as its first.
void SettleAlternatives(MergeData& data, const std::function<bool(MergeKind, Row)>& keepNew);

// A row counts as matched when it has a project record and its match was not rejected.
bool IsMatched(const MatchRow& row);

} // namespace rw
