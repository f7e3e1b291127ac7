// The editor's start: from nothing to the main window shown, without a project; and with the
// project file RW_BENCH_WEAVE_PROJECT names (1,000,000 individuals: `RW_BENCH_PROJECT_KEEP=DIR
// bench_project` keeps one as DIR/big-3.rtwv), the time to a usable window (shown, its load
// running on the worker thread) and to the load's end; the Save command on it (with
// RW_BENCH_PROJECT_KEEP=DIR the saved file, record lists and all, is kept as DIR/saved-NAME), and
// the import of the GEDCOM file RW_BENCH_WEAVE_GEDCOM names; on that project the panels' move to
// another record and the deletion of an individual with fifty links. Runs offscreen in private
// folders.
#include "core/RunContext.h"
#include "platform/Registry.h"
#include "store/FamilyLinks.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/Form.h"
#include "ui/weave/EditorWindows.h"
#include "ui/weave/LoadRunner.h"
#include "ui/weave/MainCommands.h"
#include "ui/weave/RecordPanels.h"
#include "ui/weave/WeaveMainWindow.h"
#include "weave/EditorContext.h"
#include "weave/StartUp.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchSupport.h"
#include "GedcomGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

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
        run.setShell(quiet);
        window = std::make_unique<WeaveMainWindow>(EditorWindows{editor, forms, desktop});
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

// The Save command on the large project (a copy of it in a private folder): the file through the
// worker thread with the progress window, and the backup copy after it.
void BM_SaveLargeProject(benchmark::State& state)
{
    Application();
    const QString project = qEnvironmentVariable("RW_BENCH_WEAVE_PROJECT");
    if (project.isEmpty() || !QFileInfo::exists(project)) {
        state.SkipWithError("RW_BENCH_WEAVE_PROJECT names no project file");
        return;
    }
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("big/big.rtwv"));
    QDir().mkpath(folder.filePath(QStringLiteral("big")));
    QFile::copy(project, copy);
    for (auto _ : state) {
        Editor editor({copy});
        QEventLoop loop;
        QObject::connect(editor.window.get(), &WeaveMainWindow::loadFinished, &loop,
                         &QEventLoop::quit);
        editor.window->startUp();
        loop.exec();
        editor.editor.project.DataChanged = true;
        double start = WallSeconds();
        editor.editor.settings.BackupAfterSave = 0;
        const bool saved = editor.window->commands().saveProject();
        state.counters["save_s"] = WallSeconds() - start;
        editor.editor.project.DataChanged = true;
        editor.editor.settings.BackupAfterSave = 1;
        start = WallSeconds();
        editor.window->commands().saveProject();
        state.counters["save_and_backup_s"] = WallSeconds() - start;
        if (!saved)
            state.SkipWithError("the project was not saved");
        editor.editor.project.DataChanged = false;
    }
    // The file as the editor saved it, with its record lists: what a user opens next time.
    if (const QString keep = qEnvironmentVariable("RW_BENCH_PROJECT_KEEP"); !keep.isEmpty()) {
        const QString kept = keep + QStringLiteral("/saved-") + QFileInfo(project).fileName();
        QFile::remove(kept);
        QFile::copy(copy, kept);
    }
}
BENCHMARK(BM_SaveLargeProject)->Unit(benchmark::kSecond)->Iterations(1);

// The import of a GEDCOM file of 1,000,000 individuals (generated, or the file
// RW_BENCH_WEAVE_GEDCOM names): read on the worker thread into a new project, which is then saved.
void BM_ImportLargeGedcom(benchmark::State& state)
{
    Application();
    QString gedcom = qEnvironmentVariable("RW_BENCH_WEAVE_GEDCOM");
    if (gedcom.isEmpty())
        gedcom = bench::GeneratedGedcomFile(1000000);
    state.counters["file_MB"] = double(QFileInfo(gedcom).size()) / 1e6;
    for (auto _ : state) {
        Editor editor({});
        QTemporaryDir root;
        editor.editor.folders.ProjectsRoot = root.path();
        QEventLoop loop;
        QObject::connect(editor.window.get(), &WeaveMainWindow::loadFinished, &loop,
                         &QEventLoop::quit);
        const double start = WallSeconds();
        editor.window->openFile(gedcom);
        QCoreApplication::processEvents();
        state.counters["usable_s"] = WallSeconds() - start;
        loop.exec();
        state.counters["imported_and_saved_s"] = WallSeconds() - start;
        state.counters["individuals"] = double(editor.editor.store.active().IndiRecords.count());
        editor.editor.project.DataChanged = false;
    }
}
BENCHMARK(BM_ImportLargeGedcom)->Unit(benchmark::kSecond)->Iterations(1);

// On the large project: moving the panels to another individual and family (the redraw included),
// and deleting an individual with fifty links (its referrers found through its links).
void BM_PanelsOnLargeProject(benchmark::State& state)
{
    Application();
    const QString project = qEnvironmentVariable("RW_BENCH_WEAVE_PROJECT");
    if (project.isEmpty() || !QFileInfo::exists(project)) {
        state.SkipWithError("RW_BENCH_WEAVE_PROJECT names no project file");
        return;
    }
    Editor editor({project});
    QEventLoop loop;
    QObject::connect(editor.window.get(), &WeaveMainWindow::loadFinished, &loop, &QEventLoop::quit);
    editor.window->startUp();
    loop.exec();
    RecordPanels& panels = *editor.window->recordPanels();
    RecordStore& store = editor.editor.store;
    const Row people = store.active().IndiRecords.count();
    const Row families = store.active().FamRecords.count();
    std::mt19937 rng(59);
    // The first showing lays out and polishes every control once.
    for (int i = 0; i < 5; ++i) {
        panels.showIndi(1 + Row(rng() % unsigned(people)));
        editor.window->repaint();
    }
    for (auto _ : state) {
        double moveMax = 0, moveSum = 0, deleteMax = 0;
        constexpr int Moves = 200, Deletes = 20;
        for (int i = 0; i < Moves; ++i) {
            const Row indi = 1 + Row(rng() % unsigned(people));
            const double start = WallSeconds();
            panels.showIndi(indi);
            panels.showFam(GetFirstSpouseFam(store, indi, 0));
            editor.window->repaint();
            const double ms = (WallSeconds() - start) * 1000;
            moveMax = std::max(moveMax, ms), moveSum += ms;
        }
        RecordEditing& edit = panels.editing();
        for (int i = 0; i < Deletes; ++i) {
            // Someone from the middle of the tree, whose line in the person list has half a
            // million lines below it, linked to fifty families in all.
            const Row indi = people / 4 + Row(rng() % unsigned(people / 2));
            if (store.active().IndiRecords[indi].Deleted)
                continue;
            for (int link = 0; link < 50; ++link) {
                const Row fam = 1 + Row(rng() % unsigned(families));
                if (!store.active().FamRecords[fam].Deleted && !IndiInFam(store, indi, fam))
                    link % 2 ? edit.AttachChild(indi, fam) : edit.AttachHusband(indi, fam);
            }
            const double start = WallSeconds();
            edit.DeleteIndi(indi);
            deleteMax = std::max(deleteMax, (WallSeconds() - start) * 1000);
        }
        state.counters["move_ms_mean"] = moveSum / Moves;
        state.counters["move_ms_max"] = moveMax;
        state.counters["delete50_ms_max"] = deleteMax;
        state.counters["individuals"] = double(people);
    }
    editor.editor.project.DataChanged = false;
}
BENCHMARK(BM_PanelsOnLargeProject)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace rw

BENCHMARK_MAIN();
