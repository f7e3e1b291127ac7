#include "platform/ReadyBlocks.h"
#include "platform/LargeMemory.h"

#include "support/ThreadCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rw {
namespace {

constexpr std::size_t BlockBytes = std::size_t(2) << 20;

using testing::ThreadCount;
using testing::ThreadCountSettlingAt;

using Ranges = std::vector<std::pair<std::uintptr_t, std::uintptr_t>>;

// The address ranges mapped in this process.
Ranges MappedRanges()
{
    Ranges ranges;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto dash = line.find('-');
        const auto space = line.find(' ');
        ranges.emplace_back(std::stoull(line.substr(0, dash), nullptr, 16),
                            std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16));
    }
    return ranges;
}

// Bytes mapped in `before` and no longer in `after` (other threads may map more meanwhile).
std::size_t BytesGone(const Ranges& before, const Ranges& after)
{
    std::size_t gone = 0;
    for (const auto& [begin, end] : before) {
        std::size_t kept = 0;
        for (const auto& [b, e] : after)
            if (b < end && e > begin)
                kept += std::min(e, end) - std::max(b, begin);
        gone += (end - begin) - kept;
    }
    return gone;
}

// Waits for the worker to have `count` blocks ready; false when they are not there after half a
// minute, which even a machine busy with other work or a sanitizer does not take.
bool WaitForReady(const ReadyBlocks& supply, int count)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (supply.readyCount() < count) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool AllZero(const void* block, std::size_t bytes)
{
    const auto* words = static_cast<const std::uint64_t*>(block);
    for (std::size_t i = 0; i < bytes / sizeof(std::uint64_t); ++i)
        if (words[i] != 0)
            return false;
    return true;
}

// With one worker or two, which together keep no more blocks ready than asked.
TEST(ReadyBlocks, WorkerStartsAfterTheFirstTakesAndHandsOutZeroedAlignedBlocks)
{
    for (const int workers : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << workers << " workers");
        std::vector<void*> taken;
        int threadsWorking = 0;
        {
            ReadyBlocks supply(BlockBytes, 3, 2, workers);
            taken.push_back(supply.take());
            taken.push_back(supply.take());
            EXPECT_FALSE(supply.working()) << "short uses start no thread";
            for (int round = 0; round < 3; ++round) {
                taken.push_back(supply.take());
                EXPECT_TRUE(supply.working());
                ASSERT_TRUE(WaitForReady(supply, 3));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(supply.readyCount(), 3) << "no more ready than asked";
            // Taken faster than the workers can follow: some are mapped on the spot, all fresh.
            for (int i = 0; i < 6; ++i)
                taken.push_back(supply.take());
            threadsWorking = ThreadCount();
        }
        EXPECT_EQ(ThreadCountSettlingAt(threadsWorking - workers), threadsWorking - workers)
            << "the end of the supply joins the workers";
        EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size());
        for (void* block : taken) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % BlockBytes, 0u);
            EXPECT_TRUE(AllZero(block, BlockBytes));
            static_cast<char*>(block)[BlockBytes - 1] = 'x'; // the block is the taker's
            UnmapLargeBlock(block, BlockBytes);
        }
    }
}

TEST(ReadyBlocks, TheEndGivesBackTheBlocksNobodyTook)
{
    for (const int workers : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << workers << " workers");
        Ranges before;
        {
            ReadyBlocks supply(BlockBytes, 4, 0, workers);
            EXPECT_TRUE(supply.working()) << "a user that will take many has the workers at once";
            ASSERT_TRUE(WaitForReady(supply, 4)) << "blocks are made ready before the first take";
            UnmapLargeBlock(supply.take(), BlockBytes);
            ASSERT_TRUE(WaitForReady(supply, 4));
            before = MappedRanges();
        }
        EXPECT_GE(BytesGone(before, MappedRanges()), 4 * BlockBytes)
            << "the four ready blocks are unmapped";
    }
}

} // namespace
} // namespace rw
