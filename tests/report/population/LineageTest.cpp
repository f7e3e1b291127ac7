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
#include <array>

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

// The report order against its slow reference: the sort key text of every placed person, its
// parts padded to the widest value (numbers with zeros, codes with spaces on the left), must
// not decrease along the order.
void ExpectReportOrderByTextKeys(const Population& pop)
{
    const std::vector<qint32>& order = pop.SortedIndiIndex;
    std::array<qsizetype, 8> width{};
    auto parts = [&](qint32 i) {
        const PopulationPerson& x = pop[i];
        return std::array<QString, 8>{QString::number(pop.LatchSequence(x.ReachedFromRoot)),
                                      QString::number(x.Generation - pop.counts.MinGeneration + 1),
                                      QString::number(x.RelDistance),
                                      pop.OrderCode(i),
                                      QString::number(x.SiblingOrder),
                                      pop.LinkOrderCode(i),
                                      QString::number(std::abs(x.MarriageSteps)),
                                      QString::number(x.SpouseOrder)};
    };
    for (qint32 i : order) {
        const auto p = parts(i);
        for (size_t k = 0; k < 8; ++k)
            width[k] = std::max(width[k], p[k].size());
    }
    width[5] = width[3] = std::max(width[3], width[5]);
    auto key = [&](qint32 i) {
        const auto p = parts(i);
        QString text;
        for (size_t k = 0; k < 8; ++k)
            text += p[k].rightJustified(width[k], k == 3 || k == 5 ? u' ' : u'0');
        return text;
    };
    for (size_t n = 1; n < order.size(); ++n)
        ASSERT_LE(key(order[n - 1]).compare(key(order[n])), 0) << n;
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
                EXPECT_TRUE(
                    numbers.value(id).contains(code + u' ' + QString::number(pop[i].Generation)))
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
            for (qint32 i = 1; i <= model.ReportIndis.count(); ++i) {
                if (pop.NumberingCode(i).startsWith(QStringLiteral("1."))) {
                    EXPECT_TRUE(ids.contains(model.ReportIndis[i].IndiId.toString()));
                }
            }
            ExpectReportOrderByTextKeys(pop);
            ++compared;
        }
    }
    EXPECT_GE(compared, 8);
}

} // namespace
} // namespace rw
