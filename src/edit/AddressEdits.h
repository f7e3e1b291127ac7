// The address dialog's save: an address structure (its multi-line text and its elements) written
// into its row of the active slot, or into a new row.
#pragma once

#include "store/Records.h"

namespace rw {

class RecordStore;
struct ProjectState;

struct AddressSave {
    Row row = 0;          // the row that holds the address now
    bool changed = false; // a new row, or a field that differs from what the row held
};

// Writes `address` into `row`, or appends it when the active slot holds no such row. A new or
// changed address sets the addresses' reload flag and marks the project changed; an address
// saved as it was leaves both alone; an empty address for a row not held writes nothing and
// answers row 0.
AddressSave SaveAddress(RecordStore& store, ProjectState& project, Row row,
                        const AddrRecord& address);

} // namespace rw
