// RunTasks: independent tasks of one model load run side by side, for the loads that split
// their work into parts (the cache restore reads blocks of rows, the build makes parts of the
// persons). Internal to the model library.
#pragma once

#include "platform/SideBySide.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace rw {

class RunContext;

// The most threads a model load works with.
inline constexpr unsigned MaxModelThreads = MaxSideBySideThreads;

// The most rows of a part where a load splits rows among its threads (the persons, families and
// notes it builds, the persons and families it collects the index lists from). The threads
// seldom end a round of parts together (persons differ in their events, and a busy machine holds
// threads back): what is left of the last round runs on fewer threads, so parts of a few
// thousand, some rounds of them, keep that short.
inline constexpr qint32 MostRowsPerPart = 4096;

// Runs task(0) to task(count - 1) on up to `threads` threads (0: as many as the machine has, at
// most MaxModelThreads), this one among them, each helper with a text pool of its own that
// expects inputBytes / threads of input (texts made there live on after it, as every pooled
// text does). Tasks are taken in order as threads come free. This thread lets the run's events
// through between its tasks. Stops early, and answers false, when a task answers false or the
// run is cancelled.
bool RunTasks(size_t count, unsigned threads, qint64 inputBytes, RunContext& context,
              const std::function<bool(size_t)>& task);

// Builds task(0) to task(count - 1) side by side as RunTasks does, and hands each built task to
// take(k) on this thread in order, k = 0, 1, ..., as soon as it and every task before it are
// built: this thread takes what is ready and builds the next task when nothing is. Stops early,
// and answers false, when the run is cancelled; the tasks taken by then are a run from the
// first. What a task throws is thrown again here once the helpers have ended.
bool RunTasksInOrder(size_t count, unsigned threads, qint64 inputBytes, RunContext& context,
                     const std::function<void(size_t)>& build,
                     const std::function<void(size_t)>& take);

// The size of parts of at most `most` of `count` rows, as many parts as a whole number of rounds
// over the threads (as RunTasks counts them): 13 parts on 8 threads leave three of them idle
// through the second round, 16 smaller ones do not.
qint32 EvenPartSize(qint32 count, qint32 most, unsigned threads);

// Gives `table` room of exactly `count` rows and fills its row i + 1 with the row rowAt(i) (a
// reference) for i = 0 to count - 1, moving it. The new room is faulted in and the rows are
// moved into it in slices side by side: moving a row hands its texts' blocks over without
// touching their counts, so a row may move on any thread. The rows may be table's own.
//
// After each block of rows a thread has moved it tells moved(rows) there; moved answering false
// stops the filling, and table is then left as it was, the rows moved so far moved out of their
// places. False when it stopped.
template <class Table, class RowAt, class Moved>
bool FillRowsFrom(Table& table, qint32 count, RowAt rowAt, unsigned threads, Moved moved)
{
    constexpr size_t Slices = 32;
    constexpr qint32 Block = 4096;
    if (count < (1 << 16))
        threads = 1; // not worth a thread
    Table rebuilt;
    rebuilt.reserve(count);
    RunAllTasks(Slices, threads, [&](size_t k) { rebuilt.populateRoom(k, Slices); });
    rebuilt.resize(count);
    std::atomic<bool> stopped{false};
    RunAllTasks(Slices, threads, [&](size_t k) {
        const qint32 from = qint32(qint64(count) * qint64(k) / qint64(Slices));
        const qint32 to = qint32(qint64(count) * qint64(k + 1) / qint64(Slices));
        for (qint32 i = from; i < to && !stopped.load(std::memory_order_relaxed);) {
            const qint32 end = std::min(to, i + Block);
            const qint32 block = end - i;
            for (; i < end; ++i)
                rebuilt[i + 1] = std::move(rowAt(i));
            if (!moved(block))
                stopped.store(true, std::memory_order_relaxed);
        }
    });
    if (stopped)
        return false;
    table = std::move(rebuilt);
    return true;
}

template <class Table, class RowAt>
void FillRowsFrom(Table& table, qint32 count, RowAt rowAt, unsigned threads)
{
    FillRowsFrom(table, count, rowAt, threads, [](qint32) { return true; });
}

// Gives `table` room of exactly its rows, with the rows in `order` (the 0-based rows of the
// table, each once) or, with no order, as they are (as FillRowsFrom moves them).
template <class Table>
void RebuildRows(Table& table, const std::vector<qint32>& order, unsigned threads)
{
    FillRowsFrom(
        table, table.count(),
        [&](qint32 i) -> auto& { return table[order.empty() ? i + 1 : order[size_t(i)] + 1]; },
        threads);
}

} // namespace rw
