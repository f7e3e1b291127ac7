// The dialogs of other records as the event editor opens them: the place library window in its
// selection mode behind the place button, the address dialog behind the address button, the
// finder behind the adoptive or sealing family's button and the restriction dialog behind the
// restriction button.
#pragma once

#include "ui/weave/events/EventEditor.h"

namespace rw {

struct EditorWindows;

void AddPlaceDialogs(EventLinkDialogs& links, const EditorWindows& windows, QWidget* mainWindow);

} // namespace rw
