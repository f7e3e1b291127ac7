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

namespace rw {

namespace {

// Destinations and outline entries open the page fitted to the window's width, as the built-in
// back end's do.
constexpr int FitWidth = 2;
// Lines have square ends and bevelled joins.
constexpr int SquareCapsBevelJoins = 64 | 4;

QString FamilyOf(const QString& face)
{
    static const QStringList Windows = {QStringLiteral("arial"), QStringLiteral("times new roman"),
                                        QStringLiteral("courier new")};
    if (face.startsWith(QLatin1String("My")) || Windows.contains(face.toLower()))
        return LiberationFamily(face);
    return face;
}

QString ColourName(const QString& colour)
{
    const QColor c(colour);
    return c.isValid() ? c.name() : QString();
}

} // namespace

QFont ShapingFont(const QString& name, float points, qint32 style)
{
    QFont font;
    font.setHintingPreference(QFont::PreferNoHinting);
    if (!name.isNull())
        font.setFamily(FamilyOf(name));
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
        if (PlainLine line; plain && plain->layOut(text, line)) {
            width_ = line.width;
            ascent_ = line.ascent;
            descent_ = line.descent;
            runs_ = {std::move(line.run)};
            return;
        }
        std::unique_ptr<QTextLayout> layout = LayOutLine(text, font);
        const QTextLine line = layout->lineAt(0);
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
        if (!made_) {
            glyphs_ = runs.line(runs_);
            runs_.clear();
            made_ = true;
        }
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

ShapedDrawing::ShapedDrawing(QSizeF page, const QString& linkColour, QString watermark)
    : page_(page), linkColour_(ColourName(linkColour)), watermark_(std::move(watermark))
{
    if (linkColour_.isEmpty())
        linkColour_ = QStringLiteral("#000080");
}

ShapedDrawing::~ShapedDrawing() = default;

void ShapedDrawing::forget()
{
    longLines_ = {};
    nextLongLine_ = 0;
    fonts_.forget();
    runs_.forget();
}

void ShapedDrawing::selectFont(const QString& name, float size, qint32 style)
{
    fonts_.select(name, size, style);
}

LaidOutLine& ShapedDrawing::laidOut(const QString& text)
{
    auto& f = fonts_.current();
    if (text.size() > KeptLineLength) {
        for (const LongLine& kept : longLines_)
            if (kept.font == f.serial && kept.text == text)
                return *kept.line;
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

float ShapedDrawing::measure(const QString& text)
{
    return text.isEmpty() ? 0 : float(laidOut(text).width());
}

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

float ShapedDrawing::drawText(float x, float y, const QString& text)
{
    LaidOutLine& line = laidOut(text);
    fillWith(textColour_);
    const QFont& font = fonts_.current().font;
    runs_.draw(line.glyphs(runs_, text, font), x, y - line.ascent());
    lastText_ = QRectF(x, y - line.ascent(), line.width(), line.ascent() + line.descent());
    if (font.underline() && line.width() > 0) {
        // Where the font asks for it, below the baseline and clear of the letters.
        const QFontMetricsF metrics(font, PointDevice());
        const double below = y + metrics.underlinePos() + metrics.lineWidth() / 2;
        writer_.SetColorLine(textColour_);
        writer_.SetLineWidth(metrics.lineWidth());
        writer_.DrawLine(x, below, x + line.width(), below);
        writerStroke_.clear();
        writerLineWidth_ = -1;
    }
    return x + float(line.width());
}

void ShapedDrawing::setLinkColour(bool on)
{
    textColour_ = on ? linkColour_ : QStringLiteral("#000000");
}

void ShapedDrawing::linkLastText(const QString& destination)
{
    if (destination.isEmpty() || lastText_.isEmpty())
        return;
    writer_.SetLinkArea(lastText_.x(), lastText_.y(), lastText_.width(), lastText_.height());
    writer_.LinkTo(destination);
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
    writer_.BeginPage();
    writerFill_ = writerStroke_ = QStringLiteral("#000000");
    writerLineWidth_ = -1;
    writer_.SetLineStyle(SquareCapsBevelJoins);
    if (!watermark_.isEmpty() && watermarkShown_) {
        const auto samples = [this] { return PictureSamples(watermark_); };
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
    writer_.AddBookmark(title, std::max(level, 1), FitWidth, 0, y);
}

} // namespace rw
