// ANSEL conversion on the import and export paths: 10 MB of GEDCOM values per run, converted
// value by value as the reader and the writer do it, plain ASCII and accented apart.
#include "gedcom/charset/Ansel.h"
#include "gedcom/charset/AnselTable.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

namespace {

constexpr qsizetype TargetBytes = 10 * 1000 * 1000;

const char16_t* const AsciiValues[] = {
    u"John Henry /Smith/",
    u"ABT 12 MAR 1843",
    u"Springfield, Sangamon, Illinois, USA",
    u"Farmer and later a member of the county board of supervisors for two terms.",
    u"@I1234@",
    u"BET 1790 AND 1795",
    u"Census of 1880 lists him with his wife and five children in the same household.",
};

const char16_t* const AccentedValues[] = {
    u"Jürgen /Müller/",
    u"Łódź, Województwo łódzkie, Polska",
    u"François-Xavier /Lefèvre/",
    u"Ødegård, Sør-Trøndelag, Norge",
    u"Nguyễn Thị /Hương/",
    u"Žižkov, Praha, Česká republika",
    u"Børge /Åkesson/ né à Besançon",
};

std::vector<QString> unicodeValues(const char16_t* const* values, int count)
{
    std::vector<QString> out;
    qsizetype bytes = 0;
    for (int i = 0; bytes < TargetBytes; ++i) {
        out.push_back(QString::fromUtf16(values[i % count]));
        bytes += out.back().size();
    }
    return out;
}

std::vector<QByteArray> anselValues(const std::vector<QString>& values)
{
    std::vector<QByteArray> out;
    out.reserve(values.size());
    for (const QString& v : values)
        out.push_back(rw::EncodeAnsel(v));
    return out;
}

const std::vector<QString>& asciiText()
{
    static const auto v = unicodeValues(AsciiValues, std::size(AsciiValues));
    return v;
}
const std::vector<QString>& accentedText()
{
    static const auto v = unicodeValues(AccentedValues, std::size(AccentedValues));
    return v;
}

template <typename Values> qsizetype totalSize(const Values& values)
{
    qsizetype n = 0;
    for (const auto& v : values)
        n += v.size();
    return n;
}

// Raw bytes of the values, as a reader of the file's bytes has them.
void decodeBytes(benchmark::State& state, const std::vector<QString>& text)
{
    rw::LoadAnselTable();
    const std::vector<QByteArray> values = anselValues(text);
    for (auto _ : state) {
        for (const QByteArray& v : values)
            benchmark::DoNotOptimize(rw::DecodeAnsel(v));
    }
    state.SetBytesProcessed(state.iterations() * totalSize(values));
}

// The values as text of one character per byte, which comes back itself when nothing converts.
void decodeText(benchmark::State& state, const std::vector<QString>& text)
{
    rw::LoadAnselTable();
    std::vector<QString> values;
    for (const QByteArray& v : anselValues(text))
        values.push_back(QString::fromLatin1(v));
    for (auto _ : state) {
        for (const QString& v : values)
            benchmark::DoNotOptimize(rw::ConvertFromAnsel(v));
    }
    state.SetBytesProcessed(state.iterations() * totalSize(values));
}

// Measured in bytes of the ANSEL file written.
void encodeBytes(benchmark::State& state, const std::vector<QString>& values)
{
    rw::LoadAnselTable();
    const qsizetype fileBytes = totalSize(anselValues(values));
    for (auto _ : state) {
        for (const QString& v : values)
            benchmark::DoNotOptimize(rw::EncodeAnsel(v));
    }
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

// The same values as one block, to tell the cost per character from the cost per value.
void decodeBulk(benchmark::State& state, const std::vector<QString>& text)
{
    rw::LoadAnselTable();
    QByteArray block;
    for (const QByteArray& v : anselValues(text))
        block += v;
    for (auto _ : state)
        benchmark::DoNotOptimize(rw::DecodeAnsel(block));
    state.SetBytesProcessed(state.iterations() * block.size());
}

void encodeBulk(benchmark::State& state, const std::vector<QString>& values)
{
    rw::LoadAnselTable();
    QString block;
    for (const QString& v : values)
        block += v;
    const qsizetype fileBytes = totalSize(anselValues(values));
    for (auto _ : state)
        benchmark::DoNotOptimize(rw::EncodeAnsel(block));
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

void BM_DecodeBytesAscii(benchmark::State& state)
{
    decodeBytes(state, asciiText());
}
void BM_DecodeBytesAccented(benchmark::State& state)
{
    decodeBytes(state, accentedText());
}
void BM_DecodeTextAscii(benchmark::State& state)
{
    decodeText(state, asciiText());
}
void BM_DecodeTextAccented(benchmark::State& state)
{
    decodeText(state, accentedText());
}
void BM_EncodeBytesAscii(benchmark::State& state)
{
    encodeBytes(state, asciiText());
}
void BM_EncodeBytesAccented(benchmark::State& state)
{
    encodeBytes(state, accentedText());
}
void BM_DecodeBulkAscii(benchmark::State& state)
{
    decodeBulk(state, asciiText());
}
void BM_DecodeBulkAccented(benchmark::State& state)
{
    decodeBulk(state, accentedText());
}
void BM_EncodeBulkAscii(benchmark::State& state)
{
    encodeBulk(state, asciiText());
}
void BM_EncodeBulkAccented(benchmark::State& state)
{
    encodeBulk(state, accentedText());
}

// The reference of the same run: merely turning the same values into text, as a reader of a
// Latin-1 file would (QString::fromLatin1). The ANSEL decoders are measured against it.
void BM_ReferenceLatin1(benchmark::State& state)
{
    const std::vector<QByteArray> values = anselValues(accentedText());
    for (auto _ : state) {
        for (const QByteArray& v : values)
            benchmark::DoNotOptimize(QString::fromLatin1(v));
    }
    state.SetBytesProcessed(state.iterations() * totalSize(values));
}

// The first use of a run builds the table from ICU's decompositions.
void BM_BuildTable(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rw::AnselTable());
}

BENCHMARK(BM_DecodeBytesAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBytesAccented)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTextAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTextAccented)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBytesAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBytesAccented)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBulkAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBulkAccented)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBulkAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBulkAccented)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceLatin1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
