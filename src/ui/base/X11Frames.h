// What Qt's X11 platform reads amiss while a window manager frames a window, read from the X
// server itself.
//
// A manager that frames windows (openbox, xfwm, mutter) takes a newly mapped window into a frame
// window of its own, places the frame and then announces the frame's borders
// (_NET_FRAME_EXTENTS). Qt reads two things in the middle of that on a busy machine:
// - the window's place: Qt does not trust the place a ConfigureNotify holds and asks the server
//   once it handles the event, when the answer may come while the frame still stands at the
//   screen's corner. Qt then takes 0,0 as the window's place, and every resize until the next
//   ConfigureNotify sends that place along: a dialog that grows right after it opened lands at
//   the top-left corner.
// - the frame: before the borders are announced Qt measures the half-built frame (0,0,2,25 for
//   openbox's 1,20,1,5) and keeps that until the window next changes.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

#include <optional>

class QGuiApplication;
class QWindow;

namespace rw {

// On X11, gives Qt the place a ConfigureNotify holds for a window not taken into a frame (the
// place on the root window: what Qt would ask for). Elsewhere it does nothing.
void KeepPlacesWhileFraming(QGuiApplication& application);

// On X11 under a manager that announces its frames, the borders announced for the window: none
// (null margins) before it is framed. nullopt on another platform or under a manager that does
// not announce them.
std::optional<QMargins> AnnouncedFrame(const QWindow& window);

// On X11, where the server has the window's inside on the screen. On a busy machine a window
// the manager has just framed can stand elsewhere than Qt believes, where Qt's next move of it
// would send nothing. nullopt on another platform.
std::optional<QPoint> ServerPlace(const QWindow& window);
// On X11, the size the server has the window's inside at: a resize waits there for the
// manager's answer while Qt takes the size asked for at once. nullopt elsewhere.
std::optional<QSize> ServerSize(const QWindow& window);
// On X11, asks the manager for the window at place, sent as Qt sends a place (the inside's, under
// the static gravity Qt gives a placed window) whatever Qt believes; the manager's answer brings
// Qt the place it took. False elsewhere.
bool RequestPlaceOnServer(const QWindow& window, QPoint place);

} // namespace rw
