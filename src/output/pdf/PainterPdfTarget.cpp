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
#include <charconv>
#include <cstring>
#include <exception>
#include <functional>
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
    const QString painted = paintedFile_ ? paintedFile_->path() : file_.path();
    const qint64 size = painted_->pos();
    {
        // qpdf reads the painted file from memory: read through the system, every object it
        // looks at would cost a seek and a read.
        QFile source(painted);
        const uchar* bytes = source.open(QIODevice::ReadOnly) ? source.map(0, size) : nullptr;
        if (!bytes)
            throw std::runtime_error(source.errorString().toStdString());
        const QByteArrayView file(bytes, size);
        const QByteArray name = QFile::encodeName(painted);
        QPDF pdf;
        pdf.processMemoryFile(name.constData(), file.data(), size_t(size));
        const qint64 previous = IncrementalUpdate::LastCrossReference(file);
        QPDFObjectHandle trailer = pdf.getTrailer();
        if (previous < 0 || !trailer.getKey("/Size").isInteger())
            throw std::runtime_error("the painted document has no cross-reference table");
        IncrementalUpdate update(int(trailer.getKey("/Size").getIntValue()));
        addNavigation(pdf, update, height);
        if (!update.empty() &&
            (!update.appendTo(*painted_, size, previous, trailer) || !painted_->flush()))
            throw std::runtime_error(painted_->errorString().toStdString());
    }
    if (!settings_.protect)
        return;
    // The protected document is written anew, encrypted, from the painted one.
    const QByteArray paintedName = QFile::encodeName(painted);
    QPDF pdf;
    pdf.processFile(paintedName.constData());
    // The writer keeps the name it is given until it has written: it must outlive the writer.
    const QByteArray finishedName = QFile::encodeName(file_.path());
    QPDFWriter writer(pdf, finishedName.constData());
    const std::string owner = RandomPassword();
    writer.setR4EncryptionParametersInsecure("", owner.c_str(), true, false, false, false, false,
                                             false, qpdf_r3p_full, true, true);
    writer.write();
}

namespace {

// A number as qpdf spells a real of two decimals: fixed, without trailing zeros.
void AppendReal(QByteArray& out, double value)
{
    char digits[64];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    if (error != std::errc()) {
        out += '0';
        return;
    }
    const char* last = end;
    while (last - digits > 1 && last[-1] == '0')
        --last;
    if (last - digits > 1 && last[-1] == '.')
        --last;
    out.append(digits, last - digits);
}

QByteArray Reference(int number)
{
    return QByteArray::number(number) + " 0 R";
}

QByteArray Unparsed(QPDFObjectHandle object)
{
    const std::string text = object.unparse();
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The text of a dictionary with some keys set anew: those of the object as it was, but for
// the new ones, and the new ones after them.
QByteArray WithKeys(QPDFObjectHandle dictionary,
                    const std::vector<std::pair<const char*, QByteArray>>& keys)
{
    QPDFObjectHandle copy = dictionary.shallowCopy();
    for (const auto& [key, value] : keys)
        copy.removeKey(key);
    QByteArray text = Unparsed(copy);
    text.chop(2); // ">>"
    for (const auto& [key, value] : keys)
        text += QByteArray(key) + ' ' + value + ' ';
    return text + ">>";
}

} // namespace

// The links, destinations and outline as the objects of an update; the page's own objects
// are read through qpdf, the new ones written as text.
void PainterPdfTarget::addNavigation(QPDF& pdf, IncrementalUpdate& update, double height)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    if (pages.empty())
        return;
    std::vector<QByteArray> pageReferences;
    pageReferences.reserve(pages.size());
    for (QPDFPageObjectHelper& page : pages)
        pageReferences.push_back(Unparsed(page.getObjectHandle()));
    const auto destination = [&](QByteArray& out, const Place& place) {
        out += "[ ";
        out += pageReferences[size_t(std::clamp(place.page, 0, int(pages.size()) - 1))];
        out += " /XYZ null ";
        AppendReal(out, height - double(place.y));
        out += " null ]";
    };
    std::vector<std::pair<const char*, QByteArray>> catalog;

    if (!destinations_.isEmpty()) {
        QByteArray dests = "<< ";
        for (auto d = destinations_.cbegin(); d != destinations_.cend(); ++d) {
            dests += Unparsed(QPDFObjectHandle::newName(DestinationKey(d.key()))) + ' ';
            destination(dests, *d);
            dests += ' ';
        }
        dests += ">>";
        const int number = update.reserve();
        update.write(number, dests);
        catalog.emplace_back("/Dests", Reference(number));
    }

    std::vector<QByteArray> annotations(pages.size());
    QByteArray annot;
    for (const Link& link : links_) {
        annot = "<< /Type /Annot /Subtype /Link /Rect [ ";
        for (const double edge : {link.area.left(), height - link.area.bottom(), link.area.right(),
                                  height - link.area.top()}) {
            AppendReal(annot, edge);
            annot += ' ';
        }
        annot += "] /Border [ 0 0 0 ] ";
        if (link.target.startsWith(QLatin1String("ref:"))) {
            const QString name = link.target.mid(4);
            if (!destinations_.contains(name))
                continue; // a reference to nothing in the document links nowhere
            annot += "/Dest " + Unparsed(QPDFObjectHandle::newName(DestinationKey(name)));
        } else {
            annot += "/A << /S /URI /URI " +
                     Unparsed(QPDFObjectHandle::newString(link.target.toStdString())) + " >>";
        }
        annot += " >>";
        const int number = update.reserve();
        update.write(number, annot);
        annotations[size_t(std::clamp(link.page, 0, int(pages.size()) - 1))] +=
            ' ' + Reference(number);
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (annotations[i].isEmpty())
            continue;
        QPDFObjectHandle page = pages[i].getObjectHandle();
        QPDFObjectHandle annots = page.getKey("/Annots");
        QByteArray array = "[";
        if (annots.isArray())
            for (QPDFObjectHandle& item : annots.getArrayAsVector())
                array += ' ' + Unparsed(item);
        array += annotations[i] + " ]";
        // The painter gives every page an empty array of its own.
        if (annots.isIndirect()) {
            update.write(annots.getObjectID(), annots.getGeneration(), array);
        } else {
            const int number = update.reserve();
            update.write(number, array);
            update.write(page.getObjectID(), page.getGeneration(),
                         WithKeys(page, {{"/Annots", Reference(number)}}));
        }
    }

    if (!bookmarks_.empty())
        catalog.emplace_back("/Outlines", Reference(addOutline(update, destination)));
    if (!bookmarks_.empty())
        catalog.emplace_back("/PageMode", QByteArray("/UseOutlines"));
    if (!catalog.empty()) {
        QPDFObjectHandle root = pdf.getRoot();
        update.write(root.getObjectID(), root.getGeneration(), WithKeys(root, catalog));
    }
}

// The document's own entry, titled with its title, is the root of the caller's; each entry
// hangs under the nearest earlier entry of a higher level. Returns the outline's number.
int PainterPdfTarget::addOutline(IncrementalUpdate& update,
                                 const std::function<void(QByteArray&, const Place&)>& destination)
{
    std::vector<Bookmark> entries{{settings_.title, 0, {0, 0}}};
    entries.insert(entries.end(), bookmarks_.begin(), bookmarks_.end());
    // Index 0 is the outline itself, entry i is item i + 1.
    struct Item {
        int number = 0;
        int parent = -1, first = -1, last = -1, previous = -1, next = -1;
        int count = 0;
    };
    std::vector<Item> items(entries.size() + 1);
    for (Item& item : items)
        item.number = update.reserve();
    std::vector<std::pair<int, int>> parents{{-1, 0}}; // level, item
    for (size_t e = 0; e < entries.size(); ++e) {
        const int self = int(e) + 1;
        while (parents.size() > 1 && parents.back().first >= entries[e].level)
            parents.pop_back();
        Item& parent = items[size_t(parents.back().second)];
        items[size_t(self)].parent = parents.back().second;
        if (parent.last >= 0) {
            items[size_t(parent.last)].next = self;
            items[size_t(self)].previous = parent.last;
        } else {
            parent.first = self;
        }
        parent.last = self;
        for (const auto& [level, ancestor] : parents)
            ++items[size_t(ancestor)].count;
        parents.emplace_back(entries[e].level, self);
    }
    QByteArray text;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        text = i == 0 ? QByteArray("<< /Type /Outlines") : QByteArray("<<");
        if (i > 0) {
            const Bookmark& entry = entries[i - 1];
            text += " /Title " +
                    Unparsed(QPDFObjectHandle::newUnicodeString(entry.title.toStdString())) +
                    " /Parent " + Reference(items[size_t(item.parent)].number) + " /Dest ";
            destination(text, entry.place);
        }
        const std::pair<const char*, int> links[] = {{" /First ", item.first},
                                                     {" /Last ", item.last},
                                                     {" /Prev ", item.previous},
                                                     {" /Next ", item.next}};
        for (const auto& [key, other] : links)
            if (other >= 0)
                text += key + Reference(items[size_t(other)].number);
        if (item.count > 0)
            text += " /Count " + QByteArray::number(item.count);
        text += " >>";
        update.write(item.number, text);
    }
    return items[0].number;
}

} // namespace rw
