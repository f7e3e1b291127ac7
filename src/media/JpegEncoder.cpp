/*
 * Encodes an image as a baseline JPEG with Huffman tables fitted to its content. Sampling factors
 * and quality come first, because sample uses both: it converts the pixels to one plane per
 * component, transforms each 8 x 8 block and keeps the quantized coefficients in zig-zag order.
 * encode then walks these coefficients twice in the same block order, once to count symbols and
 * build the tables, once to write the codes. It also writes the current quantization tables, so
 * the quality must stay unchanged between sample and encode. saveFile puts the encoded bytes into
 * a new file.
 */
#include "media/JpegEncoder.h"

#include "core/ProgramError.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// The example tables of ITU-T T.81 Annex K, row by row.
constexpr uint8_t LuminanceBase[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
// Both colour components use this table through quantIndex 1. Like the luminance table it is in
// row order; setQuality moves the scaled values to zig-zag order.
constexpr uint8_t ChrominanceBase[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// ZigZag[r * 8 + c]: the position of coefficient (r, c) in the zig-zag order.
constexpr std::array<int, 64> MakeZigZag()
{
    // Walks the diagonals and numbers each cell as it is reached: (0,0) gets 0, (0,1) gets 1,
    // (1,0) gets 2, (2,0) gets 3. The coefficients and the quantization tables are both stored by
    // these numbers.
    std::array<int, 64> zz{};
    int r = 0, c = 0;
    for (int i = 0; i < 64; ++i) {
        zz[size_t(r * 8 + c)] = i;
        if ((r + c) % 2 == 0) { // moving up and right
            if (c == 7)
                ++r;
            else if (r == 0)
                ++c;
            else
                --r, ++c;
        } else { // moving down and left
            // The bottom row must be tested before the left column: at the corner (7,0) both hold,
            // and the next cell is (7,1), not one below the block.
            if (r == 7)
                ++c;
            else if (c == 0)
                ++r;
            else
                ++r, --c;
        }
    }
    return zz;
}
constexpr std::array<int, 64> ZigZag = MakeZigZag();

// 1 / (sqrt 8 * a(k)), a(0) = 1, a(k) = sqrt 2 * cos(k pi / 16): takes the scaling of the
// floating-point DCT out again.
constexpr double DctScale[8] = {0.353553390593273, 0.25489778955208,  0.270598050073098,
                                0.300672443467523, 0.353553390593273, 0.449988111568207,
                                0.653281482438186, 1.28145772387074};

// Written as a comment segment of its own into each file, after the caller's comment if there is
// one.
const char CreditText[] = "Rootweave JPEG encoder\r\nBaseline sequential, optimal Huffman "
                          "tables\r\nJFIF 1.01";

// The scaled 8-point DCT of Arai, Agui and Nakajima over eight values a stride apart.
void Dct8(float* d, int stride)
{
    // Works in place through pointers, so the same code serves a column (stride 8) and a row
    // (stride 1). The inputs are all read into sums and differences before the first output is
    // stored. Eight equal values v give 8v in the first place and 0 in the rest.
    float* p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = d + i * stride;
    const float tmp0 = *p[0] + *p[7], tmp7 = *p[0] - *p[7];
    const float tmp1 = *p[1] + *p[6], tmp6 = *p[1] - *p[6];
    const float tmp2 = *p[2] + *p[5], tmp5 = *p[2] - *p[5];
    const float tmp3 = *p[3] + *p[4], tmp4 = *p[3] - *p[4];

    // The even outputs 0, 2, 4 and 6 come from the sums of mirrored inputs alone.
    float tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3;
    float tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
    *p[0] = tmp10 + tmp11;
    *p[4] = tmp10 - tmp11;
    const float z1 = (tmp12 + tmp13) * 0.707106781186548f;
    *p[2] = tmp13 + z1;
    *p[6] = tmp13 - z1;

    // The odd outputs come from the differences. z5 is shared by z2 and z4, which keeps the whole
    // transform at five multiplications; the scale factors this leaves in the outputs are taken
    // out by the multipliers of setQuality.
    tmp10 = tmp4 + tmp5;
    tmp11 = tmp5 + tmp6;
    tmp12 = tmp6 + tmp7;
    const float z5 = (tmp10 - tmp12) * 0.382683432365091f;
    const float z2 = 0.541196100146196f * tmp10 + z5;
    const float z4 = 1.30656296487638f * tmp12 + z5;
    const float z3 = tmp11 * 0.707106781186548f;
    const float z11 = tmp7 + z3, z13 = tmp7 - z3;
    *p[5] = z13 + z2;
    *p[3] = z13 - z2;
    *p[1] = z11 + z4;
    *p[7] = z11 - z4;
}

// The number of bits needed for the magnitude: 0 gives 0, 1 gives 1, 5 and -5 give 3, 255 gives 8.
// It is both part of the Huffman symbol and the count of extra bits that follow the code.
int Category(int value)
{
    value = std::abs(value);
    int bits = 0;
    while (value) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

// One Huffman table: counts per length, symbols in code order, and each symbol's code.
struct HuffmanTable {
    // Index 0 stays unused, so that the index is the code length.
    std::array<uint8_t, 17> bits{}; // bits[1..16]
    std::vector<uint8_t> values;
    // Indexed by symbol, not by position in values; a length of 0 means that the symbol has no
    // code.
    std::array<uint32_t, 256> code{};
    std::array<uint8_t, 256> length{};
};

// T.81 Annex K.2: code lengths from the frequencies, limited to 16 bits, with one code point
// reserved so that no code is all 1-bits.
HuffmanTable OptimalTable(std::array<long, 257> freq)
{
    // The extra symbol 256 takes the reserved code point. It also guarantees a partner when only
    // one real symbol occurs: the two are merged once and each gets length 1.
    freq[256] = 1;
    std::array<int, 257> codeSize{};
    std::array<int, 257> others;
    others.fill(-1);
    for (;;) {
        // Finds the two smallest non-zero frequencies. Because of the <= a tie goes to the higher
        // index, so symbol 256 is merged first and ends with one of the longest codes.
        int c1 = -1, c2 = -1;
        long v = 1000000000L;
        for (int i = 0; i <= 256; ++i)
            if (freq[size_t(i)] && freq[size_t(i)] <= v)
                v = freq[size_t(i)], c1 = i;
        v = 1000000000L;
        for (int i = 0; i <= 256; ++i)
            if (freq[size_t(i)] && freq[size_t(i)] <= v && i != c1)
                v = freq[size_t(i)], c2 = i;
        // A single remaining frequency means that all symbols are joined in one tree.
        if (c2 < 0)
            break;
        freq[size_t(c1)] += freq[size_t(c2)];
        freq[size_t(c2)] = 0;
        ++codeSize[size_t(c1)];
        // others links the symbols of one subtree into a chain. Merging puts each of them one
        // level deeper, so every length on the chain grows by one; c1 stops at the chain's end,
        // where the chain of c2 is attached.
        while (others[size_t(c1)] >= 0) {
            c1 = others[size_t(c1)];
            ++codeSize[size_t(c1)];
        }
        others[size_t(c1)] = c2;
        ++codeSize[size_t(c2)];
        while (others[size_t(c2)] >= 0) {
            c2 = others[size_t(c2)];
            ++codeSize[size_t(c2)];
        }
    }
    std::array<int, 33> bits{};
    for (int i = 0; i <= 256; ++i)
        if (codeSize[size_t(i)])
            ++bits[size_t(std::min(codeSize[size_t(i)], 32))];
    // Shortens codes above 16 bits while the code space used stays the same. Two codes of length i
    // share a prefix: one symbol takes that prefix at length i - 1, the other joins a symbol of a
    // shorter length j, and both get length j + 1. With two codes at 17 and j = 15, length 17
    // loses two, 16 gains three and 15 loses one.
    for (int i = 32; i > 16; --i) { // Figure K.3
        while (bits[size_t(i)] > 0) {
            int j = i - 2;
            while (bits[size_t(j)] == 0)
                --j;
            bits[size_t(i)] -= 2;
            ++bits[size_t(i - 1)];
            bits[size_t(j + 1)] += 2;
            --bits[size_t(j)];
        }
    }
    // The reserved symbol has one of the longest codes, so one is taken off the greatest length
    // still in use.
    int longest = 16;
    while (bits[size_t(longest)] == 0)
        --longest;
    --bits[size_t(longest)]; // the reserved code point
    HuffmanTable table;
    for (int i = 1; i <= 16; ++i)
        table.bits[size_t(i)] = uint8_t(bits[size_t(i)]);
    // Sorted by the lengths before the limit. The limit changed only how many codes each length
    // has, so the more frequent symbols still get the shorter ones. Symbol 256 is left out.
    for (int size = 1; size <= 32; ++size)
        for (int s = 0; s < 256; ++s)
            if (codeSize[size_t(s)] == size)
                table.values.push_back(uint8_t(s));
    return table;
}

// T.81 Annex C: the codes of the table, checking that it is a valid one.
void AssignCodes(HuffmanTable& table, bool dc)
{
    int count = 0;
    for (int i = 1; i <= 16; ++i)
        count += table.bits[size_t(i)];
    // The counts per length must cover the symbols exactly; otherwise the loop below would read
    // past values or leave symbols without a code.
    if (count < 1 || count > 256 || size_t(count) != table.values.size())
        throw ProgramError(InvalidArgumentError, QStringLiteral("Bad Huffman Table"));
    table.length.fill(0);
    // Codes of one length are consecutive, and a step to the next length appends a 0-bit. Two
    // codes of length 2 and one of length 3 become 00, 01 and 100.
    uint32_t code = 0;
    size_t k = 0;
    for (int size = 1; size <= 16; ++size) {
        for (int n = 0; n < table.bits[size_t(size)]; ++n, ++k) {
            const uint8_t symbol = table.values[k];
            // A DC symbol is a bit count. The sampled DC values lie within about 1024 either side
            // of 0, so a difference needs at most 11 bits. A length already set reveals a symbol
            // listed twice.
            if ((dc && symbol > 11) || table.length[symbol] != 0)
                throw ProgramError(InvalidArgumentError, QStringLiteral("Bad Huffman Table"));
            table.code[symbol] = code++;
            table.length[symbol] = uint8_t(size);
        }
        // code is now one past the last code given out. Reaching 1 << size means that the code of
        // all 1-bits was used or that the length has too many codes.
        if (code >= (1u << size))
            throw ProgramError(InvalidArgumentError, QStringLiteral("Bad Huffman Table"));
        code <<= 1;
    }
}

// Packs codes into bytes, highest bit first, and appends them to the caller's array, which must
// outlive the writer. Bits of an unfinished byte stay here until flush, so flush must come before
// anything else is appended.
class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : out_(out) {}
    void put(uint32_t bits, int count)
    {
        // Sends the lowest count bits from the highest down: put(5, 3) writes 1, 0, 1. Bits above
        // count are ignored.
        for (int i = count - 1; i >= 0; --i) {
            if (bits >> i & 1)
                byte_ |= mask_;
            mask_ >>= 1;
            if (mask_ == 0)
                emit();
        }
    }
    // Fills the last byte with 1-bits.
    void flush()
    {
        // The mask is at its starting place when no bits are pending; without this test a whole
        // byte of padding would be added.
        if (mask_ == 0x80)
            return;
        while (mask_) {
            byte_ |= mask_;
            mask_ >>= 1;
        }
        emit();
    }

private:
    void emit()
    {
        out_.append(char(byte_));
        // In coded data a 0xFF must be followed by a zero byte, or a decoder would take it for the
        // start of a marker.
        if (byte_ == 0xFF)
            out_.append('\0');
        byte_ = 0;
        mask_ = 0x80;
    }
    QByteArray& out_;
    uint32_t byte_ = 0;
    uint32_t mask_ = 0x80;
};

// High byte first, as JPEG stores its numbers: 258 becomes 01 02.
void Put16(QByteArray& out, int value)
{
    out.append(char(value >> 8 & 0xFF));
    out.append(char(value & 0xFF));
}

// length counts its own two bytes and the data after them, but not the two marker bytes.
void Marker(QByteArray& out, int code, int length)
{
    out.append(char(0xFF));
    out.append(char(code));
    Put16(out, length);
}

// Which components each scan holds, in order: consecutive components while their blocks per
// MCU stay at 10 or below, at most three.
template <class Components> std::vector<std::vector<int>> ScanPlan(const Components& components)
{
    std::vector<std::vector<int>> scans;
    int blocks = 0;
    for (int k = 0; k < int(components.size()); ++k) {
        const int n = components[size_t(k)].h * components[size_t(k)].v;
        // Factors of 2x2, 1x1 and 1x1 make 4 + 1 + 1 = 6 blocks and share one scan. With 4x2, 2x1
        // and 1x1 the first two reach 10, and the third opens a new scan. A component above 10 on
        // its own, such as 4x4, stays alone, since the limit holds for interleaved scans.
        if (scans.empty() || blocks + n > 10 || scans.back().size() == 3 || n > 10 || blocks > 10) {
            scans.push_back({k});
            blocks = n;
        } else {
            scans.back().push_back(k);
            blocks += n;
        }
    }
    return scans;
}

// The source drawn smoothed into a plane of width x height samples, each sample covering
// exactly stepX x stepY pixels as a decoder places it: the source's last column and row are
// repeated to fill the last samples.
QImage Plane(const QImage& source, int width, int height, double stepX, double stepY)
{
    if (width == source.width() && height == source.height())
        return source;
    // A source 5 pixels wide at half resolution needs 3 samples of 2 pixels, so 6 columns are
    // covered and the last one is repeated. Scaling the 5 columns straight to 3 would make each
    // sample cover 1.67 pixels and shift the colour against the brightness.
    const int coveredW = int(std::ceil(width * stepX)), coveredH = int(std::ceil(height * stepY));
    QImage covered = source;
    if (coveredW > source.width() || coveredH > source.height()) {
        covered = QImage(coveredW, coveredH, QImage::Format_RGB32);
        for (int y = 0; y < coveredH; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(
                source.constScanLine(std::min(y, source.height() - 1)));
            auto* to = reinterpret_cast<QRgb*>(covered.scanLine(y));
            for (int x = 0; x < coveredW; ++x)
                to[x] = from[std::min(x, source.width() - 1)];
        }
    }
    return covered.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

JpegEncoder::JpegEncoder()
{
    // Colour at half resolution in both directions; setQuality then fills the tables, so a new
    // encoder is ready for sample.
    setSamplingFrequencies(2, 2, 1, 1, 1, 1);
    quality_ = 0;
    setQuality(75);
}

void JpegEncoder::setQuality(int quality)
{
    // A value out of range is ignored and the tables stay as they were.
    if (quality < 1 || quality > 100)
        return;
    quality_ = quality;
    // The scale is a percentage: quality 10 gives 500, 50 gives 100, 75 gives 50 and 100 gives 0.
    const double scale = quality < 50 ? std::nearbyint(5000.0 / quality) : 200.0 - 2 * quality;
    const uint8_t* bases[2] = {LuminanceBase, ChrominanceBase};
    for (int t = 0; t < 2; ++t) {
        QuantTable& table = quant_[size_t(t)];
        for (int rc = 0; rc < 64; ++rc) {
            const double value = std::nearbyint((bases[t][rc] * scale + 50) / 100);
            // At quality 75 the base value 16 gives 850 / 100 = 8.5, which rounds to the even 8.
            // The lower bound keeps the divisor from being 0 at quality 100; the upper one keeps
            // it within the 8 bits that encode writes.
            table.values[size_t(ZigZag[size_t(rc)])] = uint16_t(std::clamp(value, 1.0, 255.0));
        }
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const int z = ZigZag[size_t(r * 8 + c)];
                // One multiplication then both divides by the quantization step and takes out the
                // scale of the transform. For the first coefficient at quality 75 it is 0.125 / 8
                // = 0.015625: a luminance block of all 100 transforms to 6400 and is stored as
                // 100.
                table.multipliers[size_t(z)] =
                    float(DctScale[r] * DctScale[c] / table.values[size_t(z)]);
            }
    }
}

void JpegEncoder::setSamplingFrequencies(int h1, int v1, int h2, int v2, int h3, int v3)
{
    auto valid = [](int f) { return f >= 1 && f <= 4; };
    if (!valid(h1) || !valid(v1))
        throw ProgramError(InvalidArgumentError, QStringLiteral("Invalid Sampling Value"));
    std::vector<Component> components;
    // Four zeros ask for a grey image. Its only component gets 1x1 whatever h1 and v1 are, though
    // these must still be valid.
    if (h2 == 0 && v2 == 0 && h3 == 0 && v3 == 0) {
        components.push_back({1, 1, 1, 0, 0, 0, {}});
    } else {
        if (!valid(h2) || !valid(v2) || !valid(h3) || !valid(v3))
            throw ProgramError(InvalidArgumentError, QStringLiteral("Invalid Sampling Value"));
        components = {{1, h1, v1, 0, 0, 0, {}}, {2, h2, v2, 1, 0, 0, {}}, {3, h3, v3, 1, 0, 0, {}}};
    }
    // Replaced only after all checks, so a call that throws leaves the earlier setup whole.
    components_ = std::move(components);
    hMax_ = vMax_ = 1;
    for (const Component& c : components_) {
        hMax_ = std::max(hMax_, c.h);
        vMax_ = std::max(vMax_, c.v);
    }
    // The new components hold no coefficients, so the size of the last sampled image is dropped
    // too and sample must run again.
    width_ = height_ = 0;
}

void JpegEncoder::setComment(const QString& comment)
{
    // The 16-bit length of a comment segment includes its own two bytes, which leaves 65533 for
    // the text.
    if (comment.size() > 65533)
        throw ProgramError(InvalidArgumentError, QStringLiteral("Illegal Comment Length"));
    comment_ = comment;
}

int JpegEncoder::sample(const QImage& image, QRect rect)
{
    // An empty rectangle means the whole image; another is cut to the image. When nothing is left
    // the result is 1 and an earlier sampled image stays in place.
    if (rect.isEmpty())
        rect = image.rect();
    rect &= image.rect();
    if (image.isNull() || rect.isEmpty())
        return 1;
    const QImage source = image.copy(rect).convertToFormat(QImage::Format_RGB32);
    width_ = source.width();
    height_ = source.height();
    QImage rendered; // the plane of the previous component, reused at the same size
    // Rows for Y, Cb and Cr. The -128 centres the luminance on 0 for the transform. The colour
    // weights add up to 0, so grey gives 0 and these rows need no shift.
    static constexpr float Weights[3][4] = {{0.299f, 0.587f, 0.114f, -128.0f},
                                            {-0.16874f, -0.33126f, 0.5f, 0.0f},
                                            {0.5f, -0.41869f, -0.08131f, 0.0f}};
    for (size_t k = 0; k < components_.size(); ++k) {
        Component& c = components_[k];
        // Rounded up, so an odd edge keeps its sample: 5 pixels at half resolution give 3. The
        // block grid is then rounded up to whole blocks, here 8 samples.
        const int xk = (width_ * c.h + hMax_ - 1) / hMax_;
        const int yk = (height_ * c.v + vMax_ - 1) / vMax_;
        const int wide = (xk + 7) / 8 * 8, high = (yk + 7) / 8 * 8;
        // Components with equal factors, as the two colour components usually have, need the
        // smoothing only once.
        if (rendered.isNull() || rendered.width() != xk || rendered.height() != yk)
            rendered = Plane(source, xk, yk, double(hMax_) / c.h, double(vMax_) / c.v);
        c.blocksWide = wide / 8;
        c.blocksHigh = high / 8;
        c.coefficients.assign(size_t(wide) * size_t(high), 0);
        const float* w = Weights[k];
        const QuantTable& quant = quant_[size_t(c.quantIndex)];
        int16_t* out = c.coefficients.data();
        float block[64];
        for (int by = 0; by < c.blocksHigh; ++by) {
            for (int bx = 0; bx < c.blocksWide; ++bx, out += 64) {
                for (int r = 0; r < 8; ++r) {
                    // Rows and columns past the plane repeat its last row and column.
                    const int y = std::min(by * 8 + r, yk - 1);
                    const auto* line = reinterpret_cast<const QRgb*>(rendered.constScanLine(y));
                    for (int col = 0; col < 8; ++col) {
                        const QRgb p = line[std::min(bx * 8 + col, xk - 1)];
                        block[r * 8 + col] = w[0] * float(qRed(p)) + w[1] * float(qGreen(p)) +
                                             w[2] * float(qBlue(p)) + w[3];
                    }
                }
                // Columns first, then rows, both in place on the same 64 values.
                for (int col = 0; col < 8; ++col)
                    Dct8(block + col, 8);
                for (int r = 0; r < 8; ++r)
                    Dct8(block + r * 8, 1);
                for (int rc = 0; rc < 64; ++rc) {
                    const int z = ZigZag[size_t(rc)];
                    // The rounding here is where detail is lost. Both sides use the zig-zag index,
                    // so a coefficient meets the multiplier of its own frequency.
                    out[z] = int16_t(std::nearbyint(block[rc] * quant.multipliers[size_t(z)]));
                }
            }
        }
    }
    return 0;
}

namespace {

// The blocks of a scan in the order they are coded; -1 for a dummy block (past the edge of the
// component's block grid in an interleaved scan).
struct CodedBlock {
    int component;
    long block; // index of the block in the component's coefficients, or -1
};

template <class Components>
std::vector<CodedBlock> ScanOrder(const Components& components, const std::vector<int>& scan,
                                  int width, int height, int hMax, int vMax)
{
    std::vector<CodedBlock> order;
    // A scan of one component is not interleaved: its blocks simply follow row by row, whatever
    // its sampling factors, and no dummy blocks occur.
    if (scan.size() == 1) {
        const auto& c = components[size_t(scan[0])];
        for (long b = 0; b < long(c.blocksWide) * c.blocksHigh; ++b)
            order.push_back({scan[0], b});
        return order;
    }
    // An MCU covers 8 * hMax by 8 * vMax pixels, rounded up at the right and bottom edges.
    const int mcuRows = (height + 8 * vMax - 1) / (8 * vMax);
    const int mcuColumns = (width + 8 * hMax - 1) / (8 * hMax);
    for (int mr = 0; mr < mcuRows; ++mr)
        for (int mc = 0; mc < mcuColumns; ++mc)
            for (int k : scan) {
                const auto& c = components[size_t(k)];
                for (int j = 0; j < c.v; ++j)
                    for (int i = 0; i < c.h; ++i) {
                        const int row = mr * c.v + j, column = mc * c.h + i;
                        // For a width of 17 and a component with h = hMax = 2 there are 2 MCUs and
                        // so 4 block columns, but only 3 columns hold samples; the fourth is a
                        // dummy.
                        const bool inside = row < c.blocksHigh && column < c.blocksWide;
                        order.push_back({k, inside ? long(row) * c.blocksWide + column : -1});
                    }
            }
    return order;
}

// The Huffman symbols of a scan's blocks in coding order (T.81 F.1.2), each with the bits
// appended after its code: visit(table, isDc, symbol, extra, extraBits). The DC predictors
// start at 0; a dummy block codes a DC difference of 0 and an end of block.
template <class Components, class Visit>
void WalkSymbols(const Components& components, const std::vector<CodedBlock>& order, Visit visit)
{
    auto appended = [](int value, int size) {
        // A negative value is sent as the low bits of value - 1, so its first bit is 0 and a
        // positive one's is 1: with size 3, 5 becomes 101 and -5 becomes 010.
        return uint32_t(value < 0 ? value - 1 : value) & ((1u << size) - 1);
    };
    // One predictor per component, local to the call, so each scan starts from 0 as a decoder
    // expects.
    std::array<int, 3> predictor{};
    for (const CodedBlock& b : order) {
        const auto& component = components[size_t(b.component)];
        const int t = component.quantIndex;
        // The predictor is left alone, so the next real block is still coded against the last real
        // one.
        if (b.block < 0) {
            visit(t, true, 0, 0, 0);
            visit(t, false, 0, 0, 0);
            continue;
        }
        const int16_t* z = &component.coefficients[size_t(b.block) * 64];
        const int diff = z[0] - predictor[size_t(b.component)];
        predictor[size_t(b.component)] = z[0];
        const int n = Category(diff);
        visit(t, true, n, appended(diff, n), n);
        int run = 0;
        for (int i = 1; i < 64; ++i) {
            if (z[i] == 0) {
                ++run;
                continue;
            }
            // A symbol has room for a run of at most 15, and 0xF0 stands for 16 zeros. Twenty
            // zeros before a 5 give 0xF0, then 4 * 16 + 3 = 0x43 with the extra bits 101.
            for (; run > 15; run -= 16)
                visit(t, false, 0xF0, 0, 0);
            const int size = Category(z[i]);
            visit(t, false, run * 16 + size, appended(z[i], size), size);
            run = 0;
        }
        // Zeros at the end need no run symbols, only one end of block. A block whose last
        // coefficient is not 0 gets none, since the decoder has counted to 64.
        if (run > 0)
            visit(t, false, 0, 0, 0);
    }
}

} // namespace

QByteArray JpegEncoder::encode() const
{
    // The frame header stores each dimension in 16 bits.
    if (width_ > 65535 || height_ > 65535)
        throw ProgramError(OverflowError, QStringLiteral("Overflow"));
    const bool colour = components_.size() == 3;
    const auto scans = ScanPlan(components_);
    std::vector<std::vector<CodedBlock>> orders;
    for (const auto& scan : scans)
        orders.push_back(ScanOrder(components_, scan, width_, height_, hMax_, vMax_));

    // Symbol statistics: table index 0 for Y, 1 for the chroma components.
    std::array<std::array<long, 257>, 2> dcFreq{}, acFreq{};
    // First pass: only the symbols are counted, since the extra bits are written uncoded. Each
    // block yields at least one DC and one AC symbol.
    for (const auto& order : orders)
        WalkSymbols(components_, order, [&](int t, bool isDc, int symbol, int, int) {
            ++(isDc ? dcFreq : acFreq)[size_t(t)][size_t(symbol)];
        });
    std::array<HuffmanTable, 2> dc, ac;
    for (int t = 0; t < (colour ? 2 : 1); ++t) {
        dc[size_t(t)] = OptimalTable(dcFreq[size_t(t)]);
        ac[size_t(t)] = OptimalTable(acFreq[size_t(t)]);
        AssignCodes(dc[size_t(t)], true);
        AssignCodes(ac[size_t(t)], false);
    }

    QByteArray out;
    out.append("\xFF\xD8", 2);
    Marker(out, 0xE0, 16);
    // The length is given because the text holds zero bytes. These 14 bytes and the length field
    // make the 16 above: version 1.1, a density of 1 to 1 without a unit, and no thumbnail.
    out.append("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    const CodePage ansi;
    for (const QByteArray& text : {ansi.fromUnicode(comment_), QByteArray(CreditText)}) {
        if (text.isEmpty())
            continue;
        Marker(out, 0xFE, int(text.size()) + 2);
        out.append(text);
    }
    for (int t = 0; t < (colour ? 2 : 1); ++t) {
        // 67 is 2 for the length, 1 for the table number and 64 values, already in the zig-zag
        // order the format wants.
        Marker(out, 0xDB, 67);
        out.append(char(t));
        for (uint16_t q : quant_[size_t(t)].values) {
            if (q > 255)
                throw ProgramError(InvalidArgumentError,
                                   QStringLiteral("Illegal precission in Quantization Table"));
            out.append(char(q));
        }
    }
    Marker(out, 0xC0, 8 + 3 * int(components_.size()));
    out.append(char(8));
    Put16(out, height_);
    Put16(out, width_);
    out.append(char(components_.size()));
    for (const Component& c : components_) {
        out.append(char(c.id));
        // Both factors share a byte, horizontal in the high half: 2x2 is written as 0x22.
        out.append(char(c.h * 16 + c.v));
        out.append(char(c.quantIndex));
    }
    for (int t = 0; t < (colour ? 2 : 1); ++t)
        for (int kind = 0; kind < 2; ++kind) {
            const HuffmanTable& table = kind == 0 ? dc[size_t(t)] : ac[size_t(t)];
            // 19 is 2 for the length, 1 for class and number, and 16 counts; the symbols follow.
            Marker(out, 0xC4, 19 + int(table.values.size()));
            out.append(char(kind * 16 + t));
            for (int i = 1; i <= 16; ++i)
                out.append(char(table.bits[size_t(i)]));
            out.append(reinterpret_cast<const char*>(table.values.data()),
                       qsizetype(table.values.size()));
        }
    for (size_t s = 0; s < scans.size(); ++s) {
        Marker(out, 0xDA, 6 + 2 * int(scans[s].size()));
        out.append(char(scans[s].size()));
        for (int k : scans[s]) {
            const int t = components_[size_t(k)].quantIndex;
            out.append(char(components_[size_t(k)].id));
            out.append(char(t * 16 + t));
        }
        // Fixed for baseline: coefficients 0 to 63 in one pass, without successive approximation.
        out.append("\0\x3F\0", 3);
        BitWriter bits(out);
        // Second pass over the same order. It must meet exactly the symbols that were counted,
        // because a symbol without a code has length 0 and would be written as nothing.
        WalkSymbols(components_, orders[s],
                    [&](int t, bool isDc, int symbol, uint32_t extra, int extraBits) {
                        const HuffmanTable& table = (isDc ? dc : ac)[size_t(t)];
                        bits.put(table.code[size_t(symbol)], table.length[size_t(symbol)]);
                        if (extraBits > 0)
                            bits.put(extra, extraBits);
                    });
        // The next marker must start on a whole byte.
        bits.flush();
    }
    out.append("\xFF\xD9", 2);
    return out;
}

// Returns 0 when the file was written, 1 for an empty name and 2 when the name is taken; failures
// to create or write the file throw instead.
int JpegEncoder::saveFile(const QString& fileName) const
{
    if (fileName.isEmpty())
        return 1;
    // exists follows a link and is false when its target is missing, so links are tested
    // separately.
    if (QFileInfo::exists(fileName) || QFileInfo(fileName).isSymLink())
        return 2;
    // Encoded before the file is created, so an exception from encode leaves no empty file behind.
    const QByteArray jpeg = encode();
    QFile file(fileName);
    // NewOnly makes the open fail if a file of that name has appeared since the test above, so
    // nothing is overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ProgramError(PathFileAccessError, file.errorString());
    // The flush brings out errors of buffered data while the incomplete file can still be removed.
    // The reason is copied first, because closing and removing can change the error text.
    if (file.write(jpeg) != jpeg.size() || !file.flush()) {
        const QString why = file.errorString();
        file.close();
        file.remove();
        throw ProgramError(PathFileAccessError, why);
    }
    return 0;
}

} // namespace rw
