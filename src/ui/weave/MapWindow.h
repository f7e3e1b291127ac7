// MapWindow ("Google Map" of the designs): a place on a map composed from the tiles of the
// user's tile server. In the place map the user picks the map type and a pointer, zooms, pans
// around the place, moves its point with a Shift-click, finds coordinates for a place without
// any through the coordinate finder (a second MapWindow, whose every click recentres and zooms),
// and saves the map as a JPEG file. OK keeps the settings and, after a question, hands back the
// new coordinates in the GEDCOM form. The view arithmetic is media/MapNavigator's; the pictures
// and their cache are media/StaticMap's.
#pragma once

#include "media/MapNavigator.h"
#include "media/StaticMap.h"
#include "ui/weave/StackedDialog.h"

#include <QImage>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace rw {
class Registry;
}

namespace rw {

class MapPictureBox;

// What the run shares between map windows: the pictures fetched and the finder's last view.
struct MapSession {
    MapCache cache;
    MapCoordinates finderLastView;
};

struct MapWindowSetup {
    MapMode mode = MapMode::PlaceMap;
    QString placeText;           // the place's text (the finder: the place map's title)
    QString latitude, longitude; // the place's stored coordinates, GEDCOM form
    TileServer server;
    MapSession* session = nullptr;
};

// After OK with moved coordinates saved: the new GEDCOM texts; empty otherwise. The finder
// hands back the point picked.
struct MapWindowResult {
    bool saved = false;
    QString latitude, longitude;
    MapCoordinates picked;
};

class MapWindow : public StackedDialog {
    Q_OBJECT
public:
    MapWindow(const EditorWindows& windows, QWidget* mainWindow, MapWindowSetup setup,
              QWidget* parent = nullptr);
    ~MapWindow() override;

    const MapWindowResult& result() const { return result_; }
    const MapNavigator& navigator() const { return navigator_; }
    // The map picture as shown, with its pointer: what Save writes.
    const QImage& shownMap() const { return shown_; }
    const QString& lastError() const { return error_; }

    void acceptDialog() override;
    void cancelDialog() override;

protected:
    void onLoad() override;

private:
    void buildControls();
    void pictureResized();
    void showMap();
    void paintMap();
    void chooseMapType(int type);
    void choosePointer(int style);
    void zoomTo(bool changed);
    void typedZoom();
    void pan(int button);
    void mapClicked(QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void findCoordinates();
    void saveMapAs();
    void renewCaption();
    void syncButtons();
    QString gui(const char* english) const;

    const EditorWindows& windows_;
    MapWindowSetup setup_;
    MapSession ownSession_;
    MapSession& session_;
    MapNavigator navigator_;
    MapWindowResult result_;
    int mapType_ = 0;
    int pointerStyle_ = 0;
    QString saveFolder_;
    QString frameTitle_;
    bool loading_ = false;
    QImage map_;   // the map as fetched or cached
    QImage shown_; // with the pointer
    QString error_;

    QGroupBox* frame_ = nullptr;
    MapPictureBox* picture_ = nullptr;
    std::array<QPushButton*, 5> mapButtons_{};
    std::array<QPushButton*, 5> pointerButtons_{};
    std::array<QToolButton*, 9> panButtons_{};
    QToolButton* zoomIn_ = nullptr;
    QToolButton* zoomOut_ = nullptr;
    QLineEdit* zoomBox_ = nullptr;
    QPushButton* locate_ = nullptr;
    QPushButton* save_ = nullptr;
};

// The tile server of the map windows: the address template of the user's settings (the value
// "MapTileServer" of the editor's registry section; OpenStreetMap's standard tiles when none),
// the User-Agent naming the program and the disk cache in the user's cache folder.
TileServer UserTileServer(const Registry& registry);
TileServer UserTileServer(const QString& urlTemplate);

} // namespace rw
