// EventDescriptions: the text by which the grids and lists name an event or attribute: the
// standard tags in the interface language ("Birth"), a custom event or attribute by its type
// ("Hunting trip (EVEN)"), any other tag as it stands.
#pragma once

#include "display/DisplayContext.h"

namespace rw {

QString GridEventDesc(DisplayContext& d, Row event);

} // namespace rw
