/*
 * Takes a replacement file through create, a write to its handle and commit over four kinds of
 * earlier target, then looks at the folder and the process's open handles. A second file stands
 * beside the target in each round; the link case points to it, so its text tells whether anything
 * was written through the link.
 */
#include "platform/ReplacementFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace rw;

namespace {

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Read(const QString& path)
{
    // The marker keeps a file that cannot be opened apart from an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Listing this folder opens a handle of its own, which is in both counts, so only the difference
// between two calls means anything.
int OpenHandles()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

} // namespace

// Whatever stood under the target's name, the commit puts the new file there without opening
// what it replaces for reading or writing (a named pipe would hold it up, a link lead elsewhere),
// leaves nothing else in the folder and no handle open.
TEST(ReplacementFile, TheCommitReplacesWhateverTheNameHeldAndKeepsNoHandle)
{
    enum class Old { None, PlainFile, NamedPipe, LinkToAFile };
    for (const Old old : {Old::None, Old::PlainFile, Old::NamedPipe, Old::LinkToAFile}) {
        SCOPED_TRACE(int(old));
        QTemporaryDir root;
        const QString target = root.filePath(QStringLiteral("project.rtwv"));
        const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
        ASSERT_TRUE(Write(elsewhere, "kept"));
        switch (old) {
        case Old::None:
            break;
        case Old::PlainFile:
            ASSERT_TRUE(Write(target, "old"));
            break;
        case Old::NamedPipe:
            ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
            break;
        case Old::LinkToAFile:
            ASSERT_TRUE(QFile::link(elsewhere, target));
            break;
        }
        // Counted before the replacement exists and again after its scope ends, so that its
        // destructor has run by then.
        const int handles = OpenHandles();
        {
            ReplacementFile file(target);
            ASSERT_TRUE(file.create());
            ASSERT_EQ(::write(file.handle(), "new", 3), 3);
            ASSERT_TRUE(file.commit()) << file.error();
        }
        EXPECT_EQ(OpenHandles(), handles);
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_EQ(Read(target), "new");
        EXPECT_EQ(Read(elsewhere), "kept");
        // The System filter makes a leftover pipe show up, and the names come sorted, so their
        // order here is fixed.
        EXPECT_EQ(
            QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            (QStringList{QStringLiteral("elsewhere"), QStringLiteral("project.rtwv")}));
    }
}
