/*
 * Tests the map picture from projection to cache: coordinates to pixels and back, a view composed
 * of tiles, and the ring of finished pictures. The tile tests run against a loopback HTTP server
 * that answers the sixteen tiles of zoom 2 in colours telling their position, so a sampled pixel
 * shows which tile was drawn there. Request counts and the files in a temporary cache folder show
 * what was fetched and what was kept.
 */
#include "media/MapProjection.h"
#include "media/StaticMap.h"

#include "../platform/LoopbackHttpServer.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::test;

// In these cases the world is 256, 6400 and 160000 pixels wide at zooms 1, 5 and 25, so the width
// does not double with each step. The poles lie at infinity in Mercator; here they come out finite
// and return as 89.1897, the latitude whose sine is 0.9999.
TEST(MapProjection, MercatorPixelsAndBack)
{
    struct Case {
        int zoom;
        double longitude, latitude, x, y, backLatitude;
    } cases[] = {
        {1, 0, 0, 128, 128, 0},
        {1, 90, 45, 192, 92.0896, 45},
        {5, 180, 90, 6400, -1843.78, 89.1897},
        {5, -180, -90, 0, 8243.78, -89.1897},
        {25, 2.35, 48.85, 80000 + 2.35 * 160000 / 360, 55049.0, 48.85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zoom << " " << c.longitude << " " << c.latitude);
        const MapPixels p = LatiLongToPixels(c.zoom, {c.longitude, c.latitude});
        EXPECT_NEAR(p.x, c.x, 0.01);
        EXPECT_NEAR(p.y, c.y, 0.1);
        MapCoordinates back;
        ASSERT_TRUE(PixelsToLatiLong(c.zoom, p, back));
        EXPECT_NEAR(back.longitude, c.longitude, 1e-4);
        EXPECT_NEAR(back.latitude, c.backLatitude, c.zoom == 25 ? 1e-5 : 1e-4);
    }
    MapCoordinates unchanged{1, 2};
    // Zoom 0 is refused and must leave the output as it was; the forward direction answers with 0
    // instead.
    EXPECT_FALSE(PixelsToLatiLong(0, {5, 5}, unchanged));
    EXPECT_EQ(unchanged.latitude, 2);
    EXPECT_EQ(LatiLongToPixels(0, {10, 10}).x, 0);
}

namespace {

// PNG is lossless, so the colours can be compared with a tolerance of only 2.
QByteArray TilePng(QColor colour)
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return bytes;
}

// Tile (x, y) of zoom 2 is coloured by its position.
QColor TileColour(int x, int y)
{
    // x and y run from 0 to 3, giving 40 to 220 in steps of 60, far enough apart to tell
    // neighbours from each other.
    return QColor(40 + 60 * x, 40 + 60 * y, 128);
}

// The map picture of the view, its tiles fetched as the map window fetches them while its events
// run.
MapPicture Compose(const MapView& view, const TileServer& server)
{
    // The callback writes into this function's locals, so the events must run here until it has
    // been called. If the wait fails, the test fails and an empty picture is returned.
    MapFetch fetch;
    MapPicture out;
    bool called = false;
    fetch.start(view, server, [&](const MapPicture& picture) {
        out = picture;
        called = true;
    });
    EXPECT_TRUE(RunEventsUntil(called));
    return out;
}

// Serves the tiles and gives each test its own empty cache folder, since the framework builds a
// new fixture for every test. The base class's SetUp has to run first.
struct StaticMapFixture : Downloading {
    void SetUp() override
    {
        Downloading::SetUp();
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                tiles.answer(QStringLiteral("/2/%1/%2.png").arg(x).arg(y).toLatin1(),
                             {"200 OK", TilePng(TileColour(x, y)), "Content-Type: image/png\r\n"});
        server.urlTemplate = tiles.url("/").toString() + "{z}/{x}/{y}.png";
        server.userAgent = QStringLiteral("Rootweave/1.0 (test)");
        server.cacheFolder = cache.path();
        server.limits.timeoutMs = 1000;
    }
    // The raw contents of the cached files, so that a test can look for a particular answer among
    // them.
    QList<QByteArray> cachedBodies() const
    {
        QList<QByteArray> bodies;
        for (QDirIterator it(cache.path(), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                bodies << file.readAll();
        }
        return bodies;
    }
    int cachedTiles() const
    {
        int n = 0;
        for (QDirIterator it(cache.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();
             it.next())
            ++n;
        return n;
    }
    LoopbackHttpServer tiles;
    QTemporaryDir cache;
    TileServer server;
};

} // namespace

TEST_F(StaticMapFixture, ComposesTheTilesOfTheViewAndKeepsThem)
{
    // Centre 0, 0 at zoom 2 in 512 x 512 pixels: exactly tiles 1..2 each way.
    const MapView view{0, 0, 2, QSize(512, 512)};
    // At zoom 2 the world is 4 * 256 = 1024 pixels wide, so the view covers pixels 256 to 768.
    const MapPicture map = Compose(view, server);
    ASSERT_TRUE(map) << map.error.toStdString();
    EXPECT_EQ(tiles.requests(), 4);
    EXPECT_TRUE(tiles.lastRequest().contains("User-Agent: Rootweave/1.0 (test)"));
    EXPECT_TRUE(Near(map.image.pixel(10, 10), TileColour(1, 1), 2));
    EXPECT_TRUE(Near(map.image.pixel(500, 10), TileColour(2, 1), 2));
    EXPECT_TRUE(Near(map.image.pixel(10, 500), TileColour(1, 2), 2));
    EXPECT_EQ(cachedTiles(), 4);

    // Seen again: from the disk cache, without a request.
    ASSERT_TRUE(Compose(view, server));
    EXPECT_EQ(tiles.requests(), 4);

    // Deeper than the server goes: its deepest tiles enlarged.
    server.maxZoom = 2;
    // At zoom 3 the view covers pixels 924 to 1124 of 2048, which is 462 to 562 at zoom 2. The
    // border between tiles 1 and 2, at 512, runs through its middle.
    const MapPicture deep = Compose({0, 0, 3, QSize(200, 200)}, server);
    ASSERT_TRUE(deep) << deep.error.toStdString();
    EXPECT_TRUE(Near(deep.image.pixel(10, 10), TileColour(1, 1), 2));
    EXPECT_TRUE(Near(deep.image.pixel(190, 190), TileColour(2, 2), 2));
}

TEST_F(StaticMapFixture, ErrorAnswersFailTheMapAndAreNeverKept)
{
    const MapView view{0, 0, 2, QSize(512, 512)};
    // An error status, a good status with a body that is no picture, and an empty body. Each
    // replaces one of the four tiles the view needs.
    for (CannedAnswer bad : {CannedAnswer{"500 Internal Server Error", "oops", {}, false},
                             CannedAnswer{"200 OK", "<html>Access denied</html>", {}, false},
                             CannedAnswer{"200 OK", "", {}, true}}) {
        tiles.answer("/2/1/1.png", bad);
        const MapPicture map = Compose(view, server);
        EXPECT_FALSE(map);
        EXPECT_FALSE(map.error.isEmpty());
        // The good tiles that came before the bad one may be kept; the bad answer never is.
        EXPECT_LT(cachedTiles(), 4);
        EXPECT_FALSE(cachedBodies().contains(bad.body));
    }
    tiles.answer("/2/1/1.png", {"200 OK", TilePng(TileColour(1, 1)), {}, false});
    // Succeeds only if the tile is requested again, which a kept bad answer would prevent.
    EXPECT_TRUE(Compose(view, server));
}

TEST(MapCache, RingOfFiftyKeyedByEverythingThatMakesThePicture)
{
    MapCache cache;
    TileServer server;
    const MapView view{51.5, -0.12, 10, QSize(635, 525)};
    const QString key = MapCache::key(server, view, 1);
    EXPECT_NE(key, MapCache::key(server, view, 2));
    EXPECT_NE(key, MapCache::key(server, {51.5, -0.12, 10, QSize(400, 400)}, 1));
    TileServer other;
    other.urlTemplate = "https://tiles.example.org/{z}/{x}/{y}.png";
    EXPECT_NE(key, MapCache::key(other, view, 1));
    EXPECT_EQ(cache.find(key), 0);
    // Both store and find give a slot number from 1; find gives 0 for an unknown key.
    EXPECT_EQ(cache.store(key, QImage(1, 1, QImage::Format_RGB32)), 1);
    for (int i = 2; i <= 50; ++i)
        EXPECT_EQ(cache.store(QString::number(i), QImage()), i);
    EXPECT_EQ(cache.find(key), 1);
    // The ring is full, so the 51st picture takes slot 1 and the first key is no longer found.
    EXPECT_EQ(cache.store("51st", QImage()), 1);
    EXPECT_EQ(cache.find(key), 0);
    EXPECT_EQ(MapCoordinateText(0), "0");
    EXPECT_EQ(MapCoordinateText(-1.4716), "-1.4716");
    EXPECT_EQ(MapCoordinateText(52.7461, true), "52,7461");
}
