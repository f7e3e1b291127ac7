/*
 * Walks the people of a report branch by branch, then by generation, then in the population's
 * sorted order. BranchIndex first maps root persons to latch numbers; the walk uses it to sort
 * people into buckets and then visits the buckets in order.
 */
#include "report/sections/ReportOrder.h"

#include "report/population/Population.h"

#include <cstdlib>
#include <map>

namespace rw {

BranchIndex::BranchIndex(const Population& population) : pop_(population)
{
    // Latches count from 1. Roots are stored without their sign, and emplace keeps the lowest
    // latch when two share a root.
    for (qint32 k = 1; k <= population.LatchCount(); ++k)
        latchOfRoot_.emplace(std::abs(population.LatchList[size_t(k)].RootIndi), k);
}

qint32 BranchIndex::of(qint32 person) const
{
    const PopulationPerson& p = pop_[person];
    // LatchRoot takes precedence, and ReachedFromRoot counts only when the first is 0 or no known
    // root. The result 0 means no branch.
    for (qint32 root : {p.LatchRoot, p.ReachedFromRoot}) {
        const auto it = latchOfRoot_.find(root);
        if (root != 0 && it != latchOfRoot_.end())
            return it->second;
    }
    return 0;
}

void ForEachBranchPerson(const Population& pop, qint32 first, qint32 last,
                         const std::vector<qint32>& generations,
                         const std::function<bool(qint32, qint32, qint32)>& visit)
{
    first = std::max(first, 1);
    last = std::min(last, pop.LatchCount());
    if (first > last)
        return;
    const BranchIndex branches(pop);
    std::map<std::pair<qint32, qint32>, std::vector<qint32>> buckets;
    for (qint32 p : pop.SortedIndiIndex) {
        if (p < 1 || size_t(p) >= pop.persons.size())
            continue;
        const qint32 latch = branches.of(p);
        if (latch >= first && latch <= last)
            buckets[{latch, pop[p].Generation}].push_back(p);
    }
    for (qint32 latch = first; latch <= last; ++latch) {
        // A latch with a negative root still collects people above, through the unsigned key, but
        // they are not visited.
        if (pop.LatchList[size_t(latch)].RootIndi <= 0)
            continue;
        // Generations run in the caller's order, and people of a generation not listed are passed
        // over. A false from visit ends the whole walk, not just the branch.
        for (qint32 g : generations) {
            const auto it = buckets.find({latch, g});
            if (it == buckets.end())
                continue;
            for (qint32 p : it->second)
                if (!visit(latch, g, p))
                    return;
        }
    }
}

} // namespace rw
