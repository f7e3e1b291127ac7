// Latitude and longitude in the GEDCOM form: a hemisphere letter and decimal degrees (N51.5,
// W0.12). The checks accept blanks, a decimal comma, a minus sign for the southern or western
// hemisphere and lower-case letters, and answer the GEDCOM form, or the empty text when the rest
// is not a number. The digits are kept as written and no range applies.
#pragma once

#include <QString>

namespace rw {

// decimalComma: the user's locale writes decimals with a comma (it decides the number test only;
// the answer always has a point).
QString ValidLati(QStringView text, bool decimalComma);
QString ValidLong(QStringView text, bool decimalComma);

} // namespace rw

namespace rw {

// Degrees, minutes and seconds of one coordinate as the coordinate dialog shows them in its
// three boxes, with the hemisphere: south (latitude) or west (longitude) when negative.
struct DmsCoordinate {
    QString degrees, minutes, seconds; // empty: not given
    bool negative = false;
};

enum class Axis { Latitude, Longitude };

// A coordinate number with up to the given decimals, no trailing zeros and no bare point, "."
// as the decimal point (a comma with decimalComma).
QString CoordinateNumberText(double value, int decimals, bool decimalComma);

// The boxes for a coordinate text as the place editor holds it (normally the GEDCOM form
// "N51.5072"): decimal degrees split into whole degrees, whole minutes and seconds to three
// decimals. Text that is no number gives empty boxes.
DmsCoordinate SplitCoordinate(QStringView text, Axis axis, bool decimalComma);

// Whether the text of a box may stand: whole degrees up to 90 (latitude) or 180 (longitude),
// whole minutes below 60, seconds from 0 up to but not including 60. An empty box fails.
enum class DmsBox { Degrees, Minutes, Seconds };
bool IsValidCoordData(DmsBox box, Axis axis, QStringView text, bool decimalComma);

// The GEDCOM form of the boxes: the hemisphere letter and decimal degrees with "." and at most
// six decimals ("N12.5", "W0.125", "E45", "N0"); empty boxes count as 0. Empty when a box is no
// number or the total lies beyond 90 (latitude) or 180 (longitude) degrees.
QString MakeCoordinate(const DmsCoordinate& boxes, Axis axis, bool decimalComma);

// Whether a GEDCOM coordinate text may be stored: empty, or its hemisphere letter (either case)
// followed by unsigned decimal degrees from 0 to 90 (latitude) or 180 (longitude), limits
// included. The decimal separator is the point, or either one with decimalComma.
bool IsStorableCoordinate(QStringView text, Axis axis, bool decimalComma);

// Coordinates read from pasted or dropped text: 51°30'26"N 0°7'39"W, the same with "d" for the
// degree sign or with colons (51:30:26N), decimal minutes or degrees (51.5072°N, 0.1276W), degrees
// and minutes alone (33°52'S 151°12'E) and the signed pair "51.5072, -0.1276". Each part of the
// letter forms must end with its hemisphere letter. False for anything else, or for values out of
// range (a total beyond 90 or 180 degrees among them).
bool ReadCoordinateText(QStringView text, bool decimalComma, DmsCoordinate& latitude,
                        DmsCoordinate& longitude);

} // namespace rw
