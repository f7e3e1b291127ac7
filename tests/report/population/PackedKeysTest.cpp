// Packed sort keys against their slow reference: the same fields compared one after the other.
#include "report/population/PackedKeys.h"

#include <gtest/gtest.h>

#include <random>

namespace rw {
namespace {

// Fields of every kind of range: constant, negative, one bit, a full 32-bit range, ranges that
// cross a word boundary; the last field numbers the items, so the order is total.
TEST(PackedKeys, SortLikeTheirFieldsComparedInTurn)
{
    const std::vector<std::vector<std::pair<qint64, qint64>>> layouts = {
        {{0, 0}},
        {{-5, 5}, {7, 7}, {0, 1}},
        {{-2147483648LL, 2147483647LL}, {0, 1000}, {-1, 40000}, {0, 0}, {3, 9}},
        {{0, 2147483647LL}, {-2147483648LL, 0}, {0, 4294967295LL}, {-9, 9}, {0, 1}, {0, 63}},
        {{-2147483648LL, 2147483647LL},
         {-2147483648LL, 2147483647LL},
         {-2147483648LL, 2147483647LL},
         {-2147483648LL, 2147483647LL},
         {-2147483648LL, 2147483647LL},
         {-2147483648LL, 2147483647LL},
         {-2147483648LL, 2147483647LL},
         {-2147483648LL, 2147483647LL},
         {-2147483648LL, 2147483647LL},
         {-2147483648LL, 2147483647LL}},
    };
    std::mt19937_64 random(20261227);
    for (const auto& ranges : layouts) {
        KeyLayout layout;
        for (const auto& [low, high] : ranges)
            layout.addField(low, high);
        const size_t n = 3000;
        layout.addField(0, qint64(n) - 1);
        SCOPED_TRACE(layout.words());
        // Values drawn from a few per field, so that the earlier fields tie often.
        std::vector<std::vector<qint64>> items(n);
        for (size_t i = 0; i < n; ++i) {
            for (const auto& [low, high] : ranges) {
                const quint64 span = quint64(high - low);
                const int pick = int(random() % 4);
                items[i].push_back(pick == 0   ? low
                                   : pick == 1 ? high
                                               : low + qint64(random() % (span + 1) % 5));
            }
            items[i].push_back(qint64(i));
        }
        std::vector<std::vector<qint64>> expected = items;
        std::sort(expected.begin(), expected.end());
        std::vector<std::vector<qint64>> got;
        SortByPackedKeys(
            layout, n,
            [&](size_t i, PackedKey key) {
                for (size_t f = 0; f < items[i].size(); ++f)
                    key.set(f, items[i][f]);
            },
            [&](size_t position, ConstPackedKey key) {
                EXPECT_EQ(position, got.size());
                std::vector<qint64> fields;
                for (size_t f = 0; f < layout.fieldCount(); ++f)
                    fields.push_back(key.get(f));
                got.push_back(fields);
            });
        EXPECT_EQ(got, expected);
    }
}

TEST(PackedKeys, RefuseALayoutWiderThanTheirRoom)
{
    KeyLayout layout;
    for (int f = 0; f < 13; ++f)
        layout.addField(-2147483648LL, 2147483647LL);
    EXPECT_GT(layout.words(), KeyLayout::MaxWords);
    EXPECT_THROW(SortByPackedKeys(
                     layout, 1, [](size_t, PackedKey) {}, [](size_t, ConstPackedKey) {}),
                 std::length_error);
}

} // namespace
} // namespace rw
