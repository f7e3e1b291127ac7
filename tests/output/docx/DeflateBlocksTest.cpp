// Whole deflate streams made into runs of blocks that join: whatever blocks a compressor chose
// (stored, fixed or dynamic codes, long codes, a last block that is not the first), two streams
// opened at their end and a last empty block after them inflate to both inputs in turn.
#include "output/docx/DeflateBlocks.h"

#include <gtest/gtest.h>

#include <libdeflate.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace rw;

// Repetitive text for the match finder: only the entry number and the year differ between
// paragraphs, and the years run from 1700 to 1999 before they repeat. Twenty thousand paragraphs
// pass one megabyte, far beyond deflate's window of 32 KB.
QByteArray Markup(int paragraphs)
{
    QByteArray out;
    for (int i = 0; i < paragraphs; ++i)
        out += "<w:p><w:r><w:t>Entry " + QByteArray::number(i) + " was born in " +
               QByteArray::number(1700 + i % 300) + ".</w:t></w:r></w:p>";
    return out;
}

// Bytes with little to match. The fixed seed gives the same bytes on every run, which the
// rejection test needs: other bytes might happen to form a whole stream.
QByteArray Noise(qsizetype size)
{
    QByteArray out(size, '\0');
    quint32 seed = 11;
    for (char& c : out) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the byte is taken from
        // bits 16 to 23.
        c = char(seed >> 16);
    }
    return out;
}

// Letters as often as the Fibonacci numbers: the codes run to their longest.
QByteArray Skewed()
{
    QByteArray out;
    quint64 a = 1, b = 1;
    // The letters a to v occur 1, 1, 2, 3 and so on up to 17711 times, 46367 bytes in all. Coded
    // letter by letter, such counts would give codes longer than the 15 bits deflate allows, so
    // the compressor has to use its limit.
    for (char c = 'a'; c < 'a' + 22; ++c) {
        for (quint64 i = 0; i < a; ++i)
            out += c;
        const quint64 next = a + b;
        a = b;
        b = next;
    }
    // Spread about, so that runs do not all become matches.
    for (qsizetype i = 0; i + 7 < out.size(); i += 7)
        std::swap(out[i], out[out.size() - 1 - i]);
    return out;
}

QByteArray Zlib(const QByteArray& input, int level, int strategy)
{
    z_stream z{};
    // Negative window bits give bare deflate blocks, without the zlib header and checksum that
    // would stand between joined streams.
    deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 9, strategy);
    // Room for the worst case, because the single deflate call below must finish the stream.
    QByteArray out(qsizetype(deflateBound(&z, uLong(input.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    z.avail_in = uInt(input.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(out.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    return out;
}

QByteArray Libdeflate(const QByteArray& input, int level)
{
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    QByteArray out(qsizetype(libdeflate_deflate_compress_bound(c, size_t(input.size()))), '\0');
    out.resize(qsizetype(libdeflate_deflate_compress(c, input.constData(), size_t(input.size()),
                                                     out.data(), size_t(out.size()))));
    libdeflate_free_compressor(c);
    return out;
}

QByteArray Inflated(const QByteArray& stream, bool& whole)
{
    z_stream z{};
    inflateInit2(&z, -MAX_WBITS);
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = uInt(stream.size());
    int rc = Z_OK;
    // Input that breaks off ends the loop too: once inflate can make no progress it returns
    // Z_BUF_ERROR.
    while (rc == Z_OK) {
        char room[1 << 16];
        z.next_out = reinterpret_cast<Bytef*>(room);
        z.avail_out = sizeof room;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(room, qsizetype(sizeof room - z.avail_out));
    }
    // Unread input counts as failure. Were the first stream's last block still marked as last,
    // inflate would stop there and leave the second unread.
    whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return out;
}

TEST(DeflateBlocks, StreamsOpenedAtTheirEndJoinIntoOne)
{
    const struct {
        const char* name;
        std::function<QByteArray(const QByteArray&)> compress;
    } compressors[] = {
        {"libdeflate 1", [](const QByteArray& in) { return Libdeflate(in, 1); }},
        {"libdeflate 0 (stored)", [](const QByteArray& in) { return Libdeflate(in, 0); }},
        {"libdeflate 12", [](const QByteArray& in) { return Libdeflate(in, 12); }},
        {"zlib 1", [](const QByteArray& in) { return Zlib(in, 1, Z_DEFAULT_STRATEGY); }},
        {"zlib 9", [](const QByteArray& in) { return Zlib(in, 9, Z_DEFAULT_STRATEGY); }},
        {"zlib fixed codes", [](const QByteArray& in) { return Zlib(in, 6, Z_FIXED); }},
        {"zlib Huffman only", [](const QByteArray& in) { return Zlib(in, 6, Z_HUFFMAN_ONLY); }},
        {"zlib stored", [](const QByteArray& in) { return Zlib(in, 0, Z_DEFAULT_STRATEGY); }},
    };
    const QByteArray inputs[] = {
        QByteArray(),  QByteArray("<"), QByteArray("ab"), Markup(3),
        Markup(20000), Noise(200000),   Skewed(),         Markup(500) + Noise(70000),
    };
    // An opened stream has no last block, so this empty one ends each joined pair.
    const QByteArray end = Zlib(QByteArray(), 1, Z_DEFAULT_STRATEGY);
    for (const auto& compressor : compressors) {
        SCOPED_TRACE(compressor.name);
        std::vector<QByteArray> opened;
        for (const QByteArray& input : inputs) {
            opened.push_back(compressor.compress(input));
            ASSERT_TRUE(OpenDeflateEnd(opened.back())) << input.size();
            if (!input.isEmpty()) {
                // The length 0 and complement of an empty stored block. Such a block ends on a
                // byte boundary, so the next stream can simply be appended.
                EXPECT_TRUE(opened.back().endsWith(QByteArray("\0\0\xff\xff", 4)));
            }
        }
        for (size_t first = 0; first < opened.size(); ++first) {
            // One byte, the long markup and the skewed letters follow each input in turn.
            for (const size_t second : {size_t(1), size_t(4), size_t(6)}) {
                SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
                bool whole = false;
                EXPECT_EQ(Inflated(opened[first] + opened[second] + end, whole),
                          inputs[first] + inputs[second]);
                EXPECT_TRUE(whole);
            }
        }
    }
}

TEST(DeflateBlocks, WhatIsNoWholeStreamIsLeftAsItIs)
{
    const QByteArray stream = Libdeflate(Markup(5000), 1);
    // In the third case 0x07 has the last-block bit set and type 3. In the fourth, length 5 would
    // need the complement FA FF.
    const QByteArray cases[] = {
        stream.left(stream.size() / 2),        // ends within a block
        stream.left(1),                        // ends within the first header
        QByteArray("\x07\xff\xff", 3),         // a block of the reserved type
        QByteArray("\x00\x05\x00\x05\x00", 5), // a stored block's length and a wrong complement
        Noise(64),
    };
    for (const QByteArray& bytes : cases) {
        // Opening works in place, so a copy shows whether a refused stream was touched.
        QByteArray copy = bytes;
        EXPECT_FALSE(OpenDeflateEnd(copy)) << bytes.toHex().left(40).constData();
        EXPECT_EQ(copy, bytes);
    }
    // No bytes at all are accepted, unlike a stream cut after its first byte.
    QByteArray empty;
    EXPECT_TRUE(OpenDeflateEnd(empty));
    EXPECT_TRUE(empty.isEmpty());
}

} // namespace
