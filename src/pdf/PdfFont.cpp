/*
 * Turns text into the bytes of single-byte fonts and adds up their widths. LoadStandardFont fills
 * a font's basic data, PrepareMeasuring derives lookup tables from it, and the measuring and
 * encoding functions read those tables, so it has to run again whenever the widths, the symbolic
 * flag or glyphWidths change. Short texts below U+0100 go through one table-driven pass; others
 * fall back to MeasureBeyondLatin1, and from there to a byte-by-byte sum in single precision when
 * they are too long. The paths are meant to agree to the last bit, so a change to one needs the
 * same change in the others.
 */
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
    // The loop below sets only the letters that some byte decodes to, so -1 has to be there first.
    // In windows-1252, byte 0x80 is the euro sign U+20AC: it goes to beyond_, and latin1_[0x80]
    // stays -1.
    latin1_.fill(-1);
    const CodePage page(codePage);
    for (int byte = 0; byte < 256; ++byte) {
        const QString letter = page.toUnicode(QByteArray(1, char(byte)));
        // A byte that decodes to nothing, to several units or to the replacement character gets no
        // entry, so no letter is ever encoded to it.
        if (letter.size() != 1 || letter[0] == QChar::ReplacementCharacter)
            continue;
        const char16_t c = letter[0].unicode();
        // If two bytes decode to the same letter below U+0100, the higher byte wins; past U+00FF
        // both pairs are kept and the lookup finds the lower one.
        if (c < 256)
            latin1_[c] = short(byte);
        else
            beyond_.emplace_back(c, static_cast<unsigned char>(byte));
    }
    // byteBeyondLatin1 searches by halves and depends on this order: by letter, then by byte.
    std::sort(beyond_.begin(), beyond_.end());
}

int ByteEncoding::byteBeyondLatin1(char16_t c) const
{
    // Byte 0 makes this the smallest possible pair for c, so the search lands on the first entry
    // for c or, if there is none, on a later letter or the end, which the test below turns into
    // -1.
    const auto it =
        std::lower_bound(beyond_.begin(), beyond_.end(), std::pair<char16_t, unsigned char>(c, 0));
    return it != beyond_.end() && it->first == c ? it->second : -1;
}

QByteArray ByteEncoding::encode(QStringView text) const
{
    QByteArray out;
    // An upper bound: each UTF-16 unit gives at most one byte, and a surrogate pair gives one for
    // its two units.
    out.reserve(text.size());
    forEachByte(text, [&out](unsigned char byte) { out.append(char(byte)); });
    return out;
}

// Looks up each UTF-16 unit by itself, without joining surrogate pairs. Empty text gives true.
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
    // Indexed by the style bits (1 bold, 2 italic), in the same order as the name endings in
    // LoadStandardFont.
    const short* tables[4]; // regular, bold, italic, bold italic
};

// Four times 64 equal widths, one for each byte; all four styles share the table.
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
        // A symbolic font takes the character code itself as the byte, so it never has a lost
        // character here.
        const int byte = font.symbolic ? c : bytes.byteOf(char16_t(c));
        font.latin1Bytes[size_t(c)] = static_cast<unsigned char>(byte < 0 ? '?' : byte);
        font.latin1Widths[size_t(c)] = font.widths[font.latin1Bytes[size_t(c)]];
        // Stays 1 even for a letter that gets a supplement width below: the font's own encoding
        // still has no byte for it.
        font.latin1Lost[size_t(c)] = byte < 0;
        // a letter drawn in a supplement has its own width
        if (byte < 0 && !font.glyphWidths.empty() && GlyphWidth(font, char16_t(c)) >= 0)
            font.latin1Widths[size_t(c)] = GlyphWidth(font, char16_t(c));
    }
    // Makes a second call on the same font replace the entries instead of doubling them.
    font.beyondWidths.clear();
    if (!font.symbolic) {
        for (const auto& [c, byte] : bytes.bytesBeyondLatin1())
            font.beyondWidths.emplace_back(c, byte == 32 ? -1 : font.widths[byte]);
        // Letters below U+0100 already have their width in latin1Widths.
        for (const auto& glyph : font.glyphWidths)
            if (glyph.first >= 256)
                font.beyondWidths.push_back(glyph);
        std::sort(font.beyondWidths.begin(), font.beyondWidths.end());
    }
    int widest = 0;
    // Negative widths count by size, since they too can carry a partial sum away from zero.
    for (const int w : font.widths)
        widest = std::max(widest, std::abs(w));
    // Single precision holds every whole number up to 2^24. With a widest byte of 1000 this gives
    // 16777, and the longest text accepted, 16776 characters, adds up to at most 16776000, below
    // 16777216. Widths that are all zero need no limit, and the test also avoids dividing by zero.
    font.exactLength = widest > 0 ? (1 << 24) / widest : std::numeric_limits<qsizetype>::max();
}

int GlyphWidth(const FontRecord& font, char16_t letter)
{
    const auto it = std::lower_bound(font.glyphWidths.begin(), font.glyphWidths.end(), letter,
                                     [](const auto& entry, char16_t c) { return entry.first < c; });
    return it != font.glyphWidths.end() && it->first == letter ? it->second : -1;
}

namespace {

// The one pass over a text below U+0100 that measuring and drawing make: the widths added up
// in an int (exact below exactLength), and, when it encodes, the bytes written to out and
// the characters without one counted in lost. Without a branch a character: whether any lies
// past U+00FF is told at the end.
template <bool Encode>
bool Latin1Pass(const FontRecord& font, QStringView text, int* total, char* out, int* lost)
{
    // Also refuses every text while exactLength is still 0, that is, before PrepareMeasuring has
    // run.
    if (text.size() >= font.exactLength)
        return false;
    char16_t all = 0;
    int sum = 0, missing = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The bits of all characters collect here, so the result reaches 256 exactly when some
        // character does. Until then the mask may read a wrong entry: U+0141 counts as U+0041, and
        // the sum is thrown away at the end.
        all |= c;
        sum += font.latin1Widths[c & 0xFF];
        if constexpr (Encode) {
            out[i] = char(font.latin1Bytes[c & 0xFF]);
            missing += font.latin1Lost[c & 0xFF];
        }
    }
    if (all >= 256)
        return false;
    *total = sum;
    if constexpr (Encode)
        *lost = missing;
    return true;
}

// Indexes the table without a mask, so it may only be called once Latin1Pass has accepted the
// text. It counts by byte, so any character shown by byte 32 is a blank.
int CountLatin1Blanks(const FontRecord& font, QStringView text)
{
    return int(std::count_if(text.begin(), text.end(),
                             [&font](QChar c) { return font.latin1Bytes[c.unicode()] == 32; }));
}

} // namespace

bool SumLatin1Widths(const FontRecord& font, QStringView text, float* sum, int* spaces)
{
    int total = 0;
    if (!Latin1Pass<false>(font, text, &total, nullptr, nullptr))
        return false;
    *sum = float(total);
    if (spaces)
        *spaces = CountLatin1Blanks(font, text);
    return true;
}

qsizetype EncodeText(const FontRecord* font, const ByteEncoding& bytes, QStringView text, char* out)
{
    char* end = out;
    const auto put = [&end](unsigned char byte) { *end++ = char(byte); };
    if (font) {
        ForEachFontByte(*font, bytes, text, put);
    } else {
        for (QChar c : text)
            put(static_cast<unsigned char>(c.unicode() < 256 ? c.unicode() : '?'));
    }
    return end - out;
}

// Letters drawn in a supplement do not count as shown, since only the encoding is asked. Empty
// text gives true.
bool FontShows(const FontRecord& font, const ByteEncoding& bytes, QStringView text)
{
    if (font.symbolic)
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
    return bytes.canEncode(text);
}

namespace {

// The widths of a text's bytes added up one by one, and its blanks counted.
template <typename ForEach>
double ByteLoopWidth(const FontRecord& font, const TextSpacing& spacing, ForEach&& forEachByte)
{
    // Deliberately single precision: below exactLength it equals the integer sums, and past it the
    // rounding depends on the order of adding.
    float sum = 0;
    int spaces = 0;
    qsizetype count = 0;
    forEachByte([&](unsigned char byte) {
        sum += float(font.widths[byte]);
        spaces += byte == 32;
        ++count;
    });
    return WidthOfSum(spacing, sum, count, spaces);
}

} // namespace

bool MeasureLatin1(const FontRecord& font, QStringView text, const TextSpacing& spacing,
                   double* width)
{
    int total = 0;
    if (!Latin1Pass<false>(font, text, &total, nullptr, nullptr))
        return false;
    // Report text is measured by the million, seldom with a word spacing.
    const int spaces = spacing.wordSpacing != 0 ? CountLatin1Blanks(font, text) : 0;
    *width = WidthOfSum(spacing, float(total), text.size(), spaces);
    return true;
}

// On false, width and shown are untouched, but out may already hold bytes of wrongly masked
// characters, so the caller has to encode the text anew.
bool EncodeLatin1(const FontRecord& font, QStringView text, const TextSpacing& spacing, char* out,
                  double* width, bool* shown)
{
    int total = 0, lost = 0;
    if (!Latin1Pass<true>(font, text, &total, out, &lost))
        return false;
    const int spaces = spacing.wordSpacing != 0 ? CountLatin1Blanks(font, text) : 0;
    *width = WidthOfSum(spacing, float(total), text.size(), spaces);
    *shown = lost == 0;
    return true;
}

double MeasureText(const FontRecord& font, const ByteEncoding& bytes, QStringView text,
                   const TextSpacing& spacing)
{
    double width = 0;
    // Nearly all report text lies below U+0100.
    if (MeasureLatin1(font, text, spacing, &width))
        return width;
    return MeasureBeyondLatin1(font, bytes, text, spacing);
}

// Below the exact length the widths add up in an int as they do one by one in single
// precision (every partial sum below 2^24), and a character below U+0100 has its byte and
// width in the font's Latin-1 tables: only the others are looked up in the encoding.
double MeasureBeyondLatin1(const FontRecord& font, const ByteEncoding& bytes, QStringView text,
                           const TextSpacing& spacing)
{
    if (text.size() >= font.exactLength)
        return ByteLoopWidth(font, spacing,
                             [&](auto&& visit) { ForEachFontByte(font, bytes, text, visit); });
    int sum = 0;
    int spaces = 0;
    qsizetype count = 0;
    // The width is passed apart from the byte because a supplement letter's width is not the one
    // in widths.
    const auto add = [&](unsigned char byte, int width) {
        sum += width;
        spaces += byte == 32;
        ++count;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 256) {
            add(font.latin1Bytes[c], font.latin1Widths[c]);
            continue;
        }
        // as ForEachFontByte gives them: a symbolic font shows "?", another font the byte of
        // its encoding, a letter beyond the BMP as one
        int byte = '?';
        if (!font.symbolic) {
            // Leaves i on the low half, which is then looked up for the pair. An "A" followed by
            // one such letter has size 3 but count 2, which is why count and not text.size() goes
            // to WidthOfSum.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            byte = bytes.byteOf(text[i].unicode());
            if (byte < 0 && !font.glyphWidths.empty()) {
                const int width = GlyphWidth(font, text[i].unicode());
                if (width >= 0) { // drawn in a supplement, never as a blank
                    add(0, width);
                    continue;
                }
            }
            if (byte < 0)
                byte = '?';
        }
        add(static_cast<unsigned char>(byte), font.widths[size_t(byte)]);
    }
    return WidthOfSum(spacing, float(sum), count, spaces);
}

double MeasureBytes(const FontRecord& font, QByteArrayView text, const TextSpacing& spacing)
{
    return ByteLoopWidth(font, spacing, [&](auto&& visit) {
        for (const char byte : text)
            visit(static_cast<unsigned char>(byte));
    });
}

bool LoadStandardFont(const QString& family, int style, FontRecord& font)
{
    for (const StandardFamily& f : Families) {
        if (family != QLatin1String(f.name))
            continue;
        // Other style bits are dropped: 7 on Arial gives 3, "Arial,BoldItalic". Symbol and
        // ZapfDingbats ignore style altogether.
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
    // The name has to match exactly, case included; otherwise font is left as it was.
    return false;
}

} // namespace rw::pdf
