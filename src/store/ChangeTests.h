// Change tests of the record dialogs and the report engine's reload flags.
//
// A confirming dialog copies the stored row n into row 0 (the work copy) of the active slot and
// then writes its values into row n. The change test of the table compares the two, empties
// row 0 whether or not anything changed, and answers whether the record changed. Every stored
// field that an edit can change takes part: the comparison walks the record's field list and
// leaves out only the fields the store keeps itself (identity, owner and back references,
// change stamp, preserved lines, held-copy rows; FieldFlag Bookkeeping), those not stored and
// the display caches a window fills as it shows the record (DisplayCache), which are no edit.
#pragma once

#include "store/RecordTable.h"

namespace rw {

class RecordStore;
struct ChangeTracking;

// Whether two copies of a record hold the same in every field an edit can change.
template <class R> bool UserFieldsEqual(const R& a, const R& b)
{
    return FieldsEqual(a, b, NotStored | Bookkeeping | DisplayCache);
}

// True when row n differs from the work copy in row 0; row 0 is emptied afterwards. A row that is
// not stored answers True and leaves row 0 as it was.
template <class R> bool RecordChanged(RecordTable<R>& table, Row n)
{
    if (!table.holds(n))
        return true;
    const bool changed = !UserFieldsEqual(table.row0(), table[n]);
    table.row0() = R{};
    return changed;
}

// Raises all twenty reload flags, empties the six changed-record lists and asks for a full
// rebuild of the report model.
void InitRTPSChangesFlags(RecordStore& store);
// Whether a report model built of the project before can be brought up to date by rebuilding
// the individuals and families on the changed lists (notes, sources and repositories are
// rebuilt whole anyway): no full rebuild was asked for and no media record changed, since the
// pictures are placed with the persons who show them.
bool ReportModelUpdatable(const ChangeTracking& changes);
// The report model is up to date with the project: the changed lists are emptied and no full
// rebuild is due.
void ReportModelBuilt(ChangeTracking& changes);
// Empties the cached display dates of the citations, events and source events of the active
// slot, so that they are phrased again in the current interface language.
void ResetPrettyDates(RecordStore& store);

} // namespace rw
