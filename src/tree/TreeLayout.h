// TreeLayout: where the boxes of the family view stand for a canvas size, the fonts of the
// generations, fitting names into a box with "...", the children row's scroll position and the
// hit test. Pure geometry over the box table (tree/TreeBoxes.h); text is measured through
// TreeTextMeasure so that tests give exact metrics.
#pragma once

#include "tree/TreeBoxes.h"

#include <QStringView>

namespace rw {

// Text measurement in the tree font of a pixel size.
class TreeTextMeasure {
public:
    virtual ~TreeTextMeasure() = default;
    virtual int textWidth(int pixelSize, QStringView text) const = 0;
    // The height of a line of text ("A"), which the boxes are made of.
    virtual int textHeight(int pixelSize) const = 0;
};

// What the layout needs of the host canvas, pixels.
struct TreeCanvasSize {
    int width = 0;
    int height = 0;
    bool hostIsMain = true;     // the main window's tree frame (gap 16) or the tree window (8)
    int scrollButtonWidth = 16; // the children row's scroll buttons
    int scrollButtonHeight = 24;
    int arrowWidth = 14; // the couple's and a child's arrow buttons
    int arrowHeight = 14;
};

// The tree font's pixel size for a box: 14 grandparents, 18 parents, 24 the couple, 18 children.
int TreeFontSize(int box);

// The geometry of one box's generation.
struct BoxGeometry {
    int width = 0;
    int height = 0;
    int lines = 0; // text lines: 3, or 2 on a canvas of 290 pixels or less
    int textHeight = 0;
    bool drawn = false; // false for a child box past the right edge, or no room at all
};

// Lays out box `box` (rectangle fields of the row) for the canvas; FirstVisibleChild must be
// chosen first. A canvas too small for a box of one pixel leaves the box undrawn.
BoxGeometry LayoutTreeBox(FamilyTree& tree, int box, const TreeCanvasSize& canvas,
                          const TreeTextMeasure& measure);

// Room for a line of text in the box: its width less the arrow buttons it may carry, its
// picture and 4 pixels.
int TextRoom(const FamilyTree& tree, int box, int boxWidth, const TreeCanvasSize& canvas);
// The text, or its longest start (whole characters) followed by "..." that fits room; "..." when
// none does.
QString CheckWidth(QStringView text, int room, int pixelSize, const TreeTextMeasure& measure);

// Chooses FirstVisibleChild for a drawing pass (keepScroll: keep the row where the selection
// allows).
void ChooseFirstVisibleChild(FamilyTree& tree, bool keepScroll);

// The box under a point, -j for the gap or the connecting lines of the couple whose husband is
// box j, 0 for none.
int WhichRTWVTreeBox(const FamilyTree& tree, int x, int y);

} // namespace rw
