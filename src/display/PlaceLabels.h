// PlaceLabels: a place and its coordinates edited as one line, the name followed by latitude and
// longitude in brackets: "Paris (N48.85, E2.35)". The line is split at its last "(" and at the
// first space after it, so the latitude holds no space and the comma after it is followed by
// one.
#pragma once

#include "display/DisplayContext.h"

#include <optional>

namespace rw {

// The line of a place library row or a place detail row: the place alone when it has no
// coordinates, else with both in brackets as stored ("Paris (N48.85, )" when only one is there).
QString PlaceLibWithCoords(DisplayContext& d, Row libraryRow);
QString PlaceRecWithCoords(DisplayContext& d, Row placeRow);

// The parts of a line whose brackets hold coordinates (each valid or empty, not both empty): the
// name before the "(" without the blanks before it, and the coordinates as written.
struct PlaceLine {
    QString place;
    QString latitude;
    QString longitude;
};
std::optional<PlaceLine> PlaceLineParts(const DisplayContext& d, const QString& line);

// True when the line ends in brackets holding a valid latitude and longitude.
bool IncludesLatLong(DisplayContext& d, const QString& line);

// Stores a line into a place detail row. The brackets become the coordinates only when they hold
// coordinates (each part valid or empty, not both empty); the name is the text before the "("
// without the blanks before it. Any other line is the place text whole, without coordinates, so
// a name with brackets of its own ("St. Mary (Old Church)") stays as typed. With a decimal comma
// in force, the commas of the stored coordinates become full stops.
void PlaceRecApply(DisplayContext& d, Row placeRow, const QString& line);

} // namespace rw
