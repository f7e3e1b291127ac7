// Tasks made on several threads and taken in order on the calling one.
#include "platform/SideBySide.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace rw {
namespace {

// Every task is taken once, in order, from its own slot, and no more tasks are made ahead of
// the last one taken than there are slots; with one thread the caller makes them all.
TEST(SideBySide, TasksMadeAheadAreTakenInOrderWithinTheSlots)
{
    for (unsigned threads : {1u, 2u, 5u}) {
        for (size_t slots : {1u, 3u, 8u}) {
            constexpr size_t Count = 300;
            std::vector<size_t> inSlot(slots, Count);
            std::atomic<size_t> taken{0};
            std::atomic<size_t> mostAhead{0};
            std::mutex madeOn;
            std::vector<std::thread::id> makers;
            std::vector<size_t> order;
            const bool complete = RunInOrder(
                Count, threads, slots,
                [&](size_t task, size_t slot) {
                    const size_t ahead = task + 1 - taken.load();
                    for (size_t m = mostAhead.load(); ahead > m;)
                        mostAhead.compare_exchange_weak(m, ahead);
                    inSlot[slot] = task;
                    std::lock_guard guard(madeOn);
                    makers.push_back(std::this_thread::get_id());
                },
                [&](size_t task, size_t slot) {
                    EXPECT_EQ(inSlot[slot], task);
                    EXPECT_EQ(slot, task % slots);
                    order.push_back(task);
                    ++taken;
                    return true;
                });
            EXPECT_TRUE(complete);
            ASSERT_EQ(order.size(), Count);
            for (size_t k = 0; k < Count; ++k)
                ASSERT_EQ(order[k], k);
            EXPECT_LE(mostAhead.load(), slots) << threads << " threads, " << slots << " slots";
            if (threads == 1) {
                for (const std::thread::id& maker : makers)
                    EXPECT_EQ(maker, std::this_thread::get_id());
            }
        }
    }
}

// A take that answers false ends the run there; a make that throws ends it and the caller gets
// the exception once every helper has stopped.
TEST(SideBySide, AStopOrAFailureEndsTheRunEarly)
{
    std::vector<size_t> order;
    EXPECT_FALSE(RunInOrder(
        1000, 4, 6, [](size_t, size_t) {},
        [&](size_t task, size_t) {
            order.push_back(task);
            return task != 41;
        }));
    EXPECT_EQ(order.size(), 42u);

    std::atomic<size_t> made{0};
    size_t takenBefore = 0;
    EXPECT_THROW(RunInOrder(
                     1000, 4, 6,
                     [&](size_t task, size_t) {
                         ++made;
                         if (task == 100)
                             throw std::runtime_error("no room");
                     },
                     [&](size_t task, size_t) {
                         takenBefore = task + 1;
                         return true;
                     }),
                 std::runtime_error);
    EXPECT_LE(takenBefore, 100u);
    EXPECT_LT(made.load(), 120u);
}

} // namespace
} // namespace rw

// Every task posted runs once, on the helpers, and the pool's end waits for the last of them;
// a pool without helpers runs each task as it is posted.
TEST(SideBySide, APoolRunsEveryTaskPostedBeforeItEnds)
{
    for (unsigned helpers : {0u, 3u}) {
        std::vector<std::atomic<int>> runs(500);
        std::atomic<int> elsewhere{0};
        const std::thread::id here = std::this_thread::get_id();
        {
            rw::TaskPool pool(helpers);
            EXPECT_EQ(pool.threads(), helpers);
            for (size_t k = 0; k < runs.size(); ++k)
                pool.post([&, k] {
                    std::this_thread::sleep_for(std::chrono::microseconds(k % 7));
                    elsewhere += std::this_thread::get_id() != here ? 1 : 0;
                    ++runs[k];
                });
        }
        for (size_t k = 0; k < runs.size(); ++k)
            EXPECT_EQ(runs[k].load(), 1) << k;
        EXPECT_EQ(elsewhere.load(), helpers == 0 ? 0 : int(runs.size()));
    }
}
