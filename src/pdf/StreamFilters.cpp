#include "pdf/StreamFilters.h"

#include <array>
#include <cstdint>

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

// Packs codes most significant bit first.
class BitPacker {
public:
    explicit BitPacker(QByteArray& out) : out_(out) {}
    void put(uint32_t code, int width)
    {
        acc_ = (acc_ << width) | code;
        bits_ += width;
        while (bits_ >= 8) {
            bits_ -= 8;
            out_.append(char((acc_ >> bits_) & 0xFF));
        }
    }
    void flush()
    {
        if (bits_ > 0)
            out_.append(char((acc_ << (8 - bits_)) & 0xFF));
        bits_ = 0;
    }

private:
    QByteArray& out_;
    uint64_t acc_ = 0;
    int bits_ = 0;
};

constexpr int LzwSlots = 5021; // a prime
constexpr int ClearCode = 256;
constexpr int EndCode = 257;

struct LzwSlot {
    int32_t code = -1; // -1: empty
    int32_t prefix = 0;
    uint8_t byte = 0;
};

} // namespace

QByteArray ToLZW(const QByteArray& data, int level)
{
    level = qBound(0, level, 3);
    const int limit = (1 << (level + 9)) - 1;
    const int shift = level + 1;
    QByteArray out;
    out.reserve(data.size() + data.size() / 2 + 4);
    BitPacker bits(out);
    std::array<LzwSlot, LzwSlots> table{};
    const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
    const qsizetype n = data.size();
    if (n == 0) {
        bits.put(ClearCode, 9);
        bits.put(EndCode, 9);
        bits.flush();
        return out;
    }
    int last = limit; // the first step writes a clear code
    int width = 9;
    int prefix = in[0];
    for (qsizetype j = 0; j < n; ++j) {
        if (last == limit) {
            bits.put(ClearCode, width);
            table.fill(LzwSlot{});
            last = EndCode;
            width = 9;
        }
        const bool atEnd = j == n - 1;
        int slot = 0;
        if (!atEnd) {
            const uint8_t c = in[j + 1];
            slot = (c << shift) ^ prefix;
            const int step = slot == 0 ? 1 : LzwSlots - slot;
            bool found = false;
            while (table[slot].code >= 0) {
                if (table[slot].prefix == prefix && table[slot].byte == c) {
                    found = true;
                    break;
                }
                slot -= step;
                if (slot < 0)
                    slot += LzwSlots;
            }
            if (found) {
                prefix = table[slot].code;
                continue;
            }
        }
        ++last;
        if (!atEnd)
            table[slot] = LzwSlot{last, prefix, in[j + 1]};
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
