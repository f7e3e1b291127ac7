// The stream coders against published vectors and against zlib.
#include "pdf/Deflate.h"
#include "pdf/FlateDecoder.h"
#include "pdf/Md5Rc4.h"
#include "pdf/StreamFilters.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRandomGenerator>

#include <zlib.h>

using namespace rw::pdf;

namespace {

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// ok demands two things: that inflate reached the end of the stream, checksum included, and that
// no input is left over, so stray bytes after the checksum count as a failure too.
QByteArray ZlibInflate(const QByteArray& in, bool* ok)
{
    // The zeroed struct matters: inflateInit reads the allocator pointers, and null ones select
    // zlib's own allocators.
    z_stream z{};
    inflateInit(&z);
    QByteArray out;
    char buf[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    int rc = Z_OK;
    // inflate returns Z_OK as long as it makes progress. Input that ends too early gives
    // Z_BUF_ERROR on a call that can do nothing more, so the loop also ends on a truncated stream.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, qsizetype(sizeof buf - z.avail_out));
    }
    inflateEnd(&z);
    *ok = rc == Z_STREAM_END && z.avail_in == 0;
    return out;
}

QByteArray ZlibDeflate(const QByteArray& in, int level)
{
    // compressBound is the worst case for this input size. compress2 then overwrites size with the
    // length really used, and the resize cuts the buffer to it.
    uLongf size = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(in.constData()), uLong(in.size()), level);
    out.resize(qsizetype(size));
    return out;
}

// The same length and seed give the same bytes on each run, so a failure can be repeated.
QByteArray RandomBytes(qsizetype n, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray out(n, '\0');
    for (auto& c : out)
        c = char(g.bounded(256));
    return out;
}

// Text with the repetitions of real content: report-like lines of words and numbers.
QByteArray SampleText(qsizetype n)
{
    static const char* const words[] = {"born",
                                        "died",
                                        "married",
                                        "John",
                                        "Mary",
                                        "Smith",
                                        "in",
                                        "the",
                                        "parish",
                                        "of",
                                        "1 0 0 -1 72 770 cm",
                                        "BT",
                                        "/Arial 12 Tf",
                                        "Tj",
                                        "ET"};
    // The fixed seed makes the text a function of n alone: two calls with the same n are equal,
    // which the comparison with a second SampleText(50000) relies on, and a shorter text is the
    // beginning of a longer one.
    QRandomGenerator g(7);
    QByteArray out;
    while (out.size() < n) {
        out += words[g.bounded(int(std::size(words)))];
        out += g.bounded(5) == 0 ? "\r" : " ";
        if (g.bounded(7) == 0)
            out += QByteArray::number(g.bounded(2000));
    }
    out.truncate(n);
    return out;
}

} // namespace

TEST(PdfCoders, RunLengthVectors)
{
    EXPECT_EQ(ToRunLength(""), Hex("80"));
    // A length byte above 128 means 257 minus it copies of the next byte: FF 41 is two times A.
    // Below 128 it means that many plus one literal bytes: 00 42 is a single B. 80 ends the data.
    EXPECT_EQ(ToRunLength("AAB"), Hex("FF410042"
                                      "80"));
    EXPECT_EQ(ToRunLength("A"), Hex("004180"));
    // A run holds at most 128 bytes, so 300 splits into 128 + 128 + 44: 257 - 0x81 = 128 and 257 -
    // 0xD5 = 44.
    EXPECT_EQ(ToRunLength(QByteArray(300, 'b')), Hex("816281 62D5 6280").replace(' ', ""));
    // 129 different bytes are one more than a literal run can hold. Byte 0 is the length 0x7F for
    // 128 literals, byte 129 the length of a second run, byte 130 its only literal and byte 131
    // the end mark.
    QByteArray distinct;
    for (int i = 0; i < 129; ++i)
        distinct.append(char(i));
    const QByteArray rl = ToRunLength(distinct);
    ASSERT_EQ(rl.size(), 1 + 128 + 1 + 1 + 1);
    EXPECT_EQ(uchar(rl[0]), 0x7F);
    EXPECT_EQ(uchar(rl[129]), 0x00);
    EXPECT_EQ(uchar(rl[130]), 128);
    EXPECT_EQ(uchar(rl[131]), 0x80);
}

TEST(PdfCoders, LzwVectors)
{
    // Read as 9-bit codes, high bit first, these bytes are 256 (clear), 65 (A) and 257 (end),
    // followed by five padding bits.
    EXPECT_EQ(ToLZW("A", 3), Hex("80106020"));
    // The codes are 256, 65, 66, 258 (AB), 260 (ABA) and 257. Code 260 is used directly after the
    // step that creates it, the case where a decoder meets a code not yet in its table.
    EXPECT_EQ(ToLZW("ABABABA", 3), Hex("80104850282404"));
}

TEST(PdfCoders, Ascii85AndHexVectors)
{
    EXPECT_EQ(ToASCII85(QByteArray(4, '\0')), "z~>");
    // The first group is expected spelled out as five exclamation marks and only the second as z.
    // Both forms decode to four zero bytes.
    EXPECT_EQ(ToASCII85(QByteArray(8, '\0')), "!!!!!z~>");
    // A last group of n bytes is written as n + 1 characters and cannot use z, which stands for
    // four whole bytes.
    EXPECT_EQ(ToASCII85(QByteArray(1, '\0')), "!!~>");
    EXPECT_EQ(ToASCII85("abc"), "@:E^~>");
    EXPECT_EQ(ToASCII85(""), "~>");
    EXPECT_EQ(ToASCIIHex(Hex("00AB")), "00AB");
    EXPECT_EQ(ToASCIIHex(""), "");
}

TEST(PdfCoders, DeflateVectors)
{
    // Despite its name, zzToFlateDecode compresses. Here 78 5E is the zlib header, 03 00 a final
    // fixed-code block holding just the end mark, and 00000001 the Adler-32 of no data.
    EXPECT_EQ(zzToFlateDecode("", 3), Hex("785E0300000000"
                                          "01"));
    EXPECT_EQ(zzToFlateDecode("abc", 3), Hex("785E4B4C4A0600024D0127"));
    // The expected block holds the literals a, b, c, a match of length 5 at distance 3, and a last
    // literal c: 3 + 5 + 1 = 9 bytes. Level 0 is expected to give this too, so it does not mean
    // "store" as it does in zlib.
    for (int level = 0; level <= 5; ++level)
        EXPECT_EQ(zzToFlateDecode("abcabcabc", level), Hex("785E4B4C4A06A36400113D0373")) << level;
    // Bytes from 144 up take 9 bits each in the fixed code, so these 112 would need 126 bytes,
    // more than the 117 of a stored block with its header.
    QByteArray high;
    for (int c = 144; c <= 255; ++c)
        high.append(char(c));
    const QByteArray stored = zzToFlateDecode(high, 3);
    // 01 marks a final stored block. The length 112 follows as 70 00, low byte first, and then its
    // complement 8F FF.
    EXPECT_EQ(stored.left(7), Hex("785E01"
                                  "7000"
                                  "8FFF"));
    EXPECT_EQ(stored.size(), 2 + 5 + 112 + 4);
}

// Every size class of input, at every level, inflates with zlib to the original bytes.
TEST(PdfCoders, DeflateRoundTripsThroughZlib)
{
    const QList<QByteArray> inputs{
        QByteArray(300, 'x'),
        SampleText(5000),
        SampleText(300000),
        RandomBytes(1000, 1),
        RandomBytes(200000, 2), // incompressible: several stored blocks
        RandomBytes(70000, 3) + SampleText(70000),
    };
    for (int level = 0; level <= 5; ++level) {
        for (const QByteArray& in : inputs) {
            const QByteArray z = zzToFlateDecode(in, level);
            bool ok = false;
            EXPECT_EQ(ZlibInflate(z, &ok), in) << "level " << level << " size " << in.size();
            EXPECT_TRUE(ok);
        }
    }
}

TEST(PdfCoders, DeflateOfIncompressibleDataSplitsStoredBlocks)
{
    // A stored block holds at most 65,535 bytes, so 150,000 need at least three, for example
    // 65,535 + 65,535 + 18,930.
    const QByteArray in = RandomBytes(150000, 9);
    const QByteArray z = zzToFlateDecode(in, 3);
    // Three stored blocks: 5 header bytes each.
    EXPECT_EQ(z.size(), 2 + 3 * 5 + in.size() + 4);
}

TEST(PdfCoders, FlateDecoderReadsZlibAtEveryLevel)
{
    const QList<QByteArray> inputs{QByteArray(), QByteArray("a"), SampleText(100000),
                                   RandomBytes(80000, 4), QByteArray(100000, '\0')};
    for (int level = 0; level <= 9; ++level) {
        for (const QByteArray& in : inputs) {
            // The input comes from zlib's own encoder, so an error shared by this project's
            // encoder and decoder cannot cancel itself out here. The project's pair is joined only
            // after the loop.
            const InflateResult r = zzInflate(ZlibDeflate(in, level));
            EXPECT_TRUE(r.ok) << level << " " << r.error.toStdString();
            EXPECT_EQ(r.data, in) << "level " << level;
        }
    }
    const InflateResult own = zzInflate(zzToFlateDecode(SampleText(50000), 3));
    EXPECT_TRUE(own.ok);
    EXPECT_EQ(own.data, SampleText(50000));
}

TEST(PdfCoders, FlateDecoderStopsAtDamage)
{
    const QByteArray good = ZlibDeflate(SampleText(20000), 6);
    // "he" is no zlib header, since 0x6865 leaves 3 when divided by 31. 78 01 is one (30721 = 31 *
    // 991), so the case with 07 gets as far as its block: low bit first, a final flag and the
    // reserved type 3.
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"no header", QByteArray("hello world")},
        {"truncated", good.left(good.size() / 2)},
        {"no checksum", good.left(good.size() - 4)},
        {"bad checksum", good.left(good.size() - 1) + char(good.back() ^ 1)},
        {"reserved block type", Hex("7801") + Hex("07")},
        {"distance too far", Hex("7801") + Hex("630000")}, // fixed block: a match at the start
    };
    for (const auto& c : cases) {
        const InflateResult r = zzInflate(c.data);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
    }
    // This stream is intact and holds 100,000 bytes. Only the two extra arguments, true and 1000,
    // differ from the calls that succeed, so the refusal has to come from them.
    EXPECT_FALSE(zzInflate(ZlibDeflate(QByteArray(100000, 'a'), 9), true, 1000).ok);
}

TEST(PdfCoders, Md5Rfc1321Vectors)
{
    const struct {
        const char* in;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MD5Digest(c.in).toHex(), QByteArray(c.digest)) << c.in;
    // 55 and 56 bytes: one and two final blocks.
    EXPECT_EQ(MD5Digest(QByteArray(55, 'a')).toHex(), "ef1772b6dff9a122358552954ad0df65");
    // Padding adds one byte and an 8-byte length: 55 + 9 fills a 64-byte block exactly, while 56 +
    // 9 = 65 spills into another.
    EXPECT_EQ(MD5Digest(QByteArray(56, 'a')).toHex(), "3b0c8ac703f828b04c6c197006d17218");
}

TEST(PdfCoders, Rc4Rfc6229Vectors)
{
    RC4Cipher rc4;
    // RC4 XORs its key stream with the data, so encrypting zeros shows the key stream itself,
    // which is what the RFC lists.
    const QByteArray zeros(32, '\0');
    EXPECT_EQ(rc4.crypt(Hex("0102030405"), zeros).toHex(), "b2396305f03dc027ccc3524a0a1118a8"
                                                           "6982944f18fc82d589c403a47a0d0919");
    EXPECT_EQ(rc4.crypt(Hex("0102030405060708090a0b0c0d0e0f10"), zeros).left(16).toHex(),
              "9ac7cc9a609d1ef7b2932899cde41b97");
    // The cached schedule never advances: alternating keys give the same output again.
    const QByteArray text = "a stream of an object";
    const QByteArray once = rc4.crypt("key-one", text);
    rc4.crypt("key-two", text);
    EXPECT_EQ(rc4.crypt("key-one", text), once);
    // Applying the same XOR twice gives back the text, so crypt serves for both directions.
    EXPECT_EQ(rc4.crypt("key-one", once), text);
}

TEST(PdfCoders, ObjectKeyTakesLowObjectBytes)
{
    const QByteArray fileKey = Hex("0102030405");
    // 70000 is 0x011170. Its low three bytes go in low byte first as 70 11 01, followed by two
    // zero bytes for the generation. The object key is five bytes longer than the file key, here 5
    // + 5 = 10.
    EXPECT_EQ(ObjectKey(fileKey, 70000), MD5Digest(fileKey + Hex("7011010000")).left(10));
    // 16 + 5 would be 21, but an MD5 digest has only 16 bytes, so the key length stops there.
    EXPECT_EQ(ObjectKey(QByteArray(16, 'k'), 5).size(), 16);
}
