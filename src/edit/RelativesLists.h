// The relatives lists of the record panels: an individual's parent and spouse families, a
// family's children, and two generations further up (grandparent and great-grandparent families)
// and down (grandchildren and great-grandchildren). Each entry keeps the record it shows and,
// for the parent and spouse lists, the link behind it, so a click or a move finds them again
// without reading the text back.
//
// Texts, with the years written after a left-to-right mark so that a name written right to left
// cannot turn them around:
//   parents      "John Smith + Mary Jones (1850) [F1]"       (the id only when every reference
//   spouses      "Mary Jones + John Smith (1850) [F1]"        shows ids; the current one first)
//   children     "Ann Smith (1852-1920)  (Adopted)"
//   grandparents "Old Smith + Old Grey (1820)"               (no mark before the year)
//   grandchildren "Little Brown (1880)"
#pragma once

#include "store/Records.h"

#include <QString>

#include <vector>

namespace rw {

class DisplayContext;
struct SlotTables;

struct PanelRelative {
    Row row = 0;         // the family (parents, spouses, grandparents) or individual shown
    Row link = 0;        // the child link (parents) or spouse link (spouses) behind the entry
    int position = 0;    // the link's or child's position (from 1) in the record's own list
    QString text;        // as the list shows it
    QString name;        // children: the name alone, without years and mark
    qint16 pedigree = 1; // children: how the child belongs to the family (1 by birth)
};
using RelativesList = std::vector<PanelRelative>;

// " (<LRM>1850)", or nothing when the family has no married year.
QString MarriageYearPart(DisplayContext& d, Row fam, bool mark = true);
// " (<LRM>1852-1920)", " (<LRM>1852)", " (?-<LRM>1920)" or nothing, from the dated birth and
// death of the individual.
QString LifeYearsPart(DisplayContext& d, Row indi, bool mark = true);
// "  (Adopted)", "  (Foster)", "  (Sealing)", "  (Unknown Relationship)" in the interface
// language, or nothing for a child by birth.
QString PedigreeMarkPart(DisplayContext& d, qint16 pedigree);

// One entry's text, as the lists below write it: a parent family, a spouse family of indi (indi's
// name first), a grandparent family; a child's name, text and mark for its link to fam, a
// grandchild's name and text (the entry's row says whom).
QString ParentFamilyText(DisplayContext& d, Row fam);
QString SpouseFamilyText(DisplayContext& d, Row indi, Row fam);
QString GrandFamilyText(DisplayContext& d, Row fam);
void FillChildEntry(DisplayContext& d, Row fam, PanelRelative& child);
void FillGrandchildEntry(DisplayContext& d, PanelRelative& grandchild);

// The families the individual is a child of, in the order of its child links; a link whose
// family is missing or deleted gets no entry, so positions can skip.
RelativesList ParentFamilies(DisplayContext& d, Row indi);
// The families the individual is a partner in, in the order of its spouse links, the
// individual's own name first.
RelativesList SpouseFamilies(DisplayContext& d, Row indi);
// The family's children in the family's order, each with its years and the mark of its link to
// this family.
RelativesList FamilyChildren(DisplayContext& d, Row fam);
// The parent families of the partners of each family listed (the husband's first): the
// grandparent families of the parents list, or the great-grandparents of those.
RelativesList PartnersParentFamilies(DisplayContext& d, const RelativesList& families);
// The children of every spouse family of each individual listed: the grandchildren of the
// children list, or the great-grandchildren of those.
RelativesList ChildrensChildren(DisplayContext& d, const RelativesList& children);

// The individual's child link that names the family, 0 when it has none.
Row ChildLinkTo(const SlotTables& t, Row indi, Row fam);

} // namespace rw
