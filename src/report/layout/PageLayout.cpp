/*
 * Places report text on the current target and measures the room left for it. A line first goes
 * through prepare, and the result is both measured and printed, so its position fits the final
 * words. The target's capabilities pick the path: text file, PDF and printer get an X position and
 * a line, while HTML and Word get a whole paragraph to centre. Margins and line height come from
 * the shared text and page state, so a change there moves what is printed next.
 */
#include "report/layout/PageLayout.h"

#include "core/ErrorReporter.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/PageTarget.h"
#include "report/language/CustomLanguage.h"
#include "report/language/LanguageRules.h"
#include "report/language/ReportPhrases.h"
#include "report/language/TitleArticles.h"
#include "report/layout/LayoutGuard.h"
#include "report/layout/PrivateText.h"
#include "report/options/ReportOptions.h"
#include "report/text/Pronouns.h"

#include <algorithm>
#include <cmath>

namespace rw {

PageLayout::PageLayout(AttPrimitives& out, PageState& page, const ReportOptions& options)
    : out_(out), page_(page), options_(options)
{
}

bool PageLayout::toText() const
{
    return out_.capabilities().plainText;
}

bool PageLayout::toPDF() const
{
    // The printer has pages too, but measures in its own units; that tells the two apart.
    const OutputCapabilities& can = out_.capabilities();
    return can.pages && !can.printerUnits;
}

bool PageLayout::toWord() const
{
    return out_.capabilities().ownFlow;
}

bool PageLayout::toPage() const
{
    return out_.capabilities().pages; // asked before every line: kept by the layer, no call
}

void PageLayout::hyperColour(bool on)
{
    // Without a page target or without PDF links this does nothing, so callers switch the colour
    // without asking first.
    if (PageTarget* target = out_.target().pageTarget(); target && out_.state().PDFHyperlinks)
        target->hyperColour(on);
}

QString PageLayout::prepare(const QString& text, bool privacy) const
{
    QString result = text;
    // The elided "de" by the rules of the phrases (a Custom report follows its base language).
    if (phrases_) {
        result = TitlesInRunningText(*phrases_, result);
        result = phrases_->CheckCatalanOf(result);
    } else {
        result = WithoutTitleMarks(result);
    }
    // A web page shows no reference numbers unless they are its links: a name's full stop
    // then meets the sentence's across the reference.
    if (out_.capabilities().site && options_.HTMLLinkByNumber == 0)
        result = MergeNameStopsOverHiddenRefs(result);
    result = CheckDateNamePlacePeriods(result);
    if (privacy)
        result = ProcessPrivSens(result, options_);
    // The replacements come last and see the text after the language and privacy steps; what they
    // put in does not pass through those steps again.
    if (replacements_ && !replacements_->isEmpty())
        result = CustomReplace(result, *replacements_);
    return result;
}

QString PageLayout::pageWord() const
{
    if (phrases_ && !phrases_->text(Phrase::GENERAL_PAGE).isEmpty())
        return phrases_->text(Phrase::GENERAL_PAGE);
    return QStringLiteral("Page");
}

QString PageLayout::sourceLetter() const
{
    const QString word = phrases_ ? phrases_->text(Phrase::GENERAL_SOURCE) : QString();
    return word.isEmpty() ? QStringLiteral("s") : word.left(1);
}

float PageLayout::CentrePosition(const QString& text)
{
    // Example: a width of 600 with margins of 60 and 40 and a text of 101 leaves 399; the
    // whole-number half is 199, so the line starts at 259. A text wider than the room gives a
    // negative half and starts left of the margin.
    const TextState& s = out_.state();
    const qint32 w = RoundHalfEven(out_.AttGetTextWidth(text));
    const qint32 room =
        RoundHalfEven(out_.AttGetScaleWidth() - s.PageLeftMargin - s.PageRightMargin - float(w));
    return float(RoundHalfEven(s.PageLeftMargin + float(room / 2)));
}

void PageLayout::AddPDFBookmarkSect(qint32 section, const QString& title)
{
    GuardLayout(
        out_.context(), "AddPDFBookmarkSect",
        [&] {
            return QStringList{QString::number(section), title};
        },
        [&] {
            if (!toPDF())
                return;
            out_.PDF_AddBookmark(bookmarkTitle(title));
            if (section > 0 && out_.state().PDFHyperlinks)
                out_.AddPDFLinkBookmark(u'A', section, 0);
        });
}

void PageLayout::AddPDFNarrativeBookmarkSect(qint16 sectionCode, qint32 depth, qint32 section,
                                             const QString& title)
{
    GuardLayout(
        out_.context(), "AddPDFNarrativeBookmarkSect",
        [&] {
            return QStringList{QString::number(sectionCode), QString::number(depth),
                               QString::number(section), title};
        },
        [&] {
            if (!toPDF())
                return;
            int level = 1;
            if (options_.PDFTreeBookmarks == 1 && sectionCode >= 700) {
                // Code 700 is group 0, 701 to 750 group 1 and higher codes group 2; GroupTitles
                // below must keep this order.
                const int group = sectionCode == 700 ? 0 : sectionCode <= 750 ? 1 : 2;
                static constexpr Phrase::Tag GroupTitles[] = {
                    Phrase::INDIRECT_TREE, Phrase::ASSOCIATES_TREE, Phrase::UNCONNECTED_TREE};
                // The group's title is written once, before its first section; the flag lives in
                // the page state and so lasts from call to call.
                if (!page_.NarrativeGroupMade[group]) {
                    out_.PDF_AddBookmark(phrases_ ? phrases_->text(GroupTitles[group]) : QString());
                    page_.NarrativeGroupMade[group] = true;
                }
                // One level deeper than for codes below 700, to leave room for the group title:
                // depth 0 gives 2 here and 1 there.
                level = depth + 2;
            } else if (options_.PDFTreeBookmarks == 1) {
                level = depth + 1;
            }
            out_.PDF_AddBookmark(bookmarkTitle(title), level);
            if (section > 0 && out_.state().PDFHyperlinks)
                out_.AddPDFLinkBookmark(u'A', section, 0);
        });
}

QString PageLayout::bookmarkTitle(const QString& title) const
{
    return phrases_ ? phrases_->CheckCatalanOf(WithoutTitleMarks(title)) : WithoutTitleMarks(title);
}

void PageLayout::PrintCentre(const QString& text)
{
    GuardLayout(
        out_.context(), "PrintCentre", [&] { return QStringList{text}; },
        [&] {
            const QString line = prepare(text, false);
            if (!toText() && !toPage()) {
                out_.target().printParagraph(line, true, false); // HTML and Word centre
                return;
            }
            out_.AttSetCurrentX(CentrePosition(line));
            out_.AttActionPrintOut(line);
        });
}

void PageLayout::PrintCentreWithRef(const QString& text)
{
    GuardLayout(
        out_.context(), "PrintCentreWithRef", [&] { return QStringList{text}; },
        [&] {
            const QString line = prepare(text, false);
            if (!toText() && !toPage()) {
                out_.target().printParagraph(line, true, false);
                return;
            }
            bool linked = out_.state().PDFHyperlinks;
            qsizetype open = line.lastIndexOf(u'[');
            if (open >= 0 && linked && line.lastIndexOf(LinkEndMark) > open)
                open = -1; // the bracket belongs to a link's text
            const QString before = open >= 0 ? line.left(open) : line;
            // What follows the reference: its closing bracket, or the words of a language that
            // names the owner after the relative ("(mąż[*1] Anny)").
            const qsizetype close = line.lastIndexOf(u']');
            const QString after = open >= 0 && close > open ? line.mid(close + 1) : QString();
            // Centred on the words before the reference, so that the small number does not push
            // them to the left.
            out_.AttSetCurrentX(CentrePosition(before));
            if (open < 0 || options_.BracketRefs == 1 || toText()) {
                out_.AttActionPrintOut(line);
                return;
            }
            QString head = before;
            while (head.endsWith(u' '))
                head.chop(1);
            out_.AttActionPrintOutNoLF(head);
            const float x0 = out_.AttGetCurrentX();
            const float y0 = out_.AttGetCurrentY();

            // "[R12]" prints 12 and links it as a relationship; "[*12]" prints 12 without a link;
            // a bracket that is not closed takes the rest of the line.
            QString ref = close > open ? line.mid(open + 1, close - open - 1) : line.mid(open + 1);
            bool relationship = false;
            if (ref.startsWith(u'R')) {
                relationship = true;
                ref.remove(0, 1);
            } else if (ref.startsWith(u'*')) {
                ref.remove(0, 1);
                linked = false;
                hyperColour(false);
            }
            const float size = out_.AttGetFontSize();
            out_.AttSetFontSize(size * 0.7f);
            if (linked)
                hyperColour(true);
            const float f = toPDF() ? page_.PDFRaiseFactor : 0.1f;
            // Y grows down the page, so taking away raises the number. The height is that of the
            // reduced font set above: with 7 units and the factor 0.1 it rises by 0.7.
            out_.AttSetCurrentY(y0 - out_.AttGetTextHeight(QStringLiteral("K")) * f);
            out_.AttSetCurrentX(x0 + 0.85f * out_.AttGetTextWidth(QStringLiteral(" ")));
            out_.AttSetFontUnderline(false);
            out_.AttSetFontItalic(true);
            out_.AttActionPrintOutNoLF(ref);
            // The link goes on the text printed last, so this must follow the reference directly.
            if (linked && !ref.isEmpty() && toPDF()) {
                if (PageTarget* target = out_.target().pageTarget())
                    target->linkLastText(
                        (relationship ? QStringLiteral("ref:R.") : QStringLiteral("ref:I.")) +
                        GetBookRef(ref));
            }
            out_.AttSetFontItalic(false);
            out_.AttSetCurrentY(y0);
            out_.AttSetFontSize(size);
            hyperColour(false);
            if (after == u")") {
                out_.AttSetCurrentX(out_.AttGetCurrentX() +
                                    0.75f * out_.AttGetTextWidth(QStringLiteral(")")));
                out_.AttActionPrintOut(QStringLiteral(")"));
            } else if (!after.isEmpty()) {
                out_.AttActionPrintOut(after);
            }
            out_.AttActionPrintOut(QString());
        });
}

qint32 PageLayout::LinesLeftOnPage()
{
    if (toWord()) {
        // As the document's model of the word processor's pages counts them, where it can.
        const auto flow = out_.target().flowPosition();
        // 999 stands for no known limit, so a caller that asks for a few lines does not break the
        // page. Part of a line counts as a whole one here, while linesLeft rounds down.
        return flow ? qint32(std::ceil(flow->linesLeft)) : 999;
    }
    if (!toPage())
        return 999;
    // Asked before every line: a page target answers from the layer's state, which nothing can
    // fail to give; the printer is asked under the guard.
    const QString sample = QStringLiteral("Gq");
    if (PageTarget* page = out_.target().pageTarget())
        return linesLeftOnPageAt(*page, page->currentY());
    // Stays 0 if the printer fails to answer, so callers take the page as full.
    qint32 lines = 0;
    GuardLayout(
        out_.context(), "LinesLeftOnPage", [] { return QStringList(); },
        [&] {
            lines = linesLeft(out_.AttGetTextHeight(sample), out_.AttGetScaleHeight(),
                              out_.AttGetCurrentY());
        });
    return lines;
}

qint32 PageLayout::linesLeftOnPageAt(PageTarget& page, float y)
{
    // A page target whose lines are further apart than 1.1 sizes (the font's own spacing)
    // counts with that.
    const QString sample = QStringLiteral("Gq");
    // linesLeft multiplies by 1.1, and the division undoes that: a height of 10 with an advance of
    // 13.2 passes 12, which is counted as 13.2 again.
    return linesLeft(std::max(page.textHeight(sample), page.lineAdvance() / 1.1f),
                     page.scaleHeight(), y);
}

qint32 PageLayout::linesLeft(float fontHeight, float pageHeight, float y) const
{
    // The last resort when neither the font nor the main text has a height; it keeps the division
    // below from meeting a zero.
    float pitch = 11;
    if (fontHeight > 0)
        pitch = fontHeight * 1.1f;
    else if (out_.state().MainLineHeight > 0)
        pitch = out_.state().MainLineHeight;
    const float room = pageHeight - page_.PageBottomMargin - y;
    // With a page height of 800, a margin of 50, the pen at 680 and a pitch of 11, the 70 units
    // left hold 6 lines. A pen just past the margin gives -1, not 0.
    return qint32(std::floor(double(room / pitch)));
}

QString FixCommaSpace(const QString& text)
{
    static const QString doubled = QStringLiteral(", , ");
    if (!text.contains(doubled))
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    for (;;) {
        const qsizetype found = text.indexOf(doubled, at);
        if (found < 0)
            break;
        result += QStringView(text).mid(at, found - at);
        result += u", ";
        // The search goes on behind the match and does not look again at what was written: "a, , ,
        // b" becomes "a, , b".
        at = found + doubled.size();
    }
    result += QStringView(text).mid(at);
    return result;
}

float TabStopAfter(int tabMode, float lineStart, float x, float blankWidth)
{
    if (tabMode == 0)
        return x;
    const float step = 7 * blankWidth;
    // Without a positive step the loop below would not come to an end.
    if (step <= 0)
        return x;
    // The stop must lie more than one blank past the pen. In mode 1, from 0 with a blank of 2, the
    // stops are 14 apart: at x 27 the limit is 29, so 28 is passed over and 42 returned.
    float limit = x + blankWidth;
    if (tabMode == 2)
        limit = limit * 2.4f / 2.1582738f;
    float stop = lineStart;
    while (stop <= limit)
        stop += step;
    return stop;
}

qsizetype LongLineBreak(AttPrimitives& out, const QString& text, float width)
{
    // 0 means that no break is needed, but it also comes back when not even the first character
    // fits.
    if (out.AttGetTextWidthToLF(text) <= width)
        return 0;
    // Widths grow with the length, so the longest fitting part is found by halving.
    qsizetype low = 0; // fits (the empty part)
    qsizetype high = text.size();
    // low fits and high counts as too wide throughout. With 10 letters of which 6 fit, the tries
    // are 5, 7 and 6, and 6 is returned.
    while (high - low > 1) {
        const qsizetype mid = low + (high - low) / 2;
        if (out.AttGetTextWidth(text.left(mid)) < width)
            low = mid;
        else
            high = mid;
    }
    return low;
}

} // namespace rw
