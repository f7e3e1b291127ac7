#include "media/StaticMap.h"

#include "media/MapProjection.h"
#include "store/Coordinates.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QUrl>

#include "platform/TextFile.h"

#include <cmath>

namespace rw {

QUrl TileUrl(const TileServer& server, int zoom, int x, int y)
{
    const int tiles = 1 << zoom;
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

QImage CachedTile(const QString& file, int keepDays)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile() ||
        info.lastModified().addDays(keepDays) < QDateTime::currentDateTime())
        return {};
    return QImage(file);
}

// One tile from the disk cache or the server; null with the reason in error.
QImage FetchTile(const TileServer& server, int zoom, int x, int y, const KeepDownloading& keepGoing,
                 QString& error)
{
    const QString file = TileCacheFile(server, zoom, x, y);
    if (QImage cached = CachedTile(file, server.keepDays); !cached.isNull())
        return cached;
    const QUrl url = TileUrl(server, zoom, x, y);
    if (!url.isValid() || !(url.scheme() == u"https" || url.scheme() == u"http")) {
        error = QStringLiteral("The map tile address is not valid: %1").arg(url.toString());
        return {};
    }
    const DownloadResult answer = Download(url, server.userAgent, server.limits, keepGoing);
    if (!answer.ok) {
        error = QStringLiteral("The map server did not send the map: %1").arg(answer.error);
        return {};
    }
    QImage tile;
    if (!tile.loadFromData(answer.bytes) || tile.isNull()) {
        error = QStringLiteral("The map server's answer is not a picture.");
        return {};
    }
    if (!file.isEmpty() && QDir().mkpath(QFileInfo(file).absolutePath()))
        WriteFileAtomically(file, answer.bytes); // a tile that cannot be kept is fetched again
    return tile;
}

} // namespace

MapPicture ComposeStaticMap(const MapView& view, const TileServer& server,
                            const KeepDownloading& keepGoing)
{
    MapPicture out;
    if (view.size.isEmpty() || view.zoom < 0 || view.zoom > 30) {
        out.error = QStringLiteral("The map has no size.");
        return out;
    }
    const int tileZoom = std::clamp(view.zoom, 0, std::max(0, server.maxZoom));
    const double enlarge = std::ldexp(1.0, view.zoom - tileZoom); // picture pixels per tile pixel
    const double scale = std::ldexp(1.0, tileZoom);               // tile pixels per world unit
    const MapPixels centre = WorldUnits({view.longitude, view.latitude});
    // Tile pixel at the picture's top-left corner.
    const double left = centre.x * scale - view.size.width() / 2.0 / enlarge;
    const double top = centre.y * scale - view.size.height() / 2.0 / enlarge;
    const double right = left + view.size.width() / enlarge;
    const double bottom = top + view.size.height() / enlarge;
    const int tiles = 1 << tileZoom;

    QImage picture(view.size, QImage::Format_RGB32);
    picture.fill(QColor(221, 221, 221)); // beyond the poles
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, enlarge > 1);
    const int firstRow = std::max(0, int(std::floor(top / 256)));
    const int lastRow = std::min(tiles - 1, int(std::ceil(bottom / 256)) - 1);
    const int firstColumn = int(std::floor(left / 256)),
              lastColumn = int(std::ceil(right / 256)) - 1;
    for (int ty = firstRow; ty <= lastRow; ++ty) {
        for (int tx = firstColumn; tx <= lastColumn; ++tx) {
            QImage tile = FetchTile(server, tileZoom, tx, ty, keepGoing, out.error);
            if (tile.isNull())
                return {{}, out.error};
            const QRectF target((tx * 256 - left) * enlarge, (ty * 256 - top) * enlarge,
                                256 * enlarge, 256 * enlarge);
            painter.drawImage(target, tile);
        }
    }
    painter.end();
    out.image = picture;
    return out;
}

QString MapCache::key(const TileServer& server, const MapView& view, int mapType)
{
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
    for (int slot = 1; slot <= Size; ++slot)
        if (!keys_[size_t(slot)].isEmpty() && keys_[size_t(slot)] == key)
            return slot;
    return 0;
}

int MapCache::store(const QString& key, const QImage& picture)
{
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
