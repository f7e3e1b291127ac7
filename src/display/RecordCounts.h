// RecordCounts: what the project records of an individual's marriages and children, for the
// event editor's comparison with the NMR and NCHI values.
#pragma once

#include "display/DisplayContext.h"

namespace rw {

// The entries of the individual's spouse-link list.
qint16 RecordedFamilies(DisplayContext& d, Row indi);
// Over the individual's spouse families: the children each lists, or its stated number of
// children (NCHI) when that is greater; a family that lists no child adds nothing.
qint16 RecordedChildren(DisplayContext& d, Row indi);

} // namespace rw
