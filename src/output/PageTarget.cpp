/*
 * Turns the output layer's calls into the back end's drawing calls, while the pen, the font and
 * the page count stay in the layer's TextState. Font setters write the state first and then send
 * it on through applyFont. printOut draws a run at the pen and moves down a line; printOutNoLF
 * hands its pieces to the line buffer with their position and width, and moves only X. Both go
 * through walkRun, which splits a run at its link marks. A link belongs to the text drawn last, so
 * the text must come first, and a link to buffered text waits in the buffer too.
 */
#include "output/PageTarget.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace rw {

bool TableSumBeyondLatin1(const WidthTable& table, QStringView text, WidthSum* sum)
{
    // The caller's sum is written only at the very end, so every false return leaves it untouched.
    if (!table.units || text.size() >= table.exactLength)
        return false;
    const auto* const listed = table.beyond;
    const auto* const listedEnd = listed + table.beyondCount;
    qint64 units = 0;
    qsizetype blanks = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 256) {
            units += table.units[c];
            blanks += table.countsBlanks && table.bytes[c] == 32;
            continue;
        }
        // The binary search relies on the list being in ascending order of character.
        const auto* at =
            std::lower_bound(listed, listedEnd, c,
                             [](const auto& entry, char16_t key) { return entry.first < key; });
        int width = -1;
        // A listed entry wins over the general width: a character listed with -1 makes the whole
        // sum fail, even when it lies below missingBelow.
        if (at != listedEnd && at->first == c)
            width = at->second;
        else if (c < table.missingBelow)
            width = table.missingUnits;
        if (width < 0)
            return false;
        units += width;
    }
    *sum = {units, text.size(), blanks};
    return true;
}

QString WithoutLinkMarks(const QString& text, qsizetype limit)
{
    QString cleaned = text;
    for (;;) {
        const qsizetype start = cleaned.indexOf(LinkStartMark);
        if (start < 0)
            break;
        const qsizetype visible = cleaned.indexOf(LinkTextMark, start);
        if (visible < 0)
            break;
        // Cuts from the start mark through the text mark, so the visible words stay. The search
        // then starts again from the front, which ends because each pass removes at least one
        // start mark.
        cleaned.remove(start, visible - start + 1);
        // Checked after a removal, so the first whole head goes however long the text is. End
        // marks are removed below in either case.
        if (limit > 0 && cleaned.size() > limit)
            break;
    }
    return cleaned.remove(LinkEndMark);
}

// Works in both directions; step must be above zero for the loop to get from y1 to y2. From 0 to 4
// with step 1.5 it gives 0 to 1.5 and 3 to 4, the second cut short at y2. When y1 equals y2 the
// result is one dash of no length.
std::vector<Dash> DashesOf(float y1, float y2, float step)
{
    const float d = y2 > y1 ? step : -step;
    auto reached = [&](float at) { return d > 0 ? at >= y2 : at <= y2; };
    std::vector<Dash> dashes;
    float c = y1;
    do {
        float e = c + d;
        if (reached(e))
            e = y2;
        dashes.push_back({c, e});
        c += 2 * d;
    } while (!reached(c));
    return dashes;
}

// " S12a" gives "12": blanks are trimmed, one leading S is dropped and reading stops at the first
// character that is no digit. Without leading digits the result is empty.
QString GetBookRef(const QString& reference)
{
    QString ref = reference.trimmed();
    if (ref.startsWith(u'S'))
        ref.remove(0, 1);
    qsizetype digits = 0;
    while (digits < ref.size() && ref[digits].isDigit())
        ++digits;
    return ref.left(digits);
}

// The built-in writer with embedded fonts knows two faces by their aliases.
void PageTarget::setFont(const QString& name)
{
    TextState& s = state();
    if (name == s.PDFFontName)
        return;
    const PdfSettings& pdf = layer().settings().pdf;
    // Here every face but Arial gets the Times alias, and the state keeps the alias, not the name
    // asked for.
    if (pdf.embedFonts && pdf.engine == 0)
        s.PDFFontName = name == QStringLiteral("Arial") ? QStringLiteral("MyArialFontNormal")
                                                        : QStringLiteral("MyTimesFontNormal");
    else
        s.PDFFontName = name;
    applyFont();
}

void PageTarget::setFontSize(float points)
{
    if (points == state().PDFFontSize)
        return;
    state().PDFFontSize = points;
    applyFont();
}

float PageTarget::fontSize()
{
    return state().PDFFontSize;
}

// A font change goes to the back end only when a style bit really changes.
void PageTarget::setFontStyle(qint32 mask, bool on)
{
    TextState& s = state();
    // With bold (1) set, switching italic (2) on gives 3; switching bold off then leaves 2.
    const qint32 style = on ? (s.PDFFontStyle | mask) : (s.PDFFontStyle & ~mask);
    if (style == s.PDFFontStyle)
        return;
    s.PDFFontStyle = style;
    applyFont();
}

float PageTarget::measureIn(QStringView text, float size, qint32 style)
{
    const TextState& s = state();
    if (size == s.PDFFontSize && style == s.PDFFontStyle)
        return measure(text.toString());
    // The state is left alone while the other font is selected, so applyFont below can restore the
    // right one from it.
    selectFont(s.PDFFontName, size, style);
    const float width = measure(text.toString());
    applyFont();
    return width;
}

qint32 PageTarget::scaleWidth()
{
    return RoundHalfEven(pageWidth());
}

qint32 PageTarget::printerPage()
{
    return state().PDFPageCount;
}

// With hyperlinks the link marks riding in the text are not measured; a short text has none.
float PageTarget::textWidth(const QString& text)
{
    if (state().PDFHyperlinks && text.size() > 6)
        return measure(WithoutLinkMarks(text, 2 * qsizetype(scaleWidth())));
    return measure(text);
}

float PageTarget::textWidthToLF(const QString& firstLine)
{
    if (state().PDFHyperlinks && firstLine.size() > 6)
        return measure(WithoutLinkMarks(firstLine, 0));
    return measure(firstLine);
}

// After a cancel the page is ended and counted, but no new one is begun.
void PageTarget::newPage()
{
    endPage();
    ++state().PDFPageCount;
    if (layer().context().flags().processActive) {
        beginPage();
        setLineWidth(0.5f);
    }
    // Comes last, when the old page is already ended and counted.
    CheckStop(layer().context());
}

void PageTarget::endDoc(bool complete)
{
    endPage();
    finishDocument(complete);
}

void PageTarget::killDoc()
{
    // Unlike endDoc, this does not end the current page first.
    abandonDocument();
}

void PageTarget::hyperColour(bool on)
{
    setLinkColour(on);
    state().PDFHyperColourOn = on;
}

float PageTarget::drawPiece(float x, float y, QStringView text, QString& piece)
{
    piece.resize(text.size());
    // data() detaches the string if a back end still shares the previous piece, so that text is
    // not overwritten.
    std::copy(text.begin(), text.end(), piece.data());
    return drawText(x, y, piece);
}

void PageTarget::drawAtPen(const QString& piece)
{
    if (piece.isEmpty())
        return;
    // The back end tells where the piece ended, from the width it measured to draw it.
    TextState& s = state();
    s.PDFCurrentX = drawText(s.PDFCurrentX, s.PDFCurrentY, piece);
}

void PageTarget::writeLink(QChar kind, qint32 number)
{
    const LineBuffer& buffer = layer().lineBuffer();
    // Text waiting in the buffer is not drawn yet, so a link made now would attach to whatever was
    // drawn before it. During a flush the text has just been drawn, and the link is made directly.
    if (buffer.count() > 0 && !buffer.flushing())
        layer().BufferPDFLink(kind, number);
    else
        writeLinkNow(kind, number);
}

QString ReferenceName(QStringView head, QChar kind, qint32 number)
{
    // The longest number, -2147483648, takes 11 characters. to_chars adds no terminator, so only
    // end tells where the digits stop.
    char digits[12];
    const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    QString name(head.size() + 2 + (end - digits), Qt::Uninitialized);
    QChar* out = std::copy(head.begin(), head.end(), name.data());
    *out++ = kind;
    *out++ = u'.';
    std::transform(std::cbegin(digits), end, out, [](char c) { return QChar(QLatin1Char(c)); });
    return name;
}

void PageTarget::linkReference(QChar kind, qint32 number)
{
    linkLastText(ReferenceName(u"ref:", kind, number));
}

// The kinds of link targets; the ends of a chart continuation (and the index letters and the
// map places) also mark where the link is, so that the far end can jump back.
void PageTarget::writeLinkNow(QChar kind, qint32 number)
{
    constexpr std::u16string_view Linked = u"INPRSTMBDUVWA";
    constexpr std::u16string_view Returning = u"XQYZ";
    const bool returning = Returning.find(kind.unicode()) != Returning.npos;
    if (kind.isNull() || (Linked.find(kind.unicode()) == Linked.npos && !returning))
        return;
    linkReference(kind, number);
    if (returning) {
        // The pair 2n and 2n-1: each end defines the other's destination a line above it.
        const qint32 partner = number % 2 == 0 ? number - 1 : number + 1;
        layer().AddPDFLinkBookmark(kind, partner, state().MainLineHeight);
    }
}

QString PageTarget::embedLink(const QString& text)
{
    const LineBuffer& buffer = layer().lineBuffer();
    if (buffer.count() > 0 && !buffer.flushing()) {
        // The whole rest of the run goes into the buffer, so the empty string returned leaves
        // walkRun nothing more to split.
        layer().BufferPDFEmbed(text);
        return QString();
    }
    return embedLinkNow(text);
}

QString PageTarget::embedLinkNow(const QString& text)
{
    const qsizetype open = text.indexOf(EmbedLinkOpen);
    const qsizetype close = open < 0 ? -1 : text.indexOf(EmbedLinkClose, open);
    if (close < 0) {
        drawAtPen(text);
        return QString();
    }
    drawAtPen(text.left(open));
    const QString inner = text.mid(open + 1, close - open - 1);
    const QChar kind = inner.isEmpty() ? QChar() : inner[0];
    hyperColour(true);
    drawAtPen(QString::number(inner.mid(1).trimmed().toLongLong()));
    // An inner text of "T12" draws 12 and links it to "ref:T.12". For other kinds the number is
    // drawn in the link colour without a link.
    if (kind == u'T' || kind == u'M' || kind == u'B' || kind == u'D')
        linkLastText(QStringLiteral("ref:%1.").arg(kind) + GetBookRef(inner.mid(1)));
    hyperColour(false);
    return text.mid(close + 1);
}

// Link marks are honoured only with hyperlinks; they are handled in the order they stand.
template <typename Emit> void PageTarget::walkRun(const QString& run, bool lineEnd, Emit&& emit)
{
    // With hyperlinks off, a run goes out in one piece with its marks still in it.
    if (!state().PDFHyperlinks || (!run.contains(EmbedLinkOpen) && !run.contains(LinkStartMark))) {
        emit(run);
        return;
    }
    QString rest = run;
    for (;;) {
        const qsizetype embed = rest.indexOf(EmbedLinkOpen);
        const qsizetype link = rest.indexOf(LinkStartMark);
        if (embed < 0 && link < 0)
            break;
        if (embed >= 0 && (link < 0 || embed < link)) {
            emit(rest.left(embed));
            // What comes back starts after the closing mark, or is empty, so the walk always moves
            // forward.
            rest = embedLink(rest.mid(embed));
            continue;
        }
        const qsizetype visible = rest.indexOf(LinkTextMark, link);
        if (visible < 0)
            break; // a head without its text: the rest is drawn as it stands
        qsizetype end = rest.indexOf(LinkEndMark, visible);
        // Without an end mark the visible text runs to the end of the run.
        if (end < 0)
            end = rest.size();
        emit(rest.left(link));
        const QChar kind = link + 1 < visible ? rest[link + 1] : QChar(u'I');
        // The head is the start mark, one kind letter, the number and the text mark. With the
        // start mark at 5 and the text mark at 9, the letter is at 6 and the number is the 9 - 5 -
        // 2 = 2 characters from 7.
        const qint32 number = rest.mid(link + 2, visible - link - 2).toInt();
        hyperColour(true);
        emit(rest.mid(visible + 1, end - visible - 1));
        writeLink(kind, number);
        hyperColour(false);
        rest = rest.mid(end + 1);
        // Drops the blank between a link and a following bracket, so "Name [3]" prints as
        // "Name[3]". Only printOut asks for this.
        if (lineEnd && layer().settings().bracketRefs && rest.startsWith(u" ["))
            rest.remove(0, 1);
    }
    emit(rest);
}

void PageTarget::printOut(const QString& run)
{
    // drawAtPen bypasses the line buffer, so this has to come before the run is drawn.
    layer().AttOutputWrapBuffer();
    if (!run.isEmpty()) // running text ends each of its lines with nothing more to print
        walkRun(run, true, [this](const QString& piece) { drawAtPen(piece); });
    const TextState& s = state();
    // Done for an empty run too, which makes it a plain line feed; X is not reset here.
    layer().AttSetCurrentY(s.PDFCurrentY + lineAdvance());
}

void PageTarget::printOutNoLF(const QString& run)
{
    walkRun(run, false, [this](const QString& piece) {
        if (!piece.isEmpty())
            printMeasuredNoLF(piece, layer().AttGetTextWidth(piece));
    });
}

template <typename Text> void PageTarget::bufferMeasured(const Text& run, float width)
{
    TextState& s = state();
    // The buffer gets the pen position from before the move; the width then places the next piece
    // directly behind this one, though nothing is drawn yet.
    layer().BufferText(s.PDFCurrentX, s.PDFCurrentY, run, width);
    s.PDFCurrentX += width;
}

void PageTarget::printMeasuredNoLF(QStringView run, float width)
{
    bufferMeasured(run, width);
}

void PageTarget::printMeasuredNoLF(const QString& run, float width)
{
    bufferMeasured(run, width);
}

void PageTarget::drawHorLine(float x1, float y, float x2)
{
    DrawHorizontalLine(pageHeight(), x1, y, x2,
                       [this](float a, float b, float c, float d) { drawLine(a, b, c, d); });
}

void PageTarget::drawVertLine(float x, float y1, float y2, bool dashed)
{
    DrawVerticalLine(pageHeight(), x, y1, y2, dashed, 1.5f,
                     [this](float a, float b, float c, float d) { drawLine(a, b, c, d); });
}

void PageTarget::drawBox(float x1, float y1, float x2, float y2)
{
    setFillColour(state().BoxFillColour);
    // y1 and y2 are measured up from the foot, with y2 the upper edge. On a page 800 high, 100 and
    // 150 give a top of 650 and a height of 50.
    drawRect(x1, pageHeight() - y2, x2 - x1, y2 - y1, 4);
}

void PageTarget::lineSpacer(float fraction)
{
    layer().AttSetCurrentY(state().PDFCurrentY +
                           fraction * layer().AttGetTextHeight(QStringLiteral("H")));
}

void PageTarget::drawTreeReference(TreeReference kind, float x1, float y, float x2,
                                   const QString& ref)
{
    layer().PlaceTreeReference(kind, x1, y, x2, ref);
}

float PageTarget::treeReferenceY(TreeReference kind, float pageY, float size)
{
    switch (kind) {
    case TreeReference::Horizontal:
    case TreeReference::Marriage:
        // A size of 9 adds 3 to pageY.
        return pageY + size / 3;
    case TreeReference::VerticalDown:
        return pageY + 0.85f * layer().AttGetTextHeight(QStringLiteral("G"));
    case TreeReference::VerticalUp:
        break;
    }
    return pageY - 2;
}

void PageTarget::printPicture(const QString& file, float x, float y, float width, float height)
{
    // Here y is already measured from the top, so nothing is flipped. The image is drawn before
    // its frame so that it cannot cover the lines.
    drawImage(file, x, y, width, height);
    if (layer().settings().pictureFrame == 1) {
        drawLine(x, y, x + width, y);
        drawLine(x + width, y, x + width, y + height);
        drawLine(x + width, y + height, x, y + height);
        drawLine(x, y + height, x, y);
    }
}

} // namespace rw
