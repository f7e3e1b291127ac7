// The main window's layout plan: columns and rows for the sizes and options at the edges of each
// arrangement, the record-action row under the panels' button rows, the status line, the
// family-tree frame and its button row, and the placement recorded once per new size.
#include "weave/MainLayout.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

LayoutInput input(int width, int height, bool greatGrand = true, int outerWidth = 0)
{
    LayoutInput in;
    in.inner = QSize(width, height);
    in.outer = QSize(outerWidth ? outerWidth : width + 16, height + 40);
    in.showGreatGrandLists = greatGrand;
    return in;
}

TEST(MainLayout, ColumnsAtTheEdgesOfTheThreeColumnArrangement)
{
    struct Case {
        int width, outer;
        bool three;
        int columnWidth, gridWidth, column2Left, gridLeft;
    };
    const Case cases[] = {
        {989, 0, false, 481, 0, 500, 0},
        {990, 0, true, 364, 223, 383, 759},
        {1000, 0, true, 364, 232, 383, 760},
        {1600, 1616, true, 549, 462, 568, 1130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const MainLayoutPlan plan = PlanMainLayout(input(c.width, 600, true, c.outer));
        EXPECT_EQ(plan.ThreeColumns, c.three);
        EXPECT_EQ(plan.ColumnWidth, c.columnWidth);
        EXPECT_EQ(plan.Column2Left, c.column2Left);
        EXPECT_EQ(plan.Frame3.left(), c.column2Left);
        if (c.three) {
            EXPECT_EQ(plan.GridWidth, c.gridWidth);
            EXPECT_EQ(plan.GridLeft, c.gridLeft);
            EXPECT_EQ(plan.Frame6, QRect(c.gridLeft, 32, c.gridWidth, plan.GridHeight));
            // The status box runs from the individual panel to the record list's right edge.
            EXPECT_EQ(plan.StatusPicture.left(), 8);
            EXPECT_EQ(plan.StatusPicture.right(), plan.Frame6.right());
        } else {
            EXPECT_TRUE(plan.Frame6.isNull());
            EXPECT_EQ(plan.StatusPicture.right(), plan.Frame3.right());
        }
    }
}

TEST(MainLayout, RowsOfTheShortTallAndGreatGrandArrangements)
{
    struct Case {
        const char* what;
        int height;
        bool greatGrandOption;
        bool tall, greatGrand;
        int upperHeight, lowerTop, lowerHeight, frame1Height;
    };
    const Case cases[] = {
        {"short", 600, true, false, false, 369, 451, 116, 369},
        {"short at the edge", 679, true, false, false, 417, 510, 131, 417},
        // Status line at 671: the lower panels' floor of 109 takes 13 pixels from the share.
        {"tall, floor", 700, true, true, false, 373, 550, 109, 467},
        {"tall, great-grand option off", 800, false, true, false, 373, 613, 146, 530},
        {"great-grand", 800, true, true, true, 373, 613, 146, 530},
        {"great-grand at its edge", 760, true, true, true, 373, 593, 126, 510},
        {"below the great-grand edge", 759, true, true, false, 373, 593, 126, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MainLayoutPlan plan = PlanMainLayout(input(900, c.height, c.greatGrandOption));
        EXPECT_EQ(plan.TallLayout, c.tall);
        EXPECT_EQ(plan.GreatGrandLayout, c.greatGrand);
        EXPECT_EQ(plan.UpperHeight, c.upperHeight);
        EXPECT_EQ(plan.LowerTop, c.lowerTop);
        EXPECT_EQ(plan.LowerHeight, c.lowerHeight);
        EXPECT_EQ(plan.Frame1.height(), c.frame1Height);
        EXPECT_EQ(plan.Frame3.height(), c.frame1Height);
        EXPECT_EQ(plan.Frame4.top(), c.lowerTop);
        EXPECT_EQ(plan.EventGridToggles, c.tall);
    }
}

// Whatever the size, the regions keep their order down the window and never overlap.
TEST(MainLayout, RegionsStackWithoutOverlapFromTheMinimumSizeUp)
{
    for (int width = MainMinimumInner.width(); width <= 1700; width += 37) {
        for (int height = MainMinimumInner.height(); height <= 1000; height += 23) {
            SCOPED_TRACE(QStringLiteral("%1x%2").arg(width).arg(height).toStdString());
            const MainLayoutPlan plan = PlanMainLayout(input(width, height));
            EXPECT_FALSE(plan.Frame1.intersects(plan.Frame3));
            EXPECT_LT(plan.Frame1.bottom(), plan.Command4[0].top());
            EXPECT_LT(plan.Command4[0].bottom(), plan.SeparatorY);
            EXPECT_LT(plan.SeparatorY, plan.Frame4.top());
            EXPECT_LT(plan.Frame4.bottom(), plan.Frame5.top());
            EXPECT_GE(plan.Frame4.height(), 105);
            EXPECT_EQ(plan.Separator2Y, plan.SeparatorY + 1);
            EXPECT_LE(plan.Frame3.right(), width);
            EXPECT_LT(plan.StatusPicture.bottom(), height); // the status box is in view
            if (plan.ThreeColumns) {
                EXPECT_FALSE(plan.Frame3.intersects(plan.Frame6));
                EXPECT_LE(plan.Frame6.right(), width);
            }
            for (int i = 0; i < RecordActionCount; ++i)
                for (int j = i + 1; j < RecordActionCount; ++j)
                    EXPECT_FALSE(plan.Command4[size_t(i)].intersects(plan.Command4[size_t(j)]))
                        << i << " " << j;
            // The tree frame covers both upper panels and the record-action row.
            EXPECT_TRUE(plan.FamTreeFrame.contains(plan.Frame1));
            EXPECT_TRUE(plan.FamTreeFrame.contains(plan.Frame3));
            EXPECT_TRUE(plan.FamTreeFrame.contains(plan.Command4[11]));
            EXPECT_EQ(plan.FamTreeFrame.bottom() + 1, plan.SeparatorY - 3);
        }
    }
}

TEST(MainLayout, RecordActionRowStandsUnderThePanelsBottomRows)
{
    const MainLayoutPlan plan = PlanMainLayout(input(MainDesignWidth, MainDesignHeight));
    // At the design size the row is where it was designed: 414, 25 pixels high, under the
    // individual panel's Command1(3), (0), (1), (2), (29), (35) and the family panel's row.
    EXPECT_EQ(plan.Command4[4], QRect(8 + 120 / 15, 414, 52, 25));
    const int individual[] = {4, 8, 0, 1, 5, 10};
    const int family[] = {7, 9, 3, 2, 6, 11};
    for (int k = 1; k < 6; ++k) {
        EXPECT_GT(plan.Command4[size_t(individual[k])].left(),
                  plan.Command4[size_t(individual[k - 1])].right());
        EXPECT_GT(plan.Command4[size_t(family[k])].left(),
                  plan.Command4[size_t(family[k - 1])].right());
        EXPECT_EQ(plan.Command4[size_t(family[k])].left() - plan.Frame3.left(),
                  plan.Command4[size_t(individual[k])].left() - plan.Frame1.left());
    }
    // In a narrower column the buttons shrink; in a wider one they keep their size and the
    // last keeps its distance from the panel's right edge.
    const MainLayoutPlan narrow = PlanMainLayout(input(760, 600));
    EXPECT_LT(narrow.Command4[4].width(), 53);
    const MainLayoutPlan wide = PlanMainLayout(input(980, 600));
    EXPECT_EQ(wide.Command4[10].width(), 53);
    EXPECT_EQ(wide.Frame1.right() - wide.Command4[10].left(),
              plan.Frame1.right() - plan.Command4[10].left());
}

TEST(MainLayout, StatusLineFollowsTheWindowsBottomAndStaysBelowTheLowerPanels)
{
    EXPECT_EQ(PlanMainLayout(input(900, 700)).Frame5.top(), 671);
    EXPECT_EQ(PlanMainLayout(input(900, 607)).Frame5.top(), 578);
    // A window lower than the lower panels' minimum pushes the status line below them.
    const MainLayoutPlan low = PlanMainLayout(input(900, 480));
    EXPECT_EQ(low.Frame5.top(), low.Frame4.top() + low.Frame4.height() + 3);
}

TEST(MainLayout, PlacementIsRecordedOncePerNewSizeAndMaximizedKeepsTheNormalPlace)
{
    PlacementRecorder recorder;
    WindowPlacement stored;
    EXPECT_TRUE(recorder.record(QRect(10, 20, 900, 700), false, false, stored));
    EXPECT_EQ(stored.left, 150);
    EXPECT_EQ(stored.width, 13500);
    EXPECT_EQ(stored.height, 10500);
    EXPECT_FALSE(recorder.record(QRect(30, 40, 900, 700), false, false, stored));
    EXPECT_TRUE(recorder.record(QRect(30, 40, 900, 700), false, true, stored));
    EXPECT_EQ(stored.left, 450);
    EXPECT_TRUE(recorder.record(QRect(0, 0, 1024, 768), true, false, stored));
    EXPECT_TRUE(stored.maximized);
    EXPECT_EQ(stored.width, 13500);
    EXPECT_EQ(stored.left, 450);
}

TEST(MainLayout, TreeFrameButtonRowAtTheDesignWidth)
{
    // The frame at its design width of 853 pixels over panels of the design height.
    const TreeFramePlan plan = PositionTreeViewFrame(QRect(8, 32, 853, 0), 373, 414, 448);
    EXPECT_EQ(plan.frameHeight, 448 - 32 - 3);
    EXPECT_DOUBLE_EQ(plan.canvasLeft, 7);
    EXPECT_DOUBLE_EQ(plan.canvasWidth, 12795);
    EXPECT_DOUBLE_EQ(plan.canvasHeight, 373 * 15 - 225);
    EXPECT_DOUBLE_EQ(plan.buttonTop, (414 - 32) * 15 - 30);
    EXPECT_DOUBLE_EQ(plan.buttonLeft[TVCancel], 12025);
    EXPECT_DOUBLE_EQ(plan.buttonLeft[TVPrevious], 5707.5);
    EXPECT_DOUBLE_EQ(plan.buttonLeft[TVNext], 6427.5);
    EXPECT_DOUBLE_EQ(plan.buttonLeft[TVHelp], 120);
    const std::pair<TreeButton, double> expected[] = {
        {TVIndiFind, 1142.4}, {TVIndiEdit, 2070.3}, {TVIndiDetach, 2998.2},
        {TVIndiDel, 3777.2},  {TVFamAdd, 4705.1},   {TVFamFind, 7680.6},
        {TVFamEdit, 8797.1},  {TVFamDel, 9913.6},   {TVFamNew, 10908.5}};
    for (const auto& [button, left] : expected)
        EXPECT_NEAR(plan.buttonLeft[button], left, 0.1) << TreeButtons[button].name;
    EXPECT_DOUBLE_EQ(plan.closeLeft, 12480);
    EXPECT_DOUBLE_EQ(plan.closeTop, 30);
}

TEST(MainLayout, PanelsHomeOverTheTreeFrame)
{
    const QRect tree(8, 32, 853, 413);
    EXPECT_EQ(IndiPanelHome(tree), QPoint(8, 32));
    EXPECT_EQ(FamPanelHome(tree, 421), QPoint(440, 32));
}

TEST(MainLayout, PanelsOverTheTreeFrameStandAwayFromTheSelection)
{
    const QRect tree(8, 32, 853, 413); // half the width: 426.5
    const int flushRight = 8 + 853 - 421, centred = 8 + (853 - 421) / 2;
    // The person panel: a box left of the middle (or at it) sends it right.
    EXPECT_EQ(IndiPanelOverTree(tree, 421, 0), QPoint(flushRight, 32));
    EXPECT_EQ(IndiPanelOverTree(tree, 421, 426), QPoint(flushRight, 32));
    EXPECT_EQ(IndiPanelOverTree(tree, 421, 427), QPoint(8, 32));
    const QRect even(0, 10, 800, 400);
    EXPECT_EQ(IndiPanelOverTree(even, 300, 400), QPoint(500, 10)); // exactly half: right
    // The family panel by the generation and side of the selected box (or family).
    const std::pair<int, int> family[] = {
        {1, flushRight}, {-3, flushRight}, {4, flushRight}, {9, flushRight}, {-10, flushRight},
        {5, 8},          {7, 8},           {-11, 8},        {12, 8},         {8, centred},
        {0, centred},    {13, centred},    {-13, centred},  {16, centred}};
    for (const auto& [box, left] : family)
        EXPECT_EQ(FamPanelOverTree(tree, 421, box), QPoint(left, 32)) << "box " << box;
}

} // namespace
} // namespace rw
