// rwcli checks: the rows of every data check as tab-separated lines, one check alone, and a
// clear message for a check that does not exist.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "support/TestPaths.h"

namespace {

struct Ran {
    int status;
    QStringList out;
    QString err;
};

Ran Rwcli(const QString& command, const QStringList& args)
{
    QProcess process;
    process.start(rw::test::CliProgramPath(), QStringList{command} + args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

Ran Checks(const QStringList& args)
{
    return Rwcli(QStringLiteral("checks"), args);
}

const QString Fixture = rw::test::SourceTreePath("/tests/fixtures/checks/every-case.ged");

TEST(RwcliChecks, PrintsCheckRecordAndTextPerRow)
{
    const Ran all = Checks({Fixture});
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    for (const QString& line : all.out)
        EXPECT_EQ(line.split(u'\t').size(), 3) << line.toStdString();
    EXPECT_TRUE(all.out.contains(QStringLiteral("empty-families\tF12\tF12")));
    EXPECT_TRUE(all.out.contains(QStringLiteral("orphan-families\tF11\tF11 | Olga Orphan")));
    // Adding ages is a command of its own, not one of the validations.
    EXPECT_FALSE(all.out.filter(QStringLiteral("add-ages\t")).size());

    const Ran one = Checks({Fixture, QStringLiteral("--check"), QStringLiteral("unspecified-sex")});
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(one.out, QStringList({"unspecified-sex\tI17\tI17 | Sam Blank",
                                    "unspecified-sex\tI18\tI18 | Ula Unknown",
                                    "unspecified-sex\tI19\tI19 | Milo Lower"}));
    const Ran ages = Checks({Fixture, QStringLiteral("--check"), QStringLiteral("add-ages")});
    ASSERT_EQ(ages.out.size(), 1);
    EXPECT_TRUE(ages.out[0].endsWith(u"| 20y 4m 7d")) << ages.out[0].toStdString();
}

// A project is read for its records alone (its person list passed over): the rows are those of
// the file it was imported from, every check of every record.
TEST(RwcliChecks, AProjectGivesTheRowsOfItsGedcomFile)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("every-case.rtwv"));
    const Ran imported = Rwcli(QStringLiteral("import"), {Fixture, project});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    const Ran fromFile = Checks({Fixture});
    const Ran fromProject = Checks({project});
    ASSERT_EQ(fromProject.status, 0) << fromProject.err.toStdString();
    EXPECT_GT(fromFile.out.size(), 40);
    EXPECT_EQ(fromProject.out, fromFile.out);
}

TEST(RwcliChecks, AnUnknownCheckOrFileEndsInOneLine)
{
    const Ran bad = Checks({Fixture, QStringLiteral("--check"), QStringLiteral("nonsense")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.contains(QStringLiteral("unknown check \"nonsense\"")))
        << bad.err.toStdString();
    EXPECT_TRUE(bad.err.contains(QStringLiteral("improbable-dates")));
    EXPECT_NE(Checks({QStringLiteral("/nonexistent/file.ged")}).status, 0);
    EXPECT_NE(Checks({}).status, 0);
}

} // namespace
