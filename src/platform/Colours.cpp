/*
 * Takes packed colour values apart into red, green and blue and puts them together again. The text
 * and QColor conversions go through the same small channel helpers, so the byte order has one
 * home, while BlendColors works on the three bytes directly. The functions keep no state.
 */
#include "platform/Colours.h"

#include <QColor>
#include <QtGlobal>

#include <cmath>

namespace rw {

namespace {

int redOf(ColourValue c)
{
    return static_cast<int>(c & 0xFF);
}
int greenOf(ColourValue c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
int blueOf(ColourValue c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

ColourValue fromParts(int red, int green, int blue)
{
    // Nothing is masked here: each part must lie in 0 to 255, or it would spill into the next
    // channel. Two hexadecimal digits and QColor's channels stay within that.
    return static_cast<ColourValue>(red) | static_cast<ColourValue>(green) << 8 |
           static_cast<ColourValue>(blue) << 16;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A two-character part read like a hexadecimal literal: digits up to the first other character.
int hexPart(const QString& text, qsizetype from)
{
    // Stays 0 when from lies past the end, so a short text needs no check by the caller.
    int value = 0;
    for (qsizetype i = from; i < from + 2 && i < text.size(); ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString HexColor(std::int64_t colour)
{
    // Masking comes first, so -1 gives "#FFFFFF" and 0x80000005 gives "#050000".
    const auto c = static_cast<ColourValue>(colour & 0xFFFFFF);
    return QStringLiteral("#%1%2%3")
        .arg(redOf(c), 2, 16, QLatin1Char('0'))
        .arg(greenOf(c), 2, 16, QLatin1Char('0'))
        .arg(blueOf(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

ColourValue RGBColor(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    // The parts sit at fixed places, so a bad character spoils its own pair and does not shift the
    // others: "#1Z8000" gives red 1, green 128, blue 0.
    return fromParts(hexPart(digits, 0), hexPart(digits, 2), hexPart(digits, 4));
}

QColor ColourToQColor(ColourValue colour)
{
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

ColourValue ColourFromQColor(const QColor& colour)
{
    // The alpha of the QColor is not carried over.
    return fromParts(colour.red(), colour.green(), colour.blue());
}

ColourValue BlendColors(ColourValue a, ColourValue b, int p)
{
    p = qBound(0, p, 100);
    ColourValue out = 0;
    for (int shift : {16, 8, 0}) {
        const float x = float((a >> shift) & 0xFF);
        const float y = float((b >> shift) & 0xFF);
        const float mixed = x * float(100 - p) / 100.0f + y * float(p) / 100.0f;
        // Black and white at 50 per cent give 127.5 a channel, which rounds to the even 128.
        out |= ColourValue(std::nearbyint(mixed)) << shift;
    }
    return out;
}

} // namespace rw
