/*
 * Draws a map of one place from tiles fetched from a server and lets the user zoom, pan, click and
 * choose a pointer on it; in a second mode the same window picks coordinates for a place that has
 * none. Input changes the navigator or a style field first, then syncButtons brings the controls
 * into line and showMap asks for the view. showMap takes the picture from the session's cache or
 * starts a fetch that ends in mapArrived, and paintMap lays the pointer over a copy of it. A
 * search by place name comes before the first map, and the map controls wait for it. OK and Cancel
 * leave their outcome in result_ and drop running requests before unloading.
 */
#include "ui/weave/media/MapWindow.h"

#include "core/RunContext.h"
#include "platform/PixelBuffer.h"
#include "platform/Registry.h"
#include "store/Coordinates.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"
#include "weave/EditorPreferences.h"
#include "weave/StartUp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace rw {

namespace {

// The map picture of the design, and the least it may shrink to on a small screen.
constexpr QSize DesignMapSize(639, 529);
constexpr QSize MinimumMapSize(400, 330);
// A request shows its progress once it has taken this long.
constexpr int BusyDelayMs = 400;
const QColor ToggleOnColor(0xC0, 0xFF, 0xC0);

// The map types of the designs. A type is offered when the settings name a tile server for it;
// type 1 (the road map with a marker on the centre) is reached only through a stored setting.
const char* const MapTypeTips[MapTypeCount] = {"Roadmap View", "Roadmap View with Marker",
                                               "Terrain View", "Satellite View", "Hybrid View"};
const char* const GeocodingKey = "GeocodingService";

// Trimming makes a setting of nothing but blanks count as not set, so the callers' tests for an
// empty text fall back to their defaults.
QString EditorValue(const Registry& registry, const char* key)
{
    return registry
        .value(QLatin1String(EditorRegistryProgram), QLatin1String(EditorRegistrySection),
               QLatin1String(key))
        .trimmed();
}

// The tile folder and the file of places found both lie under this per-user folder, which Qt
// chooses for the platform.
QString UserCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// A notice drawn over the foot or the top of the map, on a light band so it reads on any map.
void DrawMapNotice(QImage& map, const QString& text, Qt::Alignment where, int pixelSize)
{
    QPainter painter(&map);
    QFont font = painter.font();
    // Sized in pixels, not points, so the notice keeps its proportion to the map picture whatever
    // the resolution of the screen.
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    const QRect room = map.rect().adjusted(4, 4, -4, -4);
    // Measures the wrapped text where the alignment puts it, inside a margin of 4 pixels. The box
    // then grows by 4 sideways and 2 up and down, which that margin still has room for.
    QRect box = painter.boundingRect(room, int(where) | Qt::TextWordWrap, text);
    box.adjust(-4, -2, 4, 2);
    // An alpha of 200 out of 255 lets a little of the map show through the band.
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}
// Indexed by pointer style, the number kept in the settings. The loops over the buttons run from 1
// to 4, because style 0 stands for no pointer and has no button.
const char* const PointerTips[5] = {"", "Show Pin", "Show Arrow", "Show Hand", "Show Crosshairs"};

// The point itself stays uncovered for styles 1 to 3, whose tips end 8 pixels above it; the
// crosshairs cross on it. Any other style draws nothing. darkMap matters to the crosshairs alone,
// as the other shapes bring their own fill and outline.
void DrawPointer(QPainter& painter, int style, QPointF at, bool darkMap)
{
    painter.setRenderHint(QPainter::Antialiasing);
    switch (style) {
    case 1: { // a pin standing 8 pixels above the point
        // With the point at y = 100 the head runs from 75 to 87 and the stem from 87 down to 92.
        const QRectF head(at.x() - 6, at.y() - 8 - 17, 12, 12);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(QPointF(at.x(), head.bottom()), QPointF(at.x(), at.y() - 8));
        painter.setBrush(QColor(220, 30, 30));
        painter.drawEllipse(head);
        break;
    }
    case 2: { // an arrow pointing down at the point
        QPainterPath arrow;
        // With the point at y = 100 the shaft starts at 72, the head widens to 30 pixels at 80 and
        // the tip is at 92.
        const double top = at.y() - 8 - 20;
        arrow.moveTo(at.x(), at.y() - 8);
        arrow.lineTo(at.x() - 15, top + 8);
        arrow.lineTo(at.x() - 5, top + 8);
        arrow.lineTo(at.x() - 5, top);
        arrow.lineTo(at.x() + 5, top);
        arrow.lineTo(at.x() + 5, top + 8);
        arrow.lineTo(at.x() + 15, top + 8);
        arrow.closeSubpath();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 200, 0));
        painter.drawPath(arrow);
        break;
    }
    case 3: { // a pointing hand: a finger over a fist
        const double top = at.y() - 8 - 18;
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 224, 189));
        // The finger goes first, so the fist painted after it covers its upper end: at y = 100 the
        // finger spans 80 to 92 and the fist 74 to 83.
        painter.drawRoundedRect(QRectF(at.x() - 3, top + 6, 6, 12), 3, 3);
        painter.drawRoundedRect(QRectF(at.x() - 10, top, 20, 9), 4, 4);
        break;
    }
    case 4: {
        // Without antialiasing the lines stay sharp instead of being smeared over two rows of
        // pixels when the point falls between them.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(darkMap ? Qt::white : Qt::black);
        // The viewport is the whole picture, so both lines run from edge to edge.
        const QRect all = painter.viewport();
        painter.drawLine(QPointF(all.left(), at.y()), QPointF(all.right(), at.y()));
        painter.drawLine(QPointF(at.x(), all.top()), QPointF(at.x(), all.bottom()));
        break;
    }
    default:
        break;
    }
}

// "N51.5" and "W0.12" as degrees; false unless both are valid.
bool ReadStoredCoordinates(const QString& latitude, const QString& longitude, MapCoordinates& where)
{
    // An empty result means the text was refused. An accepted one starts with its hemisphere
    // letter, which is why the number is read from the second character and the letter gives the
    // sign: W0.12 becomes -0.12. On failure the caller's coordinates are left untouched.
    const QString lat = ValidLati(latitude, false), lon = ValidLong(longitude, false);
    if (lat.isEmpty() || lon.isEmpty())
        return false;
    bool okLat = false, okLon = false;
    const double la = lat.mid(1).toDouble(&okLat), lo = lon.mid(1).toDouble(&okLon);
    if (!okLat || !okLon)
        return false;
    where = {lon.front() == u'W' ? -lo : lo, lat.front() == u'S' ? -la : la};
    return true;
}

// Six decimals are a tenth of a metre: the single-precision arithmetic of the map gives no more.
constexpr int ShownDecimals = 6;

// The sign moves into the letter and the number is written without it: -0.12 with E and W gives a
// W followed by the text of 0.12. Zero takes the positive letter.
QString GedcomCoordinate(double value, QChar positive, QChar negative)
{
    return (value < 0 ? negative : positive) +
           CoordinateNumberText(std::abs(value), ShownDecimals, false);
}

} // namespace

// The map picture: the design's size as far as the screen allows; it reports where a mouse
// button was released over it, and when its size changed.
class MapPictureBox : public QLabel {
public:
    explicit MapPictureBox(QWidget* parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("Picture2"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The picture starts at the widget's own corner, so a mouse position in the widget is also
        // a position in the map and needs no conversion.
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QSize sizeHint() const override { return DesignMapSize; }
    QSize minimumSizeHint() const override { return MinimumMapSize; }
    // Both callbacks may be left unset; the event handlers test them before calling.
    std::function<void(QPointF, Qt::MouseButton, Qt::KeyboardModifiers)> released;
    std::function<void()> resized;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (released)
            released(event->position(), event->button(), event->modifiers());
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        if (resized)
            resized();
    }
};

// Four settings serve five types: types 0 and 1 read setting 0, and types 2, 3 and 4 read settings
// 1, 2 and 3. The default server stands in for the road map alone. Another type with nothing named
// keeps an empty template, which hides its button and makes serverOfType fall back to the road
// map.
MapTypeServers UserTileServers(const Registry& registry)
{
    MapTypeServers servers;
    for (int type = 0; type < MapTypeCount; ++type) {
        // Types 0 and 1 (the road map with and without its marker) share the road map's server.
        const QString named = TileServerSetting(registry, type <= 1 ? 0 : type - 1);
        servers[size_t(type)] = UserTileServer(
            named.isEmpty() && type <= 1 ? QString::fromLatin1(DefaultTileUrl) : named);
    }
    return servers;
}

TileServer UserTileServer(const QString& urlTemplate)
{
    TileServer server;
    server.urlTemplate = urlTemplate.trimmed();
    // The request names the program and its version, as public tile servers expect of their
    // clients.
    server.userAgent =
        QStringLiteral("Rootweave/%1 (genealogy editor; map of a place)").arg(ProgramVersion);
    server.cacheFolder = UserCacheFolder() + QStringLiteral("/map tiles");
    const QString host = QUrl(server.urlTemplate).host().toLower();
    // The credit is required for this map data. The dot before the name admits subdomains but not
    // a different host whose name merely ends in the same letters.
    if (host == u"openstreetmap.org" || host.endsWith(QStringLiteral(".openstreetmap.org")))
        server.attribution = QStringLiteral("\u00a9 OpenStreetMap contributors");
    return server;
}

// A blank setting means the default service. Answers go to a file in the same user folder that
// holds the tiles.
GeocodingService UserGeocodingService(const Registry& registry)
{
    GeocodingService service;
    const QString named = EditorValue(registry, GeocodingKey);
    service.urlTemplate = named.isEmpty() ? QString::fromLatin1(DefaultGeocodingUrl) : named;
    service.userAgent =
        QStringLiteral("Rootweave/%1 (genealogy editor; places found by name)").arg(ProgramVersion);
    service.cacheFile = UserCacheFolder() + QStringLiteral("/places found.txt");
    return service;
}

// The caption reads setup before it is moved, which holds because the base class is initialised
// ahead of the members. The session and the navigator read setup_, so setup_ has to be declared
// before them. A session passed in is shared with its owner, while a window without one works on
// its own.
MapWindow::MapWindow(const EditorWindows& windows, QWidget* mainWindow, MapWindowSetup setup,
                     QWidget* parent)
    : StackedDialog(QStringLiteral("GoogleMap"), windows, mainWindow,
                    setup.mode == MapMode::Finder
                        ? windows.editor.run.GuiStr(QStringLiteral("Coordinate Finder")) +
                              QStringLiteral(" - ") + setup.placeText
                        : windows.editor.run.GuiStr(QStringLiteral("Map")),
                    parent),
      windows_(windows), setup_(std::move(setup)),
      session_(setup_.session ? *setup_.session : ownSession_),
      navigator_(setup_.mode, DesignMapSize)
{
    buildControls();
}

MapWindow::~MapWindow() = default;

// Makes the widgets and fills the button arrays that syncButtons later walks. No map is asked for
// here; that waits for onLoad, when the picture has its real size.
void MapWindow::buildControls()
{
    frame_ = new QGroupBox(gui("Location"), this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    picture_ = new MapPictureBox(frame_);
    picture_->resized = [this] { pictureResized(); };
    picture_->released = [this](QPointF at, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers) {
        mapClicked(at, button, modifiers);
    };

    auto* column = new QVBoxLayout;
    auto* types = new QGridLayout;
    for (int i = 0; i < MapTypeCount; ++i) {
        auto* button = new PictureButton(elementName(QStringLiteral("butMap"), i), frame_);
        button->setCheckable(true);
        // The caption is the first word of the translated tip, so "Roadmap View" gives "Roadmap".
        // Cutting after the translation keeps caption and tip in one language.
        button->setText(gui(MapTypeTips[i]).section(u' ', 0, 0));
        button->setToolTip(gui(MapTypeTips[i]));
        // Type 1 has a button so that the array matches the type numbers, but it stays hidden.
        button->setVisible(i != 1 && !setup_.servers[size_t(i)].urlTemplate.isEmpty());
        connect(button, &QPushButton::clicked, this, [this, i] { chooseMapType(i); });
        mapButtons_[size_t(i)] = button;
        types->addWidget(button, i, 0);
    }
    column->addLayout(types);

    auto* zoom = new QHBoxLayout;
    zoomOut_ = new QToolButton(frame_);
    zoomOut_->setObjectName(QStringLiteral("butzoomout"));
    zoomOut_->setText(QStringLiteral("-"));
    zoomOut_->setToolTip(gui("Zoom Out"));
    zoomBox_ = new TextBox(QStringLiteral("txtzoom"), frame_);
    zoomBox_->setFixedWidth(36);
    zoomBox_->setAlignment(Qt::AlignCenter);
    // The filter sees Tab and Enter before the box or the dialog acts on them; eventFilter
    // explains what it does with them.
    zoomBox_->installEventFilter(this);
    zoomGo_ = new QToolButton(frame_);
    zoomGo_->setObjectName(QStringLiteral("butzoom"));
    zoomGo_->setText(QStringLiteral("\u21b5"));
    zoomGo_->setToolTip(gui("Zoom"));
    zoomIn_ = new QToolButton(frame_);
    zoomIn_->setObjectName(QStringLiteral("butZoomin"));
    zoomIn_->setText(QStringLiteral("+"));
    zoomIn_->setToolTip(gui("Zoom In"));
    zoom->addWidget(zoomOut_);
    zoom->addWidget(zoomBox_);
    zoom->addWidget(zoomGo_);
    zoom->addWidget(zoomIn_);
    column->addLayout(zoom);
    // Zooming is ignored during a search by name, since the answer decides where the map starts.
    connect(zoomIn_, &QToolButton::clicked, this, [this] {
        if (!lookingUp())
            zoomTo(navigator_.zoomIn());
    });
    connect(zoomOut_, &QToolButton::clicked, this, [this] {
        if (!lookingUp())
            zoomTo(navigator_.zoomOut());
    });
    connect(zoomGo_, &QToolButton::clicked, this, &MapWindow::typedZoom);

    // The pan grid: button i at its place, 0 in the middle.
    static constexpr int PanPlaces[9][2] = {{1, 1}, {0, 0}, {0, 1}, {0, 2}, {1, 0},
                                            {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    static constexpr const char* PanArrows[9] = {"o",      "\u2196", "\u2191", "\u2197", "\u2190",
                                                 "\u2192", "\u2199", "\u2193", "\u2198"};
    auto* panGrid = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        auto* button = new QToolButton(frame_);
        button->setObjectName(elementName(QStringLiteral("cmdpos"), i));
        button->setText(QString::fromUtf8(PanArrows[i]));
        connect(button, &QToolButton::clicked, this, [this, i] { pan(i); });
        panButtons_[size_t(i)] = button;
        panGrid->addWidget(button, PanPlaces[i][0], PanPlaces[i][1]);
    }
    column->addLayout(panGrid);

    auto* pointers = new QGridLayout;
    for (int i = 1; i <= 4; ++i) {
        auto* button = new PictureButton(elementName(QStringLiteral("butptr"), i), frame_);
        button->setCheckable(true);
        // Everything after the first word of the tip, so "Show Pin" gives "Pin".
        button->setText(gui(PointerTips[i]).section(u' ', 1));
        button->setToolTip(gui(PointerTips[i]));
        connect(button, &QPushButton::clicked, this, [this, i] { choosePointer(i); });
        pointerButtons_[size_t(i)] = button;
        // Two to a row: button 3 lands in row 1, column 0.
        pointers->addWidget(button, (i - 1) / 2, (i - 1) % 2);
    }
    column->addLayout(pointers);
    column->addStretch();

    auto* inFrame = new QHBoxLayout(frame_);
    inFrame->addWidget(picture_, 0, Qt::AlignTop);
    inFrame->addLayout(column);

    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(gui("Help"));
    connect(help, &QPushButton::clicked, this,
            [this] { windows_.desktop.showHelp(setup_.mode == MapMode::Finder ? 34300 : 34200); });
    locate_ = new PictureButton(QStringLiteral("cmdlocate"), this);
    locate_->setText(gui("Find Coordinates"));
    connect(locate_, &QPushButton::clicked, this, &MapWindow::findCoordinates);
    save_ = new PictureButton(elementName(QStringLiteral("Command2"), 2), this);
    save_->setText(gui("Save"));
    save_->setToolTip(gui("Save Map As"));
    connect(save_, &QPushButton::clicked, this, &MapWindow::saveMapAs);

    busyRow_ = new QWidget(this);
    busyRow_->setObjectName(QStringLiteral("Busy"));
    busyText_ = new QLabel(busyRow_);
    busyBar_ = new QProgressBar(busyRow_);
    busyBar_->setTextVisible(false);
    stop_ = new PictureButton(QStringLiteral("cmdStop"), busyRow_);
    stop_->setText(gui("Stop"));
    connect(stop_, &QPushButton::clicked, this, [this] {
        // lookup_ is null until a search by name has begun, and lookingUp() tests for that. The
        // fetch is a member and can be told in any case.
        if (lookingUp())
            lookup_->cancel();
        fetch_.cancel();
    });
    auto* busy = new QHBoxLayout(busyRow_);
    busy->setContentsMargins(0, 0, 0, 0);
    busy->addWidget(busyText_);
    busy->addWidget(busyBar_, 1);
    busy->addWidget(stop_);
    // Hidden but holding its room, so the window keeps its size when it shows.
    QSizePolicy keepRoom = busyRow_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    busyRow_->setSizePolicy(keepRoom);
    busyRow_->hide();
    busyDelay_ = new QTimer(this);
    // endBusy stops this timer, so a request that is over before the delay has passed does not
    // make the row flash up.
    busyDelay_->setSingleShot(true);
    connect(busyDelay_, &QTimer::timeout, busyRow_, &QWidget::show);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addWidget(locate_);
    bottom->addWidget(save_);
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addWidget(busyRow_);
    layout->addLayout(bottom);
    resize(sizeHint());
}

void MapWindow::pictureResized()
{
    // Sizes given while the window is being built are ignored here; onLoad reads the settled size
    // itself.
    if (!isLoaded() || picture_->size() == navigator_.pictureSize())
        return;
    navigator_.setPictureSize(picture_->size());
    // One new map once the layout has settled, not one for each step of a drag.
    QTimer::singleShot(0, this, [this] {
        // Several steps of one drag queue several of these calls. The first whose size is current
        // starts the fetch, and those after it find the same key under way in showMap and return.
        // During a search by name nothing is done, as placeLookedUp shows the map at the new size
        // anyway.
        if (!lookingUp() && picture_->size() == navigator_.pictureSize() &&
            shown_.size() != picture_->size())
            showMap();
    });
}

void MapWindow::onLoad()
{
    StackedDialog::onLoad();
    navigator_.setPictureSize(picture_->size());
    const EditorSettings& settings = windows_.editor.settings;
    // A stored number out of range is brought to the nearest type, 7 to 4 for instance. The stored
    // type is kept apart from the one shown, so a type that is unavailable for now survives OK
    // unless the user picks another.
    storedMapType_ = std::clamp<int>(settings.MapType, 0, MapTypeCount - 1);
    // A type whose server the settings no longer name shows the road map.
    mapType_ = setup_.servers[size_t(storedMapType_)].urlTemplate.isEmpty() ? 0 : storedMapType_;
    pointerStyle_ = std::clamp<int>(settings.MapMarker, 0, 4);
    saveFolder_ = settings.MapPictureFolder;
    if (setup_.mode == MapMode::Finder) {
        navigator_.startFinder(session_.finderLastView);
        frameTitle_.clear();
        // The finder hands back a position and nothing else, so finding, saving and pointers have
        // no place in it; paintMap marks the centre of its map instead.
        for (QPushButton* b : {locate_, save_})
            b->hide();
        for (int i = 1; i <= 4; ++i)
            pointerButtons_[size_t(i)]->hide();
    } else {
        frameTitle_ = setup_.placeText;
        MapCoordinates home;
        // Without valid coordinates the search takes over and does the caption, the buttons and
        // the map itself, hence the return.
        if (!ReadStoredCoordinates(setup_.latitude, setup_.longitude, home))
            return findPlaceByText();
        navigator_.startAt(home);
    }
    renewCaption();
    syncButtons();
    showMap();
}

bool MapWindow::busy() const
{
    return lookingUp() || fetch_.running();
}

// The pointer is null before the first search and again after stopRequests.
bool MapWindow::lookingUp() const
{
    return lookup_ && lookup_->running();
}

void MapWindow::findPlaceByText()
{
    renewCaption();
    syncButtons();
    // With no text there is nothing to search for, so the navigator's own starting view is shown.
    if (frameTitle_.trimmed().isEmpty())
        return showMap();
    // The map waits for the place: a map of the world first would be fetched for nothing.
    map_ = QImage(navigator_.pictureSize(), QImage::Format_RGB32);
    map_.fill(QColor(235, 235, 235));
    paintMap();
    // The geocoder comes from the session, so a finder opened from this window shares it.
    if (!lookup_)
        lookup_ = std::make_unique<GeocodeLookup>(session_.geocoderFor(setup_.geocoding));
    lookup_->start(frameTitle_, [this](const GeocodeResult& found) { placeLookedUp(found); });
    showBusy(gui("Looking for the place..."));
}

// Ends the wait that findPlaceByText began. Found or not, a map is shown; the outcome decides
// where it stands, how the frame is titled and whether a notice is laid over it.
void MapWindow::placeLookedUp(const GeocodeResult& found)
{
    endBusy();
    placeFound_ = found.found;
    if (found.found) {
        navigator_.startOnFound(found.where);
    } else {
        // The text stays set, and paintMap draws it over every map until the place has
        // coordinates. The reason, when there is one, goes on a line of its own.
        notFound_ = gui("The place was not found by its name.");
        if (!found.error.isEmpty())
            notFound_ += u'\n' + found.error;
    }
    renewCaption();
    syncButtons();
    showMap();
}

void MapWindow::showBusy(const QString& what)
{
    busyText_->setText(what);
    busyBar_->setRange(0, 0); // moving until the count of tiles is known
    // Until the new map arrives shown_ holds the earlier picture, and that is what Save would
    // write.
    save_->setEnabled(false);
    // A timer already running is not restarted, so a string of requests counts from the first:
    // with one at 0 ms and its replacement at 300 ms, the row still shows at 400 ms.
    if (!busyRow_->isVisible() && !busyDelay_->isActive())
        busyDelay_->start(BusyDelayMs);
}

void MapWindow::endBusy()
{
    // A search and a fetch share the row, so it stays until neither is running.
    if (busy())
        return;
    busyDelay_->stop();
    busyRow_->hide();
    save_->setEnabled(true);
}

// Must run before the window unloads, because the callbacks of both requests hold a pointer to it.
void MapWindow::stopRequests()
{
    // Closed while something was on its way: it is dropped, and nothing arrives any more.
    lookup_.reset();
    fetch_.drop();
    fetchKey_.clear();
    busyDelay_->stop();
}

// The number is clamped and a type without a server gets the road map's, so a caller can pass a
// type unchecked. The reference points into setup_ and lasts as long as the window.
const TileServer& MapWindow::serverOfType(int type) const
{
    const TileServer& server = setup_.servers[size_t(std::clamp(type, 0, MapTypeCount - 1))];
    return server.urlTemplate.isEmpty() ? setup_.servers[0] : server;
}

// The title depends on whether the place has coordinates. If not, it is the place's text, marked
// "no coordinates" when the search did not find it either. If so, the coordinates follow the text
// in brackets, or stand alone in the finder, which has no text.
void MapWindow::renewCaption()
{
    if (!navigator_.hasHome()) {
        // Centred on the place's text: its coordinates are still to be found.
        frame_->setTitle(placeFound_ ? frameTitle_
                                     : frameTitle_ + QStringLiteral(" (") + gui("no coordinates") +
                                           QStringLiteral(")"));
        return;
    }
    const MapCoordinates home = navigator_.home();
    const bool comma = windows_.editor.start.DecimalComma;
    const QString point =
        MapCoordinateText(home.latitude, comma) + u',' + MapCoordinateText(home.longitude, comma);
    // Both values go in through one arg call, so a place name that happens to contain %2 is not
    // filled in a second time.
    frame_->setTitle(frameTitle_.isEmpty() ? QStringLiteral("(%1)").arg(point)
                                           : QStringLiteral("%1 (%2)").arg(frameTitle_, point));
}

// A checkable button flips itself when clicked, so this is also called when a choice was refused,
// to put the marks back. setChecked does not emit clicked, so no handler runs again from here.
void MapWindow::syncButtons()
{
    for (int i = 0; i < MapTypeCount; ++i)
        mapButtons_[size_t(i)]->setChecked(i == mapType_);
    for (int i = 1; i <= 4; ++i)
        pointerButtons_[size_t(i)]->setChecked(i == pointerStyle_);
    // Overwrites whatever was typed with the level in force.
    zoomBox_->setText(QString::number(navigator_.zoom()));
    zoomIn_->setEnabled(navigator_.zoom() < MapNavigator::MaxZoom);
    zoomOut_->setEnabled(navigator_.zoom() > MapNavigator::MinZoom);
    // Panning is offered on a place map with coordinates; the finder and a place still without
    // them hide the grid.
    const bool placed = navigator_.hasHome() && setup_.mode == MapMode::PlaceMap;
    for (QToolButton* b : panButtons_)
        b->setVisible(placed);
    // The finder hid this button in onLoad, and this test keeps it from being shown again there.
    if (setup_.mode == MapMode::PlaceMap)
        locate_->setVisible(!navigator_.hasHome());
}

// The one way to a new map. The view comes from the navigator, so the navigator has to be changed
// before the call.
void MapWindow::showMap()
{
    const MapCoordinates centre = navigator_.centre();
    const QSize size = navigator_.pictureSize();
    const MapView view{centre.latitude, centre.longitude, navigator_.zoom(), size};
    const int type = setup_.mode == MapMode::Finder ? 0 : mapType_;
    const TileServer& server = serverOfType(type);
    const QString key = MapCache::key(server, view, type);
    // The centre is remembered at this zoom level alone. It is kept in the session, where onLoad
    // of the next finder reads it.
    if (setup_.mode == MapMode::Finder && navigator_.zoom() == 5)
        session_.finderLastView = centre;
    // Zero means the view is not in the cache. A picture found there already carries its credit
    // and any centre marker, as mapArrived drew them before storing it.
    if (const int slot = session_.cache.find(key)) {
        fetch_.drop(); // a view on its way is not wanted now
        fetchKey_.clear();
        endBusy();
        map_ = session_.cache.picture(slot);
        error_.clear();
        renewCaption();
        paintMap();
        return;
    }
    // Asking again for the view under way lets that fetch go on instead of starting it over.
    if (fetch_.running() && key == fetchKey_)
        return;
    // The map shown stays until the new one is there; a later view replaces this one.
    fetchKey_ = key;
    // The key and type are copied into the callback, so the answer is filed under the view it was
    // asked for even if the user has chosen another type since.
    fetch_.start(
        view, server,
        [this, key, type](const MapPicture& fetched) { mapArrived(key, type, fetched); },
        [this](int tilesDone, int tiles) {
            busyBar_->setRange(0, tiles);
            busyBar_->setValue(tilesDone);
        });
    showBusy(gui("Loading the map..."));
    renewCaption();
}

void MapWindow::mapArrived(const QString& key, int type, const MapPicture& fetched)
{
    fetchKey_.clear();
    endBusy();
    const QSize size = fetched ? fetched.image.size() : navigator_.pictureSize();
    if (fetched) {
        map_ = fetched.image;
        // Drawn into map_ before it is stored, unlike the pointer, so the cached copy shows it
        // without further work. On a picture of 639 by 529 the centre is at 319.5, 264.5.
        if (type == 1) { // the marker on the map's centre
            QPainter painter(&map_);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::darkRed, 1));
            painter.setBrush(QColor(230, 40, 40));
            painter.drawEllipse(QPointF(size.width() / 2.0, size.height() / 2.0), 5, 5);
        }
        const TileServer& server = serverOfType(type);
        if (!server.attribution.isEmpty())
            DrawMapNotice(map_, server.attribution, Qt::AlignRight | Qt::AlignBottom, 10);
        session_.cache.store(key, map_);
        error_.clear();
    } else {
        // An answer that is no map is shown as what it is and kept nowhere.
        error_ = fetched.error;
        // The message becomes the map picture. While error_ holds text, paintMap puts no pointer,
        // centre lines or notice over it.
        map_ = QImage(size, QImage::Format_RGB32);
        map_.fill(QColor(235, 235, 235));
        QPainter painter(&map_);
        painter.setPen(Qt::darkRed);
        painter.drawText(map_.rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                         gui("The map cannot be shown.") + QStringLiteral("\n\n") + error_);
    }
    renewCaption();
    paintMap();
}

void MapWindow::paintMap()
{
    // Starting afresh from map_ lets a pointer be changed or removed without a fetch. QImage
    // copies its pixels on the first write, so neither map_ nor the cached picture takes on the
    // pointer.
    shown_ = map_;
    if (error_.isEmpty() && !shown_.isNull()) {
        QPainter painter(&shown_);
        if (setup_.mode == MapMode::Finder) {
            painter.setPen(Qt::black);
            const int w = shown_.width(), h = shown_.height();
            // The lines cross on the centre of the view, at 319, 264 on a picture of 639 by 529.
            painter.drawLine(0, h / 2, w, h / 2);
            painter.drawLine(w / 2, 0, w / 2, h);
        } else if (navigator_.hasHome()) {
            // Types 3 and 4, satellite and hybrid, count as dark and get white crosshairs.
            DrawPointer(painter, pointerStyle_, navigator_.homeInPicture(), mapType_ >= 3);
        }
        // Has to end here, since DrawMapNotice opens a painter of its own and an image takes one
        // at a time.
        painter.end();
        if (!notFound_.isEmpty() && !navigator_.hasHome())
            DrawMapNotice(shown_, notFound_, Qt::AlignHCenter | Qt::AlignTop, 13);
    }
    picture_->setPixmap(QPixmap::fromImage(shown_));
}

void MapWindow::chooseMapType(int type)
{
    // The click has already flipped the button, so a refused choice, or a click on the type in
    // use, needs the marks set right.
    if (lookingUp() || type == mapType_) {
        syncButtons();
        return;
    }
    // A type picked by hand also replaces the stored one, which OK writes to the settings.
    mapType_ = storedMapType_ = type;
    syncButtons();
    showMap();
}

void MapWindow::choosePointer(int style)
{
    pointerStyle_ = style == pointerStyle_ ? 0 : style; // a second click takes the pointer away
    syncButtons();
    paintMap(); // over the map shown, never a picture of another view
}

// Takes the navigator's answer. When the level did not change, the user hears a beep and the zoom
// box goes back to the level in force; otherwise the new view is fetched.
void MapWindow::zoomTo(bool changed)
{
    if (!changed) {
        QApplication::beep();
        syncButtons();
        return;
    }
    syncButtons();
    showMap();
}

bool MapWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == zoomBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
            key == Qt::Key_Enter) {
            // The focus goes on to OK, and the level typed is taken as the small button takes it.
            if (okButton())
                okButton()->setFocus(Qt::TabFocusReason);
            typedZoom();
            // The key ends here. Passed on, Enter could press the dialog's default button and Tab
            // would move the focus once more.
            return true;
        }
    }
    return StackedDialog::eventFilter(watched, event);
}

void MapWindow::typedZoom()
{
    if (lookingUp())
        return;
    bool ok = false;
    const int zoom = zoomBox_->text().trimmed().toInt(&ok);
    // Text that is not a whole number does not reach the navigator and ends in the beep of zoomTo.
    zoomTo(ok && navigator_.setZoom(zoom));
}

void MapWindow::pan(int button)
{
    if (lookingUp() || !navigator_.pan(button))
        return;
    showMap();
}

void MapWindow::mapClicked(QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Shift counts when neither Ctrl nor Alt is held with it. The mask leaves out other flags,
    // such as the keypad's, which would otherwise spoil the comparison.
    const bool shiftOnly =
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
        Qt::ShiftModifier;
    // The navigator decides what the click means and whether anything changed. Every button but
    // the right one is treated alike.
    if (lookingUp() || !navigator_.click(at, shiftOnly, button == Qt::RightButton))
        return;
    syncButtons();
    showMap();
}

// Opens a second window of this class as the finder. It works on a copy of the setup but shares
// the session, and with it the cached maps and the last finder view.
void MapWindow::findCoordinates()
{
    MapWindowSetup finderSetup = setup_;
    finderSetup.mode = MapMode::Finder;
    finderSetup.placeText = frameTitle_;
    finderSetup.session = &session_;
    MapWindow finder(windows_, mainWindow(), finderSetup, this);
    // The finder is a local object whose result is read on the next line, so this call has to last
    // until it is closed.
    openChild(finder);
    if (!finder.result().saved)
        return;
    // The position is taken for this window alone; acceptDialog asks later whether it should be
    // saved.
    navigator_.takeHome(finder.result().picked);
    syncButtons();
    showMap();
}

// Writes the picture as it is on the screen, pointer and notices included. The suggested name is
// the place's text, with the coordinates added when there are some, so maps of places with the
// same name stay apart.
void MapWindow::saveMapAs()
{
    QString name = frameTitle_;
    if (navigator_.hasHome()) {
        const MapCoordinates home = navigator_.home();
        name += u'_' + GedcomCoordinate(home.latitude, u'N', u'S') + u'_' +
                GedcomCoordinate(home.longitude, u'E', u'W');
    }
    FileDialogRequest request;
    request.save = true;
    request.title = gui("Save Map As") + QStringLiteral("...");
    request.filter = WindowsFilter(gui("JPG Files (*.jpg)"), QStringLiteral("*.jpg"));
    request.startFolder = saveFolder_;
    request.defaultFile =
        (name.trimmed().isEmpty() ? QStringLiteral("map") : name) + QStringLiteral(".jpg");
    QString file = windows_.desktop.fileDialog(this, request);
    if (file.isEmpty())
        return;
    // The ending is compared without regard to case: "a.JPG" stays as it is, while "a.png" becomes
    // "a.png.jpg".
    if (!file.toLower().endsWith(QStringLiteral(".jpg")))
        file += QStringLiteral(".jpg");
    // Asked after the ending is added, because that can turn the chosen name into one that exists.
    if (QFileInfo::exists(file) &&
        windows_.desktop.message(this, gui("Replace existing file?"), gui("File Exists"), 4, 48) !=
            MessageBoxAnswer::Yes)
        return;
    const JpegWritten written = SaveImageAsJpeg(shown_, file, 90);
    if (!written) {
        windows_.desktop.message(this, written.error, gui("Save Map As"), 0, 16);
        return;
    }
    // Remembered after a successful write alone. The next save starts in this folder, and OK
    // carries it into the settings.
    saveFolder_ = QFileInfo(file).absolutePath();
}

void MapWindow::acceptDialog()
{
    // The finder hands its position to the window that opened it and leaves the settings alone.
    if (setup_.mode == MapMode::Finder) {
        result_.saved = true;
        result_.picked = navigator_.home();
        stopRequests();
        unload();
        return;
    }
    EditorSettings& settings = windows_.editor.settings;
    // The stored type is written, not the one shown, so falling back to the road map does not wipe
    // the user's preference.
    settings.MapType = qint16(storedMapType_);
    settings.MapMarker = qint16(pointerStyle_);
    settings.MapPictureFolder = saveFolder_;
    windows_.editor.saveSettings();
    // Answering No still closes the window and keeps the settings just saved; result_.saved then
    // stays unset, and the caller changes nothing.
    if (navigator_.coordsChanged() &&
        windows_.desktop.message(this, gui("Save new coordinates?"), gui("Coordinates Changed"), 4,
                                 32) == MessageBoxAnswer::Yes) {
        const MapCoordinates home = navigator_.home();
        result_.saved = true;
        // The caller gets the position twice: as text with hemisphere letters in the form the
        // place's coordinates are stored in, and as plain numbers.
        result_.latitude = GedcomCoordinate(home.latitude, u'N', u'S');
        result_.longitude = GedcomCoordinate(home.longitude, u'E', u'W');
        result_.picked = home;
    }
    stopRequests();
    unload();
}

void MapWindow::cancelDialog()
{
    // An empty result tells the opener that nothing was chosen, which findCoordinates tests. The
    // map type, pointer and folder picked meanwhile are not written to the settings.
    result_ = {};
    stopRequests();
    unload();
}

} // namespace rw
