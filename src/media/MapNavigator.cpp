/*
 * Turns zoom steps, pan buttons and clicks into a map centre, a zoom and the pixel at which the
 * home point shows. The view is held as the home point plus a pixel offset, and centre() works out
 * the middle of the map from both at each call. A start method sets the scene first: while there
 * is no home point, pan() and click() refuse and centre() gives the found point.
 */
#include "media/MapNavigator.h"

#include <cmath>

namespace rw {

namespace {

// How far the pan buttons move the view from the home point, as fractions of the picture's
// width and height (east and south positive); button 0 centres the home point.
constexpr float PanFractions[9][2] = {{0, 0},        {0.3f, 0.3f}, {0, 0.3f},
                                      {-0.3f, 0.3f}, {0.3f, 0},    {-0.3f, 0},
                                      {0.3f, -0.3f}, {0, -0.3f},   {-0.3f, -0.3f}};

} // namespace

MapNavigator::MapNavigator(MapMode mode, QSize picture) : mode_(mode), picture_(picture)
{
    if (mode_ == MapMode::Finder)
        startFinder({});
    else
        zoom_ = 1; // the whole world until the place has a point
}

void MapNavigator::startAt(MapCoordinates home)
{
    home_ = home;
    hasHome_ = true;
    zoom_ = 10;
    offset_ = {};
    pan_ = 0;
}

void MapNavigator::startOnFound(MapCoordinates centre)
{
    found_ = centre;
    zoom_ = 10;
}

void MapNavigator::startFinder(MapCoordinates lastView)
{
    // A zero in either coordinate counts as no last view, which is what a default MapCoordinates
    // holds.
    const bool seen = lastView.longitude != 0 && lastView.latitude != 0;
    zoom_ = seen ? 5 : 1;
    home_ = seen ? lastView : MapCoordinates{};
    hasHome_ = true;
    offset_ = {};
}

double MapNavigator::unitsPerPixel() const
{
    return 1.0 / double(qint64(1) << zoom_);
}

MapCoordinates MapNavigator::centre() const
{
    if (!hasHome_)
        return found_;
    // The offset runs from the centre to the home point, hence the minus: a home point 100 pixels
    // right of the centre at zoom 10 puts the centre 100/1024 of a unit west of it.
    const MapPixels home = WorldUnits(home_);
    return FromWorldUnits(
        {home.x - offset_.x() * unitsPerPixel(), home.y - offset_.y() * unitsPerPixel()});
}

QPointF MapNavigator::homeInPicture() const
{
    return QPointF(picture_.width() / 2.0, picture_.height() / 2.0) + offset_;
}

bool MapNavigator::setZoom(int zoom)
{
    if (zoom < MinZoom || zoom > MaxZoom || zoom == zoom_)
        return false;
    // offset_ stays in picture pixels, so the home point keeps its spot and centre() moves
    // instead.
    zoom_ = zoom;
    return true;
}

bool MapNavigator::pan(int button)
{
    if (button < 0 || button > 8 || button == pan_ || !hasHome_)
        return false;
    pan_ = button;
    // The home point moves against the pan: button 1 in a 400 x 300 picture gives (-120, -90), so
    // it shows at (80, 60) and the view lies to the south-east.
    offset_ = QPointF(-PanFractions[button][0] * picture_.width(),
                      -PanFractions[button][1] * picture_.height());
    return true;
}

bool MapNavigator::click(QPointF at, bool shiftOnly, bool rightButton)
{
    const bool finder = mode_ == MapMode::Finder;
    if (!hasHome_ || !(shiftOnly || finder))
        return false;
    if (finder && rightButton)
        offset_ = {};
    const QPointF fromHome = at - homeInPicture();
    const MapPixels home = WorldUnits(home_);
    MapCoordinates clicked = FromWorldUnits(
        {home.x + fromHome.x() * unitsPerPixel(), home.y + fromHome.y() * unitsPerPixel()});
    // A click past the date line comes back unfolded: 190 becomes -170. One turn is taken off at
    // most.
    if (clicked.longitude > 180)
        clicked.longitude -= 360;
    else if (clicked.longitude < -180)
        clicked.longitude += 360;
    home_ = clicked;
    offset_ = {};
    pan_ = 0;
    coordsChanged_ = true;
    if (!finder)
        return true;
    if (rightButton) {
        if (zoom_ <= 1)
            return true;
        if (zoom_ <= 5) {
            home_ = {};
            zoom_ = 1;
        } else {
            zoom_ = zoom_ <= 8 ? 5 : zoom_ - 1;
        }
    } else {
        // Left clicks climb 1, 5, 8, 9 and on to MaxZoom; right clicks go down by one to 8, then
        // to 5, then to the whole world centred on (0, 0).
        zoom_ = zoom_ <= 4 ? 5 : zoom_ == 5 ? 8 : std::min(MaxZoom, zoom_ + 1);
    }
    return true;
}

void MapNavigator::takeHome(MapCoordinates home)
{
    home_ = home;
    hasHome_ = true;
    offset_ = {};
    pan_ = 0;
    coordsChanged_ = true;
    if (zoom_ < 10 && mode_ == MapMode::PlaceMap)
        zoom_ = std::max(zoom_, 10);
}

} // namespace rw
