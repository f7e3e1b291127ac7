// The processing log's file, "RTPS.log" beside the GEDCOM file; and the File In Use answers: the
// free alternative names offered one after another, Retry going back to the report's own name,
// Browse taking the saved name, and Cancel or a cancelled save dialog giving the report up.
#include "press/FileInUse.h"
#include "press/ProcessingLog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace rw {
namespace {

TEST(FileInUse, EachAnswerNamesTheNextAttempt)
{
    QTemporaryDir dir;
    FileInUseFlow flow(dir.path(), QStringLiteral("Smith"), QStringLiteral("pdf"));
    EXPECT_EQ(flow.existingName(), QStringLiteral("Smith.pdf"));
    EXPECT_EQ(flow.alternativeName(), QStringLiteral("Smith_1.pdf"));

    ASSERT_TRUE(flow.answer(FileInUseChoice::Alternative));
    EXPECT_EQ(flow.baseName(), QStringLiteral("Smith_1"));
    // Smith_1.pdf failed as well: the next offer is Smith_2.pdf; the first line stays.
    EXPECT_EQ(flow.alternativeName(), QStringLiteral("Smith_2.pdf"));
    EXPECT_EQ(flow.existingName(), QStringLiteral("Smith.pdf"));

    ASSERT_TRUE(flow.answer(FileInUseChoice::Retry));
    EXPECT_EQ(flow.baseName(), QStringLiteral("Smith"));
    EXPECT_EQ(flow.alternativeName(), QStringLiteral("Smith_1.pdf"));

    // Names already taken are passed over.
    for (const char* taken : {"Smith_1.pdf", "Smith_2.pdf"}) {
        QFile file(QDir(dir.path()).filePath(QLatin1String(taken)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FileInUseFlow again(dir.path(), QStringLiteral("Smith"), QStringLiteral("pdf"));
    EXPECT_EQ(again.alternativeName(), QStringLiteral("Smith_3.pdf"));

    ASSERT_TRUE(flow.answer(FileInUseChoice::Browse, QStringLiteral("/srv/books/Ann Lind.PDF")));
    EXPECT_EQ(flow.folder(), QStringLiteral("/srv/books"));
    EXPECT_EQ(flow.baseName(), QStringLiteral("Ann Lind"));
    ASSERT_TRUE(flow.answer(FileInUseChoice::Browse, QStringLiteral("/srv/books/notes")));
    EXPECT_EQ(flow.baseName(), QStringLiteral("notes"));

    EXPECT_FALSE(flow.answer(FileInUseChoice::Browse, QString())); // the save dialog cancelled
    EXPECT_FALSE(flow.answer(FileInUseChoice::Cancel));
}

TEST(ProcessingLog, TheFileLiesBesideTheGedcomFileAndAFailedWriteIsTold)
{
    QTemporaryDir dir;
    const QString path = ProcessingLogPath(dir.filePath(QStringLiteral("tree.ged")));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("RTPS.log")));
    EXPECT_TRUE(WriteProcessingLog(path, {QStringLiteral("a")}));
    const WriteResult failed =
        WriteProcessingLog(dir.filePath(QStringLiteral("gone/RTPS.log")), {QStringLiteral("a")});
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.message.isEmpty());
}

} // namespace
} // namespace rw
