// The window side of the pointer services: moving the pointer onto a dialog's default button.
#pragma once

class QWidget;

namespace rw {

// When the desktop snaps the pointer to default buttons (mouseSnap) and the user has not
// switched that off (noMouseSnap), moves the pointer to the middle of the window's first
// default picture button. True when the pointer was moved.
bool CheckMouseSnap(QWidget* window, bool mouseSnap, bool noMouseSnap);

} // namespace rw
