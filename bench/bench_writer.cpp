// GEDCOM export throughput: a generated project of individuals with names, events, places and
// families, exported by the export driver to a file in UTF-8 or ANSEL (BM_SaveGed, a million
// individuals), and the record writers alone encoding into memory (BM_Export).
#include "BenchSupport.h"
#include "core/RunContext.h"
#include "gedcom/writer/GedcomExport.h"
#include "gedcom/writer/WriteRecords.h"
#include "platform/CodePage.h"
#include "store/RecordStore.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace rw;

namespace {

// Builds a row list that holds a single row. The separator goes before the number, so even a
// one-row list starts with ListSep.
QString One(Row row)
{
    return ListSep + QString::number(row);
}

// Gives every individual one name, one birth event with its own place row, and one family link.
// Individuals pair off by number: odd ones are male and become husbands, even ones are female and
// become wives. Pass an even count: with 5, I5 would link to F3 while only F1 and F2 are made.
void FillProject(RecordStore& store, Row individuals)
{
    SlotTables& t = store.active();
    const QString surnames[] = {QStringLiteral("Holt"), QStringLiteral("Ørsted"),
                                QStringLiteral("Müller"), QStringLiteral("Lefèvre")};
    for (Row i = 1; i <= individuals; ++i) {
        const Row r = t.IndiRecords.append();
        // The appends below go to other tables, so none of them grows IndiRecords while this
        // reference is held.
        IndiRecord& indi = t.IndiRecords[r];
        indi.Id = QStringLiteral("I%1").arg(i);
        store.AddToITable(indi.Id.view(), r);
        indi.Sex = i % 2 ? "M" : "F";
        indi.RecordNumber = QStringLiteral("RTWV_I%1").arg(r); // as a saved project has them
        const Row n = t.NameRecords.append();
        t.NameRecords[n].Given = QStringLiteral("Given%1 Middle").arg(i % 977);
        // Three of the four surnames hold a letter outside ASCII, so both character sets have more
        // than plain ASCII to encode.
        t.NameRecords[n].Surname = surnames[i % 4];
        indi.NameRows = One(n);
        const Row e = t.EventRecords.append();
        t.EventRecords[e].Tag = "BIRT";
        // The day stays within 1 to 28 and the year within 1700 to 1999, so every date is a real
        // one: i = 300 gives 21 MAR 1700.
        t.EventRecords[e].Date = QStringLiteral("%1 MAR %2").arg(1 + i % 28).arg(1700 + i % 300);
        const Row p = t.PlaceDetailRecords.append();
        t.PlaceDetailRecords[p].Place = QStringLiteral("Parish %1, County, England").arg(i % 500);
        t.EventRecords[e].PlaceRow = p;
        indi.EventRows = One(e);
        const Row l = t.FamsLinkRecords.append();
        // Integer division sends both partners to the same family: I5 and I6 both give F3, which
        // the loop below builds from 2 * 3 - 1 and 2 * 3.
        t.FamsLinkRecords[l].FamilyId = QStringLiteral("F%1").arg((i + 1) / 2);
        indi.FamsRows = One(l);
    }
    for (Row f = 1; f <= individuals / 2; ++f) {
        const Row r = t.FamRecords.append();
        FamRecord& fam = t.FamRecords[r];
        fam.Id = QStringLiteral("F%1").arg(f);
        store.AddToFTable(fam.Id.view(), r);
        fam.HusbandId = QStringLiteral("I%1").arg(2 * f - 1);
        fam.WifeId = QStringLiteral("I%1").arg(2 * f);
        fam.Married = 1;
        fam.RecordNumber = QStringLiteral("RTWV_F%1").arg(r);
    }
}

void BM_Export(benchmark::State& state, ExportCharSet charSet)
{
    RunContext run;
    RecordStore store(run);
    FillProject(store, Row(state.range(0)));
    const CodePage ansi;
    // Summed over all iterations, because SetBytesProcessed expects the total for the run and not
    // the size of one export.
    qint64 bytes = 0;
    for (auto _ : state) {
        GedcomWriter out(charSet);
        WriteContext c(store, out, run.errorReporter());
        c.writingFile = true;
        c.target = TargetGedcom55;
        // Each encoded chunk goes to the file as it is made; the benchmark only counts it.
        QByteArray chunk;
        EncodeStats stats;
        auto flush = [&] {
            out.encodePending(chunk, stats, ansi);
            bytes += chunk.size();
            benchmark::DoNotOptimize(chunk.data());
            // Emptied only after its size has been counted. resize(0) keeps the allocated buffer
            // for the next chunk, where clear() would give it up.
            chunk.resize(0);
        };
        SaveHeader(c, QStringLiteral("bench.ged"));
        const SlotTables& t = store.active();
        for (Row r = 1; r <= t.IndiRecords.count(); ++r) {
            SaveINDIRec(c, r);
            // Tested after a whole record, so the pending text can pass the limit by up to one
            // record.
            if (out.pendingText().size() > (1 << 20))
                flush();
        }
        for (Row r = 1; r <= t.FamRecords.count(); ++r) {
            SaveFAMRec(c, r);
            if (out.pendingText().size() > (1 << 20))
                flush();
        }
        out.WriteGEDCOMRecord(0, u"TRLR");
        // Takes what the loops left below the limit, trailer included; without it the tail of each
        // export would be neither encoded nor counted.
        flush();
    }
    state.SetBytesProcessed(bytes);
}

// The whole export to a file, as the export menus run it: counters give the file's size, the
// megabytes written per second of processor time and the peak resident size.
void BM_SaveGed(benchmark::State& state, ExportCharSet charSet)
{
    RunContext run;
    RecordStore store(run);
    FillProject(store, Row(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.ged"));
    qint64 bytes = 0;
    double cpu = 0;
    for (auto _ : state) {
        ExportJob job(store);
        job.target = TargetGedcom55;
        job.settings.charSet = charSet;
        job.flags.gedExportActive = true;
        // Processor time is taken around SaveGed alone, leaving out the job's setup and the file
        // size query.
        const double start = bench::CpuSeconds();
        const ExportOutcome outcome = SaveGed(job, path);
        cpu += bench::CpuSeconds() - start;
        if (outcome.status != ExportStatus::Written)
            state.SkipWithError("export failed");
        bytes += QFileInfo(path).size();
    }
    state.SetBytesProcessed(bytes);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    // A processor time too short to register reports 0 instead of dividing by zero. As an example,
    // 300,000,000 bytes in 2.5 seconds give 120.
    state.counters["cpu_MB_per_s"] = cpu > 0 ? double(bytes) / 1e6 / cpu : 0;
    state.counters["peak_MiB"] = bench::PeakResidentMiB();
}

} // namespace

// One iteration is fixed because a single export is already long. Real time includes waiting for
// the disk, which the processor time counter leaves out.
BENCHMARK_CAPTURE(BM_SaveGed, Utf8, ExportCharSet::Utf8)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveGed, Ansel, ExportCharSet::Ansel)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// No iteration count is set, so the library repeats the export until the timing is steady; 100,000
// individuals also bring 50,000 families.
BENCHMARK_CAPTURE(BM_Export, Utf8, ExportCharSet::Utf8)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, Ansel, ExportCharSet::Ansel)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
