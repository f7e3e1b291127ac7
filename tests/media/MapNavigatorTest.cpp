/*
 * Exercises the map window's navigation without a window or network: zoom limits, the nine-place
 * panning of the home point, clicks that move it, and the finder's zoom steps. Expected longitudes
 * are worked out from pixel offsets through DegreesPerPixel, for a picture whose centre is (320,
 * 265).
 */
#include "media/MapNavigator.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

constexpr QSize Picture(640, 530);

double DegreesPerPixel(int zoom)
{
    return 360.0 / 256 / double(1 << zoom);
}

} // namespace

TEST(MapNavigator, ZoomStaysWithinOneToTwentyFive)
{
    MapNavigator map(MapMode::PlaceMap, Picture);
    map.startAt({-0.12, 51.5});
    EXPECT_EQ(map.zoom(), 10);
    // 10 is refused because it is already the zoom, the others because they are out of range.
    for (int typed : {10, 0, 26, -3})
        EXPECT_FALSE(map.setZoom(typed)) << typed;
    EXPECT_TRUE(map.setZoom(24));
    EXPECT_TRUE(map.zoomIn());
    EXPECT_FALSE(map.zoomIn());
    EXPECT_EQ(map.zoom(), 25);
    EXPECT_TRUE(map.setZoom(1));
    EXPECT_FALSE(map.zoomOut());
}

TEST(MapNavigator, PanPlacesTheHomePointAndZoomKeepsItThere)
{
    MapNavigator map(MapMode::PlaceMap, Picture);
    map.startAt({-0.12, 51.5});
    EXPECT_NEAR(map.centre().latitude, 51.5, 1e-4);
    // The home point moves three tenths of the picture's size from the centre, to (512, 106). The
    // second call changes nothing and says so.
    EXPECT_TRUE(map.pan(3)); // top right
    EXPECT_FALSE(map.pan(3));
    EXPECT_NEAR(map.homeInPicture().x(), 320 + 0.3 * 640, 1e-3);
    EXPECT_NEAR(map.homeInPicture().y(), 265 - 0.3 * 530, 1e-3);
    // The view centre lies west and south of the home point.
    EXPECT_NEAR(map.centre().longitude, -0.12 - 0.3 * 640 * DegreesPerPixel(10), 1e-4);
    EXPECT_LT(map.centre().latitude, 51.5);
    ASSERT_TRUE(map.zoomIn());
    EXPECT_NEAR(map.homeInPicture().x(), 320 + 0.3 * 640, 1e-3);
    // One zoom step halves the degrees in the same 192 pixels, so the view centre moves from about
    // -0.384 to -0.252 to hold the home point still.
    EXPECT_NEAR(map.centre().longitude, -0.12 - 0.3 * 640 * DegreesPerPixel(11), 1e-4);
    EXPECT_TRUE(map.pan(0));
    EXPECT_EQ(map.homeInPicture(), QPointF(320, 265));
    EXPECT_FALSE(map.coordsChanged());
}

TEST(MapNavigator, ShiftClickMovesTheHomePointInThePlaceMap)
{
    MapNavigator map(MapMode::PlaceMap, Picture);
    EXPECT_FALSE(map.click({420, 265}, true, false)); // no point yet: a place without coordinates
    map.startAt({-0.12, 51.5});
    EXPECT_FALSE(map.click({420, 265}, false, false)); // without Shift
    ASSERT_TRUE(map.click({420, 265}, true, false));
    // The click is 100 pixels right of the centre, about 0.137 degrees east, and the new home
    // point becomes the centre.
    EXPECT_NEAR(map.home().longitude, -0.12 + 100 * DegreesPerPixel(10), 1e-4);
    EXPECT_NEAR(map.home().latitude, 51.5, 1e-4);
    EXPECT_EQ(map.homeInPicture(), QPointF(320, 265));
    EXPECT_TRUE(map.coordsChanged());

    // East of the date line the longitude folds back.
    map.startAt({179.9, 0});
    ASSERT_TRUE(map.setZoom(5));
    ASSERT_TRUE(map.click({620, 265}, true, false));
    // 300 pixels at zoom 5 are about 13.18 degrees: 193.08 folds back to -166.92.
    EXPECT_NEAR(map.home().longitude, 179.9 + 300 * DegreesPerPixel(5) - 360, 1e-3);
}

TEST(MapNavigator, FinderClicksZoomInAndOutBySteps)
{
    struct Step {
        int zoom;
        bool right;
        int after;
    } steps[] = {{3, true, 1},  {7, true, 5},  {12, true, 11}, {1, true, 1},   {1, false, 5},
                 {4, false, 5}, {5, false, 8}, {8, false, 9},  {25, false, 25}};
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.zoom << (s.right ? " right" : " left"));
        MapNavigator finder(MapMode::Finder, Picture);
        EXPECT_EQ(finder.zoom(), 1);
        finder.startFinder({2.35, 48.85});
        EXPECT_EQ(finder.zoom(), 5);
        // setZoom returns false for the zoom already set, and startFinder has just set 5.
        if (s.zoom != 5) {
            ASSERT_TRUE(finder.setZoom(s.zoom));
        }
        ASSERT_TRUE(finder.click({330, 265}, false, s.right));
        EXPECT_EQ(finder.zoom(), s.after);
        // Of the steps above, only the right click at zoom 3 comes here.
        if (s.zoom > 1 && s.zoom <= 5 && s.right) {
            EXPECT_EQ(finder.home().longitude, 0); // back to the whole world
        } else {
            // The click lies 10 pixels east, which at zoom 25 is about 4e-7 degrees, hence the
            // small allowance.
            EXPECT_GT(finder.home().longitude, 2.35 - 1e-4);
        }
    }
}
