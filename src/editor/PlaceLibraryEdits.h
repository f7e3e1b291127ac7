// What the place library window needs of the engine: the searches of its preselection and its
// type-ahead.
#pragma once

#include "store/Records.h"

#include <QString>

namespace rw {

class DisplayContext;
class RecordStore;

// The first library row whose line (the place with its bracketed coordinates) equals line,
// letter case aside; 0 for none.
Row FindPlaceEntry(DisplayContext& d, const QString& line);
// The first library row whose place begins with typed (upper-cased for data keys); 0 for none.
Row FindTypedPlace(const RecordStore& store, const QString& typed);

} // namespace rw
