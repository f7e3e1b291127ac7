// Static map pictures composed from the map tiles of a tile server (OpenStreetMap's standard
// tiles unless the user names another server): the tiles that a picture of a centre, zoom and
// size covers, fetched with a User-Agent naming the program and kept in a disk cache, so that
// a view seen before costs no request. Only the tiles shown are fetched, never more. An answer
// that is not a picture (an error status, an HTML page, nothing) fails the map with its reason
// and is never cached. The map window keeps the last pictures in a MapCache.
#pragma once

#include "platform/Download.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QObject;
class QUrl;

namespace rw {

inline constexpr auto DefaultTileUrl = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";

struct TileServer {
    QString urlTemplate = QString::fromLatin1(DefaultTileUrl); // {z}, {x} and {y} are replaced
    QString userAgent;   // names the program and its version, as tile servers ask
    QString attribution; // the notice the server's licence asks to show on its maps
    QString cacheFolder; // tiles kept on disk; empty: none kept
    int maxZoom = 19;    // deeper views enlarge the tiles of this zoom
    int keepDays = 7;    // a cached tile older than this is fetched again
    DownloadLimits limits{10000, 4 * 1024 * 1024, 3};
};

// The map types of the map window: 0 the road map, 1 the road map with a marker on its centre,
// 2 terrain, 3 satellite, 4 hybrid (satellite with roads and names).
inline constexpr int MapTypeCount = 5;

// The tile server of each map type; a type whose server has no address is not offered.
using MapTypeServers = std::array<TileServer, MapTypeCount>;

struct MapView {
    double latitude = 0, longitude = 0; // the centre, degrees
    int zoom = 1;
    QSize size{640, 530}; // pixels
};

struct MapPicture {
    QImage image; // null on failure
    QString error;
    explicit operator bool() const { return !image.isNull(); }
};

// The address of one tile; x is folded into the world, y must lie within it.
QUrl TileUrl(const TileServer& server, int zoom, int x, int y);

// The map picture of a view, composed while the event loop of the caller's thread runs: tiles
// from the disk cache at once, the others fetched two at a time (as tile servers ask). Done is
// called once, from the event loop, with the picture or the reason there is none; starting
// another view first, or destroying the fetch, drops the one that runs without a call.
class MapFetch {
public:
    using Done = std::function<void(const MapPicture&)>;
    // Tiles in place of the tiles the picture needs.
    using Progress = std::function<void(int tilesDone, int tiles)>;

    MapFetch();
    ~MapFetch();
    MapFetch(const MapFetch&) = delete;
    MapFetch& operator=(const MapFetch&) = delete;

    void start(const MapView& view, const TileServer& server, Done done, Progress progress = {});
    // Ends the running fetch: done with "The download was canceled."
    void cancel();
    // Drops the running fetch without a call of its done.
    void drop();
    // Until done has been called.
    bool running() const { return bool(done_) || delivering_; }

private:
    struct Plan;
    void fetchMore();
    void tileArrived(int index, const DownloadResult& answer);
    void drawTile(int index, const QImage& tile);
    void end(MapPicture picture);

    std::unique_ptr<Plan> plan_;
    Done done_;
    Progress progress_;
    std::unique_ptr<Downloads> downloads_;
    std::unique_ptr<QObject> context_; // for the calls of done from the event loop
    quint64 generation_ = 0;           // a call for an earlier one is dropped
    bool delivering_ = false;          // done is on its way from the event loop
};

// The last 50 map pictures of the run, a ring in the order they were stored. The key holds
// everything that makes the picture: server, zoom, map type, centre and size.
class MapCache {
public:
    static constexpr int Size = 50;
    static QString key(const TileServer& server, const MapView& view, int mapType);
    // 1 to Size; 0 when the key is not held.
    int find(const QString& key) const;
    // Stores the picture in the slot after the last one written; returns that slot.
    int store(const QString& key, const QImage& picture);
    const QImage& picture(int slot) const { return pictures_[size_t(slot)]; }

private:
    std::array<QString, Size + 1> keys_;
    std::array<QImage, Size + 1> pictures_;
    int last_ = 0;
};

// A coordinate as the map window writes it: up to 11 decimals, "." as the decimal point (a
// comma with decimalComma), no bare point.
QString MapCoordinateText(double value, bool decimalComma = false);

} // namespace rw
