#include "platform/OrderedWriter.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <atomic>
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
