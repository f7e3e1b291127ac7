#include "output/html/PageFiles.h"

#include "core/ProgramError.h"
#include "output/OutputTarget.h"
#include "support/FaultInjection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace rw;

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// Pages in pieces, each listed before it is made: every page whole, the list in the order given.
TEST(PageFiles, WritesEveryPageWholeAndListsThemInOrder)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("files.txt"));
    QByteArray listed;
    {
        PageFiles files(list, dir.path());
        for (int i = 0; i < 300; ++i) {
            const QString path = dir.filePath(QStringLiteral("p%1.htm").arg(i));
            const QByteArray line = "p" + QByteArray::number(i) + ".htm\n";
            listed += line;
            files.write(path, QByteArray(5000, char('a' + i % 26)), true, false, line);
            files.write(path, QByteArray::number(i), false, true);
        }
        files.listNow("index.htm\n");
        files.finish();
    }
    EXPECT_EQ(Read(list), listed + "index.htm\n");
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(Read(dir.filePath(QStringLiteral("p%1.htm").arg(i))),
                  QByteArray(5000, char('a' + i % 26)) + QByteArray::number(i));
}

// Whole pages are written side by side: each lands whole, with the list in the order given,
// and a page named again ends as it was written last, even when its first writing is long.
TEST(PageFiles, WholePagesWrittenSideBySideEndAsHandedOver)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("files.txt"));
    const QString again = dir.filePath(QStringLiteral("again.htm"));
    QByteArray listed;
    {
        PageFiles files(list, dir.path());
        for (int i = 0; i < 400; ++i) {
            const QByteArray line = "t" + QByteArray::number(i) + ".htm\n";
            listed += line;
            files.write(dir.filePath(QStringLiteral("t%1.htm").arg(i)),
                        QByteArray(3000 + i, char('a' + i % 26)), true, true, line);
            if (i % 100 == 0) {
                files.write(again, QByteArray(8 << 20, 'x'), true, true);
                files.write(again, "page ", true, false);
                files.write(again, QByteArray::number(i), false, true);
            }
        }
        files.finish();
    }
    EXPECT_EQ(Read(list), listed);
    EXPECT_EQ(Read(again), "page 300");
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(Read(dir.filePath(QStringLiteral("t%1.htm").arg(i))),
                  QByteArray(3000 + i, char('a' + i % 26)));
}

// A page written whole takes the place of an earlier file of its name, with the permissions of a
// file the site creates, and leaves nothing else in the folder.
TEST(PageFiles, AWholePageTakesThePlaceOfAnEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tree1.htm"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(50000, 'o'));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    PageFiles::writeWhole(path, "new page");
    EXPECT_EQ(Read(path), "new page");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat written {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("tree1.htm")});
}

// A full disk stops the site at a hand-over or at the end, as a disk-full error like the other
// outputs', naming the page.
TEST(PageFiles, AFullDiskStopsTheSiteAsADiskFullError)
{
    QTemporaryDir dir;
    PageFiles files(dir.filePath(QStringLiteral("files.txt")), dir.path());
    int number = 0;
    QString description;
    {
        rw::testing::FileSizeLimit full(4096);
        try {
            for (int i = 0; i < 200; ++i)
                files.write(dir.filePath(QStringLiteral("p%1.htm").arg(i)), QByteArray(8192, 'x'),
                            true, true);
            files.finish();
        } catch (const OutputLost& lost) {
            number = lost.number();
            description = lost.description();
        }
    }
    EXPECT_EQ(number, DiskFullError);
    EXPECT_TRUE(description.startsWith(QStringLiteral("Cannot write the page ") +
                                       dir.filePath(QStringLiteral("p0.htm"))))
        << description.toStdString();
}
