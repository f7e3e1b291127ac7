// The side effects of changing one match of a merge, as the impact window lists them before the
// user says yes or no: the record whose match changes, the match it takes from another record,
// and the family matches that an individual's lost match would dissolve (a matched family keeps
// its match only while no incoming spouse of it is new in a role its project family fills).
//
// Nothing here changes a match table; the window that asks makes the change on a yes, and then
// UnmatchNewSpouseFams dissolves exactly the family matches GetFamImpact listed.
#pragma once

#include "merge/MergeData.h"

#include <vector>

namespace rw {

class RecordStore;
struct SlotTables;

// One effect. State 1: the record whose match changes, with its resulting project record (0 for
// none); -1: a match the change removes; 0: a record the change leaves without a match.
struct ImpactRow {
    qint16 State = 0;
    MergeKind Kind = MergeKind::Indi; // individuals and families are listed
    Row MergeRow = 0;                 // slot 1
    Row ProjectRow = 0;               // slot 0, 0 for none

    friend bool operator==(const ImpactRow&, const ImpactRow&) = default;
};
using ImpactTable = std::vector<ImpactRow>;

// True when the matched incoming family fam has a new incoming spouse (no project match) in a
// role whose project spouse is present and not deleted. unmatched names an individual to count
// as new whatever its row says (the one whose match is about to go); 0 for none.
bool NewSpouseContradicts(const SlotTables& project, const SlotTables& incoming,
                          const MatchTables& tables, Row fam, Row unmatched = 0);

// Dissolves every family match that NewSpouseContradicts: its project record, score and year
// go, and the project family's MergeHitRow when it names this family. Run after any change of
// an individual's match.
void UnmatchNewSpouseFams(RecordStore& store, MergeData& data);

// Appends the family pairs (-1, family, f, its project family), (0, family, f, 0) of every
// matched family, not yet applied, in which the incoming individual mergeIndi is husband or wife
// and that would lose its match once mergeIndi has none.
void GetFamImpact(RecordStore& store, const MergeData& data, Row mergeIndi, ImpactTable& rows);

// The effects of removing the match of incoming individual indi: (1, individual, indi, 0),
// (-1, individual, indi, its project record), then GetFamImpact.
ImpactTable ImpactOfRemoval(RecordStore& store, const MergeData& data, Row indi);
// The effects of choosing project candidate for incoming record row (an individual or a
// family): (1, kind, row, candidate); when another incoming record of the kind holds that
// candidate, (-1, kind, it, candidate) and (0, kind, it, 0); for an individual then the family
// pairs of GetFamImpact.
ImpactTable ImpactOfAlternative(RecordStore& store, const MergeData& data, MergeKind kind, Row row,
                                Row candidate);

enum class ImpactMode { Removal, Alternative };
// Whether the effects are worth a question: a removal asks when families are affected (more
// than its own two rows), an alternative when anything beside its own row is.
bool ImpactNeedsQuestion(const ImpactTable& rows, ImpactMode mode);

} // namespace rw
