// The layout of the editor's main window as a plan: from the window's size and two panel options
// it computes where the panels, the record-action row, the separator lines, the status line and
// the family-tree frame stand, and which arrangement applies (two or three columns; short, tall,
// or tall with the great-grand lists). The window applies the plan to its widgets; the plan is
// tested as data.
//
// The plan is in design pixels: the window's size at a 96 dpi screen with the design font. A
// window on a larger font or screen divides its size by its scale before planning and multiplies
// every rectangle by it after, so the arrangement scales with the screen and fonts. Inside a
// panel, lengths are in twips (15 to the design pixel), as the panels' design keeps them.
#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace rw {

inline constexpr int TwipsPerPixel = 15;

// The main window's design: its inner size and the design rectangles of its regions.
inline constexpr int MainDesignWidth = 868;
inline constexpr int MainDesignHeight = 607;
// The smallest normal window, outer size: 11385 x 8550 twips; and the inner size it leaves
// within the design's borders, title and menu bars.
inline constexpr QSize MainMinimumSize{11385 / TwipsPerPixel, 8550 / TwipsPerPixel};
inline constexpr QSize MainMinimumInner{MainMinimumSize.width() - 16,
                                        MainMinimumSize.height() - 58};

struct LayoutInput {
    QSize inner; // the window's inner size (ScaleWidth, ScaleHeight)
    QSize outer; // its outer size, frame included
    bool showPanelPictures = true;
    bool showGreatGrandLists = true;
};

// The record-action buttons below the upper panels, Command4(0) to Command4(11).
inline constexpr int RecordActionCount = 12;

struct MainLayoutPlan {
    bool ThreeColumns = false;
    bool TallLayout = false;
    bool GreatGrandLayout = false;

    int ColumnWidth = 0, GridWidth = 0, Column2Left = 0, GridLeft = 0;
    int HalfColumnWidth = 0, Column1HalfLeft = 0, Column2HalfLeft = 0;
    int UpperHeight = 0, UpperBottom = 0, ShareHeight = 0;
    int LowerTop = 0, LowerHeight = 0, GridHeight = 0;

    QRect Frame1;        // individual panel
    QRect Frame3;        // family panel
    QRect Frame4;        // bookmarks
    QRect Frame2;        // to-dos
    QRect Frame6;        // record list, shown with three columns
    QRect Frame5;        // status line (its design reaches 8 pixels beyond the window's left edge)
    QRect StatusPicture; // the status box, in window pixels
    QRect FamTreeFrame;  // over both upper panels and the record-action row
    std::array<QRect, RecordActionCount> Command4;
    bool EventGridToggles = false; // Command4(10) and (11), shown in the tall layouts
    int SeparatorY = 0;            // Line1(3)
    int Separator2Y = 0;           // Line1(2), one pixel below
};

MainLayoutPlan PlanMainLayout(const LayoutInput& input);

// The window placement the settings keep (twips), recorded once for each new size.
struct WindowPlacement {
    int left = 0, top = 0, width = 0, height = 0; // of the normal state, outer, twips
    bool maximized = false;
};

class PlacementRecorder {
public:
    // True when the placement is to be written: on the first call, whenever the outer size
    // differs from the one recorded last, and always when force is set. A maximized window
    // records only that it is maximized and keeps the normal state's placement.
    bool record(const QRect& normalOuterPx, bool maximized, bool force, WindowPlacement& stored);

private:
    int lastWidth_ = 0, lastHeight_ = 0;
};

// The family-tree frame's inside (twips from the frame's top-left corner): its canvas, its row
// of thirteen buttons and its close box, for the frame's place and the rows beside it.
enum TreeButton {
    TVHelp,
    TVIndiFind,
    TVIndiEdit,
    TVIndiDetach,
    TVIndiDel,
    TVFamAdd,
    TVPrevious,
    TVNext,
    TVFamFind,
    TVFamEdit,
    TVFamDel,
    TVFamNew,
    TVCancel,
    TreeButtonCount
};

struct TreeButtonDesign {
    const char* name;
    const char* tip;
    double width; // twips
};
extern const std::array<TreeButtonDesign, TreeButtonCount> TreeButtons;

struct TreeFramePlan {
    int frameHeight = 0; // window pixels
    double canvasLeft = 0, canvasTop = 225, canvasWidth = 0, canvasHeight = 0;
    double buttonTop = 0;
    std::array<double, TreeButtonCount> buttonLeft{};
    double closeLeft = 0, closeTop = 0;
};

// frame: the tree frame's left, top and width (height unused) as the layout placed it;
// frame1Height the individual panel's height; recordActionTop the top of Command4(11);
// separatorY that of Line1(3).
TreeFramePlan PositionTreeViewFrame(const QRect& frame, int frame1Height, int recordActionTop,
                                    int separatorY);

// Where the record panels stand at home over the tree frame (window pixels).
QPoint IndiPanelHome(const QRect& treeFrame);
QPoint FamPanelHome(const QRect& treeFrame, int famPanelWidth);

// Where a panel brought over the shown tree frame stands (window pixels): the person panel on
// the side away from the selected box (selectedBoxLeft in canvas pixels), the family panel by
// the selected box's generation and side (selectedBox negative for a selected family).
QPoint IndiPanelOverTree(const QRect& treeFrame, int panelWidth, int selectedBoxLeft);
QPoint FamPanelOverTree(const QRect& treeFrame, int panelWidth, int selectedBox);

} // namespace rw
