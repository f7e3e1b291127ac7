// PageLayout: running text, page breaks and centred lines of a report, set on the current
// target through the page primitives (AttPrimitives). The section writers hand it paragraphs
// (PrintWrap), headings (PrintCentre, PrintCentreWithRef) and page breaks (DoNewpage), and ask
// it how many lines still fit (LinesLeftOnPage). It keeps no state of its own between calls
// beyond the run's PageState, which it is given.
//
// On the printer and PDF targets a paragraph is filled word by word against the text column:
// lines break at blanks and line feeds, a word wider than the line is broken with "~", tabs go
// to tab stops, a bullet hangs its lines, cross-references are raised (or bracketed), links are
// kept with their words, and a page break is made when too few lines are left for the rest of
// the paragraph. The plain text file gets each paragraph as one line. HTML and Word paragraphs
// go to their own writers, which are not part of this library.
//
// Errors go to the reporter under "Rtpsreporting:<procedure> (<arguments>)"; the procedure then
// ends, leaving what it printed.
#pragma once

#include "report/layout/PageState.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace rw {

class AttPrimitives;
class OutputTarget;
class PageTarget;
class ReportPhrases;
struct AheadLines;
struct CustomReplacement;
struct ParagraphLook;
struct ReportOptions;

// The face a paragraph formed ahead is to be written in (PageLayout::formParagraph).
enum class ParagraphFace : quint8 { Upright, Italic, Bold };

// The indents a paragraph is printed with (PrintWrap).
struct ParagraphIndents {
    float first = 0, left = 0, right = 0;
    bool operator==(const ParagraphIndents&) const = default;
};

// A paragraph made ready ahead of writing (PageLayout::formParagraph), in the form PrintWrap
// hands it to the target: the text prepared (private passages, replacements), and on the text
// file as its line, on a target that forms paragraphs itself (HTML) as its mark-up. On a page
// target a prepared paragraph also carries what a look through it finds before it is laid out
// (its words, their widths in the font it was formed for), which the layout takes where that
// font and the link state are still the same.
struct FormedParagraph {
    enum Form : quint8 { Prepared, Line, Markup };
    QString text;
    Form form = Prepared;
    bool styleTokens = false; // formed with the style tokens read or not
    std::shared_ptr<const ParagraphLook> look;
    // Where the look and the lines laid out ahead with it lie. Made on another thread, they are
    // seldom at hand where the paragraph is written: they are asked for all at once there,
    // rather than one after another as each is found through the one before.
    struct Memory {
        const void* at = nullptr;
        qsizetype size = 0;
    };
    std::array<Memory, 4> memory{};
};
// Asks for the memory of a paragraph formed ahead, before it is written.
void PrefetchFormed(const FormedParagraph& paragraph);

// What one thread forming paragraphs ahead measures their words with on a page target without a
// width table: two page makers of the target's kind, in the look ahead's face upright and in
// italics, made on that thread the first time it forms a paragraph. A font belongs to the
// thread it was made on, so each thread keeps a holder of its own for one formsAhead and lets
// go of it on that thread too (clear, or the holder's end). On a target with a width table the
// holder may keep the thread's layout of paragraphs in lines ahead instead (AheadLines).
class AheadMeasurers {
public:
    AheadMeasurers();
    ~AheadMeasurers();
    AheadMeasurers(const AheadMeasurers&) = delete;
    AheadMeasurers& operator=(const AheadMeasurers&) = delete;

    void clear();

private:
    friend class PageLayout;
    std::unique_ptr<PageTarget> upright_, italic_;
    std::unique_ptr<AheadLines> lines_; // on a target with a width table: lines laid out ahead
};

class PageLayout {
public:
    PageLayout(AttPrimitives& out, PageState& page, const ReportOptions& options);
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    // The report language, for the Catalan elision, the word "Page" and the source letter;
    // without one the English words are used. Custom replacements apply when given.
    void setPhrases(const ReportPhrases* phrases) { phrases_ = phrases; }
    const ReportPhrases* phrases() const { return phrases_; }
    void setCustomReplacements(const QList<CustomReplacement>* replacements)
    {
        replacements_ = replacements;
    }
    PageHooks& hooks() { return hooks_; }
    // A paragraph that fits its first line is set there as one text, as word by word it would
    // be; off, every paragraph goes word by word (the reference the tests compare with).
    void setWholeLines(bool on) { wholeLines_ = on; }
    // A word whose only marks are those of a name link is placed where it stands in the
    // paragraph; off, it is placed from a copy of its own (the reference the tests compare with).
    void setLinkedWordsInPlace(bool on) { linkedWordsInPlace_ = on; }
    PageState& page() { return page_; }
    AttPrimitives& out() { return out_; }
    const ReportOptions& options() const { return options_; }

    // One paragraph of running text. FirstIndent applies to the first line only (it may be
    // negative); LeftIndent and RightIndent to every line, from the margins.
    void PrintWrap(float FirstIndent, float LeftIndent, const QString& Text, float RightIndent);

    // Paragraphs formed ahead: formsAhead, asked on the writing thread, settles the form for
    // the current target and what forming reads; formParagraph may then run on any thread
    // while the options, phrases and replacements stay as they are. PrintFormed writes what
    // PrintWrap would write of the text formed, with the style tokens as they were formed.
    // face: the paragraph is to be written in italics or in bold, a page target's words then
    // measured in that font (a guess: where it is wrong, the layout measures them itself). A
    // target without a width table has them measured only on the forming thread's own
    // measurers (null: none, and the layout measures them as it writes), upright or in italics.
    // indents: those the paragraph is to be printed with, when the caller knows them; a page
    // target's paragraph of running text is then laid out in lines ahead too (on the layout in
    // measurers, layLinesAheadIn), as it would be at the top of a page, which the layout takes
    // where the page and font are as they were when forming began and the page has room for
    // them all.
    void formsAhead();
    // Gives a forming thread's holder a layout of its own to lay paragraphs out in lines ahead
    // on (a page target with a width table; asked on the writing thread after formsAhead). The
    // paragraphs formed with a holder that has none are laid out as they are written.
    void layLinesAheadIn(AheadMeasurers& measurers);
    // Whether layLinesAheadIn gives a holder a layout to lay lines out on (after formsAhead).
    bool laysLinesAhead() const;
    FormedParagraph formParagraph(const QString& text, bool styleTokens,
                                  ParagraphFace face = ParagraphFace::Upright,
                                  AheadMeasurers* measurers = nullptr,
                                  const ParagraphIndents* indents = nullptr) const;
    void PrintFormed(float FirstIndent, float LeftIndent, const FormedParagraph& paragraph,
                     float RightIndent);

    // A line centred between the margins.
    void PrintCentre(const QString& text);
    // A centred heading whose trailing "[12]" becomes a small raised number ("[R3]" a
    // relationship, "[*5]" without a link).
    void PrintCentreWithRef(const QString& text);
    // The whole lines of the current font that still fit above the bottom margin; 999 on the
    // text file and HTML, where pages do not end.
    qint32 LinesLeftOnPage();

    // Ends the page (frame part, page number or Roman number, footnote), begins the next with
    // its heading and continued heading, and restores the caller's font.
    void DoNewpage();
    // Tells the page count of a page or Word document (with the pages of the volumes before)
    // through the showPageCount hook, when it changed since last told.
    void tellPageCount();
    // The break before a section that must start on a right-hand page: with "FBLP" the page
    // inserted stays blank.
    void DoBlankNewpage();
    // The foot of the page that is current when a volume or the report ends, which no page
    // break closes: its page number and footnote (from the third page on).
    void PrintLastPageNumber();
    // The text ending rightMargin units from the right edge of the page; the line is ended.
    void PrintRight(const QString& text, float rightMargin);
    // A box round the text that follows, its sides the given distances in from the margins:
    // opened at the pen's line and closed under the last line, its parts drawn page by page
    // where a page ends inside it. Drawn on the printer and PDF only.
    void OpenFrame(float leftIndent, float rightIndent);
    void CloseFrame();
    bool FrameOpen() const { return page_.OpenFrameTop != 0; }

    // Pages laid out before the number of their first page is known: the foot of each page
    // that ends (its page number, Roman number and footnote) is not drawn but handed to defer,
    // with whether a blank break ends the page, to be drawn later by the layout of the
    // document with PrintPageFoot. Empty: the feet are drawn as the pages end.
    void deferPageFeet(std::function<void(bool blankBreak)> defer)
    {
        deferFeet_ = std::move(defer);
    }
    // The foot of page, drawn at the foot of the current page with the current font.
    void PrintPageFoot(qint32 page, bool blankBreak) { endPageFoot(page, blankBreak); }

    // The page heading's text of the subject: the heading template with his name (with or
    // without his nickname) and surname.
    QString PageHeadingText(bool withNickname) const;
    // The word before a page number in the report language ("Page").
    QString PageWord() const { return pageWord(); }

    // Where a line of the given text starts to stand centred between the margins.
    float CentrePosition(const QString& text);

    // The outline entry of a section that begins on the current page and, on a PDF with links
    // and for a section number above 0, its destination "A." and the number, where the
    // contents lines jump. Nothing on the targets without an outline.
    void AddPDFBookmarkSect(qint32 section, const QString& title);
    // The same for the heading of a narrative branch in the section of sectionCode (600
    // direct, 700 indirect, 720 / 750 associated, 780 / 800 unconnected). With the tree option
    // ("PDBT") the branches outside the direct relations hang under one entry per group, and a
    // branch of depth k (the branches between it and the subject's own) k levels below.
    void AddPDFNarrativeBookmarkSect(qint16 sectionCode, qint32 depth, qint32 section,
                                     const QString& title);

private:
    friend class TextFlow;
    bool breakingPage_ = false; // the continued heading of a page break is being printed
    bool wholeLines_ = true;
    bool linkedWordsInPlace_ = true;
    FormedParagraph::Form aheadForm_ = FormedParagraph::Prepared;
    const OutputTarget* former_ = nullptr; // forms the mark-up ahead (formsAhead)
    // What a page target's paragraphs are looked through with ahead (formsAhead): null, none.
    struct LookAhead;
    std::shared_ptr<const LookAhead> lookAhead_;
    std::function<void(bool blankBreak)> deferFeet_;

    QString prepare(const QString& text, bool privacy) const;
    PageTarget* measurerIn(AheadMeasurers* measurers, bool italic) const;
    void writePrepared(float FirstIndent, float LeftIndent, const QString& text, float RightIndent,
                       const ParagraphLook* look = nullptr);
    QString bookmarkTitle(const QString& title) const;
    QString pageWord() const;
    QString sourceLetter() const;
    bool toText() const;
    bool toPDF() const;
    bool toWord() const;
    bool toPage() const; // printer or PDF
    // The whole lines of a font fontHeight high that fit between y and the bottom margin.
    qint32 linesLeft(float fontHeight, float pageHeight, float y) const;
    // LinesLeftOnPage on a page target, were its pen at y.
    qint32 linesLeftOnPageAt(PageTarget& page, float y);
    void hyperColour(bool on);
    void endPageFoot(qint32 page, bool blankBreak);
    bool turnPage(bool blankBreak);
    void continuedHeading();
    void textFileLine(const QString& line);
    void printAt(float y, const QString& text);
    void pageHeading(qint32 page);
    QString headingToFit(const QString& text, float room);
    void closeFramePart(bool withBottom = false);
    float frameTopAtPen() const;
    void continueFrame();
    void resetMargins();

    // The half blank before a raised reference, for the font last asked (TextFlow): the same
    // few sizes and styles all through a run.
    struct RaisedBlank {
        const void* target = nullptr;
        QString face;
        float size = 0;
        qint32 style = -1;
        float width = 0;
    };
    RaisedBlank raisedBlank_;

    // The subject's part of the page heading as it last fitted its room (headingToFit): the
    // same on page after page.
    struct HeadingFit {
        QString text;
        float room = -1;
        float size = 0;
        bool bold = false, italic = false;
        QString face;
        QString shown;
    };
    HeadingFit headingFit_;

    AttPrimitives& out_;
    PageState& page_;
    const ReportOptions& options_;
    PageHooks hooks_;
    qint32 toldPageCount_ = -1;
    const ReportPhrases* phrases_ = nullptr;
    const QList<CustomReplacement>* replacements_ = nullptr;
};

// ", , " (what an empty part leaves in a name joined with ", ") mended to ", ".
QString FixCommaSpace(const QString& text);

// The X of the next tab stop after x: from lineStart in steps of 7 blanks, beyond x plus a blank
// (wider: that limit times 2.4 / 2.1582738). Tab mode 0 stays at x.
float TabStopAfter(int tabMode, float lineStart, float x, float blankWidth);

// The longest leading part of text narrower than width, as a length; 0 when the text up to its
// first line feed is not wider than width, or when not even one character fits.
qsizetype LongLineBreak(AttPrimitives& out, const QString& text, float width);

} // namespace rw
