#include "output/docx/DocxTarget.h"

#include "core/ProgramError.h"
#include "core/Strings.h"
#include "output/AttPrimitives.h"
#include "output/OutputSettings.h"
#include "output/Paper.h"
#include "output/docx/DocxText.h"
#include "platform/Picture.h"
#include "platform/SideBySide.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScopedValueRollback>

#include <cmath>
#include <cstring>

namespace rw {

// The text beside a picture keeps this many points from it.
constexpr float WrapGap = 2;

namespace {

constexpr float PointsPerCm = 72.0f / 2.54f;

// Pictures are kept at up to this many pixels along their longer side: enough for print at
// the sizes a report shows them, and a word processor opens the document quickly.
constexpr int LargestPictureSide = 2000;

// Widths measured once per font and text; the cache is emptied when it grows past this. A
// report of 100,000 persons measures about 270,000 distinct texts, some 20 MB of cache.
constexpr size_t WidthCacheLimit = 1000000;

// Equal font names; at once when both hold the same bytes, as the face and the font in force
// do when they were named by one string.
bool SameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// A font in texts of its own. Every run copies the font in force, and copies of one text count
// their holders in it: the walk and its makers, each with a font of its own, do not contend for
// that count.
DocxFont UnsharedFont(DocxFont font)
{
    font.name = UnsharedCopy(font.name);
    font.colour = UnsharedCopy(font.colour);
    return font;
}

bool HasFontDatabase()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// A line of dots: the index's leader to the next entry's text.
bool IsDotLeader(QStringView text)
{
    return text.size() > 1 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'.'; });
}

} // namespace

DocxPageSetup DocxPageSetupFrom(const OutputSettings& settings, bool letterWithoutPrinter)
{
    const PageSettings& o = settings.page;
    DocxPageSetup page;
    Paper paper = PaperOfCode(o.paperSize);
    if (paper == Paper::Printers)
        paper = letterWithoutPrinter ? Paper::Letter : Paper::A4;
    const QSizeF mm = PaperMillimetres(paper, o.landscape);
    page.width = float(mm.width() / 10) * PointsPerCm;
    page.height = float(mm.height() / 10) * PointsPerCm;
    // Margins are kept in inches and given to the document at 70 points an inch.
    page.marginLeft = o.marginLeft * 70;
    page.marginRight = o.marginRight * 70;
    page.marginTop = o.marginTop * 70;
    page.marginBottom = o.marginBottom * 70;
    page.mirrorMargins = o.mirrorMargins;
    page.headerDistance = std::min(20.0f, page.marginTop);
    page.footerDistance = 20;
    page.alternateHeadings = o.alternateHeadings;
    page.justify = settings.justify;
    page.font.name =
        settings.fontName.isEmpty() ? QStringLiteral("Times New Roman") : settings.fontName;
    page.font.size = settings.fontSize;
    return page;
}

// A paragraph formed ahead travels as a QString, as formed paragraphs do between the helpers and
// the writer; a Word paragraph's are bytes (its runs' XML), kept in the string's storage as
// they are: a header, the text it was formed from, its runs, their content.
struct DocxTarget::Formed {
    struct Header {
        quint32 textSize, runCount, contentSize;
        quint8 styleTokens, whole;
        quint16 spare; // keeps the text that follows on a character's boundary
    };
    struct PackedRun {
        quint8 set, on;
        quint16 spare;
        quint32 end;
    };
    qsizetype textSize = 0;
    QStringView text;
    bool styleTokens = false;
    bool whole = true;

    static QString pack(QStringView text, bool styleTokens, const DocxFormedRuns& runs)
    {
        const Header header{quint32(text.size()),         quint32(runs.runs.size()),
                            quint32(runs.content.size()), quint8(styleTokens),
                            quint8(runs.whole),           0};
        const size_t textBytes = size_t(text.size()) * sizeof(QChar);
        const size_t runBytes = runs.runs.size() * sizeof(PackedRun);
        const size_t bytes = sizeof header + textBytes + runBytes + size_t(runs.content.size());
        QString packed(qsizetype((bytes + 1) / 2), Qt::Uninitialized);
        char* to = reinterpret_cast<char*>(packed.data());
        std::memcpy(to, &header, sizeof header);
        to += sizeof header;
        std::memcpy(to, text.data(), textBytes);
        to += textBytes;
        for (const DocxFormedRuns::Run& run : runs.runs) {
            const PackedRun p{run.style.set, run.style.on, 0, quint32(run.end)};
            std::memcpy(to, &p, sizeof p);
            to += sizeof p;
        }
        std::memcpy(to, runs.content.constData(), size_t(runs.content.size()));
        return packed;
    }

    explicit Formed(const QString& packed)
    {
        const char* from = reinterpret_cast<const char*>(packed.utf16());
        std::memcpy(&header_, from, sizeof header_);
        from += sizeof header_;
        textSize = qsizetype(header_.textSize);
        text = QStringView(reinterpret_cast<const QChar*>(from), textSize);
        styleTokens = header_.styleTokens != 0;
        whole = header_.whole != 0;
        runs_ = from + size_t(textSize) * sizeof(QChar);
    }

    // The runs into the paragraph open in the document, over the font in force.
    void writeInto(DocxDocument& document, const DocxFont& base) const
    {
        const char* content = runs_ + header_.runCount * sizeof(PackedRun);
        quint32 from = 0;
        for (quint32 k = 0; k < header_.runCount; ++k) {
            PackedRun p;
            std::memcpy(&p, runs_ + k * sizeof p, sizeof p);
            const QByteArrayView run(content + from, qsizetype(p.end - from));
            if (p.set == 0)
                document.addRun(run, base); // most runs switch nothing
            else
                document.addRun(run, DocxRunStyle{p.set, p.on}.over(base));
            from = p.end;
        }
    }

private:
    Header header_;
    const char* runs_ = nullptr;
};

DocxTarget::DocxTarget(QString path, DocxPageSetup page, const OutputSettings& settings)
    : path_(std::move(path)), settings_(settings), letterTables_(std::make_shared<LetterTables>())
{
    fonts_ = HasFontDatabase();
    font_ = page.font;
    doc_ = std::make_unique<DocxDocument>(std::move(page));
    // The front page is a section of its own, without headings or page numbers.
    doc_->section().footer = DocxFooterKind::Empty;
    prepareWatermark(settings.watermark);
    // Its pages are counted; where its lines stand is the front page's own concern.
    modelSection_ = doc_->section();
    beginModelPage(true);
    model_.lose();
}

DocxTarget::~DocxTarget() = default;

// The maker begins as the walk's target stands where a section's text begins: in its font and
// indents, at the top of a page, nothing begun.
DocxTarget::DocxTarget(const DocxTarget& walk, PieceSink sink)
    : path_(walk.path_), settings_(walk.settings_), font_(UnsharedFont(walk.font_)),
      first_(walk.first_), left_(walk.left_), right_(walk.right_), tabs_(walk.tabs_),
      letterTables_(walk.letterTables_), numberColumn_(walk.numberColumn_), pages_(walk.pages_),
      bodyBegun_(walk.bodyBegun_), beside_(true), pagesBefore_(walk.pages_), model_(walk.model_)
{
    fonts_ = walk.fonts_;
    doc_ = DocxDocument::makeBeside(
        walk.doc_->page(),
        [sink = std::move(sink)](QByteArray bytes, std::shared_ptr<MadeExtra> made) {
            MadePiece piece;
            piece.bytes = std::move(bytes);
            piece.extra = std::move(made);
            sink(std::move(piece));
        });
    doc_->section() = walk.doc_->section();
    // The section it writes begins on a page of its own, as the walk's next section does.
    modelSection_ = bodySection();
    beginModelPage(true);
}

std::unique_ptr<OutputTarget> DocxTarget::pieceMaker(PieceSink sink) const
{
    return std::unique_ptr<OutputTarget>(new DocxTarget(*this, std::move(sink)));
}

bool DocxTarget::atSectionStart() const
{
    return pending_.empty() && !leader_ && !entryNumberDue_ && !list_ && !listItem_ &&
           !bulletItem_ && !contentsLines_ && boxes_.empty() && labels_.empty() && !chartPage_ &&
           !media_ && !wrapped_ && !inPlate_ && pageFill_ == 0 && doc_->atSectionStart();
}

qint64 DocxTarget::heldLength() const
{
    if (!atSectionStart())
        return -1;
    // What the text goes on in: the font, the pen, the indents and tab stops of the next
    // paragraph.
    size_t hash = qHash(font_.name);
    auto mix = [&hash](size_t value) { hash = hash * 1000003u ^ value; };
    mix(qHash(font_.size));
    mix(qHash(first_));
    mix(qHash(left_));
    mix(qHash(right_));
    mix(qHash(x_));
    mix(qHash(y_));
    mix(qHash(model_.known() ? model_.height() : -1.0f));
    for (const DocxTabStop& tab : tabs_)
        mix(qHash(tab.position) ^ (tab.right ? 1u : 0u) ^ (tab.dots ? 2u : 0u));
    return qint64(hash & 0x7fffffffffffffff);
}

void DocxTarget::addMadePiece(MadePiece piece)
{
    doc_->addMadePiece(std::move(piece.bytes), *piece.extra);
}

void DocxTarget::continueFrom(const OutputTarget& target)
{
    const auto& maker = static_cast<const DocxTarget&>(target);
    font_ = maker.font_;
    x_ = maker.x_;
    y_ = maker.y_;
    first_ = maker.first_;
    left_ = maker.left_;
    right_ = maker.right_;
    leader_ = maker.leader_;
    pending_ = maker.pending_;
    tabs_ = maker.tabs_;
    entryNumberDue_ = maker.entryNumberDue_;
    entryEdge_ = maker.entryEdge_;
    list_ = maker.list_;
    if (list_)
        list_->id = doc_->madeListId(list_->id);
    contentsLines_ = maker.contentsLines_;
    listItem_ = maker.listItem_;
    bulletItem_ = maker.bulletItem_;
    framed_ = maker.framed_;
    boxes_ = maker.boxes_;
    labels_ = maker.labels_;
    chartPage_ = maker.chartPage_;
    pages_ += maker.pages_ - maker.pagesBefore_;
    notices_ << maker.notices_;
    media_ = maker.media_;
    wrapped_ = maker.wrapped_;
    inPlate_ = maker.inPlate_;
    boxWidth_ = maker.boxWidth_;
    boxHeight_ = maker.boxHeight_;
    pageFill_ = maker.pageFill_;
    model_ = maker.model_;
    modelSection_ = maker.modelSection_;
    lastLines_ = maker.lastLines_;
    keepNext_ = maker.keepNext_;
    doc_->continueFrom(*maker.doc_);
}

void DocxTarget::takeBackTo(qint64)
{
    doc_->takeBackMade();
}

void DocxTarget::prepareWatermark(const QString& file)
{
    if (file.isEmpty())
        return;
    Picture picture;
    int w = 0, h = 0;
    if (!Picture::probeSize(file, w, h) || !Picture::canLoad(file, w, h) || !picture.load(file)) {
        notices_ << QStringLiteral("The watermark picture %1 could not be read and was left out.")
                        .arg(file);
        return;
    }
    // Cut to the page's shape from the top-left corner, then reduced.
    const DocxPageSetup& page = doc_->page();
    const double ratio = double(page.width) / double(page.height);
    int cw = picture.width(), ch = int(std::lround(picture.width() / ratio));
    if (ch > picture.height()) {
        ch = picture.height();
        cw = int(std::lround(ch * ratio));
    }
    picture.cropTopLeft(std::max(cw, 1), std::max(ch, 1));
    const int side = std::max(picture.width(), picture.height());
    if (side > LargestPictureSide)
        picture.scale(double(LargestPictureSide) / side);
    DocxPicture mark;
    if (!picture.toJpeg(mark.data, 85))
        return;
    mark.width = page.width;
    mark.height = page.height;
    doc_->setWatermark(mark);
}

void DocxTarget::setFont(const QString& name)
{
    // The name in force is kept when it is the same, so that its face is found by its bytes.
    if (!name.isEmpty() && !SameName(name, font_.name))
        font_.name = UnsharedCopy(name);
}

void DocxTarget::setFontSize(float points)
{
    if (points > 0)
        font_.size = points;
}

qint32 DocxTarget::scaleWidth()
{
    return qint32(
        std::lround(doc_->page().width - doc_->page().marginLeft - doc_->page().marginRight));
}

float DocxTarget::scaleHeight()
{
    return doc_->page().height - doc_->page().marginTop - doc_->page().marginBottom;
}

DocxFont DocxTarget::currentFont()
{
    DocxFont font = font_;
    const TextState& s = layer().state();
    font.bold = s.CurrentFontBold;
    font.italic = s.CurrentFontItalic;
    font.underline = s.CurrentFontUnderline;
    return font;
}

// The face of a font, a report being mostly in the face of the text before.
qint32 DocxTarget::faceOf(const QString& name, bool bold, bool italic)
{
    auto same = [&](const Face& face) {
        return face.bold == bold && face.italic == italic && SameName(face.name, name);
    };
    if (lastFace_ >= 0 && same(faces_[size_t(lastFace_)]))
        return lastFace_;
    const auto found = std::find_if(faces_.begin(), faces_.end(), same);
    if (found != faces_.end())
        return lastFace_ = qint32(found - faces_.begin());
    faces_.push_back(Face{name, bold, italic, nullptr, nullptr});
    return lastFace_ = qint32(faces_.size() - 1);
}

float DocxTarget::measure(const QString& text, const DocxFont& font)
{
    return measure(text, faceOf(font.name, font.bold, font.italic), font.size);
}

float DocxTarget::measure(const QString& text, qint32 face, float points)
{
    if (text.isEmpty())
        return 0;
    const float size = points > 0 ? points : 10;
    if (fonts_) {
        // Latin texts, as a report has hundreds of thousands of them (references to trees and
        // entries, years, entry numbers, the trees' titles, the charts' lines): added up where
        // the face lets them.
        Face& measuring = faces_[size_t(face)];
        LetterWidths& letters = lettersOf(measuring);
        if (const std::optional<qreal> advance = letters.of(text, *measuring.metrics))
            return PerPoint(*advance) * size;
    }
    if (widths_.size() >= WidthCacheLimit)
        widths_.clear();
    bool known = false;
    float& perPoint = widths_.slot(face, text, known);
    if (known)
        return perPoint * size;
    if (fonts_)
        perPoint = PerPoint(MetricsOf(faces_[size_t(face)]).horizontalAdvance(text));
    else
        perPoint = 0.5f * float(text.size()); // no fonts at all: half an em a letter
    return perPoint * size;
}

const QFontMetricsF& DocxTarget::MetricsOf(Face& face)
{
    if (!face.metrics)
        face.metrics = std::make_unique<QFontMetricsF>(MeasuringFont(face));
    return *face.metrics;
}

LetterWidths& DocxTarget::lettersOf(Face& face)
{
    if (!face.letters)
        face.letters = &letterTables_->of(face.name, face.bold, face.italic, MetricsOf(face));
    return *face.letters;
}

// Measured at 100 pixels to the em without hinting, which would round the widths.
QFont DocxTarget::MeasuringFont(const Face& face)
{
    QFont font(face.name);
    font.setPixelSize(100);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A width per point of size, from an advance at the measuring font's 100 pixels to the em.
float DocxTarget::PerPoint(qreal advance)
{
    return float(advance / 100.0);
}

// Many texts in the font in force: shaping costs some microseconds a text, so a long list is
// shared out in runs over helper threads, each measuring with metrics of its own (a font's
// metrics belong to the thread that made them) and adding up Latin texts in the report's table
// of the face. The widths are those measure() gives; they are not kept, a list measured at once
// being texts not measured again.
std::vector<float> DocxTarget::textWidths(const std::vector<QString>& texts, unsigned threads)
{
    std::vector<float> widths(texts.size(), 0.0f);
    const TextState& s = layer().state();
    const qint32 face = faceOf(font_.name, s.CurrentFontBold, s.CurrentFontItalic);
    constexpr size_t Run = 1024;
    if (threads == 1 || texts.size() < 4 * Run || !fonts_) {
        for (size_t i = 0; i < texts.size(); ++i)
            widths[i] = measure(texts[i], face, font_.size);
        return widths;
    }
    const float size = font_.size > 0 ? font_.size : 10;
    const QFont font = MeasuringFont(faces_[size_t(face)]);
    LetterWidths& letters = lettersOf(faces_[size_t(face)]);
    RunAllTasks((texts.size() + Run - 1) / Run, threads, [&](size_t run) {
        const QFontMetricsF metrics(font);
        const size_t end = std::min(texts.size(), (run + 1) * Run);
        for (size_t i = run * Run; i < end; ++i) {
            if (texts[i].isEmpty())
                continue;
            const std::optional<qreal> advance = letters.of(texts[i], metrics);
            widths[i] = PerPoint(advance ? *advance : metrics.horizontalAdvance(texts[i])) * size;
        }
    });
    return widths;
}

// The width of a text in the font in force, measured without making its DocxFont.
float DocxTarget::measureInForce(const QString& text)
{
    const TextState& s = layer().state();
    return measure(text, faceOf(font_.name, s.CurrentFontBold, s.CurrentFontItalic), font_.size);
}

float DocxTarget::textWidth(const QString& text)
{
    return measureInForce(text);
}

float DocxTarget::textWidthToLF(const QString& firstLine)
{
    const qsizetype end = firstLine.indexOf(u'\r');
    return measureInForce(end < 0 ? firstLine : firstLine.left(end));
}

namespace {

// The height of a line of text of this size, as the word processor sets it.
float LineHeight(float size)
{
    return (size > 0 ? size : 10) * 1.15f;
}

} // namespace

float DocxTarget::textHeight(const QString&)
{
    return LineHeight(font_.size);
}

DocxTextOptions DocxTarget::textOptions(bool styleTokens)
{
    DocxTextOptions o;
    o.styleTokens = styleTokens;
    o.bracketRefs = settings_.bracketRefs;
    o.indentText = layer().state().ParaIndentText;
    return o;
}

void DocxTarget::setParagraphIndents(float first, float left, float right)
{
    first_ = first;
    left_ = std::max(left, 0.0f);
    right_ = std::max(right, 0.0f);
}

// The narrative's entries end where text comes that stands outside them: a centred line, a
// page break, a new section, the end.
void DocxTarget::endEntries()
{
    if (!pending_.empty())
        flushLine(QString(), false, false);
    entryNumberDue_ = false;
    if (doc_->entryTableOpen())
        pages_ += model_.clearBeside();
    doc_->endEntryTable();
}

void DocxTarget::beginNumberedEntry()
{
    if (!pending_.empty())
        flushLine(QString(), false, false);
    entryNumberDue_ = true;
}

void DocxTarget::endNumberedEntries()
{
    endEntries();
}

// The shapes of the report's numbered lists: the number right-aligned 1.27 cm in (and 13% of
// the text width further in the contents), the text 1.4 cm in (the contents) or 1.35 cm, and
// a further line of an item 12 points further in, except in the sources and notes.
DocxListShape DocxTarget::listShape(ListLayout layout)
{
    const float offset = layout == ListLayout::Contents ? 0.13f * float(scaleWidth()) : 0;
    const float base = (layout == ListLayout::Contents ? 1.4f : 1.35f) * PointsPerCm;
    DocxListShape shape;
    shape.numberPosition = offset + 1.27f * PointsPerCm;
    shape.numberRight = true;
    shape.tabPosition = base + offset;
    shape.textPosition = layout == ListLayout::SourcesNotes ? base : base + offset + 12;
    return shape;
}

bool DocxTarget::beginListItem(ListLayout layout, qint32 number)
{
    if (!pending_.empty())
        flushLine(QString(), false, false);
    if (list_ && list_->layout != layout)
        list_.reset();
    if (!list_)
        list_ = List{layout, 0, 0};
    listItem_ = std::max(number, 0);
    return true;
}

void DocxTarget::endList()
{
    list_.reset();
    listItem_.reset();
}

bool DocxTarget::beginBulletItem(float x)
{
    if (!pending_.empty())
        flushLine(QString(), false, false);
    bulletItem_ = x;
    return true;
}

// The paragraph of a bulleted item: the bullet of the Symbol font, 8 points, where the caller
// put it, and the text 0.29 cm further in, the further lines under it.
std::pair<float, float> DocxTarget::applyBulletItem(DocxParagraphFormat& format)
{
    if (beside_)
        askedForOwn_ = true; // the bullet lists are the document's, made as it goes
    float x = *bulletItem_;
    bulletItem_.reset();
    if (doc_->entryTableOpen())
        x -= entryEdge_;
    x = std::max(x, 0.0f);
    auto list = std::find_if(bulletLists_.begin(), bulletLists_.end(),
                             [x](const auto& made) { return made.first == x; });
    if (list == bulletLists_.end()) {
        DocxListShape shape;
        shape.bullets = true;
        shape.numberPosition = x;
        shape.tabPosition = shape.textPosition = x + 0.29f * PointsPerCm;
        shape.bulletFont = QStringLiteral("Symbol");
        shape.bulletSize = 8;
        list = bulletLists_.insert(bulletLists_.end(), {x, doc_->newList(shape)});
    }
    format.listId = list->second;
    format.left = format.firstLine = 0; // the list's own indents
    format.tabs.clear();
    const float text = x + 0.29f * PointsPerCm;
    return {text, text};
}

// The paragraph of a list item: numbered by the list, counted on from the item before or from
// its own number where the count breaks; an item without a number stands where the text of
// the numbered items begins.
std::pair<float, float> DocxTarget::applyListItem(DocxParagraphFormat& format)
{
    const qint32 number = *listItem_;
    listItem_.reset();
    const DocxListShape shape = listShape(list_->layout);
    format.align = DocxAlign::Left;
    format.tabs.push_back(DocxTabStop{shape.tabPosition, false, false});
    if (number > 0) {
        if (list_->id == 0 || number != list_->next)
            list_->id = doc_->newList(shape, number);
        list_->next = number + 1;
        format.listId = list_->id;
        format.left = format.firstLine = 0; // the list's own indents
    } else {
        format.left = shape.textPosition;
        format.firstLine = shape.tabPosition - shape.textPosition;
    }
    return {shape.tabPosition, shape.textPosition};
}

// Ends the line begun by printOutNoLF and the right-aligned texts with last: one paragraph.
void DocxTarget::flushLine(const QString& last, bool centred, bool styleTokens,
                           const Formed* formed)
{
    // A plate's caption goes into its cell, which gives it its room; other text ends the
    // media page before it.
    const bool caption = inPlate_ && media_;
    if (caption) {
        first_ = left_ = right_ = 0;
        doc_->beginCapture();
    } else {
        flushMedia();
        notePageFill(formed ? formed->textSize : last.size());
    }
    DocxParagraphFormat format;
    format.align = centred                                 ? DocxAlign::Centre
                   : settings_.justify && pending_.empty() ? DocxAlign::Justify
                                                           : DocxAlign::Left;
    format.left = left_;
    format.right = right_;
    format.firstLine = first_;
    format.tabs = tabs_;
    format.boxed = framed_ && !caption;
    if (leader_) {
        // The held columns, then the entry's column and the dots up to its own text.
        pending_.insert(pending_.begin(), leader_->pending.begin(), leader_->pending.end());
        format.tabs = leader_->tabs;
        format.tabs.push_back(DocxTabStop{leader_->column, false, false});
        if (left_ > leader_->column)
            format.tabs.push_back(DocxTabStop{left_, false, true});
        pending_.push_back(Pending{QString(), currentFont(), true});
        leader_.reset();
    }
    if (contentsLines_) {
        // As the word processor will wrap it: the paragraph's width over the room beside its
        // indent, at least one line.
        float width = measure(PlainReportText(last), currentFont());
        for (const Pending& p : pending_)
            width += measure(PlainReportText(p.text), p.font);
        const float room = std::max(doc_->usableWidth() - format.left - format.right, 1.0f);
        *contentsLines_ += std::max(std::ceil(width / room), 1.0f);
    }
    const bool tabbed = !format.tabs.empty();
    if (tabbed && left_ > 0) {
        // The columns before the text start at the margin; the text's own column is reached by
        // the hanging indent, which the word processor takes as the next stop.
        format.firstLine = -left_;
    }
    if (doc_->entryTableOpen()) {
        // In an entry's cell, which begins where the entry's text begins.
        format.left = std::max(format.left - entryEdge_, 0.0f);
        format.firstLine = std::max(format.firstLine, -format.left);
        for (DocxTabStop& tab : format.tabs)
            tab.position = std::max(tab.position - entryEdge_, 0.0f);
    }
    std::pair<float, float> textStarts{format.left + format.firstLine, format.left};
    if (listItem_ && list_)
        textStarts = applyListItem(format);
    else if (bulletItem_)
        textStarts = applyBulletItem(format);
    if (row_ && !caption)
        format.exactLine = row_->height;
    if (!caption) {
        format.keepNext = std::exchange(keepNext_, false);
        // A chart's row was counted as it began; what the report cannot yet be told, the
        // pages still count.
        if (row_ || doc_->entryTableOpen() || layer().state().PendingInlinePic > 0)
            model_.lose();
        if (!row_)
            modelParagraph(format, textStarts, formed ? formed->text : QStringView(last),
                           currentFont(), tabbed && left_ > 0);
    }
    doc_->beginParagraph(format);
    if (!caption) {
        placeInlinePicture();
        placeWrapped();
    }
    for (const Pending& p : pending_) {
        if (p.tab)
            doc_->addTab(p.font);
        WriteReportText(*doc_, p.text, p.font, textOptions(false));
    }
    const DocxFont font = currentFont();
    if (tabbed && left_ > 0)
        doc_->addTab(font);
    if (formed)
        formed->writeInto(*doc_, font);
    else
        WriteReportText(*doc_, last, font, textOptions(styleTokens));
    if (row_ && !caption) {
        // A chart's row stays open for its lines, and the pen goes down a row with it.
        row_->paragraph = true;
        y_ = row_->top + row_->height;
    } else {
        doc_->endParagraph();
    }
    if (caption)
        media_->plates.back().caption += doc_->endCapture();
    pending_.clear();
    tabs_.clear();
    first_ = left_ = right_ = 0;
}

// Each paragraph counted as its lines at half an em a character: rather more than the word
// processor takes, so that a media page never runs over.
void DocxTarget::notePageFill(qsizetype lastChars)
{
    qsizetype chars = lastChars;
    for (const Pending& p : pending_)
        chars += p.text.size();
    const float size = font_.size > 0 ? font_.size : 10;
    const float width = std::max(doc_->usableWidth() - left_ - right_, 36.0f);
    const float lines = std::max(1.0f, std::ceil(float(chars) * 0.5f * size / width));
    pageFill_ += lines * 1.2f * size;
}

void DocxTarget::printOut(const QString& run)
{
    if (chartPage_ && pending_.empty() && placeOnChart(run, true))
        return;
    flushLine(run, false, false);
}

void DocxTarget::printOutNoLF(const QString& run)
{
    if (run.isEmpty())
        return;
    if (chartPage_ && pending_.empty() && placeOnChart(run, false))
        return;
    pending_.push_back(Pending{run, currentFont(), false});
}

// On a chart page a text stands where the chart writer put the pen: in the box it falls in,
// or by itself; a tree reference always by itself, beside the box its connector leaves.
bool DocxTarget::placeOnChart(const QString& run, bool endsLine)
{
    const QString text = PlainReportText(run);
    const DocxFont font = currentFont();
    constexpr float slack = 2;
    for (ChartBox& box : boxes_) {
        if (!placingReference_ && x_ >= box.left - slack && x_ <= box.right + slack &&
            y_ >= box.top - slack && y_ <= box.bottom + slack) {
            placeInBox(box, text, font, endsLine);
            return true;
        }
    }
    if (!text.trimmed().isEmpty())
        labels_.push_back(ChartLabel{x_, y_, text, font});
    if (endsLine)
        y_ += textHeight(text);
    else
        x_ += measure(text, font);
    return true;
}

// A piece printed at the height of the line before continues it; one printed lower begins the
// next line. Pieces set side by side join as they stand, pieces placed apart are words with a
// blank between them.
void DocxTarget::placeInBox(ChartBox& box, const QString& text, const DocxFont& font, bool endsLine)
{
    constexpr float slack = 1;
    if (box.lineEnded || box.lines.empty() || std::abs(y_ - box.lineY) > slack) {
        box.lines.emplace_back();
        box.lineY = y_;
        box.penEnd = x_;
    }
    DocxBoxLine& line = box.lines.back();
    QString piece = text;
    if (!line.empty() && x_ > box.penEnd + slack && !line.back().text.endsWith(u' ') &&
        !piece.startsWith(u' ') && !piece.startsWith(u'-'))
        piece.prepend(u' ');
    if (!line.empty() && line.back().font == font)
        line.back().text += piece;
    else
        line.push_back(DocxBoxRun{piece, font});
    box.penEnd = x_ + measure(text, font);
    box.lineEnded = endsLine;
    if (endsLine)
        y_ += textHeight(text);
}

void DocxTarget::flushChart()
{
    if (!chartPage_)
        return;
    const DocxPageSetup& page = doc_->page();
    for (const ChartBox& box : boxes_)
        doc_->addTextBox(page.marginLeft + box.left, page.marginTop + box.top, box.right - box.left,
                         box.bottom - box.top, box.lines,
                         DocxBoxLook{true, DocxAlign::Centre, box.fill});
    for (const ChartLabel& label : labels_) {
        const float width = label.width > 0 ? label.width : measure(label.text, label.font) + 2;
        doc_->addTextBox(page.marginLeft + label.x, page.marginTop + label.y, width,
                         LineHeight(label.font.size), {label.text}, label.font,
                         DocxBoxLook{false, label.align, {}});
    }
    doc_->endParagraph();
    boxes_.clear();
    labels_.clear();
    chartPage_ = false;
}

bool DocxTarget::printRightAligned(const QString& text, float rightEdge)
{
    if (entryNumberDue_) {
        // An entry's row: the width of the largest number, measured once, and a little room.
        entryNumberDue_ = false;
        const DocxFont font = currentFont();
        if (numberColumn_ <= 0 && beside_)
            askedForOwn_ = true; // measured at the document's first entry
        if (numberColumn_ <= 0)
            numberColumn_ = measure(QStringLiteral("999999."), font) + 5;
        pages_ += model_.clearBeside(); // the row before ends below its picture
        doc_->beginEntryRow(text, font, numberColumn_);
        entryEdge_ = rightEdge;
        return true;
    }
    const float usable = doc_->usableWidth();
    const float stop = std::clamp(rightEdge, 1.0f, usable);
    tabs_.push_back(DocxTabStop{stop, true, false});
    pending_.push_back(Pending{text, currentFont(), true});
    return true;
}

bool DocxTarget::printParagraph(const QString& text, bool centred, bool styleTokens)
{
    if (!centred && IsDotLeader(text)) {
        leader_ = Leader{std::move(pending_), std::move(tabs_), left_};
        pending_.clear();
        tabs_.clear();
        first_ = left_ = right_ = 0;
        return true;
    }
    if (centred)
        endEntries();
    if (!boxes_.empty() && pending_.empty() && !inPlate_ && y_ >= 0 && y_ < scaleHeight()) {
        placeParagraphOnChart(PlainReportText(text), centred);
        return true;
    }
    flushLine(text, centred, styleTokens);
    return true;
}

bool DocxTarget::formsParagraphsAhead()
{
    formIndentText_ = layer().state().ParaIndentText;
    return true;
}

QString DocxTarget::formParagraph(const QString& text, bool styleTokens) const
{
    DocxTextOptions options;
    options.styleTokens = styleTokens;
    options.bracketRefs = settings_.bracketRefs;
    options.indentText = formIndentText_;
    DocxFormedRuns runs;
    if (IsDotLeader(text))
        runs.whole = false; // a leader waits for the entry it leads to
    else
        runs = FormReportText(text, options);
    return Formed::pack(text, styleTokens, runs);
}

// As printParagraph would write the text, without reading it again; where the page or the
// paragraph holds what the text is read for (a chart page, the contents, a leader, a link, an
// indent mark that now stands for another text), the text itself is written.
void DocxTarget::printFormedParagraph(const QString& packed)
{
    const Formed formed(packed);
    if (!formed.whole || !boxes_.empty() || contentsLines_ ||
        layer().state().ParaIndentText != formIndentText_) {
        printParagraph(formed.text.toString(), false, formed.styleTokens);
        return;
    }
    flushLine(QString(), false, formed.styleTokens, &formed);
}

// A line printed on a page of boxes once they are drawn (the heading of the page's second
// tree) stands where the chart writer put it, as the boxes do: the word processor's flow of
// text would put it under the page's first line. The charts of lines and text alone (the
// descendants) flow as text.
void DocxTarget::placeParagraphOnChart(const QString& text, bool centred)
{
    if (text.trimmed().isEmpty()) {
        y_ += textHeight(text);
        return;
    }
    const DocxFont font = currentFont();
    const float usable = doc_->usableWidth();
    ChartLabel label{centred ? 0 : x_ + first_ + left_, y_, text, font};
    label.width = std::max(usable - label.x - right_, 1.0f);
    label.align = centred ? DocxAlign::Centre : DocxAlign::Left;
    labels_.push_back(label);
    const float lines = std::max(1.0f, std::ceil(measure(text, font) / label.width));
    y_ += lines * textHeight(text);
    first_ = left_ = right_ = 0;
    tabs_.clear();
}

void DocxTarget::newPage()
{
    endEntries();
    flushChart();
    flushMedia();
    placeWrapped();
    breakPage();
}

void DocxTarget::breakPage()
{
    doc_->pageBreak();
    ++pages_;
    pageFill_ = 0;
    beginModelPage(false);
}

// The look of a section of the report's body: page headings, the page number in its footer.
DocxSection DocxTarget::bodySection() const
{
    DocxSection section;
    section.titlePage = true;
    section.footnote = settings_.page.pageFootnote;
    section.headings = settings_.page.pageHeadings;
    if (!settings_.page.pageNumbers)
        section.footer = DocxFooterKind::Empty;
    else if (settings_.page.pageNumbersBySection)
        section.footer = DocxFooterKind::SectionNumber;
    else
        section.footer = DocxFooterKind::PageNumber;
    return section;
}

// A page of the word processor's begins: the model knows it from its top. The page headings
// and footers push the text area in where they reach past the margins: a heading and an empty
// line (none on a section's first page), an empty line over the page number, the footnote
// under another. Half a line is kept in hand, so that the word processor never ends a page
// before the report does.
void DocxTarget::beginModelPage(bool sectionStart)
{
    const DocxPageSetup& page = doc_->page();
    const DocxSection& section = modelSection_;
    const float line = DocxLineHeight(page.font.size);
    const bool heading = section.headings && !(sectionStart && section.titlePage);
    const float header = page.headerDistance + (heading ? 2 : 1) * line;
    float footerLines = 2;
    switch (section.footer) {
    case DocxFooterKind::PageNumber:
    case DocxFooterKind::SectionNumber:
        footerLines = section.footnote.isEmpty() ? 2 : 4;
        break;
    case DocxFooterKind::Roman:
    case DocxFooterKind::Inherit:
        footerLines = 2;
        break;
    case DocxFooterKind::Imprint:
        footerLines = sectionStart || !section.titlePage
                          ? float(std::max<qsizetype>(1, section.imprint.size()))
                          : 1;
        break;
    case DocxFooterKind::Empty:
        footerLines = 1;
        break;
    }
    const float footer = page.footerDistance + footerLines * line;
    model_.beginPage(page.height - std::max(page.marginTop, header) -
                     std::max(page.marginBottom, footer) - line / 2);
}

// The paragraph's lines on the page model, set as the word processor sets them (a little
// narrower, for what the plain text leaves out: raised references, styles switched within).
void DocxTarget::modelParagraph(const DocxParagraphFormat& format,
                                std::pair<float, float> textStarts, QStringView last,
                                const DocxFont& font, bool tabBeforeLast)
{
    lastLines_ = 0;
    std::vector<DocxModelPiece> pieces;
    pieces.reserve(pending_.size() + 1);
    float size = font.size;
    for (const Pending& p : pending_) {
        pieces.push_back({PlainReportText(p.text, true), p.font.size,
                          faceOf(p.font.name, p.font.bold, p.font.italic), p.tab});
        size = std::max(size, p.font.size);
    }
    pieces.push_back({PlainReportText(last, true), font.size,
                      faceOf(font.name, font.bold, font.italic), tabBeforeLast});
    DocxLineSetting setting;
    setting.first = textStarts.first;
    setting.left = textStarts.second;
    setting.right = 0.97f * doc_->columnWidth() - format.right;
    for (const DocxTabStop& tab : format.tabs)
        setting.stops.push_back({tab.position, tab.right});
    std::sort(setting.stops.begin(), setting.stops.end());
    const float line = DocxLineHeight(size);
    if (wrapped_)
        model_.addPictureBeside(wrapped_->picture.height + WrapGap,
                                wrapped_->picture.width + WrapGap, wrapped_->right);
    model_.narrowing(line, setting);
    const qint32 lines =
        DocxWrappedLines(pieces, setting, [this](const QString& text, qint32 face, float points) {
            return measure(text, face, points);
        });
    pages_ += model_.addParagraph(lines, line);
    lastLines_ = lines;
}

std::optional<OutputTarget::FlowPosition> DocxTarget::flowPosition()
{
    if (!model_.known())
        return std::nullopt;
    return FlowPosition{model_.linesLeft(DocxLineHeight(doc_->page().font.size)), lastLines_};
}

void DocxTarget::beginIndexHeading(int)
{
    keepNext_ = true;
}

float DocxTarget::reportLine() const
{
    const float size = doc_->page().font.size;
    return 1.2f * (size > 0 ? size : 10);
}

// Between the margins, less what the page headings and footers take beyond them.
float DocxTarget::bodyHeight() const
{
    const DocxPageSetup& page = doc_->page();
    const DocxSection& section = doc_->section();
    const float line = reportLine();
    const float header = page.headerDistance + (section.headings ? 2 : 1) * line;
    float footerLines = 1;
    if (section.footer == DocxFooterKind::PageNumber ||
        section.footer == DocxFooterKind::SectionNumber)
        footerLines = section.footnote.isEmpty() ? 2 : 4;
    else if (section.footer == DocxFooterKind::Roman)
        footerLines = 2;
    else if (section.footer == DocxFooterKind::Imprint)
        footerLines = float(std::max<qsizetype>(1, section.imprint.size()));
    const float footer = page.footerDistance + footerLines * line;
    return page.height - std::max(page.marginTop, header) - std::max(page.marginBottom, footer);
}

bool DocxTarget::MediaPage::full() const
{
    if (plates.empty())
        return false;
    const Plate& last = plates.back();
    return last.across || (last.row >= rows && (columns == 1 || last.column == 2));
}

// The layout for the plates per page, or two landscape plates a page when the first is one;
// the rows share out the room below the filled part of the page.
DocxTarget::MediaPage DocxTarget::newMediaPage(const PlateStart& plate, float filled) const
{
    MediaPage m;
    if (plate.landscape && plate.fullWidth) {
        m.rows = 2;
    } else if (plate.platesPerPage == 1) {
        m.rows = 1;
    } else if (plate.platesPerPage == 2) {
        m.rows = 2;
    } else {
        m.columns = 2;
        m.rows = plate.platesPerPage == 4 ? 2 : 3;
    }
    const float line = reportLine();
    m.captionRow = 4.2f * line;
    m.area = bodyHeight() - filled - 2 * line;
    m.plateRow = (m.area - float(m.rows) * m.captionRow) / float(m.rows);
    m.acrossRow = (m.area - 2 * m.captionRow) / 2;
    return m;
}

bool DocxTarget::nextCell(MediaPage& page, const PlateStart& plate, Plate& cell) const
{
    if (page.full())
        return false;
    if (page.plates.empty())
        return true; // row 1, column 1
    const Plate& last = page.plates.back();
    if (page.columns == 1) {
        cell.row = last.row + 1;
        return true;
    }
    if (plate.landscape && plate.fullWidth) {
        // Across the rest of the page, only while the first row alone holds plates.
        if (last.row != 1)
            return false;
        cell.row = 2;
        cell.across = true;
        return true;
    }
    cell.row = last.column == 1 ? last.row : last.row + 1;
    cell.column = last.column == 1 ? 2 : 1;
    return true;
}

void DocxTarget::beginPlate(const PlateStart& plate, float& boxWidth, float& boxHeight)
{
    if (!pending_.empty())
        flushLine(QString(), false, false);
    flushChart();
    model_.lose();
    inPlate_ = false;
    Plate cell;
    if (!media_ || !nextCell(*media_, plate, cell)) {
        if (media_) {
            flushMedia();
            breakPage();
        }
        cell = Plate{};
        media_ = newMediaPage(plate, pageFill_);
        // Plates squeezed under the text of the page go to the next page instead.
        const MediaPage empty = newMediaPage(plate, 0);
        if (pageFill_ > 0 && media_->plateRow < empty.plateRow / 2) {
            breakPage();
            media_ = empty;
        }
    }
    const float gap = 20;
    const float usable = doc_->usableWidth();
    const bool wide = media_->columns == 1 || cell.across;
    boxWidth_ = std::max(1.0f, wide ? usable : (usable - gap) / 2);
    // The picture stands in its row with a point to spare, so that the row never cuts it.
    boxHeight_ = std::max(1.0f, (cell.across ? media_->acrossRow : media_->plateRow) - 1);
    boxWidth = boxWidth_;
    boxHeight = boxHeight_;
    media_->plates.push_back(std::move(cell));
    inPlate_ = true;
}

void DocxTarget::endPlate()
{
    if (!pending_.empty())
        flushLine(QString(), false, false);
    inPlate_ = false;
}

// The media page as its table: picture rows over caption rows, the unused rows at the end of
// a last page left out.
void DocxTarget::flushMedia()
{
    if (!media_)
        return;
    inPlate_ = false;
    const MediaPage m = std::move(*media_);
    media_.reset();
    const float usable = doc_->usableWidth();
    const float gap = 20;
    std::vector<float> columns;
    if (m.columns == 1)
        columns = {usable};
    else
        columns = {(usable - gap) / 2, gap, (usable - gap) / 2};
    const float captionRow = std::max(m.captionRow, 1.0f);
    const float plateRow = std::max(m.plateRow, 1.0f);
    auto pictureCell = [](const Plate* p, qint32 span) {
        return DocxTableCell{p ? p->picture : QByteArray(), span, false, true};
    };
    auto captionCell = [](const Plate* p, qint32 span) {
        return DocxTableCell{p ? p->caption : QByteArray(), span, true, false};
    };
    std::vector<DocxTableRow> rows;
    const qint32 lastRow = m.plates.empty() ? 0 : m.plates.back().row;
    for (qint32 r = 1; r <= lastRow; ++r) {
        const Plate* left = nullptr;
        const Plate* right = nullptr;
        for (const Plate& p : m.plates)
            if (p.row == r)
                (p.column == 1 ? left : right) = &p;
        const qint32 span = qint32(columns.size());
        if (left && left->across) {
            // What a six-plate page leaves below its first row and the landscape plate.
            const float spare = m.area - m.plateRow - m.acrossRow - 2 * m.captionRow;
            if (spare >= 1)
                rows.push_back(DocxTableRow{spare, {DocxTableCell{{}, span, false, false}}});
            rows.push_back(DocxTableRow{std::max(m.acrossRow, 1.0f), {pictureCell(left, span)}});
            rows.push_back(DocxTableRow{captionRow, {captionCell(left, span)}});
            continue;
        }
        // Two plates side by side have a gap column between them.
        using Cells = std::vector<DocxTableCell>;
        const bool two = m.columns == 2;
        rows.push_back(DocxTableRow{
            plateRow, two ? Cells{pictureCell(left, 1), DocxTableCell{}, pictureCell(right, 1)}
                          : Cells{pictureCell(left, 1)}});
        rows.push_back(DocxTableRow{
            captionRow, two ? Cells{captionCell(left, 1), DocxTableCell{}, captionCell(right, 1)}
                            : Cells{captionCell(left, 1)}});
    }
    doc_->addTable(columns, rows);
    model_.fillPage();
}

// The section of the contents ends: on one page, by the lines it holds, its page shows no
// number.
void DocxTarget::endContents()
{
    if (contentsLines_ && *contentsLines_ * textHeight(QString()) <= scaleHeight())
        doc_->section().footer = DocxFooterKind::Empty;
    contentsLines_.reset();
}

void DocxTarget::beginSection(const SectionStart& start)
{
    endEntries();
    endList();
    flushChart();
    flushMedia();
    placeWrapped();
    doc_->endParagraph();
    ++pages_; // a section begins on a page of its own, the pen at its top
    pageFill_ = 0;
    x_ = y_ = 0;
    endContents();
    if (start.contents)
        contentsLines_ = 0;
    DocxSection next;
    next.titlePage = true; // the first page of a section carries its heading, not the page's
    next.oddPage = settings_.page.sectionsOnRightPages;
    next.footerLabel = start.pageWord.isEmpty() ? QString() : start.pageWord + u' ';
    next.footnote = settings_.page.pageFootnote;
    if (start.frontMatter) {
        next.footer = start.contents ? DocxFooterKind::Roman : DocxFooterKind::Empty;
        next.restartNumbering = start.contents;
        bodyBegun_ = false;
    } else {
        const DocxSection body = bodySection();
        next.headings = body.headings;
        next.headingLeft = PlainReportText(start.heading);
        next.headingRight = PlainReportText(start.title);
        next.footer = body.footer;
        if (settings_.page.pageNumbers) {
            next.sectionNumber = start.number;
            next.restartNumbering = settings_.page.pageNumbersBySection || !bodyBegun_;
        }
        bodyBegun_ = true;
    }
    doc_->endSection(next);
    modelSection_ = next;
    beginModelPage(true);
}

bool DocxTarget::pictureData(const QString& file, float width, float height, DocxPicture& picture)
{
    int w = 0, h = 0;
    if (!Picture::probeSize(file, w, h) || w <= 0 || h <= 0)
        return false;
    const QString suffix = QFileInfo(file).suffix().toLower();
    const bool small = std::max(w, h) <= LargestPictureSide;
    picture.width = width > 0 ? width : float(w) * 0.75f;
    picture.height = height > 0 ? height : float(h) * 0.75f;
    if (small && (suffix == u"jpg" || suffix == u"jpeg" || suffix == u"png")) {
        // A picture that a word processor shows as it is goes in unchanged, once decoded to
        // be sure it is one.
        Picture check;
        if (!check.load(file))
            return false;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        picture.data = in.readAll();
        picture.extension = suffix == u"png" ? QStringLiteral("png") : QStringLiteral("jpeg");
        return !picture.data.isEmpty();
    }
    if (!Picture::canLoad(file, w, h))
        return false;
    Picture loaded;
    if (!loaded.load(file))
        return false;
    const int side = std::max(loaded.width(), loaded.height());
    if (side > LargestPictureSide && !loaded.scale(double(LargestPictureSide) / side))
        return false;
    picture.extension = QStringLiteral("jpeg");
    return loaded.toJpeg(picture.data, 85);
}

void DocxTarget::placeWrapped()
{
    if (!wrapped_)
        return;
    if (!doc_->paragraphOpen())
        doc_->beginParagraph(DocxParagraphFormat{});
    doc_->addWrappedPicture(wrapped_->picture, wrapped_->right, 0, WrapGap);
    wrapped_.reset();
}

// The narrative's picture of the entry whose paragraph begins now, beside the entry's text.
void DocxTarget::placeInlinePicture()
{
    TextState& state = layer().state();
    if (state.PendingInlinePic <= 0)
        return;
    if (layer().hooks().placeInlinePicture)
        layer().hooks().placeInlinePicture(state.PendingInlinePic);
    state.PendingInlinePic = 0;
}

void DocxTarget::printPicture(const QString& file, float x, float, float width, float height)
{
    // The picture of a narrative entry waits for the entry's paragraph, which it stands in.
    const bool inEntry = layer().state().PendingInlinePic > 0 && !(inPlate_ && media_);
    if (!inEntry && !pending_.empty())
        flushLine(QString(), false, false);
    DocxPicture picture;
    if (!pictureData(file, width, height, picture)) {
        notices_ << QStringLiteral("The picture %1 could not be read; the picture for a missing "
                                   "one stands in its place.")
                        .arg(file);
        const QString missing = layer().hooks().NoPicFile;
        if (missing.isEmpty() || missing == file || !pictureData(missing, width, height, picture))
            return;
    }
    // Nothing larger than the text column (in a narrative entry, its cell), or than its cell
    // on a media page.
    const bool plate = inPlate_ && media_;
    const float fitWidth = plate ? boxWidth_ : doc_->columnWidth();
    const float fitHeight = plate ? boxHeight_ : picture.height;
    const float fit = std::min({1.0f, fitWidth / picture.width, fitHeight / picture.height});
    picture.width *= fit;
    picture.height *= fit;
    if (inEntry) {
        wrapped_ = Wrapped{picture, x + picture.width / 2 > float(scaleWidth()) / 2};
        // The entry's paragraph is counted already: its cell grows to hold the picture.
        if (doc_->paragraphOpen())
            pages_ += model_.holdBelowParagraph(picture.height + WrapGap);
        return;
    }
    if (plate) {
        doc_->beginCapture();
    } else {
        flushMedia();
        placeWrapped();
        doc_->endParagraph();
    }
    if (!plate && layer().state().IndexPicWrapOn) {
        // An index entry's picture at the side the layout put it, its text flowing beside it.
        wrapped_ = Wrapped{picture, x + picture.width / 2 > float(scaleWidth()) / 2};
        return;
    }
    model_.lose(); // a picture of its own, or a plate
    if (!plate)
        pages_ += model_.addBlock(picture.height + reportLine() / 2);
    DocxParagraphFormat format;
    format.align = DocxAlign::Centre;
    doc_->beginParagraph(format);
    doc_->addInlinePicture(picture);
    doc_->endParagraph();
    if (plate)
        media_->plates.back().picture = doc_->endCapture();
}

// Lines and boxes come measured up from the bottom of the text area.
void DocxTarget::drawHorLine(float x1, float y, float x2)
{
    if (row_) {
        drawRowLine(x1, y, x2, y, false);
        return;
    }
    const DocxPageSetup& page = doc_->page();
    const float top = page.marginTop + scaleHeight() - y;
    doc_->addLine(page.marginLeft + x1, top, page.marginLeft + x2, top, false);
    chartPage_ = true;
    model_.lose();
}

void DocxTarget::drawVertLine(float x, float y1, float y2, bool dashed)
{
    if (row_) {
        drawRowLine(x, y1, x, y2, dashed);
        return;
    }
    const DocxPageSetup& page = doc_->page();
    const float base = page.marginTop + scaleHeight();
    doc_->addLine(page.marginLeft + x, base - y1, page.marginLeft + x, base - y2, dashed);
    chartPage_ = true;
    model_.lose();
}

// The rows of a chart of lines and text alone (the descendants, the ancestry charts) are
// paragraphs that the word processor lays out, so the pen only guesses where a row falls: each
// row's lines are anchored to its own paragraph, measured from the row's top, and its lines are
// exactly as high as the chart counted them.
void DocxTarget::beginChartRow(float height)
{
    endChartRow();
    row_ = ChartRow{y_, height};
    model_.lose();
    pages_ += model_.addBlock(height);
}

void DocxTarget::endChartRow()
{
    if (!row_)
        return;
    if (row_->paragraph)
        doc_->endParagraph();
    y_ = row_->top;
    row_.reset();
}

void DocxTarget::drawRowLine(float x1, float y1, float x2, float y2, bool dashed)
{
    const float left = doc_->page().marginLeft;
    const float top = scaleHeight() - row_->top;
    doc_->addParagraphLine(left + x1, top - y1, left + x2, top - y2, dashed);
}

void DocxTarget::drawBox(float x1, float y1, float x2, float y2)
{
    const float height = scaleHeight();
    ChartBox box{std::min(x1, x2), height - std::max(y1, y2), std::max(x1, x2),
                 height - std::min(y1, y2), layer().state().BoxFillColour};
    boxes_.push_back(box);
    chartPage_ = true;
    model_.lose();
}

void DocxTarget::drawTreeReference(TreeReference kind, float x1, float y, float x2,
                                   const QString& ref)
{
    const QScopedValueRollback<bool> placing(placingReference_, true);
    layer().PlaceTreeReference(kind, x1, y, x2, ref);
}

// The top of the label's text box, one line of the reference size high: centred on a
// connector that runs across, below the end of one that runs down and above the end of one that
// runs up, clear of the box the connector leaves.
float DocxTarget::treeReferenceY(TreeReference kind, float pageY, float size)
{
    constexpr float gap = 1;
    const float line = LineHeight(size);
    switch (kind) {
    case TreeReference::Horizontal:
    case TreeReference::Marriage:
        return pageY - line / 2;
    case TreeReference::VerticalDown:
        return pageY + gap;
    case TreeReference::VerticalUp:
        break;
    }
    return pageY - line - gap;
}

void DocxTarget::endDoc(bool complete)
{
    endChartRow();
    if (beside_) {
        // A maker's end: what it wrote goes to its sink, the rest to the target that goes on.
        if (complete)
            doc_->sendBody();
        if (askedForOwn_ || doc_->askedForOwn())
            throw DocxNotBeside();
        return;
    }
    if (!complete || saved_)
        return;
    if (!pending_.empty())
        flushLine(QString(), false, false);
    flushChart();
    flushMedia();
    placeWrapped();
    endContents();
    QString why;
    int systemError = 0;
    if (!doc_->save(path_, why, &systemError))
        throw FileNotWritten(
            FileErrorNumber(systemError),
            QStringLiteral("The Word document \"%1\" could not be written: %2. Any "
                           "earlier file of that name is unchanged.")
                .arg(path_, why));
    saved_ = true;
}

void DocxTarget::killDoc()
{
    // Nothing is on disk before the document ends: an abandoned report leaves no file.
    pending_.clear();
}

} // namespace rw
