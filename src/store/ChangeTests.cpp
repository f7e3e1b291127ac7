#include "store/ChangeTests.h"

#include "store/RecordStore.h"

namespace rw {

bool PerNameChanged(RecordStore& store, Row n)
{
    return RecordChanged(store.active().NameRecords, n);
}
bool NoteChanged(RecordStore& store, Row n)
{
    return RecordChanged(store.active().NoteRecords, n);
}
bool RepoChanged(RecordStore& store, Row n)
{
    return RecordChanged(store.active().RepoRecords, n);
}
bool AddressChanged(RecordStore& store, Row n)
{
    return RecordChanged(store.active().AddrRecords, n);
}
bool CitationChanged(RecordStore& store, Row n)
{
    return RecordChanged(store.active().CiteRecords, n);
}
bool SourceEventsDataChanged(RecordStore& store, Row n)
{
    return RecordChanged(store.active().SourceEventRecords, n);
}
bool SubmitterChanged(RecordStore& store, Row n)
{
    return RecordChanged(store.active().SubmRecords, n);
}

void InitRTPSChangesFlags(RecordStore& store)
{
    ChangeTracking& c = store.changes();
    c.RTPSChangesFlags.fill(true);
    ReportModelBuilt(c);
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
