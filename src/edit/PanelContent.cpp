/*
 * Builds what the person and family panels show from the active slot, and keeps it current. The
 * two loaders fill a fresh content struct, deriving each further generation from the list before
 * it. PatchRenamedPerson rewrites loaded content in place after a name change, with the same
 * header and partner fillers as the loaders, and ShowFrameConnects finds where the two panels
 * refer to each other. Records can change on the way: SortPanelEvents may reorder a stored event
 * list, and LoadFamilyPanel may raise a stored number of children.
 */
#include "edit/PanelContent.h"

#include "display/DateDisplay.h"
#include "display/EventDescriptions.h"
#include "display/EventOrder.h"
#include "display/RecordLabels.h"
#include "store/RecordEdits.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <utility>

namespace rw {

namespace {

// Walks the list as it is stored, so a sorted grid needs SortPanelEvents beforehand. The third
// text is the descriptor or, with descriptions off, the place of the event's place detail; it
// stays empty when that row is not held.
std::vector<PanelEvent> Events(DisplayContext& d, QStringView rows, bool descriptions)
{
    std::vector<PanelEvent> out;
    RecordTable<EventRecord>& events = d.active().EventRecords;
    ForEachListedRow(rows, events.count(), [&](Row e) {
        EventRecord& event = events[e];
        QString third = descriptions ? event.Rare->Descriptor.toString() : QString();
        if (!descriptions && d.active().PlaceDetailRecords.holds(event.PlaceRow))
            third = d.active().PlaceDetailRecords[event.PlaceRow].Place.toString();
        out.push_back({e, GridEventDesc(d, e), CachedEventDate(d, event).toString(), third});
    });
    return out;
}

// The name with the restriction's mark; a lock is "locked" exactly.
QString Caption(DisplayContext& d, const QString& name, QStringView restriction)
{
    if (restriction == u"locked")
        return name + u' ' + d.GuiStr(QStringLiteral("(LOCKED)"));
    if (restriction == u"private")
        return name + u' ' + d.GuiStr(QStringLiteral("(PRIVATE)"));
    if (restriction == u"confidential")
        return name + u' ' + d.GuiStr(QStringLiteral("(CONFIDENTIAL)"));
    // Other restriction texts add no mark to the name, though they still set the lastChange
    // marker.
    return name;
}

bool ChangeNotes(DisplayContext& d, qint32 chanRow)
{
    const RecordTable<ChanRecord>& changes = d.active().ChanRecords;
    return changes.holds(chanRow) && !changes[chanRow].NoteRows.isEmpty();
}

} // namespace

// Positions count from 0, and -1 means not listed: person 5 in a family with children 3, 5 and 9
// gives child 1.
PanelConnections ShowFrameConnects(const PersonPanelContent& person,
                                   const FamilyPanelContent& family)
{
    PanelConnections c;
    // Without this test an empty person panel, row 0, would match a family's absent husband or
    // wife, which is also 0.
    if (person.indi == 0 || family.fam == 0)
        return c;
    const auto position = [](const std::vector<PanelRelative>& list, Row row) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].row == row)
                return int(i);
        return -1;
    };
    c.husband = family.husband == person.indi;
    c.wife = family.wife == person.indi;
    c.child = position(family.children, person.indi);
    c.parent = position(person.parents, family.fam);
    c.spouse = position(person.spouses, family.fam);
    return c;
}

bool SortPanelEvents(DisplayContext& d, RecordEditing& edit, Row owner, bool family)
{
    SlotTables& t = d.active();
    Text* events = nullptr;
    if (family && t.FamRecords.holds(owner))
        events = &t.FamRecords[owner].EventRows;
    else if (!family && t.IndiRecords.holds(owner))
        events = &t.IndiRecords[owner].EventRows;
    if (!events || events->isEmpty())
        return false;
    const QString sorted = SortRTWVEvents(d, events->toString());
    // An empty result never replaces a list that has entries, and an order that is already right
    // stops here, so the owner is not marked changed for it.
    if (sorted.isEmpty() || *events == sorted)
        return false;
    *events = sorted;
    family ? edit.SetFamChange(owner) : edit.SetIndiChange(owner);
    return true;
}

namespace {

// Everything of the person panel but its events and lists: the id, the first name's parts, sex,
// lock, caption and markers.
void FillPersonHeader(DisplayContext& d, PersonPanelContent& c)
{
    const SlotTables& t = d.active();
    const IndiRecord& person = t.IndiRecords[c.indi];
    c.id = person.Id.toString();
    // Reset first because PatchRenamedPerson runs this on a filled panel: a person left without
    // names would otherwise keep the old parts.
    c.name = {};
    c.nameRow = 0;
    int names = 0;
    // Runs through the whole list although only the first name is kept, because the count decides
    // the names marker.
    ForEachListedRow(person.NameRows.view(), t.NameRecords.count(), [&](Row r) {
        if (names++ > 0)
            return;
        const NameRecord& n = t.NameRecords[r];
        c.nameRow = r;
        c.name = {n.Rare->Prefix.toString(),   n.Given.toString(),
                  n.Rare->Nickname.toString(), n.Rare->SurnamePrefix.toString(),
                  n.Surname.toString(),        n.Rare->Suffix.toString()};
    });
    // "M" gives 0 and "F" gives 1; an empty or any other code gives 2.
    c.sexChoice = person.Sex == u"M" ? 0 : (person.Sex == u"F" ? 1 : 2);
    c.locked = person.Restriction == u"locked";
    c.caption = Caption(d, GetName(d, c.indi, IdMode::ByPreference), person.Restriction.view());
    PanelMarkers& m = c.markers;
    m.notes = !person.NoteRows.isEmpty();
    m.sources = !person.CiteRows.isEmpty();
    m.media = !person.MediaRows.isEmpty();
    m.events = !person.EventRows.isEmpty();
    m.associates = !person.Rare->AssoRows.isEmpty();
    m.aliases = !person.Rare->AliasIds.isEmpty();
    m.names = names >= 2;
    m.researchers = !person.SubmIds.isEmpty() || !person.Rare->AnciIds.isEmpty() ||
                    !person.Rare->DesiIds.isEmpty();
    // Lit by any restriction text or by notes on the change record; a change record without notes
    // does not light it.
    m.lastChange = !person.Restriction.isEmpty() || ChangeNotes(d, person.ChanRow);
}

// The family panel's partners with their names and labels, and its caption.
void FillFamilyPartners(DisplayContext& d, FamilyPanelContent& c)
{
    const SlotTables& t = d.active();
    const FamRecord& family = t.FamRecords[c.fam];
    // A partner who cannot be found or is deleted becomes row 0 with an empty text, while the
    // family record keeps the identifier.
    const auto partner = [&](const Text& id, Row& row, QString& text) {
        row = id.isEmpty() ? 0 : d.store().GetITableInd(id.view());
        if (!t.IndiRecords.holds(row) || t.IndiRecords[row].Deleted)
            row = 0;
        text = row ? GetName(d, row, IdMode::ByPreference) : QString();
    };
    partner(family.HusbandId, c.husband, c.husbandText);
    partner(family.WifeId, c.wife, c.wifeText);
    const Text husbandSex = c.husband ? t.IndiRecords[c.husband].Sex : Text();
    const Text wifeSex = c.wife ? t.IndiRecords[c.wife].Sex : Text();
    // Husband and Wife appear only when Married is 1 and the two are not of the same known sex.
    // Married 1 with "F" and "F" gives Partner twice, 1 with "M" and an empty sex gives Husband
    // and Wife, and 0 or -1 gives Partner whatever the sexes.
    const bool partners =
        family.Married != 1 || (!family.HusbandId.isEmpty() && !family.WifeId.isEmpty() &&
                                husbandSex == wifeSex && !husbandSex.isEmpty());
    c.husbandLabel = d.GuiStr(partners ? QStringLiteral("Partner") : QStringLiteral("Husband"));
    c.wifeLabel = d.GuiStr(partners ? QStringLiteral("Partner") : QStringLiteral("Wife"));
    c.caption = Caption(d, GetFamName(d, c.fam, IdMode::ByPreference), family.Restriction.view());
}

} // namespace

PersonPanelContent LoadPersonPanel(DisplayContext& d, Row indi, bool descriptions)
{
    PersonPanelContent c;
    SlotTables& t = d.active();
    // A deleted person is treated like a missing one: the content goes back unfilled, and callers
    // can tell by its indi.
    if (!t.IndiRecords.holds(indi) || t.IndiRecords[indi].Deleted)
        return c;
    // Set before the header is filled, since FillPersonHeader finds the person through it.
    c.indi = indi;
    FillPersonHeader(d, c);
    c.events = Events(d, t.IndiRecords[indi].EventRows.view(), descriptions);
    c.parents = ParentFamilies(d, indi);
    c.spouses = SpouseFamilies(d, indi);
    // Works from the parents just listed, and the next line from these grandparents, so the order
    // of the steps matters.
    c.grandparents = PartnersParentFamilies(d, c.parents);
    c.greatGrandparents = PartnersParentFamilies(d, c.grandparents);
    return c;
}

FamilyPanelContent LoadFamilyPanel(DisplayContext& d, Row fam)
{
    FamilyPanelContent c;
    SlotTables& t = d.active();
    if (!t.FamRecords.holds(fam) || t.FamRecords[fam].Deleted)
        return c;
    FamRecord& family = t.FamRecords[fam];
    // FillFamilyPartners indexes the table with this row, so it has to be set first.
    c.fam = fam;
    c.id = family.Id.toString();
    FillFamilyPartners(d, c);
    // Married 1 gives choice 0, -1 gives 1, and anything else gives 2.
    c.marriedChoice = family.Married == 1 ? 0 : (family.Married == -1 ? 1 : 2);
    c.marriedByEvents = CheckFamMarrEvent(d.store(), fam) != 0;
    c.children = FamilyChildren(d, fam);
    c.grandchildren = ChildrensChildren(d, c.children);
    c.greatGrandchildren = ChildrensChildren(d, c.grandchildren);
    const qint32 listed = qint32(c.children.size());
    c.childCount = family.ChildCount;
    // The upper limit keeps the cast to qint16 from overflowing; a longer list leaves the stated
    // number. With 4 children listed, a stated 2 shows 4 and is raised, a stated 0 shows 4 but
    // stays 0 in the record, and a stated 5 stands.
    if (family.ChildCount < listed && listed <= std::numeric_limits<qint16>::max()) {
        c.childCount = qint16(listed);
        // A stated number that the children listed contradict is raised in the record, and
        // said so. With no number stated the record keeps stating none: a count of the
        // children that happen to be entered would claim that they are all the family had.
        c.countCorrected = family.ChildCount != 0;
        // The family is not marked changed here; countCorrected is how the caller learns that the
        // record was altered.
        if (c.countCorrected)
            family.ChildCount = qint16(listed);
    }
    c.locked = family.Restriction == u"locked";
    PanelMarkers& m = c.markers;
    m.notes = !family.NoteRows.isEmpty();
    m.sources = !family.CiteRows.isEmpty();
    m.media = !family.MediaRows.isEmpty();
    m.events = !family.EventRows.isEmpty();
    m.researchers = !family.SubmIds.isEmpty();
    m.lastChange = !family.Restriction.isEmpty() || ChangeNotes(d, family.ChanRow);
    c.events = Events(d, family.EventRows.view(), false);
    return c;
}

// Rewrites only the entries that can show this person's name and reports the positions whose text
// differs. The lists keep their members and order, so someone who joined or left a family needs a
// fresh load. The person and family flags mean that the header or partners were filled again, even
// if the text came out the same.
PanelPatch PatchRenamedPerson(DisplayContext& d, PersonPanelContent& person,
                              FamilyPanelContent& family, Row indi)
{
    PanelPatch patch;
    const SlotTables& t = d.active();
    if (!t.IndiRecords.holds(indi))
        return patch;
    const Text& id = t.IndiRecords[indi].Id;
    const auto hasPartner = [&](Row fam) {
        // An empty identifier must not match, because a family lacking a husband or wife has an
        // empty one there too.
        if (!t.FamRecords.holds(fam) || id.isEmpty())
            return false;
        const FamRecord& f = t.FamRecords[fam];
        return f.HusbandId == id || f.WifeId == id;
    };
    // Each entry that shows the name is written afresh; only those whose text changed count.
    const auto follow = [&](PanelList which, RelativesList& list, auto&& shows, auto&& rewrite) {
        // The old text is kept for comparison because the rewrite works on the entry in place.
        for (size_t i = 0; i < list.size(); ++i) {
            if (!shows(list[i]))
                continue;
            const QString before = list[i].text;
            rewrite(list[i]);
            if (list[i].text != before)
                patch.entries.push_back({which, int(i)});
        }
    };
    // Parent, spouse and grandparent entries hold family rows, so they are affected when the
    // person is a partner there; child and grandchild entries hold the person's own row.
    const auto familyOfPartner = [&](const PanelRelative& e) { return hasPartner(e.row); };
    const auto isThePerson = [&](const PanelRelative& e) { return e.row == indi; };
    const auto grandFamily = [&](PanelRelative& e) { e.text = GrandFamilyText(d, e.row); };
    const auto grandchild = [&](PanelRelative& e) { FillGrandchildEntry(d, e); };
    if (person.indi) {
        if (person.indi == indi) {
            FillPersonHeader(d, person);
            patch.person = true;
        }
        follow(PanelList::Parents, person.parents, familyOfPartner,
               [&](PanelRelative& e) { e.text = ParentFamilyText(d, e.row); });
        follow(PanelList::Spouses, person.spouses, familyOfPartner,
               [&](PanelRelative& e) { e.text = SpouseFamilyText(d, person.indi, e.row); });
        follow(PanelList::Grandparents, person.grandparents, familyOfPartner, grandFamily);
        follow(PanelList::GreatGrandparents, person.greatGrandparents, familyOfPartner,
               grandFamily);
    }
    if (family.fam) {
        if (hasPartner(family.fam)) {
            FillFamilyPartners(d, family);
            patch.family = true;
        }
        follow(PanelList::Children, family.children, isThePerson,
               [&](PanelRelative& e) { FillChildEntry(d, family.fam, e); });
        follow(PanelList::Grandchildren, family.grandchildren, isThePerson, grandchild);
        follow(PanelList::GreatGrandchildren, family.greatGrandchildren, isThePerson, grandchild);
    }
    return patch;
}

// Proposes a surname for a new child: rule 0 takes the father's with its prefix, rule 1 joins both
// parents' through LatinName, and another rule proposes nothing. The remaining parts stay empty.
std::optional<NameParts> NewChildName(DisplayContext& d, Row fam, qint16 rule)
{
    if (rule != 0 && rule != 1)
        return std::nullopt;
    // Without a name for the father there is no proposal, even when the mother has one.
    const Row father = GetHusbandNameRec(d, fam);
    if (father <= 0)
        return std::nullopt;
    NameParts name;
    // Under rule 1 a mother without a name leaves 0 or less here, and the child gets the father's
    // surname as under rule 0.
    const Row mother = rule == 1 ? GetWifeNameRec(d, fam) : 0;
    if (mother > 0) {
        name.surname = LatinName(d, father, mother);
    } else {
        const NameRecord& n = std::as_const(d).active().NameRecords[father];
        name.surnamePrefix = n.Rare->SurnamePrefix.toString();
        name.surname = n.Surname.toString();
    }
    return name;
}

} // namespace rw
