// DocxDocument: one Word document (.docx) built from the start to the end of its text, the way
// the report writes it: paragraphs of runs, each run in its font; tabs with their stops, right
// aligned or with dot leaders; line and page breaks; web links; pictures in the text or
// anchored to the page; and sections, each with its page headings, footers, page numbering and
// start (a next or an odd page). The body is WordprocessingML written as it comes, so that a
// report of a million lines costs its XML and not a model of it; headers, footers, pictures and
// links become parts and relationships of the package when the document is saved.
//
// Lengths are points, from the page's top-left corner or from the margin as each call says.
// Text from outside is data: it is escaped here, and characters that XML cannot carry (the
// control characters a note may hold) are left out.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rw {

class DeflatedPart;
class DocxPackage;
class MadeExtra;
class XmlWriter;

struct DocxFont {
    QString name = QStringLiteral("Times New Roman");
    float size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool superscript = false;
    QString colour; // "RRGGBB"; empty: automatic
    friend bool operator==(const DocxFont&, const DocxFont&) = default;
};

enum class DocxAlign { Left, Centre, Right, Justify };

// A text box's look: a person's box is framed, its text centred, filled white or with the
// colour of the chart's men or women ("#RRGGBB"); a reference beside it has no frame.
struct DocxBoxLook {
    bool framed = true;
    DocxAlign align = DocxAlign::Centre;
    QString fill; // empty: white
};

// A piece of a text box's line in a font of its own (a box's names in bold, its number in
// italic), and the lines of a box, each a paragraph of the box.
struct DocxBoxRun {
    QString text;
    DocxFont font;
};
using DocxBoxLine = std::vector<DocxBoxRun>;

struct DocxTabStop {
    float position = 0; // points from the left margin
    bool right = false; // the text ends at the stop
    bool dots = false;  // the space before the stop is filled with dots
    friend bool operator==(const DocxTabStop&, const DocxTabStop&) = default;
};

struct DocxParagraphFormat {
    DocxAlign align = DocxAlign::Left;
    float firstLine = 0; // points, relative to left (negative: hanging)
    float left = 0;
    float right = 0;
    std::vector<DocxTabStop> tabs;
    float exactLine = 0;   // points from one line to the next; 0: the document's single spacing
    qint32 listId = 0;     // a list of newList(); 0: none
    qint32 listLevel = 0;  // 0-based
    bool keepNext = false; // on the page of the paragraph after it (a heading)
    bool boxed = false;    // a border on all four sides, shared with the boxed paragraphs around
    friend bool operator==(const DocxParagraphFormat&, const DocxParagraphFormat&) = default;
};

// The shape of a list's items (lengths in points from the left margin): where the number
// stands, right-aligned against that place or beginning there, the tab stop after it where
// the item's first line goes on, and where its further lines begin. A bullet list shows the
// bullet character in its font instead of the number.
struct DocxListShape {
    float numberPosition = 0;
    bool numberRight = false;
    float tabPosition = 0;
    float textPosition = 0;
    bool bullets = false;
    QString bulletFont;   // empty: the text's own
    float bulletSize = 0; // points; 0: the text's own
    friend bool operator==(const DocxListShape&, const DocxListShape&) = default;
};

// What stands in a footer.
enum class DocxFooterKind {
    Inherit,       // as the section before (nothing written)
    Empty,         // no text
    Imprint,       // the given lines, on the section's first page only
    PageNumber,    // label, the page number
    SectionNumber, // label, the section number, "-", the page number
    Roman,         // "- i -"
};

struct DocxSection {
    QString headingLeft;  // the page heading at the left margin (even pages: this alone)
    QString headingRight; // the page heading at the right margin (odd pages: this alone)
    bool headings = false;
    DocxFooterKind footer = DocxFooterKind::Inherit;
    QString footerLabel; // "Page " before the number
    qint32 sectionNumber = 0;
    QString footnote;    // under the page number
    QStringList imprint; // the lines of an imprint footer
    bool restartNumbering = false;
    bool titlePage = false; // the first page has its own (empty) heading
    bool oddPage = false;   // the section begins on an odd page
};

struct DocxPageSetup {
    float width = 595.3f; // points
    float height = 841.9f;
    float marginTop = 35, marginBottom = 35, marginLeft = 35, marginRight = 35;
    float headerDistance = 20, footerDistance = 20;
    bool mirrorMargins = false;
    bool alternateHeadings = false; // distinct headings on odd and even pages
    DocxFont font;                  // the report font, of headings and footers too
    bool justify = false;           // running text justified
    QString title;                  // the document's title (core properties)
    QString creator = QStringLiteral("Rootpress");
};

// A table of fixed row heights without borders (a media page's plates): each cell holds the
// mark-up written for it between beginCapture and endCapture.
struct DocxTableCell {
    QByteArray content;  // paragraphs; empty: an empty paragraph
    qint32 span = 1;     // columns of the grid it takes
    bool padded = false; // a caption: a little room at the top and sides
    bool bottom = false; // the content stands on the cell's bottom edge
};

struct DocxTableRow {
    float height = 0; // points, exactly
    std::vector<DocxTableCell> cells;
};

// A picture for the document: the bytes of a JPEG or PNG file, and its size on the page.
struct DocxPicture {
    QByteArray data;
    QString extension = QStringLiteral("jpeg"); // "jpeg" or "png"
    float width = 0;                            // points
    float height = 0;
};

// Thrown by a target made beside another at its end when its text asked for what only the other
// can give where it stands (DocxDocument::askedForOwn): what it made is then written again by
// the other itself.
class DocxNotBeside : public std::exception {
public:
    const char* what() const noexcept override;
};

class DocxDocument {
public:
    // The body is compressed on helper threads as it is written (compressorThreads as
    // DeflatedPart takes them: 0, as the machine has cores; 1, in turn), to the same bytes.
    explicit DocxDocument(DocxPageSetup page, unsigned compressorThreads = 0);

    // A piece of the body of a document made beside another, to be added to that one: the
    // drawings still to be written into its bytes and the numbers it gave out (drawing ids,
    // relationships of pictures and links, lists), counted from none, with the pictures, links
    // and lists they stand for.
    struct Made;
    using MadeSink = std::function<void(QByteArray bytes, std::shared_ptr<MadeExtra> made)>;
    // A document that writes part of another's body, on a thread of its own, as if that part
    // were written by the other where it will stand: its body goes to sink in pieces (no
    // declaration, no root), and the other adds them (addMadePiece) and goes on from where it
    // ended (continueFrom). It begins as a document does after a section's start.
    static std::unique_ptr<DocxDocument> makeBeside(DocxPageSetup page, MadeSink sink);
    // Sends what the body holds to the sink (a document made beside, at its end).
    void sendBody();
    // Whether a document made beside was asked for what only the document its pieces go to
    // can give where they will stand: a new section (its headings and footers are parts of
    // the package), a picture or a link in a table's cell (the cell's bytes are needed whole
    // before their numbers are known). What it sends is then of no use.
    bool askedForOwn() const { return askedForOwn_; }
    // Adds the next piece made beside where the body stands, the numbers in it given out after
    // this document's own (on the compressor's helper); what made holds is taken.
    void addMadePiece(QByteArray bytes, MadeExtra& made);
    // The number here of a list that the pieces being added made (newList's there).
    qint32 madeListId(qint32 made) const;
    // After the last piece: goes on from where the maker's body ended (a paragraph or a table
    // left open).
    void continueFrom(const DocxDocument& maker);
    // Takes out every piece added since the last continueFrom, with what they gave out.
    void takeBackMade();
    // Where the body stands is where a section's text begins: no paragraph, table, link or
    // capture open, and the body's last element is not a table.
    bool atSectionStart() const;
    ~DocxDocument();
    DocxDocument(const DocxDocument&) = delete;
    DocxDocument& operator=(const DocxDocument&) = delete;

    const DocxPageSetup& page() const { return page_; }
    // The width between the margins, in points.
    float usableWidth() const { return page_.width - page_.marginLeft - page_.marginRight; }
    // The width where text now stands: the usable width, or in an entry's row that of the
    // text cell within its margin.
    float columnWidth() const;

    // Paragraphs. A run added with no paragraph open opens one in the default format.
    void beginParagraph(const DocxParagraphFormat& format);
    bool paragraphOpen() const { return paragraphOpen_; }
    void endParagraph();
    // Text in a font; a tab or a line feed becomes a tab or a line break of the document.
    void addText(QStringView text, const DocxFont& font);
    // A run of text formed ahead: content as addText writes a text's (AppendRunText).
    void addRun(QByteArrayView content, const DocxFont& font);
    void addTab(const DocxFont& font);
    // A link to a web address around the runs added until endLink. False, and no link, when
    // the address is not http, https or mailto: the text then stays plain.
    bool beginLink(const QString& address);
    void endLink();
    bool linkOpen() const { return linkOpen_; }
    // A picture in the line of text.
    void addInlinePicture(const DocxPicture& picture);
    // A picture at the left or right margin beside the paragraph it is added to, its top
    // that many points below the paragraph's top; the text of that paragraph and of those after
    // it flows on its other side (square wrap) with gap points between.
    void addWrappedPicture(const DocxPicture& picture, bool right, float top, float gap);
    // A text box anchored at x, y from the page's top-left corner, holding the lines (in the
    // font, or each piece in its own); and a grey line from (x1, y1) to (x2, y2), which pushes no
    // text aside.
    void addTextBox(float x, float y, float width, float height, const QStringList& lines,
                    const DocxFont& font, const DocxBoxLook& look = {});
    void addTextBox(float x, float y, float width, float height,
                    const std::vector<DocxBoxLine>& lines, const DocxBoxLook& look = {});
    void addLine(float x1, float y1, float x2, float y2, bool dashed);
    // A grey line in the paragraph open (a new one if none is): its x from the page's left
    // edge, its y from the paragraph's top, so that it stays beside the paragraph wherever the
    // word processor lays it out (a chart's connector beside its row).
    void addParagraphLine(float x1, float y1, float x2, float y2, bool dashed);
    void pageBreak();

    // What is written from beginCapture to endCapture goes into a piece of its own, not into
    // the body (a paragraph open before is ended first): the content of a table cell, which
    // addTable writes when the table is complete.
    void beginCapture();
    QByteArray endCapture();
    bool capturing() const { return capturing_; }
    // A table of the given column widths (points) and rows, where the text stands.
    void addTable(const std::vector<float>& columns, const std::vector<DocxTableRow>& rows);

    // The section being written: its headings, footer and start. endSection closes it where
    // the text stands, and the next section begins on a new page with the settings of next.
    DocxSection& section() { return section_; }
    void endSection(const DocxSection& next);
    qint32 sectionCount() const { return sectionCount_; }

    // The page-sized picture behind the text of every page.
    void setWatermark(const DocxPicture& picture) { watermark_ = picture; }

    // A list of items in that shape, numbered "1.", "2." ... from start (or bulleted): the id
    // that its items' paragraphs give as listId. Each call begins a new list.
    qint32 newList(const DocxListShape& shape, qint32 start = 1);

    // Numbered entries as the rows of a borderless table of two columns across the text width:
    // the number right-aligned in the first cell, numberWidth points wide, and the paragraphs
    // that follow in the second, up to the next entry's row or endEntryTable. Rows may break
    // across pages, and the word processor carries the table over. Anything else the body
    // receives (a section's end, a page break) ends the table first.
    void beginEntryRow(QStringView number, const DocxFont& font, float numberWidth);
    void endEntryTable();
    bool entryTableOpen() const { return table_ == Table::InRow; }

    // Writes the package through a file beside path, moved over it when complete. False, with
    // the reason in error and the system's error number in systemError (0 for none), when a
    // step failed.
    bool save(const QString& path, QString& error, int* systemError = nullptr);

private:
    struct Relationship {
        QString id, type, target;
        bool external = false;
        qint32 media = -1; // a picture's: its index in media_ (a document made beside)
    };
    struct Media {
        QString name; // "media/image3.jpeg"
        QByteArray data;
        QString extension;
    };
    struct Story; // a header or footer part

    void ensureParagraph();
    struct Run {
        qsizetype start = 0;  // where the run begins in the body
        qsizetype opened = 0; // where its properties begin
    };
    Run openRun(const DocxFont& font);
    void closeRun(Run run);
    void writeRunProperties(XmlWriter& w, const DocxFont& font, bool full = false) const;
    const QByteArray& runProperties(const DocxFont& font);
    void writeParagraphProperties(const DocxParagraphFormat& format);
    // With numberHole, the list's number is left out and its place there given.
    static void writeParagraphProperties(XmlWriter& w, const DocxParagraphFormat& format,
                                         qsizetype* numberHole = nullptr);
    void writeSectionProperties(XmlWriter& w, const DocxSection& section);
    void writeAnchoredPicture(XmlWriter& w, const QString& relId, const DocxPicture& pic, float x,
                              float y, bool behind, bool wrap, qint32 id);
    qint32 mediaIndex(const DocxPicture& picture);
    QString addMedia(const DocxPicture& picture, std::vector<Relationship>& rels);
    qint32 addMediaRelationship(const DocxPicture& picture);
    QString addRelationship(std::vector<Relationship>& rels, const QString& type,
                            const QString& target, bool external);
    QString storyPart(bool header, const std::vector<Story>& lines);
    void spillBody();
    void handOverBody();
    // A chart's line or text box: written from its template where it stands in the body, on
    // the compressor's helper when its piece of the body is compressed (at once in turn, and
    // in a capture, whose bytes are needed whole). A picture, in a document made beside, and
    // there too the number of a link's relationship or of a list: written once the numbers
    // are given out.
    enum class DrawingKind : quint8 {
        Line,
        Box,
        InlinePicture,
        WrappedPicture,
        LinkNumber, // the relationship number of a link (rel)
        ListNumber, // the number of a list (id)
    };
    struct Drawing {
        qsizetype at = 0; // its place in the body
        qint32 id = 0;
        DrawingKind kind = DrawingKind::Line;
        float x = 0, y = 0, width = 0, height = 0;
        bool box = false;
        bool flip = false; // a line rising to the right
        bool dashed = false;
        bool byParagraph = false; // y from the top of the paragraph it stands in, not the page's
        // A box's text: its pieces, each with its run properties, and whether it begins a line.
        struct Piece {
            QString text;
            QByteArray run;
            bool newLine = false;
        };
        std::vector<Piece> text{};
        DocxBoxLook look{};
        qint32 rel = 0;     // a picture's relationship number ("rId" and it)
        bool right = false; // a wrapped picture: at the right margin
        float gap = 0;      // a wrapped picture: points from the text beside it
    };
    void addDrawing(Drawing drawing);
    static Drawing LineDrawing(float x1, float y1, float x2, float y2, bool dashed);
    // A drawing where the body stands: written now, or in a document made beside, recorded.
    void place(Drawing drawing);
    // A number given out later, at its place in the body (a document made beside).
    void holeForNumber(DrawingKind kind, qint32 value, qsizetype at);
    void needsOwnDocument();
    static void writeDrawing(QByteArray& out, const Drawing& drawing);
    static void writePicture(QByteArray& out, const Drawing& drawing);
    static void writeWithDrawings(QByteArray& out, const QByteArray& body,
                                  const std::vector<Drawing>& drawings);
    void endRow();
    void closeTable();
    void finish();
    void build(DocxPackage& package);

    DocxPageSetup page_;
    // The document part: the XML written since the last spill, in body_, and before it,
    // compressed, in written_.
    QByteArray body_;
    std::unique_ptr<XmlWriter> w_; // writes into body_
    std::unique_ptr<DeflatedPart> written_;
    // The drawings of the body not yet handed over, and about the bytes they will take.
    std::vector<Drawing> drawings_;
    qsizetype drawingBytes_ = 0;
    bool drawsBeside_ = true;
    bool paragraphOpen_ = false;
    bool linkOpen_ = false;
    bool finished_ = false;
    bool capturing_ = false;
    bool tableLast_ = false; // the body's last element is a table
    QByteArray captured_;    // the body's bytes while a capture writes into body_
    DocxSection section_;
    qint32 sectionCount_ = 1;
    qint32 drawingId_ = 0;
    // The mark-up of the few keys last asked for, most often the one before: a report's runs
    // are in a handful of fonts, its paragraphs in a handful of formats (an entry's number and
    // its text, a reference, a child), each written millions of times.
    template <typename Key> class MadeXml {
    public:
        template <typename Make> const QByteArray& of(const Key& key, Make make)
        {
            if (last_ < made_.size() && made_[last_].key == key)
                return made_[last_].xml;
            for (size_t k = 0; k < made_.size(); ++k)
                if (made_[k].key == key) {
                    last_ = k;
                    return made_[k].xml;
                }
            if (made_.size() >= 16)
                made_.clear();
            QByteArray xml;
            make(xml);
            made_.push_back(Made{key, std::move(xml)});
            last_ = made_.size() - 1;
            return made_.back().xml;
        }

    private:
        struct Made {
            Key key;
            QByteArray xml;
        };
        std::vector<Made> made_;
        size_t last_ = 0;
    };
    MadeXml<DocxFont> runFonts_;
    MadeXml<DocxParagraphFormat> formats_;
    std::vector<Relationship> documentRels_;
    std::vector<Media> media_;
    std::vector<std::pair<QString, QByteArray>> stories_; // part name, XML
    std::vector<std::vector<Relationship>> storyRels_;
    // The lists: the shapes their items take, and each list's shape and first number.
    std::vector<DocxListShape> listShapes_;
    std::vector<std::pair<qint32, qint32>> lists_;
    // The entry table: none open; a row's text cell open (and whether it holds a paragraph);
    // the last row ended, the table's end not yet written, so that a next row continues it.
    enum class Table { None, InRow, Ended };
    Table table_ = Table::None;
    bool cellHasParagraph_ = false;
    qint64 tableColumns_[2] = {0, 0}; // twips
    DocxPicture watermark_;
    bool evenAndOdd_ = false;

    // A document made beside: where its body goes, and how much of what it gave out was sent.
    MadeSink sink_;
    size_t sentRels_ = 0, sentMedia_ = 0, sentLists_ = 0;
    bool askedForOwn_ = false;
    // The pieces made beside being added: the numbers given out before them, the names of
    // their pictures here, and the place in the body to take them back to.
    struct Splice;
    std::unique_ptr<Splice> splice_;
    void beginSplice();
};

// The text with the characters that XML 1.0 cannot carry left out.
QString XmlSafeText(QStringView text);

} // namespace rw
