// GlyphFont: a font that the caller has laid text out in, drawn by glyph number. The writer
// embeds it as a CID-keyed font (Identity-H: the glyph numbers are the codes) with the widths of
// the glyphs drawn, only those glyphs cut out of the font (their numbers kept), and the letters
// each glyph showed, for readers that extract the text.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace rw::pdf {

// The font's table of a tag ('head', 'glyf', 'CFF ', ...); empty when the font has none.
using FontTables = std::function<QByteArray(quint32 tag)>;

constexpr quint32 TableTag(const char (&tag)[5])
{
    return quint32(quint8(tag[0])) << 24 | quint32(quint8(tag[1])) << 16 |
           quint32(quint8(tag[2])) << 8 | quint32(quint8(tag[3]));
}

class GlyphFont {
public:
    // Reads the tables the writer needs; valid() says whether they make a font it can embed.
    explicit GlyphFont(const FontTables& tables);

    bool valid() const { return problem_.isEmpty(); }
    QString problem() const { return problem_; }
    // Outlines in a 'CFF ' table (embedded as OpenType), else TrueType outlines.
    bool cff() const { return cff_; }
    quint32 glyphCount() const { return quint32(advances_.size()); }
    // A glyph's advance in thousandths of the font size; 0 for a number past the last glyph.
    double width(quint32 glyph) const { return glyph < advances_.size() ? advances_[glyph] : 0; }

    // The glyph was drawn, showing letters (empty when the caller cannot tell which).
    void use(quint32 glyph, QStringView letters)
    {
        if (glyph < glyphCount() &&
            (!used_[glyph] || (letters_[glyph].isEmpty() && !letters.isEmpty())))
            note(glyph, letters);
    }
    bool used() const { return usedCount_ != 0; }
    // The letters noted for a glyph; empty when none are known.
    QStringView letters(quint32 glyph) const
    {
        return glyph < glyphCount() ? QStringView(letters_[glyph]) : QStringView();
    }

    // The name written after /BaseFont: a tag of six capitals for the glyphs used, "+", and the
    // font's PostScript name.
    QByteArray baseFont() const;
    // The /FontDescriptor entries after /FontName and before the font file.
    QByteArray descriptorText() const;
    // The /W array of the glyphs used.
    QByteArray widthsArray() const;
    // The ToUnicode map from the glyphs used to their letters.
    QByteArray toUnicode() const;
    // The font file with only the glyphs used (numbers kept); the whole font when cutting fails.
    QByteArray embeddedFile() const;

private:
    void note(quint32 glyph, QStringView letters);
    template <typename F> void forUsed(F f) const
    {
        for (quint32 g = 0; g < glyphCount(); ++g)
            if (used_[g])
                f(g);
    }

    QByteArray sfnt_; // the font's tables as one file
    QByteArray postScriptName_;
    QString problem_;
    bool cff_ = false;
    std::vector<double> advances_;
    std::vector<bool> used_;       // by glyph
    std::vector<QString> letters_; // by glyph: what it showed, when known
    quint32 usedCount_ = 0;
    int unitsPerEm_ = 1000;
    int xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
    int ascent_ = 0, descent_ = 0, capHeight_ = 0, weight_ = 400;
    double italicAngle_ = 0;
    bool fixedPitch_ = false;
};

} // namespace rw::pdf
