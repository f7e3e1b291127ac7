// DocxTarget: the Word document as a back end of the output layer. The report arrives as the
// HTML site's does, paragraph by paragraph (printParagraph) and line by line (printOut), and the
// document flows it into pages itself: page breaks, sections with their page headings and
// footers (the page numbers are fields that the word processor fills in), tab stops for the
// columns that the page targets place by their width (right-aligned numbers, dot leaders of the
// index), pictures in the text, chart boxes and lines anchored to the page, and the watermark
// behind every page. Widths are measured on the metric-compatible Liberation fonts.
//
// The file is written when the document ends, beside its final name and moved over it; a
// report that does not finish leaves no file, and any earlier file of that name as it was.
//
// A section that reads nothing the sections before it change can be made beside the report by
// a maker of this kind (pieceMaker), its document's numbers given out again where its pieces
// are added; where the section asks for what only the report's own document knows as it stands
// there (a section break, the width of the entries' numbers, a bullet list), its maker fails
// and the section is written again in turn.
#pragma once

#include "output/MadeOutput.h"
#include "output/OutputTarget.h"
#include "output/docx/DocxDocument.h"
#include "output/docx/DocxPageModel.h"
#include "output/docx/DocxText.h"
#include "output/docx/LetterWidths.h"
#include "output/docx/MeasuredWidths.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>

namespace rw {

struct OutputSettings;

// The page of a Word report from its settings: paper, orientation, margins (inches times 70),
// mirrored margins for binding, alternate headings, justification, the report font.
DocxPageSetup DocxPageSetupFrom(const OutputSettings& settings, bool letterWithoutPrinter = true);

class DocxTarget : public OutputTarget, public TakesMadePieces {
public:
    DocxTarget(QString path, DocxPageSetup page, const OutputSettings& settings);
    ~DocxTarget() override;

    std::unique_ptr<OutputTarget> pieceMaker(PieceSink sink) const override;
    // Not a length: what the next text continues here, as a number that is the same wherever
    // a section's text may begin alike (-1 where none can: a line or a paragraph begun).
    qint64 heldLength() const override;
    qint64 madeMark() const override { return 0; }
    void addMadePiece(MadePiece piece) override;
    void continueFrom(const OutputTarget& maker) override;
    void takeBackTo(qint64 mark) override;

    const QString& path() const { return path_; }
    DocxDocument& document() { return *doc_; }
    OutputCapabilities capabilities() const override
    {
        return {.ownFlow = true, .drawsBullets = true};
    }
    // What the document left out or replaced (pictures that could not be read), one line each.
    QStringList notices() const override { return notices_; }

    void setFont(const QString& name) override;
    void setFontSize(float points) override;
    float fontSize() override { return font_.size; }
    void setCurrentX(float x) override { x_ = x; }
    void setCurrentY(float y) override { y_ = y; }
    float currentX() override { return x_; }
    float currentY() override { return y_; }
    qint32 scaleWidth() override;
    float scaleHeight() override;
    // The pages the report has begun, and those its text runs onto where the page model knows
    // the text (DocxPageModel).
    qint32 printerPage() override { return pages_; }
    std::optional<FlowPosition> flowPosition() override;
    // An index heading stays on the page of the line under it.
    void beginIndexHeading(int columns) override;
    float textWidth(const QString& text) override;
    float textWidthToLF(const QString& firstLine) override;
    std::vector<float> textWidths(const std::vector<QString>& texts, unsigned threads) override;
    float textHeight(const QString& text) override;
    void newPage() override;
    void endDoc(bool complete) override;
    void killDoc() override;
    void printOut(const QString& run) override;
    void printOutNoLF(const QString& run) override;
    bool printRightAligned(const QString& text, float rightEdge) override;
    bool placesPictures() const override { return true; }
    void printPicture(const QString& file, float x, float y, float width, float height) override;
    void drawHorLine(float x1, float y, float x2) override;
    void drawVertLine(float x, float y1, float y2, bool dashed) override;
    void drawBox(float x1, float y1, float x2, float y2) override;
    void beginChartRow(float height) override;
    void endChartRow() override;
    void drawTreeReference(TreeReference kind, float x1, float y, float x2,
                           const QString& ref) override;
    float treeReferenceY(TreeReference kind, float pageY, float size) override;
    bool printParagraph(const QString& text, bool centred, bool styleTokens) override;
    // Paragraphs formed ahead: the runs of their text, to be written in the font of the moment.
    bool formsParagraphsAhead() override;
    QString formParagraph(const QString& text, bool styleTokens) const override;
    void printFormedParagraph(const QString& formed) override;
    void setParagraphIndents(float first, float left, float right) override;
    bool keepsSections() const override { return true; }
    void beginSection(const SectionStart& start) override;
    bool laysOutPlates() const override { return true; }
    void beginPlate(const PlateStart& plate, float& boxWidth, float& boxHeight) override;
    void endPlate() override;
    void beginNumberedEntry() override;
    void endNumberedEntries() override;
    bool beginListItem(ListLayout layout, qint32 number) override;
    void endList() override;
    bool beginBulletItem(float x) override;
    // The paragraphs of a box share one border, which the word processor draws round them.
    void beginFrame() override { framed_ = true; }
    void endFrame() override { framed_ = false; }

private:
    // A maker of the walk's kind (pieceMaker).
    DocxTarget(const DocxTarget& walk, PieceSink sink);
    bool atSectionStart() const;

    // A chart page: its boxes with the lines printed inside them, and the texts printed
    // elsewhere on it, anchored where the chart writer put them when the page ends.
    // A box's rows are its lines: the pieces the chart writer prints at one height make one
    // line, each piece in its own font (the names bold, the report number italic).
    struct ChartBox {
        float left, top, right, bottom; // points from the text area's top-left corner
        QString fill;                   // "#RRGGBB"
        std::vector<DocxBoxLine> lines{};
        bool lineEnded = true; // the next piece begins a line
        float lineY = 0;       // where the pieces of the last line were printed
        float penEnd = 0;      // where its last piece ends
    };
    void placeInBox(ChartBox& box, const QString& text, const DocxFont& font, bool endsLine);
    struct ChartLabel {
        float x, y;
        QString text;
        DocxFont font;
        float width = 0; // 0: as wide as its text
        DocxAlign align = DocxAlign::Left;
    };
    bool placeOnChart(const QString& run, bool endsLine);
    void placeParagraphOnChart(const QString& text, bool centred);
    void flushChart();

    struct Pending {
        QString text;
        DocxFont font;
        bool tab = false;
    };
    DocxFont currentFont();
    void endEntries();
    void endContents();
    DocxListShape listShape(ListLayout layout);
    // Each gives where the item's text begins on its first line and on the further lines.
    std::pair<float, float> applyListItem(DocxParagraphFormat& format);
    std::pair<float, float> applyBulletItem(DocxParagraphFormat& format);
    DocxTextOptions textOptions(bool styleTokens);
    struct Formed;
    void flushLine(const QString& last, bool centred, bool styleTokens,
                   const Formed* formed = nullptr);
    float measure(const QString& text, const DocxFont& font);
    float measure(const QString& text, qint32 face, float points);
    float measureInForce(const QString& text);
    void prepareWatermark(const QString& file);

    // A media page: one table of picture rows, each over its caption row, with one plate or
    // two side by side (a gap between them) in a row, every row of a fixed height that shares
    // out the room left on the page. A landscape picture after the first row of two takes the
    // rest of the page across both columns. The table is written when the page is done.
    struct Plate {
        QByteArray picture; // its paragraph
        QByteArray caption; // its paragraphs
        qint32 row = 1, column = 1;
        bool across = false; // the row across both columns
    };
    struct MediaPage {
        qint32 columns = 1, rows = 1;
        float area = 0;       // the height the table fills
        float captionRow = 0; // the height of a caption row
        float plateRow = 0;   // the height of a picture row
        float acrossRow = 0;  // the height of the picture row across both columns
        std::vector<Plate> plates;
        bool full() const;
    };
    MediaPage newMediaPage(const PlateStart& plate, float filled) const;
    // The cell of the next plate, or false when the page has no room left for it.
    bool nextCell(MediaPage& page, const PlateStart& plate, Plate& cell) const;
    void flushMedia();
    // A page break, counted and modelled.
    void breakPage();
    // The height the text of a page may fill, and the height of a line of the report font.
    float bodyHeight() const;
    float reportLine() const;
    void notePageFill(qsizetype lastChars);
    bool pictureData(const QString& file, float width, float height, DocxPicture& picture);

    QString path_;
    std::unique_ptr<DocxDocument> doc_;
    const OutputSettings& settings_;
    DocxFont font_;
    float x_ = 0;
    float y_ = 0;
    float first_ = 0, left_ = 0, right_ = 0; // indents of the next paragraph
    // A line of dots that the index prints over the start of the next entry (the repeated
    // surname): held, and made a dot leader of that entry's line.
    struct Leader {
        std::vector<Pending> pending;
        std::vector<DocxTabStop> tabs;
        float column = 0;
    };
    std::optional<Leader> leader_;
    std::vector<Pending> pending_;  // the line begun by printOutNoLF
    std::vector<DocxTabStop> tabs_; // its tab stops
    QString formIndentText_;        // what an indent mark stood for when paragraphs were formed
    // The faces measured (a font's name and style) with their metrics, and the widths of the
    // texts measured, per point of size, by face and text.
    struct Face {
        QString name;
        bool bold = false, italic = false;
        std::unique_ptr<QFontMetricsF> metrics;
        LetterWidths* letters = nullptr; // the report's table of the face
    };
    qint32 faceOf(const QString& name, bool bold, bool italic);
    static const QFontMetricsF& MetricsOf(Face& face);
    LetterWidths& lettersOf(Face& face);
    static QFont MeasuringFont(const Face& face);
    static float PerPoint(qreal advance);
    std::vector<Face> faces_;
    qint32 lastFace_ = -1;
    bool fonts_ = false; // the fonts of a desktop to measure with; without them, an estimate
    MeasuredWidths widths_;
    // The faces' tables of letters, shared by the report's target and every maker made from it.
    std::shared_ptr<LetterTables> letterTables_;
    // The narrative's entries: the next right-aligned text is an entry's number; the edge it
    // was printed against, where the entry's text begins on the other targets, and the width
    // of the number column, measured once at the first entry.
    bool entryNumberDue_ = false;
    float entryEdge_ = 0;
    float numberColumn_ = 0;
    // The list being written: its layout, its id in the document and the number its next item
    // continues with; and the number of the item that the next paragraph is.
    struct List {
        ListLayout layout = ListLayout::Plain;
        qint32 id = 0;
        qint32 next = 0;
    };
    std::optional<List> list_;
    // The lines of the contents so far, while the contents are written: a contents of one
    // page shows no page number.
    std::optional<float> contentsLines_;
    std::optional<qint32> listItem_;
    // Where the bullet of the item that the next paragraph is stands, and the bullet lists
    // made so far, one for each place of the bullet.
    std::optional<float> bulletItem_;
    bool framed_ = false;
    std::vector<std::pair<float, qint32>> bulletLists_;
    // A chart's row (beginChartRow): where the pen stood at its start, its height, and whether
    // its paragraph is written and held open for the row's lines.
    struct ChartRow {
        float top = 0;
        float height = 0;
        bool paragraph = false;
    };
    std::optional<ChartRow> row_;
    void drawRowLine(float x1, float y1, float x2, float y2, bool dashed);
    std::vector<ChartBox> boxes_;
    std::vector<ChartLabel> labels_;
    bool chartPage_ = false;        // lines or boxes were drawn on the page being written
    bool placingReference_ = false; // a tree reference is printed: beside its box, not in it
    qint32 pages_ = 1;
    bool bodyBegun_ = false; // a section after the front matter has begun
    bool saved_ = false;
    QStringList notices_;
    std::optional<MediaPage> media_;
    // A picture that the next paragraph's text flows beside (an index entry's), and its side.
    struct Wrapped {
        DocxPicture picture;
        bool right = false;
    };
    std::optional<Wrapped> wrapped_;
    void placeWrapped();
    void placeInlinePicture();
    bool inPlate_ = false;
    float boxWidth_ = 0, boxHeight_ = 0; // the cell the plate's picture fits
    // A maker: the pages the walk had begun when it was made; and whether its text asked for
    // what only the walk's target knows where the section stands (its end then fails).
    bool beside_ = false;
    qint32 pagesBefore_ = 0;
    bool askedForOwn_ = false;
    // About how much of the page the text written since its start takes: the word processor
    // lays out the lines, and a media page shares out only what is left.
    float pageFill_ = 0;
    // The word processor's pages as far as the text on them is known, and the lines of the
    // last paragraph; the next paragraph is a heading kept with the one after it.
    DocxPageModel model_;
    qint32 lastLines_ = 0;
    bool keepNext_ = false;
    DocxSection modelSection_; // the headings and footers of the pages modelled
    DocxSection bodySection() const;
    void beginModelPage(bool sectionStart);
    void modelParagraph(const DocxParagraphFormat& format, std::pair<float, float> textStarts,
                        QStringView last, const DocxFont& font, bool tabBeforeLast);
};

} // namespace rw
