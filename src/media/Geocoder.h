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
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QTimer;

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
    // A place's point is looked for by a GeocodeLookup: from what was kept, else from the
    // service, after the service's interval.
    int requestsSent() const { return requests_; }

private:
    friend class GeocodeLookup;
    // What was kept for the place (found, or known not to be found), or the reason it cannot
    // be asked for; nothing when the service is to be asked at `address`.
    std::optional<GeocodeResult> known(const QString& placeText, QUrl& address);
    // How long to wait before the next request may go.
    int msUntilNextRequest() const;
    void requestSent();
    // Takes in the service's answer for the place.
    GeocodeResult answered(const QString& placeText, const DownloadResult& answer);
    void readKept();
    void saveKept() const;

    GeocodingService service_;
    QHash<QString, std::optional<MapCoordinates>> answers_; // nothing: not found
    bool keptRead_ = false;
    QElapsedTimer sinceLast_;
    int requests_ = 0;
};

// One place looked for by its text while the event loop of the caller's thread runs, so a
// window stays usable and can stop it. Done is called once, from the event loop; destroying
// the lookup, or starting another, drops the one that runs without a call.
class GeocodeLookup {
public:
    using Done = std::function<void(const GeocodeResult&)>;

    explicit GeocodeLookup(Geocoder& geocoder);
    ~GeocodeLookup();
    GeocodeLookup(const GeocodeLookup&) = delete;
    GeocodeLookup& operator=(const GeocodeLookup&) = delete;

    void start(const QString& placeText, Done done);
    // Ends the running lookup: done with nothing found and "Stopped." as the reason.
    void cancel();
    // Until done has been called.
    bool running() const { return bool(done_) || delivering_; }

private:
    void ask();
    void end(GeocodeResult result);

    Geocoder& geocoder_;
    QString placeText_;
    QUrl address_;
    Done done_;
    std::unique_ptr<Downloads> downloads_;
    std::unique_ptr<QTimer> interval_;
    std::unique_ptr<QObject> context_;
    quint64 generation_ = 0;  // a call for an earlier lookup is dropped
    bool delivering_ = false; // done is on its way from the event loop
};

// The text a place is asked for and kept under: blanks run together, trimmed, in lower case.
QString GeocodeQuery(const QString& placeText);

} // namespace rw
