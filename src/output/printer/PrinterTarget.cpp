#include "output/printer/PrinterTarget.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "output/PageTarget.h"
#include "output/pdf/GlyphRuns.h"
#include "pdf/QuirePDF.h"
#include "pdf/RasterImage.h"
#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <cstring>
#include <memory>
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
// table (or stream) where the trailer says, and the end-of-file mark. Printing does not tell of a
// write that failed (a full disk): the file is then cut short.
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
    // A classic table, or a compressed one: the cross-reference stream's object.
    file.seek(table);
    const QByteArray found = file.read(32);
    if (found.startsWith("xref"))
        return true;
    const QList<QByteArray> words = found.simplified().split(' ');
    bool object = false, generation = false;
    return words.size() >= 3 && (words[0].toLongLong(&object), object) &&
           (words[1].toInt(&generation), generation) && words[2].startsWith("obj");
}

} // namespace

struct PrinterTarget::Device {
    // The paper: its size and printable area, and the measures of the fonts on it. Nothing is
    // painted on it; the pages are the writer's.
    QPrinter printer{QPrinter::HighResolution};
    pdf::QuirePDF writer;
    GlyphRuns runs{writer, 72.0 / PrinterScale};
    std::unique_ptr<ReplacementFile> file; // a print into a file: the file being written
    // A print on paper: the document for the printer, in the temporary folder under a name
    // that tells the next print it is stale once this process is gone (a killed run's).
    std::unique_ptr<ReplacementFile> spool;
    QString watermark; // the picture's file; empty when there is none
    QFont font;
    // Text of the scripts that are set letter by letter (Latin, Greek, Cyrillic, punctuation)
    // is laid out from the font's own glyphs and advances, kept by letter; other text, and text
    // with a letter the font lacks, goes through Qt's shaping, its widths kept by text. A report
    // goes back and forth between a few fonts: each keeps its metrics, glyphs and widths
    // (looking the font up and shaping a text again on every call was most of a printed
    // report's time).
    struct Glyph {
        quint32 index = 0; // 0: the font has none
        float advance = 0;
        bool known = false;
    };
    struct FontState {
        explicit FontState(const QFont& f, QPaintDevice* device) : font(f), metrics(f, device) {}
        QFont font;
        QFontMetricsF metrics;
        QRawFont raw;
        int embedded = -1;         // the writer's font, -1 when it cannot be embedded
        std::vector<Glyph> glyphs; // by letter below LetterByLetterEnd
        QHash<QString, float> widths;
    };
    std::vector<std::unique_ptr<FontState>> fonts; // the fonts set so far
    FontState* current = nullptr;                  // of font, once asked
    std::vector<quint32> runGlyphs;                // the run being laid out
    std::vector<double> runOffsets;
    float x = 0;
    float y = 0;
    qint32 page = 1;
    bool failed = false; // the print job never started
    bool open = false;   // the document is being written

    void fontChanged() { current = nullptr; }
    FontState& state();
    // The glyphs and pen offsets of text set letter by letter into runGlyphs and runOffsets
    // (when positions is set), and its width; false for text that needs shaping.
    bool layLetters(QStringView text, bool positions, double* width);
    const QFontMetricsF& fontMetrics() { return state().metrics; }
    void drawShaped(const QString& text, QPointF baseline);
    void beginPage();
};

namespace {

// The points of a font whose size the printer gives in its pixels (twips).
double PointsOf(const QRawFont& raw)
{
    return raw.pixelSize() * 72.0 / PrinterScale;
}

} // namespace

// Text that needs shaping goes through Qt's layout as one line from the pen, as a painter
// draws it; its glyph runs (in the fonts the layout fell back on, too) are drawn run by run.
void PrinterTarget::Device::drawShaped(const QString& text, QPointF baseline)
{
    QTextLayout layout(text, font, &printer);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(1e7);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    GlyphLine shaped = runs.line(layout.glyphRuns());
    if (!shaped.lettered)
        runs.giveLetters(shaped, layout, text);
    runs.draw(shaped, baseline.x(), baseline.y() - line.ascent());
}

// Lines are half a point wide with square ends, as the painter drew them.
void PrinterTarget::Device::beginPage()
{
    writer.BeginPage();
    writer.SetLineWidth(LineWidth);
    writer.SetLineStyle(64 | 4); // projecting square caps, bevelled joins
}

namespace {

// Below Hebrew, but for the combining marks, and in the general punctuation and the currency
// signs (but for the invisible controls), a letter's glyph and advance do not depend on its
// neighbours (but for kerning, which the report's own PDF writer leaves out too).
constexpr char16_t LetterByLetterEnd = 0x20D0;

bool SetLetterByLetter(char16_t c)
{
    if (c < 0x0590)
        return c >= 0x20 && (c < 0x0300 || c >= 0x0370) && c != 0x00AD;
    return c >= 0x2010 && c < LetterByLetterEnd && (c < 0x2028 || c > 0x202F) &&
           (c < 0x205F || c >= 0x20A0);
}

} // namespace

PrinterTarget::Device::FontState& PrinterTarget::Device::state()
{
    if (current)
        return *current;
    for (const auto& known : fonts)
        if (known->font == font)
            return *(current = known.get());
    if (fonts.size() >= 64)
        fonts.clear(); // a long run of new fonts starts afresh
    auto made = std::make_unique<FontState>(font, &printer);
    made->raw = QRawFont::fromFont(font);
    made->raw.setPixelSize(font.pointSizeF() * printer.resolution() / 72.0);
    if (made->raw.isValid()) {
        made->glyphs.assign(LetterByLetterEnd, Glyph{});
        made->embedded = runs.face(made->raw);
    }
    fonts.push_back(std::move(made));
    return *(current = fonts.back().get());
}

bool PrinterTarget::Device::layLetters(QStringView text, bool positions, double* width)
{
    FontState& f = state();
    if (f.embedded < 0)
        return false;
    if (positions) {
        runGlyphs.resize(0);
        runOffsets.resize(0);
    }
    double at = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!SetLetterByLetter(c))
            return false;
        Glyph& g = f.glyphs[c];
        if (!g.known) {
            const QList<quint32> found = f.raw.glyphIndexesForString(QString(ch));
            g.index = found.isEmpty() ? 0 : found.front();
            if (g.index != 0) {
                const QList<QPointF> advance =
                    f.raw.advancesForGlyphIndexes(found, QRawFont::UseDesignMetrics);
                g.advance = advance.isEmpty() ? 0 : float(advance.front().x());
            }
            g.known = true;
        }
        if (g.index == 0)
            return false;
        if (positions) {
            runGlyphs.push_back(g.index);
            runOffsets.push_back(at);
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

namespace {

bool HasPrinter(const QString& name)
{
    return name.isEmpty() ? !QPrinterInfo::defaultPrinter().isNull()
                          : !QPrinterInfo::printerInfo(name).isNull();
}

// What a print job could not start on, in the words the run reports.
[[noreturn]] void CannotStart(const PrinterChoice& choice, int error)
{
    if (!choice.outputFile.isEmpty())
        throw OutputLost(PathFileAccessError,
                         QStringLiteral("The printed report \"%1\" could not be created%2.")
                             .arg(choice.outputFile,
                                  error ? QStringLiteral(": ") + SystemReason(error) : QString()));
    throw OutputLost(PrinterError, QStringLiteral("The printer could not be started."));
}

} // namespace

PrinterTarget::Device& PrinterTarget::device()
{
    if (device_)
        return *device_;
    auto made = std::make_unique<Device>();
    QPrinter& printer = made->printer;
    QString document;
    int error = 0;
    // A folder where the file would go is told as such, without the writer's own message.
    bool blocked = !choice_.outputFile.isEmpty() && QFileInfo(choice_.outputFile).isDir();
    if (!choice_.outputFile.isEmpty()) {
        // A file has no unprintable edge: the scale starts at the paper's corner.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
        if (!blocked) {
            // The file is printed beside its name and takes it when the print is complete, so
            // a failed or abandoned print leaves the earlier file as it was.
            made->file = std::make_unique<ReplacementFile>(choice_.outputFile);
            blocked = !made->file->create();
            error = made->file->error();
            document = made->file->path();
        }
    } else {
        if (!choice_.printerName.isEmpty())
            printer.setPrinterName(choice_.printerName);
        // The document for the printing system waits in the temporary folder.
        const bool known = choice_.hasPrinter ? choice_.hasPrinter(choice_.printerName)
                                              : HasPrinter(choice_.printerName);
        made->spool = std::make_unique<ReplacementFile>(
            QDir::temp().filePath(QStringLiteral("rootpress-print.pdf")));
        blocked = !known || !made->spool->create();
        document = made->spool->path();
    }
    printer.setResolution(PrinterScale);
    pdf::QuirePDF& writer = made->writer;
    if (!blocked) {
        // The page is the paper; the scale starts at the printable area's corner.
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
        writer.SetScale(255, 72.0 / PrinterScale);
        writer.SetPaperSize(255, paper.width(), paper.height());
        writer.SetMargins(printable.left() - paper.left(), 0, printable.top() - paper.top(), 0,
                          false);
        // Compressed as the report's PDF files are, when the settings ask for it.
        writer.SetCompression(layer().settings().pdf.compress ? 2 : 0, 3);
        writer.SetDocProperty(choice_.title, choice_.title, {}, QStringLiteral("Rootpress"),
                              QStringLiteral("QuirePDF ") + pdf::QuirePDF::Version());
        writer.BeginDoc(document);
        blocked = writer.ErrNumber() != 0;
        if (blocked && error == 0)
            error = writer.WriteErrno();
    }
    if (blocked) {
        // Nothing more goes to the printer: the rest of the run draws nowhere, quietly.
        writer.Abort();
        made->failed = true;
        made->file.reset();
        made->spool.reset();
        device_ = std::move(made);
        CannotStart(choice_, error);
    }
    made->open = true;
    made->beginPage();
    made->watermark = choice_.watermark;
    // Text is measured letter by letter, so it is not kerned where it is drawn either.
    made->font.setKerning(false);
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
    Device::FontState& font = d.state();
    const QFontMetricsF& metrics = font.metrics;
    if (text.size() <= Piece) {
        // The words and lines of a report come again and again; a long run of new ones starts
        // the table afresh.
        if (const auto known = font.widths.constFind(text); known != font.widths.cend())
            return *known;
        if (font.widths.size() >= 100000)
            font.widths.clear();
        const float width = float(metrics.horizontalAdvance(text));
        font.widths.insert(text, width);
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
    d.beginPage();
    ++d.page;
    d.x = d.y = 0;
    if (!d.watermark.isEmpty()) // a watermark that cannot be read is left out
        placePicture(d.watermark, 0, 0, float(d.printer.width()), float(d.printer.height()));
    CheckStop(layer().context());
}

void PrinterTarget::finish(bool complete)
{
    Device& d = *device_;
    d.open = false;
    if (d.failed)
        return;
    if (!complete) {
        d.writer.Abort();
        d.file.reset(); // thrown away with the file
        d.spool.reset();
        return;
    }
    const bool written = d.writer.EndDoc();
    if (d.file)
        finishFile(written);
    else
        finishPaper(written);
}

// Printing into a file: the file takes its name once it is whole.
void PrinterTarget::finishFile(bool written)
{
    std::unique_ptr<ReplacementFile> file = std::move(device_->file);
    const bool whole = written && PdfFileIsWhole(file->path());
    const auto notWritten = [this](const QString& why) {
        return QStringLiteral("The printed report \"%1\" could not be written: %2. Any earlier "
                              "file of that name is unchanged.")
            .arg(choice_.outputFile, why);
    };
    if (!whole)
        throw OutputLost(PathFileAccessError,
                         notWritten(QStringLiteral("the file was cut short (is the disk full?)")));
    if (!file->commit())
        throw FileNotWritten(PathFileAccessError, notWritten(SystemReason(file->error())),
                             file->error());
}

// Printing on paper: the whole document goes to the printing system, then its file goes.
void PrinterTarget::finishPaper(bool written)
{
    std::unique_ptr<ReplacementFile> spool = std::move(device_->spool);
    if (!written || !PdfFileIsWhole(spool->path()))
        throw ProgramError(PrinterError,
                           QStringLiteral("The printer could not finish the report: the "
                                          "document for it could not be written (is the "
                                          "temporary folder full?)."));
    const PrintJob job{choice_.printerName, choice_.title, spool->path()};
    const QString refused = choice_.submit ? choice_.submit(job) : SubmitPrintJob(job);
    if (!refused.isEmpty()) {
        // The printer's message is a checklist: the system's own words go to the log.
        qWarning("The printing system refused the report: %s", qPrintable(refused));
        throw ProgramError(
            PrinterError,
            QStringLiteral("The printer could not finish the report: %1").arg(refused));
    }
}

void PrinterTarget::endDoc(bool complete)
{
    if (device().open) // a job already ended is not ended again
        finish(complete);
}

void PrinterTarget::killDoc()
{
    if (device_ && device_->open)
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
        d.writer.DrawGlyphs(d.current->embedded, PointsOf(d.current->raw), pen.x(), pen.y(),
                            d.runGlyphs, d.runOffsets, shown);
    } else {
        d.drawShaped(shown, pen);
        advance = textWidth(shown);
    }
    // The underline the font asks for, below the baseline and clear of the letters.
    if (!shown.isEmpty() && d.font.underline()) {
        const qreal below = pen.y() + metrics.underlinePos() + metrics.lineWidth() / 2;
        d.writer.SetLineWidth(metrics.lineWidth());
        d.writer.DrawLine(pen.x(), below, pen.x() + advance, below);
        d.writer.SetLineWidth(LineWidth);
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
    device().writer.DrawLine(x1, y1, x2, y2);
}

// The lines are drawn as every page target draws them (output/PageTarget.h), in twips: a dash
// of a dashed line is 25 twips long.
void PrinterTarget::drawHorLine(float x1, float y, float x2)
{
    DrawHorizontalLine(scaleHeight(), x1, y, x2,
                       [this](float a, float b, float c, float d) { line(a, b, c, d); });
}

void PrinterTarget::drawVertLine(float x, float y1, float y2, bool dashed)
{
    DrawVerticalLine(scaleHeight(), x, y1, y2, dashed, 25,
                     [this](float a, float b, float c, float d) { line(a, b, c, d); });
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
        if (colour.isValid()) {
            d.writer.SetColorFill(colour.name());
            d.writer.DrawRect(box.x(), box.y(), box.width(), box.height(),
                              pdf::PathFill | pdf::PathNoStroke);
            d.writer.SetColorFill(QStringLiteral("#000000"));
        }
    }
    d.writer.DrawRect(box.x(), box.y(), box.width(), box.height());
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
    if (!placePicture(file, x, y, width, height))
        throw ProgramError(FileNotFoundError,
                           QStringLiteral("The picture \"%1\" cannot be read.").arg(file));
    if (layer().settings().pictureFrame == 1)
        device().writer.DrawRect(x, y, width, height);
}

// A picture is read once a document. A JPEG file goes in as it is; any other picture as the
// painter drew it, on white paper, compressed without loss.
bool PrinterTarget::placePicture(const QString& file, float x, float y, float width, float height)
{
    Device& d = device();
    if (d.failed)
        return true;
    const auto samples = [&file] { return PictureSamples(file); };
    return d.writer.DrawRasterImage(file, samples, x, y, width, height);
}

} // namespace rw
