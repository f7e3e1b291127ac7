// PageTarget: the common shape of the targets whose back end draws at given positions and keeps
// no pen (PDF, the recording target of the tests). The layer's state holds the pen, the font and
// the page count; running text goes through the line buffer; link marks become links when the
// run asks for hyperlinks. A back end supplies the drawing calls below.
#pragma once

#include "output/AttPrimitives.h"
#include "output/OutputTarget.h"
#include "pdf/TextSpacing.h"

#include <QByteArrayView>
#include <QStringView>

#include <utility>
#include <vector>

namespace rw {

struct TextState;

// The table a target measures text by, for callers that measure word by word: the width of
// each character below U+0100 in thousandths of the font size, and of those past it that the
// table can tell. The target keeps it up to date as its font changes, and turns a sum of widths
// into a width: inline through the spacing when the table carries one (TableWidth), else by
// widthOfSum.
struct WidthTable {
    const int* units = nullptr;           // [256] by character code; null: no table
    const unsigned char* bytes = nullptr; // [256] the byte that shows each character (blank 32)
    qsizetype exactLength = 0;            // texts shorter than this add up exactly
    bool countsBlanks = false;            // the width depends on the blanks of a text
    // Characters past U+00FF: the width of each one listed, sorted by character (-1: not to be
    // summed), and of any other below missingBelow; a character past both is not summed.
    const std::pair<char16_t, int>* beyond = nullptr;
    qsizetype beyondCount = 0;
    int missingUnits = 0;
    char16_t missingBelow = 0; // 0: none but those listed
    // The spacing the sums are turned into widths in (null: by the target's widthOfSum), and
    // whether it is plain (pdf::IsPlainSpacing).
    const pdf::TextSpacing* spacing = nullptr;
    bool plainSpacing = true;
};

// What a text adds up to in a width table.
struct WidthSum {
    qint64 units = 0;     // the widths of its characters
    qsizetype chars = 0;  // its length
    qsizetype blanks = 0; // its blanks, when the table counts them
};

// TableSum of a text that holds a character past U+00FF, character by character.
bool TableSumBeyondLatin1(const WidthTable& table, QStringView text, WidthSum* sum);

// The sum of text in table, when the table can tell: the text is shorter than the exact length
// and the table has a width for each of its characters. False otherwise, with nothing summed.
inline bool TableSum(const WidthTable& table, QStringView text, WidthSum* sum)
{
    if (!table.units || text.size() >= table.exactLength)
        return false;
    char16_t all = 0;
    qint64 units = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        all |= c;
        units += table.units[c & 0xFF];
    }
    if (all >= 256)
        return TableSumBeyondLatin1(table, text, sum);
    qsizetype blanks = 0;
    if (table.countsBlanks) {
        for (const QChar ch : text)
            blanks += table.bytes[ch.unicode()] == 32;
    }
    *sum = {units, text.size(), blanks};
    return true;
}

// The width a sum comes to in a table that carries its spacing: the PDF writer's one formula.
inline float TableWidth(const WidthTable& table, const WidthSum& sum)
{
    return float(pdf::WidthOfSum(*table.spacing, table.plainSpacing, float(sum.units), sum.chars,
                                 int(sum.blanks)));
}

class PageTarget : public OutputTarget {
public:
    // The drawing calls of the back end; positions in points from the top-left corner.
    virtual void selectFont(const QString& name, float size, qint32 style) = 0;
    virtual float measure(const QString& text) = 0;
    // What measure() gives for a text without marks in the current face at another size and
    // style, the font selected staying as it is: by default the font is selected for it and
    // selected back.
    virtual float measureIn(QStringView text, float size, qint32 style);
    // The current font's width table, for measuring word by word without a call a word; null
    // when the target has none, and every text goes through measure().
    virtual const WidthTable* widthTable() { return nullptr; }
    // The width of a text that adds up to sum in the current font's table: what measure()
    // gives for it. Called only while widthTable() gives a table (one that carries its spacing
    // need not be asked: TableWidth gives the same).
    virtual float widthOfSum(const WidthSum& /*sum*/) { return 0; }
    // The width table of the current face in another style, the font selected staying as it
    // is, for measuring a short text as measureIn() does without a call a text: false when the
    // target has none (measureIn() tells then). Good until the next font call.
    virtual bool widthTableIn(qint32 /*style*/, WidthTable* /*table*/) { return false; }
    // What measureIn() gives at size for a text that adds up to sum in widthTableIn()'s table.
    virtual float widthOfSumIn(const WidthSum& /*sum*/, float /*size*/) { return 0; }
    // Draws the text and returns the X at which it ends.
    virtual float drawText(float x, float y, const QString& text) = 0;
    // drawText of a piece of a longer text, through piece: a string the caller keeps for every
    // piece it draws, which a back end may fill with the piece to draw it. A back end that
    // keeps the string it is given shares it, and the caller's next piece gets one of its own.
    virtual float drawPiece(float x, float y, QStringView text, QString& piece);
    // A piece drawn in bytes made ahead of time: a back end that draws text in bytes gives
    // those a piece is drawn in whole in the current font (room for text.size()) and its width,
    // as drawText would draw it; false, the default, where it has none for it (the piece is
    // then drawn as text). drawEncodedPiece draws a piece in the bytes given for it, in the
    // same font, and returns the X at which it ends; only a back end that gives bytes is asked.
    virtual bool encodePiece(QStringView /*text*/, char* /*bytes*/, double* /*width*/)
    {
        return false;
    }
    virtual float drawEncodedPiece(float x, float /*y*/, QByteArrayView /*bytes*/, double width)
    {
        return x + float(width);
    }
    // How far the pen moves down after a printed line in the current font.
    virtual float lineAdvance() { return state().PDFFontSize + 1; }
    virtual void setLinkColour(bool on) = 0;
    // Makes the text drawn last a link to a named destination ("ref:I.12") or an address.
    virtual void linkLastText(const QString& destination) = 0;
    // linkLastText("ref:K.N") of number N of kind K (a letter), for a target that makes a
    // report's many reference links without a string for each.
    virtual void linkReference(QChar kind, qint32 number);
    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void setLineWidth(float width) = 0;
    virtual void setFillColour(const QString& colour) = 0;
    // The colour ("#RRGGBB") of the lines and of the text drawn from now on; a target that
    // draws in black alone leaves them.
    virtual void setLineColour(const QString& /*colour*/) {}
    virtual void setTextColour(const QString& /*colour*/) {}
    virtual void drawRect(float x, float y, float width, float height, int style) = 0;
    virtual void drawImage(const QString& file, float x, float y, float width, float height) = 0;
    virtual float pageWidth() = 0;
    virtual float pageHeight() = 0;
    virtual void beginPage() = 0;
    virtual void endPage() = 0;
    // Writes the document (complete) or throws it away with its file (not complete).
    virtual void finishDocument(bool complete) = 0;
    virtual void abandonDocument() = 0;

    // OutputTarget, in terms of the calls above.
    void setFont(const QString& name) override;
    void setFontSize(float points) override;
    float fontSize() override;
    void setFontStyle(qint32 mask, bool on) final;
    // Size (0: as it is) and style (FontStyleBits) at once: one font change at most (the line
    // buffer puts each run's font back with it).
    void setFontAttributes(float size, qint32 style)
    {
        TextState& s = state();
        const float points = size != 0 ? size : s.PDFFontSize;
        if (points == s.PDFFontSize && style == s.PDFFontStyle)
            return;
        s.PDFFontSize = points;
        s.PDFFontStyle = style;
        applyFont();
    }
    // The font style and the pen are the layer's state: asked and set for every line and run.
    qint32 fontStyle() final { return state().PDFFontStyle; }
    void setCurrentX(float x) final { state().PDFCurrentX = x; }
    void setCurrentY(float y) final { state().PDFCurrentY = float(RoundHalfEven(y)); }
    float currentX() final { return state().PDFCurrentX; } // callers may read it directly
    float currentY() final { return state().PDFCurrentY; }
    qint32 scaleWidth() override;
    float scaleHeight() final { return pageHeight(); }
    qint32 printerPage() override;
    float textWidth(const QString& text) override;
    float textWidthToLF(const QString& firstLine) override;
    float textHeight(const QString& /*text*/) final { return state().PDFFontSize; }
    void newPage() override;
    void endDoc(bool complete) override;
    void killDoc() override;
    void printOut(const QString& run) override;
    void printOutNoLF(const QString& run) override;
    void drawHorLine(float x1, float y, float x2) override;
    void drawVertLine(float x, float y1, float y2, bool dashed) override;
    void drawBox(float x1, float y1, float x2, float y2) override;
    void lineSpacer(float fraction) override;
    void drawTreeReference(TreeReference kind, float x1, float y, float x2,
                           const QString& ref) override;
    float treeReferenceY(TreeReference kind, float pageY, float size) override;
    bool placesPictures() const override { return true; }
    bool placesPicturesUnderLines() const override { return true; }
    void printPicture(const QString& file, float x, float y, float width, float height) override;
    PageTarget* pageTarget() override { return this; }
    OutputCapabilities capabilities() const override { return {.pages = true}; }

    // The PDF link calls: the text drawn last becomes a link to "ref:" kind "." number. While
    // a line is being buffered (and not drawn) the link waits in the buffer with it.
    void writeLink(QChar kind, qint32 number);
    void writeLinkNow(QChar kind, qint32 number);
    // Draws the text before an embedded link mark and the linked number, and returns the text
    // after the mark (all of it drawn, and "" returned, when the mark is not whole). While a
    // line is being buffered the text waits in the buffer, and "" is returned.
    QString embedLink(const QString& text);
    QString embedLinkNow(const QString& text);
    // Draws one piece of a run at the pen and moves the pen past it.
    void drawAtPen(const QString& piece);
    // printOutNoLF of a text without marks whose width in the current font is known (a view
    // into the caller's text, or a string of its own).
    void printMeasuredNoLF(QStringView run, float width);
    void printMeasuredNoLF(const QString& run, float width);
    // Switches the link colour, when the run shows links in colour.
    void hyperColour(bool on);

protected:
    TextState& state() { return layer().state(); }

private:
    void applyFont()
    {
        const TextState& s = state();
        selectFont(s.PDFFontName, s.PDFFontSize, s.PDFFontStyle);
    }
    template <typename Text> void bufferMeasured(const Text& run, float width);
    // Walks a run's link marks; each plain piece goes to emit, links are drawn and registered.
    template <typename Emit> void walkRun(const QString& run, bool lineEnd, Emit&& emit);
};

// Removes the link heads and link-end marks from a text before it is measured; a text longer
// than limit characters (0: no limit) keeps the heads that remain.
QString WithoutLinkMarks(const QString& text, qsizetype limit);

// The dashes of a dashed vertical line from y1 to y2 with dash and gap step long.
struct Dash {
    float from;
    float to;
};
std::vector<Dash> DashesOf(float y1, float y2, float step);

// The layer's lines, y measured up from the page's foot, as a target that draws from the top
// of a page pageHeight high draws them: every target that draws pages (PageTarget's back
// ends, the printer) draws them through these, line(x1, y1, x2, y2) drawing one line.
template <typename Line>
void DrawHorizontalLine(float pageHeight, float x1, float y, float x2, Line&& line)
{
    line(x1, pageHeight - y, x2, pageHeight - y);
}
// Dashed: in dashes and gaps dashStep long.
template <typename Line>
void DrawVerticalLine(float pageHeight, float x, float y1, float y2, bool dashed, float dashStep,
                      Line&& line)
{
    if (!dashed) {
        line(x, pageHeight - y1, x, pageHeight - y2);
        return;
    }
    for (const Dash& dash : DashesOf(y1, y2, dashStep))
        line(x, pageHeight - dash.from, x, pageHeight - dash.to);
}

// head, then "K.N" of number N of kind K (a letter): the name of a destination ("I.12") or of
// a link to one ("ref:I.12"). A report makes one for nearly every name it prints, so it is put
// together in place, in one string.
QString ReferenceName(QStringView head, QChar kind, qint32 number);

// The destination of a tree reference: "ref:T." and the reference's leading digits.
QString GetBookRef(const QString& reference);

} // namespace rw
