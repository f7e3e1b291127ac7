#include "ui/base/DialogPlacement.h"

#include "ui/base/X11Frames.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace rw {

namespace {

std::optional<QRect> ShownWindowFrame(const QString& name, const QWidget& except)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &except && window->objectName() == name && window->isVisible())
            return WindowFrame(*window);
    return std::nullopt;
}

} // namespace

void PlaceSharedDialog(QWidget& dialog, SharedDialog which, bool prefsFromEditor)
{
    PlacementWindows windows;
    windows.report = ShownWindowFrame(QStringLiteral("RTPSForm"), dialog);
    windows.editor = ShownWindowFrame(QStringLiteral("RTWVMain"), dialog);
    windows.prefsFromEditor = prefsFromEditor;
    if (const QWidget* parent = dialog.parentWidget(); parent && parent->window()->isVisible())
        windows.owner = WindowFrame(*parent->window());
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins frame = ExpectedFrame(dialog);
    const QSize own = dialog.isVisible() ? WindowFrame(dialog).size()
                                         : dialog.size() + QSize(frame.left() + frame.right(),
                                                                 frame.top() + frame.bottom());
    MoveFrameTo(dialog, SharedDialogPlace(which, windows, area, own));
}

namespace {

// Whether a window manager frames the windows: not on the offscreen and minimal platforms, whose
// pretend frames no user sees.
bool ManagersFrameWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

QRect AvailableArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// A window the user cannot resize: managers draw it no grip to resize it by.
bool FixedSize(const QWidget& window)
{
    return window.minimumSize() == window.maximumSize();
}

} // namespace

QMargins ManagedFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!ManagersFrameWindows() || !window.isVisible() || !handle)
        return {};
    // Asked of the window itself: the widget's frame geometry is refreshed only when the window
    // moves, which a window framed where it stands does not. The window keeps what it read until
    // it learns of its next move or resize, so a frame it holds tells that it knows where the
    // frame put it.
    const QMargins known = handle->frameMargins();
    // While the manager builds its frame Qt may read one smaller than the window: none yet.
    if (known.isNull() || known.left() < 0 || known.top() < 0 || known.right() < 0 ||
        known.bottom() < 0)
        return {};
    // What Qt measured may be the frame half-built; the one the manager announced is whole.
    const std::optional<QMargins> announced = AnnouncedFrame(*handle);
    return announced ? *announced : known;
}

QRect WindowFrame(const QWidget& window)
{
    const QMargins frame = ManagedFrame(window);
    return frame.isNull() ? window.frameGeometry() : window.geometry().marginsAdded(frame);
}

QMargins ExpectedFrame(const QWidget& window)
{
    if (const QMargins own = ManagedFrame(window); !own.isNull())
        return own;
    // The same manager frames windows of one kind alike; a fixed window lacks the grip along
    // the bottom edge of a resizable one (openbox), its bottom border no thicker than its sides.
    std::optional<QMargins> otherKind;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible())
            continue;
        const QMargins theirs = ManagedFrame(*other);
        if (theirs.isNull())
            continue;
        if (FixedSize(*other) == FixedSize(window))
            return theirs;
        if (!otherKind)
            otherKind = theirs;
    }
    if (otherKind) {
        if (FixedSize(window))
            otherKind->setBottom(qMin(otherKind->bottom(), otherKind->left()));
        return *otherKind;
    }
    if (!ManagersFrameWindows())
        return {};
    // The first window of a program: a title bar and thin borders, as most window managers draw
    // them.
    const int title = window.fontMetrics().height() + 12;
    return QMargins(4, title, 4, 4);
}

namespace {

// The frame the window takes room on the screen with: the expected one, or the platform's own
// where no manager draws one (the offscreen platform draws a frame too).
QMargins FrameOnScreen(const QWidget& window)
{
    QMargins frame = ExpectedFrame(window);
    if (const QWindow* handle = window.windowHandle(); handle && frame.isNull())
        frame = handle->frameMargins();
    return frame;
}

} // namespace

namespace {

// On a busy display the manager can answer a window's growth with an older size, which Qt then
// takes as the window's: the window stays short of its content. So a window sized to its content
// keeps the size asked for while the manager answers: when Qt's size has settled on another one,
// it is asked for once more (a few times at most).
class SizeByServer : public QObject {
public:
    static constexpr const char* PendingProperty = "rwSizeByServer";

    static void follow(QWidget& window)
    {
        auto* keeper = window.findChild<SizeByServer*>(Name, Qt::FindDirectChildrenOnly);
        if (!keeper)
            keeper = new SizeByServer(window);
        keeper->start();
    }

private:
    explicit SizeByServer(QWidget& window) : QObject(&window), window_(window)
    {
        setObjectName(Name);
        poll_.setInterval(20);
        connect(&poll_, &QTimer::timeout, this, &SizeByServer::check);
    }

    void start()
    {
        wanted_ = window_.size();
        seen_ = wanted_;
        strayed_ = false;
        requests_ = 0;
        followed_.start();
        still_.start();
        window_.setProperty(PendingProperty, true);
        poll_.start();
    }

    void check()
    {
        const QSize size = window_.size();
        if (size != seen_) {
            seen_ = size;
            strayed_ = strayed_ || size != wanted_;
            still_.start();
            return;
        }
        const bool done = !window_.isVisible() || window_.isMaximized() || window_.isFullScreen() ||
                          followed_.elapsed() > FollowMs;
        if (done || (size == wanted_ && still_.elapsed() >= RestMs)) {
            poll_.stop();
            window_.setProperty(PendingProperty, QVariant());
            // Bars shown while the window stood at another size stay unless asked about again.
            if (strayed_ && window_.isVisible())
                RemeasureScrollAreas(window_);
            return;
        }
        if (size != wanted_ && still_.elapsed() >= RestMs && requests_ < MaxRequests) {
            ++requests_;
            window_.resize(wanted_);
            RemeasureScrollAreas(window_);
            // The older answer can bring an older place too, which the request above then sends
            // with the size: a window grown and moved back onto the screen would go past its edge.
            KeepOnScreen(window_);
            seen_ = window_.size();
            still_.start();
        }
    }

    static constexpr int FollowMs = 2500;
    static constexpr int RestMs = 150; // unchanged this long: the manager's answers are in
    static constexpr int MaxRequests = 3;
    static inline const QString Name = QStringLiteral("qt_rw_size_by_server");
    QWidget& window_;
    QSize wanted_, seen_;
    bool strayed_ = false; // another size was seen meanwhile
    int requests_ = 0;
    QTimer poll_;
    QElapsedTimer followed_, still_;
};

} // namespace

QSize RoomOnScreen(const QWidget& window)
{
    const QMargins frame = FrameOnScreen(window);
    return AvailableArea(window).size() -
           QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

QSize ScrolledOut(const QWidget& window)
{
    QSize missing(0, 0);
    for (const QScrollArea* scroll : window.findChildren<QScrollArea*>()) {
        const QWidget* held = scroll->widget();
        if (!held || scroll->window() != &window || !scroll->isVisibleTo(&window) ||
            scroll->minimumSize() == scroll->maximumSize())
            continue;
        const QSize need = scroll->widgetResizable()
                               ? held->sizeHint().expandedTo(held->minimumSizeHint())
                               : held->size();
        missing = missing.expandedTo(need - scroll->viewport()->size());
    }
    return missing;
}

void SizeToContent(QWidget& window)
{
    if (!window.sizeHint().isValid())
        return; // no layout: the window keeps the size its code gave it
    // A window larger than the screen first comes down to it: what it shows then is measured.
    const QSize room = RoomOnScreen(window);
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    const QSize hint = window.sizeHint();
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    // A shown window's scroll areas have their sizes: what they hide is content too.
    const QSize whole =
        window.isVisible() ? hint.expandedTo(window.size() + ScrolledOut(window)) : hint;
    const QSize wanted = whole.boundedTo(room).expandedTo(least);
    const QSize size =
        window.testAttribute(Qt::WA_Resized) ? window.size().expandedTo(wanted) : wanted;
    const QSize before = window.size();
    window.resize(size.boundedTo(window.maximumSize()));
    if (window.size() != before)
        HoldSizeWhileAnswered(window);
    RemeasureScrollAreas(window);
}

void RemeasureScrollAreas(QWidget& window)
{
    for (QScrollArea* scroll : window.findChildren<QScrollArea*>())
        if (scroll->window() == &window)
            RemeasureScrollBars(*scroll);
}

void RemeasureScrollBars(QAbstractScrollArea& scroll)
{
    const Qt::ScrollBarPolicy across = scroll.horizontalScrollBarPolicy(),
                              down = scroll.verticalScrollBarPolicy();
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.setHorizontalScrollBarPolicy(across);
    scroll.setVerticalScrollBarPolicy(down);
}

namespace {

// On a real display the window manager frames a window a moment after it is mapped. A window
// placed before that has no frame Qt knows of, and a window made without a place of its own takes
// the place asked for as that of its inside. So it is placed by its inside, as far in as the frame
// will likely be, and once more when the frame is known: its frame where it was asked to be,
// whole on the screen.
//
// Qt takes a place it asks for as the window's at once, while on a busy machine the manager
// answers much later: the window can stand a frame's height lower for a second, its bottom off
// the screen. So the placement is done only once the server has the window at rest where it was
// asked to be; a request that went unanswered, or was answered elsewhere, is sent again
// (corrected by what the last one brought).
class PlacementByFrame : public QObject {
public:
    static constexpr const char* PendingProperty = "rwPlacementByFrame";

    static PlacementByFrame* of(const QWidget& window)
    {
        return static_cast<PlacementByFrame*>(
            window.findChild<QObject*>(Name, Qt::FindDirectChildrenOnly));
    }

    // Follows the window until it is framed, or gives up a while after it is shown (no window
    // manager frames it).
    static void follow(QWidget& window, QPoint corner)
    {
        PlacementByFrame* follower = of(window);
        if (!follower)
            follower = new PlacementByFrame(window);
        follower->asked_ = corner;
        follower->waited_.invalidate();
        follower->checking_ = false;
        window.setProperty(PendingProperty, true);
        if (window.isVisible())
            follower->poll_.start();
    }

    QPoint asked() const { return asked_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && window_.property(PendingProperty).toBool())
            poll_.start();
        return false;
    }

private:
    explicit PlacementByFrame(QWidget& window) : QObject(&window), window_(window)
    {
        setObjectName(Name);
        poll_.setInterval(10);
        connect(&poll_, &QTimer::timeout, this, [this] { checking_ ? check() : look(); });
        window.installEventFilter(this);
    }

    void look()
    {
        if (!waited_.isValid())
            waited_.start();
        const bool framed = !ManagedFrame(window_).isNull();
        if (!framed && window_.isVisible() && waited_.elapsed() < GiveUpMs)
            return;
        // Closed before it was framed, no window manager, or the window fills the screen.
        if (!framed || window_.isMaximized() || window_.isFullScreen()) {
            settle();
            return;
        }
        const QPoint before = window_.geometry().topLeft();
        PlaceOnScreen(window_, asked_);
        const QWindow* handle = window_.windowHandle();
        const std::optional<QPoint> server = handle ? ServerPlace(*handle) : std::nullopt;
        if (!server) {
            settle();
            return;
        }
        checking_ = true;
        checked_.start();
        target_ = requested_ = window_.geometry().topLeft();
        // Qt sent a request when its belief changed; otherwise none is on its way.
        inFlight_ = target_ != before;
        sentFrom_ = seen_ = *server;
        sent_.start();
        still_.start();
        requests_ = 0;
    }

    // The server's place, once at rest, against the one asked for: where it differs, the place
    // is asked for again when the last request was answered elsewhere (corrected by what it
    // brought, whatever the manager takes a request's place for) or went unanswered for long.
    void check()
    {
        const QWindow* handle = window_.windowHandle();
        const std::optional<QPoint> server = handle ? ServerPlace(*handle) : std::nullopt;
        if (!window_.isVisible() || !server || checked_.elapsed() > CheckMs) {
            settle();
            return;
        }
        if (*server != seen_) {
            seen_ = *server;
            still_.start();
            return;
        }
        if (still_.elapsed() < RestMs)
            return;
        if (*server == target_) {
            settle();
            return;
        }
        const bool answered = *server != sentFrom_;
        if (inFlight_ && !answered && sent_.elapsed() < UnansweredMs)
            return;
        if (requests_ == MaxRequests) {
            settle();
            return;
        }
        if (inFlight_ && answered)
            requested_ += target_ - *server;
        RequestPlaceOnServer(*handle, requested_);
        ++requests_;
        inFlight_ = true;
        sentFrom_ = *server;
        sent_.start();
    }

    void settle()
    {
        poll_.stop();
        checking_ = false;
        window_.setProperty(PendingProperty, QVariant());
    }

    static constexpr int GiveUpMs = 2000;
    static constexpr int CheckMs = 2500;      // how long the server's place is followed
    static constexpr int RestMs = 50;         // unchanged for this long: the place is at rest
    static constexpr int UnansweredMs = 1000; // a request not answered by then is sent again
    static constexpr int MaxRequests = 3;
    static inline const QString Name = QStringLiteral("qt_rw_placement_by_frame");
    QWidget& window_;
    QPoint asked_;
    QTimer poll_;
    QElapsedTimer waited_;
    bool checking_ = false;
    QElapsedTimer checked_;
    QPoint target_;    // the inside asked for once the frame was known
    QPoint requested_; // the place the last request sent
    bool inFlight_ = false;
    QPoint sentFrom_; // the server's place when it was sent
    QElapsedTimer sent_;
    QPoint seen_; // the server's place at the last look, unchanged since still_
    QElapsedTimer still_;
    int requests_ = 0;
};

// Where the window's frame was asked to be: where it stands (by the frame it has now), or the
// place it waits to take.
QPoint AskedCorner(const QWidget& window)
{
    if (window.property(PlacementByFrame::PendingProperty).toBool())
        return PlacementByFrame::of(window)->asked();
    if (const QMargins frame = ManagedFrame(window); !frame.isNull())
        return window.geometry().topLeft() - QPoint(frame.left(), frame.top());
    return window.pos();
}

} // namespace

void MoveFrameTo(QWidget& window, QPoint corner)
{
    // A window never moved is placed by Qt when shown (a dialog over its parent), even where it
    // stands at the corner asked already.
    const bool moved = window.testAttribute(Qt::WA_Moved);
    if (!ManagersFrameWindows()) {
        if (window.pos() != corner || !moved)
            window.move(corner);
        return;
    }
    if (const QMargins frame = ManagedFrame(window); !frame.isNull()) {
        // Placed by its inside, from the frame the window has now: move() goes by the frame
        // the widget read last, which is none when the manager framed the window where it stood.
        const QPoint inside = corner + QPoint(frame.left(), frame.top());
        if (window.geometry().topLeft() != inside || !moved) {
            const bool resized = window.testAttribute(Qt::WA_Resized);
            window.setGeometry(QRect(inside, window.size()));
            window.setAttribute(Qt::WA_Resized, resized);
        }
        return;
    }
    if (PlacementPending(window) && AskedCorner(window) == corner)
        return;
    const QMargins frame = ExpectedFrame(window);
    window.move(corner + QPoint(frame.left(), frame.top()));
    PlacementByFrame::follow(window, corner);
}

void HoldSizeWhileAnswered(QWidget& window)
{
    if (window.isVisible() && ManagersFrameWindows())
        SizeByServer::follow(window);
}

bool PlacementPending(const QWidget& window)
{
    return window.property(PlacementByFrame::PendingProperty).toBool() ||
           window.property(SizeByServer::PendingProperty).toBool();
}

void KeepOnScreen(QWidget& window)
{
    PlaceOnScreen(window, AskedCorner(window));
}

void PlaceOnScreen(QWidget& window, QPoint corner)
{
    const QRect area = AvailableArea(window);
    const QMargins frame = FrameOnScreen(window);
    // A frame larger than the one expected when the window was sized takes room from it.
    const QSize room =
        area.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    const QSize outer =
        window.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    corner.setX(qMax(area.left(), qMin(corner.x(), area.right() + 1 - outer.width())));
    corner.setY(qMax(area.top(), qMin(corner.y(), area.bottom() + 1 - outer.height())));
    MoveFrameTo(window, corner);
}

void SettleLayouts(QWidget& widget)
{
    const QList<QWidget*> all = widget.findChildren<QWidget*>();
    for (QWidget* w : all) {
        w->updateGeometry();
        if (QLayout* layout = w->layout())
            layout->invalidate();
    }
    if (QLayout* layout = widget.layout())
        layout->invalidate();
    // Each pass settles one level of nested layouts; a few are as deep as windows go.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = widget.layout())
        layout->activate();
}

void GrowToContent(QWidget& window)
{
    if (!window.isVisible())
        return;
    SettleLayouts(window);
    SizeToContent(window);
    // The layouts can have grown the window themselves (to their new smallest size), a size the
    // manager has still to answer: held like one asked for here.
    if (const QWindow* handle = window.windowHandle())
        if (const std::optional<QSize> served = ServerSize(*handle);
            served && *served != window.size())
            HoldSizeWhileAnswered(window);
    KeepOnScreen(window);
}

int TitleBarWidth(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon on the left and minimise, maximise and close on the right, with their margins
    // and the label's own: openbox shortened "Validate•Non-Events" in a box six lines wider.
    return metrics.horizontalAdvance(window.windowTitle()) + 8 * metrics.height();
}

namespace {

class TitleWidthKeeper : public QObject {
public:
    explicit TitleWidthKeeper(QWidget* window) : QObject(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)
            widen(*static_cast<QWidget*>(watched));
        return false;
    }

    // Only the width changes: the window's layout keeps its own minimum size. A window whose
    // layout fixes its size gets the room through a strut in that layout.
    void widen(QWidget& window)
    {
        if (window.windowTitle().isEmpty())
            return;
        const QScreen* screen =
            window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() : 1024;
        const int wanted = qMin(TitleBarWidth(window), qMin(room, window.maximumWidth()));
        auto* fixed = qobject_cast<QBoxLayout*>(window.layout());
        if (fixed && fixed->sizeConstraint() == QLayout::SetFixedSize) {
            if (!strut_) {
                strut_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
                fixed->addSpacerItem(strut_);
            }
            const QMargins margins = fixed->contentsMargins();
            strut_->changeSize(qMax(0, wanted - margins.left() - margins.right()), 0,
                               QSizePolicy::Fixed, QSizePolicy::Fixed);
            fixed->invalidate();
        } else if (window.width() < wanted) {
            window.resize(wanted, window.height());
            HoldSizeWhileAnswered(window);
        }
    }

private:
    QSpacerItem* strut_ = nullptr; // owned by the window's layout
};

} // namespace

void KeepWideForTitle(QWidget& window)
{
    auto* keeper = new TitleWidthKeeper(&window);
    keeper->widen(window);
    window.installEventFilter(keeper);
}

} // namespace rw
