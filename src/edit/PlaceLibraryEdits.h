// The place library window's edits and searches: new, renamed and merged entries, each marking
// the project changed when it changed the library, and the searches of its preselection and its
// type-ahead.
#pragma once

#include "store/Libraries.h"
#include "store/Records.h"

#include <QString>

namespace rw {

class DisplayContext;
class RecordStore;
struct ProjectState;

// A new entry typed into the window (AddToPlaceLibrary with no referrer); its row, 0 when
// place and coordinates are all empty.
Row AddLibraryPlace(RecordStore& store, ProjectState& project, const QString& place,
                    const QString& latitude, const QString& longitude);
// An entry renamed (RenamePlaceEntry), or merged into its neighbour (MergePlaceEntries).
PlaceEntryChange RenameLibraryPlace(RecordStore& store, ProjectState& project, Row entry,
                                    const QString& place, const QString& latitude,
                                    const QString& longitude);
PlaceEntryChange MergeLibraryPlaces(RecordStore& store, ProjectState& project, Row from, Row into);

// The first library row whose line (the place with its bracketed coordinates) equals line,
// letter case aside; 0 for none.
Row FindPlaceEntry(DisplayContext& d, const QString& line);
// The first library row whose place begins with typed (upper-cased for data keys); 0 for none.
Row FindTypedPlace(const RecordStore& store, const QString& typed);

} // namespace rw
