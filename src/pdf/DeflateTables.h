// DeflateTables: the constant tables of RFC 1951 that the compressor and the decoder share.
#pragma once

#include <array>
#include <cstdint>

namespace rw::pdf::deflate {

// Base lengths and extra bits of the length codes 257-285.
inline constexpr std::array<uint16_t, 29> LengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<uint8_t, 29> LengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Base distances and extra bits of the distance codes 0-29.
inline constexpr std::array<uint16_t, 30> DistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::array<uint8_t, 30> DistanceExtra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                       4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                       9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block sends the code-length code's lengths.
inline constexpr std::array<uint8_t, 19> CodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};

// The fixed literal/length code lengths.
constexpr int FixedLiteralLength(int symbol)
{
    return symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
}

// A code's low length bits in reverse order: Huffman codes are sent most significant bit first
// into a stream packed least significant bit first.
constexpr uint32_t ReverseBits(uint32_t code, int length)
{
    uint32_t r = 0;
    for (int b = 0; b < length; ++b) {
        r = (r << 1) | (code & 1);
        code >>= 1;
    }
    return r;
}

} // namespace rw::pdf::deflate
