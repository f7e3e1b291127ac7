// The move of an old installation's files: what the program folder holds is found and moved
// into the user's folders, a file whose copy cannot be made whole stays where it was, and a stop
// leaves the files moved so far in their new place.
#include "press/OldFilesMove.h"

#include "core/DataFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace rw {
namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

TEST(OldFilesMove, TheOldFilesGoToTheUsersFoldersWhole)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    DataFolders folders;
    folders.ImageStoreFolder = dir.filePath(QStringLiteral("user/Image Store/"));
    folders.WebReportsFolder = dir.filePath(QStringLiteral("user/Web Report Folders/"));
    folders.RTPSAppDataFolder = dir.filePath(QStringLiteral("user/settings"));
    EXPECT_TRUE(FindOldFiles(program, folders).empty()); // a Linux installation: nothing

    Write(program + QStringLiteral("/PDFImages/a.jpg"), "jpeg");
    Write(program + QStringLiteral("/Web Reports/Lind/index.html"), "<html>");
    Write(program + QStringLiteral("/rtps.ini"), "PRIV=1");
    Write(program + QStringLiteral("/rtpsbnq.ini"), "host");
    Write(folders.RTPSAppDataFolder + QStringLiteral("/rtps.ini"), "older");
    const std::vector<OldFilesMove> moves = FindOldFiles(program, folders);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].fromCaption, QStringLiteral("From: PDFImages"));
    EXPECT_EQ(moves[2].files, QStringList{QStringLiteral("rtps.ini")});

    QStringList shown;
    OldFilesProgress progress;
    progress.show = [&](const OldFilesMove& move, const QString& file) {
        shown << move.toCaption + u' ' + file;
    };
    const OldFilesOutcome outcome = MoveOldFiles(moves, progress);
    EXPECT_EQ(outcome.moved, 3);
    EXPECT_TRUE(outcome.failures.isEmpty());
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(Read(folders.ImageStoreFolder + QStringLiteral("a.jpg")), "jpeg");
    EXPECT_EQ(Read(folders.WebReportsFolder + QStringLiteral("Lind/index.html")), "<html>");
    EXPECT_EQ(Read(folders.RTPSAppDataFolder + QStringLiteral("/rtps.ini")), "PRIV=1");
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/rtps.ini")));
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("/rtpsbnq.ini")));
    EXPECT_TRUE(FindOldFiles(program, folders).empty());
}

TEST(OldFilesMove, AFileThatCannotGoStaysAndAStopKeepsWhatMoved)
{
    QTemporaryDir dir;
    Write(dir.filePath(QStringLiteral("from/a.rln")), "a");
    Write(dir.filePath(QStringLiteral("from/b.rln")), "b");
    // The target folder's place is taken by a file: nothing can be copied there.
    Write(dir.filePath(QStringLiteral("blocked")), "x");
    QString why;
    EXPECT_FALSE(MoveFileVerified(dir.filePath(QStringLiteral("from/a.rln")),
                                  dir.filePath(QStringLiteral("blocked")), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("from/a.rln"))), "a");

    OldFilesMove move{QStringLiteral("From:"),
                      QStringLiteral("To:"),
                      dir.filePath(QStringLiteral("from")),
                      dir.filePath(QStringLiteral("to")),
                      {QStringLiteral("a.rln"), QStringLiteral("b.rln")}};
    int asked = 0;
    OldFilesProgress progress;
    progress.stopRequested = [&] { return ++asked > 1; };
    const OldFilesOutcome outcome = MoveOldFiles({move}, progress);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.moved, 1);
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("to/a.rln"))), "a");
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("from/b.rln"))), "b");
}

} // namespace
} // namespace rw
