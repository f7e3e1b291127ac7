// The editor's start: from nothing to the main window shown, without a project; and with a
// project of 1,000,000 individuals, the time to a usable window (shown, its load running on the
// worker thread), to the first person shown and to the load's end, with the peak memory. That
// project is the file RW_BENCH_WEAVE_PROJECT names, or else one made as a user makes one: the
// connected family history of LineageGenerator.h, with its notes, sources, citations and places
// of several parts, imported by rwcli. With RW_BENCH_WEAVE_PROJECT (`RW_BENCH_PROJECT_KEEP=DIR
// bench_project` keeps one as DIR/big-3.rtwv), also the Save command on it (with
// RW_BENCH_PROJECT_KEEP=DIR the saved file, record lists and all, is kept as DIR/saved-NAME), and
// the import of the GEDCOM file RW_BENCH_WEAVE_GEDCOM names; on that project the panels' move to
// another record, the deletion of an individual with fifty links and the paint of each step of
// the record list's scrolling, and the finder's searches to the hits painted. Runs offscreen in
// private folders.
#include "core/RunContext.h"
#include "platform/Registry.h"
#include "store/FamilyLinks.h"
#include "store/ProjectLoader.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/Form.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/main/LoadRunner.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/RecordListView.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "weave/EditorContext.h"
#include "weave/StartUp.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchSupport.h"
#include "GedcomGenerator.h"
#include "LineageGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <thread>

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

// The project file RW_BENCH_WEAVE_PROJECT names; empty, with the benchmark skipped, when none.
QString LargeProject(benchmark::State& state)
{
    const QString project = qEnvironmentVariable("RW_BENCH_WEAVE_PROJECT");
    if (!project.isEmpty() && QFileInfo::exists(project))
        return project;
    state.SkipWithError("RW_BENCH_WEAVE_PROJECT names no project file");
    return {};
}

// The individuals of the project the open is measured on, when it is made here: RW_BENCH_PEOPLE,
// else a million.
int OpenedPeople()
{
    const int people = qEnvironmentVariableIntValue("RW_BENCH_PEOPLE");
    return people > 0 ? people : 1000000;
}

// Writes the connected family history of `people` individuals to path (a child process of this
// program does it, so that none of its memory counts in the measured open's).
bool WriteConnectedGedcom(const QString& path, int people)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bench::LineageGenerator().connected(people).toUtf8()) >= 0 && file.flush();
}

// The project the editor's open is measured on: RW_BENCH_WEAVE_PROJECT, else one made once a
// run in a temporary folder: the generated family history written by a child process and
// imported by rwcli, in UTF-16 as rwcli writes a new project. Empty, with the benchmark
// skipped, when it could not be made.
QString OpenedProject(benchmark::State& state)
{
    if (const QString named = qEnvironmentVariable("RW_BENCH_WEAVE_PROJECT"); !named.isEmpty())
        return LargeProject(state);
    static QTemporaryDir folder;
    static const QString project = [] {
        const QString gedcom = folder.filePath(QStringLiteral("connected.ged"));
        const QString file = folder.filePath(QStringLiteral("connected/connected.rtwv"));
        QDir().mkpath(folder.filePath(QStringLiteral("connected")));
        const bool written =
            QProcess::execute(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--write-connected=") + gedcom,
                               QStringLiteral("--people=%1").arg(OpenedPeople())}) == 0;
        const bool imported =
            written && QProcess::execute(QStringLiteral(RW_CLI_PROGRAM),
                                         {QStringLiteral("import"), gedcom, file}) == 0;
        QFile::remove(gedcom);
        return imported ? file : QString();
    }();
    if (project.isEmpty())
        state.SkipWithError("the generated project could not be made");
    return project;
}

// Starts the load of the editor's project and waits for its end.
void LoadToTheEnd(Editor& editor)
{
    QEventLoop loop;
    QObject::connect(editor.window.get(), &WeaveMainWindow::loadFinished, &loop, &QEventLoop::quit);
    editor.window->startUp();
    loop.exec();
}

// The editor with the large project loaded to the end; none, with the benchmark skipped, when
// RW_BENCH_WEAVE_PROJECT names no project file.
std::unique_ptr<Editor> LargeProjectEditor(benchmark::State& state)
{
    Application();
    const QString project = LargeProject(state);
    if (project.isEmpty())
        return nullptr;
    auto editor = std::make_unique<Editor>(QStringList{project});
    LoadToTheEnd(*editor);
    return editor;
}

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

// The moment of the first paint of any widget at which `when` gives a time (not 0).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<double()> when) : when_(std::move(when))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    double seconds() const { return seconds_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (seconds_ == 0 && event->type() == QEvent::Paint)
            seconds_ = when_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<double()> when_;
    double seconds_ = 0;
};

// The open of the large project, as the command line starts it: usable_s (the window shown and
// answering while the load runs), first_person_s (the first paint that shows the loaded
// project's first person), loaded_s (the load's end), cpu_s (the processor seconds of every thread
// to the load's end; the machine may be shared), the peak and the resident memory, and the
// processor threads of the machine.
void BM_StartWithLargeProject(benchmark::State& state)
{
    Application();
    const QString project = OpenedProject(state);
    if (project.isEmpty())
        return;
    const QString loadedCaption = QFileInfo(project).completeBaseName() + QStringLiteral(" - ");
    for (auto _ : state) {
        const double start = WallSeconds();
        const double cpuStart = bench::CpuSeconds();
        Editor editor({project});
        QEventLoop loop;
        QObject::connect(editor.window.get(), &WeaveMainWindow::loadFinished, &loop,
                         &QEventLoop::quit);
        // The caption names the project once the panels show its first person: the first paint
        // after it.
        FirstPaint firstPerson([&] {
            return editor.window->windowTitle().startsWith(loadedCaption) ? WallSeconds() - start
                                                                          : 0.0;
        });
        editor.window->startUp();
        // Usable: shown, and answering its events while the load runs.
        QCoreApplication::processEvents();
        state.counters["usable_s"] = WallSeconds() - start;
        loop.exec();
        state.counters["first_person_s"] = firstPerson.seconds();
        state.counters["loaded_s"] = WallSeconds() - start;
        state.counters["cpu_s"] = bench::CpuSeconds() - cpuStart;
        state.counters["threads"] = double(std::thread::hardware_concurrency());
        // What the loaded editor holds, beside the most it held on the way there.
        state.counters["resident_MiB"] = bench::ResidentMiB();
        state.counters["peak_MiB"] = bench::PeakResidentMiB();
        state.counters["individuals"] = double(editor.editor.store.active().IndiRecords.count());
        editor.editor.project.DataChanged = false;
    }
}
BENCHMARK(BM_StartWithLargeProject)->Unit(benchmark::kSecond)->Iterations(1);

// The Save command on the large project (a copy of it in a private folder): the file through the
// worker thread with the progress window. Three saves: right after the open, when the save waits
// first for the last good copy that the open made to reach the disk (save_s, of which
// last_good_wait_s is that wait); after a name is changed, as a user saves, with the last good
// copy long in place (save_after_edit_s); and the same with the backup copy after it
// (save_and_backup_s).
void BM_SaveLargeProject(benchmark::State& state)
{
    Application();
    const QString project = LargeProject(state);
    if (project.isEmpty())
        return;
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
        ProjectState& project = editor.editor.project;
        project.DataChanged = true;
        editor.editor.settings.BackupAfterSave = 0;
        double start = WallSeconds();
        // What the save waits for first, the same wait as the save's own.
        const bool copying = project.LastGoodCopyInProgress != nullptr;
        FinishLastGoodCopy(project);
        state.counters["last_good_wait_s"] = copying ? WallSeconds() - start : 0.0;
        bool saved = editor.window->commands().saveProject();
        state.counters["save_s"] = WallSeconds() - start;

        // Every row is written whatever changed: one name stands for the user's edits.
        NameRecord& name = editor.editor.store.active().NameRecords[1];
        name.Given = name.Given.toString() + QStringLiteral(" Maria");
        project.DataChanged = true;
        start = WallSeconds();
        saved = editor.window->commands().saveProject() && saved;
        state.counters["save_after_edit_s"] = WallSeconds() - start;

        project.DataChanged = true;
        editor.editor.settings.BackupAfterSave = 1;
        start = WallSeconds();
        editor.window->commands().saveProject();
        state.counters["save_and_backup_s"] = WallSeconds() - start;
        if (!saved)
            state.SkipWithError("the project was not saved");
        project.DataChanged = false;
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
// RW_BENCH_WEAVE_GEDCOM names): read on the worker thread into a new project, which is then saved
// (with RW_BENCH_PROJECT_KEEP=DIR kept as DIR/imported-NAME.rtwv).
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
        // The project of a connected family history, for the benchmarks of the editor's parts
        // and the data checks.
        if (const QString keep = qEnvironmentVariable("RW_BENCH_PROJECT_KEEP"); !keep.isEmpty()) {
            const QString kept = keep + QStringLiteral("/imported-") +
                                 QFileInfo(gedcom).completeBaseName() + QStringLiteral(".rtwv");
            QFile::remove(kept);
            QFile::copy(editor.editor.project.ProjectFile, kept);
        }
    }
}
BENCHMARK(BM_ImportLargeGedcom)->Unit(benchmark::kSecond)->Iterations(1);

// On the large project: moving the panels to another individual and family (the redraw included),
// and deleting an individual with fifty links (its referrers found through its links).
void BM_PanelsOnLargeProject(benchmark::State& state)
{
    const std::unique_ptr<Editor> loaded = LargeProjectEditor(state);
    if (!loaded)
        return;
    Editor& editor = *loaded;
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

// On the large project: the record list scrolled as a user scrolls it, a wheel step (three lines)
// at a time down and up, a page at a time, and by thumb drags to any place in the million lines;
// each step timed from the move to the end of the grid's paint.
void BM_ScrollRecordListOfLargeProject(benchmark::State& state)
{
    Application();
    const QString project = LargeProject(state);
    if (project.isEmpty())
        return;
    Editor editor({project});
    // Wide enough for the list beside the panels.
    editor.window->resize(1400, 900);
    LoadToTheEnd(editor);
    RecordListGrid& grid = *editor.window->recordList()->grid();
    QScrollBar& bar = *grid.verticalScrollBar();
    QCoreApplication::processEvents();
    if (!grid.viewport()->isVisible() || bar.maximum() == 0) {
        state.SkipWithError("the record list is not shown");
        return;
    }
    grid.viewport()->repaint();
    std::mt19937 rng(71);
    for (auto _ : state) {
        // Each kind of step: its paints' mean and longest, in milliseconds.
        const auto steps = [&](const char* kind, int count, const auto& target) {
            double max = 0, sum = 0;
            for (int i = 0; i < count; ++i) {
                const double start = WallSeconds();
                bar.setValue(target());
                grid.viewport()->repaint();
                const double ms = (WallSeconds() - start) * 1000;
                max = std::max(max, ms), sum += ms;
            }
            state.counters[std::string(kind) + "_ms_mean"] = sum / count;
            state.counters[std::string(kind) + "_ms_max"] = max;
        };
        steps("wheel_down", 300, [&] { return bar.value() + 3; });
        steps("wheel_up", 300, [&] { return bar.value() - 3; });
        steps("page", 100, [&] { return bar.value() + bar.pageStep(); });
        steps("drag", 200, [&] { return int(rng() % unsigned(bar.maximum() + 1)); });
        state.counters["grid_height_px"] = grid.viewport()->height();
    }
    editor.editor.project.DataChanged = false;
}
BENCHMARK(BM_ScrollRecordListOfLargeProject)->Unit(benchmark::kSecond)->Iterations(1);

// On the large project (the imported one, whose names these are): what the user of "Find
// Individual" waits for, from the press of Search to the hits listed and painted, for a
// surname a tenth of the people have, a given name, a pair of names and a name no one has.
void BM_FinderDialogOnLargeProject(benchmark::State& state)
{
    const std::unique_ptr<Editor> loaded = LargeProjectEditor(state);
    if (!loaded)
        return;
    Editor& editor = *loaded;
    const EditorWindows windows{editor.editor, editor.forms, editor.desktop};
    FinderDialog finder(windows, editor.window.get(), FinderMode::Individual);
    finder.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const auto search = [&](const char* text, const char* counter) {
            finder.searchBox()->setText(QString::fromUtf8(text));
            const double start = WallSeconds();
            finder.search();
            while (!finder.resultLine()->text().endsWith(u"matches."))
                QCoreApplication::processEvents();
            finder.hitGrid()->viewport()->repaint();
            state.counters[counter] = (WallSeconds() - start) * 1000;
            state.counters[std::string(counter) + "_hits"] = finder.hitGrid()->model()->rowCount();
        };
        search("smith", "surname_ms");
        search("ingrid", "given_ms");
        search("siobh\u00e1n \u00d8deg\u00e5rd", "rare_pair_ms");
        search("zebedee", "no_hit_ms");
    }
    editor.editor.project.DataChanged = false;
}
BENCHMARK(BM_FinderDialogOnLargeProject)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    // The child that writes the generated file: --write-connected=FILE --people=N.
    if (argc == 3 && std::string_view(argv[1]).starts_with("--write-connected=") &&
        std::string_view(argv[2]).starts_with("--people="))
        return rw::WriteConnectedGedcom(QString::fromLocal8Bit(argv[1] + 18),
                                        std::atoi(argv[2] + 9))
                   ? 0
                   : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
