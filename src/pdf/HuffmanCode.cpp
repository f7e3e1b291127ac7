#include "pdf/HuffmanCode.h"

#include "pdf/DeflateTables.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace rw::pdf {

HuffmanCode CanonicalHuffmanCode(const std::vector<uint8_t>& lengths)
{
    HuffmanCode code;
    code.lengths = lengths;
    code.reversed.assign(lengths.size(), 0);
    int maxLen = 0;
    for (uint8_t l : lengths)
        maxLen = std::max<int>(maxLen, l);
    std::vector<int> perLength(maxLen + 2, 0);
    for (uint8_t l : lengths)
        if (l)
            ++perLength[l];
    std::vector<uint32_t> next(maxLen + 2, 0);
    uint32_t c = 0;
    perLength[0] = 0;
    for (int len = 1; len <= maxLen; ++len) {
        c = (c + perLength[len - 1]) << 1;
        next[len] = c;
    }
    for (size_t s = 0; s < lengths.size(); ++s) {
        const int len = lengths[s];
        if (!len)
            continue;
        code.reversed[s] = uint16_t(deflate::ReverseBits(next[len]++, len));
    }
    return code;
}

bool BuildHuffmanCode(const uint32_t* frequencies, int count, int maxLength, HuffmanCode& out)
{
    std::vector<uint32_t> freq(frequencies, frequencies + count);
    int used = 0;
    for (uint32_t f : freq)
        used += f != 0;
    if (used == 0)
        return false;
    if (used == 1) {
        for (auto& f : freq)
            if (f == 0) {
                f = 1;
                break;
            }
    }
    // Plain Huffman tree over the used symbols: nodes 0..count-1 are leaves.
    struct Node {
        uint64_t weight;
        int index;
        bool operator>(const Node& o) const
        {
            return weight != o.weight ? weight > o.weight : index > o.index;
        }
    };
    std::priority_queue<Node, std::vector<Node>, std::greater<>> heap;
    std::vector<int> parent(size_t(2 * count), -1);
    for (int s = 0; s < count; ++s)
        if (freq[s])
            heap.push({freq[s], s});
    int nextNode = count;
    while (heap.size() > 1) {
        const Node a = heap.top();
        heap.pop();
        const Node b = heap.top();
        heap.pop();
        parent[a.index] = nextNode;
        parent[b.index] = nextNode;
        heap.push({a.weight + b.weight, nextNode});
        ++nextNode;
    }
    std::vector<int> depth(size_t(nextNode), 0);
    for (int node = nextNode - 2; node >= 0; --node)
        if (parent[node] >= 0)
            depth[node] = depth[parent[node]] + 1;

    int maxDepth = 0;
    for (int s = 0; s < count; ++s)
        if (freq[s])
            maxDepth = std::max(maxDepth, depth[s]);
    std::vector<uint8_t> lengths(count, 0);
    if (maxDepth <= maxLength) {
        for (int s = 0; s < count; ++s)
            if (freq[s])
                lengths[s] = uint8_t(depth[s]);
        out = CanonicalHuffmanCode(lengths);
        return true;
    }
    // Limit the lengths (ITU-T T.81 Annex K, figure K.3), then hand them out again by the former
    // depth, deepest last.
    std::vector<int> perDepth(maxDepth + 1, 0);
    for (int s = 0; s < count; ++s)
        if (freq[s])
            ++perDepth[depth[s]];
    for (int d = maxDepth; d > maxLength; --d) {
        while (perDepth[d] > 0) {
            int j = d - 2;
            while (j > 0 && perDepth[j] == 0)
                --j;
            perDepth[d] -= 2;
            perDepth[d - 1] += 1;
            perDepth[j + 1] += 2;
            perDepth[j] -= 1;
        }
    }
    std::vector<int> order;
    for (int s = 0; s < count; ++s)
        if (freq[s])
            order.push_back(s);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] < depth[b]; });
    size_t k = 0;
    for (int len = 1; len <= maxLength; ++len)
        for (int c = 0; c < perDepth[len]; ++c)
            lengths[order[k++]] = uint8_t(len);
    out = CanonicalHuffmanCode(lengths);
    return true;
}

} // namespace rw::pdf
