// The report order of the narrative and the citation walks, checked against the plain reference
// walk: every placed person gathered by branch and generation in ordered buckets.
#include "report/population/ReportOrder.h"
#include "report/population/Population.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace rw {
namespace {

using Visit = std::tuple<qint32, qint32, qint32>; // latch, generation, person

// Scans the rows in order for LatchRoot first and turns to ReachedFromRoot only when no row
// matches it. The absolute value lets a switched-off row, stored as a negative root, still claim
// its people. The lowest row wins when a root is repeated, 0 means no branch, and a negative root
// matches nothing.
qint32 ReferenceBranchOf(const Population& pop, qint32 person)
{
    const PopulationPerson& p = pop[person];
    for (qint32 root : {p.LatchRoot, p.ReachedFromRoot})
        for (qint32 k = 1; root != 0 && k <= pop.LatchCount(); ++k)
            if (std::abs(pop.LatchList[size_t(k)].RootIndi) == root)
                return k;
    return 0;
}

std::vector<Visit> ReferenceWalk(const Population& pop, qint32 first, qint32 last,
                                 const std::vector<qint32>& generations)
{
    std::vector<Visit> visits;
    // Clamping lets callers pass loose bounds: 0 to 99 over 30 branches becomes 1 to 30. A
    // reversed range stays reversed, so nothing is gathered or visited.
    first = std::max(first, 1);
    last = std::min(last, pop.LatchCount());
    std::map<std::pair<qint32, qint32>, std::vector<qint32>> buckets;
    // Appending in index order keeps that order inside each bucket, so persons of one branch and
    // generation come out as SortedIndiIndex lists them.
    for (qint32 p : pop.SortedIndiIndex)
        if (p >= 1 && size_t(p) < pop.persons.size()) {
            const qint32 latch = ReferenceBranchOf(pop, p);
            if (latch >= first && latch <= last)
                buckets[{latch, pop[p].Generation}].push_back(p);
        }
    for (qint32 latch = first; latch <= last; ++latch) {
        // People under a switched-off root were gathered above but are dropped here, not moved to
        // another branch.
        if (pop.LatchList[size_t(latch)].RootIndi <= 0)
            continue;
        // The caller's list sets the order of generations, and a generation missing from it is
        // left out. One that nobody has finds an empty bucket.
        for (qint32 g : generations)
            for (qint32 p : buckets[{latch, g}])
                visits.emplace_back(latch, g, p);
    }
    return visits;
}

std::vector<Visit> Walk(const Population& pop, qint32 first, qint32 last,
                        const std::vector<qint32>& generations, size_t stopAfter = SIZE_MAX)
{
    std::vector<Visit> visits;
    ForEachBranchPerson(pop, first, last, generations, [&](qint32 latch, qint32 g, qint32 p) {
        // The visit is recorded before the limit is tested, so a limit of 10 yields exactly ten
        // visits, the tenth returning false.
        visits.emplace_back(latch, g, p);
        return visits.size() < stopAfter;
    });
    return visits;
}

// Persons spread over branches; some reached from a root that heads no branch (written in the
// branch they were reached from), some under a root switched off, some in no branch at all.
Population Scattered(unsigned seed, qint32 persons, qint32 branches)
{
    // Every value below comes from this one generator, so adding or reordering draws changes the
    // population a seed gives.
    std::mt19937 random(seed);
    Population pop;
    pop.persons.resize(size_t(persons) + 1);
    pop.LatchList.resize(size_t(branches) + 1);
    for (qint32 k = 1; k <= branches; ++k) {
        // Roots may repeat between rows, which exercises the rule that the first row wins.
        const qint32 root = 1 + qint32(random() % unsigned(persons));
        pop.LatchList[size_t(k)].RootIndi = random() % 7 == 0 ? -root : root;
    }
    for (qint32 p = 1; p <= persons; ++p) {
        PopulationPerson& row = pop.persons[size_t(p)];
        // Gives generations -4 to 4, so the order holding only 7 in the first test must visit
        // nobody.
        row.Generation = qint32(random() % 9) - 4;
        const auto someRoot = [&] {
            return std::abs(pop.LatchList[1 + random() % unsigned(branches)].RootIndi);
        };
        // About one person in five gets a number above every person's, 401 to 450 for 400 persons,
        // which no row can hold.
        row.LatchRoot = random() % 5 == 0 ? persons + 1 + qint32(random() % 50) : someRoot();
        row.ReachedFromRoot = random() % 3 == 0 ? 0 : someRoot();
        if (random() % 11 != 0)
            pop.SortedIndiIndex.push_back(p);
    }
    // Shuffled so that index order differs from person number order; a walk going by number would
    // not match.
    std::shuffle(pop.SortedIndiIndex.begin(), pop.SortedIndiIndex.end(), random);
    return pop;
}

TEST(ReportOrderTest, WalkMatchesTheReferenceOverBranchRangesAndGenerationOrders)
{
    const std::vector<std::vector<qint32>> orders = {
        {0, 1, 2, 3, 4, -1, -2, -3, -4}, {-4, -3, -2, -1, 0, 1, 2, 3, 4}, {2, 0, -3}, {7}};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const Population pop = Scattered(seed, 400, 30);
        for (const auto& generations : orders)
            for (const auto& [first, last] : {std::pair{1, 30}, {0, 99}, {5, 9}, {12, 12}}) {
                SCOPED_TRACE(testing::Message()
                             << "seed " << seed << ", branches " << first << "-" << last);
                EXPECT_EQ(Walk(pop, first, last, generations),
                          ReferenceWalk(pop, first, last, generations));
            }
    }
}

TEST(ReportOrderTest, EmptyRangesAndAStoppedWalk)
{
    const Population pop = Scattered(9, 200, 12);
    const std::vector<qint32> generations = {0, 1, -1, 2, -2};
    EXPECT_TRUE(Walk(pop, 8, 3, generations).empty());
    EXPECT_TRUE(Walk(pop, 1, 12, {}).empty());
    const std::vector<Visit> all = ReferenceWalk(pop, 1, 12, generations);
    // Guards the begin() + 10 below and makes sure the stop really cuts the walk short.
    ASSERT_GT(all.size(), 10u);
    const std::vector<Visit> stopped = Walk(pop, 1, 12, generations, 10);
    EXPECT_EQ(stopped, std::vector<Visit>(all.begin(), all.begin() + 10));
}

TEST(ReportOrderTest, BranchIndexTakesTheFirstRowOfARootAndFallsBackToWhereAPersonWasReached)
{
    Population pop;
    pop.persons.resize(8);
    pop.LatchList.resize(4);
    pop.LatchList[1].RootIndi = 2;
    pop.LatchList[2].RootIndi = -5; // switched off: still the branch of those under 5
    pop.LatchList[3].RootIndi = 2;  // a second row of root 2
    pop.persons[3].LatchRoot = 2;
    pop.persons[4].LatchRoot = 6; // heads no branch: written where reached
    pop.persons[4].ReachedFromRoot = 5;
    pop.persons[6].LatchRoot = 6;
    pop.persons[7].LatchRoot = -1; // a placeholder's root
    const BranchIndex branches(pop);
    EXPECT_EQ(branches.of(3), 1);
    // Root 6 matches no row, so root 5 is tried and found in row 2 as -5.
    EXPECT_EQ(branches.of(4), 2);
    EXPECT_EQ(branches.of(6), 0);
    EXPECT_EQ(branches.of(7), 0);
    EXPECT_EQ(branches.of(1), 0);
}

} // namespace
} // namespace rw
