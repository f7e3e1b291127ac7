#include "pdf/StreamFilters.h"

#include <cstdint>
#include <vector>

namespace rw::pdf {

QByteArray ToRunLength(const QByteArray& data)
{
    const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
    const qsizetype n = data.size();
    QByteArray out;
    out.reserve(n + n / 3 + 2);
    qsizetype i = 0;
    while (i < n) {
        if (i + 1 < n && in[i] == in[i + 1]) {
            qsizetype count = 2;
            while (count < 128 && i + count < n && in[i + count] == in[i])
                ++count;
            out.append(char(257 - count));
            out.append(char(in[i]));
            i += count;
            continue;
        }
        // A literal run ends where two equal bytes start a repeat run.
        qsizetype count = 1;
        while (count < 128 && i + count < n &&
               (i + count + 1 >= n || in[i + count] != in[i + count + 1]))
            ++count;
        out.append(char(count - 1));
        out.append(reinterpret_cast<const char*>(in + i), count);
        i += count;
    }
    out.append(char(128));
    return out;
}

namespace {

// Packs codes most significant bit first into out, which the caller sized for the worst case.
class BitPacker {
public:
    explicit BitPacker(QByteArray& out) : out_(out) {}
    void put(uint32_t code, int width)
    {
        acc_ = (acc_ << width) | code;
        bits_ += width;
        while (bits_ >= 8) {
            bits_ -= 8;
            out_.data()[used_++] = char((acc_ >> bits_) & 0xFF);
        }
    }
    void flush()
    {
        if (bits_ > 0)
            out_.data()[used_++] = char((acc_ << (8 - bits_)) & 0xFF);
        bits_ = 0;
        out_.resize(used_);
    }

private:
    QByteArray& out_;
    uint64_t acc_ = 0;
    int bits_ = 0;
    qsizetype used_ = 0;
};

constexpr int ClearCode = 256;
constexpr int EndCode = 257;

// The string table: (prefix code, next byte) -> code, open addressing over 16384 slots (at most
// a quarter full), each slot one word: the string's 20-bit key and its code (0 for an empty slot:
// codes start at 258).
class LzwTable {
public:
    static constexpr uint32_t Slots = 1u << 14;

    void clear() { std::fill(slots_.begin(), slots_.end(), 0u); }

    // The code of (prefix, byte), or -1 with the slot left where it would go.
    int find(int prefix, uint8_t byte)
    {
        const uint32_t key = uint32_t(prefix) << 8 | byte;
        uint32_t slot = (key * 2654435761u) >> (32 - 14);
        for (;;) {
            const uint32_t entry = slots_[slot];
            if ((entry & 0xFFF) == 0)
                break;
            if (entry >> 12 == key)
                return int(entry & 0xFFF);
            slot = (slot + 1) & (Slots - 1);
        }
        slot_ = slot;
        key_ = key;
        return -1;
    }
    // Enters the string of the last failed find.
    void add(int code) { slots_[slot_] = key_ << 12 | uint32_t(code); }

private:
    std::vector<uint32_t> slots_ = std::vector<uint32_t>(Slots, 0u);
    uint32_t slot_ = 0, key_ = 0;
};

} // namespace

QByteArray ToLZW(const QByteArray& data, int level)
{
    level = qBound(0, level, 3);
    const int limit = (1 << (level + 9)) - 1;
    // At most 12 bits per input byte, a clear code per 255 codes, and the two closing codes.
    QByteArray out(data.size() * 3 / 2 + data.size() / 128 + 16, Qt::Uninitialized);
    BitPacker bits(out);
    const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
    const qsizetype n = data.size();
    if (n == 0) {
        bits.put(ClearCode, 9);
        bits.put(EndCode, 9);
        bits.flush();
        return out;
    }
    LzwTable table;
    int last = limit; // the first step writes a clear code
    int width = 9;
    int prefix = in[0];
    for (qsizetype j = 0; j < n; ++j) {
        if (last == limit) {
            bits.put(ClearCode, width);
            table.clear();
            last = EndCode;
            width = 9;
        }
        const bool atEnd = j == n - 1;
        if (!atEnd) {
            const int code = table.find(prefix, in[j + 1]);
            if (code >= 0) {
                prefix = code;
                continue;
            }
        }
        ++last;
        if (!atEnd)
            table.add(last);
        bits.put(uint32_t(prefix), width);
        if (last == 511)
            width = 10;
        else if (last == 1023)
            width = 11;
        else if (last == 2047)
            width = 12;
        if (!atEnd)
            prefix = in[j + 1];
    }
    bits.put(EndCode, width);
    bits.flush();
    return out;
}

QByteArray ToASCII85(const QByteArray& data)
{
    const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
    const qsizetype n = data.size();
    QByteArray out;
    out.reserve((n + 3) / 4 * 5 + 2);
    for (qsizetype i = 0; i < n; i += 4) {
        const qsizetype k = qMin<qsizetype>(4, n - i);
        uint32_t value = 0;
        for (int b = 0; b < 4; ++b)
            value = (value << 8) | (b < k ? in[i + b] : 0);
        // "z" only for an all-zero group that is the last of the data and complete.
        if (value == 0 && k == 4 && i + 4 == n) {
            out.append('z');
            continue;
        }
        char digits[5];
        for (int d = 4; d >= 0; --d) {
            digits[d] = char(value % 85 + 33);
            value /= 85;
        }
        out.append(digits, k + 1);
    }
    out.append("~>");
    return out;
}

QByteArray ToASCIIHex(const QByteArray& data)
{
    return data.toHex().toUpper();
}

} // namespace rw::pdf
