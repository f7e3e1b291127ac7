#include "merge/RelationPaths.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <deque>

namespace rw {

namespace {

// The letter of a step by link kind: birth, foster, or another non-birth link.
QChar LinkLetter(qint16 pediCode, char birth, char foster, char other)
{
    if (pediCode == 1 || pediCode == 4)
        return QChar::fromLatin1(birth);
    if (pediCode == 2)
        return QChar::fromLatin1(foster);
    return QChar::fromLatin1(other);
}

QChar ChildLetter(QStringView sex, qint16 pediCode)
{
    if (sex == u"M")
        return LinkLetter(pediCode, 'T', 'x', 'X');
    if (sex == u"F")
        return LinkLetter(pediCode, 'V', 'y', 'Y');
    return LinkLetter(pediCode, 'W', 'z', 'Z');
}

} // namespace

std::vector<QString> RelationPaths(const SlotTables& slot, Row root, int depth)
{
    const Row count = slot.IndiRecords.count();
    std::vector<QString> paths(size_t(count) + 1);
    if (root < 1 || root > count)
        return paths;
    std::vector<char> seen(size_t(count) + 1, 0);
    const IdIndex& indis = slot.Indexes[size_t(IndexKind::Indi)];
    const IdIndex& families = slot.Indexes[size_t(IndexKind::Fam)];
    std::deque<Row> queue{root};
    seen[size_t(root)] = 1;
    auto reach = [&](Row from, QStringView id, QChar letter) {
        const Row to = indis.find(id);
        if (to < 1 || to > count || seen[size_t(to)])
            return;
        seen[size_t(to)] = 1;
        paths[size_t(to)] = paths[size_t(from)] + letter;
        queue.push_back(to);
    };
    // The kind of a child's link to a family, from the child's own links.
    auto pediOf = [&](Row child, QStringView familyId) {
        qint16 code = 1;
        ForEachListedRow(slot.IndiRecords[child].FamcRows.view(), slot.FamcLinkRecords.count(),
                         [&](Row link) {
                             if (slot.FamcLinkRecords[link].FamilyId.view() == familyId)
                                 code = slot.FamcLinkRecords[link].PediCode;
                         });
        return code;
    };
    while (!queue.empty()) {
        const Row person = queue.front();
        queue.pop_front();
        if (paths[size_t(person)].size() >= depth)
            continue;
        const IndiRecord& indi = slot.IndiRecords[person];
        ForEachListedRow(indi.FamcRows.view(), slot.FamcLinkRecords.count(), [&](Row link) {
            const FamcLinkRecord& famc = slot.FamcLinkRecords[link];
            const Row fam = families.find(famc.FamilyId.view());
            if (fam < 1 || fam > slot.FamRecords.count())
                return;
            reach(person, slot.FamRecords[fam].HusbandId.view(),
                  LinkLetter(famc.PediCode, 'A', 'c', 'C'));
            reach(person, slot.FamRecords[fam].WifeId.view(),
                  LinkLetter(famc.PediCode, 'B', 'd', 'D'));
        });
        ForEachListedRow(indi.FamsRows.view(), slot.FamsLinkRecords.count(), [&](Row link) {
            const Row fam = families.find(slot.FamsLinkRecords[link].FamilyId.view());
            if (fam < 1 || fam > slot.FamRecords.count())
                return;
            const FamRecord& family = slot.FamRecords[fam];
            if (family.HusbandId.view() != indi.Id.view())
                reach(person, family.HusbandId.view(), u'J');
            if (family.WifeId.view() != indi.Id.view())
                reach(person, family.WifeId.view(), u'I');
            ForEachListEntry(family.ChildIds.view(), [&](QStringView childId, int) {
                const Row child = indis.find(childId);
                if (child >= 1 && child <= count && !seen[size_t(child)])
                    reach(person, childId,
                          ChildLetter(slot.IndiRecords[child].Sex.view(),
                                      pediOf(child, family.Id.view())));
                return true;
            });
        });
    }
    return paths;
}

} // namespace rw
