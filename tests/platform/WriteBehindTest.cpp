#include "platform/WriteBehind.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

using namespace rw;

namespace {

// Appends count bytes of value to fd; the file's size after.
qint64 Append(int fd, qint64 count, char value)
{
    const QByteArray bytes(count, value);
    EXPECT_EQ(::write(fd, bytes.constData(), size_t(count)), ssize_t(count));
    return ::lseek(fd, 0, SEEK_CUR);
}

} // namespace

// A file is started on its way a step at a time, from where the last start ended, and the bytes
// read back are those written; a descriptor that cannot be synced by range (a pipe) or none at
// all leaves the writing as it is, and neither is told as a failure.
TEST(WriteBehind, StartsTheFileAStepAtATimeAndLeavesItsBytesAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    WriteBehind behind;
    const qint64 step = WriteBehind::Step;
    struct Case {
        qint64 bytes;   // written next
        qint64 started; // after it
    } cases[] = {
        {step / 2, 0},            // not a step yet
        {step / 2 - 1, 0},        // one byte short of it
        {1, step},                // a step: all of it
        {step + 3, 2 * step + 3}, // past the next step: up to the end
        {step - 4, 2 * step + 3}, // short of a step from the last start
    };
    qint64 size = 0;
    char value = 'a';
    for (const Case& c : cases) {
        size = Append(fd, c.bytes, value++);
        behind.written(fd, size);
        EXPECT_EQ(behind.started(), c.started) << "at " << size;
    }
    behind.written(-1, 10 * step);
    EXPECT_EQ(behind.started(), 2 * step + 3) << "no file: nothing started";
    EXPECT_EQ(behind.finish(), 0);
    ASSERT_EQ(::fsync(fd), 0);
    ::close(fd);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray expected;
    value = 'a';
    for (const Case& c : cases)
        expected += QByteArray(c.bytes, value++);
    EXPECT_TRUE(file.readAll() == expected);

    behind.reset();
    EXPECT_EQ(behind.started(), 0);
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_NONBLOCK), 0);
    behind.written(pipe[1], step); // the system refuses a pipe: no harm done
    EXPECT_EQ(::write(pipe[1], "x", 1), 1);
    char got = 0;
    EXPECT_EQ(::read(pipe[0], &got, 1), 1);
    EXPECT_EQ(got, 'x');
    EXPECT_EQ(behind.finish(), 0);
    ::close(pipe[0]);
    ::close(pipe[1]);
}
