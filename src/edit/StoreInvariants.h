// The store invariant checker: what every edit of the records must leave true in the active slot.
// The tests run it after each operation; `rwcli check PROJECT` runs it on a saved project.
#pragma once

#include <QString>

#include <vector>

namespace rw {

class RecordStore;

enum class StoreFault {
    OneSidedLink,         // a family names a member whose links do not name it back, or the reverse
    NegativeChildCount,   // a stated number of children below 0
    AdoptionOutOfStep,    // an adopted child link without its ADOP event, or an ADOP event of a
                          // family the individual is no child of
    DeletedReference,     // a field names a deleted record, or one that does not exist
    ReusedIdentifier,     // two records share an identifier, one lies above the kind's highest
                          // number, or the identifier index leads elsewhere
    MissingBackReference, // a reference that its target does not list back
    StaleBackReference,   // a back reference whose referrer no longer refers
};

struct StoreFinding {
    StoreFault fault;
    QString text; // what and where, naming records by identifier and rows by table and number
};

// The name of a fault in the checker's output ("one-sided-link", ...).
QString StoreFaultName(StoreFault fault);

// Every fault in the active slot. The back references are compared with a fresh walk, which is
// entered into the fields and then taken out again, so the store is as it was afterwards.
std::vector<StoreFinding> CheckStoreInvariants(RecordStore& store);

} // namespace rw
