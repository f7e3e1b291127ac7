// The ancestors with their Ahnentafel numbers and the descendants with their generations,
// checked on outside GEDCOM files against lineage.py, which computes both from the file alone.
#include "core/RunContext.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QProcess>
#include <QSet>

namespace rw {
namespace {

QStringList Lineage(const QString& file, const QString& mode, const QString& subject)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(RW_TOOLS_DIR "/lineage.py"), file, mode, subject});
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        return {};
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(Lineage, AncestorsAndDescendantsAgreeWithAnIndependentReading)
{
    const struct {
        const char* file;
        std::vector<const char*> subjects;
    } files[] = {
        {"programs/royal92.ged", {"I1", "I10", "I100", "I1000"}},
        {"programs/kennedy.ged", {"I1", "I100"}},
        {"programs/bullinger.ged", {"I0000", "I0100", "I0500"}},
        {"programs/EnglishTudorRoyalFamily.ged", {"I1", "I50"}},
        {"programs/gramps-sample.ged", {"I0000", "I0010"}},
    };
    int compared = 0;
    for (const auto& entry : files) {
        const QString path = QStringLiteral(RW_TESTDATA_DIR "/") + QLatin1StringView(entry.file);
        RunContext context;
        ReportModel model;
        ReportOptions options;
        ASSERT_TRUE(LoadModelFromGedcom(path, model, LoaderOptions(options), context).loaded)
            << entry.file;
        QHash<QString, qint32> row;
        for (qint32 i = 1; i <= model.ReportIndis.count(); ++i)
            row.insert(model.ReportIndis[i].IndiId.toString(), i);
        for (const char* id : entry.subjects) {
            const QString subject = QLatin1StringView(id);
            if (!row.contains(subject))
                continue;
            SCOPED_TRACE(std::string(entry.file) + " " + id);
            Population pop;
            ASSERT_TRUE(PopulationAnalysis(model, options, context, pop).Run(subject));
            // Each ancestor once, at one of the numbers the independent reading gives it
            // (several when lines meet: pedigree collapse), in that number's generation.
            QHash<QString, QSet<QString>> numbers;
            for (const QString& line : Lineage(path, QStringLiteral("--ancestors"), subject)) {
                const QStringList f = line.split(u' ');
                numbers[f[2]].insert(f[0] + u' ' + QString::number(1 - f[1].toInt()));
            }
            ASSERT_FALSE(numbers.isEmpty());
            qint32 ancestors = 0;
            for (qint32 i = 1; i <= model.ReportIndis.count(); ++i) {
                const QString code = pop.NumberingCode(i);
                if (code.isEmpty() || code.contains(u'.'))
                    continue;
                ++ancestors;
                const QString id = model.ReportIndis[i].IndiId.toString();
                EXPECT_TRUE(numbers.value(id).contains(code + u' ' +
                                                       QString::number(pop[i].Generation)))
                    << id.toStdString() << " " << code.toStdString();
            }
            EXPECT_EQ(ancestors, numbers.size());
            // Every descendant is reached in its generation; every person coded as the
            // subject's descendant is one.
            const QStringList descendants = Lineage(path, QStringLiteral("--descendants"), subject);
            QSet<QString> ids;
            for (const QString& line : descendants) {
                const QStringList f = line.split(u' ');
                ids.insert(f[2]);
                const qint32 person = row.value(f[2]);
                ASSERT_TRUE(pop.reached(person)) << f[2].toStdString();
                EXPECT_EQ(pop[person].Generation, f[1].toInt() - 1) << f[2].toStdString();
            }
            for (qint32 i = 1; i <= model.ReportIndis.count(); ++i)
                if (pop.NumberingCode(i).startsWith(QStringLiteral("1.")))
                    EXPECT_TRUE(ids.contains(model.ReportIndis[i].IndiId.toString()));
            ++compared;
        }
    }
    EXPECT_GE(compared, 8);
}

} // namespace
} // namespace rw
