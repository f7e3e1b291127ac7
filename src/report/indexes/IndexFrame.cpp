/*
 * Writes the parts that index sections share onto the page layout. With letter bars on, letterBar
 * first walks the keys, marks their letters in the run's flags and prints the links;
 * letterDestination then sets the matching bookmarks as the headings are written. A picture takes
 * three calls in order: preparePicture before the heading, insertPicture after it, endPicture once
 * the text beside it is written. Between them picture_ holds the prepared path and pictureWaits_
 * tells that a web page's picture still lacks its text.
 */
#include "report/indexes/IndexFrame.h"

#include "output/AttPrimitives.h"
#include "report/citations/CitationPage.h"
#include "report/citations/FontEmbeds.h"
#include "report/indexes/IndexSections.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PageLayout.h"
#include "report/options/ReportOptions.h"
#include "report/text/LinkMarks.h"
#include "report/text/SentenceContext.h"

#include <utility>

namespace rw {

namespace {

// What a line with in-band links shows.
QString RemoveInBandLinks(const QString& text)
{
    // From a start mark to the text mark runs the link's target, which is dropped along with the
    // marks: a link with target 29 and text "C" leaves "C".
    QString shown;
    bool inTarget = false;
    for (const QChar c : text) {
        if (c == LinkStartMark)
            inTarget = true;
        else if (c == LinkTextMark)
            inTarget = false;
        else if (!inTarget && c != LinkEndMark)
            shown += c;
    }
    return shown;
}

} // namespace

IndexFrame::IndexFrame(IndexRun& run, int letterBase)
    : run_(run), layout_(*run.layout), out_(run.layout->out()), base_(letterBase),
      pictures_(*run.layout, run.pictureStore)
{
    w_ = float(RoundHalfEven(out_.AttGetTextWidth(QStringLiteral("HHH"))));
}

bool IndexFrame::pdfLinks() const
{
    return out_.state().PDFHyperlinks;
}

bool IndexFrame::letterBars() const
{
    return pdfLinks() && run_.text.options().PDFOmitIndexBars == 0;
}

void IndexFrame::title(const QString& heading)
{
    if (run_.sectionHeading)
        run_.sectionHeading(heading);
    layout_.page().SectionStartPage = out_.AttGetPrinterPage();
}

bool IndexFrame::sectionText()
{
    return run_.sectionText();
}

QString IndexFrame::letterOf(const QString& key)
{
    if (key.isEmpty())
        return QString();
    return run_.letters.GetIndexLetter(run_.text.phrases().DataUCase(key.left(1)));
}

bool IndexFrame::letterBar(
    const std::function<bool(const std::function<void(const QString&)>&)>& keys)
{
    // True here means "not cancelled": without bars the keys are not walked at all.
    if (!letterBars())
        return true;
    QString last;
    const bool whole = keys([&](const QString& key) {
        const QString letter = letterOf(key);
        if (letter.isEmpty() || letter == last)
            return;
        last = letter;
        // "A" is 65, so A to Z give 1 to 26; with a base of 26, "C" gives 3 and sets flag 29.
        // Other letters get no flag and so no link.
        const int n = letter.at(0).unicode() - 64;
        if (n >= 1 && n <= 26)
            run_.IndexLetterFlags[size_t(base_ + n)] = true;
    });
    if (!whole)
        return false;
    QString linked;
    for (int n = 1; n <= 26; ++n) {
        if (!run_.IndexLetterFlags[size_t(base_ + n)])
            continue;
        const QString letter(QChar(char16_t(64 + n)));
        if (!linked.isEmpty())
            linked += QStringLiteral("  ");
        linked += InBandLink(u'Y', QString::number(base_ + n), letter);
    }
    centredLine(linked);
    previousLetter_.clear();
    return true;
}

void IndexFrame::centredLine(const QString& text)
{
    // Marks and target numbers are not shown, so they must not count in the width that centres the
    // line.
    const QString plain = RemoveInBandLinks(text);
    const float width = plain.isEmpty() ? 0 : out_.AttGetTextWidth(plain);
    const TextState& state = out_.state();
    const float x = float(RoundHalfEven(out_.AttGetScaleWidth() - state.PageLeftMargin -
                                        state.PageRightMargin - width) /
                          2);
    layout_.PrintWrap(x, 0, text, 0);
}

void IndexFrame::letterDestination(const QString& key)
{
    if (!letterBars())
        return;
    const QString letter = letterOf(key);
    if (letter.isEmpty() || letter == previousLetter_)
        return;
    // Compared with the last letter alone, so headings must come grouped by letter: A, B, A would
    // set the destination of A twice.
    previousLetter_ = letter;
    const int n = letter.at(0).unicode() - 64;
    // Kind and number must equal those letterBar puts in its link, or the link finds no
    // destination.
    if (n >= 1 && n <= 26)
        out_.AddPDFLinkBookmark(u'Y', base_ + n, 0);
}

void IndexFrame::emptyLine()
{
    out_.AttActionPrintOut(QString());
}

qint32 IndexFrame::linesLeft()
{
    return layout_.LinesLeftOnPage();
}

void IndexFrame::newPage()
{
    layout_.DoNewpage();
}

QString IndexFrame::page()
{
    if (out_.AttGetScaleWidth() >= UnboundedPageWidth)
        return QString();
    return QString::number(out_.AttGetPrinterPage());
}

qint32 IndexFrame::pageNumber()
{
    if (out_.AttGetScaleWidth() >= UnboundedPageWidth)
        return 0;
    return out_.AttGetPrinterPage();
}

void IndexFrame::bold(bool on)
{
    out_.AttSetFontBold(on);
}

void IndexFrame::italic(bool on)
{
    out_.AttSetFontItalic(on);
}

void IndexFrame::headingLine(const QString& text, int columns)
{
    out_.target().beginIndexHeading(columns);
    out_.AttSetCurrentX(out_.state().PageLeftMargin);
    bold(true);
    layout_.PrintWrap(-w_ / 2, w_ / 2, text, 0);
    bold(false);
}

void IndexFrame::entry(const QString& text)
{
    out_.target().beginIndexEntry();
    // The first offset is added to the second: 1.6 W - 0.6 W starts the entry one W in. With W =
    // 30 the first line begins at 30 and the further ones at 48; headingLine reaches the margin
    // the same way.
    layout_.PrintWrap(-0.6f * w_, 1.6f * w_, text, 0);
}

void IndexFrame::descriptorText(const QString& text, float indent)
{
    PageState& page = layout_.page();
    // Switched on for this one call; left on, later index text would be read for style tokens too.
    page.StyleTokensInText = true;
    layout_.PrintWrap(0, indent, CheckFontEmbeds(text), 0);
    page.StyleTokensInText = false;
    if (!text.isEmpty())
        pictureWaits_ = false;
}

void IndexFrame::description(const QString& heading, const QString& text)
{
    if (text.isEmpty())
        return;
    PageState& page = layout_.page();
    italic(true);
    // Set before the text and cleared after it; otherwise a page break inside would miss the
    // heading, or a later one would repeat it.
    page.ContinuedHeading = continued(heading);
    page.ContinuedHeadingIndent = w_;
    descriptorText(text);
    // This break comes while the continued heading is still set, whereas preparePicture clears it
    // before its own.
    if (linesLeft() < 3) {
        newPage();
        out_.AttSetCurrentX(out_.state().PageLeftMargin);
    }
    page.ContinuedHeading.clear();
    italic(false);
}

bool IndexFrame::preparePicture(const QString& path, int sizeStep, bool nameDerivations)
{
    picture_.clear();
    TextState& state = out_.state();
    state.PictureBottomY = 0;
    if (path.isEmpty() || out_.capabilities().plainText)
        return false;
    pictureSettings_.sizeStep = sizeStep;
    pictureSettings_.nameDerivations = nameDerivations;
    pictureSettings_.numberColumnWidth = out_.AttGetTextWidth(QStringLiteral("9999. "));
    if (!pictures_.IndexPicturePrepare(path, IndexPictureKind::Entry, pictureSettings_))
        return false;
    // A word processor's page is asked of the document's model of it, where it can tell.
    const qint32 line = RoundHalfEven(out_.AttGetTextHeight(QStringLiteral("Gq")));
    // The room below the picture: height 800, bottom margin 50, picture 200 and Y 450 leave 100.
    // At a line height of 12 that is about 8 lines, fewer than ten, so a new page starts.
    float left = out_.AttGetScaleHeight() - layout_.page().PageBottomMargin -
                 pictures_.PreparedPicHeight - out_.AttGetCurrentY();
    if (out_.capabilities().ownFlow) {
        const auto flow = out_.target().flowPosition();
        // Without a known position the room counts as exactly ten lines, which forces no new page.
        left = flow ? (flow->linesLeft + 1) * float(line) - pictures_.PreparedPicHeight
                    : float(10 * line);
    }
    if (line > 0 && RoundHalfEven(left) / line < 10) {
        layout_.page().ContinuedHeading.clear();
        newPage();
        out_.AttSetCurrentX(state.PageLeftMargin);
    }
    picture_ = path;
    return true;
}

void IndexFrame::insertPicture()
{
    if (picture_.isEmpty())
        return;
    out_.state().IndexPicWrapOn = true;
    pictures_.IndexPictureInsert(picture_, IndexPictureKind::Entry, pictureSettings_);
    picture_.clear();
    // A web page shows the picture with the text that follows it.
    pictureWaits_ = out_.capabilities().site;
}

void IndexFrame::endPicture()
{
    if (std::exchange(pictureWaits_, false))
        out_.AttActionPrintOut(QString()); // no text came: the picture stands alone
    TextState& state = out_.state();
    state.IndexPicWrapOn = false;
    // Text shorter than the picture leaves Y above its lower edge: with Y at 300 and the edge at
    // 420, writing goes on at 420. Text that ran past the edge stays where it is.
    if (state.PictureBottomY > 0 && state.PictureBottomY > out_.AttGetCurrentY()) {
        out_.AttSetCurrentY(state.PictureBottomY);
        state.endPictureWrap();
    }
    state.PictureWrapWidth = 0;
    state.PictureBottomY = 0;
    picture_.clear();
}

QString IndexFrame::continued(const QString& text) const
{
    return text + u' ' + run_.text.phrase(Phrase::CONTINUED);
}

} // namespace rw
