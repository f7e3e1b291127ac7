// Tasks made on several threads and taken in order on the calling one.
#include "platform/SideBySide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace rw {
namespace {

// Every task is made once and taken once, in order, from its own slot, and no more tasks are
// made ahead of the last one taken than there are slots, whether helpers take tasks one or a
// batch at a time; with one thread the caller makes them all.
TEST(SideBySide, TasksMadeAheadAreTakenInOrderWithinTheSlots)
{
    const struct {
        size_t batch;
        size_t slots;
    } shapes[] = {{1, 1}, {1, 3}, {1, 8}, {4, 3}, {4, 8}, {4, 10}, {16, 96}};
    for (unsigned threads : {1u, 2u, 5u}) {
        for (const auto& shape : shapes) {
            // (named, not bound: a lambda below reads them)
            const size_t batch = shape.batch;
            const size_t slots = shape.slots;
            constexpr size_t Count = 300;
            std::vector<size_t> inSlot(slots, Count);
            std::vector<std::atomic<int>> makes(Count);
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
                    ++makes[task];
                    std::lock_guard guard(madeOn);
                    makers.push_back(std::this_thread::get_id());
                },
                [&](size_t task, size_t slot) {
                    EXPECT_EQ(inSlot[slot], task);
                    EXPECT_EQ(slot, task % slots);
                    order.push_back(task);
                    ++taken;
                    return true;
                },
                batch);
            SCOPED_TRACE(testing::Message()
                         << threads << " threads, batch " << batch << ", " << slots << " slots");
            EXPECT_TRUE(complete);
            for (size_t k = 0; k < Count; ++k)
                ASSERT_EQ(makes[k].load(), 1) << k;
            ASSERT_EQ(order.size(), Count);
            for (size_t k = 0; k < Count; ++k)
                ASSERT_EQ(order[k], k);
            EXPECT_LE(mostAhead.load(), slots);
            if (threads == 1) {
                for (const std::thread::id& maker : makers)
                    EXPECT_EQ(maker, std::this_thread::get_id());
            }
        }
    }
}

// The calling thread does not wait for a batch a helper is slow on: it makes the rest of that
// batch itself meanwhile, and then sleeps on the task the helper has in hand, or with remake
// makes that one again too, in the slot beyond the others, and takes its own.
TEST(SideBySide, TheCallerMakesTheRestOfABatchAHelperIsSlowOn)
{
    constexpr size_t Count = 480;
    constexpr size_t Batch = 16;
    constexpr size_t Slots = 4 * Batch;
    const std::thread::id here = std::this_thread::get_id();
    for (const bool remake : {false, true}) {
        SCOPED_TRACE(remake ? "remade" : "waited for");
        std::vector<size_t> inSlot(Slots + 1, Count);
        std::vector<char> madeHere(Count, 0);
        std::vector<std::atomic<int>> makes(Count);
        std::atomic<bool> helperBegun{false};
        std::vector<size_t> order;
        size_t takenFromSpare = 0;
        EXPECT_TRUE(RunInOrder(
            Count, 3, Slots,
            [&](size_t task, size_t slot) {
                ++makes[task];
                const bool mine = std::this_thread::get_id() == here;
                if (mine)
                    madeHere[task] = 1;
                // A helper held up at the start of each batch, as on a busy machine.
                if (!mine && task % Batch == 0) {
                    helperBegun = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                }
                inSlot[slot] = task;
            },
            [&](size_t task, size_t slot) {
                // The first batch is this thread's; the helpers hold the next ones.
                for (int wait = 0; task == 0 && !helperBegun && wait < 5000; ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                EXPECT_EQ(inSlot[slot], task);
                takenFromSpare += slot == Slots ? 1 : 0;
                order.push_back(task);
                return true;
            },
            Batch, remake));
        ASSERT_TRUE(helperBegun);
        ASSERT_EQ(order.size(), Count);
        for (size_t k = 0; k < Count; ++k) {
            ASSERT_EQ(order[k], k);
            // A task made twice was in a helper's hand, and made again here.
            ASSERT_GE(makes[k].load(), 1) << k;
            ASSERT_LE(makes[k].load(), remake ? 2 : 1) << k;
            if (makes[k] == 2) {
                ASSERT_TRUE(madeHere[k]) << k;
            }
        }
        // Batches a helper began and this thread finished: the rest made here.
        size_t finishedHere = 0;
        for (size_t first = 0; first < Count; first += Batch)
            if (std::all_of(&madeHere[first + 1], &madeHere[first + Batch],
                            [](char c) { return c; }) &&
                (makes[first] == 2 || !madeHere[first]))
                ++finishedHere;
        EXPECT_GE(finishedHere, 1u);
        if (remake)
            EXPECT_GE(takenFromSpare, 1u);
        else
            EXPECT_EQ(takenFromSpare, 0u);
    }
}

// Told which thread it runs on, each thread keeps what it makes with in a place of its own: a
// thread number belongs to one thread for the whole run (0 the caller's), and that thread lets
// go of its place, once, after its last task, also when the run ends early or throws.
TEST(SideBySide, EachThreadKeepsItsOwnPlaceForTheRunAndLetsGoOfItThere)
{
    struct Place {
        std::thread::id owner;
        size_t makes = 0;
        int dones = 0;
        bool doneOnOwner = true;
        size_t makesAtDone = 0;
    };
    enum End { Whole, Stopped, Thrown };
    for (const End end : {Whole, Stopped, Thrown}) {
        for (const unsigned threads : {1u, 3u, 6u}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, end " << int(end));
            constexpr size_t Count = 400;
            constexpr size_t Batch = 4;
            std::vector<Place> places(threads);
            std::atomic<bool> foreignThread{false};
            const auto run = [&] {
                return RunInOrderOnThreads(
                    Count, threads, 3 * threads * Batch,
                    [&](size_t, size_t, size_t thread) {
                        if (thread >= places.size()) {
                            foreignThread = true;
                            return;
                        }
                        Place& place = places[thread];
                        if (place.makes++ == 0)
                            place.owner = std::this_thread::get_id();
                        else if (place.owner != std::this_thread::get_id())
                            foreignThread = true;
                    },
                    [&](size_t task, size_t) {
                        if (end == Thrown && task == 150)
                            throw std::runtime_error("no room");
                        return end != Stopped || task != 150;
                    },
                    [&](size_t thread) {
                        Place& place = places[thread];
                        ++place.dones;
                        place.makesAtDone = place.makes;
                        place.doneOnOwner =
                            place.makes == 0 || place.owner == std::this_thread::get_id();
                    },
                    Batch, true);
            };
            if (end == Thrown)
                EXPECT_THROW(run(), std::runtime_error);
            else
                EXPECT_EQ(run(), end == Whole);
            EXPECT_FALSE(foreignThread);
            EXPECT_EQ(places[0].dones, 1);
            if (places[0].makes > 0) {
                EXPECT_EQ(places[0].owner, std::this_thread::get_id());
            }
            size_t makes = 0;
            for (size_t t = 0; t < threads; ++t) {
                const Place& place = places[t];
                makes += place.makes;
                EXPECT_LE(place.dones, 1) << t;
                if (place.makes > 0) {
                    EXPECT_EQ(place.dones, 1) << t;
                    EXPECT_TRUE(place.doneOnOwner) << t;
                    EXPECT_EQ(place.makesAtDone, place.makes) << t;
                }
                for (size_t u = 0; u < t; ++u) {
                    if (place.makes > 0 && places[u].makes > 0) {
                        EXPECT_NE(place.owner, places[u].owner) << t << " " << u;
                    }
                }
            }
            if (end == Whole) {
                EXPECT_GE(makes, Count);
            }
        }
    }
}

// A take that answers false ends the run there; a make that throws ends it and the caller gets
// the exception once every helper has stopped.
TEST(SideBySide, AStopOrAFailureEndsTheRunEarly)
{
    for (const size_t batch : {1u, 8u}) {
        SCOPED_TRACE(testing::Message() << "batch " << batch);
        const size_t slots = 6 * batch;
        std::vector<size_t> order;
        EXPECT_FALSE(RunInOrder(
            1000, 4, slots, [](size_t, size_t) {},
            [&](size_t task, size_t) {
                order.push_back(task);
                return task != 41;
            },
            batch));
        EXPECT_EQ(order.size(), 42u);

        std::atomic<size_t> made{0};
        size_t takenBefore = 0;
        EXPECT_THROW(RunInOrder(
                         1000, 4, slots,
                         [&](size_t task, size_t) {
                             ++made;
                             if (task == 100)
                                 throw std::runtime_error("no room");
                         },
                         [&](size_t task, size_t) {
                             takenBefore = task + 1;
                             return true;
                         },
                         batch),
                     std::runtime_error);
        EXPECT_LE(takenBefore, 100u);
        EXPECT_LT(made.load(), 100 + slots + 4);
    }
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
