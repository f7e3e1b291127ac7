/*
 * Applies small edits to person, family and event records of the store's active slot. Row 0 stands
 * for no record, and a row the table does not hold leaves the data as it was. Events hang on a
 * record through its EventRows list, so the marriage and adoption functions walk that list to find
 * theirs. Modified flags are not set here; the results tell the caller what happened.
 */
#include "store/RecordEdits.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

bool StoreSexChoice(RecordStore& store, Row indi, int choice)
{
    static constexpr const char16_t* Codes[] = {u"M", u"F", u""};
    RecordTable<IndiRecord>& people = store.active().IndiRecords;
    // The range check also guards the lookup in Codes, which choice indexes directly.
    if (!people.holds(indi) || choice < ChoiceMale || choice > ChoiceUnknownSex)
        return false;
    IndiRecord& person = people[indi];
    const Text before = person.Sex;
    person.Sex = Codes[choice];
    return !(person.Sex == before);
}

bool StoreMarriedChoice(RecordStore& store, Row fam, int choice)
{
    static constexpr qint16 Status[] = {1, -1, 0};
    RecordTable<FamRecord>& families = store.active().FamRecords;
    if (!families.holds(fam) || choice < ChoiceMarried || choice > ChoiceUnspecified)
        return false;
    FamRecord& family = families[fam];
    if (family.Married == Status[choice])
        return false;
    family.Married = Status[choice];
    return true;
}

qint16 CheckFamMarrEvent(const RecordStore& store, Row fam)
{
    const SlotTables& t = store.active();
    if (!t.FamRecords.holds(fam))
        return 0;
    qint16 says = 0;
    // The callback cannot end the walk, so the test on says keeps the first MARR event when later
    // ones disagree.
    ForEachListedRow(t.FamRecords[fam].EventRows.view(), t.EventRecords.count(), [&](Row e) {
        const EventRecord& event = t.EventRecords[e];
        if (says == 0 && event.Tag == u"MARR")
            says = event.Asserted ? 1 : -1;
    });
    return says;
}

qint16 FollowMarriageEvents(RecordStore& store, Row fam)
{
    // Without a marriage event the stored status stays as the user chose it. The result is the
    // event's answer, not whether the status changed.
    const qint16 says = CheckFamMarrEvent(store, fam);
    if (says != 0)
        StoreMarriedChoice(store, fam, says == 1 ? ChoiceMarried : ChoiceNotMarried);
    return says;
}

Row FindAdoptionEvent(const RecordStore& store, Row indi, QStringView familyId)
{
    const SlotTables& t = store.active();
    if (!t.IndiRecords.holds(indi))
        return 0;
    Row found = 0;
    // List order decides, not the better match: with events for F2, for no family and for F1 in
    // that order, a search for F1 gives the second. Reading through Rare makes no part for events
    // that lack one.
    ForEachListedRow(t.IndiRecords[indi].EventRows.view(), t.EventRecords.count(), [&](Row e) {
        const EventRecord& event = t.EventRecords[e];
        if (found == 0 && event.Tag == u"ADOP" &&
            (event.Rare->FamcId.isEmpty() || event.Rare->FamcId == familyId))
            found = e;
    });
    return found;
}

bool CheckAddEventADOP(RecordStore& store, Row indi, QStringView familyId, bool byHusband,
                       bool byWife)
{
    SlotTables& t = store.active();
    if (!t.IndiRecords.holds(indi))
        return false;
    // The search compares bare ids, so "@F12@" has to become "F12" first; a new event stores that
    // form too.
    QString family = familyId.toString();
    family.remove(u'@');
    IndiRecord& person = t.IndiRecords[indi];
    Row event = FindAdoptionEvent(store, indi, family);
    const bool appended = event == 0;
    if (appended) {
        event = t.EventRecords.append();
        person.EventRows.append(ListEntry(event));
        t.EventRecords[event].Tag = u"ADOP";
        t.EventRecords[event].Rare.edit().FamcId = family;
    }
    EventRecord& adoption = t.EventRecords[event];
    adoption.Rare.edit().AdoptedBy =
        byHusband && !byWife ? u"HUSB" : (byWife && !byHusband ? u"WIFE" : u"BOTH");
    adoption.Asserted = FlagTrue;
    // False also covers an existing event whose values were just overwritten.
    return appended;
}

bool CheckRemoveEventADOP(RecordStore& store, Row indi, QStringView familyId)
{
    SlotTables& t = store.active();
    if (!t.IndiRecords.holds(indi))
        return false;
    IndiRecord& person = t.IndiRecords[indi];
    const Row event = FindAdoptionEvent(store, indi, familyId);
    if (event == 0)
        return false;
    // The row is blanked rather than taken out of the table, so the row numbers held in other
    // lists still fit.
    t.EventRecords[event] = EventRecord{};
    person.EventRows = RemoveFromList(person.EventRows.view(), QString::number(event));
    return true;
}

} // namespace rw
