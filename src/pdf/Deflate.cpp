/*
 * Compresses a byte array into a zlib stream that holds either one Huffman-coded block or a series
 * of stored blocks. SearchMatches turns the input into tokens and counts the symbols they need;
 * from those counts the sizes of the fixed and dynamic forms are worked out before a bit is
 * written. The cheapest form is then written from the same token list, so the counts, the size
 * sums and WriteTokens must agree on the symbol and extra bits of a token. The Adler-32 of the
 * uncompressed input closes the stream.
 */
#include "pdf/Deflate.h"

#include "pdf/HuffmanCode.h"

#include "pdf/DeflateTables.h"
#include <algorithm>

#include <array>
#include <cstdint>
#include <vector>

namespace rw::pdf {

namespace {

using namespace deflate;

// Effort limits for SearchMatches. The first search at a position stops at a match of good bytes;
// a result shorter than lazy is searched further, up to lazy; one shorter than nice makes the next
// position be tried as well. chain bounds the candidates examined for a position.
struct LevelRow {
    int good;
    int lazy;
    int nice;
    int chain;
};
constexpr std::array<LevelRow, 6> DeflateLevels{{
    {4, 4, 16, 16},
    {8, 16, 32, 32},
    {8, 16, 128, 128},
    {8, 32, 128, 256},
    {32, 128, 258, 1024},
    {32, 258, 258, 4096},
}};

constexpr int WindowSize = 32768;
// Must stay below the 32768 entries of distCode, which is indexed by the distance itself.
constexpr int MaxDistance = 32767;
constexpr int MaxMatch = 258;
constexpr int HashBits = 16;
constexpr int StoredMax = 65535;

// A token: a literal byte (length 0) or a match of length 3-258 at distance 1-32767.
struct Token {
    uint16_t length;
    uint16_t value; // the literal byte or the distance
};

// The newest occurrences of each three-byte string, newest first, over the last 32 KiB.
class MatchFinder {
public:
    // Keeps a bare pointer, so the data must outlive the finder. The -1 in head_ and prev_ marks
    // the end of a chain.
    MatchFinder(const uint8_t* data, qsizetype size, int chainLimit)
        : data_(data), size_(size), chainLimit_(chainLimit), head_(1 << HashBits, -1),
          prev_(WindowSize, -1)
    {
    }

    // Puts p at the front of its hash chain, with the former front as its successor. Positions
    // must come in ascending order, because find takes a successor that is not smaller for an
    // overwritten entry. Three bytes are read, so p + 2 must lie inside the data.
    void insert(qsizetype p)
    {
        const uint32_t h = hash(p);
        prev_[p & (WindowSize - 1)] = head_[h];
        head_[h] = int32_t(p);
    }

    // Searches for the longest earlier occurrence of the string at p. With restart off the
    // search continues with the occurrences the last search at p left unexamined.
    void find(qsizetype p, int stopLength, bool restart)
    {
        if (restart) {
            bestLength = 2;
            bestPos = -1;
            cursor_ = head_[hash(p)];
            examined_ = 0;
        }
        const uint8_t* cur = data_ + p;
        // A match never takes in the last byte of the data.
        const qsizetype maxLen = std::min<qsizetype>(MaxMatch, size_ - 1 - p);
        // Chains mix strings that share a hash, so walked also counts entries that fail the
        // three-byte test; examined_ alone would let a chain of collisions run on. walked starts
        // again with each call, while examined_ carries over when restart is off.
        int walked = 0;
        while (cursor_ >= 0 && examined_ < chainLimit_ && walked < 4 * chainLimit_) {
            const qsizetype c = cursor_;
            if (p - c > MaxDistance || c >= p)
                break;
            cursor_ = prev_[c & (WindowSize - 1)];
            // An entry of the ring older than the window has been overwritten.
            if (cursor_ >= c)
                cursor_ = -1;
            ++walked;
            const uint8_t* old = data_ + c;
            if (old[0] != cur[0] || old[1] != cur[1] || old[2] != cur[2])
                continue;
            ++examined_;
            qsizetype j = 2;
            // A longer match must also agree at index bestLength, so that one byte is tested
            // before the full comparison. Once bestLength has reached maxLen nothing longer can be
            // found.
            if (bestLength >= 3 && (bestLength >= maxLen || old[bestLength] != cur[bestLength]))
                continue;
            while (j < maxLen && old[j] == cur[j])
                ++j;
            if (j > bestLength) {
                bestLength = int(j);
                bestPos = c;
            }
            if (bestLength >= stopLength)
                return;
        }
    }

    // 2 stands for no match, one below the shortest length Deflate can express; bestPos has a
    // meaning only from 3 up.
    int bestLength = 2;
    qsizetype bestPos = -1;

private:
    uint32_t hash(qsizetype p) const
    {
        // The top 16 bits of the product pick the slot in head_. Different strings can share a
        // slot, which is why find compares the bytes itself.
        const uint32_t v = uint32_t(data_[p]) << 16 | uint32_t(data_[p + 1]) << 8 | data_[p + 2];
        return (v * 2654435761u) >> (32 - HashBits);
    }

    const uint8_t* data_;
    qsizetype size_;
    int chainLimit_;
    std::vector<int32_t> head_;
    std::vector<int32_t> prev_;
    int32_t cursor_ = -1;
    int examined_ = 0;
};

// Symbol lookups: the highest code whose base does not exceed the value.
struct SymbolTables {
    std::array<uint8_t, 259> lengthCode{}; // by length
    std::array<uint8_t, 32768> distCode{}; // by distance
    SymbolTables()
    {
        // Length 12 stops at k = 8, whose base is 11 while the next is 13. Length 258 moves on to
        // k = 28, which has no extra bits, although code 27 with its five would reach as far.
        for (int k = 0, len = 3; len <= 258; ++len) {
            while (k + 1 < 29 && LengthBase[k + 1] <= len)
                ++k;
            lengthCode[len] = uint8_t(k);
        }
        for (int k = 0, d = 1; d < 32768; ++d) {
            while (k + 1 < 30 && DistanceBase[k + 1] <= d)
                ++k;
            distCode[d] = uint8_t(k);
        }
    }
};

const SymbolTables& Symbols()
{
    static const SymbolTables tables; // constant data, built once
    return tables;
}

// Least significant bit first, as Deflate packs its bits.
class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : out_(out) {}
    // New bits go in above the pending ones and whole bytes leave from the bottom, so at most
    // seven bits stay behind. value must have no bits set from count upwards, or they would spill
    // into the next field. A 1 in one bit and then a 2 in two bits leave binary 101.
    void putBits(uint32_t value, int count)
    {
        acc_ |= uint64_t(value) << bits_;
        bits_ += count;
        while (bits_ >= 8) {
            out_.append(char(acc_ & 0xFF));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    // Huffman codes go out most significant bit first: their bits are stored reversed.
    void putCode(const HuffmanCode& code, int symbol)
    {
        putBits(code.reversed[symbol], code.lengths[symbol]);
    }
    // Only whole bytes reach out_, so without this padding the last bits of a block would be lost.
    void alignToByte()
    {
        if (bits_ > 0)
            putBits(0, 8 - bits_);
    }

private:
    QByteArray& out_;
    uint64_t acc_ = 0;
    int bits_ = 0;
};

struct Tokens {
    std::vector<Token> list;
    std::array<uint32_t, 288> litFreq{};
    std::array<uint32_t, 30> distFreq{};
};

// Matches greedily with a look one byte ahead. Input of up to three bytes becomes literals
// throughout; empty input gives no tokens but still counts the end-of-block symbol.
Tokens SearchMatches(const uint8_t* in, qsizetype n, const LevelRow& row)
{
    const SymbolTables& sym = Symbols();
    Tokens t;
    t.list.reserve(size_t(n / 3 + 16));
    MatchFinder finder(in, n, row.chain);
    auto literal = [&](qsizetype p, bool index) {
        if (index)
            finder.insert(p);
        t.list.push_back({0, in[p]});
        ++t.litFreq[in[p]];
    };
    qsizetype p = 0;
    while (p + 3 <= n - 1) {
        finder.find(p, row.good, true);
        int length = finder.bestLength;
        qsizetype pos = finder.bestPos;
        if (length >= 3 && length < row.lazy) {
            finder.find(p, row.lazy, false);
            length = finder.bestLength;
            pos = finder.bestPos;
        }
        // A longer match starting one byte later is worth a literal now. The search at p + 1
        // overwrites the finder's results, so length and pos keep the match at p in case it wins.
        if (length >= 3 && length < row.nice) {
            finder.find(p + 1, row.nice, true);
            if (finder.bestLength > length) {
                literal(p, true);
                ++p;
                length = finder.bestLength;
                pos = finder.bestPos;
            }
        }
        // Past 4096 a distance takes at least 11 extra bits, so a match of only three bytes is
        // given up for a literal.
        if (length == 3 && p - pos > 4096)
            length = 2;
        if (length < 3) {
            literal(p, true);
            ++p;
            continue;
        }
        const int distance = int(p - pos);
        t.list.push_back({uint16_t(length), uint16_t(distance)});
        ++t.litFreq[257 + sym.lengthCode[length]];
        ++t.distFreq[sym.distCode[distance]];
        // Positions inside the match are indexed too, so that later strings can refer to its
        // middle. p itself goes in only after its search, which therefore never finds p.
        const qsizetype end = p + length;
        for (qsizetype q = p; q < end; ++q) {
            if (q + 3 > n - 1) // no string of three bytes starts here
                break;
            finder.insert(q);
        }
        p = end;
    }
    // No search follows the tail, and hashing the last two positions would read past the data.
    for (; p < n; ++p)
        literal(p, false);
    // WriteTokens sends symbol 256 once, so it needs a code and a share in the size sums.
    t.litFreq[256] = 1;
    return t;
}

// The run-length coding of code lengths with the symbols 16, 17 and 18: calls emit(symbol,
// extraValue, extraBits) for each symbol, so that counting and writing follow one rule.
template <typename Emit>
void WalkCodeLengths(const std::vector<uint8_t>& lengths, int last, Emit emit)
{
    // With prev at -1 a walk never opens with symbol 16, which needs a length before it. Literal
    // and distance lengths are walked separately, so no run crosses from one to the other.
    int prev = -1;
    int next = lengths[0];
    int count = 0;
    int maxCount = next == 0 ? 138 : 7;
    int minCount = next == 0 ? 3 : 4;
    for (int n = 0; n <= last; ++n) {
        const int cur = next;
        next = n + 1 <= last ? lengths[n + 1] : -1;
        // A run closes when the value changes or maxCount is reached; the -1 after the last length
        // closes the final one. Seven 8s at the start give symbol 8, then 16 with extra value 3;
        // two further 8s fall short of minCount and are sent singly.
        if (++count < maxCount && cur == next)
            continue;
        if (count < minCount) {
            for (int k = 0; k < count; ++k)
                emit(cur, 0, 0);
        } else if (cur != 0) {
            if (cur != prev) {
                emit(cur, 0, 0);
                --count;
            }
            emit(16, count - 3, 2);
        } else if (count <= 10) {
            emit(17, count - 3, 3);
        } else {
            emit(18, count - 11, 7);
        }
        count = 0;
        prev = cur;
        if (next == 0) {
            maxCount = 138;
            minCount = 3;
        } else if (cur == next) {
            maxCount = 6;
            minCount = 3;
        } else {
            maxCount = 7;
            minCount = 4;
        }
    }
}

// Stops at 0 at the latest, so a block without matches still sends one distance length; the header
// cannot express a count of none.
int LastNonZero(const std::vector<uint8_t>& lengths, int last)
{
    while (last > 0 && lengths[last] == 0)
        --last;
    return last;
}

// hlit, hdist and hclenLast are indexes of the last length sent, not counts. bits leaves out the
// three bits of the block header.
struct DynamicPlan {
    HuffmanCode lit, dist, codeLen;
    int hlit = 0, hdist = 0, hclenLast = 0;
    uint64_t bits = 0;
};

// Sizes the block without writing it: WalkCodeLengths runs here with a counting callback and later
// with a sending one. After a false return the plan is incomplete and the dynamic form is ruled
// out.
bool PlanDynamic(const Tokens& t, DynamicPlan& plan)
{
    if (!BuildHuffmanCode(t.litFreq.data(), 288, 15, plan.lit) ||
        !BuildHuffmanCode(t.distFreq.data(), 30, 15, plan.dist))
        return false;
    uint64_t bits = 0;
    for (int s = 0; s < 288; ++s)
        bits += uint64_t(plan.lit.lengths[s] + (s >= 257 && s < 286 ? LengthExtra[s - 257] : 0)) *
                t.litFreq[s];
    for (int s = 0; s < 30; ++s)
        bits += uint64_t(plan.dist.lengths[s] + DistanceExtra[s]) * t.distFreq[s];
    plan.hlit = LastNonZero(plan.lit.lengths, 287);
    plan.hdist = LastNonZero(plan.dist.lengths, 29);
    std::array<uint32_t, 19> clFreq{};
    auto count = [&](int symbol, int, int) { ++clFreq[symbol]; };
    WalkCodeLengths(plan.lit.lengths, plan.hlit, count);
    WalkCodeLengths(plan.dist.lengths, plan.hdist, count);
    if (!BuildHuffmanCode(clFreq.data(), 19, 7, plan.codeLen))
        return false;
    // The header field holds the count less four, so at least four lengths go out: h = 3 is sent
    // as 0 and h = 18 as 15.
    int h = 18;
    while (h > 3 && plan.codeLen.lengths[CodeLengthOrder[h]] == 0)
        --h;
    plan.hclenLast = h;
    bits += 5 + 5 + 4 + 3 * uint64_t(h + 1);
    for (int s = 0; s < 19; ++s) {
        const int extra = s == 16 ? 2 : s == 17 ? 3 : s == 18 ? 7 : 0;
        bits += uint64_t(plan.codeLen.lengths[s] + extra) * clFreq[s];
    }
    plan.bits = bits;
    return true;
}

uint64_t FixedBits(const Tokens& t)
{
    uint64_t bits = 0;
    for (int s = 0; s < 288; ++s) {
        const int len = FixedLiteralLength(s);
        bits += uint64_t(len + (s >= 257 && s < 286 ? LengthExtra[s - 257] : 0)) * t.litFreq[s];
    }
    for (int s = 0; s < 30; ++s)
        bits += uint64_t(5 + DistanceExtra[s]) * t.distFreq[s];
    return bits;
}

const HuffmanCode& FixedLiteralCode()
{
    static const HuffmanCode code = [] {
        // All 288 lengths take part although 286 and 287 are never sent. Without them the nine-bit
        // codes, which follow the eight-bit ones, would shift: symbol 144 would get 396 instead of
        // 400.
        std::vector<uint8_t> lengths(288);
        for (int s = 0; s < 288; ++s)
            lengths[s] = uint8_t(FixedLiteralLength(s));
        return CanonicalHuffmanCode(lengths);
    }();
    return code;
}

const HuffmanCode& FixedDistanceCode()
{
    static const HuffmanCode code = CanonicalHuffmanCode(std::vector<uint8_t>(30, 5));
    return code;
}

// A match of length 12 at distance 6 goes out as symbol 265 with extra bit 1 (12 - 11), then
// distance code 4 with extra bit 1 (6 - 5).
void WriteTokens(BitWriter& bits, const Tokens& t, const HuffmanCode& lit, const HuffmanCode& dist)
{
    const SymbolTables& sym = Symbols();
    for (const Token& tok : t.list) {
        if (tok.length == 0) {
            bits.putCode(lit, tok.value);
            continue;
        }
        const int lc = sym.lengthCode[tok.length];
        bits.putCode(lit, 257 + lc);
        if (LengthExtra[lc])
            bits.putBits(tok.length - LengthBase[lc], LengthExtra[lc]);
        const int dc = sym.distCode[tok.value];
        bits.putCode(dist, dc);
        if (DistanceExtra[dc])
            bits.putBits(tok.value - DistanceBase[dc], DistanceExtra[dc]);
    }
    bits.putCode(lit, 256);
}

// Expects out to end on a block boundary that is also a byte boundary: the first byte holds the
// three header bits and padding. The length and its complement follow, low byte first.
void WriteStored(QByteArray& out, const char* data, qsizetype n)
{
    // A stored block holds at most 65535 bytes: longer data takes several.
    qsizetype done = 0;
    do {
        const qsizetype len = std::min<qsizetype>(StoredMax, n - done);
        const bool final = done + len == n;
        out.append(char(final ? 1 : 0));
        out.append(char(len & 0xFF));
        out.append(char(len >> 8));
        out.append(char(~len & 0xFF));
        out.append(char((~len >> 8) & 0xFF));
        out.append(data + done, len);
        done += len;
    } while (done < n);
}

} // namespace

quint32 Adler32(const char* data, qsizetype size)
{
    const auto* in = reinterpret_cast<const uint8_t*>(data);
    uint32_t a = 1, b = 0;
    while (size > 0) {
        // 5552 bytes of 255, added to sums that start at 65520, still fit in 32 bits; one byte
        // more could overflow b before the remainder is taken.
        const qsizetype chunk = std::min<qsizetype>(size, 5552);
        for (qsizetype i = 0; i < chunk; ++i) {
            a += in[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        in += chunk;
        size -= chunk;
    }
    return (b << 16) | a;
}

// A negative level acts as 0. Empty input gives the bytes 78 5E 03 00 00 00 00 01: the header, a
// fixed block with just its end code, and the checksum 1.
QByteArray zzToFlateDecode(const QByteArray& data, int level)
{
    const LevelRow& row = DeflateLevels[std::clamp(level, 0, 5)];
    const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
    const qsizetype n = data.size();
    const Tokens tokens = SearchMatches(in, n, row);

    // Each stored block costs five bytes of header: 65536 bytes need two blocks and 65546 bytes.
    const uint64_t storedBytes =
        uint64_t(n) + 5 * std::max<qsizetype>(1, (n + StoredMax - 1) / StoredMax);
    const uint64_t fixedBytes = (FixedBits(tokens) + 3) / 8 + 1;
    DynamicPlan plan;
    const uint64_t dynamicBytes = PlanDynamic(tokens, plan) ? (plan.bits + 3) / 8 + 1 : UINT64_MAX;
    // kind is also the block type written to the stream. On a tie the simpler form stays chosen.
    int kind = 0;
    uint64_t best = storedBytes;
    if (fixedBytes < best) {
        kind = 1;
        best = fixedBytes;
    }
    if (dynamicBytes < best)
        kind = 2;

    QByteArray out;
    out.reserve(qsizetype(std::min<uint64_t>(best, uint64_t(n) + 64)) + 16);
    out.append(char(0x78));
    out.append(char(0x5E));
    if (kind == 0) {
        WriteStored(out, data.constData(), n);
    } else {
        BitWriter bits(out);
        bits.putBits(1, 1);
        bits.putBits(uint32_t(kind), 2);
        if (kind == 1) {
            WriteTokens(bits, tokens, FixedLiteralCode(), FixedDistanceCode());
        } else {
            bits.putBits(uint32_t(plan.hlit - 256), 5);
            bits.putBits(uint32_t(plan.hdist), 5);
            bits.putBits(uint32_t(plan.hclenLast - 3), 4);
            for (int i = 0; i <= plan.hclenLast; ++i)
                bits.putBits(plan.codeLen.lengths[CodeLengthOrder[i]], 3);
            auto send = [&](int symbol, int extra, int extraBits) {
                bits.putCode(plan.codeLen, symbol);
                if (extraBits)
                    bits.putBits(uint32_t(extra), extraBits);
            };
            WalkCodeLengths(plan.lit.lengths, plan.hlit, send);
            WalkCodeLengths(plan.dist.lengths, plan.hdist, send);
            WriteTokens(bits, tokens, plan.lit, plan.dist);
        }
        bits.alignToByte();
    }
    const quint32 adler = Adler32(data.constData(), n);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((adler >> shift) & 0xFF));
    return out;
}

} // namespace rw::pdf
