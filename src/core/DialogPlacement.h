// Where the dialogs that both programs share stand when they open: the error report's e-mail
// window, the message box, the report Preferences, the progress window and the interface-language
// window. Each is centred over a reference window, the first of its list that is on the screen;
// with none, the message box takes the centre of the screen and the others its top-left corner.
// The report program has no editor window, so there only the report window can be a reference.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace rw {

enum class SharedDialog { Emailer, MessageBox, Preferences, Progress, Interface };

// The frames of the windows a dialog can be placed over; none for a window not on the screen.
struct PlacementWindows {
    std::optional<QRect> report;  // RTPSForm
    std::optional<QRect> editor;  // RTWVMain
    std::optional<QRect> owner;   // the window that opened the message box
    bool prefsFromEditor = false; // the editor opened the Preferences
};

// The top-left corner that centres a window of size own over reference; halves go to the even
// neighbour. Nothing keeps it on the screen.
QPoint CentredOver(const QRect& reference, const QSize& own);

// Where dialog opens, with its frame of size own, on screen (the desktop's free area).
QPoint SharedDialogPlace(SharedDialog dialog, const PlacementWindows& windows, const QRect& screen,
                         const QSize& own);

} // namespace rw
