// HtmlTarget: the HTML site as a back end of the output layer. The section writers name the
// page each section's text belongs on (beginSitePage); the running text and the centred lines
// arrive as whole paragraphs (printParagraph), the print primitives as lines ended by "<br>",
// and every text becomes HTML through ReportTextToHtml, so that data is escaped where our tags
// are put around it. Pages never end on their own: the width is unbounded, page breaks do
// nothing, and a page is closed when the next begins or the report ends.
#pragma once

#include "output/OutputTarget.h"
#include "output/html/HtmlSite.h"
#include "output/html/HtmlText.h"
#include "output/html/MediaPages.h"

#include <functional>
#include <memory>

namespace rw {

class HtmlTarget : public OutputTarget {
public:
    // The site the pages go to; links are resolved by resolver. settleLinks, when given, fills
    // what the resolver reads, after which it only reads: it may then resolve on any thread.
    HtmlTarget(HtmlSite& site, HtmlLinkResolver resolver, std::function<void()> settleLinks = {});

    OutputCapabilities capabilities() const override { return {.site = true}; }
    HtmlTarget* siteTarget() override { return this; }

    HtmlSite& site() { return site_; }
    // The HTML of a text from the report, with the current options.
    QString html(const QString& text, bool styleTokens = false) const;
    // The font tags of the layer's current state around html.
    QString withFontAtts(const QString& html) const;
    // The href of a link, as the site resolves it; empty when the site has no such page.
    QString resolve(QChar kind, QStringView target) const
    {
        return resolver_ ? resolver_(kind, target) : QString();
    }
    // A left-aligned paragraph of HTML made by the caller, in the current font, after the
    // line begun by printOutNoLF.
    void printHtmlParagraph(const QString& html);
    // A picture on a line of its own, at the left or centred.
    void placePictureAlone(const QString& file, float width, float height, bool centred);
    // The box round the text between the two is a one-cell table.
    void beginFrame() override;
    void endFrame() override;
    // The pictures copied into the site's folder, one registry for every page of the run.
    MediaCopies& mediaCopies() { return copies_; }
    // Ends the page open now (the front page with its buttons to the contents).
    void closePage();
    // Adds the pages that maker, a target over a page maker of this site (HtmlSite::pageMaker),
    // makes, as if they were written here in place of the page open now: that page is ended,
    // the pieces that next gives (false: no more) are added in turn, then the pages the maker
    // kept, and the paragraph state and font size go on from the maker's.
    void addPagesMadeBy(HtmlTarget& maker,
                        const std::function<bool(HtmlSite::MadePiece& piece)>& next);

    qint32 scaleWidth() override;
    float scaleHeight() override;
    void setFontSize(float points) override;
    float fontSize() override { return points_; }
    void endDoc(bool complete) override;
    void killDoc() override;
    void printOut(const QString& run) override;
    void printOutNoLF(const QString& run) override;
    bool printRightAligned(const QString& text, float rightEdge) override;
    void beginSitePage(const QString& fileName, const QString& title) override;
    void defineAnchor(const QString& name) override;
    // A destination of the page targets ("P.12") is the anchor "P12" of the open page.
    void defineDestination(const QString& name, float y) override;
    bool printParagraph(const QString& text, bool centred, bool styleTokens) override;
    bool formsParagraphsAhead() override;
    QString formParagraph(const QString& text, bool styleTokens) const override;
    void printFormedParagraph(const QString& formed) override;
    void placeBesideText(const QString& file, float width, float height, bool right,
                         const QString& copyPrefix) override;
    void beginIndexHeading(int columns) override;
    void beginIndexTable() override;
    bool beginIndexEntry(const IndexEntryCells& cells = {}) override;
    void endIndexTable() override;

    // The page that the front page of the report goes on.
    static QString frontPageName(bool frames);

private:
    QString takePending();
    QString imageTag(const QString& file, float width, float height, QStringView align,
                     const QString& copyPrefix);
    void writeParagraph(const QString& html, bool centred);
    void closeIndexCell();

    HtmlSite& site_;
    HtmlLinkResolver resolver_;
    std::function<void()> settleLinks_;
    MediaCopies copies_;
    QString sizeText_;
    float points_ = 10;
    QString pending_; // HTML of the line begun by printOutNoLF
    // An index heading's table is open, a cell of it open, and the cell holds text.
    bool indexTable_ = false;
    bool indexCell_ = false;
    bool indexCellText_ = false;
    QString cellsBeforeText_; // HTML of the entry's row that comes just before its text
};

} // namespace rw
