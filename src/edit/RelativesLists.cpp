/*
 * Builds the entries of the relatives panels from the active tables, one generation at a time.
 * Parent and spouse families come from the individual's link lists, children from the family's id
 * list; the small text functions put names, years, ids and marks together. The two functions for
 * further generations take a list built earlier as input, so feeding their result through the
 * matching step again reaches one generation further. Names and years come through the display
 * context, which also holds the birth and death years while a text is being made.
 */
#include "edit/RelativesLists.h"

#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

namespace {

bool FamilyShown(const SlotTables& t, Row fam)
{
    return t.FamRecords.holds(fam) && !t.FamRecords[fam].Deleted;
}

bool PersonShown(const SlotTables& t, Row indi)
{
    return t.IndiRecords.holds(indi) && !t.IndiRecords[indi].Deleted;
}

QString IdPart(DisplayContext& d, Row fam)
{
    return d.options.ShowIdsMode == IdsForAllReferences
               ? QStringLiteral(" [") + d.active().FamRecords[fam].Id.toString() + u']'
               : QString();
}

QString PartnerName(DisplayContext& d, const Text& id)
{
    // An empty id, or one whose person is missing or deleted, yields an empty name, so a family
    // with one known partner still gets its text.
    const Row row = id.isEmpty() ? 0 : d.store().GetITableInd(id.view());
    return PersonShown(d.active(), row) ? GetName(d, row, IdMode::Never) : QString();
}

// The family rows a list of links names, in the list's order, with the links' positions.
template <class Link, class F>
void ForEachLinkedFamily(DisplayContext& d, QStringView links, const RecordTable<Link>& table,
                         F&& f)
{
    // position counts each entry of the list, even one whose link row is not in the table. f may
    // be handed a family row that does not exist, so the callbacks test it themselves.
    ForEachListEntry(links, [&](QStringView entry, int position) {
        const Row link = ListEntryRow(entry);
        if (table.holds(link))
            f(link, d.store().GetFTableInd(table[link].FamilyId.view()), position);
        return true;
    });
}

} // namespace

QString MarriageYearPart(DisplayContext& d, Row fam, bool mark)
{
    const QString year = GetMarriageYear(d, fam);
    // A year text of 0 is treated like a missing one, so a family never shows (0).
    if (year.isEmpty() || year == u"0")
        return {};
    return QStringLiteral(" (") + (mark ? QString(LRMark) : QString()) + year + u')';
}

QString LifeYearsPart(DisplayContext& d, Row indi, bool mark)
{
    // The call leaves its result in the display context, and birth and death below are references
    // to those fields; a call for another person in between would replace the years being written.
    GetBirtDeatYears(d, indi);
    const QString lrm = mark ? QString(LRMark) : QString();
    const QString& birth = d.BirthYearText;
    const QString& death = d.DeathYearText;
    if (!birth.isEmpty() && !death.isEmpty())
        return QStringLiteral(" (") + lrm + birth + u'-' + death + u')';
    if (!birth.isEmpty())
        return QStringLiteral(" (") + lrm + birth + u')';
    if (!death.isEmpty())
        return QStringLiteral(" (?-") + lrm + death + u')';
    return {};
}

QString PedigreeMarkPart(DisplayContext& d, qint16 pedigree)
{
    const char* mark = nullptr;
    switch (pedigree) {
    case 0:
        mark = "(Adopted)";
        break;
    case 1:
        return {};
    case 2:
        mark = "(Foster)";
        break;
    case 3:
        mark = "(Sealing)";
        break;
    default:
        mark = "(Unknown Relationship)";
        break;
    }
    // The English text is what GuiStr is given to look up, so rewording a mark above also changes
    // the lookup.
    return QStringLiteral("  ") + d.GuiStr(QString::fromLatin1(mark));
}

Row ChildLinkTo(const SlotTables& t, Row indi, Row fam)
{
    if (!t.IndiRecords.holds(indi) || !t.FamRecords.holds(fam))
        return 0;
    const Text& famId = t.FamRecords[fam].Id;
    Row found = 0;
    ForEachListedRow(t.IndiRecords[indi].FamcRows.view(), t.FamcLinkRecords.count(), [&](Row r) {
        // The first matching link wins when a family is linked twice; the callback has no way to
        // end the walk, so the test on found keeps later matches out.
        if (found == 0 && t.FamcLinkRecords[r].FamilyId == famId)
            found = r;
    });
    return found;
}

QString ParentFamilyText(DisplayContext& d, Row fam)
{
    return GetFamName(d, fam, IdMode::Never) + MarriageYearPart(d, fam) + IdPart(d, fam);
}

QString SpouseFamilyText(DisplayContext& d, Row indi, Row fam)
{
    const SlotTables& t = d.active();
    const FamRecord& family = t.FamRecords[fam];
    const Text& id = t.IndiRecords[indi].Id;
    QString names;
    // Partners are matched by id, the husband first. For a person who is neither, names stays
    // empty and just the year and id parts remain; when the other partner is unknown, the name
    // part ends in a bare plus sign.
    if (family.HusbandId == id)
        names = PartnerName(d, family.HusbandId) + QStringLiteral(" + ") +
                PartnerName(d, family.WifeId);
    else if (family.WifeId == id)
        names = PartnerName(d, family.WifeId) + QStringLiteral(" + ") +
                PartnerName(d, family.HusbandId);
    return names + MarriageYearPart(d, fam) + IdPart(d, fam);
}

void FillChildEntry(DisplayContext& d, Row fam, PanelRelative& child)
{
    const SlotTables& t = d.active();
    child.name = GetName(d, child.row, IdMode::ByPreference);
    const Row link = ChildLinkTo(t, child.row, fam);
    // Without a child link to this family the child counts as one by birth: code 1, which
    // PedigreeMarkPart turns into no mark.
    child.pedigree = link ? t.FamcLinkRecords[link].PediCode : qint16(1);
    child.text = child.name + LifeYearsPart(d, child.row) + PedigreeMarkPart(d, child.pedigree);
}

QString GrandFamilyText(DisplayContext& d, Row fam)
{
    return GetFamName(d, fam, IdMode::ByPreference) + MarriageYearPart(d, fam, false);
}

void FillGrandchildEntry(DisplayContext& d, PanelRelative& grandchild)
{
    grandchild.name = GetName(d, grandchild.row, IdMode::ByPreference);
    grandchild.text = grandchild.name + LifeYearsPart(d, grandchild.row, false);
}

namespace {

// The individual's parent (or spouse) families that are there, in the order of its links.
RelativesList LinkedFamilies(DisplayContext& d, Row indi, bool spouses)
{
    RelativesList out;
    const SlotTables& t = d.active();
    if (!PersonShown(t, indi))
        return out;
    const auto add = [&](Row link, Row fam, int position) {
        // A family left out keeps its place in the count: of three links whose second family is
        // deleted, the entries carry positions 1 and 3.
        if (FamilyShown(t, fam))
            out.push_back({fam,
                           link,
                           position,
                           spouses ? SpouseFamilyText(d, indi, fam) : ParentFamilyText(d, fam),
                           {},
                           1});
    };
    const IndiRecord& person = t.IndiRecords[indi];
    if (spouses)
        ForEachLinkedFamily(d, person.FamsRows.view(), t.FamsLinkRecords, add);
    else
        ForEachLinkedFamily(d, person.FamcRows.view(), t.FamcLinkRecords, add);
    return out;
}

} // namespace

RelativesList ParentFamilies(DisplayContext& d, Row indi)
{
    return LinkedFamilies(d, indi, false);
}

RelativesList SpouseFamilies(DisplayContext& d, Row indi)
{
    return LinkedFamilies(d, indi, true);
}

RelativesList FamilyChildren(DisplayContext& d, Row fam)
{
    RelativesList out;
    const SlotTables& t = d.active();
    if (!FamilyShown(t, fam))
        return out;
    ForEachListEntry(t.FamRecords[fam].ChildIds.view(), [&](QStringView id, int position) {
        PanelRelative child;
        // The row is kept whatever the lookup gives, so code that uses this list must test it, as
        // ChildrensChildren does.
        child.row = d.store().GetITableInd(id);
        child.position = position;
        if (PersonShown(t, child.row))
            FillChildEntry(d, fam, child);
        else
            child.name = child.text = id.toString(); // a damaged list shows what it holds
        out.push_back(std::move(child));
        return true;
    });
    return out;
}

RelativesList PartnersParentFamilies(DisplayContext& d, const RelativesList& families)
{
    RelativesList out;
    const SlotTables& t = d.active();
    const auto parentsOf = [&](const Text& partnerId) {
        const Row partner = partnerId.isEmpty() ? 0 : d.store().GetITableInd(partnerId.view());
        if (!PersonShown(t, partner))
            return;
        ForEachLinkedFamily(
            d, t.IndiRecords[partner].FamcRows.view(), t.FamcLinkRecords, [&](Row, Row fam, int) {
                if (!t.FamRecords.holds(fam))
                    return;
                // position numbers this result, not a list in some record: size 0 before the push
                // gives 1. Families are not compared with earlier ones, so one shared by two
                // partners appears twice.
                out.push_back({fam, 0, int(out.size()) + 1, GrandFamilyText(d, fam), {}, 1});
            });
    };
    for (const PanelRelative& f : families) {
        if (!t.FamRecords.holds(f.row))
            continue;
        parentsOf(t.FamRecords[f.row].HusbandId);
        parentsOf(t.FamRecords[f.row].WifeId);
    }
    return out;
}

RelativesList ChildrensChildren(DisplayContext& d, const RelativesList& children)
{
    RelativesList out;
    const SlotTables& t = d.active();
    for (const PanelRelative& c : children) {
        // Entries that FamilyChildren kept for a damaged list are passed over here, as their row
        // leads to no person that can be shown.
        if (!PersonShown(t, c.row))
            continue;
        ForEachLinkedFamily(
            d, t.IndiRecords[c.row].FamsRows.view(), t.FamsLinkRecords, [&](Row, Row fam, int) {
                if (!t.FamRecords.holds(fam))
                    return;
                ForEachListEntry(t.FamRecords[fam].ChildIds.view(), [&](QStringView id, int) {
                    const Row row = d.store().GetITableInd(id);
                    if (PersonShown(t, row)) {
                        PanelRelative& grandchild = out.emplace_back();
                        grandchild.row = row;
                        // The new entry is already in out, so the size itself is the position
                        // counted from 1; PartnersParentFamilies reads the size before its push
                        // and adds 1.
                        grandchild.position = int(out.size());
                        FillGrandchildEntry(d, grandchild);
                    }
                    return true;
                });
            });
    }
    return out;
}

} // namespace rw
