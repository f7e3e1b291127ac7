// rwcli population: the analysis of a file around a subject, one line per person in report
// order, and a clear message for a subject the file does not hold.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

namespace {

// One run's result. The output is split at line ends with empty lines dropped, so an empty list
// means that nothing was printed.
struct Ran {
    int status;
    QStringList out;
    QString err;
};

Ran Population(const QStringList& args)
{
    // The two output channels are read apart, so that the list on one is never mixed with the
    // messages on the other.
    QProcess process;
    process.start(rw::test::CliProgramPath(), QStringList{QStringLiteral("population")} + args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

const QString Kennedy = rw::test::TestdataPath("/programs/kennedy.ged");

TEST(RwcliPopulation, PrintsThePopulationInReportOrder)
{
    RW_NEEDS_TESTDATA();
    const Ran ran = Population({Kennedy, QStringLiteral("--subject"), QStringLiteral("@I1@")});
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    ASSERT_FALSE(ran.out.isEmpty());
    // The subject comes first, asked for as @I1@ and printed as I1 without the marks.
    EXPECT_EQ(ran.out.front(), QStringLiteral("1 0 1 I1 -"));
    // The split keeps empty parts, so a doubled blank would count as a sixth field and fail here.
    for (const QString& line : ran.out)
        EXPECT_EQ(line.split(u' ').size(), 5) << line.toStdString();
    EXPECT_TRUE(ran.out.contains(QStringLiteral("1.1 1 1 I207 -")));
}

TEST(RwcliPopulation, NamesAMissingSubject)
{
    RW_NEEDS_TESTDATA();
    const Ran ran = Population({Kennedy, QStringLiteral("--subject"), QStringLiteral("I99999")});
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(ran.out.isEmpty());
    EXPECT_TRUE(ran.err.contains(QStringLiteral("No individual has the identifier I99999")))
        << ran.err.toStdString();
    // Leaving out the subject must fail too; which status it gives is left open.
    EXPECT_NE(Population({Kennedy}).status, 0);
}

} // namespace
