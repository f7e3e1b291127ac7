// The spherical Mercator projection of the map window. Projection pixels: a world of
// 256 x zoom x zoom pixels, x growing eastwards from longitude -180, y southwards with the
// equator in the middle; dividing by zoom x zoom gives units of the 256-pixel world of zoom 0,
// in which the map window does its panning and click arithmetic. pi and the angle factors are
// single precision, and so are the results.
#pragma once

namespace rw {

struct MapPixels {
    double x = 0, y = 0;
};
struct MapCoordinates {
    double longitude = 0, latitude = 0; // degrees, east and north positive
};

// Latitudes beyond about 89.19 degrees map as that latitude. Zoom 0 gives (0, 0).
MapPixels LatiLongToPixels(int zoom, MapCoordinates where);
// The longitude is not folded into -180..180. False (and where unchanged) at zoom 0.
bool PixelsToLatiLong(int zoom, MapPixels pixels, MapCoordinates& where);

// Zoom-0 units of a point (0..256 each way for the whole world).
MapPixels WorldUnits(MapCoordinates where);
MapCoordinates FromWorldUnits(MapPixels units);

} // namespace rw
