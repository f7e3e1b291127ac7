// Every value a report setting can take makes a text report: each number key set to each value
// of its range (its ends and middle where the range is long), over a file whose subject has
// relatives, notes and sources, with the notes and sources sections in the report.
#include "press/ReportJob.h"

#include "report/options/OptionRanges.h"
#include "report/options/ReportOptionKeys.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <variant>
#include <vector>

namespace rw {
namespace {

// A range of more whole values than this is tried at its ends and middle.
constexpr double ValuesTriedInFull = 20;

std::vector<double> ValuesOf(const ReportOptionKey& key, const KeyRange& range)
{
    if (!range.only.empty())
        return {range.only.begin(), range.only.end()};
    const bool whole = !std::holds_alternative<float ReportOptions::*>(key.field);
    if (whole && range.high - range.low <= ValuesTriedInFull) {
        std::vector<double> values;
        for (double v = range.low; v <= range.high; ++v)
            values.push_back(v);
        return values;
    }
    const double middle = (range.low + range.high) / 2;
    return {range.low, whole ? std::floor(middle) : middle, range.high};
}

TEST(OptionRangeReports, EveryValueInItsRangeMakesATextReport)
{
    const QString gedcom = test::FixturePath("/report/citations.ged");
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("one.ini"));
    int reports = 0;
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        const KeyRange* range = RangeOfKey(key);
        if (!range)
            continue;
        for (const double value : ValuesOf(key, *range)) {
            const QString line = QStringLiteral("%1=%2").arg(QLatin1String(key.key)).arg(value);
            SCOPED_TRACE(line.toStdString());
            QFile ini(settings);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write("doNO=1\r\ndoSR=1\r\n" + line.toUtf8() + "\r\n");
            ini.close();
            ReportSession session;
            session.useOptions(settings, true);
            session.loadLanguage();
            const QString out = folder.filePath(QStringLiteral("out"));
            ReportJob job(
                session,
                {gedcom, QStringLiteral("I1"), ReportOutput{ReportFormat::Text, out, {}, {}}},
                {{}, [](const QString&) {}, {}, {}, {}});
            const ReportJobOutcome outcome = job.run();
            EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_EQ(outcome.files.size(), 1);
            EXPECT_GT(QFileInfo(outcome.files.value(0)).size(), 1000);
            ++reports;
        }
    }
    EXPECT_GT(reports, 300) << "every key of a range";
}

} // namespace
} // namespace rw
