#include "output/printer/PrinterTarget.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/PageTarget.h"
#include "platform/ReplacementFile.h"
#include "report/options/ReportOptions.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace rw {

namespace {

// Lines are drawn half a point wide, as on PDF.
constexpr qreal LineWidth = PrinterScale / 144.0;

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error ? error : EIO));
}

// Whether the PDF file the printing made ends as a whole document does: its cross-reference
// table where the trailer says, and the end-of-file mark. Printing does not tell of a write
// that failed (a full disk): the file is then cut short.
bool PdfFileIsWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64)
        return false;
    const qint64 size = file.size();
    file.seek(std::max<qint64>(0, size - 1024));
    const QByteArray tail = file.readAll();
    if (!tail.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool number = false;
    const qint64 table =
        tail.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&number);
    if (!number || table <= 0 || table >= size)
        return false;
    file.seek(table);
    return file.read(4) == "xref";
}

} // namespace

struct PrinterTarget::Device {
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<ReplacementFile> file; // a print into a file: the file being written
    QImage nowhere;   // what the painter draws on once the print job could not start
    QImage watermark; // empty when there is none
    QPainter painter;
    QFont font;
    // The current font's metrics and the widths measured in it: looking the font up and shaping
    // a text again on every call was most of a printed report's time. Both go when the font
    // changes.
    std::optional<QFontMetricsF> metrics;
    QHash<QString, float> widths;
    // Text of the scripts that are set letter by letter (Latin, Greek, Cyrillic) is laid out
    // from the font's own glyphs and advances, kept by letter while the font stays: shaping
    // every run again was most of a printed report's time. Other text, and text with a letter
    // the font lacks, goes through Qt's shaping.
    // A report goes back and forth between a few fonts: each keeps its glyphs.
    struct Glyph {
        quint32 index = 0; // 0: the font has none
        float advance = 0;
        bool known = false;
    };
    struct LetterFont {
        QRawFont raw;
        std::vector<Glyph> glyphs; // by letter below LetterByLetterEnd
    };
    QHash<QString, std::shared_ptr<LetterFont>> letterFonts; // by QFont::key
    std::shared_ptr<LetterFont> letters;                     // of the current font, once asked
    QList<quint32> runGlyphs;                                // the run being laid out
    QList<QPointF> runPositions;
    float x = 0;
    float y = 0;
    qint32 page = 1;
    bool failed = false; // the print job never started

    void fontChanged()
    {
        painter.setFont(font);
        metrics.reset();
        widths.clear();
        letters.reset();
    }
    // The glyphs and pen positions of text set letter by letter into runGlyphs and
    // runPositions (when positions is set), and its width; false for text that needs shaping.
    bool layLetters(QStringView text, bool positions, double* width);
    const QFontMetricsF& fontMetrics()
    {
        if (!metrics)
            metrics.emplace(font, &printer);
        return *metrics;
    }
};

namespace {

// Below Hebrew, but for the combining marks, a letter's glyph and advance do not depend on its
// neighbours (but for kerning, which the report's own PDF writer leaves out too).
constexpr char16_t LetterByLetterEnd = 0x0590;

bool SetLetterByLetter(char16_t c)
{
    return c < LetterByLetterEnd && c >= 0x20 && (c < 0x0300 || c >= 0x0370) && c != 0x00AD;
}

} // namespace

bool PrinterTarget::Device::layLetters(QStringView text, bool positions, double* width)
{
    if (!letters) {
        if (letterFonts.size() >= 64 && !letterFonts.contains(font.key()))
            letterFonts.clear(); // a long run of new fonts starts afresh
        std::shared_ptr<LetterFont>& known = letterFonts[font.key()];
        if (!known) {
            known = std::make_shared<LetterFont>();
            known->raw = QRawFont::fromFont(font);
            known->raw.setPixelSize(font.pointSizeF() * printer.resolution() / 72.0);
            known->glyphs.assign(LetterByLetterEnd, Glyph{});
        }
        letters = known;
    }
    const QRawFont& raw = letters->raw;
    if (!raw.isValid())
        return false;
    if (positions) {
        runGlyphs.resize(0);
        runPositions.resize(0);
    }
    double at = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!SetLetterByLetter(c))
            return false;
        Glyph& g = letters->glyphs[c];
        if (!g.known) {
            const QList<quint32> found = raw.glyphIndexesForString(QString(ch));
            g.index = found.isEmpty() ? 0 : found.front();
            if (g.index != 0) {
                const QList<QPointF> advance =
                    raw.advancesForGlyphIndexes(found, QRawFont::UseDesignMetrics);
                g.advance = advance.isEmpty() ? 0 : float(advance.front().x());
            }
            g.known = true;
        }
        if (g.index == 0)
            return false;
        if (positions) {
            runGlyphs.append(g.index);
            runPositions.append(QPointF(at, 0));
        }
        at += g.advance;
    }
    *width = at;
    return true;
}

PrinterTarget::PrinterTarget(PrinterChoice choice) : choice_(std::move(choice)) {}

// A job never finished is abandoned, so no partial print or file is left.
PrinterTarget::~PrinterTarget()
{
    try {
        killDoc();
    } catch (...) {
    }
}

PrinterTarget::Device& PrinterTarget::device()
{
    if (device_)
        return *device_;
    auto made = std::make_unique<Device>();
    QPrinter& printer = made->printer;
    // A folder where the file would go is told as such, without the painter's own warning.
    bool blocked = !choice_.outputFile.isEmpty() && QFileInfo(choice_.outputFile).isDir();
    if (!choice_.outputFile.isEmpty() && !blocked) {
        // The file is printed beside its name and takes it when the print is complete, so a
        // failed or abandoned print leaves the earlier file as it was.
        made->file = std::make_unique<ReplacementFile>(choice_.outputFile);
        blocked = !made->file->create();
        // A file has no unprintable edge: the scale starts at the paper's corner.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(made->file->path());
        printer.setFullPage(true);
    } else if (!choice_.printerName.isEmpty()) {
        printer.setPrinterName(choice_.printerName);
    }
    printer.setResolution(PrinterScale);
    if (blocked || !made->painter.begin(&printer)) {
        // Nothing more goes to the printer: the rest of the run draws nowhere, quietly.
        made->nowhere = QImage(1, 1, QImage::Format_Mono);
        made->painter.begin(&made->nowhere);
        made->failed = true;
        const int error = made->file ? made->file->error() : 0;
        made->file.reset();
        device_ = std::move(made);
        if (!choice_.outputFile.isEmpty())
            throw OutputLost(
                PathFileAccessError,
                QStringLiteral("The printed report \"%1\" could not be created%2.")
                    .arg(choice_.outputFile,
                         error ? QStringLiteral(": ") + SystemReason(error) : QString()));
        throw OutputLost(PrinterError, QStringLiteral("The printer could not be started."));
    }
    if (!choice_.watermark.isEmpty())
        made->watermark.load(choice_.watermark);
    made->painter.setPen(QPen(Qt::black, LineWidth));
    // Text is measured letter by letter, so the painter does not kern what it draws either.
    made->font.setKerning(false);
    made->painter.setFont(made->font);
    device_ = std::move(made);
    return *device_;
}

void PrinterTarget::setFont(const QString& name)
{
    Device& d = device();
    if (d.font.family() == name)
        return;
    d.font.setFamily(name);
    d.fontChanged();
}

void PrinterTarget::setFontSize(float points)
{
    Device& d = device();
    if (d.font.pointSizeF() == qreal(points))
        return;
    d.font.setPointSizeF(points);
    d.fontChanged();
}

float PrinterTarget::fontSize()
{
    return float(device().font.pointSizeF());
}

void PrinterTarget::setFontStyle(qint32 mask, bool on)
{
    Device& d = device();
    const QFont before = d.font;
    if (mask & StyleItalic)
        d.font.setItalic(on);
    if (mask & StyleBold)
        d.font.setBold(on);
    if (mask & StyleUnderline)
        d.font.setUnderline(on);
    if (d.font != before)
        d.fontChanged();
}

qint32 PrinterTarget::fontStyle()
{
    const QFont& font = device().font;
    return (font.bold() ? StyleBold : 0) | (font.italic() ? StyleItalic : 0) |
           (font.underline() ? StyleUnderline : 0);
}

void PrinterTarget::setCurrentX(float x)
{
    device().x = x;
}

void PrinterTarget::setCurrentY(float y)
{
    device().y = float(RoundHalfEven(y));
}

float PrinterTarget::currentX()
{
    return device().x;
}

float PrinterTarget::currentY()
{
    return device().y;
}

qint32 PrinterTarget::scaleWidth()
{
    return device().printer.width();
}

float PrinterTarget::scaleHeight()
{
    return float(device().printer.height());
}

qint32 PrinterTarget::printerPage()
{
    return device().page;
}

// Qt's text widths overflow far beyond a page; a long text is measured in pieces and summed.
float PrinterTarget::textWidth(const QString& text)
{
    constexpr qsizetype Piece = 4096;
    Device& d = device();
    double letters = 0;
    if (d.layLetters(text, false, &letters))
        return float(letters);
    const QFontMetricsF& metrics = d.fontMetrics();
    if (text.size() <= Piece) {
        // The words and lines of a report come again and again; a long run of new ones starts
        // the table afresh.
        if (const auto known = d.widths.constFind(text); known != d.widths.cend())
            return *known;
        if (d.widths.size() >= 100000)
            d.widths.clear();
        const float width = float(metrics.horizontalAdvance(text));
        d.widths.insert(text, width);
        return width;
    }
    double width = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype length = std::min(Piece, text.size() - start);
        if (text[start + length - 1].isHighSurrogate() && start + length < text.size())
            ++length;
        width += metrics.horizontalAdvance(QStringView(text).sliced(start, length).toString());
        start += length;
    }
    return float(width);
}

float PrinterTarget::textWidthToLF(const QString& firstLine)
{
    return firstLine.isEmpty() ? 0 : textWidth(firstLine);
}

float PrinterTarget::textHeight(const QString&)
{
    Device& d = device();
    return float(d.fontMetrics().height());
}

void PrinterTarget::newPage()
{
    Device& d = device();
    if (d.failed)
        return;
    if (!d.printer.newPage())
        throw ProgramError(PrinterError, QStringLiteral("The printer could not begin a page."));
    ++d.page;
    d.x = d.y = 0;
    if (!d.watermark.isNull())
        d.painter.drawImage(QRectF(0, 0, d.printer.width(), d.printer.height()), d.watermark);
    layer().context().shell().runPendingEvents();
}

void PrinterTarget::finish(bool complete)
{
    Device& d = *device_;
    if (d.failed) {
        d.painter.end();
        return;
    }
    if (!complete)
        d.printer.abort();
    const bool ended = d.painter.end();
    if (d.file) {
        std::unique_ptr<ReplacementFile> file = std::move(d.file);
        if (!complete)
            return; // thrown away with the file
        const bool whole = ended && PdfFileIsWhole(file->path());
        if (!whole || !file->commit())
            throw OutputLost(
                PathFileAccessError,
                QStringLiteral("The printed report \"%1\" could not be written: %2. Any earlier "
                               "file of that name is unchanged.")
                    .arg(choice_.outputFile,
                         whole ? SystemReason(file->error())
                               : QStringLiteral("the file was cut short (is the disk full?)")));
        return;
    }
    if (complete && !ended)
        throw ProgramError(PrinterError, QStringLiteral("The printer could not finish the "
                                                        "report."));
}

void PrinterTarget::endDoc(bool complete)
{
    if (device().painter.isActive()) // a job already ended is not ended again
        finish(complete);
}

void PrinterTarget::killDoc()
{
    if (device_ && device_->painter.isActive())
        finish(false);
}

namespace {

// The in-band marks of report text are control characters without a glyph: none is drawn.
QString WithoutControlCharacters(const QString& run)
{
    QString shown;
    shown.reserve(run.size());
    for (QChar c : run) {
        if (c.unicode() >= 0x20 || c == u'\t')
            shown += c;
    }
    return shown;
}

} // namespace

// Only the part of a run that can reach the page is laid out: a character is at least one twip
// wide, so nothing past the printable width in characters can be seen.
void PrinterTarget::print(const QString& text)
{
    Device& d = device();
    const QFontMetricsF& metrics = d.fontMetrics();
    const qsizetype room = qsizetype(std::max(0.0f, float(d.printer.width()) - d.x)) + 1;
    const QString shown = WithoutControlCharacters(text.size() > room ? text.left(room) : text);
    double advance = 0;
    const QPointF pen(d.x, d.y + metrics.ascent());
    if (shown.isEmpty()) {
    } else if (d.layLetters(shown, true, &advance)) {
        QGlyphRun run;
        run.setRawFont(d.letters->raw);
        run.setGlyphIndexes(d.runGlyphs);
        run.setPositions(d.runPositions);
        d.painter.drawGlyphRun(pen, run);
        // The underline the font asks for, below the baseline and clear of the letters.
        if (d.font.underline()) {
            const qreal below = pen.y() + metrics.underlinePos() + metrics.lineWidth() / 2;
            d.painter.save();
            d.painter.setPen(QPen(Qt::black, metrics.lineWidth()));
            d.painter.drawLine(QPointF(pen.x(), below), QPointF(pen.x() + advance, below));
            d.painter.restore();
        }
    } else {
        d.painter.drawText(pen, shown);
        advance = textWidth(shown);
    }
    d.x += float(text.size() > room ? qreal(room) : advance);
}

void PrinterTarget::printOut(const QString& run)
{
    print(run);
    Device& d = device();
    d.x = 0;
    d.y += float(d.fontMetrics().height());
}

void PrinterTarget::printOutNoLF(const QString& run)
{
    print(run);
}

void PrinterTarget::line(float x1, float y1, float x2, float y2)
{
    device().painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PrinterTarget::drawHorLine(float x1, float y, float x2)
{
    const float h = scaleHeight();
    line(x1, h - y, x2, h - y);
}

void PrinterTarget::drawVertLine(float x, float y1, float y2, bool dashed)
{
    const float h = scaleHeight();
    if (!dashed) {
        line(x, h - y1, x, h - y2);
        return;
    }
    for (const Dash& dash : DashesOf(y1, y2, 25))
        line(x, h - dash.from, x, h - dash.to);
}

// A box coloured for the person's sex is filled first; every box has its black outline.
void PrinterTarget::drawBox(float x1, float y1, float x2, float y2)
{
    Device& d = device();
    const float h = scaleHeight();
    const QRectF box(QPointF(x1, h - y2), QPointF(x2, h - y1));
    const QString fill = layer().state().BoxFillColour;
    if (fill.compare(QStringLiteral("#FFFFFF"), Qt::CaseInsensitive) != 0) {
        const QColor colour = QColor::fromString(fill);
        if (colour.isValid())
            d.painter.fillRect(box, colour);
    }
    d.painter.save();
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawRect(box);
    d.painter.restore();
}

void PrinterTarget::lineSpacer(float fraction)
{
    Device& d = device();
    d.y = float(RoundHalfEven(d.y + fraction * textHeight(QStringLiteral("H"))));
}

void PrinterTarget::drawTreeReference(TreeReference kind, float x1, float y, float x2,
                                      const QString& ref)
{
    layer().PlaceTreeReference(kind, x1, y, x2, ref);
}

float PrinterTarget::treeReferenceY(TreeReference kind, float pageY, float)
{
    switch (kind) {
    case TreeReference::Horizontal:
    case TreeReference::Marriage:
        return pageY - textHeight(QStringLiteral("G")) / 2;
    case TreeReference::VerticalDown:
        return pageY;
    case TreeReference::VerticalUp:
        break;
    }
    return pageY - textHeight(QStringLiteral("G"));
}

void PrinterTarget::printPicture(const QString& file, float x, float y, float width, float height)
{
    Device& d = device();
    const QImage picture(file);
    if (picture.isNull())
        throw ProgramError(FileNotFoundError,
                           QStringLiteral("The picture \"%1\" cannot be read.").arg(file));
    d.painter.drawImage(QRectF(x, y, width, height), picture);
    if (layer().options().ImageEdgeFrames == 1) {
        d.painter.save();
        d.painter.setBrush(Qt::NoBrush);
        d.painter.drawRect(QRectF(x, y, width, height));
        d.painter.restore();
    }
}

} // namespace rw
