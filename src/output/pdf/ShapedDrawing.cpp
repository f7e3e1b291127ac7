/*
 * Draws report pages as positioned glyphs through writer_, from text shaped here or from byte
 * records of text shaped beforehand. For text, selectFont picks the current font, laidOut shapes
 * or finds the line, and drawText draws its glyphs. For records, ShapedCall packs the fields and
 * read unpacks them in the same order; drawShaped then draws them, keeping texts in mirrors that
 * later records refer to by entry. Both roads end in drawnAt, which underlines and notes the area
 * linkLastText uses. Colours and line width are held back until something is drawn with them, so
 * writerFill_, writerStroke_ and writerLineWidth_ must follow every change made in the writer.
 */
#include "output/pdf/ShapedDrawing.h"

#include "output/OutputTarget.h"
#include "output/TextState.h"
#include "output/pdf/PdfFonts.h"
#include "pdf/RasterImage.h"

#include <QColor>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <cstring>

namespace rw {

namespace {

// Destinations and outline entries open the page fitted to the window's width, as the built-in
// back end's do.
constexpr int FitWidth = 2;
// Lines have square ends and bevelled joins.
constexpr int SquareCapsBevelJoins = 64 | 4;

// Names that begin with "My" (in just this case) and the three Windows faces in any case go to
// LiberationFamily: "ARIAL" is mapped, while "myArial" is returned as it came.
QString FamilyOf(const QString& face)
{
    static const QStringList Windows = {QStringLiteral("arial"), QStringLiteral("times new roman"),
                                        QStringLiteral("courier new")};
    if (face.startsWith(QLatin1String("My")) || Windows.contains(face.toLower()))
        return LiberationFamily(face);
    return face;
}

// Brings a colour to one spelling, so that fillWith and strokeWith can compare strings: "red" and
// "#F00" both give "#ff0000". An unreadable colour gives an empty string, which the setters take
// as "keep the former one".
QString ColourName(const QString& colour)
{
    const QColor c(colour);
    return c.isValid() ? c.name() : QString();
}

} // namespace

QFont ShapingFont(const QString& name, float points, qint32 style)
{
    QFont font;
    // Without hinting the advances are not fitted to a pixel grid, which a page has none of.
    font.setHintingPreference(QFont::PreferNoHinting);
    if (!name.isNull())
        font.setFamily(FamilyOf(name));
    // Qt accepts only sizes above zero here; for others the font keeps its default size.
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(style & StyleBold);
    font.setItalic(style & StyleItalic);
    font.setUnderline(style & StyleUnderline);
    return font;
}

// One line of text laid out in a font: shaped and ordered for display once, kept as its
// measures and the glyphs the writer draws (in each font that has its letters).
class LaidOutLine {
public:
    // keepLayout: the layout stays for giving the glyphs their letters, else it is made again
    // when that is needed.
    // plain: the font's plain road, tried first (nullptr: none).
    LaidOutLine(const QString& text, const QFont& font, PlainShaper* plain, bool keepLayout)
    {
        // The plain road leaves no layout behind, even with keepLayout; glyphs() makes one if
        // letters are still to be given.
        if (PlainLine line; plain && plain->layOut(text, line)) {
            width_ = line.width;
            ascent_ = line.ascent;
            descent_ = line.descent;
            runs_ = {std::move(line.run)};
            return;
        }
        std::unique_ptr<QTextLayout> layout = LayOutLine(text, font);
        const QTextLine line = layout->lineAt(0);
        // With no line laid out, the measures stay 0 and there are no runs.
        if (!line.isValid())
            return;
        width_ = line.naturalTextWidth();
        ascent_ = line.ascent();
        descent_ = line.descent();
        runs_ = line.glyphRuns();
        if (keepLayout)
            layout_ = std::move(layout);
    }
    qreal width() const { return width_; }
    qreal ascent() const { return ascent_; }
    qreal descent() const { return descent_; }

    // The glyphs as the writer draws them, their letters given before they are drawn first.
    GlyphLine& glyphs(GlyphRuns& runs, const QString& text, const QFont& font)
    {
        // The runs become glyphs once, and are then released; a line that is only measured never
        // gets this far.
        if (!made_) {
            glyphs_ = runs.line(runs_);
            runs_.clear();
            made_ = true;
        }
        // text and font must be those the line was constructed with, since the layout made here
        // has to match glyphs taken from the earlier one.
        if (!glyphs_.lettered) {
            if (!layout_)
                layout_ = LayOutLine(text, font);
            runs.giveLetters(glyphs_, *layout_, text);
        }
        layout_.reset();
        return glyphs_;
    }

private:
    qreal width_ = 0;
    qreal ascent_ = 0;
    qreal descent_ = 0;
    QList<QGlyphRun> runs_; // until the glyphs are made
    std::unique_ptr<QTextLayout> layout_;
    GlyphLine glyphs_;
    bool made_ = false;
};

namespace {

// Writes a call's fields one after another, each as its bytes.
class CallWriter {
public:
    // There is no check of the room: the caller must have asked for exactly the bytes it will put.
    explicit CallWriter(char* to) : to_(to) {}
    // The type of the argument decides how many bytes are written, so callers cast to the width
    // that read() takes, as with qint32(count).
    template <typename T> void put(T value) { put(&value, sizeof value); }
    void put(const void* from, size_t size)
    {
        std::memcpy(to_, from, size);
        to_ += size;
    }

private:
    char* to_;
};

// Takes the fields in the order and types they were put. Copying bytes matters because fields are
// not aligned: the entry starts at offset 2, after two one-byte tags. The view's bytes must
// outlast the reader.
class CallReader {
public:
    explicit CallReader(QByteArrayView call) : from_(call.data()) {}
    template <typename T> T take()
    {
        T value;
        take(&value, sizeof value);
        return value;
    }
    void take(void* to, size_t size)
    {
        std::memcpy(to, from_, size);
        from_ += size;
    }

private:
    const char* from_;
};

// The start shared by Shaped and Again: 1 + 1 + 4 + 2 * 4 = 14 bytes. Kind and Kept must stay one
// byte wide for this to hold.
constexpr qsizetype PlaceSize = qsizetype(1 + 1 + sizeof(qint32) + 2 * sizeof(float));

void PutPlace(CallWriter& out, ShapedCall::Kind kind, ShapedCall::Kept kept, qint32 entry, float x,
              float y)
{
    out.put(kind);
    out.put(kept);
    out.put(entry);
    out.put(x);
    out.put(y);
}

} // namespace

void ShapedCall::PostFont(PageCalls& calls, quint64 serial, quint64 firstKept)
{
    CallWriter out(calls.posted(1 + 2 * qsizetype(sizeof(quint64))));
    out.put(Font);
    out.put(serial);
    out.put(firstKept);
}

// Three glyphs take 14 + 12 + 3 * 6 = 44 bytes. width and pens are in 64ths of a unit, as shownOf
// divides them; glyphs and pens must each hold count values.
void ShapedCall::PostShaped(PageCalls& calls, Kept kept, qint32 entry, float x, float y,
                            qint64 width, qsizetype count, const quint16* glyphs,
                            const qint32* pens)
{
    const qsizetype size = PlaceSize + qsizetype(sizeof(qint64) + sizeof(qint32)) +
                           count * qsizetype(sizeof(quint16) + sizeof(qint32));
    CallWriter out(calls.posted(size));
    PutPlace(out, Shaped, kept, entry, x, y);
    out.put(width);
    out.put(qint32(count));
    out.put(glyphs, size_t(count) * sizeof(quint16));
    out.put(pens, size_t(count) * sizeof(qint32));
}

// Repeats a text by its place alone. The entry must have been filled by an earlier Shaped call
// under the same font serial, and kept cannot be Nowhere.
void ShapedCall::PostAgain(PageCalls& calls, Kept kept, qint32 entry, float x, float y)
{
    CallWriter out(calls.posted(PlaceSize));
    PutPlace(out, Again, kept, entry, x, y);
}

// The object is reused from call to call: fields that a kind does not carry keep the values of an
// earlier call, so look at kind first.
void ShapedCall::read(QByteArrayView call)
{
    CallReader in(call);
    kind = in.take<Kind>();
    if (kind == Font) {
        serial = in.take<quint64>();
        firstKept = in.take<quint64>();
        return;
    }
    kept = in.take<Kept>();
    entry = in.take<qint32>();
    x = in.take<float>();
    y = in.take<float>();
    if (kind != Shaped)
        return;
    width = in.take<qint64>();
    const auto count = size_t(in.take<qint32>());
    glyphs.resize(count);
    // Glyph numbers travel in 16 bits and are widened to 32 here, hence one by one; the pens have
    // the same width on both sides and are copied in one go.
    for (quint32& glyph : glyphs)
        glyph = in.take<quint16>();
    pens.resize(count);
    in.take(pens.data(), count * sizeof(qint32));
}

ShapedDrawing::ShapedDrawing(QSizeF page, const QString& linkColour, QString watermark)
    : page_(page), linkColour_(ColourName(linkColour)), watermark_(std::move(watermark))
{
    if (linkColour_.isEmpty())
        linkColour_ = QStringLiteral("#000080");
}

ShapedDrawing::~ShapedDrawing() = default;

// mirror_ points into mirrors_ and goes with it, so a Font call must come before the next call
// that uses a kept entry.
void ShapedDrawing::forget()
{
    mirrors_.clear();
    mirror_ = nullptr;
    longLines_ = {};
    nextLongLine_ = 0;
    fonts_.forget();
    runs_.forget();
}

void ShapedDrawing::selectFont(const QString& name, float size, qint32 style)
{
    fonts_.select(name, size, style);
}

// Short lines are kept in a table per font, long ones in a small ring shared by the fonts. The
// reference holds only until a later call replaces the slot or clears the table, so finish with
// one line before asking for another.
LaidOutLine& ShapedDrawing::laidOut(const QString& text)
{
    auto& f = fonts_.current();
    if (text.size() > KeptLineLength) {
        // The ring mixes fonts, so the serial must match as well as the text.
        for (const LongLine& kept : longLines_)
            if (kept.font == f.serial && kept.text == text)
                return *kept.line;
        // Slots are refilled in turn, the one filled longest ago first. These lines keep their
        // layout, which spares a second shaping when they are drawn.
        LongLine& made = longLines_[nextLongLine_];
        nextLongLine_ = (nextLongLine_ + 1) % KeptLongLines;
        made = {text, f.serial, std::make_unique<LaidOutLine>(text, f.font, f.plain.get(), true)};
        return *made.line;
    }
    auto& lines = f.kept.lines;
    if (const auto known = lines.constFind(text); known != lines.cend())
        return **known;
    if (lines.size() >= KeptLines) // a long run of new lines starts the table afresh
        lines.clear();
    return **lines.insert(text, std::make_shared<LaidOutLine>(text, f.font, f.plain.get(), false));
}

// The line measured stays in laidOut's store, so drawing the same text next needs no new shaping.
float ShapedDrawing::measure(const QString& text)
{
    return text.isEmpty() ? 0 : float(laidOut(text).width());
}

// Text and filled rectangles share the writer's one fill colour, so both must set it through here.
void ShapedDrawing::fillWith(const QString& colour)
{
    if (writerFill_ == colour)
        return;
    writer_.SetColorFill(colour);
    writerFill_ = colour;
}

void ShapedDrawing::strokeWith()
{
    if (writerStroke_ != lineColour_) {
        writer_.SetColorLine(lineColour_);
        writerStroke_ = lineColour_;
    }
    if (writerLineWidth_ != lineWidth_) {
        writer_.SetLineWidth(lineWidth_);
        writerLineWidth_ = lineWidth_;
    }
}

// y is the baseline, while the glyphs are placed from the line's top: with y = 100 and an ascent
// of 9 they start at 91. Returns the x where the text ends.
float ShapedDrawing::drawText(float x, float y, const QString& text)
{
    LaidOutLine& line = laidOut(text);
    fillWith(textColour_);
    const QFont& font = fonts_.current().font;
    runs_.draw(line.glyphs(runs_, text, font), x, y - line.ascent());
    drawnAt(x, y, line.width(), line.ascent(), line.descent());
    return x + float(line.width());
}

// The texts as drawText draws them once the plain road has laid them out.
void ShapedDrawing::drawShaped(QByteArrayView call)
{
    // Font calls choose only the store of kept texts. The face, ascent and underline come from
    // fonts_.current(), so the matching font must also be selected here, and it must have a plain
    // road.
    call_.read(call);
    switch (call_.kind) {
    case ShapedCall::Font:
        selectMirror(call_.serial, call_.firstKept);
        break;
    case ShapedCall::Shaped:
        if (call_.kept == ShapedCall::Nowhere) {
            drawShown(shownOf(call_), call_.x, call_.y);
        } else {
            std::vector<KeptShown>& kept = mirror_->kept[call_.kept];
            // Entries may arrive with gaps, so the table grows to the index; an entry sent again
            // replaces the former text.
            if (kept.size() <= size_t(call_.entry))
                kept.resize(size_t(call_.entry) + 1);
            kept[size_t(call_.entry)] = shownOf(call_);
            drawShown(kept[size_t(call_.entry)], call_.x, call_.y);
        }
        break;
    case ShapedCall::Again:
        drawShown(mirror_->kept[call_.kept][size_t(call_.entry)], call_.x, call_.y);
        break;
    }
}

// With firstKept 5, the mirrors of serials below 5 are dropped. mirror_ may point to one of those
// until it is set at the end.
void ShapedDrawing::selectMirror(quint64 serial, quint64 firstKept)
{
    if (firstKept > firstKept_) { // the target let go of the fonts before
        std::erase_if(mirrors_, [firstKept](const auto& kept) { return kept.first < firstKept; });
        firstKept_ = firstKept;
    }
    std::unique_ptr<Mirror>& mirror = mirrors_[serial];
    if (!mirror)
        mirror = std::make_unique<Mirror>();
    mirror_ = mirror.get();
}

ShapedDrawing::Lines& ShapedDrawing::plainFont()
{
    auto& f = fonts_.current();
    Lines& kept = f.kept;
    // Looked up once per font and stored beside its lines; clearing the lines in laidOut leaves it
    // in place.
    if (!kept.plainKnown) {
        const QRawFont& face = f.plain->face();
        kept.plain = runs_.faceAt(face);
        kept.ascent = face.ascent();
        kept.descent = face.descent();
        kept.plainKnown = true;
    }
    return kept;
}

// Makes the text independent of its place, so that it can be drawn again elsewhere: pens 128, 640
// and 1216 give first = 2 and offsets 0, 8 and 17. A text without glyphs keeps just its width.
ShapedDrawing::KeptShown ShapedDrawing::shownOf(const ShapedCall& call)
{
    KeptShown made;
    made.width = qreal(call.width) / 64;
    if (call.glyphs.empty())
        return made;
    made.first = qreal(call.pens[0]) / 64;
    offsets_.resize(call.pens.size());
    for (size_t i = 0; i < offsets_.size(); ++i)
        offsets_[i] = qreal(call.pens[i]) / 64 - made.first;
    made.shown = runs_.shown(plainFont().plain, call.glyphs, offsets_);
    return made;
}

void ShapedDrawing::drawShown(const KeptShown& text, float x, float y)
{
    const Lines& font = plainFont();
    fillWith(textColour_);
    if (!text.shown.isEmpty()) {
        const double top = y - font.ascent;
        writer_.DrawShownGlyphs(font.plain.font, font.plain.size, x + text.first, top + font.ascent,
                                text.shown);
    }
    // Done even when no glyph is shown, so that blanks still get their underline and link area.
    drawnAt(x, y, text.width, font.ascent, font.descent);
}

void ShapedDrawing::drawnAt(float x, float y, qreal width, qreal ascent, qreal descent)
{
    lastText_ = QRectF(x, y - ascent, width, ascent + descent);
    const QFont& font = fonts_.current().font;
    if (font.underline() && width > 0) {
        // Where the font asks for it, below the baseline and clear of the letters.
        const QFontMetricsF metrics(font, PointDevice());
        // A stroke lies centred on its path, so half its width is added: position 1 and width 0.5
        // put the path 1.25 below the baseline.
        const double below = y + metrics.underlinePos() + metrics.lineWidth() / 2;
        writer_.SetColorLine(textColour_);
        writer_.SetLineWidth(metrics.lineWidth());
        writer_.DrawLine(x, below, x + width, below);
        // The underline changed the writer's stroke without strokeWith. An empty colour and a
        // width of -1 match nothing the setters accept, so the next line or rectangle sends its
        // own again.
        writerStroke_.clear();
        writerLineWidth_ = -1;
    }
}

// Switching off gives black, not the colour in use before the link.
void ShapedDrawing::setLinkColour(bool on)
{
    textColour_ = on ? linkColour_ : QStringLiteral("#000000");
}

void ShapedDrawing::linkLastText(const QString& destination)
{
    // A text without width leaves an empty area, and nothing is linked.
    if (destination.isEmpty() || lastText_.isEmpty())
        return;
    writer_.SetLinkArea(lastText_.x(), lastText_.y(), lastText_.width(), lastText_.height());
    writer_.LinkTo(destination, 0, writer_.LinkHighlight());
}

void ShapedDrawing::drawLine(float x1, float y1, float x2, float y2)
{
    strokeWith();
    writer_.DrawLine(x1, y1, x2, y2);
}

void ShapedDrawing::setLineWidth(float width)
{
    if (width >= 0)
        lineWidth_ = width;
}

void ShapedDrawing::setFillColour(const QString& colour)
{
    if (const QString name = ColourName(colour); !name.isEmpty())
        fillColour_ = name;
}

void ShapedDrawing::setLineColour(const QString& colour)
{
    if (const QString name = ColourName(colour); !name.isEmpty())
        lineColour_ = name;
}

void ShapedDrawing::setTextColour(const QString& colour)
{
    if (const QString name = ColourName(colour); !name.isEmpty())
        textColour_ = name;
}

// Style 4 fills and outlines, 0 only outlines.
void ShapedDrawing::drawRect(float x, float y, float width, float height, int style)
{
    strokeWith();
    // Only bit 4 counts, so style 6 fills too; the fill colour is left alone for a mere outline.
    if (style & 4)
        fillWith(fillColour_);
    writer_.DrawRect(x, y, width, height, style & 4 ? pdf::PathFill : 0);
}

// A picture is read once a document.
void ShapedDrawing::drawImage(const QString& file, float x, float y, float width, float height)
{
    const auto samples = [&file] { return PictureSamples(file); };
    if (!writer_.DrawRasterImage(file, samples, x, y, width, height))
        throw ProgramError(PathFileAccessError,
                           QStringLiteral("The picture \"%1\" could not be read.").arg(file));
}

// The first page is there from the start; the watermark lies under everything (one that cannot
// be read is left out).
void ShapedDrawing::beginPage()
{
    // The notes of the writer's state are reset together with the new page: both colours count as
    // black, and -1 makes the first stroke send its width.
    writer_.BeginPage();
    writerFill_ = writerStroke_ = QStringLiteral("#000000");
    writerLineWidth_ = -1;
    writer_.SetLineStyle(SquareCapsBevelJoins);
    if (!watermark_.isEmpty() && watermarkShown_) {
        const auto samples = [this] { return PictureSamples(watermark_); };
        // A failure here is remembered, so later pages do not try the picture again.
        watermarkShown_ =
            writer_.DrawRasterImage(watermark_, samples, 0, 0, pageWidth(), pageHeight());
    }
}

void ShapedDrawing::defineDestination(const QString& name, float y)
{
    writer_.DefineRef(name, FitWidth, 0, y);
}

void ShapedDrawing::addBookmark(const QString& title, int level, float y)
{
    // Levels below 1 are raised to 1, the outermost used here.
    writer_.AddBookmark(title, std::max(level, 1), FitWidth, 0, y);
}

} // namespace rw
