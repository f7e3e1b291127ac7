// The editor's start: from nothing to the main window shown, without a project; and with the
// project file RW_BENCH_WEAVE_PROJECT names (1,000,000 individuals: `RW_BENCH_PROJECT_KEEP=DIR
// bench_project` keeps one as DIR/big-3.rtwv), the time to a usable window (shown, its load
// running on the worker thread) and to the load's end. Runs offscreen in private folders.
#include "core/RunContext.h"
#include "editor/EditorContext.h"
#include "editor/StartUp.h"
#include "platform/Registry.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/Form.h"
#include "ui/weave/EditorWindows.h"
#include "ui/weave/LoadRunner.h"
#include "ui/weave/WeaveMainWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace rw {
namespace {

using bench::WallSeconds;

QApplication& Application()
{
    static QTemporaryDir home;
    static int argc = 1;
    static char name[] = "bench_weave";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        const QByteArray root = home.path().toLocal8Bit();
        setenv("HOME", root.constData(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
        setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
        QDir().mkpath(home.path() + "/runtime");
        QFile::setPermissions(home.path() + "/runtime", QFileDevice::ReadOwner |
                                                            QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

// One start of the editor, as main() makes it.
struct Editor {
    explicit Editor(const QStringList& commandLine)
    {
        RunEditorStartUp(editor, QCoreApplication::applicationDirPath(), commandLine);
        window = std::make_unique<WeaveMainWindow>(EditorWindows{editor, forms, desktop});
        shell = std::make_unique<ThreadedShell>(quiet, *window);
        run.setShell(*shell);
        window->restorePlacement();
        window->show();
        QCoreApplication::processEvents();
    }
    RunContext run;
    Registry registry;
    EditorContext editor{run, registry};
    FormRegistry forms;
    SystemDesktopServices desktop{QString()};
    QuietShell quiet;
    std::unique_ptr<WeaveMainWindow> window;
    std::unique_ptr<ThreadedShell> shell;
};

void BM_StartToShownWindow(benchmark::State& state)
{
    Application();
    for (auto _ : state) {
        const double start = WallSeconds();
        Editor editor({});
        state.counters["shown_s"] = WallSeconds() - start;
        benchmark::DoNotOptimize(editor.window->isVisible());
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartWithLargeProject(benchmark::State& state)
{
    Application();
    const QString project = qEnvironmentVariable("RW_BENCH_WEAVE_PROJECT");
    if (project.isEmpty() || !QFileInfo::exists(project)) {
        state.SkipWithError("RW_BENCH_WEAVE_PROJECT names no project file");
        return;
    }
    for (auto _ : state) {
        const double start = WallSeconds();
        Editor editor({project});
        QEventLoop loop;
        QObject::connect(editor.window.get(), &WeaveMainWindow::loadFinished, &loop,
                         &QEventLoop::quit);
        editor.window->startUp();
        // Usable: shown, and answering its events while the load runs.
        QCoreApplication::processEvents();
        state.counters["usable_s"] = WallSeconds() - start;
        loop.exec();
        state.counters["loaded_s"] = WallSeconds() - start;
        state.counters["individuals"] = double(editor.editor.store.active().IndiRecords.count());
        editor.editor.project.DataChanged = false;
    }
}
BENCHMARK(BM_StartWithLargeProject)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace rw

BENCHMARK_MAIN();
