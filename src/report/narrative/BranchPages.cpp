/*
 * Decides which branches share a page and names the pages. BranchPageNames goes through the
 * branches in ascending order and asks LatchHeadingSuppressed whether a branch stays on the
 * current page; that in turn looks back with PrevActiveLatch. All three need the same active test
 * to agree.
 */
#include "report/narrative/BranchPages.h"

#include "report/population/Population.h"

namespace rw {

qint32 PrevActiveLatch(const Population& population, qint32 latch, const LatchActive& active)
{
    for (qint32 k = latch - 1; k >= 1; --k)
        if (population.LatchList[size_t(k)].RootIndi > 0 && active(k))
            return k;
    return 0;
}

// The limits tell the sections apart. With ConnectedLatchCount 3 and LastAssociatedLatch 5,
// single-member branches 5 after 4 and 7 after 6 are suppressed, while 4 after 3 and 6 after 5
// keep their headings.
bool LatchHeadingSuppressed(const Population& population, qint32 latch, const LatchActive& active)
{
    if (latch <= population.ConnectedLatchCount)
        return false;
    const LatchRow& row = population.LatchList[size_t(latch)];
    const qint32 prev = PrevActiveLatch(population, latch, active);
    if (prev < 1 || row.MemberCount != 1)
        return false;
    const LatchRow& before = population.LatchList[size_t(prev)];
    if (before.MemberCount != 1)
        return false;
    if (row.Associated && before.Associated)
        return prev > population.ConnectedLatchCount;
    if (!row.Associated && !before.Associated)
        return prev > population.LastAssociatedLatch;
    return false;
}

std::vector<QString> BranchPageNames(const Population& population, const LatchActive& active)
{
    const qint32 latches = population.LatchCount();
    std::vector<QString> pages(size_t(std::max(latches, 0)) + 1);
    qint32 indirect = 0;
    qint32 unconnected = 0;
    QString current;
    for (qint32 k = 1; k <= latches; ++k) {
        // A skipped branch uses up no number, so page numbers have no gaps.
        if (population.LatchList[size_t(k)].RootIndi <= 0 || !active(k))
            continue;
        if (k == 1)
            current = QStringLiteral("direct.htm");
        else if (k <= population.ConnectedLatchCount)
            current = QStringLiteral("indirect%1.htm").arg(++indirect);
        else if (!LatchHeadingSuppressed(population, k, active) || current.isEmpty())
            current = QStringLiteral("unconnected%1.htm").arg(++unconnected);
        pages[size_t(k)] = current;
    }
    return pages;
}

} // namespace rw
