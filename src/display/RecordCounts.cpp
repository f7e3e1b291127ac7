/*
 * Counts an individual's families and children from the link lists, without changing any record.
 * Both counts rest on Separators, and both run inside Trap with 0 as the answer on failure.
 */
#include "display/RecordCounts.h"

#include "display/DisplaySupport_p.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

constexpr const char* Module = "RTWVROUTINES";

// Each entry stands after its own separator, so the separators number the entries and an empty
// list gives 0.
qint16 Separators(QStringView list)
{
    return qint16(list.count(ListSep));
}

qint16 Children(DisplayContext& d, Row indi)
{
    const SlotTables& t = d.active();
    int sum = 0;
    ForEachListEntry(t.IndiRecords[indi].FamsRows.view(), [&](QStringView entry, int) {
        const FamsLinkRecord& link = t.FamsLinkRecords[RowOfEntry(entry)];
        const FamRecord& fam = t.FamRecords[d.store().GetFTableInd(link.FamilyId.view())];
        // Two listed children with a ChildCount of 3 add 3.
        if (!fam.ChildIds.isEmpty())
            sum += std::max<int>(Separators(fam.ChildIds.view()), fam.ChildCount);
        return true;
    });
    // The sum is kept as int so that an excess is caught before the narrowing.
    if (sum > 32767)
        throw ProgramError(OverflowError, QStringLiteral("Overflow"));
    return qint16(sum);
}

} // namespace

qint16 RecordedFamilies(DisplayContext& d, Row indi)
{
    return Trap(
        d.reporter(), Module, "RecordedFamilies", [=] { return QStringList{Arg(indi)}; }, qint16(0),
        [&] { return Separators(d.active().IndiRecords[indi].FamsRows.view()); });
}

qint16 RecordedChildren(DisplayContext& d, Row indi)
{
    return Trap(
        d.reporter(), Module, "RecordedChildren", [=] { return QStringList{Arg(indi)}; }, qint16(0),
        [&] { return Children(d, indi); });
}

} // namespace rw
