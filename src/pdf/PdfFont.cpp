#include "pdf/PdfFont.h"

#include "pdf/StandardFontMetrics.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace rw::pdf {

QString EncodingCodePage(int encoding)
{
    if (encoding == 0)
        return QStringLiteral("windows-1252");
    if (encoding == 1)
        return QStringLiteral("macintosh");
    return QStringLiteral("windows-1250");
}

ByteEncoding::ByteEncoding(const QString& codePage)
{
    latin1_.fill(-1);
    const CodePage page(codePage);
    for (int byte = 0; byte < 256; ++byte) {
        const QString letter = page.toUnicode(QByteArray(1, char(byte)));
        if (letter.size() != 1 || letter[0] == QChar::ReplacementCharacter)
            continue;
        const char16_t c = letter[0].unicode();
        if (c < 256)
            latin1_[c] = short(byte);
        else
            beyond_.emplace_back(c, static_cast<unsigned char>(byte));
    }
    std::sort(beyond_.begin(), beyond_.end());
}

int ByteEncoding::byteBeyondLatin1(char16_t c) const
{
    const auto it =
        std::lower_bound(beyond_.begin(), beyond_.end(), std::pair<char16_t, unsigned char>(c, 0));
    return it != beyond_.end() && it->first == c ? it->second : -1;
}

QByteArray ByteEncoding::encode(QStringView text) const
{
    QByteArray out;
    out.reserve(text.size());
    forEachByte(text, [&out](unsigned char byte) { out.append(char(byte)); });
    return out;
}

bool ByteEncoding::canEncode(QStringView text) const
{
    return std::all_of(text.begin(), text.end(),
                       [this](QChar c) { return byteOf(c.unicode()) >= 0; });
}

namespace {

struct StandardFamily {
    const char* name;
    int height;
    int descent;
    bool styled;
    const short* tables[4]; // regular, bold, italic, bold italic
};

const short CourierWidths[256] = {
#define W8 600, 600, 600, 600, 600, 600, 600, 600
#define W64 W8, W8, W8, W8, W8, W8, W8, W8
    W64, W64, W64, W64
#undef W64
#undef W8
};

const StandardFamily Families[] = {
    {"Arial",
     1221,
     -221,
     true,
     {WidthsArialRegular, WidthsArialBold, WidthsArialItalic, WidthsArialBoldItalic}},
    {"TimesNewRoman",
     1107,
     -216,
     true,
     {WidthsTimesNewRomanRegular, WidthsTimesNewRomanBold, WidthsTimesNewRomanItalic,
      WidthsTimesNewRomanBoldItalic}},
    {"CourierNew", 1133, -300, true, {CourierWidths, CourierWidths, CourierWidths, CourierWidths}},
    {"Symbol", 1225, -220, false, {WidthsSymbol, WidthsSymbol, WidthsSymbol, WidthsSymbol}},
    {"ZapfDingbats",
     1221,
     -221,
     false,
     {WidthsZapfDingbats, WidthsZapfDingbats, WidthsZapfDingbats, WidthsZapfDingbats}},
};

} // namespace

void PrepareMeasuring(FontRecord& font, const ByteEncoding& bytes)
{
    for (int c = 0; c < 256; ++c) {
        const int byte = font.symbolic ? c : bytes.byteOf(char16_t(c));
        font.latin1Bytes[size_t(c)] = static_cast<unsigned char>(byte < 0 ? '?' : byte);
        font.latin1Widths[size_t(c)] = font.widths[font.latin1Bytes[size_t(c)]];
    }
    int widest = 0;
    for (const int w : font.widths)
        widest = std::max(widest, std::abs(w));
    font.exactLength = widest > 0 ? (1 << 24) / widest : std::numeric_limits<qsizetype>::max();
}

bool SumLatin1Widths(const FontRecord& font, QStringView text, float* sum, int* spaces)
{
    if (text.size() >= font.exactLength)
        return false;
    // Without a branch a character: whether any lies past U+00FF is told at the end.
    char16_t all = 0;
    int total = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        all |= c;
        total += font.latin1Widths[c & 0xFF];
    }
    if (all >= 256)
        return false;
    *sum = float(total);
    if (spaces) {
        *spaces = int(std::count_if(text.begin(), text.end(), [&font](QChar c) {
            return font.latin1Bytes[c.unicode()] == 32;
        }));
    }
    return true;
}

bool FontShows(const FontRecord& font, const ByteEncoding& bytes, QStringView text)
{
    if (font.symbolic)
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
    return bytes.canEncode(text);
}

namespace {

double Width(const TextSpacing& spacing, float sum, qsizetype count, int spaces)
{
    return float(
        spacing.scaling / 100 *
        (spacing.charSpacing * count + sum * spacing.size / 1000 + spacing.wordSpacing * spaces) /
        spacing.scale);
}

} // namespace

bool MeasureLatin1(const FontRecord& font, QStringView text, const TextSpacing& spacing,
                   double* width)
{
    float sum = 0;
    int spaces = 0;
    // Report text is measured by the million, seldom with a word spacing.
    if (!SumLatin1Widths(font, text, &sum, spacing.wordSpacing != 0 ? &spaces : nullptr))
        return false;
    *width = Width(spacing, sum, text.size(), spaces);
    return true;
}

double MeasureText(const FontRecord& font, const ByteEncoding& bytes, QStringView text,
                   const TextSpacing& spacing)
{
    double width = 0;
    // Nearly all report text lies below U+0100.
    if (MeasureLatin1(font, text, spacing, &width))
        return width;
    float sum = 0;
    int spaces = 0;
    qsizetype count = 0;
    ForEachFontByte(font, bytes, text, [&](unsigned char byte) {
        sum += float(font.widths[byte]);
        spaces += byte == 32;
        ++count;
    });
    return Width(spacing, sum, count, spaces);
}

bool LoadStandardFont(const QString& family, int style, FontRecord& font)
{
    for (const StandardFamily& f : Families) {
        if (family != QLatin1String(f.name))
            continue;
        const int s = f.styled ? (style & 3) : 0;
        font.trueType = false;
        font.height = f.height;
        font.descent = f.descent;
        for (int c = 0; c < 256; ++c)
            font.widths[c] = f.tables[s][c];
        static const char* const endings[] = {"", ",Bold", ",Italic", ",BoldItalic"};
        font.baseFont = QByteArray(f.name) + endings[s];
        font.key = QString::fromLatin1(font.baseFont).toUpper();
        font.symbolic = !f.styled;
        return true;
    }
    return false;
}

} // namespace rw::pdf
