// PlainShaper: a line of plain text laid out as QTextLayout lays it out, at a fraction of the
// cost. Plain is what needs nothing but the font's first face: Latin letters, digits, spaces and
// punctuation the face holds, left to right, each letter its own glyph. Such a line is one run
// of one face, shaped by harfbuzz with the face's own rules (kerning) and Qt's advances, so its
// glyphs, positions and measures are Qt's to the last bit; anything else (another script, a mark,
// a control, a letter only a fallback font has, a ligature) is left to QTextLayout.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>
#include <QTextLayout>

#include <array>
#include <memory>
#include <vector>

struct hb_buffer_t;
struct hb_font_t;
struct hb_shape_plan_t;

namespace rw {

// A device of 72 dots an inch: a font's point size laid out on it is that many units, as the
// page's measures are. (Laid out for the screen, 10 points would come out as 13.3 units on the
// page.)
const QPaintDevice* PointDevice();

// The text laid out by Qt as one line from the left on the point device, never wrapped; the
// layout has no valid line for text without one.
std::unique_ptr<QTextLayout> LayOutLine(const QString& text, const QFont& font);

// One line as QTextLine gives it: its measures and its glyphs, laid out at 0, 0.
struct PlainLine {
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    qreal leading = 0;
    QGlyphRun run;
};

class PlainShaper {
public:
    // Lines in font on the point device; unusable when the font's first face cannot be had.
    explicit PlainShaper(const QFont& font);
    ~PlainShaper();
    PlainShaper(const PlainShaper&) = delete;
    PlainShaper& operator=(const PlainShaper&) = delete;

    bool usable() const { return font_ != nullptr; }
    // Lays text out into line; false when it is not plain, and line is then as it was.
    bool layOut(QStringView text, PlainLine& line);
    // The width layOut gives text, without the line; false when it is not plain.
    bool width(QStringView text, qreal& width);
    // The glyphs layOut gives text, one a letter, and the pen of each from the line's start,
    // into glyphs and pens of text.size() each; width as layOut's, all in 1/64 units. False
    // when the text is not plain.
    bool glyphs(QStringView text, qint64& width, quint16* glyphs, qint32* pens);
    // The face every plain line is in.
    const QRawFont& face() const { return face_; }

private:
    // The face's glyph of a letter the plain road takes, 0 when it takes no such letter.
    quint32 glyphOf(char16_t letter);
    qint32 advanceOf(quint32 glyph); // in 1/64 units
    // How far the glyph of letter reaches past its advance, 0 if it does not, in 1/64 units: a
    // line is as wide as its letters' advances and that of its last letter.
    qint32 overhangOf(quint32 glyph, QChar letter);
    bool shape(QStringView text, qint64& pen);
    hb_shape_plan_t* planFor(int script);
    friend struct PlainShaperAccess;

    QFont qtFont_;
    QRawFont face_;
    hb_font_t* font_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    struct Plans; // by script (Latin, Common): the plan a text is shaped by
    std::unique_ptr<Plans> plans_;
    // By letter below PlainLetterEnd: the face's glyph, 0 for none, ~0 until asked.
    static constexpr char16_t PlainLetterEnd = 0x2100;
    std::unique_ptr<std::array<quint32, PlainLetterEnd>> glyphs_;
    std::vector<qint32> advances_;    // by glyph, -1 until asked
    std::vector<qint32> overhangs_;   // by glyph, -1 until asked
    std::vector<quint16> laidGlyphs_; // layOut's, room kept from line to line
    std::vector<qint32> laidPens_;
};

} // namespace rw
