// What the place library window needs of the engine: the library and the place details as they
// stood when the window opened (a library-mode Cancel puts them back), and the searches of its
// preselection and its type-ahead.
#pragma once

#include "store/Records.h"

#include <QString>

#include <vector>

namespace rw {

class DisplayContext;
class RecordStore;

class HeldPlaces {
public:
    // Copies the place library and the place detail rows of the active slot.
    explicit HeldPlaces(RecordStore& store);
    // Puts both back, counts included; the other slot is not touched.
    void restore(RecordStore& store) const;

private:
    std::vector<PlaceLibEntry> library_;     // rows 0 to the count
    std::vector<PlaceDetailRecord> details_; // rows 1 to the count
};

// The first library row whose line (the place with its bracketed coordinates) equals line,
// letter case aside; 0 for none.
Row FindPlaceEntry(DisplayContext& d, const QString& line);
// The first library row whose place begins with typed (upper-cased for data keys); 0 for none.
Row FindTypedPlace(const RecordStore& store, const QString& typed);

} // namespace rw
