/*
 * Reads from the X server, over the connection Qt itself holds, where a window stands, how large
 * it is and what borders its manager announced, and can ask for another place. The queries send a
 * request and wait for the reply, so each costs a round trip. Beside them an event filter
 * remembers which windows sit in a frame and edits place notices before Qt handles them. Without
 * an X11 connection or a platform window the public functions give nullopt or false, or do
 * nothing.
 */
#include "ui/base/X11Frames.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QSet>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace rw {

namespace {

// The top bit of response_type; the other seven hold the event's type. A sent ConfigureNotify
// arrives as 150 (128 + 22) and is masked back to 22.
constexpr quint8 SentByAClient = 0x80;

// xcb hands out replies from malloc, so they must go back through free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The connection stays Qt's: use it, never close it. Null before the application object exists and
// on other platforms.
xcb_connection_t* X11Connection()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The 0 (only_if_exists) has the server create a name it does not know yet, so NONE comes back
// only when the request itself fails.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t FirstRoot(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Follows which windows of the program are framed: a ConfigureNotify about a window whose parent
// is a root window holds the window's place on the screen.
class FramingFilter : public QAbstractNativeEventFilter {
public:
    explicit FramingFilter(xcb_connection_t* connection)
    {
        for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
             xcb_screen_next(&it))
            roots_.insert(it.data->root);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        // The cast below holds only for xcb events; other platforms pass other types.
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        switch (event->response_type & ~SentByAClient) {
        case XCB_REPARENT_NOTIFY: {
            const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            // The same change can also be reported through the parent, with event naming that
            // parent; only the window's own notice counts.
            if (reparent->event != reparent->window)
                break;
            if (roots_.contains(reparent->parent))
                framed_.remove(reparent->window);
            else
                framed_.insert(reparent->window);
            break;
        }
        // Once a window is framed, a notice from the server counts its place from the frame, not
        // from the screen. Such a notice is left unmarked so that Qt still asks for the real
        // place.
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            // Marked as sent by a client (as a manager's own notice is), the place is taken as
            // it stands instead of asked for again.
            if (configure->event == configure->window && !framed_.contains(configure->window))
                event->response_type |= SentByAClient;
            break;
        }
        // The server may give a destroyed window's id out again, and a new window must not start
        // as framed.
        case XCB_DESTROY_NOTIFY:
            framed_.remove(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        // False lets Qt handle the event next, now with the bit changed above.
        return false;
    }

private:
    QSet<xcb_window_t> roots_;
    QSet<xcb_window_t> framed_;
};

// Whether the window manager now running says it announces frames.
bool ManagerAnnouncesFrames(xcb_connection_t* connection, xcb_atom_t extents)
{
    static const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, FirstRoot(connection), supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    // A property that is not set comes back as a reply of format 0, so this also covers a screen
    // with no such manager.
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes are 4 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, extents) != atoms + count;
}

} // namespace

// Call it before windows are shown: framed_ starts empty, and a window framed earlier would be
// taken for an unframed one.
void KeepPlacesWhileFraming(QGuiApplication& application)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    // Static because the application keeps only a pointer to the filter, which must outlive this
    // call.
    static FramingFilter filter(connection);
    application.installNativeEventFilter(&filter);
}

std::optional<QMargins> AnnouncedFrame(const QWindow& window)
{
    xcb_connection_t* connection = X11Connection();
    // The handle is tested first because winId() would create a platform window where there is
    // none.
    if (!connection || !window.handle())
        return std::nullopt;
    static const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window.winId()),
                                                extents, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr));
    // Four 32-bit borders make 16 bytes. The property's order differs from that of QMargins: 1, 1,
    // 20, 5 becomes QMargins(1, 20, 1, 5).
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
        const auto* sides = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
        // left, right, top, bottom
        return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    // No borders on the window can mean "not framed yet" or "never announced"; the manager's own
    // list tells the two apart.
    if (!ManagerAnnouncesFrames(connection, extents))
        return std::nullopt;
    return QMargins();
}

std::optional<QPoint> ServerPlace(const QWindow& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.handle())
        return std::nullopt;
    // Translating the window's own 0,0 to the root gives its inside's place, however many frame
    // windows lie between.
    const ReplyPtr<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, xcb_window_t(window.winId()), FirstRoot(connection),
                                  0, 0),
        nullptr));
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

std::optional<QSize> ServerSize(const QWindow& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.handle())
        return std::nullopt;
    const ReplyPtr<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, xcb_window_t(window.winId())), nullptr));
    if (!reply)
        return std::nullopt;
    return QSize(reply->width, reply->height);
}

bool RequestPlaceOnServer(const QWindow& window, QPoint place)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.handle())
        return false;
    // The values follow the order of the mask's bits, x before y. A negative place keeps its two's
    // complement form: -8 travels as 4294967288.
    const quint32 values[] = {quint32(qint32(place.x())), quint32(qint32(place.y()))};
    xcb_configure_window(connection, xcb_window_t(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    // Nothing here waits for a reply, which would push the request out, so it has to be flushed by
    // hand. True means sent, not that the window has moved.
    xcb_flush(connection);
    return true;
}

} // namespace rw
