// The PDF writer's coders and a whole report-sized document. Deflate at the report's level (3)
// runs beside zlib at level 6 on the same data: report content streams, a TrueType font and a
// 10 MB GEDCOM file, with the size and speed ratios as counters (targets: size at most 1.10 x
// zlib's, speed at least a third of zlib's). LZW and the Flate decoder report MB/s; the
// document benchmark writes 1,000 pages with two embedded families and 200 JPEG pictures and
// reports its peak memory beside that of a 250-page run.
#include "BenchSupport.h"
#include "GedcomGenerator.h"
#include "pdf/Deflate.h"
#include "pdf/FlateDecoder.h"
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"
#include "pdf/StreamFilters.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>

using namespace rw;

namespace {

// Times the PDF coders on generated or real input, and then the document writer as a whole. The
// coder benchmarks take their bytes from shared input helpers and clock only the coding call in
// processor time, leaving the making of the input out. Results go out as counters worked out after
// the loop from the summed seconds. The document benchmark fills a temporary folder with pictures
// first, because the report writer looks for them there by name.
const QString FontDir = QStringLiteral("/usr/share/fonts/truetype/liberation2/");

// Content streams shaped like a report's: text objects with font, matrix and a line of words,
// colour settings and rules.
QByteArray ReportContent(qsizetype size)
{
    static const char* const words[] = {"John", "Mary",   "Smith",   "Holt",      "was",
                                        "born", "on",     "married", "died",      "in",
                                        "the",  "parish", "of",      "and",       "daughter",
                                        "son",  "March",  "1820",    "Yorkshire", "England"};
    // The fixed seed makes the content the same bytes in every run, so sizes and speeds can be
    // compared between builds.
    std::mt19937 rng(11);
    QByteArray out;
    while (out.size() < size) {
        out += "\r0 0 0 rg\rBT\r/LibSerifRegular 11 Tf 11 TL\r1 0 0 -1 ";
        // The x position falls between 72 and 111, the y position between 60 and 759.99.
        out +=
            rw::pdf::FmtNum(72 + rng() % 40) + " " + rw::pdf::FmtNum(60 + (rng() % 70000) / 100.0);
        out += " Tm\r";
        if (rng() % 3 == 0)
            out += rw::pdf::FmtNum((rng() % 2000) / 1000.0) + " Tw ";
        out += "(";
        for (int w = 4 + int(rng() % 10); w > 0; --w) {
            out += words[rng() % std::size(words)];
            out += ' ';
        }
        out += ") Tj\rET\r0 0 0 rg";
        if (rng() % 9 == 0)
            out += "\r72 400 m 523 400 l\rS";
    }
    // The loop stops at or past the wanted size, so the cut makes the length exact. It may fall
    // inside a text object, which does not matter to a coder that sees only bytes.
    out.truncate(size);
    return out;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, with no error raised.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ZlibCompress(const QByteArray& in, int level)
{
    // compressBound gives the worst-case length, so the buffer fits any input. compress2 takes
    // size as the room available and sets it to the bytes really written, hence the resize
    // afterwards.
    uLongf size = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(in.constData()), uLong(in.size()), level);
    out.resize(qsizetype(size));
    return out;
}

QByteArray Input(int which)
{
    switch (which) {
    case 0:
        return ReportContent(2 << 20);
    case 1:
        return FileBytes(FontDir + "LiberationSerif-Regular.ttf");
    default: {
        QByteArray ged;
        int people = 20000;
        // The number of people grows by 1.3 (20,000, 26,000, 33,800 and so on) and the file is
        // generated anew each time, until it holds at least 10,000,000 bytes. The surplus is then
        // cut off, so the last line may be incomplete.
        while ((ged = bench::GenerateGedcom(people, bench::GedcomCharset::Utf8)).size() <
               10'000'000)
            people = int(people * 1.3);
        return ged.left(10'000'000);
    }
    }
}

// Indexed by the benchmark's argument, so the order must match the cases of Input and the range
// registered below.
const char* const InputNames[] = {"content", "truetype", "gedcom10MB"};

void Deflate(benchmark::State& state)
{
    const QByteArray in = Input(int(state.range(0)));
    state.SetLabel(InputNames[state.range(0)]);
    double ours = 0, zlib = 0;
    qsizetype ourSize = 0, zlibSize = 0;
    for (auto _ : state) {
        // Both coders run in turn within one iteration on the same bytes, so a change in the
        // machine's load touches both alike.
        double t = bench::CpuSeconds();
        const QByteArray a = rw::pdf::zzToFlateDecode(in, 3);
        ours += bench::CpuSeconds() - t;
        t = bench::CpuSeconds();
        const QByteArray b = ZlibCompress(in, 6);
        zlib += bench::CpuSeconds() - t;
        ourSize = a.size();
        zlibSize = b.size();
    }
    const double n = double(state.iterations());
    // Total megabytes over total seconds: two iterations of 10 MB in 0.5 s give 40 MB/s.
    state.counters["ours_MB_per_s"] = n * double(in.size()) / 1e6 / ours;
    state.counters["zlib6_MB_per_s"] = n * double(in.size()) / 1e6 / zlib;
    // Above 1 means faster than zlib: 0.2 s for zlib against 0.5 s here gives 0.4, which meets the
    // one-third target.
    state.counters["speed_vs_zlib"] = zlib / ours;
    state.counters["size_vs_zlib"] = double(ourSize) / double(zlibSize);
}

void Lzw(benchmark::State& state)
{
    const QByteArray in = ReportContent(8 << 20);
    double seconds = 0;
    for (auto _ : state) {
        const double t = bench::CpuSeconds();
        // DoNotOptimize keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(rw::pdf::ToLZW(in, 3));
        seconds += bench::CpuSeconds() - t;
    }
    state.counters["MB_per_s"] = double(state.iterations()) * double(in.size()) / 1e6 / seconds;
}

void FlateDecode(benchmark::State& state)
{
    const QByteArray plain = Input(2);
    // The stream comes from zlib, so the decoder is measured apart from this program's own
    // encoder.
    const QByteArray in = ZlibCompress(plain, 6);
    double seconds = 0;
    for (auto _ : state) {
        const double t = bench::CpuSeconds();
        const rw::pdf::InflateResult r = rw::pdf::zzInflate(in);
        seconds += bench::CpuSeconds() - t;
        // Checked after the clock is read, so it costs nothing in the figure. It compares the
        // length, not the bytes.
        if (!r.ok || r.data.size() != plain.size())
            state.SkipWithError("the decoder did not give the data back");
    }
    state.counters["output_MB_per_s"] =
        double(state.iterations()) * double(plain.size()) / 1e6 / seconds;
}

// A report of pages of justified text in two embedded families, with 200 JPEG pictures.
void WriteReport(const QTemporaryDir& dir, int pages)
{
    rw::pdf::QuirePDF pdf;
    pdf.SetMemoryUsage(10);
    pdf.SetCompression(4, 3);
    pdf.SetViewerPreferences(514);
    pdf.BeginDoc(dir.filePath("report.pdf"));
    const QStringList styles{"Regular", "Bold", "Italic", "BoldItalic"};
    // Registers eight fonts under names such as LibSansBold; the SetFont calls below must use
    // exactly these names.
    for (const QString& family : {QStringLiteral("Serif"), QStringLiteral("Sans")})
        for (const QString& style : styles)
            pdf.AddFont(FontDir + "Liberation" + family + "-" + style + ".ttf",
                        "Lib" + family + style);
    // The drawing operators stay in as ordinary words; only the parentheses, which delimit strings
    // in PDF syntax, are taken out.
    const QString paragraph = QString::fromLatin1(ReportContent(1500)).remove('(').remove(')');
    for (int page = 1; page <= pages; ++page) {
        pdf.BeginPage();
        pdf.SetFont(QStringLiteral("LibSansBold"), 14);
        pdf.DrawText(72, 60, QStringLiteral("Generation %1").arg(page));
        pdf.AddBookmark(QStringLiteral("Generation %1").arg(page), 1, 2, 0, 1);
        pdf.DefineRef(QStringLiteral("p%1").arg(page), 2, 0, 60);
        pdf.SetFont(QStringLiteral("LibSerifRegular"), 11);
        pdf.DrawTextBox(72, 80, 450, 600, paragraph, 18, 64 + 8);
        // Links to the next page, whose reference is not defined yet, and from the last page back
        // to the first: 250 % 250 + 1 = 1.
        pdf.LinkTo(QStringLiteral("ref:p%1").arg(page % pages + 1));
        // Page 5 takes pic1, page 995 pic199 and page 1000 pic0, so 1,000 pages use each of the
        // 200 pictures once; 250 pages use 50.
        if (page % 5 == 0)
            pdf.DrawImage(dir.filePath(QStringLiteral("pic%1.jpg").arg(page / 5 % 200)), 400, 700,
                          100);
    }
    pdf.EndDoc();
}

void Document(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray jpeg = FileBytes(QStringLiteral(RW_TESTDATA_DIR "/torture/ImgFile.JPG"));
    // The same picture is stored under 200 names, so the writer is given 200 separate files.
    for (int i = 0; i < 200; ++i) {
        QFile f(dir.filePath(QStringLiteral("pic%1.jpg").arg(i)));
        f.open(QIODevice::WriteOnly);
        f.write(jpeg);
    }
    // The short report has to come first: a process's peak memory never falls, so after the long
    // one its own peak could not be seen.
    WriteReport(dir, 250);
    const double peak250 = bench::PeakResidentMiB();
    double seconds = 0;
    for (auto _ : state) {
        const double t = bench::CpuSeconds();
        WriteReport(dir, 1000);
        seconds += bench::CpuSeconds() - t;
    }
    state.counters["seconds_1000_pages"] = seconds / double(state.iterations());
    state.counters["peak_RSS_MB_250_pages"] = peak250;
    state.counters["peak_RSS_MB_1000_pages"] = bench::PeakResidentMiB();
    // Both reports are written to the same name, so this is the size of the 1,000-page one.
    state.counters["file_MB"] = double(QFileInfo(dir.filePath("report.pdf")).size()) / 1e6;
}

} // namespace

// Runs once for each of the three inputs, with the iteration count fixed instead of chosen by the
// library.
BENCHMARK(Deflate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Lzw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FlateDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Document)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
