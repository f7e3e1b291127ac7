// BranchGrids: the rows the Analysis window shows. The sections list (one row per section in
// the window's order: the kind of connection, the members, the root indented by how deep its
// section hangs, and the person through whom it hangs on the tree) and the members of one
// section (first names, last name, birth and death years, identifier), with the frame captions.
#pragma once

#include "store/Records.h"

#include <QString>

#include <vector>

namespace rw {

class BranchAnalysis;
class DisplayContext;

struct SectionGridRow {
    qint32 latchRow = 0; // the analysis's section row
    QString connection;  // "Direct", "Indirect", "Associates", "Unconnected"
    qint32 members = 0;
    QString connectedTo; // the root's name, 8 blanks per level of nesting in front
    QString via;         // the person through whom the section hangs on; empty for none
    Row viaPerson = 0;
};

struct MemberGridRow {
    Row person = 0;
    QString firstNames, lastName, birthYear, deathYear, id;
};

std::vector<SectionGridRow> SectionGridRows(const BranchAnalysis& analysis, DisplayContext& d);
// "Tree structure for NAME (n sections)".
QString SectionsCaption(const BranchAnalysis& analysis, DisplayContext& d, qsizetype rows);

// The members of a section (its root's FirstSectionRoot members) in person-row order.
std::vector<MemberGridRow> MemberGridRows(const BranchAnalysis& analysis, DisplayContext& d,
                                          qint32 latchRow);
// "Branch connected to NAME (n individuals)".
QString MembersCaption(const BranchAnalysis& analysis, DisplayContext& d, qint32 latchRow,
                       qsizetype rows);

} // namespace rw
