// The place library and the media library of the project slot: every distinct place (with its
// coordinates) and every distinct media file once, in key order, with the records that use it
// and a use count. Both are searched by bisection. The place library keys sort in natural order,
// the media library keys in the locale's order; sort, insert and search use the same order.
#pragma once

#include "store/Records.h"

#include <vector>

namespace rw {

class RecordStore;

// --- Place library ---------------------------------------------------------------------------

// The key of a place: the place upper-cased for data keys, ListSep, latitude, ListSep, longitude.
QString PlaceKey(const RecordStore& store, QStringView place, QStringView latitude,
                 QStringView longitude);

// Adds one use of a place by the record kind + row ("D" event, "O" repository, "S" source
// event). A place text ending in "(latitude, longitude)" with no coordinates given takes them
// from the brackets when both are valid. Nothing happens in slot 1 or when place and
// coordinates are all empty (answer 0). While a GEDCOM file is read the place goes to the
// unsorted import list (answer: the import row of a known key, 0 for a new one); otherwise the
// answer is the library row.
Row AddToPlaceLibrary(RecordStore& store, QString place, QString latitude, QString longitude,
                      QStringView kind, Row row);
// The distinct place texts (place, latitude, longitude as stored) met while the import list
// fills, each with its import row (0 when the text enters nothing). Most places recur many
// times, so each text is keyed and entered once. Clear it whenever the import list is emptied.
class PlaceTextMemo {
public:
    void clear();
    // The import row of p's text, entered (without referrers) the first time the text is met.
    Row entryOf(RecordStore& store, const PlaceDetailRecord& p);

private:
    // One distinct text. It holds the texts itself, so that telling a recurring place needs no
    // visit to the row it was first met in.
    struct Group {
        Text place, latitude, longitude;
        Row entry;
    };
    struct Slot {
        quint32 hash = 0;
        qint32 group = -1; // -1: free
    };
    Row enter(RecordStore& store, const PlaceDetailRecord& p);
    void grow();

    std::vector<Group> groups_;
    std::vector<Slot> slots_; // open addressing; the size a power of two
};
// AddToPlaceLibrary for the place detail of a record being read, with the memo of that read.
void AddImportedPlace(RecordStore& store, PlaceTextMemo& memo, const PlaceDetailRecord& place,
                      QStringView kind, Row row);
// Takes the referrer kind + row out of the entry of key (place, ListSep, latitude, ListSep,
// longitude); the entry goes when its last use goes. A referrer the entry does not list changes
// nothing.
void RemoveFromPlaceLibrary(RecordStore& store, QStringView key, QStringView kind, Row row);
// The row holding the (upper-cased) key, or -r when it is absent and belongs at row r.
Row ChopPlaceLibFor(const RecordStore& store, QStringView key);
// Sorts the import list of a GEDCOM read into the library and empties the list. Stops, with an
// empty library, when the run is cancelled.
void SortPlaceLibrary(RecordStore& store);
// Builds the library afresh from the places of all events, repositories and recorded source
// events of the active slot.
void RecreatePlaceLibrary(RecordStore& store);

// What a rename or a merge of library entries did.
struct PlaceEntryChange {
    Row survivor = 0;               // the library row of the entry that now stands for the place
    bool merged = false;            // the entry went into another one
    Row detailsChanged = 0;         // place detail rows rewritten
    std::vector<QString> rewritten; // the referrers whose place detail was rewritten ("D12")
};
// Renames the entry of a library row to place, latitude and longitude. Every referrer of the
// entry (its event, repository or recorded source event, whatever the case of its text) takes
// the texts of the entry that stands for the place afterwards: the renamed entry in its new
// place, or another entry with the same key, into which the renamed one merges. For the report
// engine the reload flags of the kinds whose places changed are raised and the changed
// repositories join their changed-records list. Nothing changes,
// answer survivor 0, when the row is no entry or the new place, latitude and longitude are all
// empty.
PlaceEntryChange RenamePlaceEntry(RecordStore& store, Row entry, const QString& place,
                                  const QString& latitude, const QString& longitude);
// Merges the entry of row `from` into its neighbour `into` (the row above or below): the use
// counts add up, the referrers join, and the referrers of the removed entry take the survivor's
// texts. Nothing changes when the rows are no neighbours.
PlaceEntryChange MergePlaceEntries(RecordStore& store, Row from, Row into);

// Takes the stray control characters (core/StrayControls.h) out of the place of every library
// entry and out of the place part of its key, the ListSep joins of the key kept, as a project
// load does with the places themselves. Where that changes a key the library is put back in key
// order, and entries whose keys came out alike become one: the entry whose texts needed no
// cleaning stands for the place (else the first), with the uses of all. Answers the number of
// entries cleaned.
Row CleanPlaceLibraryTexts(RecordStore& store);

// --- Media library ---------------------------------------------------------------------------

// The key of a media file path: file name, Chr(8), folder with its trailing separator.
QString MediaFileKey(QStringView path);

// Enters every media record of the active slot. With rebuild the library is emptied first and
// the build yields and stops on Cancel; without, the records are merged into the entries present.
// A cut-out with no file of its own ("M2@5") takes the file and form of its parent object.
void CreateMediaLibrary(RecordStore& store, bool rebuild);
// One more use of media record m by the record kind + row; nothing in slot 1.
void AddToMediaLibrary(RecordStore& store, Row m, QStringView kind, Row row);
// One use fewer; the entry goes with its last use. A referrer not listed changes nothing.
void RemoveFromMediaLibrary(RecordStore& store, Row m, QStringView kind, Row row);
// The row holding the key (any letter case), or -r when it is absent and belongs at row r.
Row ChopMediaLibFor(const RecordStore& store, QStringView key);

} // namespace rw
