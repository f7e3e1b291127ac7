// TrueTypeFont: what the writer reads from a TrueType font file to measure, describe and embed
// it. Every offset and size is checked against the file: a damaged file gives the metrics that
// could be read and a message, never a read outside the data.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace rw::pdf {

struct TrueTypeMetrics {
    std::array<int, 256> widths{}; // thousandths of the font size, by byte code
    int ascent = 0, descent = 0;   // thousandths; descent negative
    int avgWidth = 0, maxWidth = 0, missingWidth = 0;
    int weight = 0;
    double italicAngle = 0;
    bool fixedPitch = false;
    bool symbolic = false;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString fullName; // blanks removed
    // Every character from the blank to U+FFFD the Windows Unicode map has a glyph for, with
    // its width in thousandths, sorted by character; none for a symbol font.
    std::vector<std::pair<char16_t, int>> unicodeWidths;
    // Empty when every table read cleanly; else what was wrong first.
    QString problem;

    int flags() const
    {
        return (symbolic ? 4 : 32) + (fixedPitch ? 1 : 0) + (italicAngle != 0 ? 64 : 0);
    }
    // The descriptor entries after /FontName.
    QByteArray descriptorText() const;
};

// encoding: 0 WinAnsi, 1 MacRoman, other Central European: the byte codes are mapped to Unicode
// through it before the character map is consulted. A symbol font (Windows cmap encoding 0)
// maps byte c to its code F000 + c.
TrueTypeMetrics ReadTrueTypeMetrics(const QByteArray& file, int encoding);

} // namespace rw::pdf
