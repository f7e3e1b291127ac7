// MapNavigator: the view of the map window as data. The home point (the place, or the point a
// click or the coordinate finder set) shows at the pointer offset from the picture's centre;
// zooming keeps it there, the pan buttons place it at a fixed spot of the picture, and a click
// on the map moves it (in the place map with Shift held, in the finder with every click, which
// also zooms in or, with the right button, out). All arithmetic is in units of the 256-pixel
// world of zoom 0; a picture pixel at zoom z is 1 / 2^z of a unit.
#pragma once

#include "media/MapProjection.h"

#include <QPointF>
#include <QSize>

namespace rw {

enum class MapMode { PlaceMap = 15, Finder = 51 };

class MapNavigator {
public:
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 25;

    MapNavigator(MapMode mode, QSize picture);

    // The place map of a place with coordinates: centred on them at zoom 10.
    void startAt(MapCoordinates home);
    // The place map of a place without coordinates whose text was found: centred there at
    // zoom 10, still without a home point (no pan, no click, the finder offered).
    void startOnFound(MapCoordinates centre);
    // The finder, at zoom 5 on its last view when it had one, else the whole world at zoom 1.
    void startFinder(MapCoordinates lastView);

    MapMode mode() const { return mode_; }
    QSize pictureSize() const { return picture_; }
    void setPictureSize(QSize picture) { picture_ = picture; }
    int zoom() const { return zoom_; }
    bool hasHome() const { return hasHome_; }
    MapCoordinates home() const { return home_; }
    // The centre of the map shown.
    MapCoordinates centre() const;
    // Where the home point shows in the picture, in its pixels.
    QPointF homeInPicture() const;
    int panPosition() const { return pan_; }
    // The home point was moved by a click or by the finder.
    bool coordsChanged() const { return coordsChanged_; }

    // False when the step is refused (at the end of the zoom range, a typed zoom out of range
    // or the present one: the window beeps).
    bool zoomIn() { return setZoom(zoom_ + 1); }
    bool zoomOut() { return setZoom(zoom_ - 1); }
    bool setZoom(int zoom);
    // Pan buttons 0 (the home point in the centre) to 8 (a 3 x 3 grid); false when the button is
    // the one pressed last or there is no home point.
    bool pan(int button);
    // A release of the mouse over the picture at a point of it; true when the view changed.
    bool click(QPointF at, bool shiftOnly, bool rightButton);
    // The finder's point taken over by the place map: the new home point, centred.
    void takeHome(MapCoordinates home);

private:
    double unitsPerPixel() const;

    MapMode mode_;
    QSize picture_;
    int zoom_ = 10;
    bool hasHome_ = false;
    MapCoordinates home_;
    MapCoordinates found_; // the centre while there is no home point
    QPointF offset_;       // the home point from the picture's centre, picture pixels
    int pan_ = 0;
    bool coordsChanged_ = false;
};

} // namespace rw
