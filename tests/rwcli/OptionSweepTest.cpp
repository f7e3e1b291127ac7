// Random sets of report settings, every number of each set somewhere in its key's range, each
// make a report in every format over real files written by other programs, as rootpress
// --report makes them. The seed and the number of sets come from RW_OPTION_SWEEP_SEED and
// RW_OPTION_SWEEP_SETS when set, so that a longer sweep can be run by hand and a failing set
// run again.
#include "report/options/OptionRanges.h"
#include "report/options/ReportOptionKeys.h"
#include "report/options/ReportOptions.h"
#include "support/CliReports.h"
#include "support/OutsideFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <random>
#include <variant>

namespace {

// The settings file's lines: each key of a range given a value of it.
QByteArray RandomSettings(std::mt19937& random)
{
    QByteArray lines;
    for (const rw::ReportOptionKey& key : rw::ReportOptionKeys()) {
        const rw::KeyRange* range = rw::RangeOfKey(key);
        if (!range)
            continue;
        double value = 0;
        if (!range->only.empty()) {
            std::uniform_int_distribution<size_t> pick(0, range->only.size() - 1);
            value = range->only[pick(random)];
        } else if (std::holds_alternative<float rw::ReportOptions::*>(key.field)) {
            value = std::uniform_real_distribution<double>(range->low, range->high)(random);
            value = std::round(value * 100) / 100;
        } else {
            value = double(std::uniform_int_distribution<qint64>(qint64(range->low),
                                                                 qint64(range->high))(random));
        }
        lines += QByteArray(key.key) + '=' + QByteArray::number(value) + "\r\n";
    }
    return lines;
}

unsigned FromEnvironment(const char* name, unsigned fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value >= 0 ? unsigned(value) : fallback;
}

TEST(OptionSweep, RandomValidSettingsMakeAReportInEveryFormat)
{
    RW_NEEDS_TESTDATA();
    const unsigned seed = FromEnvironment("RW_OPTION_SWEEP_SEED", 134);
    const unsigned sets = FromEnvironment("RW_OPTION_SWEEP_SETS", 2);
    const struct {
        const char* file;
        const char* subject;
    } files[] = {{"/programs/kennedy.ged", "I1"},
                 {"/programs/Harry_Potter.ged", "I00001"},
                 {"/torture/TGC55C.ged", "PERSON1"}};
    const QString rootpress =
        QFileInfo(rw::test::CliProgramPath()).dir().filePath(QStringLiteral("rootpress"));
    std::mt19937 random(seed);
    QTemporaryDir home;
    for (unsigned set = 0; set < sets; ++set) {
        const QByteArray lines = RandomSettings(random);
        const QString settings = rw::test::WriteOptionsFile(home.path(), "sweep.ini", lines);
        for (const auto& f : files) {
            for (const char* format : {"text", "pdf", "html", "docx", "printer"}) {
                SCOPED_TRACE(::testing::Message() << "seed " << seed << ", set " << set << ", "
                                                  << f.file << ", " << format << ":\n"
                                                  << lines.toStdString());
                const QString out = home.filePath(QStringLiteral("out"));
                QDir(out).removeRecursively();
                const rw::test::Ran ran =
                    rw::test::Run(rootpress,
                                  {QStringLiteral("--report"), rw::test::TestdataPath(f.file),
                                   QStringLiteral("--subject"), QLatin1String(f.subject),
                                   QStringLiteral("--out"), out, QStringLiteral("--format"),
                                   QLatin1String(format), QStringLiteral("--options"), settings},
                                  home.path());
                EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
                const QStringList written =
                    QString::fromUtf8(ran.out).split(u'\n', Qt::SkipEmptyParts);
                ASSERT_FALSE(written.isEmpty()) << ran.err.toStdString();
                for (const QString& file : written)
                    EXPECT_GT(QFileInfo(file).size(), 500) << file.toStdString();
            }
        }
    }
}

} // namespace
