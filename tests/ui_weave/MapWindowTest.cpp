// The map window offscreen over tiles and a geocoding service on 127.0.0.1: a place shown on its
// coordinates, zoom and pan, a Shift-click that moves its point and the question at OK, a place
// without coordinates found by its text (or not found), the coordinate finder, the map types
// offered by the servers the settings name, Save Map As, an error answer shown as an error
// and never kept, and servers that answer slowly or never: progress with Stop, a window that
// stays usable, and a close in the middle of a request.
#include "WeaveTestSupport.h"

#include "../platform/LoopbackHttpServer.h"
#include "../ui/ModalDriver.h"

#include "ui/base/WindowChecks.h"
#include "ui/weave/media/MapWindow.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace rw::testing {
namespace {

QByteArray Tile(QColor colour)
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(colour);
    QPainter painter(&tile);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 255, 255);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return bytes;
}

const QColor Land(200, 230, 190);
const QColor Dark(30, 60, 40);

class MapWindowTest : public WeaveTest {
protected:
    void SetUp() override
    {
        if (UnderThreadSanitizer)
            GTEST_SKIP() << "Qt Network and glib are not built with ThreadSanitizer";
        startEditor();
        showAt(868, 600);
        tiles.answerOthers({"200 OK", Tile(Land), "Content-Type: image/png\r\n", false});
        satellite.answerOthers({"200 OK", Tile(Dark), "Content-Type: image/png\r\n", false});
        const MapTypeServers defaults = UserTileServers(registry);
        EXPECT_EQ(defaults[0].urlTemplate, DefaultTileUrl);
        EXPECT_FALSE(defaults[0].attribution.isEmpty()); // OpenStreetMap's licence asks for it
        EXPECT_TRUE(defaults[3].urlTemplate.isEmpty());  // no satellite view unless named
        EXPECT_EQ(UserGeocodingService(registry).urlTemplate, DefaultGeocodingUrl);
        registry.setValue("Rootweave", "RTWV", "MapTileServer",
                          tiles.url("/").toString() + "{z}/{x}/{y}.png");
        registry.setValue("Rootweave", "RTWV", "GeocodingService",
                          places.url("/search").toString() + "?q={query}");
        setServers();
        setup.session = &session;
        setup.placeText = QStringLiteral("Oldtown");
    }
    void setServers()
    {
        setup.servers = UserTileServers(registry);
        for (TileServer& server : setup.servers) {
            server.cacheFolder = dir.filePath("tiles");
            server.limits.timeoutMs = 2000;
        }
        setup.geocoding = UserGeocodingService(registry);
        setup.geocoding.cacheFile = dir.filePath("places found.txt");
        setup.geocoding.limits.timeoutMs = 2000;
    }
    std::unique_ptr<MapWindow> open()
    {
        auto map = std::make_unique<MapWindow>(*windows, window.get(), setup);
        map->showModeless();
        settle(*map);
        return map;
    }
    // Waits for what the window asked of the servers.
    void settle(MapWindow& map)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !map.busy(); }, 5000));
        QCoreApplication::processEvents();
    }
    template <class T> T* child(MapWindow& map, const QString& name)
    {
        T* found = map.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void click(MapWindow& map, const QString& name)
    {
        child<QAbstractButton>(map, name)->click();
        settle(map);
    }
    void clickMap(MapWindow& map, QPoint at, Qt::KeyboardModifiers modifiers,
                  Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* picture = child<QWidget>(map, "Picture2");
        QTest::mousePress(picture, button, modifiers, at);
        QTest::mouseRelease(picture, button, modifiers, at);
        settle(map);
    }

    test::LoopbackHttpServer tiles;
    test::LoopbackHttpServer satellite;
    test::LoopbackHttpServer places; // the geocoding service
    MapSession session;
    MapWindowSetup setup;
};

TEST_F(MapWindowTest, PlaceOnItsCoordinatesZoomsPansAndTakesAShiftClick)
{
    setup.latitude = "N51.5";
    setup.longitude = "W0.12";
    auto map = open();
    ASSERT_TRUE(map->lastError().isEmpty()) << map->lastError().toStdString();
    EXPECT_EQ(map->navigator().zoom(), 10);
    EXPECT_EQ(child<QGroupBox>(*map, "Frame1")->title(), "Oldtown (51.5,-0.12)");
    EXPECT_TRUE(tiles.lastRequest().contains("User-Agent: Rootweave/"));
    EXPECT_TRUE(child<QAbstractButton>(*map, "cmdpos(3)")->isVisible());
    EXPECT_FALSE(child<QAbstractButton>(*map, "cmdlocate")->isVisible());
    EXPECT_EQ(map->shownMap().pixelColor(20, 20), Land);
    EXPECT_EQ(ShootWindow(map.get(), "GoogleMap").join("\n").toStdString(), "");

    const int fetched = tiles.requests();
    click(*map, "butZoomin");
    EXPECT_EQ(map->navigator().zoom(), 11);
    EXPECT_EQ(child<QLineEdit>(*map, "txtzoom")->text(), "11");
    EXPECT_GT(tiles.requests(), fetched);
    click(*map, "butzoomout");
    const int seen = tiles.requests();
    click(*map, "butZoomin"); // a view seen before: from the cache
    click(*map, "butzoomout");
    EXPECT_EQ(tiles.requests(), seen);

    // A typed level is taken by Tab or Enter in the box, which hands the focus on to OK, or by
    // the small button beside it; one that is no level from 1 to 25, or the present one, is not
    // taken and the box shows the present level again.
    auto* box = child<QLineEdit>(*map, "txtzoom");
    struct Typed {
        const char* text;
        int key; // 0: the small button
        int zoom;
    };
    for (const Typed t :
         {Typed{"7", Qt::Key_Tab, 7}, Typed{"8", Qt::Key_Return, 8}, Typed{"9", 0, 9},
          Typed{"9", Qt::Key_Tab, 9}, Typed{"26", Qt::Key_Tab, 9}, Typed{"7.5", 0, 9},
          Typed{"0", Qt::Key_Return, 9}, Typed{"10", Qt::Key_Tab, 10}}) {
        SCOPED_TRACE(t.text);
        box->setFocus();
        box->setText(QString::fromLatin1(t.text));
        if (t.key) {
            QTest::keyClick(box, Qt::Key(t.key));
            EXPECT_EQ(map->focusWidget(), child<QWidget>(*map, "Command2(0)"));
        } else {
            child<QAbstractButton>(*map, "butzoom")->click();
        }
        settle(*map);
        EXPECT_EQ(map->navigator().zoom(), t.zoom);
        EXPECT_EQ(box->text(), QString::number(t.zoom));
    }

    click(*map, "cmdpos(3)");
    EXPECT_EQ(map->navigator().panPosition(), 3);
    click(*map, "butptr(1)");
    EXPECT_TRUE(child<QAbstractButton>(*map, "butptr(1)")->isChecked());
    EXPECT_EQ(ShootWindow(map.get(), "GoogleMap-pin-panned").join("\n").toStdString(), "");

    clickMap(*map, QPoint(400, 300), Qt::NoModifier); // without Shift: nothing
    EXPECT_FALSE(map->navigator().coordsChanged());
    const QPoint west = (map->navigator().homeInPicture() - QPointF(50, 0)).toPoint();
    clickMap(*map, west, Qt::ShiftModifier);
    EXPECT_TRUE(map->navigator().coordsChanged());
    EXPECT_NEAR(map->navigator().home().longitude, -0.12 - 50 * 360.0 / 256 / 1024, 1e-3);
    desktop.answers[QStringLiteral("Coordinates Changed")] = MessageBoxAnswer::Yes;
    click(*map, "Command2(0)");
    EXPECT_TRUE(
        desktop.calls.join("\n").contains("message [Coordinates Changed] Save new coordinates?"));
    ASSERT_TRUE(map->result().saved);
    EXPECT_TRUE(map->result().latitude.startsWith("N51.")) << map->result().latitude.toStdString();
    EXPECT_TRUE(map->result().longitude.startsWith("W0.")) << map->result().longitude.toStdString();
    EXPECT_EQ(editor->settings.MapMarker, 1);
}

TEST_F(MapWindowTest, SavesTheMapAsJpegReplacingOnlyAfterYes)
{
    setup.latitude = "N52.7461";
    setup.longitude = "W1.4716";
    auto map = open();
    const QString file = dir.filePath("Oldtown map");
    desktop.fileAnswers = {file};
    click(*map, "Command2(2)");
    EXPECT_TRUE(desktop.calls.join("\n").contains("file dialog [Save Map As...]"));
    QImage saved(file + ".jpg");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), map->shownMap().size());

    QFile(file + ".jpg").resize(10);
    desktop.fileAnswers = {file + ".jpg"};
    desktop.answers[QStringLiteral("File Exists")] = MessageBoxAnswer::No;
    click(*map, "Command2(2)");
    EXPECT_EQ(QFileInfo(file + ".jpg").size(), 10);
}

TEST_F(MapWindowTest, FinderGivesAPlaceWithoutCoordinatesItsPoint)
{
    auto map = open();
    EXPECT_FALSE(map->navigator().hasHome());
    EXPECT_TRUE(child<QAbstractButton>(*map, "cmdlocate")->isVisible());
    EXPECT_FALSE(child<QAbstractButton>(*map, "cmdpos(0)")->isVisible());
    clickMap(*map, QPoint(300, 300), Qt::ShiftModifier); // no point to move yet
    EXPECT_FALSE(map->navigator().coordsChanged());
    EXPECT_EQ(ShootWindow(map.get(), "GoogleMap-no-coordinates").join("\n").toStdString(), "");

    whenModalShown<MapWindow>(
        [this](MapWindow* finder) {
            EXPECT_EQ(finder->navigator().mode(), MapMode::Finder);
            EXPECT_EQ(finder->windowTitle().contains("Coordinate Finder - Oldtown"), true);
            clickMap(*finder, QPoint(330, 250), Qt::NoModifier); // zooms in to 5
            EXPECT_EQ(finder->navigator().zoom(), 5);
            EXPECT_EQ(ShootWindow(finder, "GoogleMap-finder").join("\n").toStdString(), "");
            finder->findChild<QPushButton*>("Command2(0)")->click();
        },
        map.get());
    click(*map, "cmdlocate");
    EXPECT_TRUE(map->navigator().hasHome());
    EXPECT_TRUE(map->navigator().coordsChanged());
    EXPECT_TRUE(child<QAbstractButton>(*map, "cmdpos(0)")->isVisible());
    EXPECT_FALSE(child<QAbstractButton>(*map, "cmdlocate")->isVisible());
    EXPECT_NE(session.finderLastView.longitude, 0); // remembered for the next finder
}

TEST_F(MapWindowTest, ErrorAnswerIsShownAndNeverKept)
{
    setup.latitude = "N51.5";
    setup.longitude = "W0.12";
    tiles.answerOthers({"500 Internal Server Error", "<html>down</html>", {}, false});
    auto map = open();
    EXPECT_FALSE(map->lastError().isEmpty());
    EXPECT_NE(map->shownMap().pixelColor(20, 20), Land);
    EXPECT_EQ(ShootWindow(map.get(), "GoogleMap-error").join("\n").toStdString(), "");

    tiles.answerOthers(
        {"200 OK", "<html>Please log in</html>", "Content-Type: text/html\r\n", false});
    click(*map, "butZoomin");
    EXPECT_FALSE(map->lastError().isEmpty());

    tiles.answerOthers({"200 OK", Tile(Land), {}, false});
    click(*map, "butzoomout"); // the failed view is asked for again, not taken from a cache
    EXPECT_TRUE(map->lastError().isEmpty());
    EXPECT_EQ(map->shownMap().pixelColor(20, 20), Land);
}

// A place without coordinates is shown where the geocoding service finds its text, at zoom 10,
// still without a point of its own (no pan, Find Coordinates offered). The run asks for it once.
TEST_F(MapWindowTest, PlaceWithoutCoordinatesIsShownWhereItsTextIsFound)
{
    setup.placeText = QStringLiteral("St. Mary, Oldtown");
    places.answer("/search?q=St.%20Mary%2C%20Oldtown",
                  {"200 OK", R"([{"lat":"52.7461","lon":"-1.4716"}])", {}, false});
    auto map = open();
    ASSERT_TRUE(map->lastError().isEmpty()) << map->lastError().toStdString();
    EXPECT_TRUE(places.lastRequest().contains("User-Agent: Rootweave/"));
    EXPECT_FALSE(map->navigator().hasHome());
    EXPECT_EQ(map->navigator().zoom(), 10);
    EXPECT_NEAR(map->navigator().centre().latitude, 52.7461, 1e-9);
    EXPECT_NEAR(map->navigator().centre().longitude, -1.4716, 1e-9);
    EXPECT_EQ(child<QGroupBox>(*map, "Frame1")->title(), "St. Mary, Oldtown");
    EXPECT_TRUE(child<QAbstractButton>(*map, "cmdlocate")->isVisible());
    EXPECT_FALSE(child<QAbstractButton>(*map, "cmdpos(0)")->isVisible());
    EXPECT_EQ(map->shownMap().pixelColor(20, 20), Land);
    EXPECT_EQ(ShootWindow(map.get(), "GoogleMap-found-by-name").join("\n").toStdString(), "");
    click(*map, "butZoomin"); // zooms around the place found
    EXPECT_NEAR(map->navigator().centre().latitude, 52.7461, 1e-9);
    map->cancelDialog(); // closed as the user closes it: it leaves the stack of dialogs
    map.reset();

    const int asked = places.requests();
    map = open();
    EXPECT_EQ(places.requests(), asked);
    EXPECT_EQ(map->navigator().zoom(), 10);
}

TEST_F(MapWindowTest, PlaceNotFoundByItsTextShowsTheWorldAndSaysSo)
{
    places.answer("/search?q=Oldtown", {"200 OK", "[]", {}, false});
    auto map = open();
    EXPECT_EQ(places.requests(), 1);
    EXPECT_EQ(map->navigator().zoom(), 1);
    EXPECT_EQ(child<QGroupBox>(*map, "Frame1")->title(), "Oldtown (no coordinates)");
    const QImage shown = map->shownMap();
    EXPECT_NE(shown.pixelColor(shown.width() / 2, 12), Land); // the notice over the map
    EXPECT_EQ(shown.pixelColor(20, shown.height() - 20), Land);
    EXPECT_EQ(ShootWindow(map.get(), "GoogleMap-not-found").join("\n").toStdString(), "");
}

// The map types offered are those whose tile server the settings name. A type chosen is kept
// at OK; a stored type whose server is gone shows the road map and stays stored.
TEST_F(MapWindowTest, MapTypesAreOfferedWhereTheSettingsNameTheirServers)
{
    registry.setValue("Rootweave", "RTWV", "MapTileServerTerrain",
                      tiles.url("/terrain/").toString() + "{z}/{x}/{y}.png");
    registry.setValue("Rootweave", "RTWV", "MapTileServerSatellite",
                      satellite.url("/").toString() + "{z}/{y}/{x}");
    setServers();
    setup.latitude = "N51.5";
    setup.longitude = "W0.12";
    auto map = open();
    const bool offered[MapTypeCount] = {true, false, true, true, false};
    for (int type = 0; type < MapTypeCount; ++type)
        EXPECT_EQ(child<QAbstractButton>(*map, QStringLiteral("butMap(%1)").arg(type))->isVisible(),
                  offered[type])
            << type;
    click(*map, "butMap(3)");
    EXPECT_TRUE(child<QAbstractButton>(*map, "butMap(3)")->isChecked());
    EXPECT_FALSE(child<QAbstractButton>(*map, "butMap(0)")->isChecked());
    EXPECT_GT(satellite.requests(), 0);
    EXPECT_EQ(map->shownMap().pixelColor(20, 20), Dark);
    click(*map, "butptr(4)"); // white crosshairs over a satellite view
    const QPointF home = map->navigator().homeInPicture();
    const QImage crossed = map->shownMap();
    EXPECT_TRUE(crossed.pixelColor(int(std::floor(home.x())), 20) == Qt::white ||
                crossed.pixelColor(int(std::ceil(home.x())), 20) == Qt::white);
    EXPECT_EQ(ShootWindow(map.get(), "GoogleMap-satellite").join("\n").toStdString(), "");
    click(*map, "Command2(0)");
    EXPECT_EQ(editor->settings.MapType, 3);

    registry.setValue("Rootweave", "RTWV", "MapTileServerSatellite", QString());
    setServers();
    map = open();
    EXPECT_FALSE(child<QAbstractButton>(*map, "butMap(3)")->isVisible());
    EXPECT_TRUE(child<QAbstractButton>(*map, "butMap(0)")->isChecked());
    EXPECT_EQ(map->shownMap().pixelColor(20, 20), Land);
    click(*map, "Command2(0)");
    EXPECT_EQ(editor->settings.MapType, 3);
}

// A server that answers slowly: the progress shows with Stop while the window stays usable, and
// a view asked for while another is on its way replaces it.
TEST_F(MapWindowTest, SlowServerShowsProgressAndTheWindowStaysUsable)
{
    setup.latitude = "N51.5";
    setup.longitude = "W0.12";
    tiles.answerOthers({"200 OK", Tile(Land), "Content-Type: image/png\r\n", false, 600});
    auto map = std::make_unique<MapWindow>(*windows, window.get(), setup);
    map->showModeless();
    QWidget* busy = child<QWidget>(*map, "Busy");
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy->isVisible(); }));
    EXPECT_TRUE(map->busy());
    EXPECT_EQ(busy->findChild<QLabel*>()->text(), "Loading the map...");
    EXPECT_TRUE(child<QAbstractButton>(*map, "cmdStop")->isVisible());
    EXPECT_FALSE(child<QAbstractButton>(*map, "Command2(2)")->isEnabled()); // no map to save yet
    EXPECT_EQ(ShootWindow(map.get(), "GoogleMap-loading").join("\n").toStdString(), "");

    // The window answers at once; the view on its way gives way to the one asked for.
    child<QAbstractButton>(*map, "butZoomin")->click();
    EXPECT_EQ(map->navigator().zoom(), 11);
    EXPECT_EQ(child<QLineEdit>(*map, "txtzoom")->text(), "11");
    EXPECT_TRUE(map->busy());
    tiles.answerOthers({"200 OK", Tile(Land), "Content-Type: image/png\r\n", false});
    settle(*map);
    EXPECT_TRUE(map->lastError().isEmpty()) << map->lastError().toStdString();
    EXPECT_EQ(map->shownMap().pixelColor(20, 20), Land);
    EXPECT_FALSE(busy->isVisible());
    EXPECT_TRUE(child<QAbstractButton>(*map, "Command2(2)")->isEnabled());
    // The zoom 10 view never arrived, so it is not in the cache: going back asks again.
    const int asked = tiles.requests();
    click(*map, "butzoomout");
    EXPECT_GT(tiles.requests(), asked);
}

// A server that never answers: Stop ends the request and closes its connections, the map says
// why it is missing, and the window takes the next view as usual.
TEST_F(MapWindowTest, StopEndsARequestThatIsNeverAnswered)
{
    setup.latitude = "N51.5";
    setup.longitude = "W0.12";
    tiles.answerOthers({"200 OK", {}, {}, true});
    auto map = std::make_unique<MapWindow>(*windows, window.get(), setup);
    map->showModeless();
    ASSERT_TRUE(QTest::qWaitFor([&] { return child<QWidget>(*map, "Busy")->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiles.openConnections() > 0; }));
    click(*map, "cmdStop");
    EXPECT_FALSE(map->busy());
    EXPECT_FALSE(child<QWidget>(*map, "Busy")->isVisible());
    EXPECT_EQ(map->lastError(), "The download was canceled.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return tiles.openConnections() == 0; }));

    tiles.answerOthers({"200 OK", Tile(Land), {}, false});
    click(*map, "butZoomin");
    EXPECT_TRUE(map->lastError().isEmpty());
    EXPECT_EQ(map->shownMap().pixelColor(20, 20), Land);
}

// A place looked for by its text at a service that never answers: the search shows with Stop,
// the map controls wait for it, and Stop leaves the place without coordinates.
TEST_F(MapWindowTest, StopEndsTheSearchForAPlace)
{
    places.answerOthers({"200 OK", {}, {}, true});
    auto map = std::make_unique<MapWindow>(*windows, window.get(), setup);
    map->showModeless();
    QWidget* busy = child<QWidget>(*map, "Busy");
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy->isVisible(); }));
    EXPECT_EQ(busy->findChild<QLabel*>()->text(), "Looking for the place...");
    EXPECT_EQ(tiles.requests(), 0); // no map of the world fetched for nothing
    child<QAbstractButton>(*map, "butZoomin")->click();
    EXPECT_EQ(map->navigator().zoom(), 1);
    click(*map, "cmdStop");
    EXPECT_FALSE(busy->isVisible());
    EXPECT_EQ(child<QGroupBox>(*map, "Frame1")->title(), "Oldtown (no coordinates)");
    EXPECT_EQ(map->shownMap().pixelColor(20, map->shownMap().height() - 20), Land);
    EXPECT_TRUE(QTest::qWaitFor([&] { return places.openConnections() == 0; }));
}

// Closing the window while a map and a place are on their way drops both: nothing arrives at
// the closed window, the connections close, and the next window asks afresh.
TEST_F(MapWindowTest, ClosingInTheMiddleOfARequestIsSafe)
{
    for (bool keepWindow : {true, false}) {
        SCOPED_TRACE(keepWindow ? "closed" : "destroyed");
        places.answerOthers({"200 OK", {}, {}, true});
        auto map = std::make_unique<MapWindow>(*windows, window.get(), setup);
        map->showModeless();
        ASSERT_TRUE(QTest::qWaitFor([&] { return places.openConnections() > 0; }));
        if (keepWindow) {
            map->cancelDialog();
            EXPECT_FALSE(map->busy());
        } else {
            map.reset();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return places.openConnections() == 0; }));
    }
    places.answer("/search?q=Oldtown",
                  {"200 OK", R"([{"lat":"52.7461","lon":"-1.4716"}])", {}, false});
    auto map = open();
    EXPECT_NEAR(map->navigator().centre().latitude, 52.7461, 1e-9);
}

} // namespace
} // namespace rw::testing
