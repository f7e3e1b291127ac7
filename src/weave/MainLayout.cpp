#include "weave/MainLayout.h"

#include "weave/Rounding.h"

#include <algorithm>
#include <cstdlib>

namespace rw {

namespace {

// Design rectangles of the window's regions, in window pixels.
constexpr QRect DesignFrame1{8, 32, 421, 373};
constexpr QRect DesignFrame4{8, 456, 421, 117};
constexpr QRect DesignFrame5{-8, 578, 887, 43};
constexpr int DesignRecordActionTop = 414;
constexpr int LeftMargin = 8;
constexpr int TopBand = 32; // 480 twips
constexpr int PanelGap = 456 - (32 + 373);
// The status box inside the status line (twips), and where the lower panels' lowest button
// ends (the bookmark panel's Command2(1), twips from the panel's top).
constexpr int StatusPictureDesignLeft = 240, StatusPictureDesignTop = 95;
constexpr int StatusPictureDesignHeight = 255;
constexpr int LowerPanelButtonsBottom = 1140 + 375;
// Separator lines, design heights in pixels: Line1(3) at 6720 twips, Line1(2) at 6735.
constexpr int SeparatorDesignY3 = 448, SeparatorDesignY2 = 449;

// The bottom button row of a record panel (twips): its lists begin at 120, and six buttons of
// 795 x 375 stand from there to the last at 5408. Left to right in the individual panel they are
// Command1(3), (0), (1), (2), (29), (35); in the family panel (17), (20), (19), (18), (30), (36).
constexpr double RowListDesignLeft = 120;
constexpr double RowLastDesignLeft = 5408;
constexpr double RowButtonDesignWidth = 795;
constexpr double RowButtonDesignHeight = 375;
constexpr int RowButtons = 6;

// The record-action button under each of a panel's bottom-row positions, with whether it lies
// in the individual panel's column (else the family panel's).
struct ActionPlace {
    int position;
    bool individualColumn;
};
constexpr std::array<ActionPlace, RecordActionCount> ActionPlaces{{
    {2, true},  // 0 under Command1(1)
    {3, true},  // 1 under (2)
    {3, false}, // 2 under (18)
    {2, false}, // 3 under (19)
    {0, true},  // 4 under (3)
    {4, true},  // 5 under (29)
    {4, false}, // 6 under (30)
    {0, false}, // 7 under (17)
    {1, true},  // 8 under (0)
    {1, false}, // 9 under (20)
    {5, true},  // 10 under (35)
    {5, false}, // 11 under (36)
}};

// The lefts (twips) and width of a panel's bottom row, for the panel's width in pixels: the
// buttons shrink with a panel narrower than designed and keep their size in a wider one, the
// last keeping its distance from the right edge; the others share the room from the lists' left
// edge in fifths.
struct BottomRow {
    std::array<double, RowButtons> left{};
    double width = 0;
};

BottomRow bottomRow(int panelWidth)
{
    const double ratio = double(panelWidth) / DesignFrame1.width();
    BottomRow row;
    double last;
    if (ratio <= 1) {
        last = RoundEven(RowLastDesignLeft * ratio);
        row.width = RoundEven(RowButtonDesignWidth * ratio);
    } else {
        last = RowLastDesignLeft + TwipsPerPixel * (panelWidth - DesignFrame1.width());
        row.width = RowButtonDesignWidth;
    }
    row.left[0] = RowListDesignLeft * ratio;
    const int s = RoundEven((last - row.left[0]) / 5);
    for (int i = 1; i < RowButtons - 1; ++i)
        row.left[size_t(i)] = row.left[0] + i * s;
    row.left[RowButtons - 1] = last;
    return row;
}

void planColumns(MainLayoutPlan& plan, const LayoutInput& input)
{
    const int scaleWidth = input.inner.width();
    plan.ThreeColumns = scaleWidth >= 990;
    if (plan.ThreeColumns) {
        const int gridWidthCap = RoundEven(input.outer.width() / 3.5);
        const int w = (scaleWidth - 38) / 3;
        if (w >= 364) {
            if (gridWidthCap < 3 * w - 728) {
                plan.GridWidth = gridWidthCap;
                plan.ColumnWidth = w + (w - gridWidthCap) / 2;
            } else {
                plan.ColumnWidth = plan.GridWidth = w;
            }
        } else {
            // The two panel columns keep 364 pixels; the record list takes what is left.
            plan.ColumnWidth = 364;
            plan.GridWidth = 3 * w - 728;
        }
        plan.Column2Left = LeftMargin + plan.ColumnWidth + 11;
        plan.GridLeft = scaleWidth - (plan.GridWidth + 8);
    } else {
        plan.ColumnWidth = (scaleWidth - 27) / 2;
        plan.Column2Left = scaleWidth - (plan.ColumnWidth + 8);
    }
    plan.HalfColumnWidth = (plan.ColumnWidth - 11) / 2;
    plan.Column1HalfLeft = LeftMargin + plan.ColumnWidth - plan.HalfColumnWidth;
    plan.Column2HalfLeft = plan.Column2Left + plan.ColumnWidth - plan.HalfColumnWidth;
}

void planRows(MainLayoutPlan& plan, const LayoutInput& input, int statusTop)
{
    const int scaleHeight = input.inner.height();
    if (scaleHeight < 680) {
        const double scaleY = double(scaleHeight) / MainDesignHeight;
        plan.UpperHeight = RoundEven(DesignFrame1.height() * scaleY);
        plan.LowerTop = RoundEven(DesignFrame4.top() * scaleY);
        plan.LowerHeight = RoundEven(DesignFrame4.height() * scaleY);
        return;
    }
    plan.TallLayout = true;
    plan.GreatGrandLayout = scaleHeight >= 760 && input.showGreatGrandLists;
    plan.UpperHeight = statusTop / 2 > 319 ? DesignFrame1.height() : 320;
    plan.ShareHeight = (statusTop - 11 - TopBand - plan.UpperHeight - PanelGap - 11) / 2;
    plan.UpperBottom = TopBand + plan.UpperHeight + 11;
    plan.LowerTop = plan.UpperBottom + plan.ShareHeight + PanelGap;
    plan.LowerHeight = plan.ShareHeight;
    // Without the great-grand lists the lower panels keep room for their buttons.
    if (!plan.GreatGrandLayout && plan.LowerHeight < 109) {
        const int d = 109 - plan.LowerHeight;
        plan.LowerTop -= d;
        plan.ShareHeight -= d;
        plan.LowerHeight = 109;
    }
}

} // namespace

MainLayoutPlan PlanMainLayout(const LayoutInput& input)
{
    MainLayoutPlan plan;
    const int statusTop = DesignFrame5.top() - MainDesignHeight + input.inner.height();
    planColumns(plan, input);
    planRows(plan, input, statusTop);
    if (plan.ThreeColumns)
        plan.GridHeight = plan.LowerTop + plan.LowerHeight - TopBand;

    const int upperHeight =
        plan.TallLayout ? plan.UpperHeight + 11 + plan.ShareHeight : plan.UpperHeight;
    plan.Frame1 = QRect(LeftMargin, TopBand, plan.ColumnWidth, upperHeight);
    plan.Frame3 = QRect(plan.Column2Left, TopBand, plan.ColumnWidth, upperHeight);
    plan.Frame4 = QRect(LeftMargin, plan.LowerTop, plan.ColumnWidth, plan.LowerHeight);
    plan.Frame2 = QRect(plan.Column2Left, plan.LowerTop, plan.ColumnWidth, plan.LowerHeight);
    if (plan.ThreeColumns)
        plan.Frame6 = QRect(plan.GridLeft, TopBand, plan.GridWidth, plan.GridHeight);

    // The record-action row keeps its design distance above the lower panels, each button
    // under its button of a panel's bottom row.
    const BottomRow row = bottomRow(plan.ColumnWidth);
    const int actionTop = DesignRecordActionTop + (plan.LowerTop - DesignFrame4.top());
    const int actionWidth = RoundEven(row.width) / TwipsPerPixel;
    const int actionHeight = RoundEven(RowButtonDesignHeight) / TwipsPerPixel;
    for (int i = 0; i < RecordActionCount; ++i) {
        const ActionPlace place = ActionPlaces[size_t(i)];
        const int panelLeft = place.individualColumn ? plan.Frame1.left() : plan.Frame2.left();
        plan.Command4[size_t(i)] =
            QRect(panelLeft + RoundEven(row.left[size_t(place.position)]) / TwipsPerPixel,
                  actionTop, actionWidth, actionHeight);
    }
    plan.EventGridToggles = plan.TallLayout;

    // The upper panels end clear of the record-action row.
    const int actionRowTop = plan.Command4[1].top();
    if (actionRowTop < plan.Frame1.bottom() + 1 + 3) {
        plan.Frame1.setHeight(actionRowTop - plan.Frame1.top() - 3);
        plan.Frame3.setHeight(plan.Frame1.height());
    }
    // The lower panels stay tall enough for their buttons, growing upwards.
    const int lowerMinimum = (LowerPanelButtonsBottom + 60 + TwipsPerPixel - 1) / TwipsPerPixel;
    if (plan.Frame4.height() < lowerMinimum) {
        const int bottom = plan.Frame4.top() + plan.Frame4.height();
        plan.Frame4.setTop(bottom - lowerMinimum);
        plan.Frame4.setHeight(lowerMinimum);
        plan.Frame2.setTop(plan.Frame4.top());
        plan.Frame2.setHeight(lowerMinimum);
    }
    const QRect& action4 = plan.Command4[4];
    plan.SeparatorY = (plan.Frame4.top() + action4.top() + action4.height()) / 2;
    plan.Separator2Y = plan.SeparatorY - SeparatorDesignY3 + SeparatorDesignY2;

    // The status line, below the lower panels; its box spans from the individual panel's left
    // edge to the rightmost panel's right edge.
    const double scaleX = double(input.inner.width()) / MainDesignWidth;
    int frame5Top = statusTop;
    const int lowerBottom = plan.Frame4.top() + plan.Frame4.height();
    frame5Top = std::max(frame5Top, lowerBottom + 3);
    plan.Frame5 = QRect(DesignFrame5.left(), frame5Top, RoundEven(DesignFrame5.width() * scaleX),
                        DesignFrame5.height());
    const QRect& right = plan.ThreeColumns ? plan.Frame6 : plan.Frame3;
    const int statusWidth = right.left() + right.width() - plan.Frame1.left();
    plan.StatusPicture =
        QRect(plan.Frame5.left() + StatusPictureDesignLeft / TwipsPerPixel,
              plan.Frame5.top() + RoundEven(double(StatusPictureDesignTop) / TwipsPerPixel),
              statusWidth, StatusPictureDesignHeight / TwipsPerPixel);

    // The family-tree frame spans both upper panels and ends 3 pixels above the separator.
    plan.FamTreeFrame = QRect(plan.Frame1.left(), plan.Frame1.top(),
                              plan.Frame3.left() + plan.Frame3.width() - plan.Frame1.left(),
                              plan.SeparatorY - plan.Frame1.top() - 3);
    return plan;
}

bool PlacementRecorder::record(const QRect& normalOuterPx, bool maximized, bool force,
                               WindowPlacement& stored)
{
    const int width = normalOuterPx.width() * TwipsPerPixel;
    const int height = normalOuterPx.height() * TwipsPerPixel;
    if (!force && width == lastWidth_ && height == lastHeight_)
        return false;
    lastWidth_ = width;
    lastHeight_ = height;
    stored.maximized = maximized;
    if (!maximized) {
        stored.left = normalOuterPx.left() * TwipsPerPixel;
        stored.top = normalOuterPx.top() * TwipsPerPixel;
        stored.width = width;
        stored.height = height;
    }
    return true;
}

const std::array<TreeButtonDesign, TreeButtonCount> TreeButtons{{
    {"TVHelp", "TreeView Help", 650},
    {"TVIndiFind", "Find Individual", 630},
    {"TVIndiEdit", "Edit Individual", 630},
    {"TVIndiDetach", "Remove from Family", 630},
    {"TVIndiDel", "Delete Individual", 630},
    {"TVFamAdd", "Add New Spouse", 630},
    {"TVPrevious", "Previous", 660},
    {"TVNext", "Next", 645},
    {"TVFamFind", "Find Family", 630},
    {"TVFamEdit", "Edit Family", 630},
    {"TVFamDel", "Delete Family", 630},
    {"TVFamNew", "Create New Family", 630},
    {"TVCancel", "Close TreeView", 650},
}};

TreeFramePlan PositionTreeViewFrame(const QRect& frame, int frame1Height, int recordActionTop,
                                    int separatorY)
{
    constexpr double T = TwipsPerPixel;
    constexpr double HelpLeft = 120;
    constexpr double CloseWidth = 285;
    auto width = [](TreeButton b) { return TreeButtons[b].width; };
    TreeFramePlan plan;
    const double frameWidth = frame.width() * T;
    plan.frameHeight = separatorY - frame.top() - 3;
    // The canvas starts at the frame's left edge and ends level with the individual panel.
    plan.canvasLeft = frame.left() - 1;
    plan.canvasWidth = frameWidth;
    plan.canvasHeight = T * frame1Height - plan.canvasTop;
    // The buttons stand 2 pixels above the record-action row they cover.
    plan.buttonTop = (recordActionTop - frame.top()) * T - 2 * T;
    auto& left = plan.buttonLeft;
    left[TVHelp] = HelpLeft;
    left[TVCancel] = frameWidth - width(TVCancel) - 120;
    left[TVPrevious] = frameWidth / 2 - width(TVPrevious) - 30;
    left[TVNext] = frameWidth / 2 + 30;
    // Either side of the middle pair the buttons share the room in gap units, each button
    // counted at the width of TVIndiEdit.
    const double unit = width(TVIndiEdit);
    const double gL = (left[TVPrevious] - (HelpLeft + width(TVHelp)) - 5 * unit) / 24;
    const std::pair<TreeButton, int> leftGroup[] = {
        {TVIndiFind, 5}, {TVIndiEdit, 4}, {TVIndiDetach, 4}, {TVIndiDel, 2}, {TVFamAdd, 4}};
    TreeButton previous = TVHelp;
    for (const auto& [button, gaps] : leftGroup) {
        left[button] = left[previous] + width(previous) + gaps * gL;
        previous = button;
    }
    const double gR = (left[TVCancel] - (left[TVNext] + width(TVNext)) - 4 * unit) / 20;
    const std::pair<TreeButton, int> rightGroup[] = {
        {TVFamFind, 5}, {TVFamEdit, 4}, {TVFamDel, 4}, {TVFamNew, 3}};
    previous = TVNext;
    for (const auto& [button, gaps] : rightGroup) {
        left[button] = left[previous] + width(previous) + gaps * gR;
        previous = button;
    }
    plan.closeLeft = frameWidth - CloseWidth - 2 * T;
    plan.closeTop = 2 * T;
    return plan;
}

QPoint IndiPanelHome(const QRect& treeFrame)
{
    return treeFrame.topLeft();
}

QPoint FamPanelHome(const QRect& treeFrame, int famPanelWidth)
{
    return QPoint(treeFrame.left() + treeFrame.width() - famPanelWidth, treeFrame.top());
}

QPoint IndiPanelOverTree(const QRect& treeFrame, int panelWidth, int selectedBoxLeft)
{
    const bool boxOnLeft = treeFrame.width() / 2.0 >= selectedBoxLeft;
    const int left =
        boxOnLeft ? treeFrame.left() + treeFrame.width() - panelWidth : treeFrame.left();
    return QPoint(left, treeFrame.top());
}

QPoint FamPanelOverTree(const QRect& treeFrame, int panelWidth, int selectedBox)
{
    const int box = std::abs(selectedBox);
    int left = treeFrame.left() + (treeFrame.width() - panelWidth) / 2; // centred
    if ((box >= 1 && box <= 4) || box == 9 || box == 10)
        left = treeFrame.left() + treeFrame.width() - panelWidth; // the left-hand side's families
    else if ((box >= 5 && box <= 7) || box == 11 || box == 12)
        left = treeFrame.left();
    return QPoint(left, treeFrame.top());
}

} // namespace rw
