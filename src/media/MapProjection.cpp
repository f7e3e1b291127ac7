/*
 * Converts between degrees and Mercator pixels, both ways from the same origin and scales, which
 * SetGoogleProjection works out anew for each call. The world-unit pair fixes the zoom at 1, where
 * one pixel is one unit.
 */
#include "media/MapProjection.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

struct Projection {
    float pi, degPerRad, radPerDeg;
    double originX, originY, pixelsPerLonDegree, pixelsPerLonRadian;
};

Projection SetGoogleProjection(int zoom)
{
    Projection p;
    p.pi = float(4 * std::atan(1.0));
    p.degPerRad = 180 / p.pi;
    p.radPerDeg = p.pi / 180;
    // Grows with the square of the zoom, not as 2^zoom like the zoom of MapNavigator: 3 gives 256
    // x 9 = 2304. Starting from a double keeps the product out of int range limits.
    const double world = double(zoom) * 256 * zoom;
    p.pixelsPerLonDegree = world / 360;
    p.pixelsPerLonRadian = world / (2 * double(p.pi));
    p.originX = p.originY = float(world / 2);
    return p;
}

} // namespace

MapPixels LatiLongToPixels(int zoom, MapCoordinates where)
{
    if (zoom == 0)
        return {};
    const Projection p = SetGoogleProjection(zoom);
    const double x = where.longitude * p.pixelsPerLonDegree + p.originX;
    double s = std::sin(double(p.radPerDeg) * where.latitude);
    // At a pole s would be 1 or -1 and the logarithm infinite. With the clamp, y at zoom 1 stays
    // between about -74 and 330, so it can leave 0..256.
    s = std::clamp(s, -0.9999, 0.9999);
    const double y = 0.5 * std::log((1 + s) / (1 - s)) * -p.pixelsPerLonRadian + p.originY;
    return {float(x), float(y)};
}

bool PixelsToLatiLong(int zoom, MapPixels pixels, MapCoordinates& where)
{
    if (zoom == 0)
        return false;
    const Projection p = SetGoogleProjection(zoom);
    const double longitude = (pixels.x - p.originX) / p.pixelsPerLonDegree;
    const double latitude =
        (2 * std::atan(std::exp((pixels.y - p.originY) / -p.pixelsPerLonRadian)) -
         double(p.pi) / 2) *
        double(p.degPerRad);
    where = {float(longitude), float(latitude)};
    return true;
}

MapPixels WorldUnits(MapCoordinates where)
{
    const MapPixels p = LatiLongToPixels(1, where);
    return p; // zoom 1: 256 x 1 x 1 pixels, the zoom-0 units themselves
}

MapCoordinates FromWorldUnits(MapPixels units)
{
    MapCoordinates where;
    // The result can be ignored, as only zoom 0 fails.
    PixelsToLatiLong(1, units, where);
    return where;
}

} // namespace rw
