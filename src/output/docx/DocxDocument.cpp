/*
 * Builds a Word document in memory and saves it as a package. Paragraphs, runs, links, tables and
 * drawings are appended as mark-up to one buffer, body_, and a begin call first closes what can't
 * stay open around it. At paragraph and table ends a full buffer goes to the compressor, while
 * relationships, pictures, lists and headers gather in vectors until build() writes them as parts.
 * A document with a sink hands its pieces out instead, with its numbers left open, and
 * addMadePiece() in the receiving document fills them in. Sections are described when they end,
 * and save() uses the document up.
 */
#include "output/docx/DocxDocument.h"

#include "output/MadeOutput.h"
#include "output/docx/DocxPackage.h"
#include "output/docx/XmlWriter.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace rw {

namespace {

// Six of these addresses are bound to the prefixes w, r, wp, a, pic and wps in two places: the
// body's root in the constructor, and DeclareNamespaces for the other parts. The mark-up templates
// further down use the prefixes undeclared, so both places must bind the same ones.
const QString WordNs =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString RelNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
// Ends in a slash because addRelationship joins the short type straight on: "image" gives an
// address ending in "/relationships/image".
const QString RelType =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
const QString DrawingNs =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString MainDrawingNs =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString PictureNs =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString ShapeNs =
    QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingShape");
// Ends in a dot, and the part's own kind is joined on, such as "styles+xml".
const QString ContentType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");

// An inch is 914400 of these units and 72 points, hence 12700 to the point.
constexpr qint64 EmuPerPoint = 12700;

// The margin after the text of an entry's cells, in points.
constexpr float CellMarginRight = 3;

// The body is compressed a piece of this size at a time.
constexpr qsizetype BodySpill = qsizetype(1) << 20;
// About the bytes of a chart's line or text box, which count towards a piece of the body.
constexpr qsizetype DrawingBytes = 1200;

// Twentieths of a point, the unit of most WordprocessingML measures: 72 points give 1440. A
// negative value stays negative, so callers that need a size clamp it themselves.
qint64 Twips(float points)
{
    return qint64(std::lround(double(points) * 20));
}

// For sizes, which can't be negative in DrawingML: anything below nought becomes 0, and 1.5 points
// give 19050.
qint64 Emu(float points)
{
    return qint64(std::llround(double(std::max(points, 0.0f)) * EmuPerPoint));
}

// For positions, which may lie left of or above their origin: -2 points give -25400.
qint64 SignedEmu(float points)
{
    return qint64(std::llround(double(points) * EmuPerPoint));
}

// Word's name for justified text is "both"; the other values read as expected.
QString AlignValue(DocxAlign align)
{
    switch (align) {
    case DocxAlign::Centre:
        return QStringLiteral("center");
    case DocxAlign::Right:
        return QStringLiteral("right");
    case DocxAlign::Justify:
        return QStringLiteral("both");
    case DocxAlign::Left:
        break;
    }
    return QStringLiteral("left");
}

// The character range of XML 1.0, without the surrogates, U+FFFE and U+FFFF. XmlSafeText asks it
// about single code units, and judges surrogate pairs itself.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void Attr(XmlWriter& w, const char* name, QStringView value)
{
    w.writeAttribute(QLatin1String(name), value);
}

void Attr(XmlWriter& w, const char* name, qint64 value)
{
    w.writeAttribute(QLatin1String(name), value);
}

void Empty(XmlWriter& w, const char* name)
{
    w.writeEmptyElement(QLatin1String(name));
}

// The attribute lands on the empty element just begun, which relies on the writer leaving that tag
// open until something else is written. Nothing may come between the two calls.
void Val(XmlWriter& w, const char* name, QStringView value)
{
    w.writeEmptyElement(QLatin1String(name));
    w.writeAttribute(QLatin1String("w:val"), value);
}

void Val(XmlWriter& w, const char* name, qint64 value)
{
    w.writeEmptyElement(QLatin1String(name));
    w.writeAttribute(QLatin1String("w:val"), value);
}

void Start(XmlWriter& w, const char* name)
{
    w.writeStartElement(QLatin1String(name));
}

// Must come straight after the root's start, while its tag still takes attributes.
void DeclareNamespaces(XmlWriter& w)
{
    Attr(w, "xmlns:w", WordNs);
    Attr(w, "xmlns:r", RelNs);
    Attr(w, "xmlns:wp", DrawingNs);
    Attr(w, "xmlns:a", MainDrawingNs);
    Attr(w, "xmlns:pic", PictureNs);
    Attr(w, "xmlns:wps", ShapeNs);
}

// A part of WordprocessingML: its root element with our namespaces, and what body writes.
template <typename Body> QByteArray WordPart(const char* root, Body&& body)
{
    QByteArray xml;
    XmlWriter w(xml);
    w.writeStartDocument();
    Start(w, root);
    DeclareNamespaces(w);
    body(w);
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// True when the text holds only characters below the surrogates that XML carries, the common
// case, which needs no filter.
bool IsCleanXmlText(QStringView text)
{
    // Being too strict here costs time but no text: U+F0B7, for one, lies above the surrogates and
    // fails this test, yet the filter in XmlSafeText keeps it.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x20 && c.unicode() < 0xD800) || c == u'\t' || c == u'\n' ||
               c == u'\r';
    });
}

// A link may lead only to the web or to a mail address.
bool IsSafeAddress(const QString& address)
{
    // A relative address has no scheme and is refused by the tests below, as is any scheme they
    // don't name. The scheme is lowered first, so "HTTP" passes.
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mail address keeps its recipient in the path, not the host, so that is what must be there.
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace

// Returns the text without what XML 1.0 can't carry: control characters other than tab, line feed
// and carriage return, and halves of surrogate pairs. An "a", a U+0001 and a "b" come out as "ab".
// The result can be empty though the text wasn't, which writeDrawing checks for.
QString XmlSafeText(QStringView text)
{
    if (IsCleanXmlText(text))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A whole pair stands for a character from U+10000 to U+10FFFF, all of them allowed, so it
        // is copied without a further test and i steps over its second half. A high surrogate at
        // the very end fails the bounds test, falls to the next branch and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (!c.isSurrogate() && IsXmlChar(c.unicode())) {
            out += c;
        }
    }
    return out;
}

// One line of a header or footer, written in the order text, page number if pageField is set, then
// after. One left at its defaults gives an empty centred paragraph, which the footers and headings
// use as spacing.
struct DocxDocument::Story {
    QString text;
    bool pageField = false;
    QString after;
    DocxAlign align = DocxAlign::Centre;
    bool italic = false;
    bool rightTab = false; // a tab in text goes to a right stop at the right margin
};

DocxDocument::DocxDocument(DocxPageSetup page, unsigned compressorThreads) : page_(std::move(page))
{
    // The root and w:body are written as plain text, not through w_, so the writer doesn't know of
    // them as open elements. build() closes them as text for the same reason.
    body_ = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                           "<w:document xmlns:w=\"%1\" xmlns:r=\"%2\" xmlns:wp=\"%3\" "
                           "xmlns:a=\"%4\" xmlns:pic=\"%5\" xmlns:wps=\"%6\"><w:body>")
                .arg(WordNs, RelNs, DrawingNs, MainDrawingNs, PictureNs, ShapeNs)
                .toUtf8();
    // A piece is handed over at the first paragraph or table end past BodySpill, so it usually
    // runs a little over. The extra quarter, 1310720 bytes in all, takes that overrun without a
    // new allocation.
    body_.reserve(BodySpill + (BodySpill >> 2));
    // The writer is tied to the object body_, not to its present bytes. That is why body_ can be
    // emptied, replaced or swapped later while w_ goes on writing into it.
    w_ = std::make_unique<XmlWriter>(body_);
    written_ = std::make_unique<DeflatedPart>(compressorThreads);
    // With one thread, lines and boxes are written into the body at once; with any other count, 0
    // included, they are set aside for place() to queue.
    drawsBeside_ = compressorThreads != 1;
    evenAndOdd_ = page_.alternateHeadings;
}

DocxDocument::~DocxDocument() = default;

const char* DocxNotBeside::what() const noexcept
{
    return "the Word document's text cannot be made beside the report's";
}

// What a piece made beside carries besides its bytes; given out again where it is added.
struct DocxDocument::Made : MadeExtra {
    std::vector<Drawing> drawings; // at their places in the piece, numbered from none
    qint32 drawingsGiven = 0;      // the drawing ids the maker had given out at the piece's end
    // What the maker added since its piece before: relationships (a picture's with its index
    // among the maker's pictures), pictures, and lists with their shapes and first numbers.
    std::vector<Relationship> rels;
    std::vector<Media> media;
    std::vector<std::pair<DocxListShape, qint32>> lists;

    // Counts the drawings and the text in them, which is what grows with a chart. Capacities are
    // used rather than sizes, since the spare room is held as well.
    size_t heldBytes() const override
    {
        size_t bytes = drawings.capacity() * sizeof(Drawing);
        for (const Drawing& d : drawings) {
            bytes += d.text.capacity() * sizeof(Drawing::Piece);
            for (const Drawing::Piece& piece : d.text)
                bytes += sizeof(QArrayData) + size_t(piece.text.capacity()) * sizeof(QChar);
        }
        return bytes;
    }
};

// Where this document stood when the first of a run of made pieces arrived. addMadePiece adds
// these bases to the maker's numbers, and takeBackMade cuts back to them.
struct DocxDocument::Splice {
    qint32 drawingBase = 0;
    // Sizes of the vectors before the first piece. As ids are positions counted from 1, the
    // maker's number n becomes base + n: with relBase 5, its third relationship is rId8.
    size_t relBase = 0, listBase = 0, mediaBefore = 0, shapesBefore = 0;
    std::vector<QString> mediaNames; // the maker's pictures' part names here
    DeflatedPart::Mark mark;
};

// Starts as an ordinary document and then loses what the receiving one supplies: the root text in
// body_ and the compressed part. From here on a set sink_ is how the other methods tell such a
// document, and the missing written_ makes save() refuse it.
std::unique_ptr<DocxDocument> DocxDocument::makeBeside(DocxPageSetup page, MadeSink sink)
{
    auto made = std::make_unique<DocxDocument>(std::move(page), 1);
    made->body_.clear();
    made->written_.reset();
    made->sink_ = std::move(sink);
    return made;
}

// Notes that something was asked for which can't be handed over in a piece. In a document with no
// sink it does nothing, so callers needn't test first.
void DocxDocument::needsOwnDocument()
{
    if (sink_)
        askedForOwn_ = true;
}

// True when nothing is open that following content could fall into: no paragraph, link, capture or
// table, and the writer idle. A table just closed counts against it too, since another table after
// it needs a paragraph between them.
bool DocxDocument::atSectionStart() const
{
    return !paragraphOpen_ && !linkOpen_ && !capturing_ && table_ == Table::None && !tableLast_ &&
           w_->idle();
}

// Sends what is left however small it is, because spillBody() waits for a full piece. An ordinary
// document keeps its rest for build().
void DocxDocument::sendBody()
{
    if (sink_)
        handOverBody();
}

void DocxDocument::beginSplice()
{
    handOverBody(); // the body before the pieces is this document's own
    splice_ = std::make_unique<Splice>();
    splice_->drawingBase = drawingId_;
    splice_->relBase = documentRels_.size();
    splice_->listBase = lists_.size();
    splice_->mediaBefore = media_.size();
    splice_->shapesBefore = listShapes_.size();
    // Taken after handOverBody(), so that going back to the mark drops the made pieces but keeps
    // this document's own text before them.
    splice_->mark = written_->mark();
}

// Adds a piece from a document made beside, giving its relationships, pictures, lists and drawings
// numbers of this document. Pieces must come in the order they were made, with no relationship or
// list of this document's own between them, since the maker's numbers are turned into ours by
// adding a fixed base.
void DocxDocument::addMadePiece(QByteArray bytes, MadeExtra& extra)
{
    // An extra of another type makes this cast throw std::bad_cast before anything is changed.
    Made& made = dynamic_cast<Made&>(extra);
    if (!splice_)
        beginSplice();
    Splice& splice = *splice_;
    // A picture this document has already isn't stored again, so the maker's picture numbers can't
    // be shifted by a base as the others are. mediaNames maps them instead, and grows over the
    // whole splice because a later piece may refer to a picture sent with an earlier one.
    for (const Media& m : made.media)
        splice.mediaNames.push_back(
            media_[size_t(mediaIndex(DocxPicture{m.data, m.extension, 0, 0}))].name);
    // Each relationship is copied and gets the next id here. A link keeps its target; a picture's
    // is replaced by the name the picture has in this document.
    for (Relationship rel : made.rels) {
        rel.id = QStringLiteral("rId%1").arg(documentRels_.size() + 1);
        if (rel.media >= 0)
            rel.target = splice.mediaNames[size_t(rel.media)];
        rel.media = -1;
        documentRels_.push_back(std::move(rel));
    }
    // Each call adds exactly one list, even when the shape is known already, so the maker's list n
    // stays at listBase + n.
    for (const auto& [shape, start] : made.lists)
        newList(shape, start);
    // drawingsGiven is the maker's running total since its start, not this piece's count, so it is
    // added to the base and not to drawingId_. Drawings made here afterwards follow on without a
    // gap or a repeat.
    drawingId_ = splice.drawingBase + made.drawingsGiven;
    if (made.drawings.empty()) {
        written_->take(bytes);
        return;
    }
    // A tree section is a million drawings: numbered and written on the compressor's helper.
    written_->take([body = std::move(bytes), drawings = std::move(made.drawings),
                    drawingBase = splice.drawingBase, relBase = qint32(splice.relBase),
                    listBase = qint32(splice.listBase)](QByteArray& out) mutable {
        // Runs later, perhaps after splice_ has been reset, which is why the bases were copied
        // into the function rather than read from the splice.
        for (Drawing& d : drawings) {
            // A list hole holds a list number, a link hole has its number in rel and none in id,
            // and the rest are real drawings. With listBase 4, a hole for the maker's list 2 is
            // filled with 6.
            if (d.kind == DrawingKind::ListNumber)
                d.id += listBase;
            else if (d.kind != DrawingKind::LinkNumber)
                d.id += drawingBase;
            // Pictures and links have a relationship, counted from 1; 0 marks the drawings that
            // have none.
            if (d.rel > 0)
                d.rel += relBase;
        }
        writeWithDrawings(out, body, drawings);
    });
}

// Turns a list number the maker gave out into this document's: with listBase 4, its list 2 is 6.
// Numbers not above nought, which mean no list, and calls outside a splice come back unchanged. It
// must be asked before continueFrom() or takeBackMade() ends the splice.
qint32 DocxDocument::madeListId(qint32 made) const
{
    return made > 0 && splice_ ? made + qint32(splice_->listBase) : made;
}

// Lets this document go on writing where the maker stopped, even inside a paragraph, a link or a
// table row. The writer and the flags must move together: with one but not the other, the next
// endParagraph() would close the wrong element or none.
void DocxDocument::continueFrom(const DocxDocument& maker)
{
    w_->continueFrom(*maker.w_);
    paragraphOpen_ = maker.paragraphOpen_;
    linkOpen_ = maker.linkOpen_;
    tableLast_ = maker.tableLast_;
    table_ = maker.table_;
    cellHasParagraph_ = maker.cellHasParagraph_;
    // Later rows of the same table are written with these widths, so they must be the maker's and
    // not those of an earlier table here.
    tableColumns_[0] = maker.tableColumns_[0];
    tableColumns_[1] = maker.tableColumns_[1];
    // Ends the splice: the pieces added can't be taken back after this.
    splice_.reset();
}

// Undoes every piece since the splice began, in the compressed part and in the numbering alike.
// Whatever this document itself numbered since then is cut off too, so it must be called before
// other content is added. Without a splice it does nothing.
void DocxDocument::takeBackMade()
{
    if (!splice_)
        return;
    const Splice& splice = *splice_;
    written_->takeBackTo(splice.mark);
    drawingId_ = splice.drawingBase;
    documentRels_.resize(splice.relBase);
    lists_.resize(splice.listBase);
    listShapes_.resize(splice.shapesBefore);
    // Drops the pictures that came in with the pieces. One the document had before stays, even if
    // a piece showed it again.
    media_.resize(splice.mediaBefore);
    splice_.reset();
}

namespace {

// Word counts font sizes in half points: 10.5 becomes 21. The floor of 2, one point, also catches
// a size of nought or less.
qint64 HalfPoints(float size)
{
    return std::max(2L, std::lround(double(size) * 2));
}

} // namespace

// A run states only how it differs from the document's default font (all of it with full, for
// the default itself): a report is mostly runs in the report font.
void DocxDocument::writeRunProperties(XmlWriter& w, const DocxFont& font, bool full) const
{
    const DocxFont& base = page_.font;
    const bool face = full || font.name != base.name;
    // Sizes are compared as they would be written: 10 and 10.1 points both give 20, so they don't
    // count as different.
    const bool size = full || HalfPoints(font.size) != HalfPoints(base.size);
    if (!face && !size && !font.bold && !font.italic && font.colour.isEmpty() && !font.underline &&
        !font.superscript)
        return;
    // The children are in the order the WordprocessingML schema sets, from fonts to vertical
    // alignment. A new property must go in at its place in that order, not at the end.
    Start(w, "w:rPr");
    if (face) {
        Empty(w, "w:rFonts");
        Attr(w, "w:ascii", font.name);
        Attr(w, "w:hAnsi", font.name);
        Attr(w, "w:cs", font.name);
    }
    if (font.bold)
        Empty(w, "w:b");
    if (font.italic)
        Empty(w, "w:i");
    if (!font.colour.isEmpty())
        Val(w, "w:color", font.colour);
    if (size) {
        const qint64 half = HalfPoints(font.size);
        Val(w, "w:sz", half);
        Val(w, "w:szCs", half);
    }
    if (font.underline)
        Val(w, "w:u", QStringLiteral("single"));
    if (font.superscript)
        Val(w, "w:vertAlign", QStringLiteral("superscript"));
    w.writeEndElement();
}

// A report's runs, and the boxes of a chart, are in a few fonts, most often the one before.
const QByteArray& DocxDocument::runProperties(const DocxFont& font)
{
    // The mark-up for a font is made once and then taken from the cache; it is empty for a plain
    // run in the default font. The reference points into the cache, so both callers copy the bytes
    // before they ask for another font.
    return runFonts_.of(font, [&](QByteArray& xml) {
        XmlWriter w(xml);
        writeRunProperties(w, font);
    });
}

// Writes the properties right after the paragraph's start tag. Formats repeat from paragraph to
// paragraph, so their mark-up comes from a cache, except for a list item in a document made
// beside.
void DocxDocument::writeParagraphProperties(const DocxParagraphFormat& format)
{
    if (sink_ && format.listId > 0) {
        // The list's number is given out where the piece is added.
        qsizetype hole = -1;
        // Goes round the cache, because the hole is an offset in the body's own bytes, which
        // mark-up kept for reuse couldn't give.
        writeParagraphProperties(*w_, format, &hole);
        holeForNumber(DrawingKind::ListNumber, format.listId, hole);
        return;
    }
    const QByteArray& xml = formats_.of(format, [&](QByteArray& made) {
        XmlWriter w(made);
        writeParagraphProperties(w, format);
    });
    // Without properties the paragraph's start tag stays open, to close as "<w:p/>" when empty.
    if (!xml.isEmpty())
        AppendBytes(w_->markup(), xml);
}

// With numberHole given, the list's number is left blank and the offset where it belongs is
// returned through it; without, the number is written. Nothing at all is written for a format that
// is all defaults.
void DocxDocument::writeParagraphProperties(XmlWriter& w, const DocxParagraphFormat& f,
                                            qsizetype* numberHole)
{
    const bool indents = f.firstLine != 0 || f.left != 0 || f.right != 0;
    if (!indents && f.tabs.empty() && f.exactLine <= 0 && f.listId == 0 &&
        f.align == DocxAlign::Left && !f.keepNext && !f.boxed)
        return;
    // As with runs, the children follow the schema's order: keepNext, numPr, pBdr, tabs, spacing,
    // ind, jc.
    Start(w, "w:pPr");
    if (f.keepNext)
        Empty(w, "w:keepNext");
    if (f.listId > 0) {
        Start(w, "w:numPr");
        Val(w, "w:ilvl", f.listLevel);
        if (numberHole) {
            // The offset is right only if it is taken straight after this call, while the last
            // byte is still the quote and the tag's end isn't written.
            Val(w, "w:numId", u"");
            *numberHole = w.size() - 1; // before the value's closing quote
        } else {
            Val(w, "w:numId", f.listId);
        }
        w.writeEndElement();
    }
    if (f.boxed) {
        Start(w, "w:pBdr");
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"}) {
            // w:sz counts eighths of a point, so 4 is a line half a point thick; w:space counts
            // whole points.
            Empty(w, side);
            Attr(w, "w:val", QStringLiteral("single"));
            Attr(w, "w:sz", QStringLiteral("4"));
            Attr(w, "w:space", QStringLiteral("4"));
            Attr(w, "w:color", QStringLiteral("000000"));
        }
        w.writeEndElement();
    }
    if (!f.tabs.empty()) {
        Start(w, "w:tabs");
        for (const DocxTabStop& tab : f.tabs) {
            Empty(w, "w:tab");
            Attr(w, "w:val", tab.right ? QStringLiteral("right") : QStringLiteral("left"));
            if (tab.dots)
                Attr(w, "w:leader", QStringLiteral("dot"));
            Attr(w, "w:pos", Twips(tab.position));
        }
        w.writeEndElement();
    }
    if (f.exactLine > 0) {
        Empty(w, "w:spacing");
        // With the rule "exact" the value is in twentieths of a point: 12 points give 240.
        Attr(w, "w:line", Twips(f.exactLine));
        Attr(w, "w:lineRule", QStringLiteral("exact"));
    }
    if (indents) {
        Empty(w, "w:ind");
        Attr(w, "w:left", Twips(f.left));
        Attr(w, "w:right", Twips(f.right));
        // Word has two attributes for the first line, both positive, and one excludes the other. A
        // firstLine of -18 points is written as a hanging indent of 360.
        if (f.firstLine < 0)
            Attr(w, "w:hanging", Twips(-f.firstLine));
        else if (f.firstLine > 0)
            Attr(w, "w:firstLine", Twips(f.firstLine));
    }
    if (f.align != DocxAlign::Left)
        Val(w, "w:jc", AlignValue(f.align));
    w.writeEndElement();
}

// Starts a paragraph wherever the document stands. An open paragraph is ended first; an entry
// table whose last row has ended is closed, so the paragraph comes after it; within a row it goes
// into the open cell.
void DocxDocument::beginParagraph(const DocxParagraphFormat& format)
{
    if (paragraphOpen_)
        endParagraph();
    if (table_ == Table::Ended)
        closeTable();
    // endRow() reads this: a cell must hold a paragraph, and gets an empty one if none was begun.
    cellHasParagraph_ = true;
    Start(*w_, "w:p");
    writeParagraphProperties(format);
    paragraphOpen_ = true;
    tableLast_ = false;
}

// For content added without a beginParagraph() of its own. An open paragraph is kept as it is;
// otherwise one begins with the page's usual alignment.
void DocxDocument::ensureParagraph()
{
    if (!paragraphOpen_) {
        DocxParagraphFormat format;
        if (page_.justify)
            format.align = DocxAlign::Justify;
        beginParagraph(format);
    }
}

void DocxDocument::endParagraph()
{
    if (!paragraphOpen_)
        return;
    // The link lies inside the paragraph, so its element must be closed first or the two would end
    // crosswise.
    if (linkOpen_)
        endLink();
    w_->writeEndElement();
    paragraphOpen_ = false;
    // A table row may still be open here. That does no harm, as the pieces are joined into one run
    // of bytes and needn't be well formed on their own.
    spillBody();
}

// Hands the body written so far to the compressor once there is a piece of it: a report's
// body is never held whole.
void DocxDocument::spillBody()
{
    // While capturing, body_ holds the captured content, which belongs to the caller and must not
    // reach the compressor. Drawings set aside count at their estimated size: 874 of them, at 1200
    // bytes each, make a full piece with no text at all.
    if (capturing_ || body_.size() + drawingBytes_ < BodySpill)
        return;
    handOverBody();
}

// The body so far to the compressor; its drawings are written on the compressor's helper.
void DocxDocument::handOverBody()
{
    // A document made beside passes on what it added since its last piece, told by the three sent
    // counters. The vectors themselves aren't cleared, because their sizes give the next ids.
    if (sink_) {
        auto made = std::make_shared<Made>();
        made->drawings = std::move(drawings_);
        made->drawingsGiven = drawingId_;
        made->rels.assign(documentRels_.begin() + qsizetype(sentRels_), documentRels_.end());
        made->media.assign(media_.begin() + qsizetype(sentMedia_), media_.end());
        // The shape itself is sent and not its number, since the receiving document has its own
        // table of shapes. Shape numbers count from 1, hence the minus one.
        for (size_t k = sentLists_; k < lists_.size(); ++k)
            made->lists.emplace_back(listShapes_[size_t(lists_[k].first - 1)], lists_[k].second);
        sentRels_ = documentRels_.size();
        sentMedia_ = media_.size();
        sentLists_ = lists_.size();
        QByteArray bytes = std::move(body_);
        // A moved-from array is replaced by a fresh one with its room reserved again; w_ writes on
        // into the same object.
        body_ = QByteArray();
        body_.reserve(BodySpill + (BodySpill >> 2));
        drawings_.clear();
        drawingBytes_ = 0;
        // Called last, when the document is already reset and ready for more content.
        sink_(std::move(bytes), std::move(made));
        return;
    }
    // Without drawings the bytes go as they are. take() is relied on to leave body_ empty, as
    // nothing here clears it. drawingBytes_ needs no reset, because it grows only together with
    // drawings_.
    if (drawings_.empty()) {
        written_->take(body_);
        return;
    }
    // Text and drawings move into the function together, so the helper works on its own data while
    // this thread fills a new body_. The offsets in the drawings are valid for just these bytes.
    written_->take([body = std::move(body_), drawings = std::move(drawings_)](QByteArray& out) {
        writeWithDrawings(out, body, drawings);
    });
    body_ = QByteArray();
    body_.reserve(BodySpill + (BodySpill >> 2));
    drawings_.clear();
    drawingBytes_ = 0;
}

void DocxDocument::addText(QStringView text, const DocxFont& font)
{
    if (text.isEmpty())
        return;
    const Run run = openRun(font);
    AppendRunText(w_->markup(), text);
    closeRun(run);
}

// The content is mark-up for the inside of a run and goes in as it stands, unescaped, so the
// caller answers for its form.
void DocxDocument::addRun(QByteArrayView content, const DocxFont& font)
{
    const Run run = openRun(font);
    AppendBytes(w_->markup(), content.data(), content.size());
    closeRun(run);
}

// A run is written as mark-up of its own: the body holds millions of them, and the writer's
// element calls cost more than the run's text.
DocxDocument::Run DocxDocument::openRun(const DocxFont& font)
{
    ensureParagraph();
    // Taken after ensureParagraph(), which may write a paragraph's start or even hand the body
    // over. An offset read earlier would then point to the wrong place.
    QByteArray& out = w_->markup();
    Run run;
    run.start = out.size();
    AppendBytes(out, "<w:r>");
    run.opened = out.size();
    AppendBytes(out, runProperties(font));
    return run;
}

// Closes what openRun() began; nothing but the run's content may be written between the two, or
// the offsets no longer hold.
void DocxDocument::closeRun(Run run)
{
    QByteArray& out = w_->markup();
    // Anything after "<w:r>" counts, properties included. With the run begun at 100 and opened at
    // 105, a body still 105 long means an empty run, and it is cut back to 100.
    if (out.size() > run.opened) {
        AppendBytes(out, "</w:r>");
    } else {
        out.truncate(run.start); // nothing in it: an empty run, as the writer closes one
        AppendBytes(out, "<w:r/>");
    }
}

void DocxDocument::addTab(const DocxFont& font)
{
    addText(u"\t", font);
}

// The id is the place in the list counted from 1, so entries may be added or cut off at the end,
// but not taken from the middle. Each part has a list of its own, and the same id can occur in
// several.
QString DocxDocument::addRelationship(std::vector<Relationship>& rels, const QString& type,
                                      const QString& target, bool external)
{
    const QString id = QStringLiteral("rId%1").arg(rels.size() + 1);
    rels.push_back(Relationship{id, RelType + type, target, external});
    return id;
}

// False, with nothing written, when a link is open already, since links can't be nested, or when
// the address isn't one a link may lead to. The caller can then add the text plain. The
// relationship is made here, so two links to one address have two.
bool DocxDocument::beginLink(const QString& address)
{
    if (linkOpen_ || !IsSafeAddress(address))
        return false;
    ensureParagraph();
    const QString id = addRelationship(documentRels_, QStringLiteral("hyperlink"),
                                       QUrl(address).toString(QUrl::FullyEncoded), true);
    Start(*w_, "w:hyperlink");
    // The final number isn't known here, so "rId" is written and the hole before the closing quote
    // takes the digits. With relBase 5, the maker's second relationship ends up as "rId7".
    if (sink_) {
        Attr(*w_, "r:id", u"rId");
        holeForNumber(DrawingKind::LinkNumber, qint32(documentRels_.size()), w_->size() - 1);
    } else {
        Attr(*w_, "r:id", id);
    }
    linkOpen_ = true;
    return true;
}

void DocxDocument::endLink()
{
    if (!linkOpen_)
        return;
    w_->writeEndElement();
    linkOpen_ = false;
}

// One part per picture file: a plate shown twice, or the watermark of every header, is stored
// once.
qint32 DocxDocument::mediaIndex(const DocxPicture& picture)
{
    // The cheap comparisons come first, so the bytes are compared only for a picture of the same
    // kind and length.
    for (size_t k = 0; k < media_.size(); ++k) {
        const Media& m = media_[k];
        if (m.extension == picture.extension && m.data.size() == picture.data.size() &&
            m.data == picture.data)
            return qint32(k);
    }
    // The number counts pictures of either kind together: image1.jpeg, then image2.png. build()
    // declares content types for just the extensions "jpeg" and "png", so the extension must be
    // one of these.
    const QString name =
        QStringLiteral("media/image%1.%2").arg(media_.size() + 1).arg(picture.extension);
    media_.push_back(Media{name, picture.data, picture.extension});
    return qint32(media_.size() - 1);
}

// Stores the picture if it is new and adds a relationship to it in rels, which may be the body's
// list or that of one header. The same picture can so be reached from several parts.
QString DocxDocument::addMedia(const DocxPicture& picture, std::vector<Relationship>& rels)
{
    const qint32 index = mediaIndex(picture);
    const QString id =
        addRelationship(rels, QStringLiteral("image"), media_[size_t(index)].name, false);
    // Where the piece is added the picture may get another name, so the relationship remembers
    // which picture it means.
    if (sink_)
        rels.back().media = index;
    return id;
}

// A picture of the body: its relationship's number.
qint32 DocxDocument::addMediaRelationship(const DocxPicture& picture)
{
    // The new relationship is the last in the list, so the list's size is its number.
    addMedia(picture, documentRels_);
    return qint32(documentRels_.size());
}

// The drawings: a picture in the line, and pictures, text boxes and lines anchored to the page.
// A tree chart is thousands of them, each the same mark-up but for its numbers, so each is
// written from its template with the numbers filled in.
namespace {

// The start of an anchored drawing, up to its graphic: the gap kept from the text on each
// side, its stacking height, behind the text or not, its position from the page's left edge and
// from the top of the page or of its paragraph, its size, its wrapping, and its id and name (the
// kind, the id).
constexpr std::string_view AnchorHead =
    "<w:r><w:drawing><wp:anchor distT=\"#\" distB=\"#\" distL=\"#\" distR=\"#\" "
    "simplePos=\"0\" relativeHeight=\"#\" behindDoc=\"#\" locked=\"0\" layoutInCell=\"1\" "
    "allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\">"
    "<wp:posOffset>#</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"#\">"
    "<wp:posOffset>#</wp:posOffset></wp:positionV><wp:extent cx=\"#\" cy=\"#\"/>"
    "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>#<wp:docPr id=\"#\" name=\"# #\"/>"
    "<wp:cNvGraphicFramePr/>";
constexpr std::string_view AnchorTail = "</wp:anchor></w:drawing></w:r>";

// A shape's frame: flipped or not, its size, its preset geometry.
constexpr std::string_view Frame =
    "<a:xfrm#><a:off x=\"0\" y=\"0\"/><a:ext cx=\"#\" cy=\"#\"/></a:xfrm><a:prstGeom "
    "prst=\"#\"><a:avLst/></a:prstGeom>";

// A picture: its id and name, its relationship, then its frame and the end.
constexpr std::string_view PictureHead =
    "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
    "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"#\" name=\"Picture #\"/><pic:cNvPicPr/>"
    "</pic:nvPicPr><pic:blipFill><a:blip r:embed=\"#\"/><a:stretch><a:fillRect/></a:stretch>"
    "</pic:blipFill><pic:spPr>";
constexpr std::string_view PictureTail = "</pic:spPr></pic:pic></a:graphicData></a:graphic>";

// A shape, a text box or not, to its properties; the properties' end.
constexpr std::string_view ShapeHead =
    "<a:graphic><a:graphicData "
    "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
    "<wps:cNvSpPr#/><wps:spPr>";
constexpr std::string_view ShapeTail = "</wps:wsp></a:graphicData></a:graphic>";

// A black outline 0.5 point wide, dashed or not.
constexpr std::string_view Outline =
    "<a:ln w=\"6350\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>#</a:ln>";

// A chart's connector: grey, 0.75 point wide, dashed or not.
constexpr std::string_view LineOutline =
    "<a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"808080\"/></a:solidFill>#</a:ln>";

// A line of a text box: its alignment; then its run, if it has text, and the end.
constexpr std::string_view BoxLineHead =
    "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/><w:jc w:val=\"#\"/></w:pPr>";

// The insets of a text box and its text's vertical anchor.
constexpr std::string_view BoxTail =
    "</w:txbxContent></wps:txbx><wps:bodyPr lIns=\"#\" tIns=\"#\" rIns=\"#\" bIns=\"#\" "
    "anchor=\"#\"/>";

// The values fill the "#" marks of the template one after another, fifteen of them. A change to
// the template needs the same change in this list, in the same order.
void AppendAnchorHead(QByteArray& out, float x, float y, float width, float height, bool behind,
                      bool wrap, qint32 id, const char* kind, bool byParagraph = false)
{
    // 57150 units are 4.5 points, kept free on each side of a picture the text flows round.
    const qint64 gap = wrap ? 57150 : 0;
    // The stacking height grows with the id, so a later drawing lies over an earlier one. One
    // behind the text gets 0 and lies under them all.
    AppendFilled(out, AnchorHead,
                 {gap, gap, gap, gap, behind ? 0 : 251658240 + id, behind ? "1" : "0", SignedEmu(x),
                  byParagraph ? "paragraph" : "page", SignedEmu(y), Emu(width), Emu(height),
                  wrap ? "<wp:wrapSquare wrapText=\"bothSides\"/>" : "<wp:wrapNone/>", id, kind,
                  id});
}

// The turn is in sixty-thousandths of a degree, so 5400000 is 90 degrees. A quarter turn wins over
// a flip, and with neither the slot stays blank.
void AppendFrame(QByteArray& out, float width, float height, const char* shape, bool flipV = false,
                 bool quarterTurn = false)
{
    AppendFilled(out, Frame,
                 {quarterTurn ? " rot=\"5400000\""
                  : flipV     ? " flipV=\"1\""
                              : "",
                  Emu(width), Emu(height), shape});
}

// Used for every kind of picture, after its inline or anchored head. The size is given again in
// the frame and must match the one in the head.
void AppendPictureGraphic(QByteArray& out, const QByteArray& rel, float width, float height,
                          qint32 id)
{
    AppendFilled(out, PictureHead, {id, id, std::string_view(rel.constData(), size_t(rel.size()))});
    AppendFrame(out, width, height, "rect");
    AppendBytes(out, PictureTail);
}

void AppendMarkup(QByteArray& out, std::string_view markup)
{
    AppendBytes(out, markup);
}

} // namespace

void DocxDocument::addInlinePicture(const DocxPicture& picture)
{
    // Tested before the relationship is made, so a picture without data or size leaves nothing in
    // the package.
    if (picture.data.isEmpty() || picture.width <= 0 || picture.height <= 0)
        return;
    place(Drawing{.kind = DrawingKind::InlinePicture,
                  .width = picture.width,
                  .height = picture.height,
                  .rel = addMediaRelationship(picture)});
}

// Writes at once into the writer it is given, past place(), because the watermark goes into a
// header part and not into the body. The position is measured from the page's corner.
void DocxDocument::writeAnchoredPicture(XmlWriter& w, const QString& relId,
                                        const DocxPicture& picture, float x, float y, bool behind,
                                        bool wrap, qint32 id)
{
    QByteArray& out = w.markup();
    AppendAnchorHead(out, x, y, picture.width, picture.height, behind, wrap, id, "Picture");
    AppendPictureGraphic(out, relId.toLatin1(), picture.width, picture.height, id);
    AppendMarkup(out, AnchorTail);
}

// A picture beside a paragraph: the gap on its text side and below it, its stacking height,
// left or right at the margin, its top below the paragraph's, its size, the side the text
// flows on, its id.
constexpr std::string_view WrappedHead =
    "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"#\" distL=\"#\" distR=\"#\" "
    "simplePos=\"0\" relativeHeight=\"#\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" "
    "allowOverlap=\"0\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"margin\">"
    "<wp:align>#</wp:align></wp:positionH><wp:positionV relativeFrom=\"paragraph\">"
    "<wp:posOffset>#</wp:posOffset></wp:positionV><wp:extent cx=\"#\" cy=\"#\"/>"
    "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapSquare wrapText=\"#\"/>"
    "<wp:docPr id=\"#\" name=\"Picture #\"/><wp:cNvGraphicFramePr/>";

// right puts the picture at the right margin with the text on its left, and the other way round
// without it. top is measured down from the paragraph's own top.
void DocxDocument::addWrappedPicture(const DocxPicture& picture, bool right, float top, float gap)
{
    if (picture.data.isEmpty() || picture.width <= 0 || picture.height <= 0)
        return;
    place(Drawing{.kind = DrawingKind::WrappedPicture,
                  .y = top,
                  .width = picture.width,
                  .height = picture.height,
                  .rel = addMediaRelationship(picture),
                  .right = right,
                  .gap = gap});
}

namespace {

QByteArray RelId(qint32 rel)
{
    return "rId" + QByteArray::number(rel);
}

} // namespace

// A picture's mark-up, its numbers given out.
void DocxDocument::writePicture(QByteArray& out, const Drawing& d)
{
    // The id and relationship must be final by now: in a piece made beside they are shifted before
    // this is reached.
    const qint32 id = d.id;
    const QByteArray relId = RelId(d.rel);
    switch (d.kind) {
    case DrawingKind::InlinePicture:
        AppendFilled(out,
                     "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" "
                     "distR=\"0\"><wp:extent cx=\"#\" cy=\"#\"/><wp:docPr id=\"#\" "
                     "name=\"Picture #\"/>",
                     {Emu(d.width), Emu(d.height), id, id});
        AppendPictureGraphic(out, relId, d.width, d.height, id);
        AppendMarkup(out, "</wp:inline></w:drawing></w:r>");
        return;
    default: {
        // The gap belongs on the side facing the text: left of a picture at the right margin,
        // right of one at the left. The outer side gets 0, so the picture stands flush with the
        // margin.
        const qint64 side = Emu(d.gap);
        AppendFilled(out, WrappedHead,
                     {side, d.right ? side : 0, d.right ? 0 : side, 251658240 + id,
                      d.right ? "right" : "left", SignedEmu(d.y), Emu(d.width), Emu(d.height),
                      d.right ? "left" : "right", id, id});
        break;
    }
    }
    AppendPictureGraphic(out, relId, d.width, d.height, id);
    AppendMarkup(out, AnchorTail);
}

namespace {

// A box's fill: white, or a colour ("#RRGGBB") that lets the page show through a little.
QByteArray BoxFill(const QString& fill)
{
    // Takes the colour with or without "#": "#ffeecc" gives "FFEECC". Anything that isn't six hex
    // digits falls back to white.
    const QString hex = fill.startsWith(u'#') ? fill.mid(1) : fill;
    bool ok = false;
    hex.toUInt(&ok, 16);
    ok = ok && hex.size() == 6;
    if (!ok || hex.compare(QStringLiteral("FFFFFF"), Qt::CaseInsensitive) == 0)
        return "<a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill>";
    // Alpha is in thousandths of a percent, so 99000 is 99 percent opaque. The white fill above
    // has no alpha and covers the page wholly.
    return "<a:solidFill><a:srgbClr val=\"" + hex.toUpper().toLatin1() +
           "\"><a:alpha val=\"99000\"/></a:srgbClr></a:solidFill>";
}

} // namespace

void DocxDocument::addTextBox(float x, float y, float width, float height, const QStringList& lines,
                              const DocxFont& font, const DocxBoxLook& look)
{
    // Each string becomes a line of one run in the one font, and the other overload does the rest.
    std::vector<DocxBoxLine> runs;
    runs.reserve(size_t(lines.size()));
    for (const QString& line : lines)
        runs.push_back({DocxBoxRun{line, font}});
    addTextBox(x, y, width, height, runs, look);
}

void DocxDocument::addTextBox(float x, float y, float width, float height,
                              const std::vector<DocxBoxLine>& lines, const DocxBoxLook& look)
{
    // The lines are flattened into one row of pieces, each marked if it starts a line. Lines of A
    // and B, of nothing, and of C give A (new), B, an empty piece (new) and C (new).
    std::vector<Drawing::Piece> text;
    for (const DocxBoxLine& line : lines) {
        bool first = true;
        for (const DocxBoxRun& run : line) {
            // The run's mark-up is looked up here and carried in the piece, because writeDrawing()
            // may run on another thread and must not touch the document's font cache.
            text.push_back({run.text, runProperties(run.font), first});
            first = false;
        }
        if (first)
            text.push_back({QString(), QByteArray(), true}); // an empty line
    }
    addDrawing(Drawing{.x = x,
                       .y = y,
                       .width = width,
                       .height = height,
                       .box = true,
                       .text = std::move(text),
                       .look = look});
}

void DocxDocument::addLine(float x1, float y1, float x2, float y2, bool dashed)
{
    addDrawing(LineDrawing(x1, y1, x2, y2, dashed));
}

// The same as addLine(), but the heights count from the top of the paragraph it is anchored in, so
// the line moves with the text.
void DocxDocument::addParagraphLine(float x1, float y1, float x2, float y2, bool dashed)
{
    Drawing line = LineDrawing(x1, y1, x2, y2, dashed);
    line.byParagraph = true;
    addDrawing(std::move(line));
}

// A shape is given by its top left corner and size, and its line runs from there down to the
// right. flip keeps the other slant: from (10, 50) to (30, 20) the box is at (10, 20), 20 by 30,
// flipped. With both ends swapped the slant is the same and nothing is flipped.
DocxDocument::Drawing DocxDocument::LineDrawing(float x1, float y1, float x2, float y2, bool dashed)
{
    return Drawing{.x = std::min(x1, x2),
                   .y = std::min(y1, y2),
                   .width = std::abs(x2 - x1),
                   .height = std::abs(y2 - y1),
                   .flip = (x2 < x1) != (y2 < y1),
                   .dashed = dashed,
                   .text = {},
                   .look = {}};
}

void DocxDocument::addDrawing(Drawing drawing)
{
    drawing.kind = drawing.box ? DrawingKind::Box : DrawingKind::Line;
    place(std::move(drawing));
}

// A chart's lines and boxes are written on the compressor's helper; pictures where they stand,
// but in a document made beside, where all wait for their numbers.
void DocxDocument::place(Drawing drawing)
{
    // Must come before the offset is taken, since it may write a paragraph's start or hand over
    // the body.
    ensureParagraph();
    // Counted from 1 across the body and the headers' watermarks, so each drawing has an id of its
    // own. In a document made beside the count is the maker's own until the piece is added.
    drawing.id = ++drawingId_;
    QByteArray& out = w_->markup();
    const bool chart = drawing.kind == DrawingKind::Line || drawing.kind == DrawingKind::Box;
    if (sink_ && capturing_)
        needsOwnDocument(); // written with the numbers it has, of no use
    // Captured content leaves through endCapture() as finished bytes, so a drawing can't wait
    // there. Otherwise an ordinary document writes pictures at once, and charts too when there is
    // no helper to do it.
    if (capturing_ || (!sink_ && (!drawsBeside_ || !chart))) {
        writeDrawing(out, drawing);
        return;
    }
    // The offset counts from the start of the present piece. Drawings are queued as the body
    // grows, so the offsets never go down, which writeWithDrawings() needs.
    drawing.at = out.size();
    drawingBytes_ += DrawingBytes;
    drawings_.push_back(std::move(drawing));
}

// Queues a number to be filled in, in the same list as the drawings so that both stay in order of
// offset. Under capture the bytes go back to the caller and can't be filled in later, so the
// document is marked as needing its own.
void DocxDocument::holeForNumber(DrawingKind kind, qint32 value, qsizetype at)
{
    if (capturing_) {
        needsOwnDocument();
        return;
    }
    Drawing hole{.at = at, .kind = kind};
    (kind == DrawingKind::LinkNumber ? hole.rel : hole.id) = value;
    drawings_.push_back(std::move(hole));
}

// Reads nothing but the drawing itself, because it may run on the compressor's helper while the
// document goes on being written.
void DocxDocument::writeDrawing(QByteArray& out, const Drawing& d)
{
    switch (d.kind) {
    case DrawingKind::LinkNumber:
        AppendBytes(out, QByteArray::number(d.rel));
        return;
    case DrawingKind::ListNumber:
        AppendBytes(out, QByteArray::number(d.id));
        return;
    case DrawingKind::InlinePicture:
    case DrawingKind::WrappedPicture:
        writePicture(out, d);
        return;
    case DrawingKind::Line:
    case DrawingKind::Box:
        break;
    }
    if (!d.box) {
        // An upright line is a level one turned a quarter round its middle: LibreOffice lays
        // some upright lines of no width down flat.
        const bool upright = d.width == 0 && d.height > 0;
        // With x 100, y 200 and height 40 the frame is put at (80, 220), 40 wide and 0 high. Its
        // middle is (100, 220), and turned by a quarter it runs from 200 down to 240.
        if (upright)
            AppendAnchorHead(out, d.x - d.height / 2, d.y + d.height / 2, d.height, 0, false, false,
                             d.id, "Line", d.byParagraph);
        else
            AppendAnchorHead(out, d.x, d.y, d.width, d.height, false, false, d.id, "Line",
                             d.byParagraph);
        // The slot marks a text box; for a line it stays blank.
        AppendFilled(out, ShapeHead, {""});
        if (upright)
            AppendFrame(out, d.height, 0, "line", false, true);
        else
            AppendFrame(out, d.width, d.height, "line", d.flip);
        AppendFilled(out, LineOutline, {d.dashed ? "<a:prstDash val=\"dash\"/>" : ""});
        AppendMarkup(out, "</wps:spPr><wps:bodyPr/>");
        AppendMarkup(out, ShapeTail);
        AppendMarkup(out, AnchorTail);
        return;
    }
    AppendAnchorHead(out, d.x, d.y, d.width, d.height, false, false, d.id, "Text Box",
                     d.byParagraph);
    // A framed box has an outline and its text centred in height; one without has no line, and its
    // text starts at the top.
    const bool framed = d.look.framed;
    AppendFilled(out, ShapeHead, {" txBox=\"1\""});
    AppendFrame(out, d.width, d.height, "rect");
    AppendBytes(out, BoxFill(d.look.fill));
    if (framed)
        AppendFilled(out, Outline, {""});
    else
        AppendMarkup(out, "<a:ln><a:noFill/></a:ln>");
    AppendMarkup(out, "</wps:spPr><wps:txbx><w:txbxContent>");
    const char* align = d.look.align == DocxAlign::Centre  ? "center"
                        : d.look.align == DocxAlign::Right ? "right"
                                                           : "left";
    // A box without text still needs a paragraph. It is begun here and ended by the same end tag
    // as the last line of any other box.
    if (d.text.empty())
        AppendFilled(out, BoxLineHead, {align});
    for (size_t k = 0; k < d.text.size(); ++k) {
        const Drawing::Piece& piece = d.text[k];
        // A piece that doesn't start a line adds its run to the paragraph already open. The first
        // piece opens one in any case, with none before it to close.
        if (k == 0 || piece.newLine) {
            if (k > 0)
                AppendMarkup(out, "</w:p>");
            AppendFilled(out, BoxLineHead, {align});
        }
        const QString& line = piece.text;
        // Text that would lose all its characters to the filter gets no run. The filtered copy is
        // made only when the quick test fails, which is rare.
        if (!line.isEmpty() && (IsCleanXmlText(line) || !XmlSafeText(line).isEmpty())) {
            AppendMarkup(out, "<w:r>");
            AppendBytes(out, piece.run);
            AppendMarkup(out, "<w:t xml:space=\"preserve\">");
            AppendXmlEscaped(out, line, false);
            AppendMarkup(out, "</w:t></w:r>");
        }
    }
    AppendMarkup(out, "</w:p>");
    // Inner margins of 0.05 point, none below the last line.
    constexpr qint64 inset = 635;
    AppendFilled(out, BoxTail, {inset, inset, inset, qint64(0), framed ? "ctr" : "t"});
    AppendMarkup(out, ShapeTail);
    AppendMarkup(out, AnchorTail);
}

// The body's bytes with the drawings written where they stand.
void DocxDocument::writeWithDrawings(QByteArray& out, const QByteArray& body,
                                     const std::vector<Drawing>& drawings)
{
    // Copies the body up to each offset and puts the drawing in there, so the list must be in
    // order of offset. For 100 bytes with two drawings at 40, it writes bytes 0 to 39, both
    // drawings, then bytes 40 to 99.
    out.reserve(body.size() + qsizetype(drawings.size()) * DrawingBytes);
    qsizetype from = 0;
    for (const Drawing& d : drawings) {
        AppendBytes(out, body.constData() + from, d.at - from);
        from = d.at;
        writeDrawing(out, d);
    }
    AppendBytes(out, body.constData() + from, body.size() - from);
}

// Writes the number's cell and leaves the second cell open, so the paragraphs that follow go into
// it until the next row or the table's end. A first call starts the table; after an ended row the
// same table gets another.
void DocxDocument::beginEntryRow(QStringView number, const DocxFont& font, float numberWidth)
{
    endParagraph();
    XmlWriter& w = *w_;
    if (table_ == Table::InRow)
        endRow();
    if (table_ == Table::None) {
        if (tableLast_)
            Empty(w, "w:p"); // a table right after another would join it
        // At least 2, so that each column can have 1 and the clamp's bounds stay in order. A
        // usable width of 450 points gives 9000; a number 36 points wide takes 720 of it and
        // leaves 8280.
        const qint64 total = std::max<qint64>(Twips(usableWidth()), 2);
        tableColumns_[0] = std::clamp<qint64>(Twips(numberWidth), 1, total - 1);
        tableColumns_[1] = total - tableColumns_[0];
        Start(w, "w:tbl");
        Start(w, "w:tblPr");
        Empty(w, "w:tblW");
        Attr(w, "w:w", total);
        Attr(w, "w:type", QStringLiteral("dxa"));
        Start(w, "w:tblBorders");
        for (const char* side :
             {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
            Val(w, side, QStringLiteral("none"));
        w.writeEndElement();
        // A fixed layout keeps the column widths given here, whatever the cells hold.
        Empty(w, "w:tblLayout");
        Attr(w, "w:type", QStringLiteral("fixed"));
        // No margin before the text of a cell, a little after it.
        Start(w, "w:tblCellMar");
        Empty(w, "w:left");
        Attr(w, "w:w", qint64(0));
        Attr(w, "w:type", QStringLiteral("dxa"));
        Empty(w, "w:right");
        Attr(w, "w:w", Twips(CellMarginRight));
        Attr(w, "w:type", QStringLiteral("dxa"));
        w.writeEndElement();
        w.writeEndElement(); // tblPr
        Start(w, "w:tblGrid");
        for (const qint64 width : tableColumns_) {
            Empty(w, "w:gridCol");
            Attr(w, "w:w", width);
        }
        w.writeEndElement();
    }
    // Opens a cell and leaves it open; its end tag is written after its content.
    auto cell = [&](qint64 width) {
        Start(w, "w:tc");
        Start(w, "w:tcPr");
        Empty(w, "w:tcW");
        Attr(w, "w:w", width);
        Attr(w, "w:type", QStringLiteral("dxa"));
        w.writeEndElement();
    };
    Start(w, "w:tr");
    cell(tableColumns_[0]);
    DocxParagraphFormat right;
    right.align = DocxAlign::Right;
    // Set before the paragraph begins: after an earlier row the state is still Ended, and
    // beginParagraph() would close the table with this cell open.
    table_ = Table::InRow;
    beginParagraph(right);
    addText(number, font);
    endParagraph();
    w.writeEndElement(); // tc
    cell(tableColumns_[1]);
    // The number's paragraph has just set this to true, but it must now speak for the text cell.
    cellHasParagraph_ = false;
}

// The room for text where the next paragraph would go, in points. In a row it is the second column
// without its right margin: 8280 gives 414 less 3, so 411. It is never below 1, so a caller can
// divide by it.
float DocxDocument::columnWidth() const
{
    if (table_ != Table::InRow)
        return usableWidth();
    return std::max(float(tableColumns_[1]) / 20 - CellMarginRight, 1.0f);
}

// Ends the row's text cell, which holds at least one paragraph, and the row.
void DocxDocument::endRow()
{
    endParagraph();
    XmlWriter& w = *w_;
    // A cell without a paragraph isn't valid, so one left empty gets an empty paragraph.
    if (!cellHasParagraph_)
        Empty(w, "w:p");
    w.writeEndElement(); // tc
    w.writeEndElement(); // tr
    table_ = Table::Ended;
}

// Ends the row but leaves w:tbl open, so that another beginEntryRow() carries on the same table.
// closeTable() writes the end once other content follows.
void DocxDocument::endEntryTable()
{
    if (table_ == Table::InRow)
        endRow();
}

// Takes the table from any state to None. An open row is ended first, and with no table open
// nothing is written.
void DocxDocument::closeTable()
{
    endEntryTable();
    if (table_ != Table::Ended)
        return;
    w_->writeEndElement(); // tbl
    table_ = Table::None;
    tableLast_ = true;
}

void DocxDocument::pageBreak()
{
    // The break can't stand within the entry table, so the table is closed, and the break gets a
    // paragraph of its own.
    endParagraph();
    closeTable();
    ensureParagraph();
    Start(*w_, "w:r");
    Empty(*w_, "w:br");
    Attr(*w_, "w:type", QStringLiteral("page"));
    w_->writeEndElement();
    endParagraph();
}

// From here until endCapture(), content is collected for the caller instead of joining the
// document. A second call while capturing ends the open paragraph and is otherwise ignored, so
// captures don't nest.
void DocxDocument::beginCapture()
{
    endParagraph();
    if (capturing_)
        return;
    captured_.clear();
    // The swap leaves the real body in captured_ and an empty buffer in body_, where w_ goes on
    // writing. The paragraph was ended first, so its end tag stays with the real body.
    std::swap(body_, captured_);
    capturing_ = true;
}

// Gives back the mark-up written since beginCapture(), fit for a table cell's content, and puts
// the real body back in its place. Without a capture it ends the open paragraph and returns
// nothing.
QByteArray DocxDocument::endCapture()
{
    endParagraph();
    if (!capturing_)
        return {};
    std::swap(body_, captured_);
    capturing_ = false;
    return std::exchange(captured_, QByteArray());
}

namespace {

// A caption's room from its cell's edges: 0.1 cm at the top and the sides, none below.
constexpr std::string_view CaptionMargins =
    "<w:tcMar><w:top w:w=\"57\" w:type=\"dxa\"/><w:left w:w=\"57\" w:type=\"dxa\"/>"
    "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"57\" w:type=\"dxa\"/></w:tcMar>";

// No lines anywhere, and no room between the cells or inside them.
constexpr std::string_view PlainTable =
    "<w:tblBorders><w:top w:val=\"nil\"/><w:left w:val=\"nil\"/><w:bottom w:val=\"nil\"/>"
    "<w:right w:val=\"nil\"/><w:insideH w:val=\"nil\"/><w:insideV w:val=\"nil\"/>"
    "</w:tblBorders><w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:top w:w=\"0\" "
    "w:type=\"dxa\"/><w:left w:w=\"0\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/>"
    "<w:right w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>";

} // namespace

// Writes a whole table at once from cells whose content is ready mark-up. Unlike the entry table
// it leaves nothing open, and it does nothing without columns or rows.
void DocxDocument::addTable(const std::vector<float>& columns,
                            const std::vector<DocxTableRow>& rows)
{
    if (columns.empty() || rows.empty())
        return;
    endParagraph();
    closeTable();
    std::vector<qint64> widths;
    // No column is narrower than one twip, so rounding can't make one vanish.
    for (float c : columns)
        widths.push_back(std::max<qint64>(Twips(c), 1));
    QByteArray& out = w_->markup();
    qint64 total = 0;
    for (qint64 w : widths)
        total += w;
    AppendFilled(out, "<w:tbl><w:tblPr><w:tblW w:w=\"#\" w:type=\"dxa\"/>", {total});
    AppendMarkup(out, PlainTable);
    AppendMarkup(out, "<w:tblGrid>");
    for (qint64 w : widths)
        AppendFilled(out, "<w:gridCol w:w=\"#\"/>", {w});
    AppendMarkup(out, "</w:tblGrid>");
    for (const DocxTableRow& row : rows) {
        // The row keeps exactly this height, so content taller than it is cut off, and a page
        // break can't split it.
        AppendFilled(out,
                     "<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"#\" w:hRule=\"exact\"/>"
                     "</w:trPr>",
                     {std::max<qint64>(Twips(row.height), 1)});
        size_t column = 0;
        for (const DocxTableCell& cell : row.cells) {
            // A span below 1 counts as 1, and one reaching past the grid is cut: in the last of
            // four columns a span of 2 becomes 1. The upper bound is at least 1, because the loop
            // stops when the row is full.
            const size_t span =
                std::clamp<size_t>(size_t(std::max(cell.span, 1)), 1, widths.size() - column);
            qint64 width = 0;
            for (size_t k = column; k < column + span; ++k)
                width += widths[k];
            column += span;
            AppendFilled(out, "<w:tc><w:tcPr><w:tcW w:w=\"#\" w:type=\"dxa\"/>", {width});
            // Width, span, margins and vertical alignment come in the schema's order, the optional
            // ones left out when not needed.
            if (span > 1)
                AppendFilled(out, "<w:gridSpan w:val=\"#\"/>", {qint64(span)});
            if (cell.padded)
                AppendMarkup(out, CaptionMargins);
            if (cell.bottom)
                AppendMarkup(out, "<w:vAlign w:val=\"bottom\"/>");
            AppendMarkup(out, "</w:tcPr>");
            // A cell must hold a paragraph, so an empty one gets it here. Other content goes in as
            // it stands and must bring its own.
            if (cell.content.isEmpty())
                AppendMarkup(out, "<w:p/>");
            else
                AppendBytes(out, cell.content);
            AppendMarkup(out, "</w:tc>");
            // Cells beyond the last column are dropped.
            if (column >= widths.size())
                break;
        }
        // A row of fewer cells than the grid is filled with empty ones.
        for (; column < widths.size(); ++column)
            AppendFilled(out,
                         "<w:tc><w:tcPr><w:tcW w:w=\"#\" w:type=\"dxa\"/></w:tcPr><w:p/></w:tc>",
                         {widths[column]});
        AppendMarkup(out, "</w:tr>");
    }
    AppendMarkup(out, "</w:tbl>");
    // Tells beginEntryRow() and finish() to put a paragraph after this table.
    tableLast_ = true;
    spillBody();
}

// Starts a new list and returns its number, counted from 1, so that 0 in a paragraph's format can
// mean no list. Lists of equal shape share one definition but count separately. A negative start
// becomes 0.
qint32 DocxDocument::newList(const DocxListShape& shape, qint32 start)
{
    auto found = std::find(listShapes_.begin(), listShapes_.end(), shape);
    // insert() returns an iterator that is good after the vector has grown; the one from the
    // search may no longer be.
    if (found == listShapes_.end())
        found = listShapes_.insert(listShapes_.end(), shape);
    lists_.emplace_back(qint32(found - listShapes_.begin()) + 1, std::max(start, 0));
    return qint32(lists_.size());
}

// A header or footer part of lines; a header carries the watermark behind the text.
QString DocxDocument::storyPart(bool header, const std::vector<Story>& lines)
{
    // A header or footer is a part with its own relationships, so the watermark's goes here and
    // not among the body's.
    std::vector<Relationship> rels;
    QByteArray xml;
    XmlWriter w(xml);
    w.writeStartDocument();
    Start(w, header ? "w:hdr" : "w:ftr");
    DeclareNamespaces(w);
    DocxFont font = page_.font;
    bool first = true;
    // A part needs at least one paragraph, so no lines count as one empty line.
    for (const Story& line : lines.empty() ? std::vector<Story>{Story{}} : lines) {
        Start(w, "w:p");
        Start(w, "w:pPr");
        if (line.rightTab) {
            Start(w, "w:tabs");
            Empty(w, "w:tab");
            Attr(w, "w:val", QStringLiteral("right"));
            Attr(w, "w:pos", Twips(usableWidth()));
            w.writeEndElement();
        }
        Val(w, "w:jc", AlignValue(line.align));
        w.writeEndElement();
        // The watermark is anchored to the page and stretched to its full size, so it needs to
        // stand in just one paragraph, the first. Headers are repeated on each page, which carries
        // it through the section.
        if (header && first && !watermark_.data.isEmpty()) {
            const QString relId = addMedia(watermark_, rels);
            DocxPicture page = watermark_;
            page.width = page_.width;
            page.height = page_.height;
            writeAnchoredPicture(w, relId, page, 0, 0, true, false, ++drawingId_);
        }
        first = false;
        font.italic = line.italic;
        auto text = [&](const QString& t) {
            const QString safe = XmlSafeText(t);
            // Word takes a tab as an element, not as a character, so the text is split. "A", a tab
            // and "B" become a run with A and a run with the tab and B; an empty part still gives
            // its run, so no tab is lost.
            const QStringList parts = safe.split(u'\t');
            for (qsizetype k = 0; k < parts.size(); ++k) {
                Start(w, "w:r");
                writeRunProperties(w, font);
                if (k > 0)
                    Empty(w, "w:tab");
                if (!parts[k].isEmpty()) {
                    Start(w, "w:t");
                    Attr(w, "xml:space", QStringLiteral("preserve"));
                    w.writeCharacters(parts[k]);
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
        };
        if (!line.text.isEmpty())
            text(line.text);
        if (line.pageField) {
            // Word puts in the page's number itself; the "1" is what shows until the field is
            // worked out.
            Start(w, "w:fldSimple");
            Attr(w, "w:instr", QStringLiteral(" PAGE "));
            Start(w, "w:r");
            writeRunProperties(w, font);
            w.writeTextElement(QLatin1String("w:t"), QStringLiteral("1"));
            w.writeEndElement();
            w.writeEndElement();
        }
        if (!line.after.isEmpty())
            text(line.after);
        w.writeEndElement(); // w:p
    }
    w.writeEndElement();
    w.writeEndDocument();
    // The number counts headers and footers together, as in header1, footer2, header3. build()
    // tells the two apart by the name's first letter.
    const QString name = QStringLiteral("%1%2.xml")
                             .arg(header ? QStringLiteral("header") : QStringLiteral("footer"))
                             .arg(stories_.size() + 1);
    // stories_ and storyRels_ run side by side: entry k of one belongs to entry k of the other.
    stories_.emplace_back(name, std::move(xml));
    storyRels_.push_back(std::move(rels));
    return addRelationship(
        documentRels_, header ? QStringLiteral("header") : QStringLiteral("footer"), name, false);
}

// Creates the section's header and footer parts and then writes the properties that refer to them.
// Each call makes new parts, so it must run once per section.
void DocxDocument::writeSectionProperties(XmlWriter& w, const DocxSection& s)
{
    const auto Line = [](const QString& text) {
        Story line;
        line.text = text;
        return line;
    };
    // kind 0 the default (odd) pages, 1 the first page, 2 the even pages
    static const char* const Kinds[] = {"default", "first", "even"};
    // First and even pages get parts only if the section or the document treats them apart; Word
    // uses the default ones for them otherwise.
    auto wanted = [&](int kind) {
        return kind == 0 || (kind == 1 && s.titlePage) || (kind == 2 && evenAndOdd_);
    };
    QString headers[3], footers[3];
    for (int kind = 0; kind < 3; ++kind) {
        if (!wanted(kind))
            continue;
        std::vector<Story> lines;
        // The first page of a section with a title page shows no headings, but still gets a
        // header, because that carries the watermark.
        if (s.headings && kind != 1) {
            Story line;
            line.italic = true;
            // With separate even pages each side has its own heading, the right one on odd pages
            // and the left one on even. Otherwise both share a line, with a tab to the right
            // margin between them.
            if (evenAndOdd_ && kind == 0) {
                line.text = s.headingRight;
                line.align = DocxAlign::Right;
            } else if (evenAndOdd_) {
                line.text = s.headingLeft;
                line.align = DocxAlign::Left;
            } else {
                line.text = s.headingLeft + u'\t' + s.headingRight;
                line.align = DocxAlign::Left;
                line.rightTab = true;
            }
            lines.push_back(line);
            lines.push_back(Story{});
        }
        headers[kind] = storyPart(true, lines);
        // Without a reference Word carries on the footer of the section before, so no part is
        // made.
        if (s.footer == DocxFooterKind::Inherit)
            continue;
        lines.clear();
        switch (s.footer) {
        case DocxFooterKind::Imprint:
            // With a title page the imprint stands on that page alone, and the other pages get an
            // empty footer rather than the one of the section before.
            if (kind == 1 || !s.titlePage)
                for (const QString& l : s.imprint)
                    lines.push_back(Line(l));
            break;
        case DocxFooterKind::PageNumber:
        case DocxFooterKind::SectionNumber: {
            lines.push_back(Story{});
            Story number;
            number.text = s.footerLabel;
            // For section 3 the text before the field ends in "3-", so page 12 reads "3-12".
            if (s.footer == DocxFooterKind::SectionNumber)
                number.text += QString::number(s.sectionNumber) + u'-';
            number.pageField = true;
            lines.push_back(number);
            if (!s.footnote.isEmpty()) {
                lines.push_back(Story{});
                lines.push_back(Line(s.footnote));
            }
            break;
        }
        case DocxFooterKind::Roman: {
            lines.push_back(Story{});
            Story number;
            number.text = QStringLiteral("- ");
            number.pageField = true;
            number.after = QStringLiteral(" -");
            lines.push_back(number);
            break;
        }
        // No lines, but the part is still made below: an empty footer is what stops Word from
        // carrying on the earlier one.
        case DocxFooterKind::Empty:
        case DocxFooterKind::Inherit:
            break;
        }
        footers[kind] = storyPart(false, lines);
    }
    // The references come first in a section's properties, then type, size, margins, numbering and
    // title page, as the schema orders them.
    for (int kind = 0; kind < 3; ++kind)
        if (!headers[kind].isEmpty()) {
            Empty(w, "w:headerReference");
            Attr(w, "w:type", QString::fromLatin1(Kinds[kind]));
            Attr(w, "r:id", headers[kind]);
        }
    for (int kind = 0; kind < 3; ++kind)
        if (!footers[kind].isEmpty()) {
            Empty(w, "w:footerReference");
            Attr(w, "w:type", QString::fromLatin1(Kinds[kind]));
            Attr(w, "r:id", footers[kind]);
        }
    Val(w, "w:type", s.oddPage ? QStringLiteral("oddPage") : QStringLiteral("nextPage"));
    Empty(w, "w:pgSz");
    Attr(w, "w:w", Twips(page_.width));
    Attr(w, "w:h", Twips(page_.height));
    if (page_.width > page_.height)
        Attr(w, "w:orient", QStringLiteral("landscape"));
    Empty(w, "w:pgMar");
    Attr(w, "w:top", Twips(page_.marginTop));
    Attr(w, "w:right", Twips(page_.marginRight));
    Attr(w, "w:bottom", Twips(page_.marginBottom));
    Attr(w, "w:left", Twips(page_.marginLeft));
    Attr(w, "w:header", Twips(page_.headerDistance));
    Attr(w, "w:footer", Twips(page_.footerDistance));
    Attr(w, "w:gutter", QStringLiteral("0"));
    // Without this element the numbers run on from the section before, in decimal. A Roman section
    // that doesn't restart states its format and no start.
    if (s.restartNumbering || s.footer == DocxFooterKind::Roman) {
        Empty(w, "w:pgNumType");
        Attr(w, "w:fmt",
             s.footer == DocxFooterKind::Roman ? QStringLiteral("lowerRoman")
                                               : QStringLiteral("decimal"));
        if (s.restartNumbering)
            Attr(w, "w:start", QStringLiteral("1"));
    }
    if (s.titlePage)
        Empty(w, "w:titlePg");
}

// Closes the current section and makes next the one that follows. In a document made beside it
// writes nothing and notes that the document needs its own, as a piece has no place for header and
// footer parts.
void DocxDocument::endSection(const DocxSection& next)
{
    needsOwnDocument();
    if (sink_)
        return;
    endParagraph();
    closeTable();
    XmlWriter& w = *w_;
    // Word keeps a section's properties in its last paragraph, so they are written at its end and
    // describe section_. They must be written before next takes its place.
    Start(w, "w:p");
    Start(w, "w:pPr");
    Start(w, "w:sectPr");
    writeSectionProperties(w, section_);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    section_ = next;
    ++sectionCount_;
    tableLast_ = false; // the section's end is a paragraph
}

// Closes whatever is open and writes the last section's properties. A second call does nothing, so
// the properties and their header parts aren't made twice.
void DocxDocument::finish()
{
    if (finished_)
        return;
    // Must come first: with a capture still open, the end tags below would go into the captured
    // buffer. Content captured and not fetched is dropped.
    endCapture();
    endParagraph();
    XmlWriter& w = *w_;
    closeTable();
    if (tableLast_)
        Empty(w, "w:p"); // a word processor wants a paragraph after a table
    // The last section's properties stand directly in the body as its last element, not in a
    // paragraph like the others.
    Start(w, "w:sectPr");
    writeSectionProperties(w, section_);
    w.writeEndElement();
    finished_ = true;
}

namespace {

// Writes a relationships part. Targets are read relative to the folder of the part they belong to,
// so "styles.xml" is found beside word/document.xml; an external one is a full address and must be
// marked as such.
QByteArray Relationships(const std::vector<std::tuple<QString, QString, QString, bool>>& rels)
{
    QByteArray xml;
    XmlWriter w(xml);
    w.writeStartDocument();
    w.writeStartElement(QLatin1String("Relationships"));
    w.writeAttribute(
        QLatin1String("xmlns"),
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
    for (const auto& [id, type, target, external] : rels) {
        w.writeEmptyElement(QLatin1String("Relationship"));
        w.writeAttribute(QLatin1String("Id"), id);
        w.writeAttribute(QLatin1String("Type"), type);
        w.writeAttribute(QLatin1String("Target"), target);
        if (external)
            w.writeAttribute(QLatin1String("TargetMode"), QStringLiteral("External"));
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

} // namespace

void DocxDocument::build(DocxPackage& package)
{
    // Must run before the vectors are written out, since the last section's headers add parts,
    // pictures and relationships.
    finish();
    auto relsXml = [](const std::vector<Relationship>& rels) {
        std::vector<std::tuple<QString, QString, QString, bool>> list;
        for (const Relationship& r : rels)
            list.emplace_back(r.id, r.type, r.target, r.external);
        return Relationships(list);
    };

    // The document part: the body, begun with its root in the constructor, and its end, all
    // compressed as it was written.
    body_ += "</w:body></w:document>";
    // Hands over the rest whatever its size, and finish() on the part then ends the compressed
    // stream. Nothing may be added to the body after this.
    handOverBody();
    body_ = QByteArray();
    written_->finish();

    // The fixed parts are added to a copy and numbered after the body's own: after seven
    // relationships they are rId8, rId9 and rId10.
    std::vector<Relationship> rels = documentRels_;
    auto fixedRel = [&](const QString& type, const QString& target) {
        addRelationship(rels, type, target, false);
    };
    fixedRel(QStringLiteral("styles"), QStringLiteral("styles.xml"));
    fixedRel(QStringLiteral("settings"), QStringLiteral("settings.xml"));
    fixedRel(QStringLiteral("numbering"), QStringLiteral("numbering.xml"));

    package.addDefault(QStringLiteral("jpeg"), QStringLiteral("image/jpeg"));
    package.addDefault(QStringLiteral("png"), QStringLiteral("image/png"));
    package.addPart(QStringLiteral("word/document.xml"),
                    ContentType + QStringLiteral("document.main+xml"), std::move(written_));
    package.addPart(QStringLiteral("word/_rels/document.xml.rels"), QString(), relsXml(rels));

    for (size_t k = 0; k < stories_.size(); ++k) {
        const QString& name = stories_[k].first;
        const bool header = name.startsWith(u'h');
        package.addPart(QStringLiteral("word/") + name,
                        ContentType +
                            (header ? QStringLiteral("header+xml") : QStringLiteral("footer+xml")),
                        stories_[k].second);
        // Only a header with a watermark has a relationship, so the others need no such part.
        if (!storyRels_[k].empty())
            package.addPart(QStringLiteral("word/_rels/") + name + QStringLiteral(".rels"),
                            QString(), relsXml(storyRels_[k]));
    }
    // No content type is given here; it comes from the defaults declared above for the two picture
    // extensions.
    for (const Media& m : media_)
        package.addPart(QStringLiteral("word/") + m.name, QString(), m.data);

    // Styles: the report font as the default of every paragraph, no space between paragraphs.
    const QByteArray styles = WordPart("w:styles", [&](XmlWriter& w) {
        Start(w, "w:docDefaults");
        Start(w, "w:rPrDefault");
        // Written in full, because writeRunProperties() leaves out of each run what equals this
        // font. The two must rest on the same page_.font.
        writeRunProperties(w, page_.font, true);
        w.writeEndElement();
        Start(w, "w:pPrDefault");
        Start(w, "w:pPr");
        Empty(w, "w:spacing");
        Attr(w, "w:before", QStringLiteral("0"));
        Attr(w, "w:after", QStringLiteral("0"));
        // With the rule "auto" the value is in 240ths of a line, so this is single spacing.
        Attr(w, "w:line", QStringLiteral("240"));
        Attr(w, "w:lineRule", QStringLiteral("auto"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement(); // docDefaults
        Start(w, "w:style");
        Attr(w, "w:type", QStringLiteral("paragraph"));
        Attr(w, "w:default", QStringLiteral("1"));
        Attr(w, "w:styleId", QStringLiteral("Normal"));
        Val(w, "w:name", QStringLiteral("Normal"));
        w.writeEndElement();
    });
    package.addPart(QStringLiteral("word/styles.xml"), ContentType + QStringLiteral("styles+xml"),
                    styles);

    const QByteArray settings = WordPart("w:settings", [&](XmlWriter& w) {
        // These elements too have a set order: mirrored margins, tab stop, then even and odd
        // headers.
        if (page_.mirrorMargins)
            Empty(w, "w:mirrorMargins");
        Val(w, "w:defaultTabStop", QStringLiteral("720"));
        // Word ignores the headers and footers of type "even" unless this is set, so it goes by
        // the same flag that decides whether they are made.
        if (evenAndOdd_)
            Empty(w, "w:evenAndOddHeaders");
    });
    package.addPart(QStringLiteral("word/settings.xml"),
                    ContentType + QStringLiteral("settings+xml"), settings);

    // Numbering: a level of its own for each shape of list item, and each list counted from
    // its own first number.
    const QByteArray numbering = WordPart("w:numbering", [&](XmlWriter& w) {
        // The schema wants every abstract definition before the first list that uses one, hence
        // two loops. The ids count from 1, as the shape numbers kept in lists_ do.
        for (size_t k = 0; k < listShapes_.size(); ++k) {
            const DocxListShape& shape = listShapes_[k];
            Start(w, "w:abstractNum");
            Attr(w, "w:abstractNumId", qint64(k + 1));
            Val(w, "w:multiLevelType", QStringLiteral("singleLevel"));
            Start(w, "w:lvl");
            Attr(w, "w:ilvl", QStringLiteral("0"));
            Val(w, "w:start", QStringLiteral("1"));
            Val(w, "w:numFmt",
                shape.bullets ? QStringLiteral("bullet") : QStringLiteral("decimal"));
            // "%1" is Word's mark for the level's number, so the third item reads "3.".
            Val(w, "w:lvlText", shape.bullets ? QStringLiteral("\uF0B7") : QStringLiteral("%1."));
            Val(w, "w:lvlJc", shape.numberRight ? QStringLiteral("right") : QStringLiteral("left"));
            Start(w, "w:pPr");
            Start(w, "w:tabs");
            Empty(w, "w:tab");
            Attr(w, "w:val", QStringLiteral("num"));
            Attr(w, "w:pos", Twips(shape.tabPosition));
            w.writeEndElement();
            Empty(w, "w:ind");
            Attr(w, "w:left", Twips(shape.textPosition));
            // The number stands this far left of the text: with text at 36 points and the number
            // at 18, the hanging indent is 360. A number placed right of the text would make it
            // negative, so it is held at 0.
            Attr(w, "w:hanging", Twips(std::max(shape.textPosition - shape.numberPosition, 0.0f)));
            w.writeEndElement(); // pPr
            // The bullet's font starts from the report's and changes what the shape names; without
            // a font or size of its own nothing is written.
            if (!shape.bulletFont.isEmpty() || shape.bulletSize > 0) {
                DocxFont font = page_.font;
                if (!shape.bulletFont.isEmpty())
                    font.name = shape.bulletFont;
                if (shape.bulletSize > 0)
                    font.size = shape.bulletSize;
                writeRunProperties(w, font);
            }
            w.writeEndElement(); // lvl
            w.writeEndElement();
        }
        // Each list states its own first number. Without the override, lists that share a shape
        // would count on from one another.
        for (size_t k = 0; k < lists_.size(); ++k) {
            Start(w, "w:num");
            Attr(w, "w:numId", qint64(k + 1));
            Val(w, "w:abstractNumId", qint64(lists_[k].first));
            Start(w, "w:lvlOverride");
            Attr(w, "w:ilvl", QStringLiteral("0"));
            Val(w, "w:startOverride", qint64(lists_[k].second));
            w.writeEndElement();
            w.writeEndElement();
        }
    });
    package.addPart(QStringLiteral("word/numbering.xml"),
                    ContentType + QStringLiteral("numbering+xml"), numbering);

    QByteArray core;
    {
        XmlWriter w(core);
        w.writeStartDocument();
        Start(w, "cp:coreProperties");
        Attr(w, "xmlns:cp",
             QStringLiteral(
                 "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"));
        Attr(w, "xmlns:dc", QStringLiteral("http://purl.org/dc/elements/1.1/"));
        Attr(w, "xmlns:dcterms", QStringLiteral("http://purl.org/dc/terms/"));
        Attr(w, "xmlns:xsi", QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
        // An empty title is left out; the creator is written in any case.
        if (!page_.title.isEmpty())
            w.writeTextElement(QLatin1String("dc:title"), XmlSafeText(page_.title));
        w.writeTextElement(QLatin1String("dc:creator"), XmlSafeText(page_.creator));
        Start(w, "dcterms:created");
        Attr(w, "xsi:type", QStringLiteral("dcterms:W3CDTF"));
        // In UTC, which the ISO form marks with a "Z", as the W3CDTF type declared here allows.
        w.writeCharacters(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
    }
    package.addPart(QStringLiteral("docProps/core.xml"),
                    QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"),
                    core);

    // The package's entry points, from which a reader finds the document and its properties. The
    // second type lies under another address than RelType, so it is written out in full.
    std::vector<Relationship> root;
    root.push_back(Relationship{QStringLiteral("rId1"), RelType + QStringLiteral("officeDocument"),
                                QStringLiteral("word/document.xml"), false});
    root.push_back(Relationship{
        QStringLiteral("rId2"),
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                       "core-properties"),
        QStringLiteral("docProps/core.xml"), false});
    package.addPart(QStringLiteral("_rels/.rels"), QString(), relsXml(root));
}

// Works once: build() moves the compressed body into the package, even if writing the file then
// fails. A document made beside has no compressed body and is refused as well. On failure the
// reason is in error.
bool DocxDocument::save(const QString& path, QString& error, int* systemError)
{
    if (!written_) {
        error = QStringLiteral("the document was saved already");
        return false;
    }
    DocxPackage package;
    build(package);
    return package.save(path, error, systemError);
}

} // namespace rw
