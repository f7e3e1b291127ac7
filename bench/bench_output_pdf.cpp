// A 1,000-page document of running text through the output layer to the suite's PDF writer,
// with embedded fonts, compression and a cross-reference link on every line.
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputSettings.h"
#include "output/pdf/PdfTarget.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Measures a whole PDF being written, from a fresh context to the finished file on disk, three
// times over. Each iteration builds its own target and output layer, so no state carries over
// except the path, whose file is written anew. The target's document must be begun before the
// output layer prints, and the file size can only be read once the document is ended. With 1,000
// pages of 60 lines, one run places 60,000 links.
void BM_ThousandPagesOfRunningText(benchmark::State& state)
{
    using namespace rw;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.pdf"));
    OutputSettings settings;
    settings.pdf.embedFonts = true;
    settings.pdf.compress = true;
    settings.page.paperSize = 2;
    qint64 bytes = 0;
    for (auto _ : state) {
        RunContext context;
        context.flags().processActive = true;
        auto target =
            MakePdfTarget(0, PdfSettingsFrom(settings, path, QStringLiteral("Book"), false));
        AttPrimitives out(context, settings, *target);
        out.state().PDFHyperlinks = true;
        target->beginDocument();
        out.AttSetFont(QStringLiteral("Times New Roman"));
        out.AttSetFontSize(10);
        for (int page = 0; page < 1000; ++page) {
            out.AttSetCurrentY(60);
            // Each page defines its destination before its own lines are printed, so the links on
            // a page point to a place already known.
            target->defineDestination(QStringLiteral("I.%1").arg(page + 1), 60);
            for (int line = 0; line < 60; ++line) {
                out.AttSetCurrentX(60);
                out.AttActionPrintOutNoLF(QStringLiteral(
                    "Johann Friedrich Meyer was born on 12 March 1821 in Hamburg, the son of "));
                out.AttActionPrintOut(LinkStartMark + QStringLiteral("I%1").arg(page + 1) +
                                      LinkTextMark + QStringLiteral("Anna Schmidt") + LinkEndMark +
                                      QStringLiteral("."));
            }
            out.AttActionNewpage();
        }
        out.AttActionEndDoc();
        bytes = QFileInfo(path).size();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_MB"] = double(bytes) / 1e6;
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB. It is the peak of the
    // whole process, across the three iterations.
    state.counters["peak_RSS_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_ThousandPagesOfRunningText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
