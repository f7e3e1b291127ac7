// The family view on the project file RW_BENCH_TREE_PROJECT names (1,000,000 individuals:
// `RW_BENCH_PROJECT_KEEP=DIR bench_project` keeps one as DIR/big-0.rtwv): a redraw (the last
// drawing pass painted) and a move to another person (the box model loaded, laid out, drawn and
// painted), on a canvas of the main window's tree frame, offscreen.
#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/RecordStore.h"
#include "tree/TreePainter.h"
#include "tree/TreeView.h"

#include "BenchProject.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

namespace rw {
namespace {

// Times the family view on an image instead of a window, once painting a scene that is already
// built and once building it anew for another person. Tree ties a host, a view, the fonts and the
// image to the project that Loaded returns. The view is given the host, so moveTo stores the
// person there before it asks for the update and then paints the new scene. Both benchmarks check
// that the project loaded before they make a Tree.
class BenchHost : public TreeHost {
public:
    Row indi = 0, fam = 0;
    bool hostIsMain() const override { return true; }
    Row currentIndi() const override { return indi; }
    void setCurrentIndi(Row p) override { indi = p; }
    Row currentFam() const override { return fam; }
    void setCurrentFam(Row f) override { fam = f; }
};

bench::BenchProject& Loaded()
{
    return bench::LoadedBenchProject("RW_BENCH_TREE_PROJECT");
}

// The order of the members matters: view is constructed from d and host, so both stand before it.
// The draw input keeps the address of fonts, which therefore has to live as long as the view
// draws.
struct Tree {
    DisplayContext d{Loaded().store};
    BenchHost host;
    TreeView view{d, host};
    TreeFontMeasure fonts{QStringLiteral("DejaVu Sans")};
    QImage surface{820, 430, QImage::Format_RGB32};
    Tree()
    {
        TreeDrawInput& in = view.drawInput();
        in.canvas.width = surface.width();
        in.canvas.height = surface.height();
        in.measure = &fonts;
        in.treeBackColour = 0xD0EDF0;
        in.unknownSexColour = 0xEBEBEB;
    }
    // Paints the scene as it stands, without a new layout. The painter ends with the scope, which
    // leaves the image free for the next pass.
    void paint()
    {
        QPainter p(&surface);
        PaintTreeScene(p, view.scene(), fonts);
    }
    void moveTo(Row person)
    {
        host.indi = person;
        view.updateFamTreeFrame();
        paint();
    }
};

void BM_TreeRedraw(benchmark::State& state)
{
    if (!Loaded().ok) {
        state.SkipWithError("set RW_BENCH_TREE_PROJECT to a project file");
        return;
    }
    Tree tree;
    // One move outside the timed loop builds the scene that the redraws repeat; with 1,000,000
    // individuals it is that of row 500,000.
    tree.moveTo(Loaded().store.active().IndiRecords.count() / 2);
    for (auto _ : state)
        tree.paint();
}
BENCHMARK(BM_TreeRedraw)->Unit(benchmark::kMillisecond);

void BM_TreeMove(benchmark::State& state)
{
    if (!Loaded().ok) {
        state.SkipWithError("set RW_BENCH_TREE_PROJECT to a project file");
        return;
    }
    Tree tree;
    // The fixed seed gives the same sequence of people in every run, though the number of moves
    // may differ.
    std::mt19937 random(11);
    const Row people = Loaded().store.active().IndiRecords.count();
    double shown = 0;
    for (auto _ : state) {
        tree.moveTo(Row(random() % quint32(people)) + 1);
        shown += double(tree.view.scene().rects.size());
    }
    state.counters["people"] = double(people);
    // The average number of rectangles in the scene after a move, which helps to tell a slower
    // view from fuller trees.
    state.counters["boxes_drawn"] = shown / double(state.iterations());
}
BENCHMARK(BM_TreeMove)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    // The zero keeps a platform already set in the environment. Qt reads the variable when the
    // application object is constructed, so this has to come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
