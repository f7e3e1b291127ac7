#include "platform/UnnamedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace rw {
namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// What is appended reads back where it was put, and leaves no file in the folder.
TEST(UnnamedFile, BytesPutAsideReadBackAndLeaveNothing)
{
    QTemporaryDir folder;
    {
        UnnamedFile file;
        ASSERT_TRUE(file.create(folder.path()));
        const QByteArray first(300000, 'a');
        const QByteArray second = QByteArrayLiteral("second piece");
        EXPECT_EQ(file.append(first), 0);
        EXPECT_EQ(file.append(second), first.size());
        QByteArray read;
        ASSERT_TRUE(file.read(first.size(), second.size(), read));
        EXPECT_EQ(read, second);
        ASSERT_TRUE(file.read(0, first.size(), read));
        EXPECT_EQ(read, first);
        EXPECT_FALSE(file.read(first.size(), second.size() + 1, read)); // past the end
        EXPECT_TRUE(
            QDir(folder.path())
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }
    UnnamedFile missing;
    EXPECT_FALSE(missing.create(folder.filePath(QStringLiteral("no such folder"))));
    EXPECT_NE(missing.error(), 0);
}

// Placed, the file takes its name (an earlier file of the name replaced) with the permissions
// asked for; on another file system, where it cannot be linked, its bytes are copied there.
TEST(UnnamedFile, APlacedFileTakesItsNameOrIsCopiedThere)
{
    QTemporaryDir folder;
    const QString shm = QStringLiteral("/dev/shm");
    QTemporaryDir elsewhere(shm + QStringLiteral("/rw-unnamed-XXXXXX"));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const QString& into :
         {folder.path(), elsewhere.isValid() ? elsewhere.path() : QString()}) {
        if (into.isEmpty())
            continue;
        SCOPED_TRACE(into.toStdString());
        const QString path = QDir(into).filePath(QStringLiteral("page.htm"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier page, longer than the new one");
        old.close();
        UnnamedFile file;
        ASSERT_TRUE(file.create(folder.path(), 0666));
        ASSERT_GE(file.append(QByteArrayLiteral("the page")), 0);
        ASSERT_TRUE(PlaceUnnamedFile(file, path));
        EXPECT_EQ(Contents(path), QByteArrayLiteral("the page"));
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    }
}

} // namespace
} // namespace rw
