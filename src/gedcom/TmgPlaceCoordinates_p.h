// TMG writes a place's coordinates at the end of its place text: a blank and a 15-character code
// of degrees, minutes and seconds with hemisphere letters ("Springfield, 513000N0001500W").
// While such a file is imported the code moves out of the place text into the place's LATI and
// LONG, in GEDCOM's form with a leading hemisphere letter ("N51.5", "W0.25").
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace rw {

struct PlaceDetailRecord;

struct TmgPlaceCoordinates {
    QString place; // the place text without the code, the blank and a separating comma
    QString latitude;
    QString longitude;
};

// The place text split into the place and its coordinates; nullopt when the text does not end
// in a well-formed code (the ranges of degrees, minutes and seconds are not checked).
std::optional<TmgPlaceCoordinates> SplitTmgCoordinates(QStringView placeText);

// Moves the code of the row's place text into its latitude and longitude. True when the row
// changed; a place text without a code leaves it as it is.
bool CheckTMGLatLong(PlaceDetailRecord& row);

} // namespace rw
