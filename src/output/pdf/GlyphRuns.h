// GlyphRuns: text that Qt laid out (shaped, put in display order, in the fonts that hold its
// letters) written through the suite's PDF writer by glyph number, run by run. The PDF back end
// that shows every script and the printer both draw their text this way; Qt only shapes and
// measures.
//
// A line is made ready once (GlyphRuns::line) and may be drawn many times. Readers extract the
// text through the letters each glyph is given: the first letter the font's character map gives
// the glyph (joined Arabic forms and ligatures that have a letter of their own read as it);
// for a glyph the map lacks, the letters it was shaped from, looked up in the layout
// (GlyphRuns::giveLetters), or where no glyph of its own shows them, the line's text as a whole.
#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <span>
#include <vector>

class QTextLayout;

namespace rw {

namespace pdf {
class QuirePDF;
struct RasterImage;
} // namespace pdf

// A line in the writer's glyph fonts: pieces of glyphs of one face on one baseline, placed from
// the line's origin, the top-left corner of the layout it came from.
struct GlyphLine {
    struct Piece {
        int face = -1;   // the writer's glyph font
        double size = 0; // in points
        QPointF pen;     // of the first glyph, from the line's origin
        std::vector<quint32> glyphs;
        std::vector<double> offsets; // of each glyph from the first, in the layout's units
        QByteArray shown;            // the glyphs as the writer shows them, once drawn
    };
    std::vector<Piece> pieces;
    bool lettered = false; // its glyphs have been given their letters
    QString wholeText;     // not empty: the line is marked with these letters as a whole
};

class GlyphRuns {
public:
    // unitPoints: the points in one unit of the device the text is laid out for (1 on a device
    // of 72 dots an inch; 72 / 1440 for twips).
    GlyphRuns(pdf::QuirePDF& writer, double unitPoints);

    // The writer's glyph font of a face, embedded once whatever the sizes it is drawn in; -1
    // when it cannot be embedded.
    int face(const QRawFont& raw);
    // A face at its size, as the writer draws it.
    struct Face {
        int font = -1;
        double size = 0; // in points
    };
    Face faceAt(const QRawFont& raw) { return {face(raw), raw.pixelSize() * unitPoints_}; }
    // Glyphs of face on one baseline as draw() shows a piece of a line, each at its offset from
    // the first (in the layout's units), the glyphs given the letters the face's map gives them:
    // drawn where the writer's DrawShownGlyphs puts the first.
    QByteArray shown(Face face, std::span<const quint32> glyphs, std::span<const double> offsets);
    // The glyph runs of a line in the writer's fonts, its glyphs given the letters the fonts'
    // maps give them; glyphs raised or lowered (marks) start a piece of their own. The line is
    // lettered unless a glyph has no letter yet.
    GlyphLine line(const QList<QGlyphRun>& runs);
    // Gives the glyphs of line that have no letter yet the letters of text they were shaped
    // from, found letter by letter in layout (one line laid out at 0, 0; text its whole text).
    void giveLetters(GlyphLine& line, const QTextLayout& layout, const QString& text);
    // Draws the line with its origin at x, y (user units), in the writer's fill colour; what it
    // shows is kept with it for drawing it again in the same document.
    void draw(GlyphLine& line, double x, double y);
    // The document ended: its fonts go with it.
    void forget();

private:
    // Notes the letter the font's map gives a glyph, unless the glyph has letters already;
    // false when it has none.
    bool noteMapped(int face, quint32 glyph);

    pdf::QuirePDF& writer_;
    double unitPoints_;
    QHash<QRawFont, int> byFont_; // every size of a face met
    QHash<QString, int> byFace_;  // the face itself
    // By writer font and glyph: the first letter of the font's map shown by the glyph, 0 for
    // none.
    std::vector<std::vector<char16_t>> mapped_;
};

// The samples of a picture as a page shows it. A JPEG file's own bytes; a picture too large to
// decode whole from a reduced load (through the picture layer), as a JPEG; any other picture
// drawn on white, as paper shows its transparent parts, in RGB compressed without loss.
pdf::RasterImage PictureSamples(const QString& file);

} // namespace rw
