/*
 * Turns encoded stream bytes back into plain ones, each decoder in one forward pass over its input
 * and with no state kept between calls. White space is skipped in the two text formats, while the
 * binary ones read every byte as data. Damage ends a decoder through Failed, which drops the bytes
 * decoded so far; an end marker, or in most cases simply the end of the input, leads to Done.
 * UndoPredictor is a second step, for data that are already decompressed and whose rows were
 * stored as differences.
 */
#include "pdf/StreamDecoders.h"

#include <cstdlib>
#include <vector>

namespace rw::pdf {

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

DecodeResult Failed(const QString& why)
{
    return {false, {}, why};
}

DecodeResult Done(QByteArray data)
{
    return {true, std::move(data), {}};
}

} // namespace

DecodeResult FromASCIIHex(const QByteArray& data)
{
    QByteArray out;
    out.reserve(data.size() / 2);
    // -1 means that no first digit is waiting; 0 cannot serve, as it is a digit's value. The state
    // outlives skipped white space, so "4 1 7>" gives 0x41 and then 0x70.
    int high = -1;
    for (char c : data) {
        if (c == '>')
            break;
        if (IsWhite(c))
            continue;
        const int v = HexValue(c);
        if (v < 0)
            return Failed(QStringLiteral("ASCIIHex data holds a character that is no digit"));
        if (high < 0) {
            high = v;
        } else {
            out.append(char(high << 4 | v));
            high = -1;
        }
    }
    if (high >= 0)
        out.append(char(high << 4)); // an odd last digit stands for a trailing 0
    return Done(out);
}

DecodeResult FromASCII85(const QByteArray& data)
{
    QByteArray out;
    out.reserve(data.size() * 4 / 5 + 4);
    // Five digits reach 85^5 - 1 = 4437053124, more than 32 bits hold, so the sum needs 64 bits
    // for the range check to see the excess.
    quint64 group = 0;
    int count = 0;
    qsizetype i = data.startsWith("<~") ? 2 : 0;
    for (; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '~')
            break;
        if (IsWhite(c))
            continue;
        // The short form of four zero bytes counts only between groups; inside a group, 'z' falls
        // through to the range check and fails.
        if (c == 'z' && count == 0) {
            out.append(4, '\0');
            continue;
        }
        if (c < '!' || c > 'u')
            return Failed(QStringLiteral("ASCII85 data holds a character outside its range"));
        group = group * 85 + quint64(c - '!');
        if (++count == 5) {
            if (group > 0xFFFFFFFFu)
                return Failed(QStringLiteral("an ASCII85 group is larger than four bytes"));
            for (int s = 24; s >= 0; s -= 8)
                out.append(char(group >> s & 0xFF));
            group = 0;
            count = 0;
        }
    }
    if (count == 1)
        return Failed(QStringLiteral("ASCII85 data ends with a single character"));
    // A last group of count characters stands for count - 1 bytes. It is filled up with the
    // highest digit, 84, because the cut-off digits must not pull the kept bytes down: "5l" has
    // digits 20 and 75, and filled with 84 its top byte is 65, 'A', where filling with 0 would
    // give 64.
    if (count > 1) {
        for (int k = count; k < 5; ++k)
            group = group * 85 + 84;
        if (group > 0xFFFFFFFFu)
            return Failed(QStringLiteral("an ASCII85 group is larger than four bytes"));
        for (int k = 0; k < count - 1; ++k)
            out.append(char(group >> (24 - 8 * k) & 0xFF));
    }
    return Done(out);
}

DecodeResult FromLZW(const QByteArray& data, int earlyChange)
{
    // Each code is a prefix code and a last byte; strings are spelled out backwards.
    struct Entry {
        int prefix;
        char last;
        int length;
    };
    std::vector<Entry> table;
    table.reserve(4096);
    // The entries for 256 and 257 only hold their places, so that the next string entered gets
    // code 258 and an index in the table equals its code.
    const auto reset = [&] {
        table.clear();
        for (int c = 0; c < 256; ++c)
            table.push_back({-1, char(c), 1});
        table.push_back({-1, 0, 0}); // 256 clear
        table.push_back({-1, 0, 0}); // 257 end
    };
    reset();
    QByteArray out;
    int width = 9;
    int previous = -1;
    quint32 buffer = 0;
    int bits = 0;
    qsizetype pos = 0;
    QByteArray spelled;
    // Follows the prefixes from the last byte to the first, filling spelled from its end; the
    // stored length gives the size beforehand, and prefix -1 marks a single byte.
    const auto spell = [&](int code) {
        spelled.resize(table[size_t(code)].length);
        for (int c = code, k = int(spelled.size()) - 1; c >= 0 && k >= 0; --k) {
            spelled[k] = table[size_t(c)].last;
            c = table[size_t(c)].prefix;
        }
    };
    while (true) {
        while (bits < width && pos < data.size()) {
            buffer = buffer << 8 | quint8(data[pos++]);
            bits += 8;
        }
        if (bits < width)
            break; // the data end without an end code: what was decoded stands
        // The unread bits are the lowest ones of buffer. Older bits stay above them until they are
        // shifted out, hence the mask.
        const int code = int(buffer >> (bits - width) & ((1u << width) - 1));
        bits -= width;
        if (code == 256) {
            reset();
            width = 9;
            previous = -1;
            continue;
        }
        if (code == 257)
            break;
        // The first code after a clear has no predecessor to extend, so it must be a plain byte
        // and enters nothing in the table.
        if (previous < 0) {
            if (code > 255)
                return Failed(QStringLiteral("LZW data start with an unknown code"));
            out.append(char(code));
            previous = code;
            continue;
        }
        if (code < int(table.size())) {
            // A code equal to the table size names the string this very step will enter: the
            // previous string plus its own first byte. Codes 97, 258 at the start give "a" and
            // then "aa".
            spell(code);
        } else if (code == int(table.size())) {
            spell(previous);
            spelled.append(spelled[0]);
        } else {
            return Failed(QStringLiteral("LZW data use a code that is not in the table yet"));
        }
        out.append(spelled);
        if (out.size() > MaxDecodedStream)
            return Failed(QStringLiteral("LZW data decode to more than the writer takes"));
        if (table.size() < 4096)
            table.push_back({previous, spelled[0], table[size_t(previous)].length + 1});
        previous = code;
        // The width must change at the same code as in the encoder. With earlyChange 1 it goes
        // from 9 to 10 bits once the table holds 511 entries, with 0 at 512. It stays at 12 when
        // the table is full, until a clear code.
        const int next = int(table.size()) + earlyChange;
        if (next >= (1 << width) && width < 12)
            ++width;
    }
    return Done(out);
}

DecodeResult FromRunLength(const QByteArray& data)
{
    QByteArray out;
    qsizetype i = 0;
    while (i < data.size()) {
        const int n = quint8(data[i++]);
        if (n == 128)
            break;
        if (n < 128) {
            if (i + n + 1 > data.size())
                return Failed(QStringLiteral("run-length data end inside a literal run"));
            out.append(data.constData() + i, n + 1);
            i += n + 1;
        } else {
            if (i >= data.size())
                return Failed(QStringLiteral("run-length data end before a repeated byte"));
            // Lengths 129 to 255 mean 128 down to 2 copies of the next byte.
            out.append(257 - n, data[i++]);
        }
        if (out.size() > MaxDecodedStream)
            return Failed(QStringLiteral("run-length data decode to more than the writer takes"));
    }
    return Done(out);
}

DecodeResult UndoPredictor(const QByteArray& data, int predictor, int colors, int bitsPerComponent,
                           int columns)
{
    if (predictor <= 1)
        return Done(data);
    if (colors < 1 || colors > 32 || columns < 1 || columns > (1 << 24) ||
        (bitsPerComponent != 1 && bitsPerComponent != 2 && bitsPerComponent != 4 &&
         bitsPerComponent != 8 && bitsPerComponent != 16))
        return Failed(QStringLiteral("predictor parameters out of range"));
    const qsizetype rowBytes = (qsizetype(colors) * bitsPerComponent * columns + 7) / 8;
    // The distance to the same sample of the pixel on the left, at least one byte: 3 for 8-bit
    // RGB, 1 for 1-bit gray, where the filters work on whole bytes.
    const int pixelBytes = std::max(1, colors * bitsPerComponent / 8);
    QByteArray out;
    if (predictor == 2) {
        if (bitsPerComponent != 8)
            return Failed(QStringLiteral("TIFF prediction is read for 8-bit samples only"));
        out = data;
        // Going left to right, each byte adds its already restored neighbour, modulo 256. Rows
        // start afresh, and an incomplete last row stays as stored.
        for (qsizetype row = 0; row + rowBytes <= out.size(); row += rowBytes)
            for (qsizetype k = pixelBytes; k < rowBytes; ++k)
                out[row + k] = char(out[row + k] + out[row + k - pixelBytes]);
        return Done(out);
    }
    if (predictor < 10 || predictor > 15)
        return Failed(QStringLiteral("unknown predictor %1").arg(predictor));
    // The row above the first one counts as zeros. Values 10 to 15 are handled alike, since the
    // byte before each row names its filter.
    QByteArray prior(rowBytes, '\0');
    for (qsizetype pos = 0; pos < data.size(); pos += rowBytes + 1) {
        const int type = quint8(data[pos]);
        QByteArray row = data.mid(pos + 1, rowBytes);
        // A last row cut short is filled with zeros, so the loop below can index all of it and the
        // output keeps whole rows.
        row.resize(rowBytes, '\0');
        for (qsizetype k = 0; k < rowBytes; ++k) {
            // a is the byte to the left, already restored in row, b the one above and c the one
            // above left.
            const int a = k >= pixelBytes ? quint8(row[k - pixelBytes]) : 0;
            const int b = quint8(prior[k]);
            const int c = k >= pixelBytes ? quint8(prior[k - pixelBytes]) : 0;
            int add = 0;
            switch (type) {
            case 0:
                break;
            case 1:
                add = a;
                break;
            case 2:
                add = b;
                break;
            case 3:
                add = (a + b) / 2;
                break;
            case 4: {
                // Takes the neighbour nearest to a + b - c, ties going to a, then b. With a = 10,
                // b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is added.
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default:
                return Failed(QStringLiteral("unknown PNG row filter %1").arg(type));
            }
            row[k] = char(quint8(row[k]) + add);
        }
        out.append(row);
        prior = row;
    }
    return Done(out);
}

} // namespace rw::pdf
