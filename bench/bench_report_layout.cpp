// What page layout adds to a report.
//
// BM_NarrativeLayout: three paragraphs a person (an entry of about 60 words with
// cross-references and a link, a children list with bullets, a note with style tokens and a
// private passage), set on a page target that measures by a table of character widths and draws
// nothing (the road of the PDF target), against the same paragraphs written to the plain text
// report, which lays nothing out. Reported (processor seconds): layout_s, text_s, and the cost a
// paragraph.
//
// BM_ReportRun: the whole report run of "rwcli report FILE --subject I1 --options INI" (the
// options read, the model loaded, the population analysed, then DoReport, which alone is timed)
// on the generated file of bench_reader (utf8), every section on (doIN doNO doSR doIR doAS doUN
// doCS, SAVR=0): /0 to the plain text report; /1 laid out as the PDF of engine 0 in its own
// fonts' widths, nothing drawn and no file written; /2 the same with PDF links ("OUTP" 1).
// Reported: run_wall_s and run_cpu_s of DoReport, the pages, and the load average at the start.
//
//   bench_report_layout                  100,000 persons
//   bench_report_layout --persons=N
//   bench_report_layout --ged=FILE       BM_ReportRun on that file instead (subject I1)
//
// bench/layout-cost.sh runs both runs three times each, and under callgrind, and states what the
// layout adds.
#include "BenchSupport.h"
#include "GedcomGenerator.h"
#include "MeasuringPageTarget.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/PageTarget.h"
#include "output/pdf/PdfTarget.h"
#include "output/text/TextFileTarget.h"
#include "platform/TextFile.h"
#include "press/ReportSession.h"
#include "report/language/LanguageLoader.h"
#include "report/layout/OutputSettingsFrom.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/run/ReportRun.h"
#include "report/run/ReportTargets.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

int Persons = 100000;
QString GedFile; // BM_ReportRun's file; empty: generated

QStringList Paragraphs(int persons)
{
    std::mt19937 random(28);
    const QStringList words = {
        QStringLiteral("born"),   QStringLiteral("in"),      QStringLiteral("the"),
        QStringLiteral("parish"), QStringLiteral("of"),      QStringLiteral("Leeds,"),
        QStringLiteral("he"),     QStringLiteral("married"), QStringLiteral("Yorkshire"),
        QStringLiteral("and"),    QStringLiteral("worked"),  QStringLiteral("as"),
        QStringLiteral("a"),      QStringLiteral("weaver."), QStringLiteral("They"),
        QStringLiteral("lived"),  QStringLiteral("at"),      QStringLiteral("Mill"),
        QStringLiteral("Street"), QStringLiteral("until"),   QStringLiteral("1871."),
    };
    auto sentence = [&](int n) {
        QStringList chosen;
        for (int i = 0; i < n; ++i)
            chosen << words[random() % words.size()];
        return chosen.join(u' ');
    };
    QStringList paragraphs;
    for (int p = 1; p <= persons; ++p) {
        const QString number = QString::number(p);
        paragraphs << QStringLiteral("John Smith") + rw::CrossRefOpen + number + rw::CrossRefClose +
                          u' ' + sentence(25) + u' ' + rw::LinkStartMark + u'I' +
                          QString::number(p + 1) + rw::LinkTextMark + QStringLiteral("Mary Brown") +
                          rw::LinkEndMark + rw::CrossRefOpen + QString::number(p + 1) +
                          rw::CrossRefClose + u' ' + sentence(30);
        paragraphs << QString(rw::BulletMarker) + sentence(8) + QStringLiteral("\r\n") +
                          rw::BulletMarker + sentence(9);
        paragraphs << QStringLiteral("«i»Note:«/i» ") + sentence(12) + QStringLiteral(" <priv>") +
                          sentence(6) + QStringLiteral("</priv> ") + sentence(6);
    }
    return paragraphs;
}

template <typename Target, typename Setup>
double LayOut(const QStringList& paragraphs, qint16 format, Target& target, Setup&& setup)
{
    rw::RunContext context;
    context.flags().processActive = true;
    rw::ReportOptions options;
    options.OutputFormat = format;
    options.BlockJustify = 1;
    const rw::OutputSettings output = rw::OutputSettingsFrom(options);
    rw::AttPrimitives out(context, output, target);
    rw::PageState page;
    page.PageTopMargin = page.PageBottomMargin = 50;
    page.StyleTokensInText = true;
    rw::PageLayout layout(out, page, options);
    layout.hooks().setMargins = [&out] {
        out.state().PageLeftMargin = 50;
        out.state().PageRightMargin = 50;
    };
    layout.hooks().setMargins();
    out.AttSetFont(QStringLiteral("Times"));
    out.AttSetFontSize(10);
    out.AttSetCurrentY(50);
    setup(target);
    const double start = rw::bench::CpuSeconds();
    for (const QString& paragraph : paragraphs)
        layout.PrintWrap(0, 0, paragraph, 0);
    return rw::bench::CpuSeconds() - start;
}

void BM_NarrativeLayout(benchmark::State& state)
{
    const QStringList paragraphs = Paragraphs(Persons);
    QTemporaryDir folder;
    double layoutSeconds = 0, textSeconds = 0;
    qint64 pages = 0;
    for (auto _ : state) {
        rw::bench::MeasuringPageTarget page;
        layoutSeconds = LayOut(paragraphs, 0, page, [](auto&) {});
        pages = page.pages;
        rw::TextFileTarget file;
        textSeconds = LayOut(paragraphs, 6, file, [&](rw::TextFileTarget& t) {
            t.TextFileOpen(folder.filePath(QStringLiteral("RTPS.txt")));
        });
        file.TextFileClose();
    }
    state.counters["paragraphs"] = double(paragraphs.size());
    state.counters["pages"] = double(pages);
    state.counters["layout_s"] = layoutSeconds;
    state.counters["text_s"] = textSeconds;
    state.counters["us_per_paragraph"] = layoutSeconds * 1e6 / double(paragraphs.size());
}
BENCHMARK(BM_NarrativeLayout)->Unit(benchmark::kMillisecond)->Iterations(1);

double LoadAverage()
{
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    return load;
}

rw::ReportPhrases EnglishPhrases()
{
    rw::ReportPhrases phrases;
    phrases.setTables(
        rw::ParseLanguageLines(
            rw::ReadTextFileLines(
                QStringLiteral(RW_SOURCE_DATA_DIR "/Languages/Reports/english_us.txt"), true)
                .lines)
            .tables,
        QStringLiteral("English (US)"));
    return phrases;
}

// The measuring page target in place of the PDF writer: the pages laid out and counted, no file.
class MeasuringTargets : public rw::ReportTargets {
public:
    explicit MeasuringTargets(qint64& pages) : pages_(pages) {}
    std::unique_ptr<rw::OutputTarget> make(rw::RunContext&, const rw::OutputSettings& settings,
                                           const rw::TargetOrder& order, QString&) override
    {
        auto target = std::make_unique<rw::bench::MeasuringPdfTarget>(
            rw::PdfSettingsFrom(settings, order.path, QString(), false));
        target->pagesOut = &pages_;
        target->beginDocument();
        return target;
    }

private:
    qint64& pages_;
};

void BM_ReportRun(benchmark::State& state)
{
    using namespace rw;
    const int kind = int(state.range(0));
    QTemporaryDir folder;
    QString ged = GedFile;
    if (ged.isEmpty()) {
        ged = folder.filePath(QStringLiteral("bench.ged"));
        QFile out(ged);
        out.open(QIODevice::WriteOnly);
        out.write(bench::GenerateGedcom(Persons, bench::GedcomCharset::Utf8));
    }
    QByteArray ini =
        "doIN=1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoCS=1\r\nSAVR=0\r\n";
    if (kind == 2)
        ini += "OUTP=1\r\n";
    const QString iniFile = folder.filePath(QStringLiteral("all.ini"));
    {
        QFile out(iniFile);
        out.open(QIODevice::WriteOnly);
        out.write(ini);
    }
    const QString outFolder = folder.filePath(QStringLiteral("out"));
    QDir().mkpath(outFolder);

    // As "rwcli report" sets the run up.
    ReportSession session;
    session.useOptions(iniFile, true);
    const ReportFormat format = kind == 0 ? ReportFormat::Text : ReportFormat::Pdf;
    session.chooseFormat(format);
    const ReportPhrases phrases = EnglishPhrases();
    session.loadModel(ged);
    session.analyse(QStringLiteral("I1"));
    const ReportOptions& options = session.options();
    ReportRunRequest request = session.runRequest({format, outFolder, {}});
    qint64 pages = 0; // of the measured PDF
    MeasuringTargets measuring(pages);
    if (kind == 1 || kind == 2) {
        request.targets = &measuring;
    }
    state.counters["load_avg"] = LoadAverage();
    for (auto _ : state) {
        const double wall = bench::WallSeconds();
        const double cpu = bench::CpuSeconds();
        const ReportRunOutcome outcome = DoReport(session.context, session.model(),
                                                  session.population(), options, phrases, request);
        state.counters["run_wall_s"] = bench::WallSeconds() - wall;
        state.counters["run_cpu_s"] = bench::CpuSeconds() - cpu;
        if (!outcome.ok)
            state.SkipWithError(outcome.error.toStdString().c_str());
        state.counters["reported"] = outcome.reportedPersons;
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_ReportRun)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv); // the data folders are found from the program
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            Persons = std::atoi(argv[i] + 10);
        if (std::strncmp(argv[i], "--ged=", 6) == 0)
            GedFile = QString::fromLocal8Bit(argv[i] + 6);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
