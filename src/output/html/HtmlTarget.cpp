/*
 * Turns the report's text, pictures, frames and index rows into HTML and writes it line by line to
 * the page open in one HtmlSite. Text becomes mark-up in html(), gets the current font in
 * withFontAtts() and either waits in pending_ or goes out as a line, a paragraph or the content of
 * a table cell. What waits in pending_ is put in front of the next thing written. While an index
 * cell is open, lines and paragraphs both go into that cell. beginSitePage() ends the page before
 * it, and endDoc() or killDoc() ends the site.
 */
#include "output/html/HtmlTarget.h"

#include "output/AttPrimitives.h"
#include "output/html/HtmlMarkup.h"

#include <utility>

namespace rw {

HtmlTarget::HtmlTarget(HtmlSite& site, HtmlLinkResolver resolver, std::function<void()> settleLinks)
    : site_(site), resolver_(std::move(resolver)), settleLinks_(std::move(settleLinks)),
      copies_(site)
{
}

// beginSitePage() and closePage() both compare page names with this one to decide where the
// navigation buttons go, so a front page opened under another name would be treated as a section
// page.
QString HtmlTarget::frontPageName(bool frames)
{
    return frames ? QStringLiteral("frontpage.htm") : QStringLiteral("index.html");
}

QString HtmlTarget::html(const QString& text, bool styleTokens) const
{
    HtmlTextOptions options;
    options.resolve = resolver_;
    options.linkColour = site_.options().linkColour;
    options.numberLinks = site_.options().numberLinks;
    options.styleTokens = styleTokens;
    return ReportTextToHtml(text, options);
}

QString HtmlTarget::withFontAtts(const QString& html) const
{
    HtmlFontState font;
    font.sizeText = sizeText_;
    // The cast is there only to reach layer() from a const method; the state is read, not changed.
    const TextState& s = const_cast<HtmlTarget*>(this)->layer().state();
    font.bold = s.CurrentFontBold;
    font.italic = s.CurrentFontItalic;
    font.underline = s.CurrentFontUnderline;
    return site_.HTMLSetFontAtts(html, font);
}

qint32 HtmlTarget::scaleWidth()
{
    return UnboundedPageWidth;
}

float HtmlTarget::scaleHeight()
{
    return float(UnboundedPageWidth);
}

void HtmlTarget::setFontSize(float points)
{
    // The points are kept beside the size derived from them because addPagesMadeBy() hands them on
    // to another target, which derives its own size text.
    points_ = points;
    sizeText_ = HTMLFontSizeFor(points, site_.options().fontSize);
}

QString HtmlTarget::takePending()
{
    QString line;
    line.swap(pending_);
    return line;
}

void HtmlTarget::printOut(const QString& run)
{
    if (!site_.pageOpen())
        return;
    if (indexTable_ && run.isEmpty() && pending_.isEmpty()) {
        // An empty line ends the heading's table and stands between it and the next.
        endIndexTable();
        site_.HTMLWrite(QStringLiteral("<br>"));
        return;
    }
    if (indexCell_) {
        writeParagraph(run.isEmpty() ? QString() : html(run), false);
        return;
    }
    // What was pending already carries the font that was current when it was added, so only the
    // new run is wrapped here. A line printed in two runs, the first bold and the second plain,
    // keeps both fonts.
    const QString line = takePending() + (run.isEmpty() ? QString() : withFontAtts(html(run)));
    site_.HTMLSetLeftAlign();
    site_.HTMLWrite(line + QStringLiteral("<br>"));
}

void HtmlTarget::printOutNoLF(const QString& run)
{
    // No page needs to be open here: the run waits until a line, paragraph or picture takes it, or
    // until a change of page drops it.
    pending_ += withFontAtts(html(run));
}

bool HtmlTarget::printRightAligned(const QString& text, float)
{
    printOutNoLF(text);
    return true;
}

bool HtmlTarget::printParagraph(const QString& text, bool centred, bool styleTokens)
{
    writeParagraph(html(text, styleTokens), centred);
    return true;
}

// A paragraph's mark-up can be made on other threads once nothing the resolver reads changes.
bool HtmlTarget::formsParagraphsAhead()
{
    // Without a resolver the mark-up depends on no links, so there is nothing to settle first.
    if (!resolver_)
        return true;
    if (!settleLinks_)
        return false;
    // Must run before true is returned, since the caller may then start forming paragraphs on
    // other threads.
    settleLinks_();
    return true;
}

// Makes the mark-up only. The font is added by writeParagraph() when the paragraph is printed, so
// it is the font current then, and the layer's state is not read from the forming thread.
QString HtmlTarget::formParagraph(const QString& text, bool styleTokens) const
{
    return html(text, styleTokens);
}

void HtmlTarget::printFormedParagraph(const QString& formed)
{
    writeParagraph(formed, false);
}

void HtmlTarget::printHtmlParagraph(const QString& html)
{
    writeParagraph(html, false);
}

void HtmlTarget::writeParagraph(const QString& html, bool centred)
{
    if (!site_.pageOpen())
        return;
    const QString line = takePending() + withFontAtts(html);
    if (indexCell_) {
        // First text of a numbered index row: the number, the end of its cell and the start of the
        // text cell go out in front of it. With the label 12, that gives 12, the cell change, then
        // the text. Clearing the member keeps the next paragraph from repeating them.
        if (!cellsBeforeText_.isEmpty()) {
            site_.HTMLWrite(cellsBeforeText_ + line);
            cellsBeforeText_.clear();
            indexCellText_ = true;
            return;
        }
        // The paragraphs of a cell (a heading and its description) one under the other.
        site_.HTMLWrite(indexCellText_ ? QStringLiteral("<br>") + line : line);
        indexCellText_ = true;
        return;
    }
    // Lines from printOut() can leave a paragraph open; it is ended first because this one brings
    // its own start and end.
    site_.HTMLClosePara();
    const QLatin1String open(centred ? "<p align=\"center\">" : "<p align=\"left\">");
    const QLatin1String close("</p>");
    QString paragraph;
    paragraph.reserve(open.size() + line.size() + close.size());
    paragraph += open;
    paragraph += line;
    paragraph += close;
    site_.HTMLWrite(paragraph);
}

// The picture floats at the side of the paragraph that follows, its number first. With the
// option to copy media it is shown from its copy in the site's folder.
void HtmlTarget::placeBesideText(const QString& file, float width, float height, bool right,
                                 const QString& copyPrefix)
{
    pending_ += imageTag(file, width, height, right ? u"right" : u"left", copyPrefix);
}

QString HtmlTarget::imageTag(const QString& file, float width, float height, QStringView align,
                             const QString& copyPrefix)
{
    const OutputSettings& settings = layer().settings();
    QString source = file;
    if (settings.site.mediaCopies) {
        // An empty name from the copy leaves the picture pointing at the file it was given.
        if (const QString copied = copies_.copy(file, copyPrefix); !copied.isEmpty())
            source = copied;
    }
    QString tag = QStringLiteral("<img border=\"%1\" src=\"%2\" width=\"%3\" height=\"%4\"")
                      .arg(QString::number(settings.pictureFrame), HTMLSrcFileEncode(source),
                           QString::number(qRound(width)), QString::number(qRound(height)));
    if (!align.isEmpty())
        tag += QStringLiteral(" align=\"") + align.toString() + u'"';
    return tag + u'>';
}

void HtmlTarget::placePictureAlone(const QString& file, float width, float height, bool centred)
{
    if (!site_.pageOpen())
        return;
    site_.HTMLClosePara();
    site_.HTMLWrite(QLatin1String(centred ? "<p align=\"center\">" : "<p align=\"left\">") +
                    takePending() + imageTag(file, width, height, {}, QStringLiteral("a_")) +
                    QStringLiteral("</p>"));
}

void HtmlTarget::beginFrame()
{
    if (!site_.pageOpen())
        return;
    site_.HTMLClosePara();
    site_.HTMLWrite(QStringLiteral(
        "<table border=\"1\" width=\"100%\" bordercolor=\"#000000\"><tr><td "
        "style=\"border-style: solid; border-width: 1px\" bordercolor=\"#FFFFFF\">"));
}

void HtmlTarget::endFrame()
{
    if (!site_.pageOpen())
        return;
    // A paragraph begun inside the frame has to end before the cell that holds it.
    site_.HTMLClosePara();
    site_.HTMLWrite(QStringLiteral("</td></tr></table>"));
}

void HtmlTarget::beginIndexHeading(int columns)
{
    if (!site_.pageOpen())
        return;
    endIndexTable();
    site_.HTMLClosePara();
    // No id: a page holds many of these tables, and an id names one element.
    site_.HTMLWrite(
        QStringLiteral("<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">"));
    site_.HTMLWrite(QStringLiteral("<tr><td colspan=\"%1\">").arg(columns));
    indexTable_ = true;
    // The heading's cell is open from here, so the lines that follow land in it until an entry, an
    // empty line or another table closes it.
    indexCell_ = true;
}

void HtmlTarget::beginIndexTable()
{
    if (!site_.pageOpen())
        return;
    endIndexTable();
    site_.HTMLClosePara();
    site_.HTMLWrite(QStringLiteral("<table width=\"100%\">"));
    // No cell is open yet: the first beginIndexEntry() opens one.
    indexTable_ = true;
}

// Starts a row and leaves its last cell open for the text that follows. Rows may also follow a
// heading in the heading's own table, because closing the open cell ends only its row. False means
// that no table is open and nothing was written.
bool HtmlTarget::beginIndexEntry(const IndexEntryCells& cells)
{
    if (!indexTable_)
        return false;
    closeIndexCell();
    using Lead = IndexEntryCells::Lead;
    QString row;
    switch (cells.lead) {
    case Lead::Indent:
        row = QStringLiteral("<tr><td width=\"3%\">&nbsp;</td><td>");
        break;
    case Lead::Label:
        row = QStringLiteral("<tr><td width=\"2%\">&nbsp;</td><td width=\"2%\" align=\"right\">") +
              HtmlEscaped(cells.label) + QStringLiteral("&nbsp;</td><td width=\"95%\">");
        break;
    case Lead::NoLabel:
        row = QStringLiteral(
            "<tr><td width=\"2%\">&nbsp;</td><td width=\"2%\">&nbsp;</td><td width=\"95%\">");
        break;
    case Lead::Spanning:
        row = QStringLiteral("<tr><td width=\"2%\">&nbsp;</td><td colspan=\"2\">");
        break;
    case Lead::Number:
        // The number follows the anchors that the caller defines before the text.
        row = QStringLiteral("<tr><td align=\"right\" width=\"5%\" valign=\"top\">");
        cellsBeforeText_ = HtmlEscaped(cells.label) + QStringLiteral("</td><td width=\"95%\">");
        break;
    }
    site_.HTMLWrite(row);
    indexCell_ = true;
    return true;
}

// A numbered row that received no text still has its number and second cell waiting; they are
// written here, so the row keeps both cells. Resetting indexCellText_ lets the next cell begin
// without a line break.
void HtmlTarget::closeIndexCell()
{
    if (indexCell_)
        site_.HTMLWrite(std::exchange(cellsBeforeText_, QString()) + QStringLiteral("</td></tr>"));
    indexCell_ = false;
    indexCellText_ = false;
}

// The cell is closed before its table. With neither open, nothing is written, so callers need not
// check first.
void HtmlTarget::endIndexTable()
{
    closeIndexCell();
    if (indexTable_)
        site_.HTMLWrite(QStringLiteral("</table>"));
    indexTable_ = false;
}

void HtmlTarget::beginSitePage(const QString& fileName, const QString& title)
{
    // Asking for the page already open changes nothing, so pending text and an open table carry
    // on.
    if (site_.HTMLCurrentPage() == fileName)
        return;
    // Text still waiting belongs to the page being left and must not appear on the new one.
    pending_.clear();
    closePage();
    site_.HTMLOpenFile(fileName);
    site_.HTMLGeneralHeader(title);
    if (fileName != frontPageName(site_.options().frames))
        site_.HTMLInsertButtonsFC();
    site_.HTMLAtPageTop = true;
}

void HtmlTarget::defineAnchor(const QString& name)
{
    site_.HTMLAddBookmark(name);
}

void HtmlTarget::defineDestination(const QString& name, float)
{
    // Full stops are dropped from the anchor, so A1.2 becomes A12; a link to it has to use the
    // name without them.
    site_.HTMLAddBookmark(QString(name).remove(u'.'));
}

// The front page ends with its buttons to the contents (and the index).
void HtmlTarget::closePage()
{
    if (!site_.pageOpen())
        return;
    // An index table still open is ended first, so that the buttons and footer stand outside it.
    endIndexTable();
    if (site_.HTMLCurrentPage() == frontPageName(site_.options().frames))
        site_.HTMLFrontPageContentsButton();
    site_.HTMLGeneralFooter();
    site_.HTMLCloseFile();
}

// Takes over what maker produced, then its writing state, so that this target goes on as if it had
// made the pages itself. The maker's members are read on this thread without a lock, so next may
// return false only once the maker's thread is done with them.
void HtmlTarget::addPagesMadeBy(HtmlTarget& maker,
                                const std::function<bool(HtmlSite::MadePiece& piece)>& next)
{
    pending_.clear();
    closePage();
    // Pieces are added in the order next gives them; next blocks or ends the loop as its caller
    // decides.
    for (HtmlSite::MadePiece piece; next(piece);)
        site_.addMadePiece(std::move(piece));
    for (HtmlSite::MadePage& page : maker.site_.takeMadePages())
        site_.addMadePage(std::move(page));
    site_.HTMLParaOpen = maker.site_.HTMLParaOpen;
    site_.HTMLParaAlign = maker.site_.HTMLParaAlign;
    site_.HTMLIndentLevel = maker.site_.HTMLIndentLevel;
    site_.HTMLAtPageTop = maker.site_.HTMLAtPageTop;
    setFontSize(maker.points_);
}

void HtmlTarget::endDoc(bool complete)
{
    // An incomplete site needs no footer on its open page, since finish(false) takes the written
    // files away.
    if (complete)
        closePage();
    site_.finish(complete);
}

void HtmlTarget::killDoc()
{
    site_.finish(false);
}

} // namespace rw
