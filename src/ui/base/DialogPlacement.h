// Places a shared dialog by the rule of core/DialogPlacement.h over the windows now on the
// screen: the report window "RTPSForm", the editor's "RTWVMain" and the dialog's owner.
#pragma once

#include "core/DialogPlacement.h"

class QAbstractScrollArea;
class QMargins;
class QSize;
class QWidget;

namespace rw {

// Moves dialog (before it is shown, at its present size) to where it opens.
void PlaceSharedDialog(QWidget& dialog, SharedDialog which, bool prefsFromEditor = false);

// The frame the window manager has drawn around the window, as the window reads it now; none
// before it is framed, and none where no manager frames windows.
QMargins ManagedFrame(const QWidget& window);
// Where the window stands with its frame: frameGeometry(), but on a real display as the manager
// has framed the window now (the widget's own reading is refreshed only when the window moves).
QRect WindowFrame(const QWidget& window);
// The frame the window manager gives the window: its own once it is framed, else that of another
// framed window of the program (the same manager draws both), else none (no window manager).
QMargins ExpectedFrame(const QWidget& window);
// The room the window has inside its frame on the screen it opens on.
QSize RoomOnScreen(const QWidget& window);
// What the window's scroll areas hide of what they hold, the largest width and height missing;
// a scroll area of a fixed size scrolls on purpose and is left out.
QSize ScrolledOut(const QWidget& window);
// Gives the window the size its layout asks for, never below what its content needs (its minimum
// size hint) and, as far as the screen it opens on has room for it with its frame, never below
// its size hint either. A size it has already (set by its code or kept from the last run) stays
// where it is larger. What its scroll areas hide counts as content too. Qt's own first sizing
// keeps a window within two thirds of the screen, which cuts a dialog that would fit whole.
void SizeToContent(QWidget& window);
// After its window grew: the scroll area measures anew whether it needs its scroll bars. One whose
// content fits its height to its width keeps both bars once shown, even where it fits whole.
void RemeasureScrollBars(QAbstractScrollArea& scroll);
// The same for each scroll area of the window (not those of windows it owns).
void RemeasureScrollAreas(QWidget& window);
// Moves the window so that its frame lies inside the available area of its screen, as far as it
// fits.
void KeepOnScreen(QWidget& window);
// Moves the window's frame to corner, as far in as the screen's available area needs to hold it.
void PlaceOnScreen(QWidget& window, QPoint corner);
// Moves the window's frame to corner, as move() does once the window manager has framed the
// window. A window not framed yet (hidden, or shown a moment ago), whose place Qt takes as that
// of its inside, is placed by its inside as far in as the expected frame, and once more when the
// frame is known: its frame at corner, whole on the screen.
void MoveFrameTo(QWidget& window, QPoint corner);
// Whether the window waits for its frame to be placed once more.
bool PlacementPending(const QWidget& window);
// After a shown window was resized: on a busy display the manager can answer with an older size,
// which Qt then takes as the window's; the size asked for is asked for again until it stands
// (placement counts as pending meanwhile).
void HoldSizeWhileAnswered(QWidget& window);
// Lets every layout of the widget settle what the last changes asked for, the inner ones too: a
// control whose text changed while it was hidden (keeping its room) widens its frame as well.
// Until then a size hint read from outside is the one of the old texts.
void SettleLayouts(QWidget& widget);
// After its texts changed (another interface language): the window settles its layouts and grows
// to its content (never shrinks), whole on its screen.
void GrowToContent(QWidget& window);

// The width a window needs for the window manager to show its whole title: the title in a
// bold face of the interface font and room for the title bar's icon and buttons.
int TitleBarWidth(const QWidget& window);
// Keeps the window at least that wide, within the screen, so that its title is never shortened:
// when it is shown and whenever its title changes (another language).
void KeepWideForTitle(QWidget& window);

} // namespace rw
