// The map window offscreen over tiles served on 127.0.0.1: a place shown on its coordinates,
// zoom and pan, a Shift-click that moves its point and the question at OK, the coordinate
// finder for a place without coordinates, Save Map As, and an error answer shown as an error
// and never kept.
#include "WeaveTestSupport.h"

#include "../platform/LoopbackHttpServer.h"
#include "../ui/ModalDriver.h"

#include "ui/base/WindowChecks.h"
#include "ui/weave/MapWindow.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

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

class MapWindowTest : public WeaveTest {
protected:
    void SetUp() override
    {
        if (UnderThreadSanitizer)
            GTEST_SKIP() << "Qt Network and glib are not built with ThreadSanitizer";
        startEditor();
        showAt(868, 600);
        tiles.answerOthers({"200 OK", Tile(Land), "Content-Type: image/png\r\n", false});
        EXPECT_EQ(UserTileServer(registry).urlTemplate, DefaultTileUrl);
        registry.setValue("Rootweave", "RTWV", "MapTileServer",
                          tiles.url("/").toString() + "{z}/{x}/{y}.png");
        setup.server = UserTileServer(registry);
        setup.server.cacheFolder = dir.filePath("tiles");
        setup.server.limits.timeoutMs = 2000;
        setup.session = &session;
        setup.placeText = QStringLiteral("Oldtown");
    }
    std::unique_ptr<MapWindow> open()
    {
        auto map = std::make_unique<MapWindow>(*windows, window.get(), setup);
        map->showModeless();
        QCoreApplication::processEvents();
        return map;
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
        QCoreApplication::processEvents();
    }
    void clickMap(MapWindow& map, QPoint at, Qt::KeyboardModifiers modifiers,
                  Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* picture = child<QWidget>(map, "Picture2");
        QTest::mousePress(picture, button, modifiers, at);
        QTest::mouseRelease(picture, button, modifiers, at);
        QCoreApplication::processEvents();
    }

    test::LoopbackHttpServer tiles;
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

} // namespace
} // namespace rw::testing
