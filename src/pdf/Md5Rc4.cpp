/*
 * Computes MD5 digests and RC4 keystreams, and derives a per-object RC4 key in the way of PDF
 * encryption. MD5Digest feeds whole 64-byte blocks to MD5Transform, then one or two padded ones,
 * while the four state words carry the result from block to block. ObjectKey hashes a file key
 * together with an object number, and its result can serve as the key for crypt. The cipher object
 * keeps the permutation of the last key between calls, so calls on one object share that state.
 */
#include "pdf/Md5Rc4.h"

#include <cstdint>
#include <cstring>

namespace rw::pdf {

namespace {

constexpr uint32_t Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int Shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

uint32_t RotateLeft(uint32_t x, int s)
{
    // s must stay within 1 to 31, since a shift by 32 is undefined; Shifts holds 4 to 23.
    return (x << s) | (x >> (32 - s));
}

void MD5Transform(uint32_t state[4], const uint8_t block[64])
{
    uint32_t x[16];
    // Assembling words from bytes, lowest first, gives the same result on any host byte order and
    // needs no alignment.
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 |
               uint32_t(block[4 * i + 2]) << 16 | uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            // Each round visits all 16 words in its own order: here i = 16, 17, 18 read words 1,
            // 6, 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d must be saved before the rotation overwrites it; a keeps its old value until
        // the sum has used it.
        const uint32_t t = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + x[g] + Sines[i], Shifts[i]);
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

QByteArray MD5Digest(const QByteArray& data)
{
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
    const uint64_t n = uint64_t(data.size());
    uint64_t i = 0;
    for (; i + 64 <= n; i += 64)
        MD5Transform(state, in + i);
    uint8_t last[128] = {};
    const size_t rest = size_t(n - i);
    std::memcpy(last, in + i, rest);
    last[rest] = 0x80;
    // The 0x80 mark and the 8 length bytes must fit behind the rest: 55 bytes fill one block
    // exactly, 56 need a second.
    const size_t total = rest + 1 + 8 <= 64 ? 64 : 128;
    const uint64_t bitLength = n * 8;
    for (int k = 0; k < 8; ++k)
        last[total - 8 + k] = uint8_t(bitLength >> (8 * k));
    MD5Transform(state, last);
    if (total == 128)
        MD5Transform(state, last + 64);
    QByteArray digest(16, '\0');
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 4; ++k)
            digest[4 * w + k] = char(state[w] >> (8 * k));
    return digest;
}

QByteArray RC4Cipher::crypt(const QByteArray& key, const QByteArray& data)
{
    // An empty key leaves the data unchanged and keeps the modulo by key.size() below from
    // dividing by zero.
    if (key.isEmpty())
        return data;
    if (key != cachedKey_) {
        for (int i = 0; i < 256; ++i)
            schedule_[i] = uint8_t(i);
        const auto* k = reinterpret_cast<const uint8_t*>(key.constData());
        unsigned j = 0;
        for (int i = 0; i < 256; ++i) {
            j = (j + schedule_[i] + k[i % key.size()]) & 0xFF;
            std::swap(schedule_[i], schedule_[j]);
        }
        cachedKey_ = key;
    }
    // Generating the keystream swaps entries, so it works on a copy and schedule_ stays valid for
    // the next call. Each call restarts the keystream, so a second call with the same key restores
    // the input.
    unsigned char s[256];
    std::memcpy(s, schedule_, 256);
    QByteArray out(data.size(), Qt::Uninitialized);
    const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
    auto* o = reinterpret_cast<uint8_t*>(out.data());
    unsigned i = 0, j = 0;
    for (qsizetype n = 0; n < data.size(); ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        o[n] = in[n] ^ s[(s[i] + s[j]) & 0xFF];
    }
    return out;
}

QByteArray ObjectKey(const QByteArray& fileKey, int objectNumber)
{
    // The number goes in as three bytes, lowest first (300 gives 2C 01 00), then two zero bytes
    // for generation 0. A 5-byte file key yields a 10-byte result; from 11 bytes on it is the full
    // 16.
    QByteArray material = fileKey;
    material.append(char(objectNumber & 0xFF));
    material.append(char((objectNumber >> 8) & 0xFF));
    material.append(char((objectNumber >> 16) & 0xFF));
    material.append(2, '\0');
    return MD5Digest(material).left(qMin<qsizetype>(fileKey.size() + 5, 16));
}

} // namespace rw::pdf
