#include "platform/ReplacementFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace rw;

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// The folder's name holds the earlier version until the commit, and the new one after it; the
// earlier one is then where the new one was made, for the caller to clear.
TEST(ReplacementFolder, ExchangesTheFolderOnlyAtTheCommit)
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("site"));
    ReplacementFolder folder(target);
    ASSERT_TRUE(folder.lock());
    EXPECT_TRUE(QFileInfo(target).isDir()) << "a missing target is made to be locked";
    Write(target + QStringLiteral("/page.htm"), "old");
    ASSERT_TRUE(folder.create());
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
    EXPECT_EQ(QFileInfo(folder.path()).absolutePath(), root.path()) << "made beside the target";
    Write(folder.path() + QStringLiteral("/page.htm"), "new");
    EXPECT_EQ(Read(target + QStringLiteral("/page.htm")), "old");

    ASSERT_TRUE(folder.commit());
    EXPECT_EQ(Read(target + QStringLiteral("/page.htm")), "new");
    EXPECT_EQ(Read(folder.path() + QStringLiteral("/page.htm")), "old");
    folder.removeEmpty();
    EXPECT_TRUE(QFileInfo::exists(folder.path())) << "a folder that still holds files stays";
    QFile::remove(folder.path() + QStringLiteral("/page.htm"));
    folder.removeEmpty();
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("site")});
}

// A second replacement of a locked folder is told it is busy, in this process or another; the
// lock goes with its holder. A folder left by a process that no longer runs is stale, a folder
// of a running one is not.
TEST(ReplacementFolder, ALockedFolderIsBusyAndKilledRunsLeaveStaleFolders)
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("site"));
    {
        ReplacementFolder first(target);
        ASSERT_TRUE(first.lock());
        ReplacementFolder second(target);
        EXPECT_FALSE(second.lock());
        EXPECT_TRUE(second.busy());
        ASSERT_TRUE(first.create());
        EXPECT_TRUE(ReplacementFolder::staleFolders(target).isEmpty()) << "this process runs";
    }
    ReplacementFolder again(target);
    EXPECT_TRUE(again.lock()) << "the lock went with its holder";

    // A process that has ended: its number is free.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const QString stale = target + QStringLiteral(".%1-abc123.tmp").arg(pid);
    const QString foreign = target + QStringLiteral(".notours.tmp");
    ASSERT_TRUE(QDir().mkpath(stale));
    ASSERT_TRUE(QDir().mkpath(foreign));
    const QStringList found = ReplacementFolder::staleFolders(target);
    EXPECT_EQ(found, QStringList{stale});
}
