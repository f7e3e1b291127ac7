// rwcli branches: one tab-separated line per individual, the words in another report language,
// a branch export that the outside counting and lineage tools read as exactly the branch, and a
// clear message for a root the file does not hold.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

namespace {

// Starts the command line program as a separate process, so that its argument reading, exit status
// and both output streams are tested together. Run does the waiting and decoding; Branches puts
// the command name in front of the arguments, Tool the path of a Python script. The tests share
// one fixture and write exports to a temporary folder that goes with its object. An export is read
// back by scripts, not by the program that wrote it.
struct Ran {
    int status;
    QStringList out;
    QString err;
};

Ran Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // The exit code and output are taken after this wait, because the read calls return just what
    // has arrived so far.
    process.waitForFinished(120000);
    // A crash becomes -1, which fails a test for 0 and one for 1 alike. Empty parts are dropped,
    // so the newline after the last line adds no entry to out.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

Ran Branches(const QStringList& args)
{
    return Run(rw::test::CliProgramPath(), QStringList{QStringLiteral("branches")} + args);
}

Ran Tool(const char* tool, const QStringList& args)
{
    return Run(QStringLiteral("python3"),
               QStringList{rw::test::ToolPath("/") + QString::fromLatin1(tool)} + args);
}

const QString Fixture = rw::test::SourceTreePath("/tests/fixtures/branches/sections.ged");

TEST(RwcliBranches, PrintsIdBranchGenerationAndRelationship)
{
    const Ran english = Branches({Fixture, QStringLiteral("--root"), QStringLiteral("@I1@")});
    ASSERT_EQ(english.status, 0) << english.err.toStdString();
    // 23 rows for the whole file against the 19 individuals exported for branches 1 and 2 below:
    // the other four, I22 in branch 5 among them, stay out of that export.
    EXPECT_EQ(english.out.size(), 23);
    for (const QString& line : english.out)
        EXPECT_EQ(line.split(u'\t').size(), 4) << line.toStdString();
    // On a list, contains() compares whole lines, so all four columns must match. I8 is in branch
    // 1, one generation above the root (-1); I15 is in branch 2, level with the root (0).
    EXPECT_TRUE(english.out.contains(QStringLiteral("I8\t1\t-1\tJohn Smith's Uncle")));
    EXPECT_TRUE(english.out.contains(QStringLiteral("I15\t2\t0\tMary Brown's Brother")));
    EXPECT_TRUE(english.out.contains(QStringLiteral("I22\t5\t0\tUnconnected to John Smith")));

    const Ran swedish = Branches({Fixture, QStringLiteral("--root"), QStringLiteral("I1"),
                                  QStringLiteral("--language"), QStringLiteral("Swedish")});
    ASSERT_EQ(swedish.status, 0) << swedish.err.toStdString();
    EXPECT_TRUE(swedish.out.contains(QStringLiteral("I8\t1\t-1\tJohn Smiths Farbror")));
}

TEST(RwcliBranches, TheExportHoldsExactlyTheBranchForTheOutsideTools)
{
    RW_NEEDS_TESTDATA();
    RW_NEEDS_TOOLS();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("branch.ged"));
    const Ran ran = Branches({Fixture, QStringLiteral("--root"), QStringLiteral("I1"),
                              QStringLiteral("--export"), out, QStringLiteral("--sections"),
                              QStringLiteral("1,2")});
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    EXPECT_TRUE(ran.err.contains(QStringLiteral("19 individuals exported.")))
        << ran.err.toStdString();
    const Ran counted = Tool("gedcount.py", {out});
    ASSERT_EQ(counted.status, 0) << counted.err.toStdString();
    EXPECT_TRUE(counted.out.contains(QStringLiteral("INDI 19")))
        << counted.out.join(u' ').toStdString();
    EXPECT_TRUE(counted.out.contains(QStringLiteral("SOUR 2")));
    // The wife's parents and brother came along with her section, so her parent family too.
    EXPECT_TRUE(counted.out.contains(QStringLiteral("FAM 8")));
    const Ran lineage =
        Tool("lineage.py", {out, QStringLiteral("--descendants"), QStringLiteral("I13")});
    ASSERT_EQ(lineage.status, 0) << lineage.err.toStdString();
    // The columns are number, generation and identifier: 1.1.2 is the second child of 1.1, so I12
    // is a child of I4, in generation 3. Comparing the whole list also catches an extra person or
    // a changed order.
    EXPECT_EQ(lineage.out, QStringList({"1 1 I13", "1.1 2 I4", "1.2 2 I15", "1.1.1 3 I11",
                                        "1.1.2 3 I12", "1.1.3 3 I24", "1.1.1.1 4 I18"}));
}

TEST(RwcliBranches, ARootTheFileLacksOrABadChoiceEndsInOneLine)
{
    const Ran missing = Branches({Fixture, QStringLiteral("--root"), QStringLiteral("I999")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_TRUE(missing.err.contains(QStringLiteral("no individual I999")))
        << missing.err.toStdString();
    EXPECT_NE(Branches({Fixture}).status, 0);
    QTemporaryDir dir;
    // The root exists in this case, so the failure comes from the section number alone.
    const Ran section = Branches({Fixture, QStringLiteral("--root"), QStringLiteral("I1"),
                                  QStringLiteral("--export"), dir.filePath("x.ged"),
                                  QStringLiteral("--sections"), QStringLiteral("9")});
    EXPECT_EQ(section.status, 1);
    EXPECT_TRUE(section.err.contains(QStringLiteral("no branch \"9\"")))
        << section.err.toStdString();
}

} // namespace
