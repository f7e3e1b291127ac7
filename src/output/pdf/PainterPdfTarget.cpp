#include "output/pdf/PainterPdfTarget.h"

#include "output/TextState.h"
#include "output/pdf/IncrementalUpdate.h"
#include "output/pdf/PdfFonts.h"
#include "platform/Picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTextLayout>

// qpdf's smart-pointer transition: we use its classes as they are, without the old PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace rw {

namespace {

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

// A device of 72 dots an inch, the painter's: a font's point size laid out on it is that many
// units, as the page's measures are. (Laid out for the screen, 10 points would come out as
// 13.3 units on the page.)
const QPaintDevice* PointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(2835); // 72.009 dots an inch
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// A new owner password for each protected document: the restriction is for viewers that honour
// it, and no two documents share one.
std::string RandomPassword()
{
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          bytes.size() / 4);
    return bytes.toHex().toStdString();
}

QPDFObjectHandle Number(double value)
{
    return QPDFObjectHandle::newReal(value, 2);
}

// [page /XYZ null top null]: the page at that height, the zoom and left edge as they are.
QPDFObjectHandle Destination(QPDFObjectHandle page, double top)
{
    QPDFObjectHandle d = QPDFObjectHandle::newArray();
    d.appendItem(page);
    d.appendItem(QPDFObjectHandle::newName("/XYZ"));
    d.appendItem(QPDFObjectHandle::newNull());
    d.appendItem(Number(top));
    d.appendItem(QPDFObjectHandle::newNull());
    return d;
}

// The name of a destination in the document's /Dests: "ref:I.12" is found as /I.12.
std::string DestinationKey(const QString& name)
{
    // (appended rather than "/" + name: GCC 12 warns falsely of overlapping copies there)
    std::string key(1, '/');
    key += name.toStdString();
    return key;
}

} // namespace

// One line of text laid out in a font: shaped and ordered for display once, kept as the glyph
// runs it draws (in each font that has its letters) and its measures.
class LaidOutLine {
public:
    LaidOutLine(const QString& text, const QFont& font)
    {
        QTextLayout layout(text, font, PointDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLineWidth(1e6);
        layout.endLayout();
        if (!line.isValid())
            return;
        width_ = line.naturalTextWidth();
        ascent_ = line.ascent();
        descent_ = line.descent();
        leading_ = line.leading();
        runs_ = line.glyphRuns();
    }
    qreal width() const { return width_; }
    qreal ascent() const { return ascent_; }
    qreal descent() const { return descent_; }
    qreal leading() const { return leading_; }
    // Draws with the baseline at y.
    void draw(QPainter& painter, qreal x, qreal y) const
    {
        for (const QGlyphRun& run : runs_)
            painter.drawGlyphRun(QPointF(x, y - ascent_), run);
    }

private:
    qreal width_ = 0;
    qreal ascent_ = 0;
    qreal descent_ = 0;
    qreal leading_ = 0;
    QList<QGlyphRun> runs_;
};

PainterPdfTarget::PainterPdfTarget(PdfDocumentSettings settings)
    : settings_(std::move(settings)), file_(settings_.file)
{
    font_.setHintingPreference(QFont::PreferNoHinting);
}

PainterPdfTarget::~PainterPdfTarget()
{
    if (open_)
        abandonDocument();
}

void PainterPdfTarget::beginDocument()
{
    file_.create();
    // A protected document's painted file (what a killed run left goes now).
    const QFileInfo final(settings_.file);
    const QString paintedName = final.absoluteDir().filePath(
        QStringLiteral(".") + final.fileName() + QStringLiteral(".painted"));
    int handle = file_.handle();
    if (settings_.protect) {
        paintedFile_ = std::make_unique<ReplacementFile>(paintedName);
        handle = paintedFile_->create() ? paintedFile_->handle() : -1;
    } else {
        ReplacementFile::removeStale(paintedName);
    }
    painted_ = std::make_unique<QFile>();
    if (handle < 0 || !painted_->open(handle, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        const int error = paintedFile_ ? paintedFile_->error() : 0;
        const QString why = QString::fromLocal8Bit(std::strerror(error ? error : EIO));
        dropPainted();
        file_.discard();
        throw OutputLost(
            PathFileAccessError,
            QStringLiteral("The PDF file \"%1\" could not be begun: %2.").arg(settings_.file, why));
    }
    writer_ = std::make_unique<QPdfWriter>(painted_.get());
    writer_->setResolution(72); // the painter's units are points
    writer_->setTitle(settings_.title);
    writer_->setCreator(settings_.author);
    writer_->setPageLayout(QPageLayout(
        QPageSize(settings_.letter ? QPageSize::Letter : QPageSize::A4),
        settings_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    if (!settings_.watermark.isEmpty())
        watermark_.load(settings_.watermark);
    if (!painter_.begin(writer_.get())) {
        writer_.reset();
        dropPainted();
        file_.discard();
        throw OutputLost(
            PathFileAccessError,
            QStringLiteral("The PDF file \"%1\" could not be begun.").arg(settings_.file));
    }
    painter_.setRenderHint(QPainter::Antialiasing);
    open_ = true;
    beginPage();
}

void PainterPdfTarget::selectFont(const QString& name, float size, qint32 style)
{
    font_.setFamily(FamilyOf(name));
    if (size > 0)
        font_.setPointSizeF(size);
    font_.setBold(style & StyleBold);
    font_.setItalic(style & StyleItalic);
    font_.setUnderline(style & StyleUnderline);
    lineAdvance_ = 0;
    widths_ = nullptr;
    lines_ = nullptr;
}

// The font's own line spacing (ascent, descent and leading), so that the descenders of one
// line clear the capitals of the next; never less than the built-in writer's size + 1.
float PainterPdfTarget::lineAdvance()
{
    if (lineAdvance_ == 0) {
        const LaidOutLine line(QStringLiteral("Hg"), font_);
        lineAdvance_ = std::max(PdfTarget::lineAdvance(),
                                float(line.ascent() + line.descent() + line.leading()));
    }
    return lineAdvance_;
}

// Short lines are laid out once per font: the labels, placeholders and repeated words of a
// document are drawn thousands of times, and laying a line out costs more than drawing it.
const LaidOutLine& PainterPdfTarget::laidOut(const QString& text)
{
    if (text.size() > KeptLineLength) {
        onceLaidOut_ = std::make_unique<LaidOutLine>(text, font_);
        return *onceLaidOut_;
    }
    if (!lines_)
        lines_ = &linesByFont_[font_.key()];
    if (const auto known = lines_->find(text); known != lines_->end())
        return *known->second;
    if (lines_->size() >= KeptLines) // a long run of new lines starts the table afresh
        lines_->clear();
    return *lines_->emplace(text, std::make_unique<LaidOutLine>(text, font_)).first->second;
}

float PainterPdfTarget::measure(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() <= KeptLineLength) // measured and drawn from the one layout
        return float(laidOut(text).width());
    if (!widths_)
        widths_ = &widthsByFont_[font_.key()];
    if (const auto known = widths_->constFind(text); known != widths_->cend())
        return *known;
    if (widths_->size() >= 100000) // a long run of new texts starts the table afresh
        widths_->clear();
    const float width = float(LaidOutLine(text, font_).width());
    widths_->insert(text, width);
    return width;
}

float PainterPdfTarget::drawText(float x, float y, const QString& text)
{
    const LaidOutLine& line = laidOut(text);
    painter_.setPen(textColour_);
    line.draw(painter_, x, y);
    lastText_ = QRectF(x, y - line.ascent(), line.width(), line.ascent() + line.descent());
    return x + float(line.width());
}

void PainterPdfTarget::setLinkColour(bool on)
{
    textColour_ = on ? QColor(settings_.linkColour) : QColor(Qt::black);
}

void PainterPdfTarget::linkLastText(const QString& destination)
{
    if (!destination.isEmpty() && !lastText_.isEmpty())
        links_.push_back({page_, lastText_, destination});
}

void PainterPdfTarget::drawLine(float x1, float y1, float x2, float y2)
{
    painter_.setPen(QPen(lineColour_, lineWidth_));
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterPdfTarget::setLineWidth(float width)
{
    if (width >= 0)
        lineWidth_ = width;
}

void PainterPdfTarget::setFillColour(const QString& colour)
{
    const QColor c(colour);
    if (c.isValid())
        fillColour_ = c;
}

void PainterPdfTarget::setLineColour(const QString& colour)
{
    const QColor c(colour);
    if (c.isValid())
        lineColour_ = c;
}

void PainterPdfTarget::setTextColour(const QString& colour)
{
    const QColor c(colour);
    if (c.isValid())
        textColour_ = c;
}

// Style 4 fills and outlines, 0 only outlines.
void PainterPdfTarget::drawRect(float x, float y, float width, float height, int style)
{
    painter_.setPen(QPen(lineColour_, lineWidth_));
    painter_.setBrush(style & 4 ? QBrush(fillColour_) : QBrush(Qt::NoBrush));
    painter_.drawRect(QRectF(x, y, width, height));
    painter_.setBrush(Qt::NoBrush);
}

namespace {

// The longest side of a picture drawn from a reduced load: far more than a page shows, and
// within what Qt's image reader accepts.
constexpr int LargestReducedSide = 4096;

// The picture of the file; one too large to decode at full size comes through the picture
// layer, which loads a JPEG reduced.
QImage ReadPicture(const QString& file)
{
    int w = 0, h = 0;
    if (!Picture::probeSize(file, w, h) || double(w) * h <= LargestLoadablePixels)
        return QImage(file);
    Picture reduced;
    QByteArray jpeg;
    if (!Picture::canLoad(file, w, h) || !reduced.load(file))
        return QImage();
    const int side = std::max(reduced.width(), reduced.height());
    if (side > LargestReducedSide && !reduced.scale(double(LargestReducedSide) / side))
        return QImage();
    if (!reduced.toJpeg(jpeg, 90))
        return QImage();
    return QImage::fromData(jpeg, "JPEG");
}

} // namespace

void PainterPdfTarget::drawImage(const QString& file, float x, float y, float width, float height)
{
    auto found = pictures_.find(file);
    if (found == pictures_.end()) {
        const QImage picture = ReadPicture(file);
        if (picture.isNull())
            throw ProgramError(PathFileAccessError,
                               QStringLiteral("The picture \"%1\" could not be read.").arg(file));
        found = pictures_.insert(file, picture);
    }
    painter_.drawImage(QRectF(x, y, width, height), *found);
}

float PainterPdfTarget::pageWidth()
{
    return float(writer_ ? writer_->pageLayout().fullRectPoints().width() : 0);
}

float PainterPdfTarget::pageHeight()
{
    return float(writer_ ? writer_->pageLayout().fullRectPoints().height() : 0);
}

// The painter's first page is there from the start; the watermark lies under everything.
void PainterPdfTarget::beginPage()
{
    if (page_ >= 0)
        writer_->newPage();
    ++page_;
    if (!watermark_.isNull())
        painter_.drawImage(QRectF(0, 0, pageWidth(), pageHeight()), watermark_);
}

void PainterPdfTarget::defineDestination(const QString& name, float y)
{
    destinations_.insert(name, {page_, y});
}

void PainterPdfTarget::addBookmark(const QString& title, int level, float y)
{
    bookmarks_.push_back({title, std::max(level, 1), {page_, y}});
}

void PainterPdfTarget::writeDocument()
{
    // Positions were kept from the top of the page; the file's run up from its bottom.
    const double height = pageHeight();
    const bool painted = painter_.end();
    writer_.reset();
    if (!painted || !painted_->flush() || painted_->error() != QFileDevice::NoError) {
        // The system's reason where the file has one: a full disk and a file over the size
        // limit read differently.
        const QString why = painted_->error() != QFileDevice::NoError
                                ? painted_->errorString()
                                : QStringLiteral("the folder may be full");
        dropPainted();
        file_.fail(why);
    }
    try {
        addNavigation(height);
    } catch (const std::exception& e) {
        dropPainted();
        file_.fail(QString::fromLocal8Bit(e.what()));
    }
    const bool written = painted_->flush() && painted_->error() == QFileDevice::NoError;
    const QString why = written ? QString() : painted_->errorString();
    dropPainted();
    if (!written)
        file_.fail(why);
    file_.commit();
}

void PainterPdfTarget::dropPainted()
{
    painted_.reset();
    paintedFile_.reset();
}

void PainterPdfTarget::abandonDocument()
{
    open_ = false;
    if (painter_.isActive())
        painter_.end();
    writer_.reset();
    dropPainted();
    file_.discard();
}

void PainterPdfTarget::addNavigation(double height)
{
    if (!settings_.protect && links_.empty() && destinations_.isEmpty() && bookmarks_.empty())
        return; // the painted file is the document
    // qpdf reads the painted file from memory: read through the system, every object it looks
    // at would cost a seek and a read.
    QFile painted(paintedFile_ ? paintedFile_->path() : file_.path());
    const qint64 size = painted_->pos();
    const uchar* bytes = painted.open(QIODevice::ReadOnly) ? painted.map(0, size) : nullptr;
    if (!bytes)
        throw std::runtime_error(painted.errorString().toStdString());
    const QByteArrayView file(bytes, size);
    const QByteArray name = QFile::encodeName(painted.fileName());
    QPDF pdf;
    pdf.processMemoryFile(name.constData(), file.data(), size_t(size));
    IncrementalUpdate update(pdf);
    addNavigation(pdf, update, height);
    if (!settings_.protect) {
        const qint64 previous = IncrementalUpdate::LastCrossReference(file);
        if (previous < 0)
            throw std::runtime_error("the painted document has no cross-reference table");
        if (!update.appendTo(*painted_, size, previous))
            throw std::runtime_error(painted_->errorString().toStdString());
        return;
    }
    // The writer keeps the name it is given until it has written: it must outlive the writer.
    const QByteArray finishedName = QFile::encodeName(file_.path());
    QPDFWriter writer(pdf, finishedName.constData());
    const std::string owner = RandomPassword();
    writer.setR4EncryptionParametersInsecure("", owner.c_str(), true, false, false, false, false,
                                             false, qpdf_r3p_full, true, true);
    writer.write();
}

void PainterPdfTarget::addNavigation(QPDF& pdf, IncrementalUpdate& update, double height)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    auto pageOf = [&](int index) {
        return pages.at(size_t(std::clamp(index, 0, int(pages.size()) - 1))).getObjectHandle();
    };
    QPDFObjectHandle root = pdf.getRoot();

    QPDFObjectHandle dests = QPDFObjectHandle::newDictionary();
    for (auto d = destinations_.cbegin(); d != destinations_.cend(); ++d)
        dests.replaceKey(DestinationKey(d.key()),
                         Destination(pageOf(d->page), height - double(d->y)));
    if (!destinations_.isEmpty())
        root.replaceKey("/Dests", update.make(dests));

    for (const Link& link : links_) {
        QPDFObjectHandle page = pageOf(link.page);
        QPDFObjectHandle annot = QPDFObjectHandle::newDictionary();
        annot.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
        annot.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
        annot.replaceKey("/Rect",
                         QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                             Number(link.area.left()), Number(height - link.area.bottom()),
                             Number(link.area.right()), Number(height - link.area.top())}));
        annot.replaceKey("/Border", QPDFObjectHandle::parse("[0 0 0]"));
        if (link.target.startsWith(QLatin1String("ref:"))) {
            const QString name = link.target.mid(4);
            if (!destinations_.contains(name))
                continue; // a reference to nothing in the document links nowhere
            annot.replaceKey("/Dest", QPDFObjectHandle::newName(DestinationKey(name)));
        } else {
            QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
            action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
            action.replaceKey("/URI", QPDFObjectHandle::newString(link.target.toStdString()));
            annot.replaceKey("/A", action);
        }
        if (!page.hasKey("/Annots"))
            page.replaceKey("/Annots", QPDFObjectHandle::newArray());
        // The painter gives every page an empty array of its own.
        QPDFObjectHandle annots = page.getKey("/Annots");
        annots.appendItem(update.make(annot));
        update.changed(annots.isIndirect() ? annots : page);
    }

    if (!bookmarks_.empty()) {
        // The document's own entry, titled with its title, is the root of the caller's; each
        // entry hangs under the nearest earlier entry of a higher level.
        std::vector<Bookmark> entries{{settings_.title, 0, {0, 0}}};
        entries.insert(entries.end(), bookmarks_.begin(), bookmarks_.end());
        QPDFObjectHandle outlines = update.make(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
        std::vector<std::pair<int, QPDFObjectHandle>> parents{{-1, outlines}};
        for (const Bookmark& b : entries) {
            while (parents.size() > 1 && parents.back().first >= b.level)
                parents.pop_back();
            QPDFObjectHandle parent = parents.back().second;
            QPDFObjectHandle item = update.make(QPDFObjectHandle::newDictionary());
            item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(b.title.toStdString()));
            item.replaceKey("/Parent", parent);
            item.replaceKey("/Dest", Destination(pageOf(b.place.page), height - double(b.place.y)));
            if (parent.hasKey("/Last")) {
                QPDFObjectHandle previous = parent.getKey("/Last");
                previous.replaceKey("/Next", item);
                item.replaceKey("/Prev", previous);
            } else {
                parent.replaceKey("/First", item);
            }
            parent.replaceKey("/Last", item);
            for (auto& [level, ancestor] : parents) {
                const long long open =
                    ancestor.hasKey("/Count") ? ancestor.getKey("/Count").getIntValue() : 0;
                ancestor.replaceKey("/Count", QPDFObjectHandle::newInteger(open + 1));
            }
            parents.emplace_back(b.level, item);
        }
        root.replaceKey("/Outlines", outlines);
        root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
    }
    update.changed(root);
}

} // namespace rw
