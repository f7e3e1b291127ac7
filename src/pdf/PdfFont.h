// PdfFont: one font of a document, as the writer measures it and names it in the file, and
// the byte encodings its text is written in.
#pragma once

#include "pdf/TextSpacing.h"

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
    // The width of each character past U+00FF that the encoding has a byte for, by character
    // (-1 for one it shows as a blank); none for a symbolic font. Any other shows "?".
    std::vector<std::pair<char16_t, int>> beyondWidths;
    // An embedded TrueType font: the letters that the encoding has no byte for but the font
    // file has a glyph for, with their widths, sorted by letter. They are drawn in a supplement
    // (QuirePDF::SupplementCode) and measured here; latin1Widths and beyondWidths have them.
    std::vector<std::pair<char16_t, int>> glyphWidths;
    int descriptorObject = 0; // of a TrueType font written in the open document, else 0
    // A supplement: the same font file under a name of its own, whose codes 1 to 255 (all but
    // the blank) are given to such letters as they are first drawn; the letter of each code in
    // order. Written when the document ends.
    const FontRecord* supplementOf = nullptr;
    std::vector<char16_t> letters;
};

// The width of a letter listed in a font's glyphWidths, or -1.
int GlyphWidth(const FontRecord& font, char16_t letter);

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
    // The characters past U+00FF that have a byte, with it, sorted by character.
    const std::vector<std::pair<char16_t, unsigned char>>& bytesBeyondLatin1() const
    {
        return beyond_;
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
