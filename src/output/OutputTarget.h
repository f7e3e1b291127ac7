// OutputTarget: one back end of the output layer (the plain text file, the printer, PDF, HTML,
// Word, or the recording target of the tests). The report engine never calls a target: it calls
// the primitives of AttPrimitives, which keep the layer's state and hand each call to the one
// target of the run. A target answers only what it produces; every operation here defaults to
// doing nothing and to the empty answer (0, false, an empty text), which is what the callers
// expect of a target without that operation.
//
// Units are the target's own (printer twips, PDF points), origin at the top-left of the page, Y
// growing downwards, except where an operation says that its Y is measured up from the bottom.
#pragma once

#include "core/Notice.h"
#include "core/ProgramError.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rw {

// An error after which the document can no longer be finished (its file cannot be created or
// written, the printer cannot start): besides the report, it stops the run.
class OutputLost : public ProgramError {
public:
    using ProgramError::ProgramError;
    // The same from a write of the document's file that the system refused, with its error
    // number (ENOSPC for a full disk).
    OutputLost(int number, const QString& description, int systemError)
        : ProgramError(number, description), systemError_(systemError)
    {
    }

    // The system's error number of the failed write; 0 when the loss was not a write's.
    int systemError() const { return systemError_; }

private:
    int systemError_ = 0;
};

// The report's own file that the system would not let be created, written or put in place
// (its folder gone, no right to write there): no fault of the program, so the error reporter
// shows no report of it, and the run ends with its words as the reason the report was not
// finished. A full disk keeps the reporter's own message.
class FileNotWritten : public OutputLost {
public:
    using OutputLost::OutputLost;
    bool fullDisk() const
    {
        return number() == DiskFullError ||
               (systemError() != 0 && FileErrorNumber(systemError()) == DiskFullError);
    }
};

// A document that cannot hold what the report gives it (letters outside its encoding): not a
// fault of the program, so the user is told in plain words what to choose instead, and the run
// stops as after OutputLost.
class OutputRefused : public OutputLost {
public:
    using OutputLost::OutputLost;
    OutputRefused(int number, Notice notice)
        : OutputLost(number, notice.english()), notice_(std::move(notice))
    {
    }

    // What to tell the user, in the language of text.
    QString descriptionIn(const TextLookup& text) const
    {
        return notice_.isEmpty() ? description() : notice_.in(text);
    }

private:
    Notice notice_;
};

class AttPrimitives;
class HtmlTarget;
class PageTarget;

// A section of the report beginning, for a target that keeps sections of its own (Word): the
// texts of its page headings, its number in section-numbered page footers, and whether it is
// front matter (a volume's title page, the contents) without headings or page numbers.
struct SectionStart {
    QString heading;  // at the left margin: the subject, as the page headings name him
    QString title;    // at the right margin: the section's title
    QString pageWord; // the word before a page number ("Page")
    qint32 number = 0;
    bool frontMatter = false;
    bool contents = false; // the contents: pages numbered i, ii, ...
};

// A plate of a media page beginning, for a target that lays out each page of plates itself
// (Word: a table of picture and caption cells).
struct PlateStart {
    qint32 platesPerPage = 6; // 1, 2, 4 or 6
    bool landscape = false;   // a landscape picture of a section that pairs them
    bool fullWidth = false;   // such a picture takes a row of the page to itself
};

// The layouts of the report's numbered lists: the contents, the sources and notes, and the
// others (relationship paths, anniversaries, family trees, media).
enum class ListLayout { Contents, SourcesNotes, Plain };

// The cells in front of an index entry's text, in its row of an index table.
struct IndexEntryCells {
    enum class Lead {
        Indent,   // a narrow empty cell
        Label,    // a narrow empty cell and a column of labels, the label right-aligned in it
        NoLabel,  // the same with the label column left empty (a further entry of the label)
        Spanning, // a narrow empty cell, the text over the label column as well
        Number,   // a column of numbers, the label right-aligned at the top; an anchor defined
                  // before the text stands in it
    };
    Lead lead = Lead::Indent;
    QString label; // Label, Number: the text of the column
};

// The four labels that point from a chart connector to the family tree continuing it.
enum class TreeReference { Horizontal, Marriage, VerticalDown, VerticalUp };

// What a target does by itself, which the layout and the sections ask of it instead of naming
// the target.
struct OutputCapabilities {
    // The layer lays the report out on the target's pages: it wraps the lines, breaks the pages
    // and places the pictures (PDF, the printer).
    bool pages = false;
    // Measures in printer twips and prints pictures at the printer's resolution (the printer).
    bool printerUnits = false;
    // Flows the text, the pictures and the pages by itself: nothing is narrowed or broken for it
    // (Word).
    bool ownFlow = false;
    // A site of pages that lays out its own picture pages and trees (HTML).
    bool site = false;
    // Letters only, in lines of its own: no fonts, pictures or rules (the text file).
    bool plainText = false;
    // Draws the bullet of a bulleted item itself (beginBulletItem returns true): the item's text
    // comes without one (Word).
    bool drawsBullets = false;
};

class OutputTarget {
public:
    virtual ~OutputTarget() = default;

    virtual OutputCapabilities capabilities() const { return {}; }

    // The layer gives itself to the target before the first primitive of a run.
    void attach(AttPrimitives& layer) { layer_ = &layer; }

    // Font attributes. The layer has recorded the new value in its state before it calls.
    virtual void setFont(const QString& /*name*/) {}
    virtual void setFontSize(float /*points*/) {}
    virtual float fontSize() { return 0; }
    // Switches the style bits of mask (FontStyleBits) on or off, in one font change.
    virtual void setFontStyle(qint32 /*mask*/, bool /*on*/) {}
    virtual qint32 fontStyle() { return 0; }

    // The pen and the page.
    virtual void setCurrentX(float /*x*/) {}
    virtual void setCurrentY(float /*y*/) {}
    virtual float currentX() { return 0; }
    virtual float currentY() { return 0; }
    virtual qint32 scaleWidth() { return 0; }
    virtual float scaleHeight() { return 0; }
    virtual qint32 printerPage() { return 0; }
    // Where the text stands on a target that flows its own pages (Word), as far as its model of
    // them can tell (nothing where it cannot: a table, a picture or a chart on the page): the
    // lines of the report font left on the page, less one, and the lines the last paragraph
    // took.
    struct FlowPosition {
        float linesLeft = 0;
        qint32 lastLines = 0;
    };
    virtual std::optional<FlowPosition> flowPosition() { return std::nullopt; }

    // Measurement of a text that is not empty.
    virtual float textWidth(const QString& /*text*/) { return 0; }
    // The same for the first line of a text (which may be empty).
    virtual float textWidthToLF(const QString& /*firstLine*/) { return 0; }
    virtual float textHeight(const QString& /*text*/) { return 0; }
    // The widths of many texts at once, each as textWidth gives it (0 for an empty one). A
    // target whose measuring is costly may share them out over up to `threads` threads (0: as
    // many as suit the machine; 1: all in turn on this one).
    virtual std::vector<float> textWidths(const std::vector<QString>& texts, unsigned /*threads*/)
    {
        std::vector<float> widths(texts.size(), 0.0f);
        for (size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty())
                widths[i] = textWidth(texts[i]);
        return widths;
    }

    // Pages and the document.
    virtual void newPage() {}
    // Finishes the document and shows it; complete is false when the run failed or was
    // cancelled, and then nothing may be left that looks like a finished report.
    virtual void endDoc(bool /*complete*/) {}
    virtual void killDoc() {}

    // A whole line written as it stands, on a target of plain lines; false (and nothing written)
    // on any other.
    virtual bool writeLine(const QString& /*line*/) { return false; }
    // Begins the one file a target of files writes, once the layer is attached (the text file);
    // the others begin their documents themselves.
    virtual void beginFile(const QString& /*path*/) {}
    // What the target mended or left out of the document, one line each, once it has ended.
    virtual QStringList notices() const { return {}; }
    // The letters of the report that the document could not show; empty when it showed all.
    virtual QString lettersNotShown() const { return {}; }

    // Paragraphs formed ahead of writing, on a target that turns a paragraph into a form of its
    // own (HTML: its mark-up). formsParagraphsAhead is asked on the writing thread and makes
    // ready what forming reads; once it has said yes, formParagraph may run on any thread, and
    // printFormedParagraph writes its result as printParagraph would write the text.
    virtual bool formsParagraphsAhead() { return false; }
    virtual QString formParagraph(const QString& /*text*/, bool /*styleTokens*/) const
    {
        return {};
    }
    virtual void printFormedParagraph(const QString& /*formed*/) {}

    // Text runs, after the layer has dealt with the paragraph indent.
    virtual void printOut(const QString& /*run*/) {}
    virtual void printOutNoLF(const QString& /*run*/) {}
    // True when the target writes the paragraph indent as text (ParaIndentText) instead of
    // moving the pen by its width.
    virtual bool writesIndentAsText() const { return false; }

    // Lines and boxes; every Y here is measured upwards from the bottom of the page.
    virtual void drawHorLine(float /*x1*/, float /*y*/, float /*x2*/) {}
    virtual void drawVertLine(float /*x*/, float /*y1*/, float /*y2*/, bool /*dashed*/) {}
    virtual void drawBox(float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/) {}
    // A chart's row: the paragraph printed between beginChartRow and endChartRow and the lines
    // drawn there belong together. A target that lays out its own lines, whose pen cannot
    // follow them, keeps the lines beside the row wherever its flow puts it: the row is height
    // points high, the pen stands at its top at the start and one row lower after its
    // paragraph, the lines are measured from there, and the row's end puts the pen back.
    virtual void beginChartRow(float /*height*/) {}
    virtual void endChartRow() {}
    // Moves the pen down by fraction x the height of "H".
    virtual void lineSpacer(float /*fraction*/) {}
    // The label of a connector to another family tree. Page targets and the printer have the
    // layer place it (AttPrimitives::PlaceTreeReference) at the Y that treeReferenceY gives for
    // a connector at pageY (downward) and the label size.
    virtual void drawTreeReference(TreeReference /*kind*/, float /*x1*/, float /*y*/, float /*x2*/,
                                   const QString& /*ref*/)
    {
    }
    virtual float treeReferenceY(TreeReference /*kind*/, float /*pageY*/, float /*size*/)
    {
        return 0;
    }
    // Prints a text flush right against an edge the target's own way; false leaves it to the
    // layer, which places it by its width.
    virtual bool printRightAligned(const QString& /*text*/, float /*rightEdge*/) { return false; }

    // The narrative's numbered entries, on a target that sets each entry beside its number
    // (Word: a row of a table, the number in a column of its own). beginNumberedEntry comes
    // just before the entry's number, which follows through printRightAligned; the entry's
    // paragraphs follow up to the next entry, or up to endNumberedEntries where the entries
    // end.
    virtual void beginNumberedEntry() {}
    virtual void endNumberedEntries() {}

    // A numbered list that the target numbers itself (Word): the next paragraph is the item
    // numbered number (0: an item without a number) of a list in that layout; endList comes
    // after the last item. False: the caller prints the number with the item's text.
    virtual bool beginListItem(ListLayout /*layout*/, qint32 /*number*/) { return false; }
    virtual void endList() {}
    // A bulleted item, on a target that draws bullets itself (Word): the next paragraph is the
    // item, its bullet x points from the left margin and its text a little further in. False:
    // the caller types the bullet.
    virtual bool beginBulletItem(float /*x*/) { return false; }

    // The headings and entries of an index section, on a target that sets them as a table of
    // its own per heading (HTML): the next paragraphs are the heading (spanning columns, its
    // description with it) or the entry, up to the next of either; endIndexTable ends the
    // heading's table, as does an empty line. beginIndexTable opens a table without a heading
    // row, for the entries under a heading printed as a line before it. beginIndexEntry is true
    // when the entry has become a row: the label of its cells is shown then, and the caller
    // prints the text alone.
    virtual void beginIndexHeading(int /*columns*/) {}
    virtual void beginIndexTable() {}
    virtual bool beginIndexEntry(const IndexEntryCells& /*cells*/ = {}) { return false; }
    virtual void endIndexTable() {}

    // Whether pictures are placed here; the layer then hands over a file that is a picture.
    virtual bool placesPictures() const { return false; }
    // A picture file at the given place and size.
    virtual void printPicture(const QString& /*file*/, float /*x*/, float /*y*/, float /*width*/,
                              float /*height*/)
    {
    }

    // A box round the paragraphs written between the two, on the targets that flow their text
    // themselves (HTML, Word); on the page targets the layout draws it.
    virtual void beginFrame() {}
    virtual void endFrame() {}

    // A picture that the paragraph about to be written flows round, on a target that floats
    // pictures in its text (HTML): the file, its size, whether it stands at the right, and the
    // prefix of the name of its copy beside the pages ("t_" a narrative's, "p_" an index
    // entry's, "m_" a map).
    virtual void placeBesideText(const QString& /*file*/, float /*width*/, float /*height*/,
                                 bool /*right*/, const QString& /*copyPrefix*/)
    {
    }

    // A target that lays out the media pages itself: the picture and the caption printed from
    // beginPlate to endPlate are one plate, and the page's plates end where the next page
    // begins. beginPlate gives the size of the box the picture is to fit (points).
    virtual bool laysOutPlates() const { return false; }
    virtual void beginPlate(const PlateStart& /*plate*/, float& /*boxWidth*/, float& /*boxHeight*/)
    {
    }
    virtual void endPlate() {}

    // Whether a line ended here places the pending inline picture under it and gives the
    // column its width back once the text has passed a picture beside it.
    virtual bool placesPicturesUnderLines() const { return false; }

    // Named destinations and the outline, on the targets that have them (PDF). A destination
    // "kind.number" ("ref:" is not part of the name) at height y of the current page; links to
    // "ref:" and the name may come before or after it. An outline entry opens the current page
    // at height y; level 1 is the top, and an entry hangs under the nearest earlier entry of a
    // lower level.
    virtual void defineDestination(const QString& /*name*/, float /*y*/) {}
    // How far the text of a PDF writer stands from the position it is printed at: the page's
    // margins move by it.
    virtual float PDF_VertAdjust() { return 0; }
    virtual void addBookmark(const QString& /*title*/, int /*level*/, float /*y*/) {}

    // The page target behind this one, when the target lays out lines through the line buffer.
    virtual PageTarget* pageTarget() { return nullptr; }
    // The site target behind this one, for the section code that writes a site's own pages.
    virtual HtmlTarget* siteTarget() { return nullptr; }

    // A target that writes a site of pages (HTML) rather than one document. The section
    // writers name the page that the text which follows belongs on (a file name in the site's
    // folder, and its title), and the places that links reach ("I12" a person's entry, "S3" a
    // source); the other targets have no pages of their own and ignore both.
    virtual void beginSitePage(const QString& /*fileName*/, const QString& /*title*/) {}
    virtual void defineAnchor(const QString& /*name*/) {}
    // A paragraph of running text (centred: a centred line) that the target lays out itself,
    // marks and all; false leaves it to the layer. styleTokens: the text holds the note
    // mark-up of the running text ("«b»" ...).
    virtual bool printParagraph(const QString& /*text*/, bool /*centred*/, bool /*styleTokens*/)
    {
        return false;
    }

    // The indents of the next paragraph that printParagraph lays out (points from the margins;
    // first is relative to left), for a target that keeps them.
    virtual void setParagraphIndents(float /*first*/, float /*left*/, float /*right*/) {}

    // A target that keeps sections of its own: a new section begins (on a new page) where the
    // report's next section begins, in place of the page break of the page targets.
    virtual bool keepsSections() const { return false; }
    virtual void beginSection(const SectionStart& /*start*/) {}

protected:
    AttPrimitives& layer() { return *layer_; }

private:
    AttPrimitives* layer_ = nullptr;
};

} // namespace rw
