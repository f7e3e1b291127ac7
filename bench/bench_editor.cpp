// The editor's record list over the project file RW_BENCH_EDITOR_PROJECT names (1,000,000
// individuals of a connected family history: `RW_BENCH_PROJECT_KEEP=DIR bench_weave
// --benchmark_filter=BM_ImportLargeGedcom` keeps one as DIR/imported-generated-1000000.rtwv): the
// lists built from the loaded store, heading sorts by a name and a year column, and a
// type-ahead step with no match (the longest, a scan of every line); the finder's searches by
// the names the project holds, by a name no one has and by an id. Wall-clock seconds. Also the
// source library of a made-up project of 100,000 sources.
#include "BenchMain.h"
#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "edit/EditScope.h"
#include "edit/EventEdits.h"
#include "edit/MediaLibraryEdits.h"
#include "edit/RecordEdits.h"
#include "edit/SourceEdits.h"
#include "gedcom/GedcomReadLoop.h"
#include "media/MediaLibraryRows.h"
#include "platform/NaturalOrder.h"
#include "store/Libraries.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "weave/Finder.h"
#include "weave/RecordList.h"
#include "weave/ReferenceList.h"
#include "weave/SharedLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include "BenchProject.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace rw {
namespace {

using bench::WallSeconds;

template <class F> double Seconds(F&& f)
{
    const double start = WallSeconds();
    f();
    return WallSeconds() - start;
}

void BM_RecordListOfLargeProject(benchmark::State& state)
{
    bench::BenchProject& project = bench::LoadedBenchProject("RW_BENCH_EDITOR_PROJECT");
    if (!project.ok) {
        state.SkipWithError("RW_BENCH_EDITOR_PROJECT names no project file that loads");
        return;
    }
    RecordStore& store = project.store;
    DisplayContext d(store);
    RecordListState list;
    const Collator order;
    for (auto _ : state) {
        state.counters["individuals_s"] = Seconds([&] { LoadIndiList(d, list); });
        state.counters["families_s"] = Seconds([&] { LoadFamList(d, list); });
        state.counters["sort_given_s"] =
            Seconds([&] { SortRecordList(store, list, ListKind::Individuals, 2, order); });
        state.counters["sort_birth_desc_s"] =
            Seconds([&] { SortRecordList(store, list, ListKind::Individuals, -3, order); });
        SortRecordList(store, list, ListKind::Individuals, 1, order);
        state.counters["typeahead_miss_ms"] =
            1000 * Seconds([&] {
                benchmark::DoNotOptimize(
                    FindTypedLine(store, ListKind::Individuals, 1, QStringLiteral("QX")));
            });
        state.counters["lines"] = double(ListLineCount(store, ListKind::Individuals));
    }
}
BENCHMARK(BM_RecordListOfLargeProject)->Unit(benchmark::kSecond)->Iterations(1);

// What a record dialog's Cancel costs on the large project: its scope opened, one individual and
// one new source written, and everything put back.
void BM_EditScopeOfLargeProject(benchmark::State& state)
{
    bench::BenchProject& project = bench::LoadedBenchProject("RW_BENCH_EDITOR_PROJECT");
    if (!project.ok) {
        state.SkipWithError("RW_BENCH_EDITOR_PROJECT names no project file that loads");
        return;
    }
    RecordStore& store = project.store;
    SlotTables& t = store.active();
    for (auto _ : state) {
        std::optional<EditScope> scope;
        state.counters["open_ms"] = 1000 * Seconds([&] { scope.emplace(store); });
        t.IndiRecords[1].Rare.edit().Reserved1 = QStringLiteral("edited");
        t.SourceRecords[t.SourceRecords.append()].Title = QStringLiteral("new");
        state.counters["rollback_ms"] = 1000 * Seconds([&] { scope->rollback(); });
    }
}
BENCHMARK(BM_EditScopeOfLargeProject)->Unit(benchmark::kMillisecond)->Iterations(1);

// The source library of a project of 100,000 sources, each cited once: the lines with their
// citing records and web links, sorted by title (the dialog's opening), and one source saved
// inside a dialog's scope.
void BM_SourceLibraryOf100000Sources(benchmark::State& state)
{
    RunContext context;
    RecordStore store(context);
    SlotTables& t = store.active();
    for (int i = 1; i <= 100000; ++i) {
        const Row s = t.SourceRecords.append();
        t.SourceRecords[s].Id = QStringLiteral("S%1").arg(i);
        t.SourceRecords[s].Title = QStringLiteral("Register %1 of parish %2, http://example.org/%1")
                                       .arg((i * 7919) % 100000)
                                       .arg(i % 97);
        store.AddToSTable(t.SourceRecords[s].Id.view(), s);
        const Row c = t.CiteRecords.append();
        t.CiteRecords[c].SourceId = t.SourceRecords[s].Id;
        t.SourceRecords[s].BackRefs = EntryText(u'B', c).view().toString();
    }
    t.HighIds[HighIdNums::Source] = 100000;
    DisplayContext display(store);
    ProjectState project;
    RecordEditing edits(store, project);
    for (auto _ : state) {
        SharedLibrary library(display, LibraryKind::Sources);
        state.counters["library_ms"] = 1000 * Seconds([&] {
                                           library.load(true);
                                           library.sort(SharedLibrary::Title, true);
                                       });
        state.counters["sources"] = library.count();
        EditScope scope(store);
        state.counters["save_ms"] = 1000 * Seconds([&] {
                                        SourceFields fields =
                                            SourceFieldsOf(t.SourceRecords[50000]);
                                        fields.title += QStringLiteral(" (copy)");
                                        SaveSource(edits, 50000, fields);
                                    });
        scope.rollback();
    }
}
BENCHMARK(BM_SourceLibraryOf100000Sources)->Unit(benchmark::kMillisecond)->Iterations(1);

// The media library window's opening on 10,000 entries: the session's rows and every file
// cell of its model.
void BM_MediaLibraryOf10000Entries(benchmark::State& state)
{
    RunContext context;
    RecordStore store(context);
    ProjectState project;
    auto& library = store.active().MediaLibrary;
    for (int i = 0; i < 10000; ++i) {
        MediaLibEntry e;
        const QString key = QStringLiteral("f%1.jpg").arg(i, 5, 10, QChar(u'0')) + MediaKeySep +
                            QStringLiteral("/pictures/");
        e.FileKey = key;
        e.FileSortKey = key.toUpper();
        e.Referrers = QStringLiteral("\aI1");
        e.UseCount = 1;
        library.append(e);
    }
    for (auto _ : state) {
        MediaLibrarySession session(store, project, {});
        MediaLibraryModel model(session.rows(), {"Used", "File", "MPix", "Path"}, Qt::red);
        for (int i = 0; i < model.rowCount(); ++i)
            benchmark::DoNotOptimize(model.index(i, MediaLibraryModel::File).data());
    }
}
BENCHMARK(BM_MediaLibraryOf10000Entries)->Unit(benchmark::kMillisecond);

// The References window's rows of one source cited by 100,000 people.
void BM_ReferencesOfASourceCitedByAHundredThousand(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.ged"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no room for the GEDCOM file");
            return;
        }
        QByteArray text = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @S1@ SOUR\r\n1 TITL Roll\r\n";
        for (int i = 1; i <= 100000; ++i)
            text += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME P" + QByteArray::number(i) +
                    " /Roll/\r\n1 SOUR @S1@\r\n";
        out.write(text + "0 TRLR\r\n");
    }
    RunContext context;
    RecordStore store(context);
    GedcomLoad load;
    GedcomReader reader(store, load, nullptr, nullptr);
    if (!reader.ReadGEDCOMFile(path)) {
        state.SkipWithError("the GEDCOM file did not read");
        return;
    }
    DisplayContext d(store);
    const Text& backRefs = store.active().SourceRecords[1].BackRefs;
    for (auto _ : state)
        state.counters["rows"] =
            double(ReferenceRows(d, ReferenceTarget::Source, backRefs.view()).size());
}
BENCHMARK(BM_ReferencesOfASourceCitedByAHundredThousand)->Unit(benchmark::kMillisecond);

// The event editor on a project whose place library holds 100,000 places: its opening (the
// event loaded and laid out inside a dialog's scope) and the place completion of one typed
// character, against the per-keystroke budget of 20 ms.
void BM_EventEditorOver100000Places(benchmark::State& state)
{
    RunContext context;
    RecordStore store(context);
    SlotTables& t = store.active();
    const Row indi = t.IndiRecords.append();
    t.IndiRecords[indi].Id = QStringLiteral("I1");
    store.AddToITable(u"I1", indi);
    store.flags().ReadingGedcom = true;
    for (int i = 1; i <= 100000; ++i) {
        const Row e = t.EventRecords.append();
        t.EventRecords[e].Tag = QStringLiteral("RESI");
        t.EventRecords[e].Date = QStringLiteral("%1").arg(1700 + i % 300);
        t.EventRecords[e].OwnerId = QStringLiteral("I1");
        const Row p = t.PlaceDetailRecords.append();
        t.PlaceDetailRecords[p].Place =
            QStringLiteral("Parish %1, County %2, England").arg((i * 7919) % 100000).arg(i % 97);
        t.EventRecords[e].PlaceRow = p;
        AddToPlaceLibrary(store, t.PlaceDetailRecords[p].Place, {}, {}, u"D", e);
    }
    store.flags().ReadingGedcom = false;
    context.flags().processActive = true; // the sort runs as the read's last step
    SortPlaceLibrary(store);
    context.flags().processActive = false;
    DisplayContext display(store);
    CustomEventTypes custom;
    for (auto _ : state) {
        state.counters["places"] = t.PlaceLibrary.count();
        state.counters["open_ms"] = 1000 * Seconds([&] {
                                        EditScope scope(store);
                                        EventDraft draft = LoadEventDraft(
                                            display, custom, EventOpening{false, indi, 50000});
                                        benchmark::DoNotOptimize(LayOutDraft(display, draft));
                                        scope.rollback();
                                    });
        const QStringList typed = {"p",           "pa",          "par",       "pari",
                                   "paris",       "parish 4",    "parish 42", "parish 421",
                                   "parish 4219", "parish 42195"};
        state.counters["keystroke_ms"] =
            1000 * Seconds([&] {
                for (const QString& text : typed)
                    benchmark::DoNotOptimize(CompletePlace(display, text));
            }) /
            double(typed.size());
    }
}
BENCHMARK(BM_EventEditorOver100000Places)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FinderOfLargeProject(benchmark::State& state)
{
    bench::BenchProject& project = bench::LoadedBenchProject("RW_BENCH_EDITOR_PROJECT");
    if (!project.ok) {
        state.SkipWithError("RW_BENCH_EDITOR_PROJECT names no project file that loads");
        return;
    }
    DisplayContext d(project.store);
    const auto search = [&](const char* text, bool families, const char* counter) {
        std::size_t hits = 0;
        state.counters[counter] =
            1000 * Seconds([&] {
                hits = FindRecords(d, families, QString::fromUtf8(text), false).size();
            });
        state.counters[std::string(counter) + "_hits"] = double(hits);
    };
    // Words of the names the imported benchmark project holds (ten surnames, twelve given names,
    // evenly spread): a surname, a surname's first letters, a given name, a pair of names
    // of accented letters that a twelfth of a surname's people have, a name no one has, an id.
    for (auto _ : state) {
        search("smith", false, "surname_ms");
        search("kow", false, "prefix_ms");
        search("ingrid", false, "given_ms");
        search("siobh\u00e1n \u00d8deg\u00e5rd", false, "rare_pair_ms");
        search("zebedee", false, "no_hit_ms");
        search("I4711", false, "id_ms");
        search("john mary", true, "family_ms");
    }
}
BENCHMARK(BM_FinderOfLargeProject)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    return rw::bench::RunBenchmarks(argc, argv);
}
