#include "core/Sorting.h"

#include "core/ProgramError.h"

#include <utility>

namespace rw {

namespace {

// The middle of first and last, a half going to the even neighbour (2 for 1 and 4, 4 for 2
// and 5).
qint64 middleRow(qint64 first, qint64 last)
{
    const qint64 sum = first + last;
    const qint64 down = sum / 2;
    if (sum % 2 == 0)
        return down;
    return down % 2 == 0 ? down : down + 1;
}

// One partition pass around a copy of the middle key; both scans stop on keys equal to it.
// Afterwards rows first..high and low..last are the two parts still to sort.
template <typename Compare>
std::pair<qint64, qint64> partition(TempSort& rows, qint64 first, qint64 last,
                                    const Compare& compare)
{
    const QString pivot = rows[middleRow(first, last)].SortKeyText;
    qint64 low = first;
    qint64 high = last;
    while (low <= high) {
        while (compare(rows[low].SortKeyText, pivot) < 0 && low < last)
            ++low;
        while (compare(rows[high].SortKeyText, pivot) > 0 && high > first)
            --high;
        if (low <= high) {
            std::swap(rows[low], rows[high]);
            ++low;
            --high;
        }
    }
    return {low, high};
}

// Sorts the smaller part by recursion and goes on with the larger one in the loop, so the
// depth stays logarithmic whatever the keys. The parts are disjoint, so the order in which
// they are sorted does not change the result.
template <typename Compare>
void quickSort(TempSort& rows, qint64 first, qint64 last, const Compare& compare)
{
    while (first < last) {
        const auto [low, high] = partition(rows, first, last, compare);
        const bool leftSmaller = high - first < last - low;
        if (leftSmaller) {
            if (first < high)
                quickSort(rows, first, high, compare);
            first = low;
        } else {
            if (low < last)
                quickSort(rows, low, last, compare);
            last = high;
        }
    }
}

template <typename Compare>
void sortRows(TempSort& rows, int first, int last, const Compare& compare)
{
    if (first >= last)
        return;
    if (first < 0 || static_cast<size_t>(last) >= rows.size())
        throw ProgramError(SubscriptOutOfRangeError,
                           QStringLiteral("Sort bounds %1 to %2 outside a table of %3 rows")
                               .arg(first)
                               .arg(last)
                               .arg(rows.size()));
    quickSort(rows, first, last, compare);
}

} // namespace

void QuickSortTemp(TempSort& rows, int first, int last, const TextOrder& order)
{
    sortRows(rows, first, last,
             [&order](const QString& a, const QString& b) { return order.CompStr(a, b); });
}

void QuickSortTempLogical(TempSort& rows, int first, int last, const TextOrder& order)
{
    sortRows(rows, first, last,
             [&order](const QString& a, const QString& b) { return order.StrCmpLogical(a, b); });
}

void QuickSortText(TempSort& rows, int first, int last, const Collator& order)
{
    sortRows(rows, first, last, [&order](const QString& a, const QString& b) {
        return order.compareIgnoringCase(a, b);
    });
}

void QuickSortTextRev(TempSort& rows, int first, int last, const Collator& order)
{
    sortRows(rows, first, last, [&order](const QString& a, const QString& b) {
        return order.compareIgnoringCase(b, a);
    });
}

} // namespace rw
