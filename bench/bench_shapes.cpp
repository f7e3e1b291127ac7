// The shapes real files reach, each at a size and at four times it: one person with many
// families, one family with many children, a line of many generations, a line that loops back
// to its first, one person with a note of many lines. Each of the commands
// that walk them (the branch listing, the text report, the data checks and the store invariant
// checker) runs on the GEDCOM file of each size as `rwcli` runs it; the counters give the
// processor seconds at both sizes and their ratio, which a walk linear in the shape keeps near
// 4 (at most 6 is the mark). RW_BENCH_SHAPE_SCALE multiplies the sizes (1 by default).
#include "Batch.h"
#include "BenchMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

namespace rw {
namespace {

const int Scale = qMax(1, qEnvironmentVariableIntValue("RW_BENCH_SHAPE_SCALE"));

QByteArray Header()
{
    return "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
}

QByteArray Person(int n, const QByteArray& name, char sex, int year, const QByteArray& links)
{
    return "0 @I" + QByteArray::number(n) + "@ INDI\n1 NAME " + name + "\n1 SEX " + sex +
           "\n1 BIRT\n2 DATE " + QByteArray::number(year) + '\n' + links;
}

QByteArray Link(const char* tag, int family)
{
    return QByteArray("1 ") + tag + " @F" + QByteArray::number(family) + "@\n";
}

// I1 married n times, each wife with her one family.
QByteArray ManyFamilies(int n)
{
    QByteArray links, out = Header();
    for (int f = 1; f <= n; ++f)
        links += Link("FAMS", f);
    out += Person(1, "Adam /Many/", 'M', 1800, links);
    for (int f = 1; f <= n; ++f) {
        out += Person(
            f + 1, "Wife" + QByteArray::number(f) + " /Spouse" + QByteArray::number(f % 97) + '/',
            'F', 1800 + f % 50, Link("FAMS", f));
        out += "0 @F" + QByteArray::number(f) + "@ FAM\n1 HUSB @I1@\n1 WIFE @I" +
               QByteArray::number(f + 1) + "@\n1 MARR\n2 DATE " +
               QByteArray::number(1820 + f % 40) + '\n';
    }
    return out + "0 TRLR\n";
}

// I1 and I2 with n children in F1.
QByteArray ManyChildren(int n)
{
    QByteArray out = Header(), children;
    out += Person(1, "Adam /Many/", 'M', 1770, Link("FAMS", 1));
    out += Person(2, "Eve /Many/", 'F', 1772, Link("FAMS", 1));
    for (int c = 1; c <= n; ++c) {
        out += Person(c + 2, "Child" + QByteArray::number(c) + " /Many/", "MF"[c % 2],
                      1800 + c % 60, Link("FAMC", 1));
        children += "1 CHIL @I" + QByteArray::number(c + 2) + "@\n";
    }
    return out + "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n" + children + "0 TRLR\n";
}

// n generations from father to son, I1 the first.
QByteArray ManyGenerations(int n)
{
    QByteArray out = Header();
    for (int g = 1; g <= n; ++g)
        out += Person(g, "Gen" + QByteArray::number(g) + " /Line/", 'M', 1000 + g % 900,
                      (g > 1 ? Link("FAMC", g - 1) : QByteArray()) +
                          (g < n ? Link("FAMS", g) : QByteArray()));
    for (int g = 1; g < n; ++g)
        out += "0 @F" + QByteArray::number(g) + "@ FAM\n1 HUSB @I" + QByteArray::number(g) +
               "@\n1 CHIL @I" + QByteArray::number(g + 1) + "@\n";
    return out + "0 TRLR\n";
}

// n generations as above, the last of them the father of the first: a loop in the lineage.
QByteArray GenerationLoop(int n)
{
    QByteArray out = Header();
    for (int g = 1; g <= n; ++g)
        out += Person(g, "Gen" + QByteArray::number(g) + " /Loop/", 'M', 1000 + g % 900,
                      Link("FAMC", g > 1 ? g - 1 : n) + Link("FAMS", g));
    for (int g = 1; g <= n; ++g)
        out += "0 @F" + QByteArray::number(g) + "@ FAM\n1 HUSB @I" + QByteArray::number(g) +
               "@\n1 CHIL @I" + QByteArray::number(g < n ? g + 1 : 1) + "@\n";
    return out + "0 TRLR\n";
}

// I1, with a wife and a son, and a note of n lines.
QByteArray LongNote(int n)
{
    QByteArray note = "1 NOTE Line 1 of a long note\n";
    for (int l = 2; l <= n; ++l)
        note += "2 CONT Line " + QByteArray::number(l) + " of a long note, in a few words\n";
    QByteArray out = Header();
    out += Person(1, "Adam /Long/", 'M', 1800, Link("FAMS", 1) + note);
    out += Person(2, "Eve /Long/", 'F', 1802, Link("FAMS", 1));
    out += Person(3, "Cain /Long/", 'M', 1830, Link("FAMC", 1));
    return out + "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";
}

// The processor seconds of one command, what it prints (a line per person, the report's
// progress) thrown away; -1 when it failed.
double CommandSeconds(const std::function<int(const QStringList&)>& command,
                      const QStringList& args)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const int saved[] = {dup(STDOUT_FILENO), dup(STDERR_FILENO)};
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const double t0 = bench::CpuSeconds();
    double seconds = -1;
    try {
        command(args);
        seconds = bench::CpuSeconds() - t0;
    } catch (...) {
    }
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(saved[0], STDOUT_FILENO);
    dup2(saved[1], STDERR_FILENO);
    close(null);
    close(saved[0]);
    close(saved[1]);
    return seconds;
}

// Each command on the shape at size n and at 4n.
void MeasureShape(benchmark::State& state, const std::function<QByteArray(int)>& shape, int n)
{
    QTemporaryDir dir;
    QString files[2];
    for (int k = 0; k < 2; ++k) {
        files[k] = dir.filePath(QStringLiteral("shape%1.ged").arg(k));
        QFile file(files[k]);
        if (!file.open(QIODevice::WriteOnly) || file.write(shape(k == 0 ? n : 4 * n)) < 0) {
            state.SkipWithError("cannot write the shape's file");
            return;
        }
    }
    const QString out = dir.filePath(QStringLiteral("report"));
    struct Command {
        const char* name;
        std::function<int(const QStringList&)> run;
        QStringList args;
    };
    const Command commands[] = {
        {"branches", cli::RunBranches, {QStringLiteral("--root"), QStringLiteral("I1")}},
        {"report",
         cli::RunReport,
         {QStringLiteral("--subject"), QStringLiteral("I1"), QStringLiteral("--out"), out,
          QStringLiteral("--format"), QStringLiteral("text")}},
        {"checks", cli::RunChecks, {}},
        {"check", cli::RunCheck, {}},
    };
    for (auto _ : state) {
        for (const Command& command : commands) {
            double seconds[2];
            for (int k = 0; k < 2; ++k)
                seconds[k] = CommandSeconds(command.run, QStringList{files[k]} + command.args);
            const std::string name = command.name;
            if (seconds[0] < 0 || seconds[1] < 0)
                state.SkipWithError((name + " failed").c_str());
            state.counters[name + "_s"] = seconds[0];
            state.counters[name + "_4x_s"] = seconds[1];
            state.counters[name + "_ratio"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0;
        }
    }
    state.counters["size"] = n;
    state.counters["peak_rss_MiB"] = bench::PeakResidentMiB();
}

// Each shape at its size (times RW_BENCH_SHAPE_SCALE) and at four times it.
struct Shape {
    const char* name;
    QByteArray (*make)(int);
    int size;
};
const Shape Shapes[] = {
    {"BM_OnePersonWithManyFamilies", ManyFamilies, 5'000},
    {"BM_OneFamilyWithManyChildren", ManyChildren, 10'000},
    {"BM_ManyGenerations", ManyGenerations, 5'000},
    {"BM_GenerationLoop", GenerationLoop, 5'000},
    {"BM_OnePersonWithALongNote", LongNote, 5'000},
};

void RegisterShapes()
{
    for (const Shape& shape : Shapes)
        benchmark::RegisterBenchmark(shape.name,
                                     [shape](benchmark::State& state) {
                                         MeasureShape(state, shape.make, shape.size * Scale);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
}

// The invariant check that took minutes: one person with 50,000 and with 200,000 families.
void BM_InvariantCheckOfManyFamilies(benchmark::State& state)
{
    QTemporaryDir dir;
    double seconds[2];
    for (auto _ : state)
        for (int k = 0; k < 2; ++k) {
            const QString path = dir.filePath(QStringLiteral("families%1.ged").arg(k));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(ManyFamilies((k == 0 ? 50'000 : 200'000) * Scale)) < 0) {
                state.SkipWithError("cannot write the shape's file");
                return;
            }
            file.close();
            seconds[k] = CommandSeconds(cli::RunCheck, {path});
            if (seconds[k] < 0)
                state.SkipWithError("check failed");
        }
    state.counters["check_s"] = seconds[0];
    state.counters["check_4x_s"] = seconds[1];
    state.counters["check_ratio"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0;
}
BENCHMARK(BM_InvariantCheckOfManyFamilies)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    rw::RegisterShapes();
    return rw::bench::RunBenchmarks(argc, argv);
}
