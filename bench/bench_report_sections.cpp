// The narrative of a generated tree, and the whole report run from the GEDCOM file: load, analysis
// from the first person, report numbers and every narrative section written to the plain text
// report (/0) or laid out on A4 pages as for PDF (/1). Reported: processor seconds of the load with
// the analysis, of the numbering and of the narrative, the entries written, and the peak resident
// size.
//
//   bench_report_sections                   100,000 persons
//   bench_report_sections --persons=N       about N persons
#include "BenchSupport.h"
#include "GedcomGenerator.h"
#include "LineageGenerator.h"
#include "MeasuringPageTarget.h"

#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/text/TextFileTarget.h"
#include "platform/TextFile.h"
#include "press/FileTargets.h"
#include "report/charts/AncestryCharts.h"
#include "report/charts/DescendantChart.h"
#include "report/charts/FamilyTrees.h"
#include "report/charts/TreeCharts.h"
#include "report/citations/CitationWalk.h"
#include "report/indexes/IndexSections.h"
#include "report/language/LanguageLoader.h"
#include "report/layout/OutputSettingsFrom.h"
#include "report/layout/PageLayout.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/narrative/Narrative.h"
#include "report/narrative/NarrativePage.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

using namespace rw;

int Persons = 100000;

QString WriteGeneratedFile(const QTemporaryDir& folder)
{
    const QString ged = folder.filePath(QStringLiteral("bench.ged"));
    QFile out(ged);
    out.open(QIODevice::WriteOnly);
    out.write(rw::bench::GenerateGedcom(Persons, rw::bench::GedcomCharset::Utf8));
    return ged;
}

ReportPhrases EnglishPhrases()
{
    ReportPhrases phrases;
    phrases.setTables(
        ParseLanguageLines(
            ReadTextFileLines(
                QStringLiteral(RW_SOURCE_DATA_DIR "/Languages/Reports/english_us.txt"), true)
                .lines)
            .tables,
        QStringLiteral("English (US)"));
    return phrases;
}

// A4 pages with margins of 50 points, in Times at 10 points, the pen at the top margin.
void SetUpA4Page(AttPrimitives& att, PageLayout& layout, PageState& page)
{
    page.PageTopMargin = page.PageBottomMargin = 50;
    layout.hooks().setMargins = [&att] {
        att.state().PageLeftMargin = 50;
        att.state().PageRightMargin = 50;
    };
    layout.hooks().setMargins();
    att.AttSetFont(QStringLiteral("Times"));
    att.AttSetFontSize(10);
    att.AttSetCurrentY(50);
}

void BM_Narrative(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString ged = WriteGeneratedFile(folder);
    RunContext run;
    ReportModel model;
    ReportOptions options;
    options.IncludeIndirect = 1;
    options.IncludeAssociated = 1;
    options.IncludeUnconnected = 1;
    options.OutputFormat = 6;
    const double loadStart = rw::bench::CpuSeconds();
    LoadModelFromGedcom(ged, model, LoaderOptions(options), run);
    Population pop;
    PopulationAnalysis(model, options, run, pop).Run(QStringLiteral("I1"));
    state.counters["load_s"] = rw::bench::CpuSeconds() - loadStart; // with the analysis
    run.flags().processActive = true;
    const ReportPhrases phrases = EnglishPhrases();
    // Argument 0: the plain text report; 1: laid out on A4 pages as for PDF.
    const bool pages = state.range(0) == 1;
    options.OutputFormat = pages ? 0 : 6;
    for (auto _ : state) {
        SentenceContext context(model, pop, options, phrases);
        context.StartReport();
        const double numberingStart = rw::bench::CpuSeconds();
        const auto order = GenerationOrder(pop, options, 2);
        const qint32 total = NumberReportPersons(model, pop, context.membership(), options, order);
        const double numbering = rw::bench::CpuSeconds() - numberingStart;
        RelationshipWords words(phrases, options, run.errorReporter());
        RelationshipNames names(words, context);
        TextFileTarget textFile;
        rw::bench::MeasuringPageTarget pageTarget;
        OutputTarget& target = pages ? static_cast<OutputTarget&>(pageTarget) : textFile;
        const OutputSettings output = OutputSettingsFrom(options);
        AttPrimitives att(run, output, target);
        PageState page;
        PageLayout layout(att, page, options);
        if (pages) {
            SetUpA4Page(att, layout, page);
        } else {
            textFile.TextFileOpen(folder.filePath(QStringLiteral("RTPS.txt")));
        }
        NarrativePage narrativePage(layout);
        qint64 entries = 0;
        NarrativeHooks hooks;
        hooks.progress = [&](const QString& caption, qint64, qint64) {
            entries += caption.isEmpty() ? 1 : 0;
        };
        NarrativeWriter writer(context, names, narrativePage, run, hooks);
        const double start = rw::bench::CpuSeconds();
        writer.StartReport(total);
        for (int code : {600, 700, 720, 750, 780, 800})
            writer.DoNarrative(code);
        if (!pages)
            textFile.TextFileClose();
        state.counters["pages"] = pages ? double(pageTarget.pages) : 0;
        state.counters["narrative_s"] = rw::bench::CpuSeconds() - start;
        state.counters["numbering_s"] = numbering;
        state.counters["entries"] = double(entries);
        state.counters["numbered"] = total;
    }
    state.counters["persons"] = model.ReportIndis.count();
    state.counters["peak_MiB"] = rw::bench::PeakResidentMiB();
}
BENCHMARK(BM_Narrative)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The file loaded and analysed from I1, the run flag up for what follows.
void LoadAndAnalyse(const QString& ged, RunContext& run, ReportModel& model,
                    const ReportOptions& options, Population& pop)
{
    LoadModelFromGedcom(ged, model, LoaderOptions(options), run);
    PopulationAnalysis(model, options, run, pop).Run(QStringLiteral("I1"));
    run.flags().processActive = true;
}

// A report's start: its numbers given in the order of its generations.
void NumberReport(SentenceContext& context, ReportModel& model, const Population& pop,
                  const ReportOptions& options)
{
    context.StartReport();
    NumberReportPersons(model, pop, context.membership(), options,
                        GenerationOrder(pop, options, 2));
}

// The Index of Individuals and the Index of Places of the report, after its numbering: the
// sorting of the individuals and the place links, then both sections laid out on A4 pages as
// for PDF (/1) or written to the plain text report (/0). Processor seconds of the preparation
// and of each section.
void BM_Indexes(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString ged = WriteGeneratedFile(folder);
    RunContext run;
    ReportModel model;
    ReportOptions options;
    options.IncludeIndirect = 1;
    options.IncludeAssociated = 1;
    options.IncludeUnconnected = 1;
    options.IncludeIndividualsIndex = 1;
    options.IncludePlaceIndex = 1;
    const bool pages = state.range(0) == 1;
    options.OutputFormat = pages ? 0 : 6;
    Population pop;
    LoadAndAnalyse(ged, run, model, options, pop);
    const ReportPhrases phrases = EnglishPhrases();
    for (auto _ : state) {
        SentenceContext context(model, pop, options, phrases);
        NumberReport(context, model, pop, options);
        TextFileTarget textFile;
        rw::bench::MeasuringPageTarget pageTarget;
        OutputTarget& target = pages ? static_cast<OutputTarget&>(pageTarget) : textFile;
        const OutputSettings output = OutputSettingsFrom(options);
        AttPrimitives att(run, output, target);
        PageState page;
        PageLayout layout(att, page, options);
        if (pages) {
            SetUpA4Page(att, layout, page);
        } else {
            textFile.TextFileOpen(folder.filePath(QStringLiteral("RTPS.txt")));
        }
        IndexRun indexes(context, run, QString());
        indexes.layout = &layout;
        double start = rw::bench::CpuSeconds();
        PrepareIndexSections(indexes);
        state.counters["prepare_s"] = rw::bench::CpuSeconds() - start;
        start = rw::bench::CpuSeconds();
        ReportIndexOfIndividuals(indexes, QStringLiteral("Index of Individuals"));
        state.counters["individuals_s"] = rw::bench::CpuSeconds() - start;
        start = rw::bench::CpuSeconds();
        ReportPlaces(indexes, QStringLiteral("Index of Places"));
        state.counters["places_s"] = rw::bench::CpuSeconds() - start;
        if (!pages)
            textFile.TextFileClose();
        state.counters["indexed"] = double(indexes.IndiIndexTable.size());
        state.counters["place_rows"] = model.PlaceIndex.count();
    }
    state.counters["persons"] = model.ReportIndis.count();
}
BENCHMARK(BM_Indexes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The charts of the report, after its numbering, on A4 pages as for PDF: the partition of the
// families into trees, the report's trees chosen, merged, ordered and measured for packing, the
// two ancestry charts laid out in page-sized sections and the descendants chart cut into
// page-sized groups; then every tree chart drawn. Processor seconds of each step. /0: the
// generated file of the other benchmarks (one line of couples: trees, but no ancestry and no
// descendants of I1); /1: the family history of LineageGenerator around I1, 14 generations of
// ancestors with collapse and 6 of descendants (about 100,000 persons, --persons does not
// apply).
void BM_Charts(benchmark::State& state)
{
    QTemporaryDir folder;
    QString ged = WriteGeneratedFile(folder);
    if (state.range(0) == 1) {
        ged = folder.filePath(QStringLiteral("lineage.ged"));
        QFile out(ged);
        out.open(QIODevice::WriteOnly);
        out.write(rw::bench::LineageGenerator().text(14, 6).toUtf8());
    }
    RunContext run;
    ReportModel model;
    ReportOptions options;
    for (qint16* on : {&options.IncludeIndirect, &options.IncludeAssociated,
                       &options.IncludeUnconnected, &options.IncludeTreeCharts,
                       &options.IncludeParentsAncestries, &options.IncludeDescendants})
        *on = 1;
    options.OutputFormat = 0;
    Population pop;
    LoadAndAnalyse(ged, run, model, options, pop);
    const ReportPhrases phrases = EnglishPhrases();
    for (auto _ : state) {
        SentenceContext context(model, pop, options, phrases);
        NumberReport(context, model, pop, options);
        rw::bench::MeasuringPageTarget target;
        const OutputSettings output = OutputSettingsFrom(options);
        AttPrimitives att(run, output, target);
        PageState page;
        PageLayout layout(att, page, options);
        SetUpA4Page(att, layout, page);
        const qint32 lines = layout.LinesLeftOnPage();
        const auto width = [&att](const QString& text) { return att.AttGetTextWidth(text); };
        const auto widths = [&att](const std::vector<QString>& texts) {
            return att.AttGetTextWidths(texts, 0);
        };

        double start = rw::bench::CpuSeconds();
        const FamTreePartition partition = CreateTrees(model, pop, run);
        state.counters["partition_s"] = rw::bench::CpuSeconds() - start;
        ReportTreeSet trees;
        TreeCharts charts(att, layout, context, trees, run);
        start = rw::bench::CpuSeconds();
        trees = PrepareReportTrees(
            model, context, partition, run, {},
            [&charts](const ReportTreeSet& set, qint32 n) { return charts.SizeTree(set, n); });
        state.counters["report_trees_s"] = rw::bench::CpuSeconds() - start;

        AncestryMeasure measure;
        measure.linesPerPage = lines;
        measure.mainLineHeight = att.AttGetTextHeight(QStringLiteral("H"));
        measure.numberColumnWidth = width(QStringLiteral("9999. "));
        measure.pageWidth = float(att.AttGetScaleWidth());
        measure.widths = widths;
        start = rw::bench::CpuSeconds();
        const auto ancestry = PrepareAncestryCharts(context, measure, run);
        state.counters["ancestry_s"] = rw::bench::CpuSeconds() - start;
        start = rw::bench::CpuSeconds();
        const DescendantChart descendants =
            PrepareDescendantChart(context, lines, true, run, widths);
        state.counters["descendants_s"] = rw::bench::CpuSeconds() - start;

        start = rw::bench::CpuSeconds();
        charts.startSection(true);
        for (qint32 n = 1; n <= trees.ReportTreeCount(); ++n)
            charts.DrawTree(n);
        state.counters["draw_trees_s"] = rw::bench::CpuSeconds() - start;

        state.counters["trees"] = trees.ReportTreeCount();
        state.counters["ancestry_rows"] = double(ancestry[0].rows.size() + ancestry[1].rows.size());
        state.counters["descendant_lines"] = descendants.DescChartLineCount();
        state.counters["pages"] = double(target.pages);
    }
    state.counters["persons"] = model.ReportIndis.count();
}
BENCHMARK(BM_Charts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole report run as "rwcli report" makes it, from the GEDCOM file to the plain text
// report: load, analysis from the first person, and DoReport with every section it writes on
// (introduction, notes, sources, the indirect, associated and unconnected branches). Wall
// seconds of the whole, and of the run alone.
void BM_WholeReport(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString ged = WriteGeneratedFile(folder);
    const ReportPhrases phrases = EnglishPhrases();
    for (auto _ : state) {
        const double start = rw::bench::WallSeconds();
        const double cpuStart = rw::bench::CpuSeconds();
        RunContext run;
        ReportModel model;
        ReportOptions options;
        for (qint16* on :
             {&options.IncludeIntroduction, &options.IncludeNotes, &options.IncludeSources,
              &options.IncludeIndirect, &options.IncludeAssociated, &options.IncludeUnconnected,
              &options.IncludeCustomSections})
            *on = 1;
        options.OutputFormat = 6;
        LoadModelFromGedcom(ged, model, LoaderOptions(options), run);
        Population pop;
        PopulationAnalysis(model, options, run, pop).Run(QStringLiteral("I1"));
        const double runStart = rw::bench::WallSeconds();
        FileTargets targets;
        ReportRunRequest request{.targets = &targets};
        request.outputFolder = folder.path();
        request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
        request.introTemplate =
            QStringLiteral(RW_SOURCE_DATA_DIR "/Languages/Reports/introduction_eng.txt");
        const ReportRunOutcome outcome = DoReport(run, model, pop, options, phrases, request);
        const double end = rw::bench::WallSeconds();
        if (!outcome.ok)
            state.SkipWithError(outcome.error.toStdString().c_str());
        state.counters["whole_s"] = end - start;
        state.counters["whole_cpu_s"] = rw::bench::CpuSeconds() - cpuStart;
        state.counters["run_s"] = end - runStart;
        state.counters["reported"] = outcome.reportedPersons;
        state.counters["persons"] = model.ReportIndis.count();
    }
    state.counters["peak_MiB"] = rw::bench::PeakResidentMiB();
}
BENCHMARK(BM_WholeReport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            Persons = std::atoi(argv[i] + 10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
