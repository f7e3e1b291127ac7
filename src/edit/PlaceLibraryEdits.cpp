/*
 * Applies the place library window's changes through the store's own library functions and carries
 * their effects outward. A rename or merge first rewrites the library, then hands back the
 * referrers it rewrote. Each of those leads to the record that keeps a change date, if need be
 * through its chain of owners, and that record is stamped. The project is marked changed only when
 * the store reports a row. The two searches walk the library from row 1 and change nothing.
 */
#include "edit/PlaceLibraryEdits.h"

#include "display/DisplayContext.h"
#include "display/PlaceLabels.h"
#include "edit/RecordEdits.h"
#include "store/ChangeMarks.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "store/References.h"

#include <QDateTime>

namespace rw {

namespace {

// Stamps the change record of the record that holds row of the table `letter`: the record
// itself when it keeps one, else the holder of its first owner (an event's individual or
// family, a recorded event's source). A private source keeps none.
void StampHolder(RecordStore& store, char16_t letter, Row row, const QDateTime& when, int depth = 0)
{
    // The lambda is compiled once for each table type, so the two requires tests below choose by
    // the fields that the record type has. The depth limit ends the climb if owner entries should
    // ever lead round in a circle.
    withLetteredTable(store.active(), letter, [&](auto& table) {
        if (!std::as_const(table).holds(row) || depth > 8)
            return;
        if constexpr (requires { table[row].ChanRow; }) {
            if (!std::as_const(table)[row].Id.view().contains(ListSep))
                StampChangeRecord(store, table[row].ChanRow, letter, row, when);
        } else if constexpr (requires { table[row].Owner; }) {
            const QStringView owners = std::as_const(table)[row].Owner.view();
            // The shortest usable owner list is a separator, a letter and one digit.
            if (owners.size() < 3 || owners[0] != ListSep)
                return;
            // Written with | as the separator, the list |X12|Y3 has its second separator at 4, so
            // the entry is X12: letter X, row 12. With a single owner, end is -1 and the rest of
            // the list is taken.
            const qsizetype end = owners.indexOf(ListSep, 1);
            const QStringView entry = owners.mid(1, end < 0 ? -1 : end - 1);
            StampHolder(store, entry[0].unicode(), ListEntryRow(entry.mid(1)), when, depth + 1);
        }
    });
}

// The records whose places a rename or a merge rewrote have changed.
void StampRewritten(RecordStore& store, const PlaceEntryChange& change)
{
    // The time is read once, so all records rewritten by the same change carry the same stamp.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString& referrer : change.rewritten)
        if (referrer.size() >= 2)
            StampHolder(store, referrer[0].unicode(), ListEntryRow(QStringView(referrer).mid(1)),
                        now);
}

} // namespace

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
    StampRewritten(store, change);
    if (change.survivor != 0)
        markChanged(project);
    return change;
}

PlaceEntryChange MergeLibraryPlaces(RecordStore& store, ProjectState& project, Row from, Row into)
{
    const PlaceEntryChange change = MergePlaceEntries(store, from, into);
    StampRewritten(store, change);
    if (change.survivor != 0)
        markChanged(project);
    return change;
}

Row FindPlaceEntry(DisplayContext& d, const QString& line)
{
    const RecordStore& store = d.store();
    // Both sides go through DataUCase; the wanted line is converted once, ahead of the loop.
    const QString wanted = store.DataUCase(line);
    for (Row r = 1; r <= store.active().PlaceLibrary.count(); ++r)
        if (store.DataUCase(PlaceLibWithCoords(d, r)) == wanted)
            return r;
    return 0;
}

Row FindTypedPlace(const RecordStore& store, const QString& typed)
{
    const LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    // Only the library's side is upper-cased here, so typed must already have gone through the
    // same conversion or nothing with letters will match.
    for (Row r = 1; r <= library.count(); ++r)
        if (store.DataUCase(library[r].Place.view().left(typed.size())) == typed)
            return r;
    return 0;
}

} // namespace rw
