// The date of a media item as a plate's caption phrases it: read as the loader reads event
// dates, other calendars converted, phrased as a sentence date; nothing for what is no date.
// And the names in a plate's caption on PDF with links.
#include "report/run/ReportPlates.h"
#include "CitationTestSupport.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"
#include "support/EnglishReportTables.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(FormatMediaDate, MediaDatesArePhrasedAsSentenceDates)
{
    ReportPhrases phrases;
    phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
    const ReportOptions options;
    RunContext run;
    const struct {
        const char* date;
        const char* phrase;
    } cases[] = {
        {"12 MAR 1850", "on 12 March 1850"},
        {"  ABT 1850 ", "about 1850"},
        {"BET 1850 AND 1860", "between 1850 and 1860"},
        {"@#DJULIAN@ 1 JAN 1700", "on 11 January 1700 (Julian calendar: 1 January 1700)"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMediaDate(QString::fromLatin1(c.date), options, phrases, run).toStdString(),
                  c.phrase)
            << c.date;
}

// A picture without a title is captioned by its owner's name, a link to his entry on PDF with
// links; a cut-out of it is captioned by the name in plain text and the picture it came from.
TEST(ReportPlateContent, ACutOutNamesItsOwnerWithoutHisLink)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir folder;
    const QString ged = folder.filePath(QStringLiteral("cutout.ged"));
    QFile file(ged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray pictures = rw::test::TestdataPath("/torture/ImgFile.").toUtf8();
    file.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 OBJE\n2 FILE " +
               pictures + "JPG\n2 _CUT Y\n1 OBJE\n2 FILE " + pictures +
               "PNG\n2 TITL Harvest\n2 _CUT Y\n0 TRLR\n");
    file.close();
    testing::CitationReport report;
    ASSERT_TRUE(report.load(ged, QStringLiteral("I1")));
    ReportOutputKind linked;
    linked.OutputToPDF = linked.PDFHyperlinks = true;
    report.write(linked);

    const ReportModel& model = report.model;
    const ReportIndi& john = model.ReportIndis[1];
    ASSERT_EQ(john.MediaCount, 4); // each picture and its cut-out
    auto caption = [&](qint32 number) {
        PlateRow plate;
        plate.ownerIndex = 1;
        plate.mediaNumber = number;
        plate.mediaIndex = john.FirstMedia + number - 1;
        plate.plateNumber = number;
        return ReportPlateContent(*report.context, plate, report.run).caption;
    };
    const QString untitled = caption(1);
    EXPECT_TRUE(untitled.contains(LinkStartMark)) << untitled.toStdString();
    EXPECT_TRUE(untitled.contains(QStringLiteral("John Smith")));
    const QString cutout = caption(4);
    EXPECT_FALSE(cutout.contains(LinkStartMark)) << cutout.toStdString();
    EXPECT_TRUE(cutout.startsWith(QStringLiteral("4. John Smith (") +
                                  report.phrases.text(Phrase::IMAGE_FROM)))
        << cutout.toStdString();
    // the next name is linked again
    EXPECT_TRUE(caption(1).contains(LinkStartMark));
}

} // namespace
} // namespace rw
