// rwcli check: the store invariant checker over a project or a GEDCOM file, one tab-separated
// line per fault, status 1 when there is one.
#include "support/CliReports.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// rwcli with its arguments.
rw::test::Ran Cli(const QStringList& args, const QString& home = {})
{
    return rw::test::Run(rw::test::CliProgramPath(), args, home);
}

TEST(RwcliCheck, ACleanTreeAndItsProjectPassAndFaultsAreListed)
{
    RW_NEEDS_TESTDATA();
    const QString clean = rw::test::TestdataPath("/programs/kennedy.ged");
    const rw::test::Ran gedcom = Cli({QStringLiteral("check"), clean});
    EXPECT_EQ(gedcom.status, 0) << gedcom.err.toStdString();
    EXPECT_TRUE(gedcom.out.isEmpty()) << gedcom.out.toStdString();

    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("kennedy.rtwv"));
    ASSERT_EQ(Cli({QStringLiteral("import"), clean, project}, dir.path()).status, 0);
    EXPECT_EQ(Cli({QStringLiteral("check"), project}, dir.path()).status, 0);

    // The assessment file names aliases that are no individuals and adopts children without
    // their adoption events.
    const rw::test::Ran faults =
        Cli({QStringLiteral("check"), rw::test::TestdataPath("/programs/assess.ged")});
    EXPECT_EQ(faults.status, 1);
    const QStringList lines = QString::fromUtf8(faults.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_EQ(line.split(u'\t').size(), 2) << line.toStdString();
    EXPECT_TRUE(lines.contains(
        QStringLiteral("adoption-out-of-step\tI224 is adopted into F222 without an ADOP event")));
    EXPECT_FALSE(lines.filter(QStringLiteral("deleted-reference\tI193 names")).isEmpty());

    const rw::test::Ran missing = Cli({QStringLiteral("check"), dir.filePath("gone.rtwv")});
    EXPECT_NE(missing.status, 0);
    EXPECT_TRUE(missing.err.startsWith(u"rwcli check: ")) << missing.err.toStdString();
}

} // namespace
