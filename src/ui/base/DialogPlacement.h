// Places a shared dialog by the rule of core/DialogPlacement.h over the windows now on the
// screen: the report window "RTPSForm", the editor's "RTWVMain" and the dialog's owner.
#pragma once

#include "core/DialogPlacement.h"

class QWidget;

namespace rw {

// Moves dialog (before it is shown, at its present size) to where it opens.
void PlaceSharedDialog(QWidget& dialog, SharedDialog which, bool prefsFromEditor = false);

// The width a window needs for the window manager to show its whole title: the title in a
// bold face of the interface font and room for the title bar's icon and buttons.
int TitleBarWidth(const QWidget& window);
// Keeps the window at least that wide, within the screen, so that its title is never shortened:
// when it is shown and whenever its title changes (another language).
void KeepWideForTitle(QWidget& window);

} // namespace rw
