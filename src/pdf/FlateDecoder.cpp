/*
 * Decodes Deflate data, raw or inside a zlib stream, and can also walk over it just to find where
 * its last block begins and ends. Both uses drive an Inflater over a BitReader: block headers and
 * code tables are read by shared methods, and readSymbols hands literals and repeats to callbacks
 * that either write bytes or count them. Damage is signalled inside by throwing DecodeError, which
 * the two public functions turn into an error text or a default result. An Inflater serves one
 * pass, since its reader only moves forward.
 */
#include "pdf/FlateDecoder.h"

#include "pdf/Deflate.h"

#include "pdf/DeflateTables.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rw::pdf {

namespace {

using namespace deflate;

// what points at a string literal, so it stays valid after the stack is unwound.
struct DecodeError {
    const char* what;
};

// Reads bits least significant first. Past the end of the data it supplies zero bits, so that a
// table peek near the end works; consuming any of them is an error.
class BitReader {
public:
    BitReader(const uint8_t* data, qsizetype size) : data_(data), size_(size) {}

    uint32_t peek(int count)
    {
        fill(count);
        return uint32_t(acc_ & ((uint64_t(1) << count) - 1));
    }
    void skip(int count)
    {
        // The end is tested here and not in peek. pos_ counts the zero bytes supplied past the end
        // as well, so the difference is the number of bits really consumed.
        acc_ >>= count;
        bits_ -= count;
        if (pos_ * 8 - bits_ > size_ * 8)
            throw DecodeError{"the data ends inside a block"};
    }
    uint32_t bits(int count)
    {
        // Length and distance codes without extra bits come here with a count of 0 and must
        // consume nothing.
        if (count == 0)
            return 0;
        const uint32_t v = peek(count);
        skip(count);
        return v;
    }
    // The buffer is filled in whole bytes, so bits_ % 8 is what remains of the byte being read.
    void alignToByte() { skip(bits_ % 8); }
    // Where the next unread bit stands, in bits from the start of the data.
    qsizetype bitPos() const { return pos_ * 8 - bits_; }
    // After alignment: the position of the next unread byte.
    qsizetype bytePos() const { return pos_ - bits_ / 8; }
    void seekByte(qsizetype pos)
    {
        // acc_ must be cleared along with bits_: a wide load leaves bits above bits_, and those
        // would be mixed into the bytes read from the new position.
        pos_ = pos;
        acc_ = 0;
        bits_ = 0;
    }

private:
    void fill(int count)
    {
        if (bits_ >= count)
            return;
        if (pos_ + 8 <= size_) {
            // Whole bytes up to 56 bits in one load.
            uint64_t word;
            std::memcpy(&word, data_ + pos_, 8);
            // The load may put more bits into acc_ than bits_ counts. The next fill reads those
            // bytes again and ORs the same values into the same places, so they do no harm. With
            // bits_ = 12, pos_ moves on by 6 bytes and bits_ becomes 60, which is 12 + 48.
            acc_ |= word << bits_;
            pos_ += (63 - bits_) >> 3;
            bits_ |= 56;
            return;
        }
        while (bits_ < count) {
            const uint64_t byte = pos_ < size_ ? data_[pos_] : 0;
            // Goes on counting past the end, so that skip can tell supplied zeros from data.
            ++pos_;
            acc_ |= byte << bits_;
            bits_ += 8;
        }
    }

    const uint8_t* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
    uint64_t acc_ = 0;
    int bits_ = 0;
};

// A Huffman decoder: a table indexed by the next 10 bits answers every code of up to 10 bits
// at once; the rare longer codes are read bit by bit in canonical order.
class HuffmanTable {
public:
    static constexpr int FastBits = 10;

    // Rebuilds the table from one code length per symbol, 0 for an unused symbol and at most 15.
    // The lengths 2, 1, 3, 3 give symbol 1 the code 0, symbol 0 the code 10, and symbols 2 and 3
    // the codes 110 and 111. A set with no codes builds too; decoding with it throws.
    void build(const uint8_t* lengths, int count)
    {
        counts_.fill(0);
        for (int s = 0; s < count; ++s)
            ++counts_[lengths[s]];
        // Unused symbols take no code space and must not shift the first code of length 1.
        counts_[0] = 0;
        // Over-subscribed codes are corrupt; incomplete ones are allowed (a lone distance code).
        int left = 1;
        // left is the number of codes of this length still free. Three codes of length 1 give 2 -
        // 3 = -1 and are refused.
        for (int len = 1; len <= 15; ++len) {
            left = (left << 1) - counts_[len];
            if (left < 0)
                throw DecodeError{"a Huffman code is over-subscribed"};
        }
        // symbols_ is sorted by code length and, within a length, by symbol, the order in which
        // canonical codes are handed out. decode relies on it for long codes.
        std::array<int, 16> offsets{};
        for (int len = 1; len < 15; ++len)
            offsets[len + 1] = offsets[len] + counts_[len];
        symbols_.assign(size_t(count), 0);
        for (int s = 0; s < count; ++s)
            if (lengths[s])
                symbols_[size_t(offsets[lengths[s]]++)] = uint16_t(s);
        std::array<uint32_t, 16> next{};
        uint32_t code = 0;
        for (int len = 1; len <= 15; ++len) {
            code = (code + counts_[len - 1]) << 1;
            next[len] = code;
        }
        fast_.fill(0);
        for (int s = 0; s < count; ++s) {
            const int len = lengths[s];
            if (!len)
                continue;
            const uint32_t r = ReverseBits(next[len]++, len);
            if (len > FastBits)
                continue;
            // The index holds the code in its low bits and whatever follows above them, so a code
            // of 3 bits fills 128 of the 1024 entries. The length sits in the low four bits and is
            // never 0, which leaves 0 free to mark an index without a short code.
            for (uint32_t i = r; i < fast_.size(); i += 1u << len)
                fast_[i] = uint16_t(s << 4 | len);
        }
    }

    int decode(BitReader& in) const
    {
        // 15 bits cover the longest code. Near the end of the data some may be supplied zeros, so
        // only the length of the code found is skipped.
        const uint32_t bits = in.peek(15);
        const uint16_t e = fast_[bits & ((1u << FastBits) - 1)];
        if (e != 0) {
            in.skip(e & 15);
            return e >> 4;
        }
        // Canonical decoding of a long code, most significant bit first.
        int code = 0, first = 0, index = 0;
        // first is the first code of length len and index the place of its symbol in symbols_. For
        // the lengths 2, 1, 3, 3 the bits 110 reach len = 3 with code 6, first 6 and index 2,
        // which gives symbol 2. Bits that match no code of an incomplete set run through to the
        // throw.
        for (int len = 1; len <= 15; ++len) {
            code |= int((bits >> (len - 1)) & 1);
            const int count = counts_[len];
            if (code - first < count) {
                in.skip(len);
                return symbols_[size_t(index + code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw DecodeError{"an invalid Huffman code"};
    }

private:
    std::array<uint16_t, 1 << FastBits> fast_{};
    std::array<int, 16> counts_{};
    std::vector<uint16_t> symbols_;
};

class Inflater {
public:
    Inflater(const uint8_t* data, qsizetype size, qsizetype maxOutput)
        : in_(data, size), size_(size), data_(data), maxOutput_(maxOutput)
    {
    }

    // Appends the blocks to out up to the one marked final. On an error out keeps what was decoded
    // before it.
    void run(QByteArray& out)
    {
        bool final = false;
        while (!final) {
            final = in_.bits(1);
            const uint32_t type = in_.bits(2);
            if (type == 0) {
                const qsizetype at = storedBlock();
                room(out, in_.bytePos() - at);
                out.append(reinterpret_cast<const char*>(data_ + at), in_.bytePos() - at);
            } else {
                codes(out, blockCodes(type));
            }
        }
    }

    // Reads the blocks as run() does, their codes checked but the data they stand for not made.
    DeflateBlocksEnd walk()
    {
        // The size decoded so far is still needed, to refuse distances that reach before the
        // start. The output limit plays no part in this pass.
        qsizetype made = 0;
        for (;;) {
            const qsizetype header = in_.bitPos();
            const bool final = in_.bits(1);
            const uint32_t type = in_.bits(2);
            if (type == 0) {
                const qsizetype at = storedBlock();
                made += in_.bytePos() - at;
            } else {
                skipCodes(blockCodes(type), made);
            }
            // The result carries the bit where the final block's header starts and the bit just
            // past its end.
            if (final)
                return {true, header, in_.bitPos()};
        }
    }

    // Valid after run: the checksum of a zlib stream starts at the next whole byte.
    qsizetype endByte()
    {
        in_.alignToByte();
        return in_.bytePos();
    }

private:
    void room(QByteArray& out, qsizetype more)
    {
        if (out.size() + more > maxOutput_)
            throw DecodeError{"the decoded data passes the size limit"};
    }

    // Past a stored block's header and bytes; where its bytes begin (they end where the reader
    // now stands).
    qsizetype storedBlock()
    {
        // Length and bytes are taken from data_ directly, because the reader may have buffered
        // part of them already; seekByte then drops that buffer.
        in_.alignToByte();
        const qsizetype pos = in_.bytePos();
        if (pos + 4 > size_)
            throw DecodeError{"the data ends inside a stored block header"};
        const uint32_t len = data_[pos] | data_[pos + 1] << 8;
        const uint32_t nlen = data_[pos + 2] | data_[pos + 3] << 8;
        // The length is stored twice, the second time inverted: 5 comes with 65530.
        if ((len ^ 0xFFFF) != nlen)
            throw DecodeError{"a stored block length does not match its complement"};
        if (pos + 4 + qsizetype(len) > size_)
            throw DecodeError{"the data ends inside a stored block"};
        in_.seekByte(pos + 4 + len);
        return pos + 4;
    }

    // References into the Inflater's own tables. Those of a dynamic block are valid only until the
    // next one is read.
    struct Codes {
        const HuffmanTable& lit;
        const HuffmanTable& dist;
    };
    // The codes of a block of the given type (1: fixed, 2: dynamic, read from its header).
    Codes blockCodes(uint32_t type)
    {
        if (type == 1)
            return fixed();
        if (type == 2)
            return dynamic();
        throw DecodeError{"a block of the reserved type 3"};
    }

    Codes fixed()
    {
        // Built on first use and kept, as the fixed codes are the same for each block.
        if (!fixedBuilt_) {
            std::array<uint8_t, 288> lit{};
            for (int s = 0; s < 288; ++s)
                lit[s] = uint8_t(FixedLiteralLength(s));
            // Two of the 32 five-bit codes stay unassigned; decode throws when it meets them.
            std::array<uint8_t, 30> dist{};
            dist.fill(5);
            fixedLit_.build(lit.data(), 288);
            fixedDist_.build(dist.data(), 30);
            fixedBuilt_ = true;
        }
        return {fixedLit_, fixedDist_};
    }

    Codes dynamic()
    {
        const int hlit = int(in_.bits(5)) + 257;
        const int hdist = int(in_.bits(5)) + 1;
        const int hclen = int(in_.bits(4)) + 4;
        if (hlit > 286 || hdist > 30)
            throw DecodeError{"too many literal or distance codes"};
        // Lengths that are not sent stay 0, so their symbols get no code.
        std::array<uint8_t, 19> clLengths{};
        for (int i = 0; i < hclen; ++i)
            clLengths[CodeLengthOrder[i]] = uint8_t(in_.bits(3));
        HuffmanTable clTable;
        clTable.build(clLengths.data(), 19);
        // Literal and distance lengths are read as one sequence, since a run may cross from the
        // first to the second. The counts were checked above, so at most 316 entries are used.
        std::array<uint8_t, 320> lengths{};
        int n = 0;
        while (n < hlit + hdist) {
            const int sym = clTable.decode(in_);
            if (sym < 16) {
                lengths[n++] = uint8_t(sym);
                continue;
            }
            int repeat = 0;
            uint8_t value = 0;
            if (sym == 16) {
                if (n == 0)
                    throw DecodeError{"a repeated code length with nothing before it"};
                value = lengths[n - 1];
                repeat = 3 + int(in_.bits(2));
            } else if (sym == 17) {
                repeat = 3 + int(in_.bits(3));
            } else {
                repeat = 11 + int(in_.bits(7));
            }
            if (n + repeat > hlit + hdist)
                throw DecodeError{"code lengths run past their count"};
            while (repeat-- > 0)
                lengths[n++] = value;
        }
        // Without this symbol readSymbols could leave the block only through an error. hlit is at
        // least 257, so the entry belongs to the literal lengths.
        if (lengths[256] == 0)
            throw DecodeError{"no end-of-block code"};
        dynamicLit_.build(lengths.data(), hlit);
        dynamicDist_.build(lengths.data() + hlit, hdist);
        return {dynamicLit_, dynamicDist_};
    }

    void codes(QByteArray& out, Codes c)
    {
        // Decoded bytes go into spare room at the end of out, sized up in large steps.
        qsizetype used = out.size();
        const auto grow = [&](qsizetype more) {
            // The limit applies to the bytes really decoded; the spare room is cut to it as well,
            // so a literal that finds room needs no test of its own. An empty out grows to 65536
            // bytes first, or to the limit if that is lower.
            if (used + more > maxOutput_)
                throw DecodeError{"the decoded data passes the size limit"};
            if (used + more > out.size())
                out.resize(std::min<qsizetype>(
                    maxOutput_, std::max<qsizetype>(used + more, 2 * out.size() + 65536)));
        };
        try {
            decodeSymbols(out, used, grow, c);
        } catch (const DecodeError&) {
            // Drops the spare room, so that a caller sees only decoded bytes after an error too.
            out.resize(std::min(used, out.size()));
            throw;
        }
        out.resize(used);
    }

    template <typename Grow>
    void decodeSymbols(QByteArray& out, qsizetype& used, Grow& grow, Codes c)
    {
        readSymbols(
            c,
            [&](char byte) {
                if (used >= out.size())
                    grow(1);
                out.data()[used++] = byte;
            },
            [&](int length, qsizetype distance) {
                // used includes the output of earlier blocks, which a distance may reach into.
                if (distance > used)
                    throw DecodeError{"a distance reaches before the start of the data"};
                grow(length);
                // Fetched after grow, which may move the buffer.
                char* p = out.data();
                const qsizetype from = used - distance;
                if (distance >= length) {
                    std::memcpy(p + used, p + from, size_t(length));
                } else {
                    // The source overlaps the target, so the copy must run forward byte by byte
                    // and reuse what it has just written: distance 1 and length 5 after an "a"
                    // give five more.
                    for (int k = 0; k < length; ++k)
                        p[used + k] = p[from + k];
                }
                used += length;
            });
    }

    // Past a block's codes; made counts the bytes they stand for.
    void skipCodes(Codes c, qsizetype& made)
    {
        readSymbols(
            c, [&](char) { ++made; },
            [&](int length, qsizetype distance) {
                if (distance > made)
                    throw DecodeError{"a distance reaches before the start of the data"};
                made += length;
            });
    }

    // Reads a block's codes to the one that ends it: a literal byte goes to literal(byte), a
    // repeat of earlier bytes to repeat(length, distance).
    template <typename Literal, typename Repeat>
    void readSymbols(Codes c, Literal&& literal, Repeat&& repeat)
    {
        for (;;) {
            const int sym = c.lit.decode(in_);
            if (sym < 256) {
                literal(char(sym));
                continue;
            }
            if (sym == 256)
                return;
            const int lc = sym - 257;
            // The fixed code assigns symbols 286 and 287, which stand for no length.
            if (lc >= 29)
                throw DecodeError{"an invalid length code"};
            const int length = LengthBase[lc] + int(in_.bits(LengthExtra[lc]));
            const int dc = c.dist.decode(in_);
            if (dc >= 30)
                throw DecodeError{"an invalid distance code"};
            repeat(length, DistanceBase[dc] + qsizetype(in_.bits(DistanceExtra[dc])));
        }
    }

    BitReader in_;
    qsizetype size_;
    const uint8_t* data_;
    qsizetype maxOutput_;
    bool fixedBuilt_ = false;
    HuffmanTable fixedLit_, fixedDist_;
    HuffmanTable dynamicLit_, dynamicDist_; // of the dynamic block read last
};

} // namespace

// With zlibHeader off the data is taken as raw Deflate and no checksum is expected. ok is set only
// at the very end; after a damaged block or a wrong checksum, data still holds the decoded bytes
// beside the error.
InflateResult zzInflate(const QByteArray& compressed, bool zlibHeader, qsizetype maxOutput)
{
    InflateResult result;
    const auto* data = reinterpret_cast<const uint8_t*>(compressed.constData());
    qsizetype size = compressed.size();
    if (zlibHeader) {
        // The low four bits name the method, 8 for Deflate, and the two bytes read as one number
        // must be a multiple of 31: 78 5E is 30814 = 31 * 994.
        if (size < 2 || (data[0] & 0x0F) != 8 || ((data[0] << 8) | data[1]) % 31 != 0) {
            result.error = QStringLiteral("The data does not start with a zlib header.");
            return result;
        }
        if (data[1] & 0x20) {
            result.error = QStringLiteral("The zlib stream needs a preset dictionary.");
            return result;
        }
        data += 2;
        size -= 2;
    }
    result.data.reserve(std::min<qsizetype>(maxOutput, size * 4));
    Inflater inflater(data, size, maxOutput);
    try {
        inflater.run(result.data);
    } catch (const DecodeError& e) {
        result.error =
            QStringLiteral("The compressed data is damaged: %1.").arg(QLatin1String(e.what));
        return result;
    }
    if (zlibHeader) {
        // end counts from after the two header bytes, as data and size were both moved past them.
        // The checksum is stored high byte first.
        const qsizetype end = inflater.endByte();
        if (end + 4 > size) {
            result.error = QStringLiteral("The zlib stream has no checksum.");
            return result;
        }
        const quint32 stored = quint32(data[end]) << 24 | quint32(data[end + 1]) << 16 |
                               quint32(data[end + 2]) << 8 | data[end + 3];
        if (stored != Adler32(result.data.constData(), result.data.size())) {
            result.error = QStringLiteral("The checksum of the decoded data does not match.");
            return result;
        }
    }
    result.ok = true;
    return result;
}

// Expects data without a zlib header. Damaged or cut-off data gives a default result.
DeflateBlocksEnd FindDeflateBlocksEnd(const QByteArray& raw)
{
    Inflater inflater(reinterpret_cast<const uint8_t*>(raw.constData()), raw.size(), 0);
    try {
        return inflater.walk();
    } catch (const DecodeError&) {
        return {};
    }
}

} // namespace rw::pdf
