// EventOrder: the events of one individual or family in date order, births first and burials
// last on a day. An event without a usable date keeps its place after the dated event before it.
#pragma once

#include "display/DisplayContext.h"

namespace rw {

// The list of event rows (of the open project, slot 0, whatever slot is active) in date order;
// empty when it lists no event. The caller stores the result as the record's event list, so an
// error gives back the list as it came: a failed sort never unlinks the events.
QString SortRTWVEvents(DisplayContext& d, const QString& eventList);

} // namespace rw
