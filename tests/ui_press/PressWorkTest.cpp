// The report program's load of a GEDCOM file over the session: the report language chosen stays
// through the load and is what the settings file then keeps, and the load's notices come back
// for the processing log instead of going to standard error.
#include "PressWork.h"

#include "report/options/ReportSettingsFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace rw {
namespace {

TEST(PressWork, TheReportLanguageStaysThroughALoadAndIsSaved)
{
    QTemporaryDir dir;
    const QString gedcom = dir.filePath(QStringLiteral("t.ged"));
    {
        QFile file(gedcom);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A date the load can only read with a guess gives a notice.
        file.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lind/\n1 BIRT\n2 DATE 31 FEB "
                   "1900\n1 OBJE\n2 FILE missing-picture.jpg\n0 TRLR\n");
    }
    PressWork work;
    work.options().ReportLanguage = QStringLiteral("German");
    const LoadedData loaded = work.load(gedcom, true, WorkProgress{});
    ASSERT_TRUE(loaded.loaded) << loaded.message.toStdString();
    EXPECT_FALSE(loaded.notices.isEmpty());
    EXPECT_EQ(work.options().ReportLanguage, QStringLiteral("German"));

    ReportSettingsContext settings;
    const QString ini = dir.filePath(QStringLiteral("rtps.ini"));
    ASSERT_TRUE(SaveRTPSini(ini, work.options(), settings));
    ReportOptions read;
    SetDefaultOpts(read, settings);
    ReadRTPSini(ini, read, settings);
    EXPECT_EQ(read.ReportLanguage, QStringLiteral("German"));
}

// The branch tree names each root surname first, upper-cased, with the title before the given
// names, as the report's person lists do.
TEST(PressWork, BranchesNameTheirRootsSurnameFirst)
{
    QTemporaryDir dir;
    const QString gedcom = dir.filePath(QStringLiteral("t.ged"));
    {
        QFile file(gedcom);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lind/\n0 @I2@ INDI\n"
                   "1 NAME Karl /Berg/ Jr.\n2 GIVN Karl\n2 SURN Berg\n2 NPFX Dr.\n"
                   "2 NSFX Jr.\n1 SEX M\n0 TRLR\n");
    }
    PressWork work;
    const LoadedData loaded = work.load(gedcom, true, WorkProgress{});
    ASSERT_TRUE(loaded.loaded) << loaded.message.toStdString();
    const AnalysisSummary summary = work.analyse(QStringLiteral("I1"), WorkProgress{});
    ASSERT_TRUE(summary.done) << summary.message.toStdString();
    const std::vector<BranchEntry> branches = work.branches(BranchClass::Unconnected);
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(branches[0].reversed, QStringLiteral("BERG JR., Dr. Karl"));
}

} // namespace
} // namespace rw
