/*
 * Builds a map picture by pasting square tiles onto a canvas, and keeps finished pictures in a
 * small ring. start() works out the tiles and draws those on disk; fetchMore() requests the rest,
 * and each answer passes through tileArrived() and drawTile() back to fetchMore() until all are
 * placed. Success, failure and cancelling all leave through end(), which discards the plan and
 * posts the call of done. The generation counter ties callbacks to their run: end() and drop()
 * raise it, so late ones do nothing.
 */
#include "media/StaticMap.h"

#include "media/MapProjection.h"
#include "store/Coordinates.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include "platform/TextFile.h"

#include <cmath>
#include <utility>
#include <vector>

namespace rw {

QUrl TileUrl(const TileServer& server, int zoom, int x, int y)
{
    const int tiles = 1 << zoom;
    // The remainder of a negative number is negative in C++, hence the second step. At zoom 2
    // there are 4 columns: -1 becomes 3 and 5 becomes 1.
    x = ((x % tiles) + tiles) % tiles;
    QString address = server.urlTemplate;
    address.replace(QStringLiteral("{z}"), QString::number(zoom));
    address.replace(QStringLiteral("{x}"), QString::number(x));
    address.replace(QStringLiteral("{y}"), QString::number(y));
    return QUrl(address);
}

namespace {

QString TileCacheFile(const TileServer& server, int zoom, int x, int y)
{
    // An empty path stands for no disk cache; CachedTile and tileArrived both test for it.
    if (server.cacheFolder.isEmpty())
        return {};
    // One folder per server, so that two servers' tiles never mix.
    const QByteArray serverKey =
        QCryptographicHash::hash(server.urlTemplate.toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QStringLiteral("%1/%2/%3/%4/%5.tile")
        .arg(server.cacheFolder, QString::fromLatin1(serverKey))
        .arg(zoom)
        .arg(x)
        .arg(y);
}

// A null image means the tile must be fetched: no file, one older than keepDays, or one that does
// not decode.
QImage CachedTile(const QString& file, int keepDays)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile() ||
        info.lastModified().addDays(keepDays) < QDateTime::currentDateTime())
        return {};
    return QImage(file);
}

// At most this many tiles are asked for at once.
constexpr int TilesAtOnce = 2;

} // namespace

// Where the tiles of a view go in its picture, and how far they have come.
struct MapFetch::Plan {
    // x is kept unfolded, so it can be negative or beyond the last column where the view crosses
    // the edge of the world. drawTile needs it that way to find the position; TileUrl folds it for
    // the request.
    struct Tile {
        int x = 0, y = 0;
        QString cacheFile;
        bool placed = false;
    };
    TileServer server;
    int tileZoom = 0;
    double enlarge = 1;       // picture pixels per tile pixel
    double left = 0, top = 0; // tile pixel at the picture's top-left corner
    std::vector<Tile> tiles;
    int nextToAsk = 0;
    int asked = 0; // on their way
    int placed = 0;
    QImage picture;
};

MapFetch::MapFetch()
    : downloads_(std::make_unique<Downloads>()), context_(std::make_unique<QObject>())
{
}

MapFetch::~MapFetch() = default;

void MapFetch::start(const MapView& view, const TileServer& server, Done done, Progress progress)
{
    drop(); // what ran for another view, its done never called
    // Set after drop(), which clears both callbacks. done must hold a function, as it is called
    // without a test; progress may be empty.
    done_ = std::move(done);
    progress_ = std::move(progress);
    // Zoom 30 is the limit because 1 << 30 is the largest power of two an int holds.
    if (view.size.isEmpty() || view.zoom < 0 || view.zoom > 30)
        return end({{}, QStringLiteral("The map has no size.")});

    plan_ = std::make_unique<Plan>();
    Plan& plan = *plan_;
    plan.server = server;
    plan.tileZoom = std::clamp(view.zoom, 0, std::max(0, server.maxZoom));
    // Beyond the server's deepest zoom, each level doubles the tiles. View zoom 21 with maxZoom 19
    // gives 4, so a picture 640 pixels wide covers 160 tile pixels.
    plan.enlarge = std::ldexp(1.0, view.zoom - plan.tileZoom);
    const double scale = std::ldexp(1.0, plan.tileZoom); // tile pixels per world unit
    const MapPixels centre = WorldUnits({view.longitude, view.latitude});
    plan.left = centre.x * scale - view.size.width() / 2.0 / plan.enlarge;
    plan.top = centre.y * scale - view.size.height() / 2.0 / plan.enlarge;
    const double right = plan.left + view.size.width() / plan.enlarge;
    const double bottom = plan.top + view.size.height() / plan.enlarge;
    const int tiles = 1 << plan.tileZoom;
    plan.picture = QImage(view.size, QImage::Format_RGB32);
    plan.picture.fill(QColor(221, 221, 221)); // beyond the poles

    // Rows are cut to the world, since there is nothing above or below it, while columns may run
    // past its edge and wrap round. With left 680 and right 1320 the columns are 2 to 5; a right
    // edge of exactly 1280 would stop at 4.
    const int firstRow = std::max(0, int(std::floor(plan.top / 256)));
    const int lastRow = std::min(tiles - 1, int(std::ceil(bottom / 256)) - 1);
    const int firstColumn = int(std::floor(plan.left / 256)),
              lastColumn = int(std::ceil(right / 256)) - 1;
    for (int ty = firstRow; ty <= lastRow; ++ty)
        for (int tx = firstColumn; tx <= lastColumn; ++tx)
            plan.tiles.push_back({tx, ty, TileCacheFile(server, plan.tileZoom, tx, ty), false});
    // Tiles on disk are drawn before anything is requested, so a view that is wholly cached
    // finishes without a download.
    for (int i = 0; i < int(plan.tiles.size()); ++i)
        if (QImage cached = CachedTile(plan.tiles[size_t(i)].cacheFile, server.keepDays);
            !cached.isNull())
            drawTile(i, cached);
    fetchMore();
}

// Finishes the map when every tile is placed, else tops up the running requests. A view with no
// tiles at all ends here at once with the plain background.
void MapFetch::fetchMore()
{
    Plan& plan = *plan_;
    if (plan.placed == int(plan.tiles.size()))
        return end({plan.picture, {}});
    // The plan is still used after this call, so the progress function must not start, cancel or
    // drop this fetch.
    if (progress_)
        progress_(plan.placed, int(plan.tiles.size()));
    for (; plan.asked < TilesAtOnce && plan.nextToAsk < int(plan.tiles.size()); ++plan.nextToAsk) {
        const int index = plan.nextToAsk;
        const Plan::Tile& tile = plan.tiles[size_t(index)];
        // Already drawn from disk; it is passed over without using up one of the request places.
        if (tile.placed)
            continue;
        const QUrl url = TileUrl(plan.server, plan.tileZoom, tile.x, tile.y);
        if (!url.isValid() || !(url.scheme() == u"https" || url.scheme() == u"http"))
            return end(
                {{}, QStringLiteral("The map tile address is not valid: %1").arg(url.toString())});
        ++plan.asked;
        downloads_->start(url, plan.server.userAgent, plan.server.limits,
                          [this, index, generation = generation_](const DownloadResult& answer) {
                              if (generation != generation_)
                                  return;
                              // Lowered first, so that the fetchMore() reached through
                              // tileArrived() can fill the free place.
                              --plan_->asked;
                              tileArrived(index, answer);
                          });
    }
}

void MapFetch::tileArrived(int index, const DownloadResult& answer)
{
    // One tile that fails ends the whole map; no picture with gaps is delivered.
    if (!answer.ok)
        return end(
            {{}, QStringLiteral("The map server did not send the map: %1").arg(answer.error)});
    // Decoded before it is stored, so that an answer that is no picture does not reach the disk
    // cache.
    QImage tile;
    if (!tile.loadFromData(answer.bytes) || tile.isNull())
        return end({{}, QStringLiteral("The map server's answer is not a picture.")});
    const QString& file = plan_->tiles[size_t(index)].cacheFile;
    if (!file.isEmpty() && QDir().mkpath(QFileInfo(file).absolutePath()))
        WriteFileAtomically(file, answer.bytes); // a tile that cannot be kept is fetched again
    drawTile(index, tile);
    fetchMore();
}

// Draws a tile into its square and counts it. With left 680 and no enlargement, column 2 starts at
// 512 - 680 = -168 and the canvas clips the rest. A tile image of another size is fitted to the
// same square. Call it once per tile, as fetchMore() compares the count with the number of tiles.
void MapFetch::drawTile(int index, const QImage& tile)
{
    Plan& plan = *plan_;
    Plan::Tile& place = plan.tiles[size_t(index)];
    QPainter painter(&plan.picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, plan.enlarge > 1);
    const QRectF target((place.x * 256 - plan.left) * plan.enlarge,
                        (place.y * 256 - plan.top) * plan.enlarge, 256 * plan.enlarge,
                        256 * plan.enlarge);
    painter.drawImage(target, tile);
    place.placed = true;
    ++plan.placed;
}

// Does nothing when no fetch runs, or when a result is already waiting in the event loop; that
// result is still delivered.
void MapFetch::cancel()
{
    if (done_)
        end({{}, QStringLiteral("The download was canceled.")});
}

void MapFetch::drop()
{
    // Raised first, so that neither a late answer nor a done already posted gets through.
    ++generation_;
    downloads_->cancelAll();
    plan_.reset();
    done_ = {};
    progress_ = {};
    delivering_ = false;
}

void MapFetch::end(MapPicture picture)
{
    // The tiles still on their way are not needed. Done is called from the event loop, never
    // from inside start() or cancel(), and not at all once another view was started.
    const quint64 ended = ++generation_;
    downloads_->cancelAll();
    plan_.reset();
    progress_ = {};
    // Keeps running() true between here and the call of done, while done_ is already empty.
    delivering_ = true;
    // The timer is bound to context_, which dies with this object, so the call cannot run on a
    // destroyed fetch. The exchange leaves done_ definitely empty, which a plain move would not
    // promise.
    QTimer::singleShot(
        0, context_.get(),
        [this, ended, done = std::exchange(done_, {}), picture = std::move(picture)] {
            if (ended != generation_)
                return;
            // Cleared before the call, so that done sees running() as false and may start another
            // view.
            delivering_ = false;
            done(picture);
        });
}

QString MapCache::key(const TileServer& server, const MapView& view, int mapType)
{
    // The address goes in last, so percent signs in it cannot be taken for markers that are still
    // to be filled.
    return QStringLiteral("%1\a%2\a%3,%4\a%5x%6\a%7")
        .arg(view.zoom)
        .arg(mapType)
        .arg(MapCoordinateText(view.latitude), MapCoordinateText(view.longitude))
        .arg(view.size.width())
        .arg(view.size.height())
        .arg(server.urlTemplate);
}

int MapCache::find(const QString& key) const
{
    // Slot 0 is left unused so that 0 can mean not held. Unfilled slots have empty keys, which the
    // test excludes.
    for (int slot = 1; slot <= Size; ++slot)
        if (!keys_[size_t(slot)].isEmpty() && keys_[size_t(slot)] == key)
            return slot;
    return 0;
}

int MapCache::store(const QString& key, const QImage& picture)
{
    // Goes from 50 back to 1, overwriting the oldest picture. The key is not searched for first,
    // so storing it twice takes two slots.
    last_ = last_ >= Size ? 1 : last_ + 1;
    keys_[size_t(last_)] = key;
    pictures_[size_t(last_)] = picture;
    return last_;
}

QString MapCoordinateText(double value, bool decimalComma)
{
    return CoordinateNumberText(value, 11, decimalComma);
}

} // namespace rw
