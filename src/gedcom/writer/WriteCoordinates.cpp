// Place coordinates in the form of The Master Genealogist: degrees, minutes and seconds after
// the place text.
#include "gedcom/writer/WriteSupport_p.h"

#include "core/RunContext.h"
#include "store/Coordinates.h"

#include <cmath>

namespace rw {

namespace {

// A coordinate in GEDCOM form: the hemisphere letter and decimal degrees ("N51.5074").
QString DegreesMinutesSeconds(QStringView value, QStringView letters, int degreeDigits)
{
    if (value.size() < 2 || !letters.contains(value.front().toUpper()))
        return {};
    bool ok = false;
    float x = value.mid(1).toFloat(&ok);
    if (!ok || x < 0)
        return {};
    // Single precision, as the seconds of the published examples come out.
    int d = int(x);
    x = (x - float(d)) * 60.0f;
    int m = int(x);
    int s = int(std::floor((x - float(m)) * 60.0f + 0.5f));
    // Seconds that round up to a whole minute carry into the minutes, and on into the degrees.
    if (s >= 60)
        s -= 60, ++m;
    if (m >= 60)
        m -= 60, ++d;
    return QStringLiteral("%1%2%3%4")
        .arg(d, degreeDigits, 10, QChar(u'0'))
        .arg(m, 2, 10, QChar(u'0'))
        .arg(s, 2, 10, QChar(u'0'))
        .arg(value.front().toUpper());
}

} // namespace

QString MakeTMGLati(QStringView latitude)
{
    return DegreesMinutesSeconds(latitude.trimmed(), u"NS", 2);
}

QString MakeTMGLong(QStringView longitude)
{
    return DegreesMinutesSeconds(longitude.trimmed(), u"EW", 3);
}

QString AddTMGLatLong(WriteContext& c, const QString& place, Row placeRow)
{
    QString result = place;
    Trap(
        c, "AddTMGLatLong",
        [&] {
            return QStringList{place, QString::number(placeRow)};
        },
        [&] {
            const PlaceDetailRecord& p = c.t().PlaceDetailRecords[placeRow];
            if (p.Latitude.isEmpty() || p.Longitude.isEmpty())
                return;
            // The stored form may be an older one (a plain or signed number): the checks give
            // the GEDCOM form that the conversion reads.
            const bool comma = c.store.context().flags().decimalComma;
            const QString la = MakeTMGLati(ValidLati(p.Latitude.view(), comma));
            const QString lo = MakeTMGLong(ValidLong(p.Longitude.view(), comma));
            if (la.isEmpty() || lo.isEmpty())
                return;
            qsizetype end = place.size();
            while (end > 0 && place[end - 1] == u' ')
                --end;
            result = place.left(end) + QStringLiteral(", ") + la + lo;
        });
    return result;
}

void CheckPlaceLatLongFormat(WriteContext& c, Row placeRow)
{
    Trap(
        c, "CheckPlaceLatLongFormat", [&] { return Args(placeRow); },
        [&] {
            PlaceDetailRecord& p = c.t().PlaceDetailRecords[placeRow];
            const QString text = p.Place.toString();
            const qsizetype sep = text.indexOf(ListSep);
            if (sep < 0)
                return;
            const qsizetype colon = text.indexOf(u':', sep + 1);
            if (colon < 0)
                return;
            QString latitude = text.mid(sep + 1, colon - sep - 1).trimmed();
            QString longitude = text.mid(colon + 1).trimmed();
            if (c.store.context().flags().decimalComma) {
                latitude.replace(u',', u'.');
                longitude.replace(u',', u'.');
            }
            p.Place = text.left(sep).trimmed();
            p.Latitude = latitude;
            p.Longitude = longitude;
        });
}

} // namespace rw
