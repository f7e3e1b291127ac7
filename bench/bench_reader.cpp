// The GEDCOM reader end to end, from the file into the record store: a synthetic file of N
// individuals (families over generations, names, dated events with places, sources and
// citations, notes) in UTF-8 or ANSEL, written once per size into a temporary folder.
//
//   bench_reader                                   the 100,000-person files
//   bench_reader --benchmark_filter=Utf8/1000000   the million-person file (about 250 MB)
//   RW_BENCH_GEDCOM=FILE bench_reader --benchmark_filter=File   a file of one's own
#include "core/RunContext.h"
#include "gedcom/Ansel.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/RecordStore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <random>

namespace {

const char* const Given[] = {"John",  "Mary",   "William", "Elizabeth", "James",  "Anna",
                             "Jürgen", "Zoë",   "François", "Ingrid",   "Łukasz", "Siobhán"};
const char* const Surnames[] = {"Smith",   "Müller", "Lefèvre", "Ødegård", "Nowak",
                                "O'Brien", "García", "Johansson", "Kowalski", "Brown"};
const char* const Places[] = {"Springfield, Sangamon, Illinois, USA", "Köln, Nordrhein-Westfalen, Deutschland",
                              "Besançon, Doubs, France", "Trondheim, Sør-Trøndelag, Norge",
                              "Kraków, Małopolskie, Polska", "Cork, Munster, Ireland"};
const char* const Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Writes a file of about 250 bytes per individual: couples of one generation have the children
// of the next, so every individual but the first generation has a FAMC and most a FAMS.
QByteArray Generate(int individuals, bool ansel)
{
    std::mt19937 random(42);
    auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
    QString text;
    text.reserve(qsizetype(individuals) * 260);
    text += QStringLiteral("0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                           "1 CHAR %1\n")
                .arg(ansel ? QStringLiteral("ANSEL") : QStringLiteral("UTF-8"));
    const int sources = qMax(1, individuals / 200);
    for (int s = 1; s <= sources; ++s)
        text += QStringLiteral("0 @S%1@ SOUR\n1 TITL Parish register of %2\n1 AUTH Clerk %1\n")
                    .arg(s)
                    .arg(QString::fromUtf8(pick(Places)));
    const int families = individuals / 3;
    for (int i = 1; i <= individuals; ++i) {
        const int year = 1700 + i * 300 / individuals;
        text += QStringLiteral("0 @I%1@ INDI\n1 NAME %2 /%3/\n1 SEX %4\n1 BIRT\n2 DATE %5 %6 %7\n"
                               "2 PLAC %8\n2 SOUR @S%9@\n3 PAGE p. %10\n")
                    .arg(i)
                    .arg(QString::fromUtf8(pick(Given)), QString::fromUtf8(pick(Surnames)),
                         i % 2 ? QStringLiteral("M") : QStringLiteral("F"))
                    .arg(1 + random() % 28)
                    .arg(QString::fromLatin1(pick(Months)))
                    .arg(year)
                    .arg(QString::fromUtf8(pick(Places)))
                    .arg(1 + random() % sources)
                    .arg(random() % 500);
        if (i % 3 == 0)
            text += QStringLiteral("1 DEAT\n2 DATE ABT %1\n2 PLAC %2\n")
                        .arg(year + 60)
                        .arg(QString::fromUtf8(pick(Places)));
        if (i % 10 == 0)
            text += QStringLiteral("1 NOTE Remembered as a kind neighbour; the family Bible\n"
                                   "2 CONT records the names of all the children.\n");
        if (i > 2)
            text += QStringLiteral("1 FAMC @F%1@\n").arg(1 + (i - 3) / 2 % families);
        if (i <= 2 * families)
            text += QStringLiteral("1 FAMS @F%1@\n").arg((i + 1) / 2);
    }
    for (int f = 1; f <= families; ++f)
        text += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I%2@\n1 WIFE @I%3@\n1 MARR\n2 DATE %4\n")
                    .arg(f)
                    .arg(2 * f - 1)
                    .arg(2 * f)
                    .arg(1720 + f * 280 / families);
    text += QStringLiteral("0 TRLR\n");
    return ansel ? rw::EncodeAnsel(text) : text.toUtf8();
}

// One generated file per size and character set for the whole run.
QString FileFor(int individuals, bool ansel)
{
    static QTemporaryDir dir;
    static std::map<std::pair<int, bool>, QString> files;
    auto& path = files[{individuals, ansel}];
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("bench-%1-%2.ged")
                                .arg(individuals)
                                .arg(ansel ? QStringLiteral("ansel") : QStringLiteral("utf8")));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(Generate(individuals, ansel));
    }
    return path;
}

long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void Load(benchmark::State& state, bool ansel)
{
    const int individuals = int(state.range(0));
    const QString path = FileFor(individuals, ansel);
    const qint64 bytes = QFileInfo(path).size();
    for (auto _ : state) {
        rw::RunContext context;
        rw::RecordStore store(context);
        rw::GedcomLoad load;
        rw::GedcomReader reader(store, load);
        if (!reader.ReadGEDCOMFile(path) || store.active().IndiRecords.count() != individuals)
            state.SkipWithError("the file did not load whole");
        benchmark::DoNotOptimize(store.active().IndiRecords.count());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["peak_RSS_MB"] = double(ResidentKilobytes()) / 1024;
}

void Utf8(benchmark::State& state)
{
    Load(state, false);
}

void Ansel(benchmark::State& state)
{
    Load(state, true);
}

void File(benchmark::State& state)
{
    const QString path = qEnvironmentVariable("RW_BENCH_GEDCOM");
    if (path.isEmpty()) {
        state.SkipWithError("RW_BENCH_GEDCOM names no file");
        return;
    }
    for (auto _ : state) {
        rw::RunContext context;
        rw::RecordStore store(context);
        rw::GedcomLoad load;
        rw::GedcomReader reader(store, load);
        if (!reader.ReadGEDCOMFile(path))
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(store.active().IndiRecords.count());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

BENCHMARK(File)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Ansel)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
