/*
 * Answers family questions by walking an individual's lists of link rows: an entry gives a link
 * row, the link gives a family identifier, and the store's index turns that into a family row.
 * Rows are tested with holds before they are used as subscripts, so a stale entry counts as no
 * match.
 */
#include "store/FamilyLinks.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

namespace {

// Position of the first link row of the list whose FamilyId is familyId.
template <class Link>
int FirstLinkTo(const RecordTable<Link>& links, QStringView rows, QStringView familyId)
{
    // Positions start at 1, so 0 can mean both "not found" and "keep walking".
    int found = 0;
    ForEachListEntry(rows, [&](QStringView entry, int position) {
        const Row row = ListEntryRow(entry);
        if (links.holds(row) && links[row].FamilyId == familyId)
            found = position;
        return found == 0;
    });
    return found;
}

// Family row of the link named by the first entry of a link-row list.
template <class Link>
Row FamilyOfLink(const RecordStore& store, const RecordTable<Link>& links, QStringView entry)
{
    const Row row = ListEntryRow(entry);
    return links.holds(row) ? store.GetFTableInd(links[row].FamilyId.view()) : 0;
}

} // namespace

qint32 IsLinkedChild(const RecordStore& store, QStringView familyId, QStringView famcRows)
{
    return FirstLinkTo(store.active().FamcLinkRecords, famcRows, familyId);
}

bool IndiInFam(const RecordStore& store, Row indi, Row fam)
{
    const SlotTables& t = store.active();
    if (!t.IndiRecords.holds(indi) || !t.FamRecords.holds(fam))
        return false;
    const IndiRecord& person = t.IndiRecords[indi];
    const FamRecord& family = t.FamRecords[fam];
    // Spouses are matched on the family's record, but a child on the person's own link rows; the
    // family's ChildIds are not consulted.
    if (family.HusbandId == person.Id || family.WifeId == person.Id)
        return true;
    return IsLinkedChild(store, family.Id.view(), person.FamcRows.view()) > 0;
}

Row GetFirstParentFam(const RecordStore& store, Row indi)
{
    const SlotTables& t = store.active();
    if (!t.IndiRecords.holds(indi))
        return 0;
    Row fam = 0;
    ForEachListEntry(t.IndiRecords[indi].FamcRows.view(), [&](QStringView entry, int) {
        fam = FamilyOfLink(store, t.FamcLinkRecords, entry);
        // Stops after one entry even when it gave 0, so a broken first link is not made up for by
        // the second.
        return false;
    });
    return fam;
}

Row GetFirstSpouseFam(const RecordStore& store, Row indi, int choice)
{
    const SlotTables& t = store.active();
    if (!t.IndiRecords.holds(indi))
        return 0;
    const QStringView rows = t.IndiRecords[indi].FamsRows.view();
    Row first = 0;
    Row withChildren = 0;
    bool firstSeen = false;
    ForEachListEntry(rows, [&](QStringView entry, int) {
        const Row fam = FamilyOfLink(store, t.FamsLinkRecords, entry);
        // first may itself be 0, so a separate flag marks the first entry as seen; otherwise a
        // later family could take its place.
        if (!firstSeen) {
            first = fam;
            firstSeen = true;
            if (choice == 0)
                return false;
        }
        // The first family is tested too. With childless 12 before 15, which has children, choice
        // 0 gives 12 and choice 1 gives 15.
        if (t.FamRecords.holds(fam) && !t.FamRecords[fam].ChildIds.isEmpty()) {
            withChildren = fam;
            return false;
        }
        return true;
    });
    return withChildren ? withChildren : first;
}

} // namespace rw
