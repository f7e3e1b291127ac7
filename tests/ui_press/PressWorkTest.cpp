// The report program's load of a GEDCOM file over the session: the report language chosen stays
// through the load and is what the settings file then keeps, and the load's notices come back
// for the processing log instead of going to standard error.
#include "PressWork.h"
#include "OwnReportFolders.h"

#include "output/printer/PrinterTarget.h"
#include "press/ReportWindowState.h"
#include "report/options/ReportSettingsFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace rw {
namespace {

// A GEDCOM file of the text in the folder.
QString WrittenGedcom(const QTemporaryDir& dir, const char* text)
{
    const QString path = dir.filePath(QStringLiteral("t.ged"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

TEST(PressWork, TheReportLanguageStaysThroughALoadAndIsSaved)
{
    QTemporaryDir dir;
    // A date the load can only read with a guess gives a notice.
    const QString gedcom = WrittenGedcom(
        dir, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lind/\n1 BIRT\n2 DATE 31 FEB "
             "1900\n1 OBJE\n2 FILE missing-picture.jpg\n0 TRLR\n");
    PressWork work;
    const OwnReportFolders ownFolders(work.session());
    work.options().ReportLanguage = QStringLiteral("German");
    const LoadedData loaded = work.load(gedcom, true, {}, WorkProgress{});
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
    const QString gedcom =
        WrittenGedcom(dir, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lind/\n0 @I2@ INDI\n"
                           "1 NAME Karl /Berg/ Jr.\n2 GIVN Karl\n2 SURN Berg\n2 NPFX Dr.\n"
                           "2 NSFX Jr.\n1 SEX M\n0 TRLR\n");
    PressWork work;
    const OwnReportFolders ownFolders(work.session());
    const LoadedData loaded = work.load(gedcom, true, {}, WorkProgress{});
    ASSERT_TRUE(loaded.loaded) << loaded.message.toStdString();
    const AnalysisSummary summary = work.analyse(QStringLiteral("I1"), WorkProgress{});
    ASSERT_TRUE(summary.done) << summary.message.toStdString();
    const std::vector<BranchEntry> branches = work.branches(BranchClass::Unconnected);
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(branches[0].reversed, QStringLiteral("BERG JR., Dr. Karl"));
}

// The caption names the analysed subject as report text does: the report language's words for
// an unknown name, one blank between the parts, the suffix's full stop as a plain one.
TEST(PressWork, CaptionNamesTheSubjectAsTheReportDoes)
{
    QTemporaryDir dir;
    const QString gedcom =
        WrittenGedcom(dir, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 SEX F\n0 @I2@ INDI\n"
                           "1 NAME Karl /Berg/ Jr.\n2 GIVN Karl\n2 SURN Berg\n2 NPFX Dr.\n"
                           "2 NSFX Jr.\n1 SEX M\n0 @I3@ INDI\n1 NAME /Lind/\n0 @I4@ INDI\n"
                           "1 NAME Unknown /?/\n1 SEX F\n0 TRLR\n");
    const struct {
        const char* subject;
        const char* caption;
    } cases[] = {
        {"I1", "(unknown) - t.ged - Rootpress 2012"},
        {"I2", "Karl Berg Jr. - t.ged - Rootpress 2012"},
        {"I3", "Mr./Ms. Lind - t.ged - Rootpress 2012"},
        {"I4", "Ms. (unknown) - t.ged - Rootpress 2012"},
    };
    PressWork work;
    const OwnReportFolders ownFolders(work.session());
    const LoadedData loaded = work.load(gedcom, true, {}, WorkProgress{});
    ASSERT_TRUE(loaded.loaded) << loaded.message.toStdString();
    for (const auto& c : cases) {
        const AnalysisSummary summary =
            work.analyse(QString::fromLatin1(c.subject), WorkProgress{});
        ASSERT_TRUE(summary.done) << summary.message.toStdString();
        EXPECT_EQ(ReportWindowCaption(gedcom, false, {}, true, summary.subjectName),
                  QString::fromLatin1(c.caption))
            << c.subject;
    }
}

// A printer that refuses the report: the printer checklist is the one box the user sees, and
// the window is told so, not to show the failure a second time.
TEST(PressWork, APrinterThatRefusesTheReportIsToldOnce)
{
    QTemporaryDir dir;
    const QString gedcom =
        WrittenGedcom(dir, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lind/\n0 TRLR\n");
    PressWork work([](const QString& printer) -> std::unique_ptr<OutputTarget> {
        PrinterChoice choice;
        choice.printerName = printer;
        choice.hasPrinter = [](const QString&) { return true; };
        choice.submit = [](const PrintJob&) { return QStringLiteral("the printer is jammed"); };
        return std::make_unique<PrinterTarget>(choice);
    });
    const OwnReportFolders ownFolders(work.session());
    ASSERT_TRUE(work.load(gedcom, true, {}, WorkProgress{}).loaded);
    ASSERT_TRUE(work.analyse(QStringLiteral("I1"), WorkProgress{}).done);
    work.options().OutputFormat = 3;
    QStringList shown;
    WorkProgress progress;
    progress.ask = [&shown](const QString& text, const QString& title, int, int) {
        shown << title + u'|' + text.section(u'\r', 0, 0);
        return 1;
    };
    const CreateOutcome outcome = work.create(dir.filePath(QStringLiteral("out")), {}, progress);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.errorShown);
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("There is a printer error.")))
        << shown[0].toStdString();

    // A report that fails before the engine met an error is the window's to tell.
    work.options().OutputFormat = 2;
    const CreateOutcome refused = work.create(QStringLiteral("/proc/no such folder"), {}, progress);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.errorShown);
}

} // namespace
} // namespace rw
