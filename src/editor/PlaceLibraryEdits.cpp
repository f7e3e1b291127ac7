/*
 * Searches the active slot's place library from row 1 upwards, so the lowest matching row wins and
 * 0 is free to mean none.
 */
#include "editor/PlaceLibraryEdits.h"

#include "display/DisplayContext.h"
#include "display/PlaceLabels.h"
#include "store/RecordStore.h"

namespace rw {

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
    // Only the place is upper-cased here, after being cut to the typed length; typed is compared
    // as it comes.
    for (Row r = 1; r <= library.count(); ++r)
        if (store.DataUCase(library[r].Place.view().left(typed.size())) == typed)
            return r;
    return 0;
}

} // namespace rw
