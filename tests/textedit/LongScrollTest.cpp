// The view's scroll state: clamping, the announcements, and the range moving under the value.
#include "textedit/LongScroll.h"

#include <gtest/gtest.h>

namespace rw::textedit::test {
namespace {

TEST(LongScroll, EverySetIsClampedAndAnnouncedAndTheRangeMovesTheValue)
{
    LongScroll bar;
    int changes = 0, scrolls = 0;
    // Change and Scroll are counted apart, to tell a set value from a dragged one.
    bar.Change = [&] { ++changes; };
    bar.Scroll = [&] { ++scrolls; };
    bar.setMin(1);
    bar.setMax(200000);
    bar.setSmallChange(1);
    bar.setLargeChange(40);
    // Setting up the range may have announced changes, so counting starts again here.
    changes = 0;

    bar.setValue(100000);
    bar.setValue(100000);
    EXPECT_EQ(changes, 2) << "announced even when the value stays";
    bar.setValue(0);
    EXPECT_EQ(bar.Value(), 1);
    bar.setValue(300000);
    EXPECT_EQ(bar.Value(), 200000);
    // A page step is the large change: 200000 - 40 = 199960. From 199961 the next page would reach
    // 200001 and is cut to 200000.
    bar.step(-1, true);
    EXPECT_EQ(bar.Value(), 199960);
    bar.step(1, false);
    EXPECT_EQ(bar.Value(), 199961);
    bar.step(1, true);
    EXPECT_EQ(bar.Value(), 200000) << "a page step stops at the end";

    changes = 0;
    // Dragging moves the value but announces Scroll alone.
    bar.dragTo(7);
    EXPECT_EQ(bar.Value(), 7);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(changes, 0);

    bar.setValue(80);
    changes = 0;
    bar.setMax(50);
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_EQ(changes, 1);
    bar.setMax(90);
    EXPECT_EQ(changes, 1) << "raising the maximum leaves the value alone";
    // The value, 50, now lies below the minimum and is pulled up to 90.
    bar.setMin(90);
    EXPECT_EQ(bar.Value(), 90) << "a range of one value holds that value";
    bar.setMax(0); // a file without lines: the range runs backwards
    EXPECT_EQ(bar.Value(), 90);
    // With the ends crossed, minimum 90 and maximum 0, the maximum wins and -5 becomes 0.
    bar.setValue(-5);
    EXPECT_EQ(bar.Value(), 0);
}

} // namespace
} // namespace rw::textedit::test
