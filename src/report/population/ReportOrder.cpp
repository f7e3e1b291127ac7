#include "report/population/ReportOrder.h"

#include "report/population/Population.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace rw {

BranchIndex::BranchIndex(const Population& population) : pop_(population)
{
    qint32 highest = 0;
    for (qint32 k = 1; k <= population.LatchCount(); ++k)
        highest = std::max(highest, std::abs(population.LatchList[size_t(k)].RootIndi));
    latchOfRoot_.assign(size_t(highest) + 1, 0);
    // A root that heads several rows is written in the first.
    for (qint32 k = population.LatchCount(); k >= 1; --k)
        latchOfRoot_[size_t(std::abs(population.LatchList[size_t(k)].RootIndi))] = k;
    latchOfRoot_[0] = 0;
}

qint32 BranchIndex::of(qint32 person) const
{
    const PopulationPerson& p = pop_[person];
    for (qint32 root : {p.LatchRoot, p.ReachedFromRoot})
        if (root > 0 && size_t(root) < latchOfRoot_.size() && latchOfRoot_[size_t(root)] != 0)
            return latchOfRoot_[size_t(root)];
    return 0;
}

namespace {

// A placed person with its branch and the rank of its generation in the walk's order.
struct Placed {
    qint32 latch;
    qint32 rank;
    qint32 person;
};

// The entries stably ordered by key (0 to keys - 1), by counting.
template <typename Key>
std::vector<Placed> CountingSorted(const std::vector<Placed>& entries, size_t keys, Key key)
{
    std::vector<size_t> start(keys + 1, 0);
    for (const Placed& e : entries)
        ++start[key(e) + 1];
    for (size_t k = 1; k <= keys; ++k)
        start[k] += start[k - 1];
    std::vector<Placed> sorted(entries.size());
    for (const Placed& e : entries)
        sorted[start[key(e)]++] = e;
    return sorted;
}

} // namespace

void ForEachBranchPerson(const Population& pop, qint32 first, qint32 last,
                         const std::vector<qint32>& generations,
                         const std::function<bool(qint32, qint32, qint32)>& visit)
{
    first = std::max(first, 1);
    last = std::min(last, pop.LatchCount());
    if (first > last || generations.empty())
        return;
    // The rank of each generation in the walk's order; generations not walked have none.
    const auto [low, high] = std::minmax_element(generations.begin(), generations.end());
    std::vector<qint32> rankOf(size_t(qint64(*high) - *low + 1), -1);
    for (size_t r = generations.size(); r-- > 0;)
        rankOf[size_t(generations[r] - *low)] = qint32(r);
    const BranchIndex branches(pop);
    std::vector<Placed> entries;
    entries.reserve(pop.SortedIndiIndex.size());
    for (qint32 p : pop.SortedIndiIndex) {
        if (p < 1 || size_t(p) >= pop.persons.size())
            continue;
        const qint32 latch = branches.of(p);
        if (latch < first || latch > last || pop.LatchList[size_t(latch)].RootIndi <= 0)
            continue;
        const qint32 g = pop[p].Generation;
        if (g < *low || g > *high || rankOf[size_t(g - *low)] < 0)
            continue;
        entries.push_back({latch, rankOf[size_t(g - *low)], p});
    }
    // Branch by branch, generation by generation, report order within each: two stable passes.
    entries =
        CountingSorted(entries, generations.size(), [](const Placed& e) { return size_t(e.rank); });
    entries = CountingSorted(entries, size_t(last - first + 1),
                             [first](const Placed& e) { return size_t(e.latch - first); });
    for (const Placed& e : entries)
        if (!visit(e.latch, generations[size_t(e.rank)], e.person))
            return;
}

} // namespace rw
