#include "core/DialogPlacement.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// Rounds to the nearest whole number, halves to the even one (the default rounding mode).
int HalfEven(double value)
{
    return int(std::nearbyint(value));
}

// The place moved just far enough for the whole dialog to be on the screen; a dialog larger
// than the screen keeps its top-left corner on it.
QPoint KeptOnScreen(QPoint place, const QSize& own, const QRect& screen)
{
    place.setX(
        std::max(std::min(place.x(), screen.left() + screen.width() - own.width()), screen.left()));
    place.setY(
        std::max(std::min(place.y(), screen.top() + screen.height() - own.height()), screen.top()));
    return place;
}

} // namespace

QPoint CentredOver(const QRect& reference, const QSize& own)
{
    return {HalfEven((reference.width() - own.width()) / 2.0) + reference.left(),
            HalfEven((reference.height() - own.height()) / 2.0) + reference.top()};
}

QPoint SharedDialogPlace(SharedDialog dialog, const PlacementWindows& windows, const QRect& screen,
                         const QSize& own)
{
    std::optional<QRect> over;
    switch (dialog) {
    case SharedDialog::Preferences:
        // Always over a window: the one it was opened from.
        over = windows.prefsFromEditor && windows.editor ? windows.editor : windows.report;
        break;
    case SharedDialog::MessageBox:
        over = windows.report ? windows.report : windows.owner;
        break;
    case SharedDialog::Emailer:
    case SharedDialog::Progress:
    case SharedDialog::Interface:
        over = windows.report ? windows.report : windows.editor;
        break;
    }
    // The preferences, larger than most windows they open over, always open whole on the screen.
    if (over)
        return dialog == SharedDialog::Preferences
                   ? KeptOnScreen(CentredOver(*over, own), own, screen)
                   : CentredOver(*over, own);
    if (dialog == SharedDialog::MessageBox || dialog == SharedDialog::Preferences)
        return CentredOver(screen, own);
    return screen.topLeft();
}

} // namespace rw
