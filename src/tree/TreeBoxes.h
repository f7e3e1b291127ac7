// TreeBoxes: the box model of the three-generation family view. One family is shown as fixed
// box numbers: 1-8 the grandparents (1, 2 the parents of 9; 3, 4 of 10; 5, 6 of 11; 7, 8 of
// 12), 9-12 the parents (9, 10 of the husband; 11, 12 of the wife), 13 and 14 the couple, 15 on
// the children in family order and last one empty box for adding a child. Boxes 2k-1 and 2k are
// one couple, husband odd.
//
// LoadRTWVTree fills the table from the active slot of the store; every lookup of a missing
// record gives row 0, so a damaged or looping family (a person who is his own grandparent)
// fills the boxes it can and stops: nothing here follows links further than two generations.
#pragma once

#include "store/Records.h"

#include <QString>

#include <vector>

namespace rw {

class DisplayContext;
class RecordStore;

inline constexpr int FirstChildBox = 15;

struct TreeBox {
    Row Person = 0; // row of IndiRecords, 0 = nobody
    QString FirstNames;
    QString LastNames;
    QString Sex;
    // Geometry of the last drawing pass, canvas pixels; all 0 for a box not drawn.
    int CentreX = 0, Left = 0, Right = 0, Top = 0, Bottom = 0;
    int UpLinkX = 0, UpLinkY = 0;         // upper end of the line towards the parents
    int CoupleLinkX = 0, CoupleLinkY = 0; // where the couple line meets the box's down-line
    bool Vacant = false;                  // nobody, but drawn: offers adding or linking a person
    bool Hidden = false;                  // nobody and nothing to attach one to: not drawn
    Row SpouseFam = 0;                    // family in which the box's person is shown as a partner
    int SpouseFamCount = 0, SpouseFamPos = 0; // boxes 13 and 14
    Row ChildFam = 0;                         // family in which the person is a child
    int ChildFamCount = 0, ChildFamPos = 0;   // child boxes
    int ChildRelation = 0; // child boxes: 0 adopted, 1 birth, 2 foster, 3 sealing, 4 unknown
    int PicWidth = 0;      // room the box picture takes at the left, set by the drawing pass
};

// The tree's data, shared by both hosts.
struct FamilyTree {
    std::vector<TreeBox> boxes; // boxes[0] unused; empty before the first load
    Row TreeFamily = 0;
    int TreeSelectedBox = 0; // box b, -k the couple of box k, 0 nothing
    int FirstVisibleChild = FirstChildBox;
    bool ChildScrollPinned = false;
    QString caption;

    int last() const { return boxes.empty() ? 0 : int(boxes.size()) - 1; }
    bool empty() const { return boxes.empty(); }
    TreeBox& operator[](int b) { return boxes[size_t(b)]; }
    const TreeBox& operator[](int b) const { return boxes[size_t(b)]; }
    bool holds(int b) const { return b >= 1 && b <= last(); }
    // The lowest box showing the person, 0 when none does.
    int boxOf(Row person) const;
    // The person of box |b|, 0 for none.
    Row personIn(int b) const;
};

// Fills the tree for family (0: the single-person tree of currentIndi under two vacant parent
// boxes; with currentIndi 0 as well the table is emptied). Sets TreeFamily and the caption
// ("Family Tree of" and the partners' names) and drops a selection that no longer fits.
void LoadRTWVTree(FamilyTree& tree, DisplayContext& d, Row family, Row currentIndi);
// "Family Tree of" and the partners' names, in the language in force.
QString RTWVTreeCaption(DisplayContext& d, Row family);

QString GetRTWVTreeFirstNames(const RecordStore& store, Row person);
QString GetRTWVTreeLastNames(const RecordStore& store, Row person);

// The family of the n-th spouse (child) link of the box's person, 0 when there is none.
Row GetSpFam(const RecordStore& store, const FamilyTree& tree, int box, int n);
Row GetChFam(const RecordStore& store, const FamilyTree& tree, int box, int n);
// True when a and b are the two partners of one couple among boxes 1-14.
bool SpouseBoxes(int a, int b);
// The family to centre on for an individual: first spouse family, else first parent family.
Row FamFromIndi(const RecordStore& store, Row person);
// The first member of a family: husband, else wife, else the first child.
Row IndiFromFam(const RecordStore& store, Row family);
// The box of the child below a couple box (1-14), 0 for none.
int ChildBoxOf(const FamilyTree& tree, int box);

// Which of the tree frame's selection buttons are offered for the selected box: the person
// buttons for a box showing someone, a new spouse family for the central couple or a child who
// has none yet, the family buttons for a selected couple.
struct TreeFrameButtonStates {
    bool indiEdit = false, indiDel = false, indiDetach = false, famAdd = false;
    bool famEdit = false, famDel = false;
};
TreeFrameButtonStates CheckFamTreeFrameButtons(const RecordStore& store, const FamilyTree& tree);

} // namespace rw
