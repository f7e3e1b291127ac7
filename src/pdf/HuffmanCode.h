// HuffmanCode: length-limited Huffman codes for the Deflate compressor, with their canonical
// bit patterns (RFC 1951 section 3.2.2).
#pragma once

#include <cstdint>
#include <vector>

namespace rw::pdf {

struct HuffmanCode {
    std::vector<uint8_t> lengths;   // per symbol; 0 for an unused symbol
    std::vector<uint16_t> reversed; // the canonical code with its bits reversed, ready to send
};

// Code lengths of at most maxLength bits for the frequencies of count symbols. False when no
// symbol occurs. A single used symbol gets a partner, so that every code has two leaves.
bool BuildHuffmanCode(const uint32_t* frequencies, int count, int maxLength, HuffmanCode& out);

// The canonical codes of given lengths.
HuffmanCode CanonicalHuffmanCode(const std::vector<uint8_t>& lengths);

} // namespace rw::pdf
