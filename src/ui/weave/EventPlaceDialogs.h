// The place and address dialogs as the event editor opens them: the place library window in its
// selection mode behind the place button, the address dialog behind the address button.
#pragma once

#include "ui/weave/EventEditor.h"

namespace rw {

struct EditorWindows;

void AddPlaceDialogs(EventLinkDialogs& links, const EditorWindows& windows, QWidget* mainWindow);

} // namespace rw
