// Geocoder: the point of a place from its text ("St. Mary, Oldtown, Kent"), asked of a
// geocoding service that answers as Nominatim does (a JSON list of matches, each with "lat" and
// "lon"), such as OpenStreetMap's Nominatim (DefaultGeocodingUrl). Nominatim's usage policy is
// kept for every service: a User-Agent naming the program, at most one request a
// second, and every answer kept, so a place is asked for once. Found points are kept on disk
// between runs; places not found only for the run.
#pragma once

#include "media/MapProjection.h"
#include "platform/Download.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <optional>

namespace rw {

inline constexpr auto DefaultGeocodingUrl =
    "https://nominatim.openstreetmap.org/search?format=jsonv2&limit=1&q={query}";

struct GeocodingService {
    QString urlTemplate; // {query} stands for the place text; empty: no service, nothing found
    QString userAgent;
    QString cacheFile;        // found points kept between runs; empty: none kept
    int minIntervalMs = 1000; // between two requests
    DownloadLimits limits{10000, 1024 * 1024, 3};
};

struct GeocodeResult {
    bool found = false;
    MapCoordinates where;
    QString error; // why nothing was found, when the service could not answer; empty otherwise
};

// The point of the first match in a Nominatim answer; nothing when it holds none. isAnswer
// tells whether the bytes are such an answer at all (a JSON list).
std::optional<MapCoordinates> ReadGeocodeAnswer(const QByteArray& json, bool* isAnswer = nullptr);

class Geocoder {
public:
    explicit Geocoder(GeocodingService service = {});

    const GeocodingService& service() const { return service_; }
    // The place's point: from what was kept, else from the service (waiting first when the last
    // request was less than the service's interval ago). keepGoing is asked while it downloads.
    GeocodeResult locate(const QString& placeText, const KeepDownloading& keepGoing = {});
    int requestsSent() const { return requests_; }

private:
    void readKept();
    void saveKept() const;

    GeocodingService service_;
    QHash<QString, std::optional<MapCoordinates>> answers_; // nothing: not found
    bool keptRead_ = false;
    QElapsedTimer sinceLast_;
    int requests_ = 0;
};

// The text a place is asked for and kept under: blanks run together, trimmed, in lower case.
QString GeocodeQuery(const QString& placeText);

} // namespace rw
