#include "store/DatedEvents.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

namespace {

// Calls f(row, event) for every dated event of the list. Row 0, the work copy, is no listed
// event; a row past the table's end fails as a subscript error unless damage is passed over.
template <class F>
void ForEachDatedEvent(const SlotTables& t, QStringView eventRows, DamagedEntry damaged, F&& f)
{
    ForEachListEntry(eventRows, [&](QStringView entry, int) {
        const Row row =
            damaged == DamagedEntry::PassedOver ? ListEntryRow(entry) : RowOfEntry(entry);
        if (row == 0 || (damaged == DamagedEntry::PassedOver && !t.EventRecords.holds(row)))
            return true;
        const EventRecord& event = t.EventRecords[row];
        if (!event.Date.isEmpty())
            f(row, event);
        return true;
    });
}

} // namespace

LifeEvents LastDatedBirthDeath(const SlotTables& t, Row indi, DamagedEntry damaged)
{
    LifeEvents life;
    ForEachDatedEvent(t, t.IndiRecords[indi].EventRows.view(), damaged,
                      [&](Row row, const EventRecord& event) {
                          if (event.Tag == u"BIRT")
                              life.birth = row;
                          else if (event.Tag == u"DEAT")
                              life.death = row;
                      });
    return life;
}

Row LastDatedMarriage(const SlotTables& t, Row fam, DamagedEntry damaged)
{
    Row marriage = 0;
    ForEachDatedEvent(t, t.FamRecords[fam].EventRows.view(), damaged,
                      [&](Row row, const EventRecord& event) {
                          if (event.Tag == u"MARR")
                              marriage = row;
                      });
    return marriage;
}

} // namespace rw
