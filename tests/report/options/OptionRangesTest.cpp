#include "report/options/OptionRanges.h"
#include "report/options/ReportOptionKeys.h"
#include "report/options/ReportSettingsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace rw;

namespace {

// The options a settings file of the given lines gives, and the keys of older files it set them
// with.
ReportOptions Read(const QByteArray& lines, QHash<QString, QString>* olderKeys = nullptr)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rtps.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
    file.close();
    ReportSettingsContext context;
    ReportOptions options;
    SetDefaultOpts(options, context);
    const ReportSettingsRead read = ReadRTPSini(path, options, context);
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join(u'\n').toStdString();
    if (olderKeys)
        *olderKeys = read.olderKeys;
    return options;
}

} // namespace

// An option set under a key of older files is refused under the key the file holds, and the key
// that writes it, read later, takes it back.
TEST(OptionRanges, ARefusalNamesTheKeyTheFileHolds)
{
    const struct {
        const char* lines;
        const char* says;
    } cases[] = {
        {"DUPX=7\r\n", "DUPX=7 cannot make a report: DUPX is 0 or 1"},
        {"TSAD=1\r\nDUPX=7\r\n", "DUPX=7 cannot make a report: DUPX is 0 or 1"},
        {"DUPX=1\r\nTSAD=7\r\n", "TSAD=7 cannot make a report: TSAD is 0 or 1"},
        {"TSAD=7\r\n", "TSAD=7 cannot make a report: TSAD is 0 or 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        QHash<QString, QString> olderKeys;
        const ReportOptions options = Read(c.lines, &olderKeys);
        EXPECT_TRUE(OptionsRefusal(options, olderKeys).endsWith(QLatin1String(c.says)))
            << OptionsRefusal(options, olderKeys).toStdString();
    }
}

// A settings file can hold any number its key's form reads: each one outside its range is
// refused in one line that names the key, its value and what it takes.
TEST(OptionRanges, ANumberOutsideItsRangeIsRefusedNamingItsKey)
{
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"MTFS=1", "MTFS=1 cannot make a report: MTFS goes from 6 to 9 points"},
        {"MTFS=9.5", "MTFS=9.5 cannot make a report: MTFS goes from 6 to 9 points"},
        {"RFSZ=500", "RFSZ=500 cannot make a report: RFSZ goes from 8 to 16 points"},
        {"REFS=12", "REFS=12 cannot make a report: REFS goes from 0 to 3"},
        {"REFN=-12", "REFN=-12 cannot make a report: REFN goes from 0 to 3"},
        {"SPGL=-5", "SPGL=-5 cannot make a report: SPGL goes from 0 to 3 inches"},
        {"DPGB=3.5", "DPGB=3.5 cannot make a report: DPGB goes from 0 to 3 inches"},
        {"PPPg=3", "PPPg=3 cannot make a report: PPPg is 1, 2, 4 or 6"},
        {"MARU=0.5", "MARU=0.5 cannot make a report: MARU is 0 or 1"},
        {"SOAL=1", "SOAL=1 cannot make a report: SOAL is -1 or 0"},
        {"doIN=2", "doIN=2 cannot make a report: doIN is 0 or 1"},
        {"NoAB=-1", "NoAB=-1 cannot make a report: NoAB is 0 or 1"},
        {"NOEX=70000", "NOEX=70000 cannot make a report: NOEX is 0 or 1"},
        {"doRN=5", "doRN=5 cannot make a report: doRN is 0 or 1"},
        {"CLFS=11", "CLFS=11 cannot make a report: CLFS goes from 0 to 10"},
        {"GGlm=2", "GGlm=2 cannot make a report: GGlm goes from 3 to 10"},
        {"HTFZ=6", "HTFZ=6 cannot make a report: HTFZ goes from 1 to 5"},
        {"PDEN=3", "PDEN=3 cannot make a report: PDEN goes from 0 to 2"},
        {"colM=-1", "colM=-1 cannot make a report: colM goes from 0 to 16777215"},
        {"CUCB=16777216", "CUCB=16777216 cannot make a report: CUCB goes from 0 to 16777215"},
        {"GEAR=21", "GEAR=21 cannot make a report: GEAR goes from 0 to 20"},
        {"OUTP=7", "OUTP=7 cannot make a report: OUTP goes from 0 to 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString refusal = OptionsRefusal(Read(QByteArray(c.line) + "\r\n"));
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("The report option ")))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QLatin1String(c.says))) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(u'\n'));
    }
    // The duplex offsets, where they apply, keep the margin they move in the margins' range.
    for (const char* lines :
         {"TSAD=1\r\nSPGT=0.5\r\nTSLT=20\r\n", "TSAD=1\r\nSPGT=0.5\r\nTSRT=-0.75\r\n",
          "TSAD=1\r\nBINM=1\r\nDPGB=1\r\nTSRB=2.5\r\n"}) {
        SCOPED_TRACE(lines);
        const QString refusal = OptionsRefusal(Read(lines));
        EXPECT_TRUE(refusal.contains(QStringLiteral(" cannot make a report: with ")))
            << refusal.toStdString();
    }
    EXPECT_TRUE(OptionsRefusal(Read("TSAD=1\r\nSPGT=0.5\r\nTSLT=20\r\n"))
                    .endsWith(QStringLiteral(
                        "TSLT=20 cannot make a report: with SPGT=0.5, TSLT goes from -0.5 to "
                        "2.5 inches")));
    // A single that is no number at all.
    ReportOptions options;
    options.MarginTop = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(OptionsRefusal(options).contains(QStringLiteral("SPGT=nan cannot make a report")))
        << OptionsRefusal(options).toStdString();
}

// The ends of each range, the zero that stands for a font size's default, the installation
// defaults and a fresh value all make a report.
TEST(OptionRanges, TheEndsOfTheRangesAndTheDefaultsPass)
{
    for (const char* lines :
         {"MTFS=6\r\nRFSZ=16\r\nREFS=3\r\nSPGL=3\r\nSPGT=0\r\nPPPg=1\r\nDPPg=4\r\nSOAL=-1\r\n",
          "MTFS=0\r\nRFSZ=0\r\nHTFZ=0\r\nGGlm=10\r\nCLFS=10\r\ncolF=16777215\r\nCUC0=0\r\n",
          "REPO=3\r\nSCOP=6\r\nPDEN=2\r\nIMAR=4\r\nDEST=3\r\nMARU=1\r\nTSLT=5\r\n",
          "TSAD=1\r\nSPGT=0.5\r\nTSLT=-0.5\r\nTSRT=2.5\r\nSPGB=0\r\nTSLB=3\r\n"}) {
        SCOPED_TRACE(lines);
        EXPECT_EQ(OptionsRefusal(Read(lines)), QString());
    }
    EXPECT_EQ(OptionsRefusal(ReportOptions()), QString());
    ReportOptions zeros;
    zeros.ReportFontSize = zeros.TreeFontMaxSize = 0;
    zeros.HTMLFontSize = 0;
    EXPECT_EQ(OptionsRefusal(zeros), QString());
}

// Every number key has a range but those its reading bounds itself (SCOP, REPO), those only
// older files hold and the duplex offsets, whose range is that of the margin they move.
TEST(OptionRanges, EveryNumberKeyHasARange)
{
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        SCOPED_TRACE(key.key);
        const bool text = std::holds_alternative<QString ReportOptions::*>(key.field) ||
                          std::holds_alternative<OptionElement<QString, 5>>(key.field);
        const QByteArray name(key.key);
        const bool unbounded = text || key.write == KeyWrite::Never || name == "SCOP" ||
                               name == "REPO" || (name.startsWith("TS") && name != "TSAD");
        EXPECT_EQ(RangeOfKey(key) == nullptr, unbounded);
        if (const KeyRange* range = RangeOfKey(key);
            range && key.hasDefault() && key.defaultKind == DefaultKind::Fixed) {
            EXPECT_TRUE(range->holds(QString::fromUtf16(key.defaultValue).toDouble()) ||
                        key.conversion == KeyConversion::Order)
                << "default " << QString::fromUtf16(key.defaultValue).toStdString();
        }
    }
}
