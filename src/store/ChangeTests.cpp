/*
 * Resets the report engine's change lists and flags, and empties cached display dates table by
 * table.
 */
#include "store/ChangeTests.h"

#include "store/RecordStore.h"

namespace rw {

void InitRTPSChangesFlags(RecordStore& store)
{
    ChangeTracking& c = store.changes();
    c.RTPSChangesFlags.fill(true);
    ReportModelBuilt(c);
    // Must follow ReportModelBuilt, which lowers this flag; in the other order the request for a
    // rebuild would be lost.
    c.ReportRebuildNeeded = true;
}

bool ReportModelUpdatable(const ChangeTracking& changes)
{
    return !changes.ReportRebuildNeeded && changes.MediaChangeList.isEmpty();
}

void ReportModelBuilt(ChangeTracking& c)
{
    for (Text* list : {&c.IndiChangeList, &c.FamChangeList, &c.MediaChangeList, &c.NoteChangeList,
                       &c.SourceChangeList, &c.RepoChangeList})
        list->clear();
    c.ReportRebuildNeeded = false;
}

namespace {

template <class R> void ClearDisplayDates(RecordTable<R>& table)
{
    // Starts at 1, so the work copy in row 0 keeps its date.
    for (Row r = 1; r <= table.count(); ++r)
        table[r].DisplayDate.clear();
}

} // namespace

void ResetPrettyDates(RecordStore& store)
{
    ClearDisplayDates(store.active().CiteRecords);
    ClearDisplayDates(store.active().EventRecords);
    ClearDisplayDates(store.active().SourceEventRecords);
}

} // namespace rw
