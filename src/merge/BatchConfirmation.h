// The dependency confirmation of a merge that nobody watches (rwcli merge --apply). The
// confirmation window offers every match a confirmed record takes along; here nobody confirms
// them, and a match the scores only guess would write the incoming lines over a project record
// of another person (a stranger of the same surname scores 45 to 80). Such a match is left
// apart: its record comes in as new, and the confirmation runs again, since a record that comes
// in as new takes its own pointers along.
//
// A family that brings a new spouse into a role its match already fills is offered as a new
// family beside its match; the window takes the new one unless the user switches it, and so does
// the batch: the project's family keeps its spouse, and the copy's comes in whole beside it.
//
// Where the records' relatives vouch for a match, it is taken as in the editor. A family's
// members do when each is matched to the member of its project family in the same role, or
// comes in as a new child (or a new spouse where the project family has none); left apart, the
// family would give each matched member a second parent family or a second marriage with the
// same spouse. An individual's family does when it vouches so, with another member matched
// beside the individual; left apart, the individual would come in a second time and take its
// family apart with it.
#pragma once

#include "merge/MergeData.h"

#include <vector>

namespace rw {

class RecordStore;

// A match that a confirmed record takes along though the scores do not confirm it.
struct TakenAlong {
    MergeKind kind;
    Row row;        // the match row (slot 1)
    Row projectRow; // the project record it is matched to
    qint16 score;   // the score shown
};

// ConfirmMergeDependencies, with every taken-along match that its relatives do not vouch for
// rejected (MatchFlag -1), until none is left; then every row offered a new record beside its
// match takes the new one, as in the confirmation window left as it opens. The locks are ready
// for the apply. Returns the matches left apart, in the order they were rejected.
std::vector<TakenAlong> ConfirmWithoutUser(RecordStore& store, MergeData& data);

} // namespace rw
