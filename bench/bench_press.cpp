// The report window on a generated file of 100,000 persons, offscreen:
//   - from the window's start to a window ready for Create (load on a worker thread, the
//     subject given, the analysis), first without the report cache and then with it, and the
//     longest the event loop went unserved meanwhile (the window paints and takes Cancel);
//   - the analysis alone, with its associated and unconnected group passes (all individuals);
//   - one pass of the content boxes' enabling and dependency rules on that analysis;
//   - a progress call whose percentage did not change.
//
//   bench_press                  100,000 persons
//   bench_press --persons=N      N persons
#include "BenchSupport.h"
#include "GedcomGenerator.h"
#include "PressWork.h"
#include "QuietDesktop.h"

#include "press/ReportContentRules.h"
#include "press/ReportWindowState.h"
#include "report/options/ReportOptions.h"
#include "ui/base/DesktopServices.h"
#include "ui/press/ReportMainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

using namespace rw;

// A desktop that answers every message with its default button and asks no one.
using bench::QuietDesktop;

struct ReadyFigures {
    double seconds = 0;
    double longestGapMs = 0;
};

// Starts a window on the file and waits until it is ready for Create.
ReadyFigures TimeToReady(const QString& file, ReportContentRules** rulesOut = nullptr,
                         std::unique_ptr<ReportMainWindow>* keep = nullptr,
                         std::unique_ptr<PressWork>* keepWork = nullptr)
{
    ReportOptions options;
    options.SubjectIndiId = QStringLiteral("I1");
    auto work = std::make_unique<PressWork>();
    work->options() = options;
    static QuietDesktop desktop;
    ReportWindowSetup setup;
    setup.gedcomFile = file;
    setup.subjectFromCommandLine = true;
    setup.outputFolder = QDir::tempPath();
    QElapsedTimer gap;
    double longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = qMax(longest, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    const double start = bench::WallSeconds();
    auto window = std::make_unique<ReportMainWindow>(*work, desktop, setup);
    gap.start();
    tick.start();
    window->start();
    while (window->driver().nextStep() != ReportStep::Ready && window->isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    ReadyFigures figures{bench::WallSeconds() - start, longest};
    if (rulesOut)
        *rulesOut = &window->rules();
    if (keep)
        *keep = std::move(window);
    if (keepWork)
        *keepWork = std::move(work);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    int persons = 100000;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            persons = std::atoi(argv[i] + 10);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString file = home.filePath(QStringLiteral("generated.ged"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(bench::GenerateGedcomText(persons, bench::GedcomCharset::Utf8).toUtf8());
    }
    std::printf("bench_press: %d persons\n", persons);
    const ReadyFigures first = TimeToReady(file);
    std::printf(
        "  window ready for Create, no cache:   %.2f s (event loop unserved at most %.0f ms)\n",
        first.seconds, first.longestGapMs);
    ReportContentRules* rules = nullptr;
    std::unique_ptr<ReportMainWindow> window;
    std::unique_ptr<PressWork> work;
    const ReadyFigures second = TimeToReady(file, &rules, &window, &work);
    std::printf(
        "  window ready for Create, with cache: %.2f s (event loop unserved at most %.0f ms)\n",
        second.seconds, second.longestGapMs);

    work->options().AnalysisBreadth = 3;
    double start = bench::WallSeconds();
    const AnalysisSummary analysis = work->analyse(QStringLiteral("I1"), WorkProgress{});
    std::printf("  analysis with the group passes:      %.2f s (%d unconnected in %d groups, "
                "%d associated)\n",
                bench::WallSeconds() - start, analysis.unconnected, analysis.unconnectedSegments,
                analysis.associated);

    const int passes = 200;
    start = bench::CpuSeconds();
    for (int i = 0; i < passes; ++i) {
        rules->OptionsEnabled(true);
        rules->selectAll(i % 2 == 0);
    }
    std::printf("  enabling and dependency pass:        %.3f ms\n",
                (bench::CpuSeconds() - start) * 1000 / passes);

    ProgressState progress;
    progress.update(QStringLiteral("Loading..."), 1, 3);
    const qint64 calls = 20000000;
    qint64 redraws = 0;
    start = bench::CpuSeconds();
    for (qint64 i = 0; i < calls; ++i)
        redraws += progress.update(QString(), 1, 3) ? 1 : 0;
    std::printf("  progress call, percentage unchanged: %.1f ns (%lld redraws)\n",
                (bench::CpuSeconds() - start) * 1e9 / double(calls), qint64(redraws));
    return 0;
}
