#include "platform/OrderedWriter.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace rw;

namespace {

struct DiskFull : std::runtime_error {
    DiskFull() : std::runtime_error("the disk is full") {}
};

// A writer of numbered pieces that records what it wrote and on which thread, failing at the
// piece numbered failAt.
struct Recorder {
    std::vector<int> written; // the writer's thread only, read after drain()
    std::atomic<bool> onOwner{false};
    std::thread::id owner = std::this_thread::get_id();
    int failAt = -1;
    void operator()(int& piece)
    {
        if (std::this_thread::get_id() == owner)
            onOwner = true;
        if (piece == failAt)
            throw DiskFull();
        written.push_back(piece);
    }
};

} // namespace

// Threaded and on the owner's thread alike: the pieces in the order handed over, the first
// failure thrown at the next hand-over and by drain(), nothing written after it.
TEST(OrderedWriter, WritesInOrderAndStopsAtTheFirstFailure)
{
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "threaded" : "one thread");
        Recorder ok;
        {
            OrderedWriter<int> writer([&ok](int& p) { ok(p); }, {.pieces = 3});
            if (threaded) {
                ASSERT_TRUE(writer.start());
            }
            for (int i = 0; i < 1000; ++i)
                writer.hand(i);
            writer.drain();
            ASSERT_EQ(ok.written.size(), 1000u);
            for (int i = 0; i < 1000; ++i)
                ASSERT_EQ(ok.written[size_t(i)], i);
            EXPECT_EQ(ok.onOwner.load(), !threaded);
            EXPECT_FALSE(writer.failed());
        }

        Recorder bad;
        bad.failAt = 5;
        OrderedWriter<int> writer([&bad](int& p) { bad(p); }, {.pieces = 2});
        if (threaded)
            writer.start();
        bool thrown = false;
        int handed = 0;
        try {
            for (; handed < 1000; ++handed)
                writer.hand(handed);
        } catch (const DiskFull&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown) << "a failure stops the owner at a hand-over";
        EXPECT_LE(handed, 5 + 2 + 1) << "within the queue's bound of the failed piece";
        EXPECT_THROW(writer.drain(), DiskFull);
        EXPECT_THROW(writer.hand(2000), DiskFull) << "the failure stays latched";
        EXPECT_TRUE(writer.failed());
        EXPECT_EQ(bad.written, (std::vector<int>{0, 1, 2, 3, 4}));
    }
}

// The owner waits while the pieces not yet written reach the byte bound, so a fast owner never
// runs far ahead of the writer.
TEST(OrderedWriter, TheQueueStaysWithinItsBounds)
{
    std::atomic<qsizetype> queued{0}, most{0};
    OrderedWriter<QByteArray> writer(
        [&](QByteArray& piece) {
            std::this_thread::yield();
            queued -= piece.size();
            piece.clear();
        },
        {.pieces = 1000, .bytes = 4096, .wakePieces = 4, .spares = 4},
        [](const QByteArray& piece) { return piece.size(); });
    ASSERT_TRUE(writer.start());
    for (int i = 0; i < 2000; ++i) {
        QByteArray piece = writer.spare();
        piece.fill('x', 1000);
        most = std::max(most.load(), queued += piece.size());
        writer.hand(std::move(piece));
    }
    writer.drain();
    EXPECT_EQ(queued.load(), 0);
    // The bound, the piece that passed it and the piece the owner is handing over.
    EXPECT_LE(most.load(), 4096 + 2 * 1000);
}

// An owner that waited for room goes on only once the pieces left are down to the resume
// limit, then fills the queue again.
TEST(OrderedWriter, AnOwnerThatWaitedGoesOnAtTheResumeLimit)
{
    std::counting_semaphore<> allowed(0); // the writes the writer may finish
    std::atomic<int> started{0}, handed{0};
    OrderedWriter<int> writer(
        [&](int&) {
            ++started;
            allowed.acquire();
        },
        {.pieces = 4, .resumePieces = 1});
    ASSERT_TRUE(writer.start());
    std::thread owner([&] {
        for (int i = 0; i < 40; ++i) {
            writer.hand(i);
            ++handed;
            while (i == 0 && started == 0) // the first piece taken off the queue
                std::this_thread::yield();
        }
        writer.drain();
    });
    const auto handedReaches = [&](int count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (handed < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return handed.load();
    };
    // one piece being written, four waiting: the owner waits with the sixth
    EXPECT_EQ(handedReaches(5), 5);
    for (int written = 1; written <= 2; ++written) {
        allowed.release();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(handed.load(), 5)
            << "the owner still waits with " << (4 - written) << " pieces left";
    }
    allowed.release(); // one piece left: the owner fills the queue again
    EXPECT_EQ(handedReaches(8), 8);
    allowed.release(40);
    owner.join();
    EXPECT_EQ(handed.load(), 40);
}

// Abandoned, the writer drops what it has not written and writes later pieces at once.
TEST(OrderedWriter, AbandonDropsTheRest)
{
    std::atomic<int> count{0};
    OrderedWriter<int> writer([&](int&) { ++count; }, {.pieces = 100, .wakePieces = 1000});
    ASSERT_TRUE(writer.start());
    for (int i = 0; i < 50; ++i)
        writer.hand(i); // the writer sleeps until 1000 wait
    writer.abandon();
    EXPECT_EQ(count.load(), 0);
    writer.hand(1);
    EXPECT_EQ(count.load(), 1);
    EXPECT_FALSE(writer.threaded());
}

namespace {

// One piece of the stress runs: its number and a few values that depend on it, in a vector
// that comes back through spare() to be filled again.
using Numbers = std::vector<int>;

Numbers Filled(Numbers piece, int number)
{
    EXPECT_TRUE(piece.empty()) << "a spare piece comes back emptied";
    for (int i = 0; i <= number % 7; ++i)
        piece.push_back(number * 8 + i);
    return piece;
}

// Whether log holds, in order, every piece numbered first..last as Filled made it.
::testing::AssertionResult WrittenInOrder(const Numbers& log, int first, int last)
{
    size_t at = 0;
    for (int number = first; number <= last; ++number)
        for (int i = 0; i <= number % 7; ++i, ++at)
            if (at >= log.size() || log[at] != number * 8 + i)
                return ::testing::AssertionFailure() << "piece " << number << " at " << at;
    if (at != log.size())
        return ::testing::AssertionFailure() << (log.size() - at) << " values after the last";
    return ::testing::AssertionSuccess();
}

} // namespace

// Many writers, each living for one run of hand-overs, spares, drains and an abandon, under
// every kind of limit: what each writes is the pieces in order, whole, and nothing after it
// was abandoned is lost. Under ThreadSanitizer this is the run that shows the hand-over sound.
TEST(OrderedWriter, HandsOverSoundlyUnderEveryLimit)
{
    using Limits = OrderedWriter<Numbers>::Limits;
    const Limits limits[] = {
        {.pieces = 1, .spares = 1},
        {.pieces = 2, .wakePieces = 2, .spares = 2},
        {.pieces = 16, .wakePieces = 4, .spares = 16},
        {.pieces = 16, .spares = 16, .resumePieces = 8},
        {.pieces = 8, .bytes = 100, .wakePieces = 2, .spares = 2, .resumePieces = 1},
        {.pieces = 64, .bytes = 200, .wakePieces = 64, .wakeBytes = 100, .spares = 3},
    };
    constexpr int Pieces = 2000, AbandonAt = 1500;
    for (const Limits& limit : limits) {
        SCOPED_TRACE(limit.pieces);
        for (int round = 0; round < 4; ++round) {
            Numbers log; // the writer's until drain() returns or the thread is ended
            OrderedWriter<Numbers> writer(
                [&log](Numbers& piece) {
                    std::this_thread::yield(); // widens the time a piece is being written
                    log.insert(log.end(), piece.begin(), piece.end());
                    piece.clear();
                },
                limit, [](const Numbers& piece) { return qsizetype(piece.size()); });
            ASSERT_TRUE(writer.start());
            int drained = -1; // the last piece drain() saw written
            for (int number = 0; number < AbandonAt; ++number) {
                writer.hand(Filled(writer.spare(), number));
                if (number % 97 == 96) {
                    writer.drain();
                    ASSERT_TRUE(WrittenInOrder(log, 0, number));
                    drained = number;
                }
            }
            writer.abandon(); // drops what waits; what the thread wrote stays whole
            const size_t kept = log.size();
            for (int number = AbandonAt; number < Pieces; ++number)
                writer.hand(Filled(writer.spare(), number));
            writer.drain();
            const Numbers before(log.begin(), log.begin() + qsizetype(kept));
            const int last = before.empty() ? -1 : before.back() / 8;
            EXPECT_GE(last, drained);
            EXPECT_TRUE(WrittenInOrder(before, 0, last)) << "whole pieces, in order";
            const Numbers after(log.begin() + qsizetype(kept), log.end());
            EXPECT_TRUE(WrittenInOrder(after, AbandonAt, Pieces - 1));
        }
    }
}

// A child program started while a writer's thread runs, then more threads: the writers beside
// it go on as before. (Under ThreadSanitizer this is what tests/support/ThreadSanitizerClone.cpp
// is for: without it the runtime loses track of the threads once a child was started, and
// reports false races or stops the program when the next thread starts.)
TEST(OrderedWriter, WritesBesideAChildProgram)
{
    std::vector<int> first, second;
    OrderedWriter<int> one([&first](int& p) { first.push_back(p); });
    ASSERT_TRUE(one.start());
    one.hand(1);
    const ProcessResult child = RunProcess(QStringLiteral("true"), {});
    ASSERT_TRUE(child.succeeded()) << child.errorText.toStdString();
    one.hand(2);
    one.drain();
    EXPECT_EQ(first, (std::vector<int>{1, 2}));

    OrderedWriter<int> two([&second](int& p) { second.push_back(p); });
    ASSERT_TRUE(two.start());
    for (int i = 0; i < 100; ++i)
        two.hand(i);
    two.drain();
    EXPECT_EQ(second.size(), 100u);
}
