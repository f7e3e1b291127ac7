#include "gedcom/TmgPlaceCoordinates_p.h"

#include "dates/CharClasses.h"
#include "store/Records.h"

namespace rw {

namespace {

constexpr qsizetype CodeLength = 15;

// Degrees, minutes and seconds of the code's fields as decimal degrees, in the pattern
// "##0.######": six decimals at most, trailing zeros dropped, the point always kept.
std::optional<QString> decimalDegrees(QStringView degrees, QStringView minutes, QStringView seconds)
{
    if (!IsInteger(degrees) || !IsInteger(minutes) || !IsInteger(seconds))
        return std::nullopt;
    const double value = degrees.toInt() + minutes.toInt() / 60.0 + seconds.toInt() / 3600.0;
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

// The place text with the code and what separates it from the name taken off.
QString placeWithoutCode(QStringView trimmed, qsizetype blank)
{
    if (blank < 0)
        return QString();
    QStringView place = trimmed.left(blank);
    while (place.endsWith(u' '))
        place.chop(1);
    if (place.endsWith(u','))
        place.chop(1);
    while (place.endsWith(u' '))
        place.chop(1);
    return place.toString();
}

} // namespace

std::optional<TmgPlaceCoordinates> SplitTmgCoordinates(QStringView placeText)
{
    const QStringView trimmed = trimBlanks(placeText);
    const qsizetype blank = trimmed.lastIndexOf(u' ');
    if (trimmed.size() - (blank + 1) != CodeLength)
        return std::nullopt;
    const QString code = trimmed.sliced(blank + 1).toString().toUpper();
    const QChar north = code[6], east = code[14];
    if ((north != u'N' && north != u'S') || (east != u'E' && east != u'W'))
        return std::nullopt;
    const QStringView c(code);
    const auto latitude = decimalDegrees(c.sliced(0, 2), c.sliced(2, 2), c.sliced(4, 2));
    const auto longitude = decimalDegrees(c.sliced(7, 3), c.sliced(10, 2), c.sliced(12, 2));
    if (!latitude || !longitude)
        return std::nullopt;
    return TmgPlaceCoordinates{placeWithoutCode(trimmed, blank), north + *latitude,
                               east + *longitude};
}

bool CheckTMGLatLong(PlaceDetailRecord& row)
{
    const auto split = SplitTmgCoordinates(row.Place.view());
    if (!split)
        return false;
    row.Latitude = split->latitude;
    row.Longitude = split->longitude;
    row.Place = split->place;
    return true;
}

} // namespace rw
