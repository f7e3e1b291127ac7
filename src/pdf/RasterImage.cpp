/*
 * Turns the bytes of a JPEG, BMP, TGA or GIF file into a RasterImage whose samples suit a PDF
 * image. JPEG data is passed on whole once its frame header has been read; the other formats are
 * unpacked into rows stored bottom first, either as 8-bit RGB triples or as packed palette
 * indices. Each reader parses through LeReader, checks the claimed size before it allocates
 * samples, and ends either in Fail with a reason or with ok set. Transparency becomes a colour-key
 * mask rather than an alpha channel. No state is kept between calls.
 */
#include "pdf/RasterImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace rw::pdf {

namespace {

// Little-endian reads that report whether the bytes were there.
class LeReader {
public:
    // Keeps a pointer into the array, not a copy, so the array must outlive the reader and must
    // not be modified meanwhile.
    explicit LeReader(const QByteArray& d)
        : d_(reinterpret_cast<const uint8_t*>(d.constData())), n_(d.size())
    {
    }
    // Offsets are 64-bit, so sums built from 32-bit file fields cannot wrap round and pass this
    // test.
    bool has(qint64 at, qint64 size) const { return at >= 0 && size >= 0 && at + size <= n_; }
    // A read past the end gives 0, the same as a real zero byte. Where the difference matters, the
    // caller has to ask has() first.
    uint32_t u8(qint64 at) const { return has(at, 1) ? d_[at] : 0; }
    uint32_t u16(qint64 at) const { return has(at, 2) ? uint32_t(d_[at] | d_[at + 1] << 8) : 0; }
    uint32_t u32(qint64 at) const
    {
        return has(at, 4) ? uint32_t(d_[at]) | uint32_t(d_[at + 1]) << 8 |
                                uint32_t(d_[at + 2]) << 16 | uint32_t(d_[at + 3]) << 24
                          : 0;
    }
    // Unlike the reads above, this does no range check; call has() for the whole span first.
    const uint8_t* at(qint64 offset) const { return d_ + offset; }
    qint64 size() const { return n_; }

private:
    const uint8_t* d_;
    qint64 n_;
};

// Carries the reason in problem and leaves ok at its default; the readers set ok only as their
// last step before returning.
RasterImage Fail(const QString& why)
{
    RasterImage img;
    img.problem = why;
    return img;
}

bool SizeAcceptable(qint64 width, qint64 height)
{
    // The product is taken in 64 bits. The sides come from fields of at most 32 bits, so it cannot
    // overflow before it is compared with the limit.
    return width > 0 && height > 0 && width * height <= MaxImagePixels;
}

QString TooLarge(qint64 width, qint64 height)
{
    return QStringLiteral("the picture claims %1 x %2 pixels").arg(width).arg(height);
}

// A PDF colour-key mask lists a minimum and a maximum for each component. Giving the same number
// twice matches exactly one colour: (255, 0, 128) becomes "255 255 0 0 128 128 ".
QByteArray MaskOf(const Rgb& c)
{
    const auto n = [](int v) { return QByteArray::number(v) + " "; };
    return n(c.r) + n(c.r) + n(c.g) + n(c.g) + n(c.b) + n(c.b);
}

// The same kind of mask for a paletted image, where the single component is the index: index 3
// gives "3 3 ".
QByteArray IndexMask(int index)
{
    return QByteArray::number(index) + " " + QByteArray::number(index) + " ";
}

// Rows of rowBytes in reverse order.
QByteArray FlipRows(const QByteArray& samples, qsizetype rowBytes)
{
    QByteArray out(samples.size(), '\0');
    // The test for zero avoids a division by zero; bytes beyond the last whole row are not copied
    // and stay zero in the result.
    const qsizetype rows = rowBytes ? samples.size() / rowBytes : 0;
    for (qsizetype r = 0; r < rows; ++r)
        std::copy_n(samples.constData() + r * rowBytes, rowBytes,
                    out.data() + (rows - 1 - r) * rowBytes);
    return out;
}

// ---- JPEG ------------------------------------------------------------------------------------

bool IsStartOfFrame(uint32_t m)
{
    // C4, C8 and CC lie inside the frame header range but mean something else: Huffman tables, a
    // reserved marker and arithmetic coding conditions.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

} // namespace

RasterImage ReadJpeg(const QByteArray& file)
{
    const LeReader r(file);
    const qint64 n = r.size();
    qint64 p = 0;
    // Skips any bytes in front of the start-of-image marker. The third FF belongs to the marker
    // that follows, which makes a chance match less likely.
    while (p + 2 < n && !(r.u8(p) == 0xFF && r.u8(p + 1) == 0xD8 && r.u8(p + 2) == 0xFF))
        ++p;
    if (p + 2 >= n)
        return Fail(QStringLiteral("no JPEG start-of-image marker"));
    // Steps over FF D8 only, so p rests on the FF of the first marker after it.
    p += 2;
    bool adobe = false;
    for (;;) {
        // A marker may be preceded by fill bytes of FF. The loop stops on the last FF before a
        // different byte: for FF FF E0 that is the second FF.
        while (p + 1 < n && !(r.u8(p) == 0xFF && r.u8(p + 1) != 0xFF))
            ++p;
        if (p + 1 >= n)
            return Fail(QStringLiteral("the JPEG data ends before its frame header"));
        const uint32_t marker = r.u8(p + 1);
        const qint64 segment = p + 2; // the length field
        // End of image or start of scan: a frame header has to come before either, so searching on
        // through compressed data would be pointless.
        if (marker == 0xD9 || marker == 0xDA)
            return Fail(QStringLiteral("the JPEG data has no frame header"));
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            p += 2; // markers without a segment
            continue;
        }
        // JPEG numbers are big-endian, so they are put together here by hand instead of with u16.
        // The length counts its own two bytes, hence the minimum of 2.
        const uint32_t length = (r.u8(segment) << 8) | r.u8(segment + 1);
        if (length < 2 || !r.has(segment, length))
            return Fail(QStringLiteral("a JPEG segment runs past the end of the file"));
        // The tag's five letters follow the two length bytes, so 7 is the least length that can
        // hold them. The flag has an effect only if this segment comes before the frame header,
        // because the function returns there.
        if (marker == 0xEE && length >= 7 &&
            std::equal(r.at(segment + 2), r.at(segment + 7), "Adobe"))
            adobe = true;
        if (IsStartOfFrame(marker)) {
            // The component count is at segment + 7, so a length of 8 is the least that covers
            // every field read below: precision, height, width and count.
            if (length < 8)
                return Fail(QStringLiteral("the JPEG frame header is cut off"));
            RasterImage img;
            img.height = int((r.u8(segment + 3) << 8) | r.u8(segment + 4));
            img.width = int((r.u8(segment + 5) << 8) | r.u8(segment + 6));
            const uint32_t components = r.u8(segment + 7);
            if (img.width == 0 || img.height == 0)
                return Fail(QStringLiteral("the JPEG frame gives no size"));
            if (!SizeAcceptable(img.width, img.height))
                return Fail(TooLarge(img.width, img.height));
            if (components == 1)
                img.colorSpace = "DeviceGray";
            else if (components == 3)
                img.colorSpace = "DeviceRGB";
            else if (components == 4)
                img.colorSpace = "DeviceCMYK";
            else
                return Fail(QStringLiteral("a JPEG of %1 colour components").arg(components));
            // Adobe's applications store CMYK inverted and say so with their marker.
            if (components == 4 && adobe)
                img.decode = "1 0 1 0 1 0 1 0";
            img.jpeg = true;
            // The whole file becomes the samples, still compressed, including any bytes found
            // before the start marker.
            img.samples = file;
            img.ok = true;
            return img;
        }
        p = segment + length;
    }
}

// ---- BMP -------------------------------------------------------------------------------------

namespace {

// RLE8 and RLE4 pixel data into rows of rowBytes (bottom row first, as stored).
bool DecodeBmpRle(const LeReader& r, qint64 p, int bits, int width, int height, qsizetype rowBytes,
                  QByteArray& rows)
{
    // Pixels that the data skips or never reaches keep index 0.
    rows = QByteArray(rowBytes * height, '\0');
    auto* out = reinterpret_cast<uint8_t*>(rows.data());
    qint64 row = 0, x = 0; // x in pixels
    // Pixels outside the bitmap are dropped but still advance x, so an overlong run cannot write
    // beyond its row or spill into the next one. Rows change only through escape codes.
    const auto put = [&](uint32_t v) {
        if (row >= height || x >= width) {
            ++x;
            return;
        }
        if (bits == 8) {
            out[row * rowBytes + x] = uint8_t(v);
        } else {
            uint8_t& b = out[row * rowBytes + x / 2];
            // At 4 bits the left pixel of a pair is the high half of the byte; the other half is
            // kept, since the pixels of a pair may come from different runs.
            b = (x % 2 == 0) ? uint8_t((b & 0x0F) | (v << 4)) : uint8_t((b & 0xF0) | (v & 0x0F));
        }
        ++x;
    };
    const qint64 n = r.size();
    while (p + 1 < n && row < height) {
        const uint32_t count = r.u8(p), value = r.u8(p + 1);
        p += 2;
        // An encoded run repeats one byte. At 4 bits its two halves alternate: count 5 with value
        // AB gives A B A B A.
        if (count > 0) {
            for (uint32_t k = 0; k < count; ++k)
                put(bits == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 0x0F));
            continue;
        }
        if (value == 0) { // end of line
            ++row;
            x = 0;
        } else if (value == 1) { // end of bitmap
            return true;
        } else if (value == 2) { // delta
            if (!r.has(p, 2))
                return false;
            // A delta moves right and up without painting. It may leave the bitmap: put ignores a
            // large x, and a large row ends the loop.
            x += r.u8(p);
            row += r.u8(p + 1);
            p += 2;
        } else { // absolute run of value pixels
            // At 4 bits two pixels share a byte, with an odd count rounded up: 5 pixels take 3
            // bytes.
            const qint64 bytes = bits == 8 ? value : (value + 1) / 2;
            if (!r.has(p, bytes))
                return false;
            for (uint32_t k = 0; k < value; ++k)
                put(bits == 8 ? r.u8(p + k)
                              : (k % 2 == 0 ? r.u8(p + k / 2) >> 4 : r.u8(p + k / 2) & 0x0F));
            // Absolute runs are padded to an even number of bytes, so those 3 bytes advance p by
            // 4. Without this the next code would be read from the padding.
            p += bytes + (bytes % 2);
        }
    }
    // Data that stops without an end-of-bitmap code is accepted if it got as far as the last row.
    return row >= height - 1;
}

} // namespace

RasterImage ReadBmp(const QByteArray& file, std::optional<Rgb> transparent)
{
    const LeReader r(file);
    if (r.u16(0) != 19778)
        return Fail(QStringLiteral("no BMP signature"));
    const qint64 dataOffset = r.u32(10);
    const qint64 headerSize = r.u32(14);
    // The 12-byte header has 16-bit sizes and no compression or colour count fields, so the
    // offsets below differ between the two kinds.
    const bool core = headerSize == 12;
    if (!core && headerSize < 40)
        return Fail(QStringLiteral("a BMP header of %1 bytes").arg(headerSize));
    const qint64 width = core ? r.u16(18) : int32_t(r.u32(18));
    // The sign has to survive the widening: a negative height marks a file whose top row is stored
    // first.
    const qint64 rawHeight = core ? int16_t(r.u16(20)) : int32_t(r.u32(22));
    const int bits = int(core ? r.u16(24) : r.u16(28));
    const uint32_t compression = core ? 0 : r.u32(30);
    const uint32_t colorsUsed = core ? 0 : r.u32(46);
    // The fields above may be read before this check because missing bytes read as 0; nothing is
    // built from them until it has passed.
    if (!r.has(0, 14 + headerSize))
        return Fail(QStringLiteral("the BMP header is cut off"));
    const bool topDown = rawHeight < 0;
    const qint64 height = topDown ? -rawHeight : rawHeight;
    if (!SizeAcceptable(width, height))
        return Fail(TooLarge(width, height));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(QStringLiteral("a BMP of %1 bits per pixel").arg(bits));
    if (!(compression == 0 || (compression == 1 && bits == 8) || (compression == 2 && bits == 4)))
        return Fail(
            QStringLiteral("a BMP compression this writer does not read (%1)").arg(compression));
    if (topDown && compression != 0)
        return Fail(QStringLiteral("a top-down BMP cannot be compressed"));

    RasterImage img;
    img.width = int(width);
    img.height = int(height);
    img.bottomUp = true;
    // The colour table follows the header, whatever its size.
    if (bits <= 8) {
        const int colors = 1 << bits;
        const int entry = core ? 3 : 4;
        // A count of zero means a full table, and one too large is limited to what the bit depth
        // can address. An 8-bit file with 16 colours fills entries 0 to 15 and leaves the other
        // 240 black.
        const qint64 stored = colorsUsed > 0 && colorsUsed < uint32_t(colors) ? colorsUsed : colors;
        img.palette = QByteArray(3 * colors, '\0');
        const qint64 table = 14 + headerSize;
        for (int i = 0; i < stored; ++i) {
            const qint64 at = table + qint64(i) * entry;
            if (!r.has(at, 3))
                return Fail(QStringLiteral("the BMP colour table is cut off"));
            // Entries are stored blue, green, red; the 4-byte kind has a fourth byte that is not
            // used.
            const Rgb c{int(r.u8(at + 2)), int(r.u8(at + 1)), int(r.u8(at))};
            img.palette[3 * i] = char(c.r);
            img.palette[3 * i + 1] = char(c.g);
            img.palette[3 * i + 2] = char(c.b);
            // The mask names a single index, so if several entries have this colour the last one
            // is taken.
            if (transparent && c.r == transparent->r && c.g == transparent->g &&
                c.b == transparent->b)
                img.mask = IndexMask(i);
        }
        img.indexed = true;
        img.bits = bits;
    } else if (transparent) {
        img.mask = MaskOf(*transparent);
    }

    // BMP rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, which gives
    // 12 bytes for 9 of data.
    const qsizetype sourceRow = qsizetype((width * bits + 31) / 32 * 4);
    QByteArray rows;
    if (compression == 0) {
        // The last row is required only up to its final pixel, without padding.
        if (!r.has(dataOffset, qint64(sourceRow) * (height - 1) + (width * bits + 7) / 8))
            return Fail(QStringLiteral("the BMP pixel data is cut off"));
        // fromRawData does not copy, so rows points into the file's bytes; file outlives it within
        // this function. The resize below makes a copy of its own before it grows.
        rows = QByteArray::fromRawData(
            file.constData() + dataOffset,
            std::min<qsizetype>(file.size() - dataOffset, sourceRow * height));
        if (rows.size() < sourceRow * height) {
            rows = QByteArray(rows); // the last row may lack its padding
            rows.resize(sourceRow * height, '\0');
        }
    } else if (!DecodeBmpRle(r, dataOffset, bits, int(width), int(height), sourceRow, rows)) {
        return Fail(QStringLiteral("the BMP run-length data is cut off"));
    }

    // Rows of the result are padded only to a whole byte, as PDF expects. Paletted rows keep their
    // depth; deeper ones become 3 bytes per pixel.
    const qsizetype outRow = bits <= 8 ? qsizetype((width * bits + 7) / 8) : qsizetype(3 * width);
    img.samples = QByteArray(outRow * height, '\0');
    auto* out = reinterpret_cast<uint8_t*>(img.samples.data());
    const auto* in = reinterpret_cast<const uint8_t*>(rows.constData());
    for (qint64 y = 0; y < height; ++y) {
        // Samples go bottom row first; a top-down file stores its top row first.
        const qint64 srcRow = topDown ? height - 1 - y : y;
        const uint8_t* src = in + srcRow * sourceRow;
        uint8_t* dst = out + y * outRow;
        if (bits <= 8) {
            std::copy_n(src, outRow, dst);
        } else if (bits == 16) {
            for (qint64 x = 0; x < width; ++x) {
                // A 16-bit pixel holds five bits each of red, green and blue, from bit 14 down.
                // Multiplying by 8 maps 31 to 248, the scale in which a mask colour is compared.
                const uint32_t v = src[2 * x] | src[2 * x + 1] << 8;
                dst[3 * x] = uint8_t(((v >> 10) & 31) * 8);
                dst[3 * x + 1] = uint8_t(((v >> 5) & 31) * 8);
                dst[3 * x + 2] = uint8_t((v & 31) * 8);
            }
        } else {
            const int step = bits / 8;
            for (qint64 x = 0; x < width; ++x) {
                // Source pixels are blue, green, red, so the order is turned round. A fourth byte
                // at 32 bits is skipped.
                dst[3 * x] = src[step * x + 2];
                dst[3 * x + 1] = src[step * x + 1];
                dst[3 * x + 2] = src[step * x];
            }
        }
    }
    img.colorSpace = "DeviceRGB";
    img.ok = true;
    return img;
}

// ---- TGA -------------------------------------------------------------------------------------

RasterImage ReadTga(const QByteArray& file)
{
    const LeReader r(file);
    if (!r.has(0, 18))
        return Fail(QStringLiteral("the TGA header is cut off"));
    const uint32_t idLength = r.u8(0), mapType = r.u8(1), type = r.u8(2);
    if (type != 2 && type != 10)
        return Fail(QStringLiteral("a TGA of image type %1 (only true colour is read)").arg(type));
    const qint64 mapLength = r.u16(5), mapEntryBits = r.u8(7);
    const qint64 width = r.u16(12), height = r.u16(14);
    const uint32_t depth = r.u8(16), descriptor = r.u8(17);
    if (depth != 24 && depth != 32)
        return Fail(QStringLiteral("a TGA of %1 bits per pixel").arg(depth));
    if (!SizeAcceptable(width, height))
        return Fail(TooLarge(width, height));
    // The pixels follow the 18-byte header, the identification text and the colour map, which is
    // skipped even though true colour does not use it. A map of 256 entries of 24 bits adds 768
    // bytes.
    qint64 p = 18 + idLength + (mapType == 1 ? mapLength * ((mapEntryBits + 7) / 8) : 0);
    const int bytesPerPixel = int(depth / 8);
    const qint64 pixels = width * height;
    RasterImage img;
    img.width = int(width);
    img.height = int(height);
    img.samples = QByteArray(pixels * 3, '\0');
    auto* out = reinterpret_cast<uint8_t*>(img.samples.data());
    std::optional<Rgb> clear;
    qint64 done = 0;
    // Writes one source pixel a number of times. Stopping at pixels keeps a run that is longer
    // than the rest of the picture from writing past the buffer.
    const auto pixel = [&](qint64 at, qint64 times) {
        const uint8_t b = uint8_t(r.u8(at)), g = uint8_t(r.u8(at + 1)), red = uint8_t(r.u8(at + 2));
        // Alpha is reduced to one key colour: the last pixel with alpha 0 sets it, and partial
        // alpha has no effect. The mask then hides that colour wherever it occurs.
        if (bytesPerPixel == 4 && r.u8(at + 3) == 0)
            clear = Rgb{red, g, b};
        for (qint64 k = 0; k < times && done < pixels; ++k, ++done) {
            out[3 * done] = red;
            out[3 * done + 1] = g;
            out[3 * done + 2] = b;
        }
    };
    if (type == 2) {
        if (!r.has(p, pixels * bytesPerPixel))
            return Fail(QStringLiteral("the TGA pixel data is cut off"));
        for (qint64 i = 0; i < pixels; ++i)
            pixel(p + i * bytesPerPixel, 1);
    } else {
        while (done < pixels) {
            if (!r.has(p, 1))
                return Fail(QStringLiteral("the TGA run-length data is cut off"));
            const uint32_t h = r.u8(p++);
            // The high bit marks a run of one repeated pixel, with the count less one in the low
            // bits: 128 means 1 pixel and 255 means 128. Below 128, h + 1 separate pixels follow.
            if (h >= 128) {
                if (!r.has(p, bytesPerPixel))
                    return Fail(QStringLiteral("the TGA run-length data is cut off"));
                pixel(p, h - 127);
                p += bytesPerPixel;
            } else {
                if (!r.has(p, qint64(h + 1) * bytesPerPixel))
                    return Fail(QStringLiteral("the TGA run-length data is cut off"));
                for (uint32_t k = 0; k <= h; ++k, p += bytesPerPixel)
                    pixel(p, 1);
            }
        }
    }
    if (clear)
        img.mask = MaskOf(*clear);
    // Bit 5 of the descriptor puts the first row at the top; samples go bottom row first.
    if (descriptor & 0x20)
        img.samples = FlipRows(img.samples, 3 * width);
    img.bottomUp = true;
    img.colorSpace = "DeviceRGB";
    img.ok = true;
    return img;
}

// ---- GIF -------------------------------------------------------------------------------------

namespace {

int PdfBits(int bits)
{
    // PDF allows 1, 2, 4 or 8 bits per component, so 3 is raised to 4, and 5 to 7 are raised to 8.
    return bits <= 2 ? bits : bits <= 4 ? 4 : 8;
}

QByteArray ReadPalette(const LeReader& r, qint64& p, int sizeField, int& bits, bool& ok)
{
    // The size field is an exponent less one: 2 stands for 8 colours.
    const int colors = 1 << (sizeField + 1);
    if (!r.has(p, qint64(colors) * 3)) {
        ok = false;
        return {};
    }
    QByteArray palette(reinterpret_cast<const char*>(r.at(p)), colors * 3);
    p += colors * 3;
    bits = PdfBits(sizeField + 1);
    // The palette is filled with black up to the raised depth. With 8 colours, bits is 4 and the
    // 24 bytes grow to 48, so every index the samples can hold has an entry.
    palette.resize(3 * (1 << bits), '\0');
    return palette;
}

// The data sub-blocks from p, joined; p ends after the block terminator.
bool ReadSubBlocks(const LeReader& r, qint64& p, QByteArray* joined)
{
    // Moves p even when joined is null, which is how unwanted blocks are skipped. On failure,
    // joined keeps the complete blocks read so far.
    for (;;) {
        if (!r.has(p, 1))
            return false;
        const uint32_t size = r.u8(p++);
        if (size == 0)
            return true;
        if (!r.has(p, size))
            return false;
        if (joined)
            joined->append(reinterpret_cast<const char*>(r.at(p)), size);
        p += size;
    }
}

struct GifFrame {
    qint64 left, top, width, height;
    bool interlaced;
    int minCodeSize;
};

// Decodes the LZW data of one image onto the canvas (rows bottom first, packed at bits).
void DecodeGifImage(const QByteArray& data, const GifFrame& f, int bits, qint64 canvasW,
                    qint64 canvasH, QByteArray& canvas)
{
    // Maps the n-th row in the data to its row in the image. An interlaced image comes in four
    // passes: for 10 rows the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    std::vector<qint64> order;
    order.reserve(size_t(f.height));
    if (f.interlaced) {
        for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (qint64 y = start; y < f.height; y += step)
                order.push_back(y);
    } else {
        for (qint64 y = 0; y < f.height; ++y)
            order.push_back(y);
    }
    const qsizetype rowBytes = qsizetype((canvasW * bits + 7) / 8);
    auto* out = reinterpret_cast<uint8_t*>(canvas.data());
    const int perByte = 8 / bits;
    qint64 c = 0, row = 0;
    const auto put = [&](uint8_t v) {
        if (row >= f.height)
            return; // data past the last row
        const qint64 x = f.left + c, y = f.top + order[size_t(row)];
        // A frame may reach beyond the canvas; those pixels are dropped but still counted, so the
        // following ones keep their places.
        if (x < canvasW && y < canvasH) {
            uint8_t& b = out[(canvasH - 1 - y) * rowBytes + x * bits / 8];
            // The leftmost pixel takes the highest bits. At 4 bits, x = 2 has shift 4 and x = 3
            // has shift 0, both in byte 1.
            const int shift = 8 - bits * int(x % perByte + 1);
            const uint8_t value = uint8_t((v & ((1 << bits) - 1)) << shift);
            // The first pixel of a byte replaces it and the others are merged in. This relies on
            // pixels of a row arriving from left to right.
            b = x % perByte == 0 ? value : uint8_t(b | value);
        }
        if (++c >= f.width) {
            c = 0;
            ++row;
        }
    };

    // The limit of 11 keeps the first code width at 12 bits or less, so every code fits the
    // 4096-entry tables.
    const int minSize = std::clamp(f.minCodeSize, 1, 11);
    const int clear = 1 << minSize, end = clear + 1;
    // Each string is stored as the code of its beginning plus one last value. The first array
    // keeps its opening value too, so it is found without walking the chain.
    std::array<uint16_t, 4096> prefix{};
    std::array<uint8_t, 4096> suffix{}, first{};
    for (int i = 0; i < clear; ++i) {
        suffix[size_t(i)] = uint8_t(i);
        first[size_t(i)] = uint8_t(i);
    }
    // Holds the longest possible chain of table entries and the one extra value pushed for a code
    // that is not in the table yet.
    std::array<uint8_t, 4097> stack{};
    int width = minSize + 1, next = clear + 2, prev = -1;
    uint32_t acc = 0;
    int accBits = 0;
    const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
    qsizetype pos = 0;
    for (;;) {
        // Codes are packed from the lowest bit up and may span bytes. At most 11 bits are left
        // over when a byte is added, so acc does not overflow.
        while (accBits < width && pos < data.size()) {
            acc |= uint32_t(in[pos++]) << accBits;
            accBits += 8;
        }
        if (accBits < width)
            return;
        const int code = int(acc & ((1u << width) - 1));
        acc >>= width;
        accBits -= width;
        if (code == clear) {
            width = minSize + 1;
            next = clear + 2;
            prev = -1;
            continue;
        }
        if (code == end)
            return;
        // The first code after a clear has no predecessor, so it is written out directly and adds
        // no table entry.
        if (prev < 0) {
            if (code >= next)
                return; // damaged: a string that does not exist yet
            put(suffix[size_t(code)]);
            prev = code;
            continue;
        }
        int cur = code;
        int sp = 0;
        uint8_t head;
        if (code < next) {
            // The new entry, added below, is the previous string plus the first value of the
            // current one.
            head = first[size_t(code)];
        } else if (code == next) {
            // The code names the entry that is about to be made. Its string must be the previous
            // one followed by that string's own first value, so that value is pushed first and
            // comes out last.
            head = first[size_t(prev)];
            stack[size_t(sp++)] = head;
            cur = prev;
        } else {
            return; // damaged
        }
        // The chain yields values from last to first, and the stack turns them round. It ends
        // because each prefix is a lower code than the entry that refers to it.
        while (cur >= clear) {
            stack[size_t(sp++)] = suffix[size_t(cur)];
            cur = prefix[size_t(cur)];
        }
        stack[size_t(sp++)] = suffix[size_t(cur)];
        while (sp > 0)
            put(stack[size_t(--sp)]);
        // A full table stays as it is, at 12 bits, until a clear code arrives.
        if (next < 4096) {
            prefix[size_t(next)] = uint16_t(prev);
            suffix[size_t(next)] = head;
            first[size_t(next)] = first[size_t(prev)];
            ++next;
            // Codes widen as soon as the next entry no longer fits: at 9 bits, when next reaches
            // 512. A step sooner or later would misread everything that follows.
            if (next == (1 << width) && width < 12)
                ++width;
        }
        prev = code;
    }
}

} // namespace

RasterImage ReadGif(const QByteArray& file, int frame)
{
    const LeReader r(file);
    if (!file.startsWith("GIF87a") && !file.startsWith("GIF89a"))
        return Fail(QStringLiteral("no GIF signature"));
    if (!r.has(0, 13))
        return Fail(QStringLiteral("the GIF screen descriptor is cut off"));
    const qint64 W = r.u16(6), H = r.u16(8);
    const uint32_t packed = r.u8(10);
    if (!SizeAcceptable(W, H))
        return Fail(TooLarge(W, H));
    qint64 p = 13;
    bool ok = true;
    int globalBits = 0;
    QByteArray global;
    if (packed & 0x80) {
        global = ReadPalette(r, p, int(packed & 7), globalBits, ok);
        if (!ok)
            return Fail(QStringLiteral("the GIF colour table is cut off"));
    }
    int count = 0;
    // Applies to one image only, so it is reset after each image that is passed over.
    int transparent = -1; // of the graphic control extension before the next image
    for (;;) {
        if (!r.has(p, 1))
            return Fail(QStringLiteral("the GIF file ends before image %1").arg(frame));
        const uint32_t introducer = r.u8(p++);
        if (introducer == 0x3B)
            return Fail(QStringLiteral("the GIF file has no image %1").arg(frame));
        if (introducer == 0x21) {
            const uint32_t label = r.u8(p++);
            // Only looks at the block without moving p; ReadSubBlocks then steps over this
            // extension like any other. Bit 0 of the flags says whether the index at p + 4 counts.
            if (label == 0xF9 && r.has(p, 5) && r.u8(p) >= 4)
                transparent = (r.u8(p + 1) & 1) ? int(r.u8(p + 4)) : -1;
            if (!ReadSubBlocks(r, p, nullptr))
                return Fail(QStringLiteral("a GIF extension is cut off"));
            continue;
        }
        if (introducer != 0x2C)
            return Fail(QStringLiteral("the GIF data is damaged at byte %1").arg(p - 1));
        if (!r.has(p, 9))
            return Fail(QStringLiteral("a GIF image descriptor is cut off"));
        GifFrame f{r.u16(p), r.u16(p + 2), r.u16(p + 4), r.u16(p + 6), false, 0};
        const uint32_t flags = r.u8(p + 8);
        f.interlaced = flags & 0x40;
        p += 9;
        // Images are numbered from 1, so a frame of 0 or less matches none and the search runs on
        // to an error.
        ++count;
        int bits = globalBits;
        QByteArray palette = global;
        // A colour table of the image's own replaces the global one, together with its bit depth.
        if (flags & 0x80) {
            palette = ReadPalette(r, p, int(flags & 7), bits, ok);
            if (!ok)
                return Fail(QStringLiteral("a GIF colour table is cut off"));
        }
        f.minCodeSize = int(r.u8(p++));
        QByteArray data;
        const bool chosen = count == frame;
        // Truncated data is an error only while skipping, where the next block could not be found.
        // The chosen image is decoded as far as its complete blocks go.
        if (!ReadSubBlocks(r, p, chosen ? &data : nullptr) && !chosen)
            return Fail(QStringLiteral("the GIF image data is cut off"));
        if (!chosen) {
            transparent = -1;
            continue;
        }
        if (palette.isEmpty())
            return Fail(QStringLiteral("the GIF image has no colour table"));
        RasterImage img;
        img.width = int(W);
        img.height = int(H);
        img.bits = bits;
        img.indexed = true;
        img.bottomUp = true;
        img.palette = palette;
        // The canvas has the size of the whole screen, not of the frame. Earlier images are not
        // drawn on it, and places the frame does not cover keep index 0.
        img.samples = QByteArray(qsizetype((W * bits + 7) / 8 * H), '\0');
        DecodeGifImage(data, f, bits, W, H, img.samples);
        // Only the transparent index of a graphic control extension is left unpainted.
        if (transparent >= 0 && transparent < (1 << bits))
            img.mask = IndexMask(transparent);
        img.colorSpace = "DeviceRGB";
        img.ok = true;
        return img;
    }
}

} // namespace rw::pdf
