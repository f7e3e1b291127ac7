// The order of a person's spouse families against its reference: neighbours exchanged until none
// is out of order, on lists of single-partner, dated, undated and equally dated families.
#include "report/model/SpouseOrder.h"

#include <gtest/gtest.h>

#include <random>

namespace rw {
namespace {

std::vector<qint32> Nodes(const std::vector<SpouseOrderEntry>& entries)
{
    std::vector<qint32> nodes;
    for (const SpouseOrderEntry& e : entries)
        nodes.push_back(e.node);
    return nodes;
}

TEST(SpouseOrder, TheSortedOrderIsTheOneOfExchangedNeighbours)
{
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const int size = int(random() % 40);
        const bool negative = round % 10 == 0; // a date below 0 now and then
        std::vector<SpouseOrderEntry> entries;
        for (int k = 0; k < size; ++k) {
            const int pick = int(random() % 8);
            const double date = pick == 0 ? 0 : double(random() % 6) - (negative ? 2 : 0);
            entries.push_back({k + 1, date, random() % 4 == 0});
        }
        std::vector<SpouseOrderEntry> sorted = entries, exchanged = entries;
        OrderSpouseEntries(sorted);
        ExchangeSpouseNeighbours(exchanged);
        ASSERT_EQ(Nodes(sorted), Nodes(exchanged)) << "round " << round;
    }
}

} // namespace
} // namespace rw
