// Places a shared dialog by the rule of core/DialogPlacement.h over the windows now on the
// screen: the report window "RTPSForm", the editor's "RTWVMain" and the dialog's owner.
#pragma once

#include "core/DialogPlacement.h"

class QWidget;

namespace rw {

// Moves dialog (before it is shown, at its present size) to where it opens.
void PlaceSharedDialog(QWidget& dialog, SharedDialog which, bool prefsFromEditor = false);

} // namespace rw
