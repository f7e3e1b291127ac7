/*
 * Writes an address into its row or a new one, and raises the reload flag and the project's change
 * mark only when something differs.
 */
#include "edit/AddressEdits.h"

#include "store/ChangeMarks.h"
#include "store/ChangeTests.h"
#include "store/RecordStore.h"

namespace rw {

AddressSave SaveAddress(RecordStore& store, ProjectState& project, Row row,
                        const AddrRecord& address)
{
    RecordTable<AddrRecord>& addresses = store.active().AddrRecords;
    AddressSave saved;
    if (addresses.holds(row)) {
        saved.row = row;
        // This comparison must come before the row is overwritten below, or no change would ever
        // be seen.
        saved.changed = !UserFieldsEqual(std::as_const(addresses)[row], address);
    } else if (UserFieldsEqual(AddrRecord{}, address)) {
        return saved; // an empty new address is no address
    } else {
        saved.row = addresses.append();
        saved.changed = true;
    }
    if (!saved.changed)
        return saved;
    addresses[saved.row] = address;
    store.changes().flag(ChangeKind::Addresses) = true;
    markChanged(project);
    return saved;
}

} // namespace rw
