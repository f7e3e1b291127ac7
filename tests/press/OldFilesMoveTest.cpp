// The move of an old installation's files: what the program folder holds is found and moved
// into the user's folders, a file whose copy cannot be made whole stays where it was, and a stop
// leaves the files moved so far in their new place.
#include "press/OldFilesMove.h"
#include "press/ProgramStart.h"

#include "core/DataFolders.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    progress.folder = [&](const OldFilesMove& move) { shown << move.toCaption; };
    progress.progress = [&](const QString& file, qint64 done, qint64 total) {
        shown << QStringLiteral("%1 %2/%3").arg(file).arg(done).arg(total);
    };
    const OldFilesOutcome outcome = MoveOldFiles(moves, progress);
    EXPECT_EQ(outcome.moved, 3);
    EXPECT_TRUE(outcome.failures.isEmpty());
    EXPECT_EQ(shown, (QStringList{moves[0].toCaption, "a.jpg 0/3", moves[1].toCaption,
                                  "index.html 1/3", moves[2].toCaption, "rtps.ini 2/3"}));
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
    // Cancel comes while the first file is being moved.
    CancelToken cancel;
    OldFilesProgress progress;
    progress.cancel = &cancel;
    progress.progress = [&](const QString&, qint64, qint64) { cancel.cancel(); };
    const OldFilesOutcome outcome = MoveOldFiles({move}, progress);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.moved, 1);
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("to/a.rln"))), "a");
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("from/b.rln"))), "b");
}

TEST(ProgramStart, TheReportProgramRecordsWhereItLiesWhereTheEditorLooks)
{
    QTemporaryDir dir;
    Registry registry(dir.filePath(QStringLiteral("registry.ini")));
    ASSERT_TRUE(RecordReportProgram(registry, QStringLiteral("/opt/rootweave/bin")));
    // The editor reads them from the report program's own section.
    const QString program = QStringLiteral("Rootpress"), section = QStringLiteral("RTPS");
    EXPECT_EQ(registry.value(program, section, QStringLiteral("BuildNumber")), u"120929");
    EXPECT_EQ(registry.value(program, section, QStringLiteral("VersionNumber")), u"2012");
    EXPECT_EQ(registry.value(program, section, QStringLiteral("RunPath")), u"/opt/rootweave/bin");

    // A store that cannot be written says why.
    Registry unwritable(dir.filePath(QStringLiteral("no/such/folder/") + QString(300, u'x')));
    QString why;
    EXPECT_FALSE(RecordReportProgram(unwritable, QStringLiteral("/opt"), &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST(ProgramStart, TheOldSectionFileBecomesTheNamedSetSectionCon)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("Configuration Files/appendix.con"));
    const QString set = dir.filePath(QStringLiteral("Custom Sections/section.con"));
    // Nothing to move: nothing made.
    EXPECT_TRUE(MoveOldSectionFile(dir.path()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Custom Sections"))));

    Write(old, "SECTION 1\r\n");
    ASSERT_TRUE(MoveOldSectionFile(dir.path()));
    EXPECT_EQ(Read(set), "SECTION 1\r\n");
    EXPECT_FALSE(QFileInfo::exists(old));

    // A set of that name is replaced, and nothing half-written stays beside it.
    Write(old, "SECTION 2\r\n");
    ASSERT_TRUE(MoveOldSectionFile(dir.path()));
    EXPECT_EQ(Read(set), "SECTION 2\r\n");
    EXPECT_EQ(QDir(QFileInfo(set).path()).entryList(QDir::Files),
              QStringList{QStringLiteral("section.con")});
}

TEST(ProgramStart, AMoveThatFailsKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("Configuration Files/appendix.con"));
    Write(old, "SECTION 1\r\n");
    // "Custom Sections" is a file, so the folder cannot be made.
    Write(dir.filePath(QStringLiteral("Custom Sections")), "in the way");
    QString why;
    EXPECT_FALSE(MoveOldSectionFile(dir.path(), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("Custom Sections")));
    EXPECT_EQ(Read(old), "SECTION 1\r\n");
}

} // namespace
} // namespace rw
