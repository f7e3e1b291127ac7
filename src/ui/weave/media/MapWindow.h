// MapWindow ("Google Map" of the designs): a place on a map composed from the tiles of the
// user's tile servers, one for each map type offered. In the place map the user picks the map
// type and a pointer, zooms, pans around the place, moves its point with a Shift-click, finds
// coordinates for a place without any through the coordinate finder (a second MapWindow, whose
// every click recentres and zooms), and saves the map as a JPEG file. A place without
// coordinates is shown where the geocoding service finds its text. Maps and places are fetched
// while the window stays usable: a request that takes a while shows its progress with Stop, a
// new view replaces the one on its way, and closing the window drops what is still asked for.
// OK keeps the settings and,
// after a question, hands back the new coordinates in the GEDCOM form. The view arithmetic is
// media/MapNavigator's; the pictures and their cache are media/StaticMap's, the search by text
// media/Geocoder's.
#pragma once

#include "media/MapNavigator.h"
#include "media/MapSession.h"
#include "ui/weave/base/StackedDialog.h"

#include <QImage>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace rw {
class Registry;
}

namespace rw {

class MapPictureBox;

struct MapWindowSetup {
    MapMode mode = MapMode::PlaceMap;
    QString placeText;           // the place's text (the finder: the place map's title)
    QString latitude, longitude; // the place's stored coordinates, GEDCOM form
    MapTypeServers servers;
    GeocodingService geocoding;
    MapSession* session = nullptr; // none: the window's own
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
    // Whether a map picture or the place's point is still on its way.
    bool busy() const;

    void acceptDialog() override;
    void cancelDialog() override;

protected:
    void onLoad() override;
    // Tab and Enter in the zoom box take the level typed.
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    bool lookingUp() const;
    void findPlaceByText();
    void placeLookedUp(const GeocodeResult& found);
    void mapArrived(const QString& key, int type, const MapPicture& fetched);
    void showBusy(const QString& what);
    void endBusy();
    void stopRequests();
    const TileServer& serverOfType(int type) const;
    void renewCaption();
    void syncButtons();

    const EditorWindows& windows_;
    MapWindowSetup setup_;
    MapSession ownSession_;
    MapSession& session_;
    MapNavigator navigator_;
    MapFetch fetch_;
    QString fetchKey_; // the view on its way
    std::unique_ptr<GeocodeLookup> lookup_;
    MapWindowResult result_;
    int mapType_ = 0;
    int storedMapType_ = 0;   // kept at OK unless the user chose a type
    bool placeFound_ = false; // centred where the place's text was found
    QString notFound_;        // why the place's text was not found
    int pointerStyle_ = 0;
    QString saveFolder_;
    QString frameTitle_;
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
    QToolButton* zoomGo_ = nullptr; // takes the level typed in the zoom box
    QPushButton* locate_ = nullptr;
    QPushButton* save_ = nullptr;
    QWidget* busyRow_ = nullptr; // what is on its way, shown once it takes a while
    QLabel* busyText_ = nullptr;
    QProgressBar* busyBar_ = nullptr;
    QPushButton* stop_ = nullptr;
    QTimer* busyDelay_ = nullptr;
};

// The tile servers of the map types as the user's settings name them (the values
// "MapTileServer", "MapTileServerTerrain", "MapTileServerSatellite" and "MapTileServerHybrid" of
// the editor's registry section; OpenStreetMap's standard tiles for the road map when none is
// named, no server for the others), each with the User-Agent naming the program and the disk
// cache in the user's cache folder.
MapTypeServers UserTileServers(const Registry& registry);
TileServer UserTileServer(const QString& urlTemplate);
// The geocoding service of the user's settings (the value "GeocodingService": an address with
// {query}; Nominatim's when none is named), its answers kept in the user's cache folder.
GeocodingService UserGeocodingService(const Registry& registry);

} // namespace rw
