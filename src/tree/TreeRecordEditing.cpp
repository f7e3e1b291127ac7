/*
 * Carries out the tree's record operations through RecordEditing and adds the change marks and
 * membership checks around them. New members go through newMember; the three link methods ask
 * mayJoin first and leave the records alone when it refuses. Questions to the user go to the
 * std::function members, each tested before the call because it may be unset.
 */
#include "tree/TreeRecordEditing.h"

#include "edit/RecordEdits.h"
#include "store/FamilyLinks.h"
#include "tree/TreeBoxes.h"

namespace rw {

TreeRecordEditing::TreeRecordEditing(RecordEditing& edits) : edits_(edits) {}

Row TreeRecordEditing::newFamily()
{
    const Row family = edits_.AddFam();
    edits_.SetFamChange(family);
    return family;
}

Row TreeRecordEditing::newMember(NewIndiRole role, Row family)
{
    // AddIndi must come first, as it yields the row to mark. The family is marked too, because it
    // has gained a member.
    const Row person = edits_.AddIndi(role, family);
    edits_.SetIndiChange(person);
    edits_.SetFamChange(family);
    return person;
}

Row TreeRecordEditing::newHusband(Row family)
{
    return newMember(NewIndiRole::Husband, family);
}
Row TreeRecordEditing::newWife(Row family)
{
    return newMember(NewIndiRole::Wife, family);
}
Row TreeRecordEditing::newChild(Row family)
{
    return newMember(NewIndiRole::Child, family);
}

bool TreeRecordEditing::mayJoin(Row person, Row family)
{
    RecordStore& store = edits_.store();
    // The refusal holds even when no handler is set to show it; the caller then just gets false.
    if (!IndiInFam(store, person, family))
        return true;
    if (refused)
        refused(GetRTWVTreeFirstNames(store, person) + u' ' + GetRTWVTreeLastNames(store, person) +
                u' ' + QStringLiteral("is already a family member"));
    return false;
}

bool TreeRecordEditing::linkHusband(Row person, Row family)
{
    if (!mayJoin(person, family))
        return false;
    edits_.AttachHusband(person, family);
    return true;
}

bool TreeRecordEditing::linkWife(Row person, Row family)
{
    if (!mayJoin(person, family))
        return false;
    edits_.AttachWife(person, family);
    return true;
}

bool TreeRecordEditing::linkChild(Row person, Row family)
{
    if (!mayJoin(person, family))
        return false;
    edits_.AttachChild(person, family);
    return true;
}

void TreeRecordEditing::deleteIndividual(Row person)
{
    edits_.DeleteIndi(person);
}
void TreeRecordEditing::deleteFamily(Row family)
{
    edits_.DeleteFam(family);
}

void TreeRecordEditing::setSex(Row person, const QString& sex)
{
    IndiRecord& p = edits_.store().active().IndiRecords[person];
    // Setting the same sex again returns early, so the person is not marked as changed.
    if (p.Sex == sex)
        return;
    p.Sex = sex;
    edits_.SetIndiChange(person);
}

bool TreeRecordEditing::enterNewName(Row person, bool inTreeWindow)
{
    // Without a handler the answer is true, meaning not cancelled; the finders below answer 0 for
    // nothing found.
    return enterName ? enterName(person, inTreeWindow) : true;
}

Row TreeRecordEditing::findIndividual()
{
    return findPerson ? findPerson() : 0;
}
Row TreeRecordEditing::findFamily()
{
    return findFamilyRecord ? findFamilyRecord() : 0;
}
bool TreeRecordEditing::askLinkToFamily()
{
    return askFamily ? askFamily() : false;
}

} // namespace rw
