#include "editor/PlaceLibraryEdits.h"

#include "display/DisplayContext.h"
#include "display/PlaceLabels.h"
#include "store/RecordStore.h"

namespace rw {

HeldPlaces::HeldPlaces(RecordStore& store)
{
    SlotTables& t = store.active();
    library_.reserve(size_t(t.PlaceLibrary.count()) + 1);
    for (Row r = 0; r <= t.PlaceLibrary.count(); ++r)
        library_.push_back(t.PlaceLibrary[r]);
    details_.reserve(size_t(t.PlaceDetailRecords.count()));
    for (Row r = 1; r <= t.PlaceDetailRecords.count(); ++r)
        details_.push_back(t.PlaceDetailRecords[r]);
}

void HeldPlaces::restore(RecordStore& store) const
{
    SlotTables& t = store.active();
    t.PlaceLibrary.clear();
    t.PlaceLibrary[0] = library_.front();
    for (size_t r = 1; r < library_.size(); ++r)
        t.PlaceLibrary.append(library_[r]);
    t.PlaceDetailRecords.resize(Row(details_.size()));
    for (size_t r = 0; r < details_.size(); ++r)
        t.PlaceDetailRecords[Row(r) + 1] = details_[r];
}

Row FindPlaceEntry(DisplayContext& d, const QString& line)
{
    const RecordStore& store = d.store();
    const QString wanted = store.DataUCase(line);
    for (Row r = 1; r <= store.active().PlaceLibrary.count(); ++r)
        if (store.DataUCase(PlaceLibWithCoords(d, r)) == wanted)
            return r;
    return 0;
}

Row FindTypedPlace(const RecordStore& store, const QString& typed)
{
    const LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    for (Row r = 1; r <= library.count(); ++r)
        if (store.DataUCase(library[r].Place.view().left(typed.size())) == typed)
            return r;
    return 0;
}

} // namespace rw
