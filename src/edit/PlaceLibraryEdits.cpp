#include "edit/PlaceLibraryEdits.h"

#include "display/DisplayContext.h"
#include "display/PlaceLabels.h"
#include "store/ChangeMarks.h"
#include "store/RecordStore.h"

namespace rw {

Row AddLibraryPlace(RecordStore& store, ProjectState& project, const QString& place,
                    const QString& latitude, const QString& longitude)
{
    const Row row = AddToPlaceLibrary(store, place, latitude, longitude, {}, 0);
    if (row != 0)
        markChanged(project);
    return row;
}

PlaceEntryChange RenameLibraryPlace(RecordStore& store, ProjectState& project, Row entry,
                                    const QString& place, const QString& latitude,
                                    const QString& longitude)
{
    const PlaceEntryChange change = RenamePlaceEntry(store, entry, place, latitude, longitude);
    if (change.survivor != 0)
        markChanged(project);
    return change;
}

PlaceEntryChange MergeLibraryPlaces(RecordStore& store, ProjectState& project, Row from, Row into)
{
    const PlaceEntryChange change = MergePlaceEntries(store, from, into);
    if (change.survivor != 0)
        markChanged(project);
    return change;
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
