// The descriptions of GEDCOM event tags in the interface language ("Birth" for BIRT), for the
// type of events that are kept under the generic tag EVEN.
#pragma once

#include <QString>

namespace rw {

class RunContext;

// The description of a known tag through GuiStr; any other tag comes back unchanged (exact,
// case-sensitive comparison).
QString GetGuiEventDesc(const RunContext& context, const QString& tag);

} // namespace rw
