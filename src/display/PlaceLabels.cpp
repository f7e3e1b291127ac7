/*
 * Joins a place and its coordinates into one editable line and takes such a line apart again.
 * Reading goes in two steps: Split cuts the line by position alone, then HoldsCoordinates judges
 * the pieces, and PlaceLineParts gives a result only when both succeed. Apply stores through
 * PlaceLineParts, so whatever it writes as coordinates has passed those checks. PlaceLineParts
 * itself runs without Trap.
 */
#include "display/PlaceLabels.h"

#include "display/DisplaySupport_p.h"
#include "store/Coordinates.h"
#include "store/RecordStore.h"

#include <optional>

namespace rw {

namespace {

constexpr const char* Module = "RTWVGUI";

QString WithCoords(const Text& place, const Text& latitude, const Text& longitude)
{
    // One coordinate is enough for the brackets. The empty half keeps its ", ", so Split still
    // finds the space it cuts at.
    if (latitude.isEmpty() && longitude.isEmpty())
        return place.toString();
    return place.toString() + QStringLiteral(" (") + latitude.toString() + QStringLiteral(", ") +
           longitude.toString() + u')';
}

// The parts of a line that ends in "(latitude, longitude)", whatever they hold.
std::optional<PlaceLine> Split(const QString& line)
{
    if (!line.endsWith(u')'))
        return std::nullopt;
    // The last "(" is taken so that "St. Mary (Old) (N48.85, E2.35)" keeps "(Old)" in the name.
    const qsizetype open = line.lastIndexOf(u'(');
    if (open < 0)
        return std::nullopt;
    // The cut is at a space, not at a comma, so decimal commas as in "(N48,85, E2,35)" do not
    // disturb it.
    const qsizetype space = line.indexOf(u' ', open);
    if (space < 0)
        return std::nullopt;
    PlaceLine p;
    p.place = line.left(open);
    while (!p.place.isEmpty() && p.place.back() == u' ')
        p.place.chop(1);
    // Between the "(" and the character before the space (normally the comma).
    p.latitude = line.mid(open + 1, std::max<qsizetype>(0, space - open - 2));
    // In "Paris (N48.85, E2.35)", 21 characters long, the "(" is at 6 and the space at 14: the
    // latitude takes 14 - 6 - 2 = 6 characters, the longitude 21 - 14 - 2 = 5, without the final
    // ")".
    p.longitude = line.mid(space + 1, line.size() - space - 2);
    return p;
}

// Stricter than HoldsCoordinates: both halves must pass, with no exception for an empty one.
bool Includes(const DisplayContext& d, const QString& line)
{
    const std::optional<PlaceLine> p = Split(line);
    if (!p || p->latitude.size() < 2)
        return false;
    return !ValidLati(p->latitude, d.options.DecimalComma).isEmpty() &&
           !ValidLong(p->longitude, d.options.DecimalComma).isEmpty();
}

// Coordinates, as the brackets of a line may hold them: each valid or empty, not both empty.
bool HoldsCoordinates(const DisplayContext& d, const PlaceLine& p)
{
    if (p.latitude.isEmpty() && p.longitude.isEmpty())
        return false;
    const bool comma = d.options.DecimalComma;
    return (p.latitude.isEmpty() || !ValidLati(p.latitude, comma).isEmpty()) &&
           (p.longitude.isEmpty() || !ValidLong(p.longitude, comma).isEmpty());
}

void Apply(DisplayContext& d, Row placeRow, const QString& line)
{
    PlaceDetailRecord& r = d.active().PlaceDetailRecords[placeRow];
    const std::optional<PlaceLine> p = PlaceLineParts(d, line);
    // Both branches write all three fields, so coordinates from an earlier line do not survive
    // beside a new name.
    if (!p) {
        r.Place = line;
        r.Latitude = Text();
        r.Longitude = Text();
        return;
    }
    QString latitude = p->latitude;
    QString longitude = p->longitude;
    // Done after the check, which reads the coordinates with the decimal comma.
    if (d.options.DecimalComma) {
        latitude.replace(u',', u'.');
        longitude.replace(u',', u'.');
    }
    r.Place = p->place;
    r.Latitude = latitude;
    r.Longitude = longitude;
}

} // namespace

std::optional<PlaceLine> PlaceLineParts(const DisplayContext& d, const QString& line)
{
    std::optional<PlaceLine> p = Split(line);
    if (p && !HoldsCoordinates(d, *p))
        p.reset();
    return p;
}

QString PlaceLibWithCoords(DisplayContext& d, Row libraryRow)
{
    return Trap(
        d.reporter(), Module, "PlaceLibWithCoords", [=] { return QStringList{Arg(libraryRow)}; },
        QString(),
        [&] {
            const PlaceLibEntry& e = d.active().PlaceLibrary[libraryRow];
            return WithCoords(e.Place, e.Latitude, e.Longitude);
        });
}

QString PlaceRecWithCoords(DisplayContext& d, Row placeRow)
{
    return Trap(
        d.reporter(), Module, "PlaceRecWithCoords", [=] { return QStringList{Arg(placeRow)}; },
        QString(),
        [&] {
            const PlaceDetailRecord& r = d.active().PlaceDetailRecords[placeRow];
            return WithCoords(r.Place, r.Latitude, r.Longitude);
        });
}

bool IncludesLatLong(DisplayContext& d, const QString& line)
{
    return Trap(
        d.reporter(), Module, "IncludesLatLong", [&] { return QStringList{line}; }, false,
        [&] { return Includes(d, line); });
}

void PlaceRecApply(DisplayContext& d, Row placeRow, const QString& line)
{
    Trap(
        d.reporter(), Module, "PlaceRecApply",
        [&] {
            return QStringList{Arg(placeRow), line};
        },
        0,
        [&] {
            Apply(d, placeRow, line);
            return 0;
        });
}

} // namespace rw
