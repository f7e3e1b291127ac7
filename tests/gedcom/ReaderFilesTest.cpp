// Files written by other programs: every record that an outside count finds arrives.
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace rw::test {
namespace {

// Record counts by kind from the outside counter (tools/gedcount.py), one map per file, from
// one run of the interpreter.
std::vector<std::map<QString, int>> OutsideCounts(const QStringList& paths)
{
    const QString script = QStringLiteral(
        "import runpy, sys\n"
        "tool, files = sys.argv[1], sys.argv[2:]\n"
        "for f in files:\n"
        "    sys.argv = ['gedcount', f]\n"
        "    runpy.run_path(tool)\n"
        "    print('--', flush=True)\n");
    QProcess process;
    process.start(QStringLiteral("python3"),
                  QStringList{QStringLiteral("-c"), script,
                              QStringLiteral(RW_TOOLS_DIR "/gedcount.py")} +
                      paths);
    std::vector<std::map<QString, int>> all(1);
    if (!process.waitForFinished(60000))
        return {};
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.trimmed() == "--") {
            all.emplace_back();
            continue;
        }
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2)
            all.back()[QString::fromLatin1(words[0])] = words[1].toInt();
    }
    all.pop_back(); // the empty map after the last separator
    return all;
}

TEST(ReaderFiles, EveryRecordOfOtherProgramsFilesArrives)
{
    const QStringList files = TestdataFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "no outside test data";
    // The counter knows UTF-16 only by its mark: it counts a copy of a file without one.
    QTemporaryDir dir;
    QStringList counted;
    for (const QString& path : files) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        if (bytes.size() > 1 && bytes[0] != 0 && bytes[1] == 0) {
            const QString copy = dir.filePath(QFileInfo(path).fileName());
            QFile out(copy);
            out.open(QIODevice::WriteOnly);
            out.write("\xFF\xFE" + bytes);
            counted << copy;
        } else {
            counted << path;
        }
    }
    const auto counts = OutsideCounts(counted);
    ASSERT_EQ(counts.size(), size_t(files.size())) << "gedcount.py did not answer";
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const auto& count = counts[size_t(i)];
        ReaderRun run;
        ASSERT_TRUE(run.read(files[i])) << run.refusal.toStdString();
        EXPECT_EQ(run.slot().IndiRecords.count(), count.at(QStringLiteral("INDI")));
        EXPECT_EQ(run.slot().FamRecords.count(), count.at(QStringLiteral("FAM")));
        EXPECT_GE(run.slot().NoteRecords.count(), count.at(QStringLiteral("NOTE")));
        // Private sources (a citation's own text, ids ending in ListSep) are no records of it.
        Row sharedSources = 0;
        for (Row r = 1; r <= run.slot().SourceRecords.count(); ++r)
            sharedSources += !run.slot().SourceRecords[r].Id.view().endsWith(ListSep);
        EXPECT_EQ(sharedSources, count.at(QStringLiteral("SOUR")));
        EXPECT_EQ(run.slot().RepoRecords.count(), count.at(QStringLiteral("REPO")));
        EXPECT_EQ(run.slot().SubmRecords.count(), count.at(QStringLiteral("SUBM")));
        EXPECT_TRUE(run.load.TrailerSeen);
    }
}

} // namespace
} // namespace rw::test
