#include "pdf/PdfFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace rw::pdf {

float Round3(float value)
{
    const float magnitude = std::fabs(value);
    const float t = magnitude * 1000.0f + 0.5f;
    // Below 2^23 a float has a fraction to drop; from there on it is a whole number.
    const float whole = t < 8388608.0f ? float(static_cast<int32_t>(t)) : t;
    const float r = whole * 0.001f;
    return value < 0 ? -r : r;
}

QByteArray FmtNum(double value)
{
    QByteArray out;
    AppendNum(out, value);
    return out;
}

namespace {

// A number given in units of 10^-decimals (at most 6), its trailing zeros left off; 0 for none.
char* WriteUnits(char* out, long long units, int decimals)
{
    if (units == 0) {
        *out = '0';
        return out + 1;
    }
    char* end = out;
    if (units < 0)
        *end++ = '-';
    static constexpr long long Scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const long long scale = Scales[decimals];
    const long long magnitude = units < 0 ? -units : units;
    end = std::to_chars(end, end + 20, magnitude / scale).ptr;
    long long fraction = magnitude % scale;
    if (fraction != 0) {
        *end++ = '.';
        int digits = decimals;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (int i = digits - 1; i >= 0; --i) {
            end[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        end += digits;
    }
    return end;
}

// WriteUnits of thousandths (at most 10^7 in magnitude) with three decimals, in 32 bits: a page
// spells its positions by the thousand.
char* WriteThousandthUnits(char* out, long long thousandths)
{
    if (thousandths == 0) {
        *out = '0';
        return out + 1;
    }
    if (thousandths < 0)
        *out++ = '-';
    const auto magnitude = static_cast<uint32_t>(thousandths < 0 ? -thousandths : thousandths);
    out = std::to_chars(out, out + 10, magnitude / 1000).ptr;
    const uint32_t fraction = magnitude % 1000;
    if (fraction != 0) {
        const uint32_t tens = fraction % 100;
        *out++ = '.';
        *out++ = char('0' + fraction / 100);
        if (tens != 0) {
            *out++ = char('0' + tens / 10);
            if (tens % 10 != 0)
                *out++ = char('0' + tens % 10);
        }
    }
    return out;
}

// A number below 10,000 with its three decimals, the trailing zeros left off: what to_chars
// writes for it, from integers. r holds a float, so r * 1000 is exact, and an exact half
// goes to the even neighbour as to_chars rounds it.
char* WriteThousandths(char* out, double r)
{
    const double scaled = r * 1000; // below 10^7: the floor by integers is exact
    long long thousandths = static_cast<long long>(scaled);
    if (double(thousandths) > scaled)
        --thousandths;
    const double fraction = scaled - double(thousandths);
    if (fraction > 0.5 || (fraction == 0.5 && (thousandths & 1) != 0))
        ++thousandths;
    return WriteThousandthUnits(out, thousandths);
}

} // namespace

void AppendNum(QByteArray& out, double value)
{
    char text[MaxNumChars];
    out.append(text, WriteNum(text, value) - text);
}

namespace {

// value with decimals digits after the point, without trailing zeros, and 0 for -0.
char* WriteFixed(char* out, double value, int decimals)
{
    // to_chars ignores the locale: the decimal point is always ".".
    char* end =
        std::to_chars(out, out + MaxNumChars, value, std::chars_format::fixed, decimals).ptr;
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    if (end - out == 2 && out[0] == '-' && out[1] == '0') {
        *out = '0';
        return out + 1;
    }
    return end;
}

} // namespace

char* WriteNum(char* out, double value)
{
    // Beyond single precision (as damaged input can ask for) there is no number to write.
    if (!std::isfinite(float(value))) {
        *out = '0';
        return out + 1;
    }
    double r = Round3(float(value));
    if (!std::isfinite(r)) // rounding overflows where no decimal is left to round
        r = float(value);
    const double magnitude = std::fabs(r);
    if (magnitude < 10000)
        return WriteThousandths(out, r);
    int intDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    const int decimals = std::max(0, std::min(3, 7 - intDigits));
    return WriteFixed(out, r, decimals);
}

// The millionths of a value below 10^6 in magnitude are its product by 10^6 rounded, off the
// exact decimal by far less than a hundredth: unless that product lies within a hundredth of a
// half, rounding it gives the digits to_chars gives.
char* WriteFine(char* out, double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e9)
        return WriteNum(out, value);
    const double millionths = std::fabs(value) * 1e6;
    if (millionths < 1e12) {
        const double whole = std::floor(millionths);
        const double fraction = millionths - whole;
        if (std::fabs(fraction - 0.5) > 0.01) {
            const auto units = static_cast<long long>(whole) + (fraction > 0.5 ? 1 : 0);
            return WriteUnits(out, value < 0 ? -units : units, 6);
        }
    }
    return WriteFixed(out, value, 6);
}

QByteArray EscapeText(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 8);
    AppendEscaped(out, bytes);
    return out;
}

void AppendEscaped(QByteArray& out, const QByteArray& bytes)
{
    RoomWriter room(out, 2 * bytes.size()); // a byte becomes at most two
    for (char c : bytes)
        room.escaped(c);
}

namespace {

bool IsNameDelimiter(char c)
{
    switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
    case '#':
        return true;
    default:
        return false;
    }
}

} // namespace

void AppendPdfNameBytes(QByteArray& out, QByteArrayView bytes)
{
    RoomWriter room(out, 3 * bytes.size()); // a byte becomes at most #xx
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u > 32 && u < 127 && !IsNameDelimiter(c)) {
            room.put(c);
        } else {
            static constexpr char Digits[] = "0123456789ABCDEF";
            room.put('#');
            room.put(Digits[u >> 4]);
            room.put(Digits[u & 15]);
        }
    }
}

void AppendPdfName(QByteArray& out, QStringView name)
{
    // Most names (every reference link's) are short and ASCII: their UTF-8 is their letters.
    constexpr qsizetype Short = 64;
    if (name.size() <= Short &&
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        char ascii[Short];
        std::transform(name.begin(), name.end(), ascii, [](QChar c) { return char(c.unicode()); });
        AppendPdfNameBytes(out, QByteArrayView(ascii, name.size()));
        return;
    }
    AppendPdfNameBytes(out, name.toUtf8());
}

QByteArray PdfName(const QString& name)
{
    QByteArray out;
    AppendPdfName(out, name);
    return out;
}

double LeadingNumber(const QString& text)
{
    qsizetype end = 0;
    const QString t = text.trimmed();
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-')))
        ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.')))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0;
}

namespace {

// The zone offset of a local time in minutes east of UTC.
int OffsetMinutes(const QDateTime& local)
{
    return local.offsetFromUtc() / 60;
}

} // namespace

QByteArray PdfDate(const QDateTime& local)
{
    QByteArray out = "D:" + local.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const int offset = OffsetMinutes(local);
    if (offset == 0)
        return out + "Z";
    const int a = std::abs(offset);
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d'%02d'", offset < 0 ? '-' : '+', a / 60, a % 60);
    return out + zone;
}

QString IsoDate(const QDateTime& local)
{
    const int offset = OffsetMinutes(local);
    const QString base = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (offset == 0)
        return base + QLatin1Char('Z');
    const int a = std::abs(offset);
    return base + QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', a / 60, a % 60);
}

QByteArray ToUnicodeMap(int codeBytes, const std::vector<std::pair<quint32, QString>>& codes)
{
    const auto hex = [](quint32 value, int digits) {
        return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
    };
    const QByteArray lowest = hex(0, 2 * codeBytes), highest(2 * codeBytes, 'F');
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<" +
                     lowest + "> <" + highest + ">\nendcodespacerange\n";
    for (size_t first = 0; first < codes.size(); first += 100) {
        const size_t end = std::min(codes.size(), first + 100);
        map += QByteArray::number(qulonglong(end - first)) + " beginbfchar\n";
        for (size_t i = first; i < end; ++i) {
            map += "<" + hex(codes[i].first, 2 * codeBytes) + "> <";
            for (const QChar c : codes[i].second)
                map += hex(c.unicode(), 4);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

} // namespace rw::pdf
