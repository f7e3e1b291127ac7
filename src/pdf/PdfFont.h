// PdfFont: one font of a document, as the writer measures it and names it in the file, and
// the byte encodings its text is written in.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace rw::pdf {

struct FontRecord {
    QString key; // upper-case name SetFont finds it by
    bool trueType = false;
    QByteArray baseFont;           // written after /BaseFont and /FontName
    std::array<int, 256> widths{}; // thousandths of the font size, by byte code
    int height = 0;                // line height, thousandths of the font size
    int descent = 0;               // negative below the baseline
    int encoding = 0;              // 0 WinAnsi, 1 MacRoman, other: Central European
    bool symbolic = false;         // Symbol, ZapfDingbats or a symbol TrueType font: bytes as given
    QByteArray resourceName;       // the name in /Font resources and Tf
    bool written = false;          // its objects are in the open document
    // For measuring, filled by PrepareMeasuring: the byte that shows each of U+0000 to U+00FF,
    // and the length below which a text's widths add up below 2^24 in any order.
    std::array<unsigned char, 256> latin1Bytes{};
    std::array<int, 256> latin1Widths{};         // the width of that byte
    std::array<unsigned char, 256> latin1Lost{}; // 1 where the font has no byte for it
    qsizetype exactLength = 0;
};

// The code page whose bytes a font of that encoding shows: windows-1252, macintosh or
// windows-1250.
QString EncodingCodePage(int encoding);

// The letters of a single-byte encoding by byte and its bytes by letter, read once from its
// code page: the writer converts every text it measures and draws through one of these instead
// of opening a converter each time.
class ByteEncoding {
public:
    explicit ByteEncoding(const QString& codePage);

    // The byte that shows c, or -1 when the code page has none.
    int byteOf(char16_t c) const { return c < 256 ? latin1_[c] : byteBeyondLatin1(c); }
    // Calls visit with the byte of each character of text in turn; a character without one
    // (a letter beyond the BMP counts as one) gives "?", as the Windows conversions do.
    template <typename Visit> void forEachByte(QStringView text, Visit&& visit) const
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            const int byte = byteOf(text[i].unicode());
            visit(static_cast<unsigned char>(byte < 0 ? '?' : byte));
        }
    }
    QByteArray encode(QStringView text) const;
    bool canEncode(QStringView text) const;

private:
    int byteBeyondLatin1(char16_t c) const;

    std::array<short, 256> latin1_; // the byte of each of U+0000 to U+00FF, or -1
    std::vector<std::pair<char16_t, unsigned char>> beyond_; // letters past U+00FF, sorted
};

// Fills the font's measuring tables once its widths, encoding (through bytes) and symbolic
// flag are set: a symbolic font shows the low byte of a character, another one its byte in
// the encoding ("?" where there is none).
void PrepareMeasuring(FontRecord& font, const ByteEncoding& bytes);

// The widths of a text of characters below U+0100 added up, and its blanks counted, when the
// sum is exact in single precision whatever the order (each partial sum below 2^24): what
// adding the widths of its bytes one by one gives. False for any other text. Blanks are
// counted only where spaces is given.
bool SumLatin1Widths(const FontRecord& font, QStringView text, float* sum, int* spaces);

// Calls visit with each byte that font shows text in: a symbolic font's bytes are the low
// bytes of the characters, another font's come through its encoding.
template <typename Visit>
void ForEachFontByte(const FontRecord& font, const ByteEncoding& bytes, QStringView text,
                     Visit&& visit)
{
    if (font.symbolic) {
        for (QChar c : text)
            visit(static_cast<unsigned char>(c.unicode() < 256 ? c.unicode() : '?'));
    } else {
        bytes.forEachByte(text, visit);
    }
}

// Writes the bytes that font shows text in to out, which has room for text.size(), and gives
// how many there are (a letter beyond the BMP is one). Without a font, the low byte of each
// character below U+0100 and "?" for any other.
qsizetype EncodeText(const FontRecord* font, const ByteEncoding& bytes, QStringView text,
                     char* out);

// Whether font shows every character of text: a symbolic font those below U+0100, another
// font those its encoding (bytes) has a byte for.
bool FontShows(const FontRecord& font, const ByteEncoding& bytes, QStringView text);

// The text state a line is measured in: the font size and spacings in points, the horizontal
// scaling in percent, and the points of a user unit.
struct TextSpacing {
    double size = 0;
    double charSpacing = 0, wordSpacing = 0;
    double scaling = 100;
    double scale = 1;
};

// Whether text at that spacing has no extra spacing, scaling or unit, as report text has.
inline bool IsPlainSpacing(const TextSpacing& spacing)
{
    return spacing.charSpacing == 0 && spacing.wordSpacing == 0 && spacing.scaling == 100 &&
           spacing.scale == 1;
}

// How long a text is whose widths add up to sum (thousandths of the size), of count characters
// and spaces blanks, at that spacing, in user units: the one formula every measurement ends in.
// plain: IsPlainSpacing(spacing), for a caller that keeps it while the spacing stays.
inline double WidthOfSum(const TextSpacing& spacing, bool plain, float sum, qsizetype count,
                         int spaces)
{
    // Plain spacing gives the same value without the steps that leave it as it is (a product
    // with 1, sums with 0).
    if (plain)
        return float(sum * spacing.size / 1000);
    return float(
        spacing.scaling / 100 *
        (spacing.charSpacing * count + sum * spacing.size / 1000 + spacing.wordSpacing * spaces) /
        spacing.scale);
}

inline double WidthOfSum(const TextSpacing& spacing, float sum, qsizetype count, int spaces)
{
    return WidthOfSum(spacing, IsPlainSpacing(spacing), sum, count, spaces);
}
// How long a text of characters below U+0100 is in font at that spacing, in user units: what
// MeasureText gives. False, with nothing measured, for any other text.
bool MeasureLatin1(const FontRecord& font, QStringView text, const TextSpacing& spacing,
                   double* width);
// MeasureLatin1 that also writes the bytes the font shows the text in to out (room for
// text.size()), and tells in *shown whether the font has a byte for every character; in the
// same pass over the text.
bool EncodeLatin1(const FontRecord& font, QStringView text, const TextSpacing& spacing, char* out,
                  double* width, bool* shown);
// How long text is in font at that spacing, in user units (bytes: the font's encoding).
double MeasureText(const FontRecord& font, const ByteEncoding& bytes, QStringView text,
                   const TextSpacing& spacing);
// MeasureText of a text that MeasureLatin1 refuses, without trying that first.
double MeasureBeyondLatin1(const FontRecord& font, const ByteEncoding& bytes, QStringView text,
                           const TextSpacing& spacing);
// How long text already in the font's bytes is at that spacing: what MeasureText gives for the
// text they came from.
double MeasureBytes(const FontRecord& font, QByteArrayView text, const TextSpacing& spacing);

// The built-in typefaces: family "Arial", "TimesNewRoman", "CourierNew", "Symbol" or
// "ZapfDingbats"; style bits 1 bold and 2 italic. Fills widths, height, descent, base font and
// key; false for another family.
bool LoadStandardFont(const QString& family, int style, FontRecord& font);

} // namespace rw::pdf
