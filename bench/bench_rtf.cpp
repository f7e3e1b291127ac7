// The RTF reader on 100 MB of rich-text notes per run, converted note by note as the note editor
// and the PDF layer do it: notes in the note box's own form (formats, highlights, a list,
// alignment, byte escapes and Unicode characters) and LibreOffice's RTF of the test fixtures.
// Measured in bytes of RTF read.
#include "core/RunContext.h"
#include "rtf/RtfConverter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <vector>

namespace {

// Counted in QString units; the notes are built with one unit per RTF byte, so this is a byte
// count too. Repeated() stops at the first note that reaches it, so a set overshoots by less than
// one note.
constexpr qsizetype TargetBytes = 100 * 1000 * 1000;

// NoteBoxRtf() picks from these with a literal % 5, so a sentence added or removed needs that
// number changed too. Each one closes its groups and switches its formats off again, so they can
// follow one another in any order.
const char* const Sentences[] = {
    "He was baptised at St Peter\\rquote s church and worked as a \\b weaver\\b0  in the mills "
    "along the river until the family moved to the coast in 1832.",
    "The census of 1851 lists him with his wife \\i Mary\\i0 , five children and a lodger, "
    "\\highlight1 all of them born in the parish\\highlight0 .",
    "\\highlight2 He owed money to half the town and left for Canada without a word.\\highlight0 ",
    "Letters kept by the family speak of \\ldblquote hard winters\\rdblquote  and of a brother "
    "in K\\'f6ln who sent \\u8364? 20 a year.",
    "{\\ul Sources:}\\ulnone  parish register, folio 12; the 1851 census; a family Bible.",
};

// A note as the note box writes it: 7-bit RTF, CR LF between source lines.
QString NoteBoxRtf(int variant)
{
    // The outer brace opened here stays open until the last line of the list below. The colour
    // table must keep two colours after its empty first entry, because the sentences use
    // \highlight1 and \highlight2.
    QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 "
        "Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red248\\green208\\blue238;"
        "\\red255\\green166\\blue166;}\r\n{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4"
        "\\uc1\\pard\\f0\\fs20 ");
    // Three to six paragraphs: variant 0 gives 3, variant 7 gives 6.
    for (int paragraph = 0; paragraph < 3 + variant % 4; ++paragraph) {
        // The starting sentence moves on by one with each paragraph and each variant: variant 1,
        // paragraph 2 takes sentences 3, 4 and 0.
        for (int s = 0; s < 3; ++s)
            rtf += QString::fromLatin1(Sentences[(variant + paragraph + s) % 5]) + u' ';
        rtf += QStringLiteral("\\par\r\n");
    }
    rtf += QStringLiteral("\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
                          "{\\pntxtb\\'B7}}\\fi-720\\li720 Anna, born 1801\\par\r\n"
                          "{\\pntext\\f1\\'B7\\tab}Karl, born 1803\\par\r\n"
                          "\\pard\\qc\\b The end\\b0\\par\r\n}\r\n");
    return rtf;
}

// Cycles through the notes until TargetBytes is reached. The list must not be empty (the index is
// taken modulo its size) and must hold some text, or the loop would never end.
std::vector<QString> Repeated(const std::vector<QString>& notes)
{
    std::vector<QString> out;
    qsizetype bytes = 0;
    for (size_t i = 0; bytes < TargetBytes; ++i) {
        // QString shares its data on copying, so the repeats cost little memory beyond the
        // distinct notes.
        out.push_back(notes[i % notes.size()]);
        bytes += out.back().size();
    }
    return out;
}

qsizetype TotalSize(const std::vector<QString>& notes)
{
    qsizetype n = 0;
    for (const QString& note : notes)
        n += note.size();
    return n;
}

void Convert(benchmark::State& state, const std::vector<QString>& notes, bool mixedFonts)
{
    rw::RunContext context;
    const QString options = QStringLiteral("+CR-FF");
    for (auto _ : state) {
        for (const QString& note : notes)
            benchmark::DoNotOptimize(
                rw::rtf2html3(context.errorReporter(), note, mixedFonts, options));
    }
    // One iteration converts the whole set, so the bytes are the set's size times the iterations.
    state.SetBytesProcessed(state.iterations() * TotalSize(notes));
    state.counters["notes"] = double(notes.size());
}

const std::vector<QString>& NoteBoxNotes()
{
    static const std::vector<QString> notes = [] {
        std::vector<QString> variants;
        // Paragraph counts repeat every 4 variants and starting sentences every 5, so 20 variants
        // give each pairing once.
        for (int v = 0; v < 20; ++v)
            variants.push_back(NoteBoxRtf(v));
        return Repeated(variants);
    }();
    return notes;
}

const std::vector<QString>& LibreOfficeNotes()
{
    // Built on the first call and then kept, so the files are read once and outside the timed
    // loop.
    static const std::vector<QString> notes = [] {
        std::vector<QString> files;
        const QDir dir(QStringLiteral(RW_SOURCE_ROOT "/tests/fixtures/rtf"));
        for (const QString& name : dir.entryList({QStringLiteral("lo-*.rtf")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                files.push_back(QString::fromLatin1(file.readAll()));
        }
        // Without fixtures the empty list is handed back as it is, since Repeated() would divide
        // by zero; BM_RtfLibreOffice tests for that.
        return files.empty() ? files : Repeated(files);
    }();
    return notes;
}

void BM_RtfNoteBox(benchmark::State& state)
{
    Convert(state, NoteBoxNotes(), false);
}
void BM_RtfNoteBoxMixedFonts(benchmark::State& state)
{
    // The same notes as BM_RtfNoteBox, so the two times differ only by the mixedFonts argument.
    Convert(state, NoteBoxNotes(), true);
}
void BM_RtfLibreOffice(benchmark::State& state)
{
    if (LibreOfficeNotes().empty()) {
        state.SkipWithError("the LibreOffice fixtures are missing");
        return;
    }
    Convert(state, LibreOfficeNotes(), false);
}

// Lines that switch formats without ever switching them off, or change colour: the tag state
// stays bounded, so the time grows with the length alone.
void BM_RtfEndlessSwitching(benchmark::State& state)
{
    QString rtf = QStringLiteral("{\\rtf1{\\colortbl ;\\red1\\green2\\blue3;}\r\n");
    for (int i = 0; i < state.range(0); ++i)
        rtf += QStringLiteral("\\b\\i\\ul\\strike\\super\\qc\\cf1 w\\i0\\b w\\cf1 x\\up3 y\r\n");
    rtf += u'}';
    rw::RunContext context;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rw::rtf2html3(context.errorReporter(), rtf, false, QStringLiteral("+CR-FF")));
    // The number of lines is the N against which Complexity(oN) fits the times.
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_RtfNoteBox)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RtfNoteBoxMixedFonts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RtfLibreOffice)->Unit(benchmark::kMillisecond)->Iterations(1);
// Range() fills in powers of the multiplier between its ends, so the sizes are 2500, 4096, 8192,
// 16384 and 20000 lines, not doublings of 2500.
BENCHMARK(BM_RtfEndlessSwitching)
    ->Unit(benchmark::kMillisecond)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
