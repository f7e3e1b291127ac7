// Scrivlet's window on the million-person GEDCOM file (GedcomGenerator.h), offscreen: scrolling
// to a place anywhere in the file and painting the canvas, a keystroke in the replace box, the
// pointer label after an edit, and Find Next through the whole file.
//
//   bench_scrivlet                                   every benchmark on the 1,000,000-person file
//   bench_scrivlet --benchmark_filter=Scroll/100000  a smaller file
#include "ui/scrivlet/LineCanvas.h"
#include "ui/scrivlet/ScrivletWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "GedcomGenerator.h"
#include "QuietDesktop.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>

namespace rw {
namespace {

QApplication& Application()
{
    static QTemporaryDir home;
    static int argc = 1;
    static char name[] = "bench_scrivlet";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        const QByteArray root = home.path().toLocal8Bit();
        setenv("HOME", root.constData(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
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

// One window per size with the generated file open.
scrivlet::ScrivletWindow& WindowFor(int individuals)
{
    Application();
    static bench::QuietDesktop desktop;
    static std::map<int, std::unique_ptr<scrivlet::ScrivletWindow>> windows;
    auto& window = windows[individuals];
    if (!window) {
        scrivlet::ScrivletServices services;
        services.desktop = &desktop;
        window = std::make_unique<scrivlet::ScrivletWindow>(services);
        window->resize(1000, 720);
        window->show();
        window->openFile(bench::GeneratedGedcomFile(individuals));
    }
    return *window;
}

// A place anywhere in the file, then the canvas painted there.
void Scroll(benchmark::State& state)
{
    scrivlet::ScrivletWindow& window = WindowFor(int(state.range(0)));
    const qint64 lines = window.editor().listLength();
    std::mt19937_64 random(11);
    QPixmap target(window.canvas()->size());
    for (auto _ : state) {
        window.scrollTo(qint64(random() % quint64(lines)) + 1);
        window.canvas()->render(&target);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(Scroll)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same after an edit near the top, when every place has moved.
void ScrollAfterEdit(benchmark::State& state)
{
    scrivlet::ScrivletWindow& window = WindowFor(int(state.range(0)));
    textedit::LineEditor& editor = window.editor();
    editor.selectLine(editor.lineAt(4));
    std::mt19937_64 random(13);
    QPixmap target(window.canvas()->size());
    for (auto _ : state) {
        state.PauseTiming();
        editor.insert(editor.lineAt(4), QStringLiteral("1 NOTE edited"));
        state.ResumeTiming();
        window.scrollTo(qint64(random() % quint64(editor.listLength())) + 1);
        window.canvas()->render(&target);
    }
}
BENCHMARK(ScrollAfterEdit)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(20);

// One letter typed into the replace box: the box and the buttons it switches.
void Keystroke(benchmark::State& state)
{
    scrivlet::ScrivletWindow& window = WindowFor(int(state.range(0)));
    auto* box = window.findChild<QComboBox*>(QStringLiteral("NewText"));
    window.scrollTo(5);
    QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, QPoint(30, 5));
    int typed = 0;
    for (auto _ : state) {
        QTest::keyClick(box->lineEdit(), 'a');
        if (++typed == 50) {
            state.PauseTiming();
            box->setEditText(QString());
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(Keystroke)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The mouse over a pointer right after an edit: what the window's thread spends on the label,
// the look-up of the link tables (built on a worker thread since), and as a counter how long the
// worker takes to have them.
void HoverAfterEdit(benchmark::State& state)
{
    scrivlet::ScrivletWindow& window = WindowFor(int(state.range(0)));
    textedit::LineEditor& editor = window.editor();
    editor.selectLine(editor.lineAt(4));
    double builtMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.insert(editor.lineAt(4), QStringLiteral("1 NOTE edited"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(editor.linksIfBuilt());
        state.PauseTiming();
        QElapsedTimer clock;
        clock.start();
        while (!editor.linksIfBuilt())
            QThread::msleep(1);
        builtMs += double(clock.elapsed());
        state.ResumeTiming();
    }
    state.counters["built_ms"] = builtMs / double(state.iterations());
}
BENCHMARK(HoverAfterEdit)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Iterations(5);

// Find Next from the first line for a text that only the last line holds.
void FindNext(benchmark::State& state)
{
    scrivlet::ScrivletWindow& window = WindowFor(int(state.range(0)));
    window.setFindText(QStringLiteral("TRLR"));
    for (auto _ : state) {
        state.PauseTiming();
        window.editor().SetSelect(window.editor().SelStart, false);
        window.editor().CurrentLine = window.editor().document().first();
        state.ResumeTiming();
        window.find(1);
        if (window.editor().SelStart == 0)
            state.SkipWithError("the last line was not found");
    }
}
BENCHMARK(FindNext)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace rw

BENCHMARK_MAIN();
