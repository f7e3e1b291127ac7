/*
 * Turns a finished analysis into the rows and captions the window shows; an unfinished one gives
 * no rows. The two lists are joined by latchRow: SectionGridRows stores it with each section, and
 * that value, not the position in the list, is what MemberGridRows and MembersCaption expect. The
 * captions take the number of rows from the caller and so do not build the lists again.
 */
#include "branches/BranchGrids.h"

#include "branches/BranchAnalysis.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

std::vector<SectionGridRow> SectionGridRows(const BranchAnalysis& analysis, DisplayContext& d)
{
    std::vector<SectionGridRow> rows;
    if (!analysis.completed())
        return rows;
    const Row subject = analysis.subject();
    using K = BranchAnalysis::SectionKind;
    for (qint32 k = 1; k <= analysis.latchCount(); ++k) {
        SectionGridRow row;
        // k is the place in the window's order, and GetLatchRef turns it into the analysis's own
        // section row, which the latch and kind lookups need.
        row.latchRow = analysis.GetLatchRef(k);
        const BranchLatchRow& latch = analysis.latch(row.latchRow);
        const Row root = latch.RootIndi;
        row.members = latch.MemberCount;
        const QString name = GetName(d, root, IdMode::Never);
        const K kind = analysis.kindOf(row.latchRow);
        const Row first = analysis.person(root).FirstSectionRoot;
        if (kind == K::Direct) {
            row.connection = d.GuiStr(QStringLiteral("Direct"));
            row.connectedTo = name;
        } else {
            // A root at offset 2 gets 16 blanks; a negative offset counts as 0.
            row.connectedTo = QString(8 * std::max(0, analysis.GetLatchOffset(root)), u' ') + name;
            switch (kind) {
            case K::Indirect:
                row.connection = d.GuiStr(QStringLiteral("Indirect"));
                // Person 0 leaves the via text empty, which happens here when the section hangs on
                // the subject.
                row.viaPerson = first == subject ? 0 : first;
                break;
            case K::Associates:
                row.connection = d.GuiStr(QStringLiteral("Associates"));
                row.viaPerson = first == subject ? 0 : analysis.BranchAssocNearest(first);
                break;
            default:
                row.connection = d.GuiStr(QStringLiteral("Unconnected"));
                row.viaPerson = first == root ? 0 : first;
                break;
            }
            if (row.viaPerson != 0)
                row.via = GetName(d, row.viaPerson, IdMode::Never);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QString SectionsCaption(const BranchAnalysis& analysis, DisplayContext& d, qsizetype rows)
{
    // The trailing blank and the closing bracket belong to the phrases given to GuiStr, so the
    // code adds only the opening bracket and one blank: 12 rows end in "(12 sections)".
    return d.GuiStr(QStringLiteral("Tree structure for ")) +
           GetName(d, analysis.subject(), IdMode::Never) + QStringLiteral(" (") +
           QString::number(rows) + u' ' + d.GuiStr(QStringLiteral("sections)"));
}

std::vector<MemberGridRow> MemberGridRows(const BranchAnalysis& analysis, DisplayContext& d,
                                          qint32 latchRow)
{
    std::vector<MemberGridRow> rows;
    if (!analysis.completed() || latchRow < 1 || latchRow > analysis.latchCount())
        return rows;
    const Row root = analysis.latch(latchRow).RootIndi;
    const SlotTables& t = d.store().active();
    const Row count = std::min<Row>(analysis.personCount(), t.IndiRecords.count());
    for (Row p = 1; p <= count; ++p) {
        if (analysis.person(p).FirstSectionRoot != root)
            continue;
        MemberGridRow row;
        row.person = p;
        // The years come back in two fields of the shared context, which are used again for the
        // next person, so they are copied straight away.
        GetBirtDeatYears(d, p);
        row.birthYear = d.BirthYearText;
        row.deathYear = d.DeathYearText;
        Row nameRow = 0;
        ForEachListedRow(t.IndiRecords[p].NameRows.view(), t.NameRecords.count(), [&](Row r) {
            // The callback does not end the walk, so the zero test keeps the first listed name and
            // ignores later ones.
            if (nameRow == 0)
                nameRow = r;
        });
        if (nameRow != 0) {
            const NameRecord& n = t.NameRecords[nameRow];
            // Trimming removes the blank an empty outer part leaves: no prefix and the given name
            // "Anna" make " Anna", then "Anna".
            row.firstNames = (n.Rare->Prefix.toString() + u' ' + n.Given.toString()).trimmed();
            row.lastName = (n.Rare->SurnamePrefix.toString() + u' ' + n.Surname.toString() + u' ' +
                            n.Rare->Suffix.toString())
                               .trimmed();
        }
        row.id = t.IndiRecords[p].Id.toString();
        rows.push_back(std::move(row));
    }
    return rows;
}

QString MembersCaption(const BranchAnalysis& analysis, DisplayContext& d, qint32 latchRow,
                       qsizetype rows)
{
    // A row outside the sections gives root 0, and the caption then has no name in it.
    const Row root =
        latchRow >= 1 && latchRow <= analysis.latchCount() ? analysis.latch(latchRow).RootIndi : 0;
    return d.GuiStr(QStringLiteral("Branch connected to ")) +
           (root ? GetName(d, root, IdMode::Never) : QString()) + QStringLiteral(" (") +
           QString::number(rows) + u' ' + d.GuiStr(QStringLiteral("individuals)"));
}

} // namespace rw
