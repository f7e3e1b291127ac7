// The ancestors with their Ahnentafel numbers and the descendants with their generations,
// checked on outside GEDCOM files against lineage.py, which computes both from the file alone.
#include "core/RunContext.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <array>
#include <memory>

namespace rw {
namespace {

// The lines lineage.py prints for each subject, in --ancestors and --descendants mode, its runs
// all started at once.
struct Reading {
    QStringList ancestors, descendants;
};
std::vector<Reading> Lineage(const QString& file, const QStringList& subjects)
{
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const QString& subject : subjects)
        for (const char* mode : {"--ancestors", "--descendants"}) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral("python3"), {rw::test::ToolPath("/lineage.py"), file,
                                                           QLatin1StringView(mode), subject});
        }
    auto lines = [](QProcess& run) {
        if (!run.waitForFinished(120000) || run.exitCode() != 0)
            return QStringList();
        return QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    };
    std::vector<Reading> out;
    for (size_t k = 0; k < runs.size(); k += 2)
        out.push_back({lines(*runs[k]), lines(*runs[k + 1])});
    return out;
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

// The subject's ancestors and descendants in one loaded model against lineage.py.
void ExpectLineageAgrees(ReportModel& model, const QString& subject, const Reading& reading)
{
    SCOPED_TRACE(subject.toStdString());
    RunContext context;
    ReportOptions options;
    Population pop;
    ASSERT_TRUE(PopulationAnalysis(model, options, context, pop).Run(subject));
    QHash<QString, qint32> row;
    for (qint32 i = 1; i <= model.ReportIndis.count(); ++i)
        row.insert(model.ReportIndis[i].IndiId.toString(), i);
    // Each ancestor once, at one of the numbers the independent reading gives it (several when
    // lines meet: pedigree collapse), in that number's generation.
    QHash<QString, QSet<QString>> numbers;
    for (const QString& line : reading.ancestors) {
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
        EXPECT_TRUE(numbers.value(id).contains(code + u' ' + QString::number(pop[i].Generation)))
            << id.toStdString() << " " << code.toStdString();
    }
    EXPECT_EQ(ancestors, numbers.size());
    // Every descendant is reached in its generation; every person coded as the subject's
    // descendant is one.
    QSet<QString> ids;
    for (const QString& line : reading.descendants) {
        const QStringList f = line.split(u' ');
        if (f[2] == u"VOID" && !row.contains(f[2]))
            continue; // GEDCOM 7's null pointer, which lineage.py takes for a person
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
}

// Subjects chosen by hand where a file has interesting ones; for every file besides, each
// person of a small file, or persons spread evenly over a larger one.
const QHash<QString, QStringList>& ChosenSubjects()
{
    static const QHash<QString, QStringList> chosen = {
        {QStringLiteral("royal92.ged"), {"I1", "I10", "I100", "I1000"}},
        {QStringLiteral("kennedy.ged"), {"I1", "I100"}},
        {QStringLiteral("bullinger.ged"), {"I0000", "I0100", "I0500"}},
        {QStringLiteral("EnglishTudorRoyalFamily.ged"), {"I1", "I50"}},
        {QStringLiteral("gramps-sample.ged"), {"I0000", "I0010"}},
    };
    return chosen;
}

QStringList SubjectsOf(const QString& file, const ReportModel& model)
{
    QStringList subjects;
    const qint32 n = model.ReportIndis.count();
    for (qint32 i = 1; i <= n; ++i)
        if (ChosenSubjects().value(file).contains(model.ReportIndis[i].IndiId.toString()))
            subjects << model.ReportIndis[i].IndiId.toString();
    const qint32 spread = n <= 8 ? n : 4;
    for (qint32 k = 0; k < spread; ++k) {
        const qint32 i = spread == n ? k + 1 : 1 + qint32(qint64(k) * (n - 1) / (spread - 1));
        const QString id = model.ReportIndis[i].IndiId.toString();
        if (!id.isEmpty() && !subjects.contains(id))
            subjects << id;
    }
    return subjects;
}

// lineage.py reads UTF-16 only after a byte-order mark: a file without one is handed to it as a
// UTF-8 copy. Returns the path to give it.
QString ReadableByLineage(const QString& path, QTemporaryFile& copy)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 2 || (bytes[0] != 0 && bytes[1] != 0) || (bytes[0] == 0 && bytes[1] == 0))
        return path;
    QStringDecoder decode(bytes[1] == 0 ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    const QString text = decode(bytes);
    if (!copy.open())
        return path;
    copy.write(text.toUtf8());
    copy.close();
    return copy.fileName();
}

// Every GEDCOM file of one folder of the outside test data that the loader reads.
void ExpectLineageAgreesInFolder(const char* folder)
{
    const QDir dir(rw::test::TestdataPath("/") + QLatin1StringView(folder));
    const QStringList files =
        dir.entryList({QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    int compared = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString path = dir.filePath(file);
        RunContext context;
        ReportModel model;
        ReportOptions options;
        const bool loaded =
            LoadModelFromGedcom(path, model, LoaderOptions(options), context).loaded;
        // The one file without individuals is refused: nobody to compare.
        EXPECT_EQ(loaded, file != u"Gedcom_Permutations_Empty_Family.ged");
        if (!loaded)
            continue;
        const QStringList subjects = SubjectsOf(file, model);
        QTemporaryFile copy;
        const std::vector<Reading> readings = Lineage(ReadableByLineage(path, copy), subjects);
        for (qsizetype k = 0; k < subjects.size(); ++k) {
            ExpectLineageAgrees(model, subjects[k], readings[size_t(k)]);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

TEST(Lineage, ProgramFilesAgreeWithAnIndependentReading)
{
    RW_NEEDS_TESTDATA();
    RW_NEEDS_TOOLS();
    ExpectLineageAgreesInFolder("programs");
}

TEST(Lineage, ReaderTestFilesAgreeWithAnIndependentReading)
{
    RW_NEEDS_TESTDATA();
    RW_NEEDS_TOOLS();
    ExpectLineageAgreesInFolder("eichmann");
}

TEST(Lineage, TortureFilesAgreeWithAnIndependentReading)
{
    RW_NEEDS_TESTDATA();
    RW_NEEDS_TOOLS();
    ExpectLineageAgreesInFolder("torture");
}

TEST(Lineage, EdgeCaseFilesAgreeWithAnIndependentReading)
{
    RW_NEEDS_TESTDATA();
    RW_NEEDS_TOOLS();
    ExpectLineageAgreesInFolder("permutations");
}

} // namespace
} // namespace rw
