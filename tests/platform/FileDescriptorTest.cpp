#include "platform/FileDescriptor.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <climits>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace rw;

// More pieces than the system takes in one call, empty ones among them, through a pipe that
// holds less than them and is read a few bytes at a time: what comes out is every piece in turn.
TEST(FileDescriptor, WritesEveryPieceInTurnMoreThanOneCallTakes)
{
    std::vector<QByteArray> texts;
    std::vector<iovec> pieces;
    QByteArray expected;
    for (int i = 0; i < IOV_MAX + 300; ++i) {
        texts.push_back(i % 7 == 3 ? QByteArray() : QByteArray::number(i).repeated(1 + i % 40));
        expected += texts.back();
    }
    for (QByteArray& text : texts)
        pieces.push_back({text.data(), size_t(text.size())});
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_GE(::fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096), 0);
    const FileDescriptor readEnd(pipeEnds[0]);
    FileDescriptor writeEnd(pipeEnds[1]);
    QByteArray read;
    std::thread reader([&] {
        char bytes[333];
        for (ssize_t n; (n = ::read(readEnd.get(), bytes, sizeof bytes)) > 0;)
            read.append(bytes, n);
    });
    EXPECT_TRUE(WriteAll(writeEnd.get(), pieces));
    ASSERT_TRUE(writeEnd.close());
    reader.join();
    EXPECT_GT(expected.size(), 4 * 4096) << "more than the pipe holds at once";
    EXPECT_EQ(read, expected);
}

// A descriptor the system will not write to fails with its reason; nothing to write succeeds.
TEST(FileDescriptor, ToldWhyPiecesCouldNotBeWritten)
{
    QByteArray text("lost");
    iovec pieces[] = {{text.data(), size_t(text.size())}};
    const FileDescriptor full(::open("/dev/full", O_WRONLY));
    ASSERT_TRUE(full.isOpen());
    EXPECT_FALSE(WriteAll(full.get(), pieces));
    EXPECT_EQ(errno, ENOSPC);
    iovec none[] = {{text.data(), 0}};
    EXPECT_TRUE(WriteAll(-1, none)) << "nothing to write asks nothing of the system";
    EXPECT_FALSE(WriteAll(-1, pieces));
    EXPECT_EQ(errno, EBADF);
}
