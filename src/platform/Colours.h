// Colours: the program's colour value (red in the low byte, green in the second, blue in the
// third; the high byte 0 for a plain colour) and its conversions to the "#RRGGBB" text that the
// HTML writers, chart boxes and colour options use, and to Qt's QColor.
#pragma once

#include <QString>

#include <cstdint>

class QColor;

namespace rw {

using ColourValue = std::uint32_t;

// Light cyan (red 192, green 255, blue 255) that a picture button takes while the mouse is
// over it.
inline constexpr ColourValue ButtonHoverColor = 0xFFFFC0;

// "#RRGGBB" in upper case. Only the low 24 bits count: a negative number is taken as its
// two's complement, and a system colour code (high byte 0x80) gives the text of its low bits.
QString HexColor(std::int64_t colour);

// The colour value of a "#RRGGBB" text. Every "#" is dropped; each pair of characters is read
// as a hexadecimal number up to its first non-digit, a missing or empty part counting 0, so
// "#FF" is pure red and "1Z" reads as 1. Lower-case digits are accepted.
ColourValue RGBColor(const QString& text);

// a blended with b, p per cent of b (p clamped to 0-100): each channel a x (100 - p) / 100 +
// b x p / 100 in single precision, rounded to the whole number, halves to the even one.
ColourValue BlendColors(ColourValue a, ColourValue b, int p);

QColor ColourToQColor(ColourValue colour);
ColourValue ColourFromQColor(const QColor& colour);

} // namespace rw
