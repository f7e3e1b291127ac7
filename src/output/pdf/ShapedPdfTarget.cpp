#include "output/pdf/ShapedPdfTarget.h"

#include "output/TextState.h"
#include "output/pdf/PdfEncryption.h"
#include "output/pdf/PdfFonts.h"
#include "output/pdf/PlainShaping.h"
#include "pdf/RasterImage.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QTextLayout>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace rw {

namespace {

// Destinations and outline entries open the page fitted to the window's width, as the built-in
// back end's do.
constexpr int FitWidth = 2;
// Lines have square ends and bevelled joins.
constexpr int SquareCapsBevelJoins = 64 | 4;

// The Windows faces of reports and the writer's aliases stand for the Liberation families;
// any other face is used as it is.
QString FamilyOf(const QString& face)
{
    static const QStringList Windows = {QStringLiteral("arial"), QStringLiteral("times new roman"),
                                        QStringLiteral("courier new")};
    if (face.startsWith(QLatin1String("My")) || Windows.contains(face.toLower()))
        return LiberationFamily(face);
    return face;
}

// The size of the page in points.
QSizeF PaperOf(const PdfDocumentSettings& settings)
{
    const QPageLayout layout(QPageSize(settings.letter ? QPageSize::Letter : QPageSize::A4),
                             settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF());
    return layout.fullRectPoints().size();
}

QString ColourName(const QString& colour)
{
    const QColor c(colour);
    return c.isValid() ? c.name() : QString();
}

} // namespace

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
            leading_ = line.leading;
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
        leading_ = line.leading();
        runs_ = line.glyphRuns();
        if (keepLayout)
            layout_ = std::move(layout);
    }
    qreal width() const { return width_; }
    qreal ascent() const { return ascent_; }
    qreal descent() const { return descent_; }
    qreal leading() const { return leading_; }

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
    qreal leading_ = 0;
    QList<QGlyphRun> runs_; // until the glyphs are made
    std::unique_ptr<QTextLayout> layout_;
    GlyphLine glyphs_;
    bool made_ = false;
};

ShapedPdfTarget::ShapedPdfTarget(PdfDocumentSettings settings)
    : settings_(std::move(settings)), file_(settings_.file),
      linkColour_(ColourName(settings_.linkColour))
{
    if (linkColour_.isEmpty())
        linkColour_ = QStringLiteral("#000080");
}

ShapedPdfTarget::ShapedPdfTarget(PdfDocumentSettings settings, Measuring)
    : ShapedPdfTarget(std::move(settings))
{
    page_ = PaperOf(settings_);
}

ShapedPdfTarget::~ShapedPdfTarget()
{
    if (open_)
        abandonDocument();
}

void ShapedPdfTarget::beginDocument()
{
    file_.create();
    // A protected document's first file (what a killed run left goes now).
    const QFileInfo final(settings_.file);
    const QString besideName = final.absoluteDir().filePath(QStringLiteral(".") + final.fileName() +
                                                            QStringLiteral(".painted"));
    QString path = file_.path();
    if (settings_.protect) {
        written_ = std::make_unique<ReplacementFile>(besideName);
        path = written_->create() ? written_->path() : QString();
    } else {
        ReplacementFile::removeStale(besideName);
    }
    const QSizeF page = PaperOf(settings_);
    writer_.SetMemoryUsage(10);
    writer_.SetDocProperty(settings_.title, settings_.title, settings_.author, settings_.author,
                           QStringLiteral("QuirePDF ") + pdf::QuirePDF::Version() +
                               (settings_.hostMode ? QStringLiteral(" ") : QString()));
    writer_.SetScale(0, 1);
    writer_.SetPaperSize(255, page.width(), page.height());
    writer_.SetMargins(0, 0, 0, 0, true);
    writer_.SetCompression(settings_.compress ? 2 : 0, 3);
    writer_.SetPageView(0);
    if (!path.isEmpty())
        writer_.BeginDoc(path);
    if (path.isEmpty() || writer_.ErrNumber() != 0) {
        const QString why =
            path.isEmpty()
                ? QString::fromLocal8Bit(std::strerror(written_->error() ? written_->error() : EIO))
                : writer_.ErrDescription();
        writer_.Abort();
        dropWritten();
        file_.discard();
        throw OutputLost(
            PathFileAccessError,
            QStringLiteral("The PDF file \"%1\" could not be begun: %2.").arg(settings_.file, why));
    }
    // Lines laid out for an earlier document name its fonts.
    for (const auto& font : fonts_)
        font->lines.clear();
    forgetLongLines();
    page_ = page;
    watermark_ = settings_.watermark;
    watermarkShown_ = true;
    open_ = true;
    beginPage();
}

void ShapedPdfTarget::selectFont(const QString& name, float size, qint32 style)
{
    // A size of 0 keeps the one before.
    const float points = size > 0 ? size : font_ ? font_->size : 0;
    if (font_ && font_->size == points && font_->style == style && font_->name == name)
        return;
    for (const auto& known : fonts_) {
        if (known->size == points && known->style == style && known->name == name) {
            font_ = known.get();
            return;
        }
    }
    if (fonts_.size() >= 64) // a long run of new fonts starts afresh
        forgetFonts();
    auto made = std::make_unique<FontState>();
    made->name = name;
    made->size = points;
    made->style = style;
    made->font.setHintingPreference(QFont::PreferNoHinting);
    if (!name.isNull())
        made->font.setFamily(FamilyOf(name));
    if (points > 0)
        made->font.setPointSizeF(points);
    made->font.setBold(style & StyleBold);
    made->font.setItalic(style & StyleItalic);
    made->font.setUnderline(style & StyleUnderline);
    made->plain = std::make_unique<PlainShaper>(made->font);
    fonts_.push_back(std::move(made));
    font_ = fonts_.back().get();
}

// Before any font is selected, the default one.
ShapedPdfTarget::FontState& ShapedPdfTarget::font()
{
    if (!font_)
        selectFont(QString(), 0, 0);
    return *font_;
}

// The font's own line spacing (ascent, descent and leading), so that the descenders of one
// line clear the capitals of the next; never less than the built-in writer's size + 1.
float ShapedPdfTarget::lineAdvance()
{
    FontState& f = font();
    if (f.lineAdvance == 0) {
        const LaidOutLine line(QStringLiteral("Hg"), f.font, nullptr, false);
        f.lineAdvance = std::max(PdfTarget::lineAdvance(),
                                 float(line.ascent() + line.descent() + line.leading()));
    }
    return f.lineAdvance;
}

// Short lines are laid out once per font: the labels, placeholders and repeated words of a
// document are drawn thousands of times, and laying a line out costs more than drawing it.
LaidOutLine& ShapedPdfTarget::laidOut(const QString& text)
{
    FontState& f = font();
    if (text.size() > KeptLineLength) {
        for (const LongLine& kept : longLines_)
            if (kept.font == &f && kept.text == text)
                return *kept.line;
        LongLine& made = longLines_[nextLongLine_];
        nextLongLine_ = (nextLongLine_ + 1) % KeptLongLines;
        made = {text, &f, std::make_unique<LaidOutLine>(text, f.font, f.plain.get(), true)};
        return *made.line;
    }
    if (const auto known = f.lines.constFind(text); known != f.lines.cend())
        return **known;
    if (f.lines.size() >= KeptLines) // a long run of new lines starts the table afresh
        f.lines.clear();
    return **f.lines.insert(text,
                            std::make_shared<LaidOutLine>(text, f.font, f.plain.get(), false));
}

void ShapedPdfTarget::forgetFonts()
{
    forgetLongLines();
    font_ = nullptr;
    fonts_.clear();
}

void ShapedPdfTarget::forgetLongLines()
{
    longLines_ = {};
    nextLongLine_ = 0;
}

float ShapedPdfTarget::measure(const QString& text)
{
    if (text.isEmpty())
        return 0;
    FontState& f = font();
    if (text.size() <= ShortWidths::Letters) {
        const size_t hash = ShortWidths::Hash(text);
        if (const float* known = f.shortWidths.find(text, hash))
            return *known;
        // A word is mostly measured to be drawn with others: its own line is not kept.
        qreal plain = 0;
        const float width =
            f.plain && f.plain->width(text, plain) ? float(plain) : float(laidOut(text).width());
        f.shortWidths.keep(text, hash, width);
        return width;
    }
    if (text.size() <= KeptLineLength) // measured and drawn from the one layout
        return float(laidOut(text).width());
    if (const auto known = f.widths.constFind(text); known != f.widths.cend())
        return *known;
    if (f.widths.size() >= 100000) // a long run of new texts starts the table afresh
        f.widths.clear();
    const float width = float(laidOut(text).width());
    f.widths.insert(text, width);
    return width;
}

void ShapedPdfTarget::fillWith(const QString& colour)
{
    if (writerFill_ == colour)
        return;
    writer_.SetColorFill(colour);
    writerFill_ = colour;
}

void ShapedPdfTarget::strokeWith()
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

float ShapedPdfTarget::drawText(float x, float y, const QString& text)
{
    LaidOutLine& line = laidOut(text);
    fillWith(textColour_);
    const QFont& font = font_->font;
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

void ShapedPdfTarget::setLinkColour(bool on)
{
    textColour_ = on ? linkColour_ : QStringLiteral("#000000");
}

void ShapedPdfTarget::linkLastText(const QString& destination)
{
    if (destination.isEmpty() || lastText_.isEmpty())
        return;
    writer_.SetLinkArea(lastText_.x(), lastText_.y(), lastText_.width(), lastText_.height());
    writer_.LinkTo(destination);
}

void ShapedPdfTarget::drawLine(float x1, float y1, float x2, float y2)
{
    strokeWith();
    writer_.DrawLine(x1, y1, x2, y2);
}

void ShapedPdfTarget::setLineWidth(float width)
{
    if (width >= 0)
        lineWidth_ = width;
}

void ShapedPdfTarget::setFillColour(const QString& colour)
{
    if (const QString name = ColourName(colour); !name.isEmpty())
        fillColour_ = name;
}

void ShapedPdfTarget::setLineColour(const QString& colour)
{
    if (const QString name = ColourName(colour); !name.isEmpty())
        lineColour_ = name;
}

void ShapedPdfTarget::setTextColour(const QString& colour)
{
    if (const QString name = ColourName(colour); !name.isEmpty())
        textColour_ = name;
}

// Style 4 fills and outlines, 0 only outlines.
void ShapedPdfTarget::drawRect(float x, float y, float width, float height, int style)
{
    strokeWith();
    if (style & 4)
        fillWith(fillColour_);
    writer_.DrawRect(x, y, width, height, style & 4 ? pdf::PathFill : 0);
}

// A picture is read once a document.
void ShapedPdfTarget::drawImage(const QString& file, float x, float y, float width, float height)
{
    const auto samples = [&file] { return PictureSamples(file); };
    if (!writer_.DrawRasterImage(file, samples, x, y, width, height))
        throw ProgramError(PathFileAccessError,
                           QStringLiteral("The picture \"%1\" could not be read.").arg(file));
}

float ShapedPdfTarget::pageWidth()
{
    return float(page_.width());
}

float ShapedPdfTarget::pageHeight()
{
    return float(page_.height());
}

// The first page is there from the start; the watermark lies under everything (one that cannot
// be read is left out).
void ShapedPdfTarget::beginPage()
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

void ShapedPdfTarget::defineDestination(const QString& name, float y)
{
    writer_.DefineRef(name, FitWidth, 0, y);
}

void ShapedPdfTarget::addBookmark(const QString& title, int level, float y)
{
    writer_.AddBookmark(title, std::max(level, 1), FitWidth, 0, y);
}

void ShapedPdfTarget::writeDocument()
{
    const bool written = writer_.EndDoc();
    const QString why =
        written ? QString() : WriteFailure(writer_.WriteErrno(), writer_.ErrDescription());
    runs_.forget();
    page_ = QSizeF();
    if (!written) {
        dropWritten();
        file_.fail(why);
    }
    if (written_) {
        try {
            WriteEncrypted(written_->path(), file_.path());
        } catch (const std::exception& e) {
            dropWritten();
            file_.fail(QString::fromLocal8Bit(e.what()));
        }
        dropWritten();
    }
    file_.commit();
}

void ShapedPdfTarget::dropWritten()
{
    written_.reset();
}

void ShapedPdfTarget::abandonDocument()
{
    open_ = false;
    writer_.Abort();
    runs_.forget();
    page_ = QSizeF();
    dropWritten();
    file_.discard();
}

} // namespace rw
