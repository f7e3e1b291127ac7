// The checks of families: children linked otherwise than by birth, families with children and
// no parents, families with nobody in them, and partners without a recorded marriage.
#include "checks/CheckSupport_p.h"

#include "display/RecordLabels.h"
#include "store/RefLists.h"

namespace rw {

using namespace checks;

namespace {

// Code 1 has no case of its own: ScanNonBiologicalChildren drops those links before it asks for a
// word, and here 1 would come out as "Unknown", like 5 or a negative code.
QString PedigreeWord(DisplayContext& d, qint16 code)
{
    switch (code) {
    case 0:
        return d.GuiStr(QStringLiteral("Adopted"));
    case 2:
        return d.GuiStr(QStringLiteral("Foster"));
    case 3:
        return d.GuiStr(QStringLiteral("Sealing"));
    default:
        return d.GuiStr(QStringLiteral("Unknown"));
    }
}

// Fills what the family checks have in common. The stored value is left unset;
// ScanUnmarriedPartners adds it to the returned row.
CheckRow FamilyRow(const FamRecord& fam, Row f, const QStringList& cells)
{
    CheckRow row;
    row.table = CheckTable::Family;
    row.record = f;
    row.id = fam.Id.toString();
    row.text = JoinCells(cells);
    return row;
}

} // namespace

// Gives one row for each link, not for each child: an individual adopted into one family and
// fostered in another yields two rows.
std::vector<CheckRow> ScanNonBiologicalChildren(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    // Rows count from 1 and count() is itself a row, hence the <= here and in the other scans.
    for (Row i = 1; i <= t.IndiRecords.count(); ++i) {
        const IndiRecord& indi = t.IndiRecords[i];
        if (indi.Deleted)
            continue;
        ForEachListedRow(indi.FamcRows.view(), t.FamcLinkRecords.count(), [&](Row link) {
            const FamcLinkRecord& l = t.FamcLinkRecords[link];
            if (l.PediCode == 1)
                return;
            // A link to a family that is not there names nothing to go to.
            const Row f = d.store().GetFTableInd(l.FamilyId.view());
            // holds must be asked first, because f is used as an index in the second half of the
            // test.
            if (!t.FamRecords.holds(f) || t.FamRecords[f].Deleted)
                return;
            CheckRow row;
            // The row stands for the link: record is the link's row, id is the child's, and owner
            // is a row of FamRecords. familyOwner has to be set with it, since the names check
            // puts a row of IndiRecords in owner.
            row.table = CheckTable::FamilyLink;
            row.record = link;
            row.id = indi.Id.toString();
            row.owner = f;
            row.familyOwner = true;
            row.stored = QString::number(l.PediCode);
            row.text = JoinCells({GetName(d, i, IdMode::Never), GetFamName(d, f, IdMode::Never),
                                  PedigreeWord(d, l.PediCode)});
            rows.push_back(std::move(row));
        });
    }
    return rows;
}

// Parents are judged by the identifier text alone. A family whose HusbandId still names a deleted
// individual counts as having a parent and is not listed.
std::vector<CheckRow> ScanOrphanFamilies(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    for (Row f = 1; f <= t.FamRecords.count(); ++f) {
        const FamRecord& fam = t.FamRecords[f];
        if (fam.Deleted || !fam.HusbandId.isEmpty() || !fam.WifeId.isEmpty() ||
            fam.ChildIds.isEmpty())
            continue;
        QString firstChild;
        ForEachListEntry(fam.ChildIds.view(), [&](QStringView id, int) {
            firstChild = GetName(d, d.store().GetITableInd(id), IdMode::Never);
            // Returning false ends the walk, so the name is looked up for the first child only.
            return false;
        });
        rows.push_back(FamilyRow(fam, f, {fam.Id.toString(), firstChild}));
    }
    return rows;
}

std::vector<CheckRow> ScanEmptyFamilies(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    for (Row f = 1; f <= t.FamRecords.count(); ++f) {
        const FamRecord& fam = t.FamRecords[f];
        // Differs from the test in ScanOrphanFamilies only in the children, so no family meets
        // both.
        if (fam.Deleted || !fam.HusbandId.isEmpty() || !fam.WifeId.isEmpty() ||
            !fam.ChildIds.isEmpty())
            continue;
        rows.push_back(FamilyRow(fam, f, {fam.Id.toString()}));
    }
    return rows;
}

// Any negative status means not married; the others, such as 0, mean that no record says so. The
// caller has already left out status 1, which would also get the second word.
QString UnmarriedStatusWord(DisplayContext& d, qint16 status)
{
    return status < 0 ? d.GuiStr(QStringLiteral("Not Married"))
                      : d.GuiStr(QStringLiteral("No MARR Record"));
}

std::vector<CheckRow> ScanUnmarriedPartners(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    for (Row f = 1; f <= t.FamRecords.count(); ++f) {
        const FamRecord& fam = t.FamRecords[f];
        if (fam.Deleted || fam.Married == 1)
            continue;
        CheckRow row = FamilyRow(fam, f,
                                 {fam.Id.toString(), GetFamName(d, f, IdMode::Never),
                                  UnmarriedStatusWord(d, fam.Married)});
        // The number is kept beside the translated word in text, so the status can be read without
        // parsing a display string.
        row.stored = QString::number(fam.Married);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace rw
