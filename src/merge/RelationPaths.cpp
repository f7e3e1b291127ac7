/*
 * Walks the family links of one slot outward from a person, naming each step by a letter. One walk
 * goes breadth first and gives each person reached a path of letters; the other takes such a path
 * and returns the people it leads to. Both draw their steps from the same enumeration, so a letter
 * means the same in both directions. Nothing in the slot is changed.
 */
#include "merge/RelationPaths.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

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

// The kind of a child's link to a family, from the child's own links.
qint16 PediOf(const SlotTables& slot, Row child, QStringView familyId)
{
    // Birth is assumed when the child has no link to this family. If several links name it, the
    // last one listed decides.
    qint16 code = 1;
    ForEachListedRow(slot.IndiRecords[child].FamcRows.view(), slot.FamcLinkRecords.count(),
                     [&](Row link) {
                         if (slot.FamcLinkRecords[link].FamilyId.view() == familyId)
                             code = slot.FamcLinkRecords[link].PediCode;
                     });
    return code;
}

// Every step from a person to a relative, as f(the relative's identifier, the step's letter),
// in the order the records list them: parents, then spouses and children family by family.
template <class F> void ForEachStep(const SlotTables& slot, Row person, F&& f)
{
    const Row count = slot.IndiRecords.count();
    const IdIndex& indis = slot.Indexes[size_t(IndexKind::Indi)];
    const IdIndex& families = slot.Indexes[size_t(IndexKind::Fam)];
    const IndiRecord& indi = slot.IndiRecords[person];
    ForEachListedRow(indi.FamcRows.view(), slot.FamcLinkRecords.count(), [&](Row link) {
        const FamcLinkRecord& famc = slot.FamcLinkRecords[link];
        const Row fam = families.find(famc.FamilyId.view());
        if (fam < 1 || fam > slot.FamRecords.count())
            return;
        f(slot.FamRecords[fam].HusbandId.view(), LinkLetter(famc.PediCode, 'A', 'c', 'C'));
        f(slot.FamRecords[fam].WifeId.view(), LinkLetter(famc.PediCode, 'B', 'd', 'D'));
    });
    ForEachListedRow(indi.FamsRows.view(), slot.FamsLinkRecords.count(), [&](Row link) {
        const Row fam = families.find(slot.FamsLinkRecords[link].FamilyId.view());
        if (fam < 1 || fam > slot.FamRecords.count())
            return;
        const FamRecord& family = slot.FamRecords[fam];
        // A person is listed in the family as husband or wife too, so the person's own identifier
        // is skipped here. The identifiers passed on may be empty, when the family has no such
        // spouse, or may name nobody in the slot; the callers look them up and check the row.
        if (family.HusbandId.view() != indi.Id.view())
            f(family.HusbandId.view(), u'J');
        if (family.WifeId.view() != indi.Id.view())
            f(family.WifeId.view(), u'I');
        ForEachListEntry(family.ChildIds.view(), [&](QStringView childId, int) {
            const Row child = indis.find(childId);
            if (child >= 1 && child <= count)
                f(childId, ChildLetter(slot.IndiRecords[child].Sex.view(),
                                       PediOf(slot, child, family.Id.view())));
            return true;
        });
    });
}

} // namespace

std::vector<Row> RowsAlongPath(const SlotTables& slot, Row root, QStringView path)
{
    const Row count = slot.IndiRecords.count();
    if (root < 1 || root > count)
        return {};
    const IdIndex& indis = slot.Indexes[size_t(IndexKind::Indi)];
    // Holds everyone the letters read so far lead to. With father 2 having sons 5 and 7, the path
    // "AT" from 5 goes {5}, {2}, {5, 7}. An empty path runs no step and leaves root alone.
    std::vector<Row> current{root};
    if (path == u"#")
        return current;
    for (const QChar letter : path) {
        std::vector<Row> next;
        for (const Row person : current)
            ForEachStep(slot, person, [&](QStringView id, QChar step) {
                const Row to = step == letter && !id.isEmpty() ? indis.find(id) : 0;
                if (to >= 1 && to <= count)
                    next.push_back(to);
            });
        // The same person can be reached from several people of the last step; sorting removes the
        // repeats and gives the row order that callers are promised.
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        current = std::move(next);
        if (current.empty())
            break;
    }
    return current;
}

std::vector<ReachedPath> RelationPaths(const SlotTables& slot, Row root, int depth)
{
    const Row count = slot.IndiRecords.count();
    if (root < 1 || root > count)
        return {};
    // A walk reaches a few people of a large tree: what it keeps is as small as what it reaches.
    std::vector<ReachedPath> reached{{root, QString()}};
    // The root counts as seen from the start, so no path leads back to it. A first visit wins: a
    // mother reached as "B" is not listed again as "AI" through the father.
    std::unordered_set<Row> seen{root};
    const IdIndex& indis = slot.Indexes[size_t(IndexKind::Indi)];
    // The queue holds positions in reached, not pointers, because reached may move its elements as
    // it grows.
    std::deque<size_t> queue{0};
    size_t current = 0;
    auto reach = [&](QStringView id, QChar letter) {
        const Row to = indis.find(id);
        if (to < 1 || to > count || !seen.insert(to).second)
            return;
        QString path = reached[current].path + letter;
        reached.push_back({to, std::move(path)});
        queue.push_back(reached.size() - 1);
    };
    while (!queue.empty()) {
        current = queue.front();
        queue.pop_front();
        // People at the depth limit stay in the result but are not walked further. A depth of 0
        // therefore yields nobody once the root is removed.
        if (reached[current].path.size() >= depth)
            continue;
        ForEachStep(slot, reached[current].row, reach);
    }
    reached.erase(reached.begin());
    return reached;
}

} // namespace rw
