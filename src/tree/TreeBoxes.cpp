/*
 * Fills and queries the numbered boxes of a family tree view from the store's active slot.
 * LoadRTWVTree sizes the table, has FillPartner and FillChild place the people, then runs over all
 * boxes to add names and to hide those left without a person or a vacancy. FillPartner works
 * upwards through FillParents, first for the partner and then for each parent found. The remaining
 * functions read the loaded table or the store, to move between people, families and boxes and to
 * decide which buttons apply. Row 0 stands for nobody throughout.
 */
#include "tree/TreeBoxes.h"

#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

namespace {

// Gives null for a row outside the table as well as for a deleted record, so callers need one test
// for both.
const IndiRecord* PersonAt(const RecordStore& store, Row row)
{
    const SlotTables& t = store.active();
    return t.IndiRecords.holds(row) && !t.IndiRecords[row].Deleted ? &t.IndiRecords[row] : nullptr;
}

const FamRecord* FamilyAt(const RecordStore& store, Row row)
{
    const SlotTables& t = store.active();
    return t.FamRecords.holds(row) && !t.FamRecords[row].Deleted ? &t.FamRecords[row] : nullptr;
}

// Row of a live individual by identifier, 0 for none.
Row PersonRow(const RecordStore& store, QStringView id)
{
    if (id.isEmpty())
        return 0;
    // The row found by identifier goes through PersonAt once more, so a deleted individual also
    // comes out as 0.
    const Row row = store.GetITableInd(id);
    return PersonAt(store, row) ? row : 0;
}

Row FamilyRow(const RecordStore& store, QStringView id)
{
    if (id.isEmpty())
        return 0;
    const Row row = store.GetFTableInd(id);
    return FamilyAt(store, row) ? row : 0;
}

// The link rows of a list, in order, that name a link record.
template <class Link>
std::vector<const Link*> Links(const RecordTable<Link>& links, QStringView rows)
{
    std::vector<const Link*> out;
    ForEachListEntry(rows, [&](QStringView entry, int) {
        const Row row = ListEntryRow(entry);
        // An entry that names no link record is kept as null instead of being skipped. The index
        // in the result thus stays the position in the list, on which SpouseFamPos and ChildFamPos
        // rely.
        out.push_back(links.holds(row) ? &links[row] : nullptr);
        return true;
    });
    return out;
}

Row FamFromSpouseLinks(const RecordStore& store, const IndiRecord& p)
{
    const auto links = Links(store.active().FamsLinkRecords, p.FamsRows.view());
    // Only the first link counts: if it is broken or its family is gone the result is 0, even when
    // a later link would lead to a family.
    return links.empty() || !links.front() ? 0 : FamilyRow(store, links.front()->FamilyId.view());
}

Row FirstChildFamily(const RecordStore& store, Row person)
{
    const IndiRecord* p = PersonAt(store, person);
    if (!p)
        return 0;
    const auto links = Links(store.active().FamcLinkRecords, p->FamcRows.view());
    return links.empty() || !links.front() ? 0 : FamilyRow(store, links.front()->FamilyId.view());
}

// Tells whether the list has an entry at all, not whether the entry leads to a live family;
// FirstChildFamily settles that.
bool HasChildLink(const RecordStore& store, Row person)
{
    const IndiRecord* p = PersonAt(store, person);
    return p && !p->FamcRows.isEmpty();
}

// Fills the parent pair (father box, father box + 1) of the box `child` from the child's first
// parent family; the pair is vacant when the child has no parent family.
void FillParents(FamilyTree& tree, const RecordStore& store, int child, int father)
{
    TreeBox& c = tree[child];
    // Also covers a child box without a person, since HasChildLink is false for row 0.
    if (!HasChildLink(store, c.Person)) {
        tree[father].Vacant = tree[father + 1].Vacant = true;
        return;
    }
    const Row parents = FirstChildFamily(store, c.Person);
    c.ChildFam = parents;
    const FamRecord* fam = FamilyAt(store, parents);
    for (int i = 0; i < 2; ++i) {
        TreeBox& b = tree[father + i];
        // With a link to a missing family, fam is null and both parents become vacant, just as
        // without a link. With one parent known, the other box alone is vacant.
        b.Person = fam ? PersonRow(store, i == 0 ? fam->HusbandId.view() : fam->WifeId.view()) : 0;
        if (b.Person)
            b.SpouseFam = parents;
        else
            b.Vacant = true;
    }
}

// One partner of the couple with his parents and grandparents.
void FillPartner(FamilyTree& tree, const RecordStore& store, int box, QStringView id)
{
    TreeBox& b = tree[box];
    b.Person = PersonRow(store, id);
    if (!b.Person) {
        // The boxes above stay neither filled nor vacant, so the last pass of LoadRTWVTree hides
        // them.
        b.Vacant = true;
        return;
    }
    // TreeFamily must be set before this call: it is stored here and used as a row further down.
    b.SpouseFam = tree.TreeFamily;
    const IndiRecord& p = store.active().IndiRecords[b.Person];
    const auto spouseLinks = Links(store.active().FamsLinkRecords, p.FamsRows.view());
    // At least 1, because the person is a partner in the shown family even if no link of his own
    // says so.
    b.SpouseFamCount = std::max<int>(1, int(spouseLinks.size()));
    // SpouseFamPos is 1 for the first link and stays 0 for a person with fewer than two, or when
    // no link names the shown family.
    if (spouseLinks.size() >= 2) {
        const FamRecord& shown = store.active().FamRecords[tree.TreeFamily];
        for (size_t i = 0; i < spouseLinks.size(); ++i)
            if (spouseLinks[i] && spouseLinks[i]->FamilyId == shown.Id)
                b.SpouseFamPos = int(i) + 1;
    }
    const int parentFather = box == 13 ? 9 : 11;
    FillParents(tree, store, box, parentFather);
    // Parents 9, 10, 11 and 12 have their own parents in the pairs starting at 1, 3, 5 and 7: for
    // 11, 2 * (11 - 9) + 1 = 5. A missing parent is passed over, which leaves that pair to be
    // hidden.
    for (int parent = parentFather; parent <= parentFather + 1; ++parent)
        if (tree[parent].Person)
            FillParents(tree, store, parent, 2 * (parent - 9) + 1);
}

// The family side is set before the person is looked up. A child whose record is missing keeps its
// box number, so the children after it do not move up; the box itself ends up hidden.
void FillChild(FamilyTree& tree, const RecordStore& store, int box, QStringView id)
{
    TreeBox& b = tree[box];
    b.Person = PersonRow(store, id);
    b.ChildFam = tree.TreeFamily;
    b.ChildFamCount = 1;
    b.ChildRelation = 1;
    if (!b.Person)
        return;
    const SlotTables& t = store.active();
    const IndiRecord& p = t.IndiRecords[b.Person];
    const auto childLinks = Links(t.FamcLinkRecords, p.FamcRows.view());
    // Position and count matter only with several parent families. The relation comes from the
    // link to the shown family; when none names it, the default of 1 stays.
    if (childLinks.size() > 1) {
        b.ChildFamCount = int(childLinks.size());
        const Text& shownId = t.FamRecords[tree.TreeFamily].Id;
        for (size_t i = 0; i < childLinks.size(); ++i)
            if (childLinks[i] && childLinks[i]->FamilyId == shownId) {
                b.ChildFamPos = int(i) + 1;
                b.ChildRelation = childLinks[i]->PediCode;
                break;
            }
    } else if (childLinks.size() == 1 && childLinks.front()) {
        b.ChildRelation = childLinks.front()->PediCode;
    }
    b.SpouseFam = FamFromSpouseLinks(store, p);
}

} // namespace

int FamilyTree::boxOf(Row person) const
{
    // Boxes without a person hold row 0, so searching for 0 would otherwise find the first of
    // them.
    if (person < 1)
        return 0;
    for (int b = 1; b <= last(); ++b)
        if (boxes[size_t(b)].Person == person)
            return b;
    return 0;
}

// The sign is dropped, so the couple selection -13 gives the person in box 13. A number outside
// the table gives 0.
Row FamilyTree::personIn(int b) const
{
    const int a = b < 0 ? -b : b;
    return holds(a) ? boxes[size_t(a)].Person : 0;
}

QString RTWVTreeCaption(DisplayContext& d, Row family)
{
    // For family 0 the caption ends after "of" and a space.
    return d.GuiStr(QStringLiteral("Family Tree")) + u' ' + d.GuiStr(QStringLiteral("of")) + u' ' +
           (family > 0 ? GetFamName(d, family, IdMode::Never) : QString());
}

void LoadRTWVTree(FamilyTree& tree, DisplayContext& d, Row family, Row currentIndi)
{
    const RecordStore& store = d.store();
    const FamRecord* fam = FamilyAt(store, family);
    if (!fam)
        family = 0;
    tree.TreeFamily = family;
    tree.caption = RTWVTreeCaption(d, family);
    // Clearing before the resize gives every box its default values again, so no person, flag or
    // drawing geometry survives from the previous family.
    tree.boxes.clear();
    if (fam) {
        std::vector<QStringView> children;
        ForEachListEntry(fam->ChildIds.view(), [&](QStringView id, int) {
            children.push_back(id);
            return true;
        });
        const int n = int(children.size());
        // Sized once, before the filling starts, because the fill functions hold references to
        // boxes that a later resize would invalidate. Three children give 19 elements: children in
        // 15 to 17, the empty box in 18, element 0 unused.
        tree.boxes.resize(size_t(FirstChildBox + n + 1));
        FillPartner(tree, store, 13, fam->HusbandId.view());
        FillPartner(tree, store, 14, fam->WifeId.view());
        for (int i = 0; i < n; ++i)
            FillChild(tree, store, FirstChildBox + i, children[size_t(i)]);
        // Box 15 is then the empty box itself, and it carries the family a new child would belong
        // to.
        if (n == 0)
            tree[FirstChildBox].ChildFam = family;
        tree[FirstChildBox + n].Vacant = true;
    } else if (PersonAt(store, currentIndi)) {
        // Elements 0 to 15: the one person sits in the first child box, and there is no empty box
        // after it. If currentIndi is no live person either, the table stays empty.
        tree.boxes.resize(size_t(FirstChildBox + 1));
        tree[13].Vacant = tree[14].Vacant = true;
        for (int b = 1; b <= 12; ++b)
            tree[b].Hidden = true;
        tree[FirstChildBox].Person = currentIndi;
        tree[FirstChildBox].ChildRelation = 1;
    }
    for (int b = 1; b <= tree.last(); ++b) {
        TreeBox& box = tree[b];
        if (box.Person) {
            const IndiRecord& p = store.active().IndiRecords[box.Person];
            box.FirstNames = GetRTWVTreeFirstNames(store, box.Person);
            box.LastNames = GetRTWVTreeLastNames(store, box.Person);
            box.Sex = p.Sex.toString();
        } else if (!box.Vacant) {
            box.Hidden = true;
        }
    }
    // A couple selection is measured by its box number without the sign. If the last box is now
    // 17, a selection of 18 is cleared, while -13 stays.
    const int selected = tree.TreeSelectedBox < 0 ? -tree.TreeSelectedBox : tree.TreeSelectedBox;
    if (selected > tree.last())
        tree.TreeSelectedBox = 0;
}

namespace {

// The individual's first name, none when the person or the name is missing.
const NameRecord* FirstName(const RecordStore& store, Row person)
{
    const IndiRecord* p = PersonAt(store, person);
    if (!p)
        return nullptr;
    Row nameRow = 0;
    ForEachListEntry(p->NameRows.view(), [&](QStringView entry, int) {
        nameRow = ListEntryRow(entry);
        // Returning false ends the walk after the first entry.
        return false;
    });
    const auto& names = store.active().NameRecords;
    return names.holds(nameRow) ? &names[nameRow] : nullptr;
}

// The parts that are not empty, one space between them.
QString JoinNameParts(std::initializer_list<const Text*> parts)
{
    QString out;
    for (const Text* part : parts) {
        if (!part->isEmpty()) {
            out += part->view();
            out += u' ';
        }
    }
    // Takes off the separator after the last part, along with any blanks that part itself ended
    // in.
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

// Counts entries by the position ForEachListEntry passes, broken links included. A list without
// position n, or a link to a missing family, gives 0.
template <class Link>
Row NthLinkFamily(const RecordStore& store, const RecordTable<Link>& links, QStringView rows, int n)
{
    Row fam = 0;
    ForEachListEntry(rows, [&](QStringView entry, int position) {
        if (position != n)
            return true;
        const Row row = ListEntryRow(entry);
        fam = links.holds(row) ? FamilyRow(store, links[row].FamilyId.view()) : 0;
        return false;
    });
    return fam;
}

} // namespace

QString GetRTWVTreeFirstNames(const RecordStore& store, Row person)
{
    const NameRecord* name = FirstName(store, person);
    return name ? JoinNameParts({&name->Rare->Prefix, &name->Given}) : QString();
}

QString GetRTWVTreeLastNames(const RecordStore& store, Row person)
{
    const NameRecord* name = FirstName(store, person);
    return name ? JoinNameParts({&name->Rare->SurnamePrefix, &name->Surname, &name->Rare->Suffix})
                : QString();
}

Row GetSpFam(const RecordStore& store, const FamilyTree& tree, int box, int n)
{
    const IndiRecord* p = PersonAt(store, tree.personIn(box));
    return p ? NthLinkFamily(store, store.active().FamsLinkRecords, p->FamsRows.view(), n) : 0;
}

Row GetChFam(const RecordStore& store, const FamilyTree& tree, int box, int n)
{
    const IndiRecord* p = PersonAt(store, tree.personIn(box));
    return p ? NthLinkFamily(store, store.active().FamcLinkRecords, p->FamcRows.view(), n) : 0;
}

bool SpouseBoxes(int a, int b)
{
    if (a > 14 || b > 14 || a < 1 || b < 1)
        return false;
    // An odd box pairs with the next, an even one with the one before: 9 and 10 match in either
    // order, 10 and 11 do not.
    return a % 2 == 1 ? b == a + 1 : b == a - 1;
}

Row FamFromIndi(const RecordStore& store, Row person)
{
    const IndiRecord* p = PersonAt(store, person);
    if (!p)
        return 0;
    // The choice depends on whether the spouse list has entries, not on whether they lead
    // anywhere: a broken first spouse link gives 0 and the parent family is not tried.
    if (!p->FamsRows.isEmpty())
        return FamFromSpouseLinks(store, *p);
    return FirstChildFamily(store, person);
}

Row IndiFromFam(const RecordStore& store, Row family)
{
    const FamRecord* f = FamilyAt(store, family);
    if (!f)
        return 0;
    // The first identifier that is filled in decides. If it names a missing person the result is
    // 0, without going on to the wife or the children.
    if (!f->HusbandId.isEmpty())
        return PersonRow(store, f->HusbandId.view());
    if (!f->WifeId.isEmpty())
        return PersonRow(store, f->WifeId.view());
    Row first = 0;
    ForEachListEntry(f->ChildIds.view(), [&](QStringView id, int) {
        first = PersonRow(store, id);
        return false;
    });
    return first;
}

int ChildBoxOf(const FamilyTree& tree, int box)
{
    // Each couple shares one child box: 1 and 2 give 9, 7 and 8 give 12, 9 and 10 give 13, 11 and
    // 12 give 14.
    if (box >= 1 && box <= 12)
        return 9 + (box - 1) / 2;
    if ((box == 13 || box == 14) && tree.last() >= FirstChildBox)
        return FirstChildBox;
    return 0;
}

TreeFrameButtonStates CheckFamTreeFrameButtons(const RecordStore& store, const FamilyTree& tree)
{
    TreeFrameButtonStates on;
    const int selected = tree.TreeSelectedBox;
    // A negative selection means a couple, so it yields no person and leaves the person buttons
    // off.
    const Row person = selected > 0 ? tree.personIn(selected) : 0;
    const SlotTables& t = store.active();
    if (person > 0 && t.IndiRecords.holds(person)) {
        on.indiEdit = on.indiDel = on.indiDetach = true;
        // Grandparents and parents have their spouse family on the screen already.
        on.famAdd = selected == 13 || selected == 14 ||
                    (selected >= FirstChildBox && t.IndiRecords[person].FamsRows.isEmpty());
    }
    on.famEdit = on.famDel = selected < 0;
    return on;
}

} // namespace rw
