/*
 * Checks the two text sorts, upwards and downwards, on small tables whose row 0 is a blank
 * placeholder, so the rows to sort count from 1.
 */
#include "core/Sorting.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

TempSort Keys(std::initializer_list<const char*> keys)
{
    // The count is read before the row is added, so the first key gets SortRef "1" in row 1.
    TempSort rows(1);
    for (const char* k : keys)
        rows.push_back({QString::fromLatin1(k), QString::number(rows.size()), {}, {}});
    return rows;
}

QString Order(const TempSort& rows)
{
    QString out;
    for (size_t i = 1; i < rows.size(); ++i)
        out += rows[i].SortKeyText.toLower();
    return out;
}

TEST(QuickSortText, BothWaysWithoutRegardToCase)
{
    const Collator order(QStringLiteral("en_US"));
    TempSort up = Keys({"b", "A", "a", "C"});
    QuickSortText(up, 1, 4, order);
    EXPECT_EQ(Order(up), "aabc");
    TempSort down = Keys({"b", "A", "a", "C"});
    QuickSortTextRev(down, 1, 4, order);
    EXPECT_EQ(Order(down), "cbaa");

    TempSort one = Keys({"b", "a"});
    QuickSortText(one, 1, 1, order);
    EXPECT_EQ(Order(one), "ba");
    // A range that ends before it starts is no error and moves nothing.
    QuickSortText(one, 2, 1, order);
    EXPECT_EQ(Order(one), "ba");
    // The rows travel whole.
    QuickSortText(one, 1, 2, order);
    EXPECT_EQ(one[1].SortRef, "2");
}

} // namespace
