// The compressed stream of a Word document's body: pieces compressed on helper threads must come
// out as the same bytes as when they are compressed one after another, and inflate back to what
// went in, whatever the pieces (empty, a byte, short ones after each other, noise, made on the
// helper).
#include "output/docx/DocxPackage.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace rw;

// What a piece is: bytes handed over, or bytes made on the helper.
struct PieceSpec {
    QByteArray bytes;
    bool made = false;
};

// Text like a body's mark-up, which compresses well and repeats across pieces.
QByteArray Markup(int paragraphs, int seed)
{
    QByteArray out;
    for (int i = 0; i < paragraphs; ++i)
        out += "<w:p><w:r><w:t xml:space=\"preserve\">Entry " + QByteArray::number(seed + i) +
               " was born in " + QByteArray::number(1700 + (seed * 7 + i) % 300) +
               ".</w:t></w:r></w:p>";
    return out;
}

// Bytes that hardly compress.
QByteArray Noise(qsizetype size, quint32 seed)
{
    QByteArray out(size, '\0');
    for (char& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 16);
    }
    return out;
}

QByteArray Joined(const std::vector<QByteArray>& blocks)
{
    QByteArray all;
    for (const QByteArray& b : blocks)
        all += b;
    return all;
}

// The raw deflate stream inflated; empty with ok false when it is not one whole stream.
QByteArray Inflated(const QByteArray& stream, bool& ok)
{
    z_stream z{};
    ok = inflateInit2(&z, -MAX_WBITS) == Z_OK;
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = uInt(stream.size());
    int rc = Z_OK;
    while (ok && rc == Z_OK) {
        char room[1 << 16];
        z.next_out = reinterpret_cast<Bytef*>(room);
        z.avail_out = sizeof room;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(room, qsizetype(sizeof room - z.avail_out));
        ok = rc == Z_OK || rc == Z_STREAM_END;
    }
    ok = ok && rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return out;
}

struct Compressed {
    QByteArray stream;
    quint64 size = 0, compressedSize = 0;
    quint32 crc = 0;
    bool ok = false;
};

Compressed Compress(const std::vector<PieceSpec>& pieces, unsigned threads)
{
    DeflatedPart part(threads);
    for (const PieceSpec& piece : pieces) {
        if (piece.made) {
            part.take([bytes = piece.bytes](QByteArray& out) { out = bytes; });
        } else {
            QByteArray bytes = piece.bytes;
            part.take(bytes);
            EXPECT_TRUE(bytes.isEmpty());
        }
    }
    Compressed c;
    c.ok = part.finish();
    c.stream = Joined(part.blocks());
    c.size = part.size();
    c.compressedSize = part.compressedSize();
    c.crc = part.crc();
    return c;
}

TEST(DeflatedPart, PiecesCompressedBesideReadAsThoseCompressedInTurn)
{
    std::vector<PieceSpec> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({Markup(200 + 37 * (i % 5), i * 1000), i % 3 == 1});
    const struct {
        const char* name;
        std::vector<PieceSpec> pieces;
    } cases[] = {
        {"nothing", {}},
        {"one byte", {{"<"}}},
        {"one piece", {{Markup(10, 1)}}},
        {"many pieces, some made", many},
        {"short pieces that reach back past the one before",
         {{"ab"}, {Markup(3, 5), true}, {"c"}, {Markup(3, 5)}, {"abc"}, {"", true}}},
        {"noise longer than the window, and text after it",
         {{Noise(100000, 7)}, {Markup(2000, 9), true}, {Noise(40000, 8), true}, {Markup(50, 9)}}},
        {"a piece of 3 MB", {{Markup(1000, 2)}, {Noise(3 << 20, 3)}, {Markup(1000, 2)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray whole;
        for (const PieceSpec& piece : c.pieces)
            whole += piece.bytes;
        const Compressed inTurn = Compress(c.pieces, 1);
        ASSERT_TRUE(inTurn.ok);
        bool inflated = false;
        EXPECT_EQ(Inflated(inTurn.stream, inflated), whole);
        EXPECT_TRUE(inflated);
        EXPECT_EQ(inTurn.size, quint64(whole.size()));
        EXPECT_EQ(inTurn.compressedSize, quint64(inTurn.stream.size()));
        EXPECT_EQ(inTurn.crc, quint32(crc32_z(crc32(0, nullptr, 0),
                                              reinterpret_cast<const Bytef*>(whole.constData()),
                                              size_t(whole.size()))));
        for (const unsigned threads : {0u, 2u, 5u}) {
            const Compressed beside = Compress(c.pieces, threads);
            EXPECT_TRUE(beside.ok);
            EXPECT_EQ(beside.stream, inTurn.stream) << threads << " threads";
            EXPECT_EQ(beside.crc, inTurn.crc);
            EXPECT_EQ(beside.size, inTurn.size);
        }
    }
    // Pieces of the size the body hands over are hardly larger compressed on their own than
    // compressed whole.
    std::vector<PieceSpec> large;
    QByteArray whole;
    for (int i = 0; i < 4; ++i) {
        large.push_back({Markup(12000, i * 20000), i % 2 == 1});
        whole += large.back().bytes;
    }
    const Compressed pieces = Compress(large, 0);
    const Compressed one = Compress({{whole}}, 1);
    EXPECT_LT(double(pieces.stream.size()), 1.02 * double(one.stream.size()));
}

TEST(DeflatedPart, AFailureInAMadePieceReachesTheWriter)
{
    for (const unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        DeflatedPart part(threads);
        QByteArray first = Markup(100, 1);
        part.take(first);
        bool thrown = false;
        try {
            part.take([](QByteArray&) { throw std::runtime_error("no room for the chart"); });
            for (int i = 0; i < 40; ++i) {
                QByteArray more = Markup(100, i);
                part.take(more);
            }
            part.finish();
        } catch (const std::runtime_error& e) {
            thrown = std::string(e.what()) == "no room for the chart";
        }
        EXPECT_TRUE(thrown);
        EXPECT_FALSE(part.ok());
    }
}

} // namespace
