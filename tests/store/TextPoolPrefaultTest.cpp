// The text pool's workers that fault in chunks ahead, and record tables whose row chunks come
// from a pool.
#include "StoreFixture.h"
#include "store/RecordTable.h"
#include "store/TextPool.h"

#include "support/ThreadCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace rw {
namespace {

using testing::ThreadCount;
using testing::ThreadCountSettlingAt;

std::uintptr_t ChunkOf(const void* at)
{
    return reinterpret_cast<std::uintptr_t>(at) & ~(std::uintptr_t(TextPool::ChunkBytes) - 1);
}

bool Mapped(std::uintptr_t address)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return msync(reinterpret_cast<void*>(address & ~(page - 1)), page, MS_ASYNC) == 0;
}

QString Named(int i)
{
    return QStringLiteral("Person %1 Ærø").arg(i) + QString(i % 41, QChar(u'n'));
}

TEST(TextPoolPrefault, OnlyALargeFillStartsTheWorkersAndThePoolsEndJoinsThem)
{
    // A load says what it expects, or not; a wrong guess either way changes no text. The read
    // of a large file fills chunks faster than one worker faults them in: it has two.
    struct Case {
        std::int64_t expectedInput; // bytes; -1 for a load that says nothing
        bool workerAtOnce;
        int workers;
    };
    for (const auto [expectedInput, workerAtOnce, workers] :
         {Case{-1, false, 1}, Case{0, false, 1}, Case{512 * 1024, false, 1},
          Case{std::int64_t(20) << 20, true, 1}, Case{std::int64_t(230) << 20, true, 2}}) {
        SCOPED_TRACE(expectedInput);
        std::vector<Text> texts;
        int threadsWorking = 0;
        {
            TextPool pool;
            if (expectedInput >= 0)
                pool.expectInput(expectedInput);
            EXPECT_EQ(pool.prefaulting(), workerAtOnce)
                << "a big load has the worker from the start";
            for (int i = 0; i < 1000; ++i)
                texts.emplace_back(Named(i));
            EXPECT_EQ(pool.prefaulting(), workerAtOnce) << "a small load starts no thread";
            std::set<std::uintptr_t> chunks;
            for (int i = 1000; chunks.size() < 8; ++i) {
                texts.emplace_back(Named(i));
                chunks.insert(ChunkOf(texts.back().view().utf16()));
            }
            EXPECT_TRUE(pool.prefaulting());
            threadsWorking = ThreadCount();
        }
        EXPECT_EQ(ThreadCountSettlingAt(threadsWorking - workers), threadsWorking - workers)
            << "the pool's end joins its workers";
        for (std::size_t i = 0; i < texts.size(); ++i)
            ASSERT_EQ(texts[i], Named(int(i))) << i;
    }
}

TEST(TextPoolPrefault, ABigLoadThatStaysSmallKeepsItsTextsAndGivesBackTheReadyChunks)
{
    std::vector<Text> texts;
    int threadsWorking = 0;
    {
        TextPool pool;
        pool.expectInput(std::int64_t(1) << 30);
        for (int i = 0; i < 1000; ++i)
            texts.emplace_back(Named(i));
        threadsWorking = ThreadCount();
    }
    EXPECT_EQ(ThreadCountSettlingAt(threadsWorking - 2), threadsWorking - 2) << "both workers end";
    const std::uintptr_t chunk = ChunkOf(texts.front().view().utf16());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(texts[i], Named(int(i))) << i;
        ASSERT_EQ(ChunkOf(texts[i].view().utf16()), chunk) << "one chunk serves a small load";
    }
    texts.clear();
    EXPECT_FALSE(Mapped(chunk));
}

// Appends rows that name themselves up to `rows`.
void Fill(RecordTable<IndiRecord>& table, int rows)
{
    for (int i = table.count() + 1; i <= rows; ++i) {
        IndiRecord& row = table[table.append()];
        row.Id = Named(i);
        row.Sex = QStringLiteral("M");
    }
}

void ExpectFilled(RecordTable<IndiRecord>& table, int rows)
{
    ASSERT_EQ(table.count(), rows);
    for (int i = 1; i <= rows; ++i) {
        ASSERT_EQ(table[i].Id, Named(i)) << i;
        ASSERT_EQ(table[i].Sex, "M") << i;
    }
}

TEST(TextPoolPrefault, TableRowsFromAPoolOutliveItAndGoBackWhenTheTableEnds)
{
    constexpr int Rows = 40000;     // rows for several chunks of pool memory
    RecordTable<IndiRecord> before; // its first chunk is ordinary memory
    std::unique_ptr<RecordTable<IndiRecord>> during;
    std::set<std::uintptr_t> rowChunks;
    {
        TextPool pool;
        during = std::make_unique<RecordTable<IndiRecord>>();
        Fill(before, Rows);
        Fill(*during, Rows);
        for (int i = 600; i <= Rows; i += 512)
            rowChunks.insert(ChunkOf(&before[i]));
        for (int i = 1; i <= Rows; i += 512)
            rowChunks.insert(ChunkOf(&(*during)[i]));
        EXPECT_GE(rowChunks.size(), 4u);
        EXPECT_TRUE(pool.prefaulting());
    }
    ExpectFilled(before, Rows);
    ExpectFilled(*during, Rows);
    for (std::uintptr_t chunk : rowChunks)
        ASSERT_TRUE(Mapped(chunk));

    // Moved, grown and emptied after the pool: chunks of both kinds go back their own way.
    RecordTable<IndiRecord> moved = std::move(*during);
    during.reset();
    Fill(moved, Rows + 600);
    ExpectFilled(moved, Rows + 600);
    before.resize(10);
    ExpectFilled(before, 10);
    before.clear();
    moved.clear();
    EXPECT_TRUE(before.isEmpty());
    for (std::uintptr_t chunk : rowChunks)
        EXPECT_FALSE(Mapped(chunk)) << "a pool chunk of rows is unmapped with its last rows";
    Fill(before, 700);
    ExpectFilled(before, 700);
}

} // namespace
} // namespace rw
