// Change tests of the record dialogs and the report engine's reload flags.
//
// A confirming dialog copies the stored row n into row 0 (the work copy) of the active slot and
// then writes its values into row n. The change test of the table compares the two, empties
// row 0 whether or not anything changed, and answers whether the record changed. Every stored
// field that an edit can change takes part: the comparison walks the record's field list and
// leaves out only the fields the store keeps itself (identity, owner and back references,
// change stamp, preserved lines, held-copy rows; FieldFlag Bookkeeping) and those not stored.
#pragma once

#include "store/RecordTable.h"

namespace rw {

class RecordStore;

// True when row n differs from the work copy in row 0; row 0 is emptied afterwards. A row that is
// not stored answers True and leaves row 0 as it was.
template <class R> bool RecordChanged(RecordTable<R>& table, Row n)
{
    if (!table.holds(n))
        return true;
    const bool changed = !FieldsEqual(table.row0(), table[n], NotStored | Bookkeeping);
    table.row0() = R{};
    return changed;
}

bool PerNameChanged(RecordStore& store, Row n);
bool NoteChanged(RecordStore& store, Row n);
bool SourceChanged(RecordStore& store, Row n);
bool RepoCallChanged(RecordStore& store, Row n);
bool RepoCiteChanged(RecordStore& store, Row n);
bool RepoChanged(RecordStore& store, Row n);
bool AddressChanged(RecordStore& store, Row n);
bool AssocsChanged(RecordStore& store, Row n);
bool CitationChanged(RecordStore& store, Row n);
bool SourceEventsDataChanged(RecordStore& store, Row n);
bool ChangeChanged(RecordStore& store, Row n);
bool SubmitterChanged(RecordStore& store, Row n);

// Raises all twenty reload flags and empties the six changed-record lists.
void InitRTPSChangesFlags(RecordStore& store);
// Empties the cached display dates of the citations, events and source events of the active
// slot, so that they are phrased again in the current interface language.
void ResetPrettyDates(RecordStore& store);

} // namespace rw
