// The relationship paths of the merge's branch analyses: walking a slot's tree from a root
// person, every person reached gets the path of letters that leads to them from the root, one
// letter per step: A or B to a father or mother through a birth link (C or D through an
// adoption or another non-birth link, c or d through a foster link), T, V or W to a son,
// daughter or child of unknown sex (X, Y, Z non-birth; x, y, z foster), J or I to a husband or
// wife. Each person keeps the first (shortest) path found, the walk taking parents, spouses and
// children in the order the records list them, so two copies of one tree give every person
// the same path. The root's path is empty, as is that of everyone not reached. The merge's
// analyses go `depth` steps from the root: farther relatives get no path, and with none they
// are compared with everyone, so a file that lacks some people of the other still matches.
#pragma once

#include "merge/MergeTables.h"

#include <vector>

namespace rw {

struct SlotTables;

struct ReachedPath {
    Row row = 0;
    QString path;
};

// The people the walk reaches, the root left out, each with its path, in the order reached.
std::vector<ReachedPath> RelationPaths(const SlotTables& slot, Row root, int depth);

// The people a path leads to from root, its letters followed step by step through the slot's
// links (from a person, "AT" leads to every son of the father, the person among them), in row
// order. A tree that lacks some people of another gives its people longer paths, or none: a
// path of one tree walked in the other still leads to the person it names there. The empty path
// and the anchor's "#" lead to root.
std::vector<Row> RowsAlongPath(const SlotTables& slot, Row root, QStringView path);

} // namespace rw
