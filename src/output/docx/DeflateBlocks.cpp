#include "output/docx/DeflateBlocks.h"

#include <QtEndian>

#include <array>
#include <cstdint>

namespace rw {

namespace {

// The bits of a stream, from the lowest bit of each byte up.
class BitReader {
public:
    BitReader(const uchar* data, size_t size) : data_(data), size_(size) {}

    // The next n bits (at most 32); false when the stream ends first.
    bool read(int n, uint32_t& value)
    {
        if (!fill(n))
            return false;
        value = uint32_t(bits_ & ((uint64_t(1) << n) - 1));
        drop(n);
        return true;
    }
    // The next n bits without taking them, nought past the stream's end.
    uint32_t peek(int n)
    {
        fill(n);
        return uint32_t(bits_ & ((uint64_t(1) << n) - 1));
    }
    int available() const { return count_; }
    void drop(int n)
    {
        bits_ >>= n;
        count_ -= n;
    }
    // Where the next bit stands, in bits from the stream's start.
    size_t position() const { return next_ * 8 - size_t(count_); }
    void toByteBoundary() { drop(count_ % 8); }
    // Past n whole bytes, from a byte boundary; false when the stream ends first.
    bool skipBytes(size_t n)
    {
        const size_t at = position() / 8 + n;
        if (at > size_)
            return false;
        next_ = at;
        bits_ = 0;
        count_ = 0;
        return true;
    }

private:
    // At least n bits in hand where the stream has them. Eight bytes are read at once away from
    // the end: the bits past those counted are the stream's next, so reading them again later
    // changes nothing.
    bool fill(int n)
    {
        if (count_ >= n)
            return true;
        if (size_ - next_ >= 8) {
            bits_ |= qFromLittleEndian<quint64>(data_ + next_) << count_;
            next_ += size_t(63 - count_) >> 3;
            count_ |= 56;
            return true;
        }
        while (count_ <= 56 && next_ < size_) {
            bits_ |= uint64_t(data_[next_++]) << count_;
            count_ += 8;
        }
        return count_ >= n;
    }

    const uchar* data_;
    size_t size_;
    size_t next_ = 0; // the next byte to read into bits_
    uint64_t bits_ = 0;
    int count_ = 0;
};

constexpr int MaxCodeBits = 15;
constexpr int FastBits = 10;

// A canonical Huffman code of a block, decoded through a table of its short codes and, for the
// few longer ones, a bit at a time.
class Huffman {
public:
    // False when the lengths cannot be those of a prefix code.
    bool build(const uint8_t* lengths, int symbols)
    {
        counts_.fill(0);
        fast_.fill(0);
        for (int s = 0; s < symbols; ++s)
            ++counts_[lengths[s]];
        counts_[0] = 0;
        int left = 1;
        for (int bits = 1; bits <= MaxCodeBits; ++bits) {
            left = (left << 1) - counts_[size_t(bits)];
            if (left < 0)
                return false;
        }
        std::array<uint16_t, MaxCodeBits + 2> first{};
        for (int bits = 1; bits <= MaxCodeBits; ++bits)
            first[size_t(bits) + 1] = uint16_t(first[size_t(bits)] + counts_[size_t(bits)]);
        for (int s = 0; s < symbols; ++s)
            if (lengths[s] != 0)
                symbols_[first[lengths[s]]++] = uint16_t(s);
        // The short codes in the table, by their bits as they come (reversed).
        uint32_t code = 0;
        size_t index = 0;
        for (int bits = 1; bits <= MaxCodeBits; ++bits, code <<= 1)
            for (int k = 0; k < counts_[size_t(bits)]; ++k, ++code, ++index) {
                if (bits > FastBits)
                    continue;
                uint32_t reversed = 0;
                for (int b = 0; b < bits; ++b)
                    reversed |= ((code >> b) & 1u) << (bits - 1 - b);
                for (uint32_t i = reversed; i < fast_.size(); i += 1u << bits)
                    fast_[i] = uint16_t(symbols_[index] << 4 | bits);
            }
        return true;
    }

    // The next symbol; -1 when the bits make none or the stream ends.
    int decode(BitReader& in) const
    {
        const uint16_t entry = fast_[in.peek(FastBits)];
        const int bits = entry & 15;
        if (bits != 0 && bits <= in.available()) {
            in.drop(bits);
            return entry >> 4;
        }
        int code = 0, first = 0, index = 0;
        for (int length = 1; length <= MaxCodeBits; ++length) {
            uint32_t bit = 0;
            if (!in.read(1, bit))
                return -1;
            code |= int(bit);
            const int count = counts_[size_t(length)];
            if (code - count < first)
                return symbols_[size_t(index + code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    std::array<uint16_t, MaxCodeBits + 1> counts_{};
    std::array<uint16_t, 288> symbols_{};        // in the order of their codes
    std::array<uint16_t, 1 << FastBits> fast_{}; // symbol << 4 | bits; 0: a longer code
};

// The extra bits after each length symbol (257 on) and each distance symbol.
constexpr std::array<uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint8_t, 30> DistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Past a block's codes, to the one that ends it.
bool SkipCodes(BitReader& in, const Huffman& literals, const Huffman& distances)
{
    for (;;) {
        const int symbol = literals.decode(in);
        if (symbol < 0 || symbol > 285)
            return false;
        if (symbol < 256)
            continue;
        if (symbol == 256)
            return true;
        uint32_t extra = 0;
        if (!in.read(LengthExtra[size_t(symbol - 257)], extra))
            return false;
        const int distance = distances.decode(in);
        if (distance < 0 || distance >= int(DistanceExtra.size()) ||
            !in.read(DistanceExtra[size_t(distance)], extra))
            return false;
    }
}

bool FixedCodes(Huffman& literals, Huffman& distances)
{
    std::array<uint8_t, 288> lengths{};
    for (size_t s = 0; s < lengths.size(); ++s)
        lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    std::array<uint8_t, 30> five{};
    five.fill(5);
    return literals.build(lengths.data(), int(lengths.size())) &&
           distances.build(five.data(), int(five.size()));
}

// A dynamic block's codes, as its header gives them.
bool DynamicCodes(BitReader& in, Huffman& literals, Huffman& distances)
{
    uint32_t hlit = 0, hdist = 0, hclen = 0;
    if (!in.read(5, hlit) || !in.read(5, hdist) || !in.read(4, hclen))
        return false;
    const int literalCount = int(hlit) + 257, distanceCount = int(hdist) + 1;
    if (literalCount > 286 || distanceCount > 30)
        return false;
    constexpr std::array<uint8_t, 19> Order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<uint8_t, 19> codeLengths{};
    for (int i = 0; i < int(hclen) + 4; ++i) {
        uint32_t length = 0;
        if (!in.read(3, length))
            return false;
        codeLengths[Order[size_t(i)]] = uint8_t(length);
    }
    Huffman lengthCode;
    if (!lengthCode.build(codeLengths.data(), int(codeLengths.size())))
        return false;
    std::array<uint8_t, 286 + 30> lengths{};
    const int total = literalCount + distanceCount;
    for (int n = 0; n < total;) {
        const int symbol = lengthCode.decode(in);
        if (symbol < 0)
            return false;
        if (symbol < 16) {
            lengths[size_t(n++)] = uint8_t(symbol);
            continue;
        }
        uint32_t repeat = 0;
        uint8_t value = 0;
        if (symbol == 16) {
            if (n == 0 || !in.read(2, repeat))
                return false;
            value = lengths[size_t(n - 1)];
            repeat += 3;
        } else if (!in.read(symbol == 17 ? 3 : 7, repeat)) {
            return false;
        } else {
            repeat += symbol == 17 ? 3 : 11;
        }
        if (n + int(repeat) > total)
            return false;
        for (; repeat > 0; --repeat)
            lengths[size_t(n++)] = value;
    }
    return literals.build(lengths.data(), literalCount) &&
           distances.build(lengths.data() + literalCount, distanceCount);
}

// The last block, whose header is at bit `last`, made one that others follow, and after the
// code that ends it (at bit `end`) an empty stored block: three bits of nought, nought to the
// byte's end, its length of nought and the length's complement.
void Reopen(QByteArray& stream, size_t last, size_t end)
{
    stream.data()[last / 8] &= char(~(1u << (last % 8)));
    const size_t lengthAt = (end + 3 + 7) / 8;
    stream.resize(qsizetype(lengthAt));
    char* bytes = stream.data();
    if (end % 8 != 0)
        bytes[end / 8] &= char((1u << (end % 8)) - 1);
    for (size_t k = (end + 7) / 8; k < lengthAt; ++k)
        bytes[k] = 0;
    stream.append("\x00\x00\xff\xff", 4);
}

} // namespace

bool OpenDeflateEnd(QByteArray& stream)
{
    if (stream.isEmpty())
        return true;
    BitReader in(reinterpret_cast<const uchar*>(stream.constData()), size_t(stream.size()));
    Huffman literals, distances;
    for (;;) {
        const size_t header = in.position();
        uint32_t last = 0, type = 0;
        if (!in.read(1, last) || !in.read(2, type))
            return false;
        if (type == 0) {
            in.toByteBoundary();
            uint32_t length = 0, complement = 0;
            if (!in.read(16, length) || !in.read(16, complement) ||
                (length ^ 0xffffu) != complement || !in.skipBytes(length))
                return false;
        } else if (type == 1) {
            if (!FixedCodes(literals, distances) || !SkipCodes(in, literals, distances))
                return false;
        } else if (type == 2) {
            if (!DynamicCodes(in, literals, distances) || !SkipCodes(in, literals, distances))
                return false;
        } else {
            return false;
        }
        if (last) {
            Reopen(stream, header, in.position());
            return true;
        }
    }
}

} // namespace rw
