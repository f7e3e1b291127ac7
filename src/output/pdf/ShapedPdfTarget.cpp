#include "output/pdf/ShapedPdfTarget.h"

#include "output/pdf/PdfEncryption.h"
#include "output/pdf/PlainShaping.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QTextLayout>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace rw {

namespace {

// The size of the page in points.
QSizeF PaperOf(const PdfDocumentSettings& settings)
{
    const QPageLayout layout(QPageSize(settings.letter ? QPageSize::Letter : QPageSize::A4),
                             settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF());
    return layout.fullRectPoints().size();
}

// Batches handed over and not drawn yet: the report runs at most this far ahead of the drawing.
constexpr size_t BatchesAhead = 16;

} // namespace

ShapedPdfTarget::ShapedPdfTarget(PdfDocumentSettings settings, Drawn drawn)
    : settings_(std::move(settings)), drawn_(drawn), file_(settings_.file)
{
}

ShapedPdfTarget::ShapedPdfTarget(PdfDocumentSettings settings, Measuring)
    : ShapedPdfTarget(std::move(settings))
{
    keepsGlyphs_ = false;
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
    drawing_ = std::make_unique<ShapedDrawing>(page, settings_.linkColour, settings_.watermark);
    pdf::QuirePDF& writer = drawing_->writer();
    writer.SetMemoryUsage(10);
    writer.SetDocProperty(settings_.title, settings_.title, settings_.author, settings_.author,
                          QStringLiteral("QuirePDF ") + pdf::QuirePDF::Version() +
                              (settings_.hostMode ? QStringLiteral(" ") : QString()));
    writer.SetScale(0, 1);
    writer.SetPaperSize(255, page.width(), page.height());
    writer.SetMargins(0, 0, 0, 0, true);
    writer.SetCompression(settings_.compress ? 2 : 0, 3);
    writer.SetPageView(0);
    writer.SetLinkHighlight(settings_.linkHighlight);
    if (!path.isEmpty())
        writer.BeginDoc(path);
    if (path.isEmpty() || writer.ErrNumber() != 0) {
        const QString why =
            path.isEmpty()
                ? QString::fromLocal8Bit(std::strerror(written_->error() ? written_->error() : EIO))
                : writer.ErrDescription();
        writer.Abort();
        drawing_.reset();
        dropWritten();
        file_.discard();
        throw OutputLost(
            PathFileAccessError,
            QStringLiteral("The PDF file \"%1\" could not be begun: %2.").arg(settings_.file, why));
    }
    batch_ = std::make_unique<Batch>();
    // The drawing is new: what it drew of the texts kept before is not there.
    fonts_.forget();
    keptFont_ = 0;
    drawer_ = std::make_unique<OrderedWriter<Piece>>(
        [this](Piece& batch) { drawBatch(*batch); },
        OrderedWriter<Piece>::Limits{.pieces = BatchesAhead, .spares = BatchesAhead});
    if (drawn_ == Drawn::Beside)
        drawer_->start();
    page_ = page;
    open_ = true;
    beginPage();
}

// The batch's calls, made on the drawing; the batch is emptied for the next. Should a call
// throw, the drawing's fonts go on the thread that made them, before nothing more is drawn.
void ShapedPdfTarget::drawBatch(Batch& batch)
{
    if (batch.last) {
        drawing_->forget();
        return;
    }
    try {
        batch.calls.drawOn(
            *drawing_, [](qsizetype) {}, {},
            [this](PageCalls::Kind, PageCalls::Reader& calls) {
                drawing_->drawShaped(calls.bytes());
            });
    } catch (...) {
        drawing_->forget();
        throw;
    }
    batch.calls.clear();
}

ShapedPdfTarget::Piece ShapedPdfTarget::spareBatch()
{
    Piece spare = drawer_->spare();
    return spare ? std::move(spare) : std::make_unique<Batch>();
}

void ShapedPdfTarget::kept()
{
    if (batch_->calls.bytes() >= BatchBytes)
        handOver();
}

void ShapedPdfTarget::handOver()
{
    if (!drawer_) { // an abandoned document: what it is still asked to draw goes nowhere
        batch_->calls.clear();
        return;
    }
    if (batch_->calls.bytes() > 0)
        drawer_->hand(std::exchange(batch_, spareBatch()));
}

void ShapedPdfTarget::drawKept()
{
    handOver();
    if (drawer_)
        drawer_->drain();
}

void ShapedPdfTarget::endDrawing()
{
    handOver();
    Piece last = spareBatch();
    last->last = true;
    drawer_->hand(std::move(last));
    drawer_->drain();
    drawer_.reset();
    batch_.reset();
}

void ShapedPdfTarget::endDrawingQuietly() noexcept
{
    try {
        endDrawing();
    } catch (...) {
        // what the drawing threw was thrown at the report before, or the report is abandoned
    }
    drawer_.reset();
    batch_.reset();
}

// The measuring side.

float ShapedPdfTarget::WidthIn(Font& font, QStringView text)
{
    if (qreal plain = 0; font.plain && font.plain->width(text, plain))
        return float(plain);
    const std::unique_ptr<QTextLayout> layout = LayOutLine(text.toString(), font.font);
    const QTextLine line = layout->lineAt(0);
    return line.isValid() ? float(line.naturalTextWidth()) : 0;
}

void ShapedPdfTarget::selectFont(const QString& name, float size, qint32 style)
{
    fonts_.select(name, size, style);
}

void ShapedPdfTarget::forgetFonts()
{
    fonts_.forget();
}

// The font's own line spacing (ascent, descent and leading), so that the descenders of one
// line clear the capitals of the next; never less than the built-in writer's size + 1.
float ShapedPdfTarget::lineAdvance()
{
    Font& f = fonts_.current();
    if (f.kept.lineAdvance == 0) {
        const std::unique_ptr<QTextLayout> layout = LayOutLine(QStringLiteral("Hg"), f.font);
        const QTextLine line = layout->lineAt(0);
        const qreal height = line.isValid() ? line.ascent() + line.descent() + line.leading() : 0;
        f.kept.lineAdvance = std::max(PdfTarget::lineAdvance(), float(height));
    }
    return f.kept.lineAdvance;
}

float ShapedPdfTarget::measure(const QString& text)
{
    if (text.isEmpty())
        return 0;
    Font& f = fonts_.current();
    if (text.size() <= ShortWidths::Letters)
        return f.kept.words.width(keptEntry(f, f.kept.words, text));
    if (text.size() <= PhraseWidths::Letters)
        return f.kept.phrases.width(keptEntry(f, f.kept.phrases, text));
    return lineWidth(f, text, true);
}

template <class Kept> qsizetype ShapedPdfTarget::keptEntry(Font& font, Kept& kept, QStringView text)
{
    const size_t hash = Kept::Hash(text);
    if (const qsizetype known = kept.find(text, hash); known >= 0)
        return known;
    if (keepsGlyphs_ && font.plain) {
        quint16 glyphs[Kept::Letters];
        qint32 pens[Kept::Letters];
        if (qint64 width = 0; font.plain->glyphs(text, width, glyphs, pens)) {
            const qsizetype entry = kept.keep(text, hash, float(qreal(width) / 64));
            kept.keepGlyphs(entry, {glyphs, pens, text.size(), qint32(width)});
            return entry;
        }
    }
    return kept.keep(text, hash, WidthIn(font, text));
}

float ShapedPdfTarget::lineWidth(Font& font, const QString& text, bool keep)
{
    QHash<QString, float>& widths = font.kept.widths;
    if (const auto known = widths.constFind(text); known != widths.cend())
        return *known;
    const float width = WidthIn(font, text);
    if (!keep)
        return width;
    if (widths.size() >= 100000) // a long run of new texts starts the table afresh
        widths.clear();
    widths.insert(text, width);
    return width;
}

// The drawing side: every call kept for the drawing, in order.

// The drawing learns the font by its name, and which of this target's fonts it is by its serial.
void ShapedPdfTarget::keepFont(const Font& font)
{
    if (keptFont_ == font.serial)
        return;
    batch_->calls.font(font.name, font.size, font.style);
    ShapedCall::PostFont(batch_->calls, font.serial, fonts_.firstKept());
    keptFont_ = font.serial;
}

// The pen moves on by the width the line is measured in, as the drawing draws it.
float ShapedPdfTarget::drawText(float x, float y, const QString& text)
{
    return x + keepText(x, y, text);
}

float ShapedPdfTarget::drawPiece(float x, float y, QStringView text, QString& piece)
{
    if (text.size() > PhraseWidths::Letters)
        return PageTarget::drawPiece(x, y, text, piece);
    return x + keepLine(x, y, text);
}

float ShapedPdfTarget::keepText(float x, float y, const QString& text)
{
    return text.size() > PhraseWidths::Letters ? keepLongLine(x, y, text) : keepLine(x, y, text);
}

// A text the plain road takes is shaped here once, and its glyphs handed over the first time it
// is drawn; the drawing keeps what it drew of it, and draws it again by its entry alone.
float ShapedPdfTarget::keepLine(float x, float y, QStringView text)
{
    Font& f = fonts_.current();
    const auto keptLine = [&](auto& widths, ShapedCall::Kept where) {
        const qsizetype entry = keptEntry(f, widths, text);
        if (widths.drawn(entry)) {
            keepFont(f);
            ShapedCall::PostAgain(batch_->calls, where, qint32(entry), x, y);
            kept();
        } else if (const KeptGlyphs glyphs = widths.glyphs(entry); glyphs.count != 0) {
            keepShaped(x, y, where, entry, glyphs.width, glyphs.count, glyphs.glyphs, glyphs.pens);
            widths.markDrawn(entry);
        } else {
            keepTextCall(x, y, text);
        }
        return widths.width(entry);
    };
    if (text.isEmpty()) {
        keepTextCall(x, y, text);
        return 0;
    }
    if (text.size() <= ShortWidths::Letters)
        return keptLine(f.kept.words, ShapedCall::Words);
    return keptLine(f.kept.phrases, ShapedCall::Phrases);
}

// A line is mostly drawn once: one longer than a phrase is not kept. One measured before goes
// as its text, the drawing shapes it; one not, as its glyphs, shaped here to be measured.
float ShapedPdfTarget::keepLongLine(float x, float y, const QString& text)
{
    Font& f = fonts_.current();
    const auto known = f.kept.widths.constFind(text);
    if (known == f.kept.widths.cend() && keepsGlyphs_ && f.plain) {
        lineGlyphs_.resize(size_t(text.size()));
        linePens_.resize(size_t(text.size()));
        if (qint64 width = 0; f.plain->glyphs(text, width, lineGlyphs_.data(), linePens_.data())) {
            keepShaped(x, y, ShapedCall::Nowhere, -1, width, text.size(), lineGlyphs_.data(),
                       linePens_.data());
            return float(qreal(width) / 64);
        }
    }
    const float width = known != f.kept.widths.cend() ? *known : WidthIn(f, text);
    keepTextCall(x, y, text);
    return width;
}

void ShapedPdfTarget::keepShaped(float x, float y, ShapedCall::Kept where, qsizetype entry,
                                 qint64 width, qsizetype count, const quint16* glyphs,
                                 const qint32* pens)
{
    keepFont(fonts_.current());
    ShapedCall::PostShaped(batch_->calls, where, qint32(entry), x, y, width, count, glyphs, pens);
    kept();
}

void ShapedPdfTarget::keepTextCall(float x, float y, QStringView text)
{
    keepFont(fonts_.current());
    batch_->calls.text(x, y, text);
    kept();
}

void ShapedPdfTarget::setLinkColour(bool on)
{
    batch_->calls.linkColour(on);
}

void ShapedPdfTarget::linkLastText(const QString& destination)
{
    batch_->calls.link(destination);
}

void ShapedPdfTarget::linkReference(QChar kind, qint32 number)
{
    batch_->calls.reference(kind, number);
}

void ShapedPdfTarget::drawLine(float x1, float y1, float x2, float y2)
{
    batch_->calls.line(x1, y1, x2, y2);
}

void ShapedPdfTarget::setLineWidth(float width)
{
    batch_->calls.lineWidth(width);
}

void ShapedPdfTarget::setFillColour(const QString& colour)
{
    batch_->calls.colour(PageCalls::FillColour, colour);
}

void ShapedPdfTarget::setLineColour(const QString& colour)
{
    batch_->calls.colour(PageCalls::LineColour, colour);
}

void ShapedPdfTarget::setTextColour(const QString& colour)
{
    batch_->calls.colour(PageCalls::TextColour, colour);
}

void ShapedPdfTarget::drawRect(float x, float y, float width, float height, int style)
{
    batch_->calls.rect(x, y, width, height, style);
}

// The writer reads a picture once a document, and the report learns at once whether it could:
// it is drawn once every call before it is.
void ShapedPdfTarget::drawImage(const QString& file, float x, float y, float width, float height)
{
    drawKept();
    if (drawing_)
        drawing_->drawImage(file, x, y, width, height);
}

float ShapedPdfTarget::pageWidth()
{
    return float(page_.width());
}

float ShapedPdfTarget::pageHeight()
{
    return float(page_.height());
}

void ShapedPdfTarget::beginPage()
{
    batch_->calls.page(PageCalls::BeginPage);
    kept();
}

void ShapedPdfTarget::defineDestination(const QString& name, float y)
{
    batch_->calls.destination(name, y);
}

void ShapedPdfTarget::addBookmark(const QString& title, int level, float y)
{
    batch_->calls.bookmark(title, level, y);
}

void ShapedPdfTarget::writeDocument()
{
    try {
        endDrawing();
    } catch (...) {
        drawing_->writer().Abort();
        drawing_.reset();
        page_ = QSizeF();
        dropWritten();
        file_.discard();
        throw;
    }
    pdf::QuirePDF& writer = drawing_->writer();
    const bool written = writer.EndDoc();
    const int systemError = written ? 0 : writer.WriteErrno();
    const QString why = written ? QString() : WriteFailure(systemError, writer.ErrDescription());
    drawing_.reset();
    page_ = QSizeF();
    if (!written) {
        dropWritten();
        file_.fail(why, systemError);
    }
    if (written_) {
        try {
            WriteEncrypted(written_->path(), file_.handle(), file_.path());
        } catch (const EncryptionFailed& e) {
            dropWritten();
            const int systemError = e.systemError();
            file_.fail(systemError ? WriteFailure(systemError, {})
                                   : QString::fromLocal8Bit(e.what()),
                       systemError);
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
    if (drawer_)
        endDrawingQuietly();
    batch_ = std::make_unique<Batch>(); // emptied as it fills (handOver)
    if (drawing_)
        drawing_->writer().Abort();
    drawing_.reset();
    page_ = QSizeF();
    dropWritten();
    file_.discard();
}

} // namespace rw
