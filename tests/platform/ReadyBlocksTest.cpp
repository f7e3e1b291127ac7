#include "platform/LargeMemory.h"
#include "platform/ReadyBlocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace rw {
namespace {

constexpr std::size_t BlockBytes = std::size_t(2) << 20;

int ThreadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// The address space of this process in KiB (VmSize of /proc/self/status).
long MappedKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stol(line.substr(7));
    return -1;
}

// Waits up to two seconds for the worker to have `count` blocks ready.
bool WaitForReady(const ReadyBlocks& supply, int count)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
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

TEST(ReadyBlocks, WorkerStartsAfterTheFirstTakesAndHandsOutZeroedAlignedBlocks)
{
    const int threadsBefore = ThreadCount();
    std::vector<void*> taken;
    {
        ReadyBlocks supply(BlockBytes, 3, 2);
        taken.push_back(supply.take());
        taken.push_back(supply.take());
        EXPECT_FALSE(supply.working()) << "short uses start no thread";
        EXPECT_EQ(ThreadCount(), threadsBefore);
        for (int round = 0; round < 3; ++round) {
            taken.push_back(supply.take());
            EXPECT_TRUE(supply.working());
            ASSERT_TRUE(WaitForReady(supply, 3));
        }
        // Taken faster than the worker can follow: some are mapped on the spot, all are fresh.
        for (int i = 0; i < 6; ++i)
            taken.push_back(supply.take());
        EXPECT_EQ(ThreadCount(), threadsBefore + 1);
    }
    EXPECT_EQ(ThreadCount(), threadsBefore) << "the end of the supply joins the worker";
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size());
    for (void* block : taken) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % BlockBytes, 0u);
        EXPECT_TRUE(AllZero(block, BlockBytes));
        static_cast<char*>(block)[BlockBytes - 1] = 'x'; // the block is the taker's
        UnmapLargeBlock(block, BlockBytes);
    }
}

TEST(ReadyBlocks, TheEndGivesBackTheBlocksNobodyTook)
{
    long before = 0;
    {
        ReadyBlocks supply(BlockBytes, 4, 0);
        UnmapLargeBlock(supply.take(), BlockBytes);
        ASSERT_TRUE(WaitForReady(supply, 4));
        before = MappedKiB();
    }
    const long given = before - MappedKiB();
    EXPECT_GE(given, long(4 * BlockBytes / 1024)) << "the four ready blocks are unmapped";
}

} // namespace
} // namespace rw
