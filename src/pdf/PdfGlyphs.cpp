// Text drawn by glyph number in fonts the caller laid it out in (pdf/GlyphFont.h).
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"

#include <cmath>

namespace rw::pdf {

int QuirePDF::AddGlyphFont(const FontTables& tables)
{
    auto font = std::make_unique<GlyphFont>(tables);
    if (!font->valid()) {
        SetError(QStringLiteral("AddGlyphFont"), 481, font->problem(), {});
        return -1;
    }
    const QByteArray name = "_GF" + QByteArray::number(qsizetype(glyphFonts_.size()) + 1);
    glyphFonts_.push_back({std::move(font), name});
    return int(glyphFonts_.size()) - 1;
}

namespace {

// What a run shows, for readers that extract text: UTF-16 with its byte-order mark, in hex.
QByteArray ActualText(QStringView text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    return hex + ">";
}

} // namespace

void QuirePDF::NoteGlyphLetters(int font, quint32 glyph, QStringView Letters)
{
    if (font >= 0 && size_t(font) < glyphFonts_.size())
        glyphFonts_[size_t(font)].font->use(glyph, Letters);
}

void QuirePDF::BeginActualText(QStringView Text)
{
    OutContent("/Span << /ActualText " + ActualText(Text) + " >> BDC");
}

void QuirePDF::EndActualText()
{
    OutContent("EMC");
}

namespace {

// The glyphs as a text-showing array: "[(" codes, with the adjustments between them, ")] TJ".
// The pen moves by each glyph's width; where the caller placed a glyph elsewhere (kerning,
// marks, rounding) the difference goes between the strings, in thousandths of the size.
void WriteShown(RoomWriter& out, GlyphFont& face, double Size, double scale,
                std::span<const quint32> glyphs, std::span<const double> Offsets,
                QStringView Letters)
{
    out.put("[(");
    const bool lettered = Letters.size() == qsizetype(glyphs.size());
    double pen = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const double at = i < Offsets.size() ? Offsets[i] * scale : pen;
        // In thousandths of the size, to a millionth: glyphs that the caller placed at one
        // point (a mark and the letter after it) stay in the order they were drawn.
        const double off = (pen - at) * 1000 / Size;
        const double adjust = std::abs(off) < 0.0000005 ? 0 : std::round(off * 1000000) / 1000000;
        if (adjust != 0) {
            out.put(") ");
            out.fine(adjust);
            out.put(" (");
            pen -= adjust * Size / 1000;
        }
        const quint32 g = glyphs[i];
        out.escaped(char(g >> 8 & 0xFF));
        out.escaped(char(g & 0xFF));
        face.use(g, lettered ? Letters.sliced(qsizetype(i), 1) : QStringView());
        pen += face.width(g) * Size / 1000;
    }
    out.put(")] TJ");
}

// Each glyph takes at most four characters escaped, and an adjustment before it.
qsizetype ShownRoom(size_t glyphs)
{
    return 8 + qsizetype(glyphs) * (8 + MaxNumChars);
}

} // namespace

bool QuirePDF::CanDrawGlyphs(int font, double Size) const
{
    return Size > 0 && font >= 0 && size_t(font) < glyphFonts_.size();
}

// The text object's start: its font, size and place; the page runs down, the glyphs up.
void QuirePDF::StartGlyphs(RoomWriter& out, int font, double Size, double X, double Y)
{
    out.put("\rBT\r/");
    out.put(glyphFonts_[size_t(font)].resourceName);
    out.put(' ');
    out.num(Size);
    out.put(" Tf\r1 0 0 -1 ");
    out.fine(X * scale_);
    out.put(' ');
    out.fine(Y * scale_);
    out.put(" Tm\r");
}

qsizetype QuirePDF::GlyphsStartRoom(int font) const
{
    return 32 + 3 * MaxNumChars + glyphFonts_[size_t(font)].resourceName.size();
}

void QuirePDF::DrawGlyphs(int font, double Size, double X, double Y,
                          std::span<const quint32> glyphs, std::span<const double> Offsets,
                          QStringView Letters)
{
    QByteArray* content = ContentBuffer();
    if (!content || glyphs.empty() || !CanDrawGlyphs(font, Size))
        return;
    RoomWriter out(*content, GlyphsStartRoom(font) + ShownRoom(glyphs.size()));
    StartGlyphs(out, font, Size, X, Y);
    WriteShown(out, *glyphFonts_[size_t(font)].font, Size, scale_, glyphs, Offsets, Letters);
    out.put("\rET");
}

QByteArray QuirePDF::ShowGlyphs(int font, double Size, std::span<const quint32> glyphs,
                                std::span<const double> Offsets, QStringView Letters)
{
    QByteArray shown;
    if (glyphs.empty() || !CanDrawGlyphs(font, Size))
        return shown;
    {
        RoomWriter out(shown, ShownRoom(glyphs.size()));
        WriteShown(out, *glyphFonts_[size_t(font)].font, Size, scale_, glyphs, Offsets, Letters);
    }
    shown.squeeze(); // kept by the caller: no more than it holds
    return shown;
}

void QuirePDF::DrawShownGlyphs(int font, double Size, double X, double Y, QByteArrayView shown)
{
    QByteArray* content = ContentBuffer();
    if (!content || shown.isEmpty() || !CanDrawGlyphs(font, Size))
        return;
    RoomWriter out(*content, GlyphsStartRoom(font) + shown.size() + 4);
    StartGlyphs(out, font, Size, X, Y);
    out.put(shown);
    out.put("\rET");
}

void QuirePDF::WriteGlyphFonts()
{
    for (const GlyphFontEntry& entry : glyphFonts_) {
        const GlyphFont& font = *entry.font;
        if (!font.used())
            continue;
        const QByteArray base = font.baseFont();
        const int n = BeginObj();
        fontResources_ += "/" + entry.resourceName + " " + QByteArray::number(n) + " 0 R ";
        OutLine("<< /Type /Font /Subtype /Type0 /BaseFont /" + base +
                " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(n + 1) +
                " 0 R] /ToUnicode " + QByteArray::number(n + 4) + " 0 R >>");
        EndObj();
        BeginObj();
        OutLine("<< /Type /Font /Subtype /" +
                QByteArray(font.cff() ? "CIDFontType0" : "CIDFontType2") + " /BaseFont /" + base +
                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                " /FontDescriptor " +
                QByteArray::number(n + 2) + " 0 R /DW 0" +
                QByteArray(font.cff() ? "" : " /CIDToGIDMap /Identity") + "\r/W " +
                font.widthsArray() + " >>");
        EndObj();
        BeginObj();
        OutLine("<< /Type /FontDescriptor /FontName /" + base + " " + font.descriptorText() +
                (font.cff() ? " /FontFile3 " : " /FontFile2 ") + QByteArray::number(n + 3) +
                " 0 R >>");
        EndObj();
        const QByteArray file = font.embeddedFile();
        BeginObj();
        if (font.cff()) {
            RequireVersion(3); // OpenType font files came with PDF 1.6
            OutLine("<< /Subtype /OpenType");
            WriteStream(file, 0, {}, 0);
        } else {
            OutLine("<<");
            WriteStream(file, 0, {}, int(file.size()));
        }
        EndObj();
        BeginObj();
        OutLine("<<");
        WriteStream(font.toUnicode(), 0, {}, 0);
        EndObj();
    }
}

} // namespace rw::pdf
