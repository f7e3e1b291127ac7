// Page breaks: the foot of the page that ends, the heading of the page that begins.
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/Strings.h"
#include "output/AttPrimitives.h"
#include "report/layout/LayoutGuard.h"
#include "report/layout/PageLayout.h"
#include "report/options/ReportOptions.h"

#include <cmath>
#include <utility>

namespace rw {

namespace {

struct FontStyle {
    bool italic, bold, underline;
};

FontStyle StyleOf(AttPrimitives& out)
{
    return {out.AttGetFontItalic(), out.AttGetFontBold(), out.AttGetFontUnderline()};
}

void PlainStyle(AttPrimitives& out)
{
    out.AttSetFontItalic(false);
    out.AttSetFontBold(false);
    out.AttSetFontUnderline(false);
}

void Restore(AttPrimitives& out, const FontStyle& style)
{
    out.AttSetFontBold(style.bold);
    out.AttSetFontItalic(style.italic);
    out.AttSetFontUnderline(style.underline);
}

} // namespace

void PageLayout::printAt(float y, const QString& text)
{
    out_.AttSetCurrentY(y);
    PrintCentre(text);
}

void PageLayout::resetMargins()
{
    if (hooks_.setMargins)
        hooks_.setMargins();
    out_.AttSetCurrentY(page_.PageTopMargin);
}

// The number, Roman number and footnote at the foot of the page being ended. blankBreak: the
// break that DoBlankNewpage makes, which counts pages without the volume rules.
void PageLayout::endPageFoot(qint32 page, bool blankBreak)
{
    if (deferFeet_) {
        deferFeet_(blankBreak);
        return;
    }
    const ReportOptions& o = options_;
    const float line = float(qint32(out_.AttGetTextHeight(pageWord())));
    const float footerY = out_.AttGetScaleHeight() - page_.PageBottomMargin - line;
    const float footnoteY = out_.AttGetScaleHeight() - page_.PageBottomMargin + line;
    const qint32 inSection = page - page_.SectionStartPage + 1;
    // made only for a page that shows it: most pages do not
    const auto roman = [inSection]() -> QString {
        return QStringLiteral("- ") + ConvertToRoman(inSection, false) + QStringLiteral(" -");
    };
    const bool print = toPage(); // Word numbers its pages itself
    auto footnote = [&] {
        if (print && !o.PageFootnote.isEmpty())
            printAt(footnoteY, o.PageFootnote);
    };

    if (page_.FrontMatterActive) {
        if (page_.ContentsActive && print && !blankBreak)
            printAt(footerY, roman());
        ++page_.UnnumberedPages;
        return;
    }
    if (page_.RomanFooterPending) {
        if (inSection > 1 && print)
            printAt(footerY, roman());
        page_.RomanFooterPending = false;
    }
    const qint32 rightHand = o.SectionsOnRightPages;
    const bool numbered = blankBreak ? !page_.BlankPageOpen && page > 2
                                     : page - page_.VolumePageOffset > 1 + rightHand;
    if (!print || !numbered)
        return;
    if (o.PageNumbers == 1 && page_.SectionNumber > 1 && (blankBreak || !page_.BlankPageOpen)) {
        QString number;
        if (o.PageNumbersBySection != 0)
            number = QString::number(page_.SectionNumber - 1) + u'-' + QString::number(inSection);
        else if (blankBreak || o.SeparateVolumeFiles != 0 || page_.VolumeNumber <= 1)
            number = QString::number(page - page_.UnnumberedPages);
        else
            number = QString::number(page - page_.VolumePageOffset - 1 - rightHand);
        printAt(footerY, pageWord() + u' ' + number);
        footnote();
    } else if (o.PageNumbers == 1 || blankBreak) {
        if (page_.SectionNumber == 1)
            ++page_.UnnumberedPages;
        else if (blankBreak && page_.SectionNumber > 1)
            footnote();
    } else if (page_.SectionNumber > 1 && !page_.BlankPageOpen) {
        footnote();
    }
}

QString PageLayout::PageHeadingText(bool withNickname) const
{
    QString heading = page_.PageHeadingTemplate;
    heading.replace(QStringLiteral("<subject>"),
                    withNickname ? page_.SubjectName : page_.SubjectNameNoNickname);
    heading.replace(QStringLiteral("<lastname>"), page_.SubjectSurname);
    heading.remove(QStringLiteral("<dates>"));
    return heading.trimmed();
}

// A heading text cut to its room with "..." when it is wider: a name of thousands of letters
// shows its start, not the whole name run off the page on every page.
QString PageLayout::headingToFit(const QString& text, float room)
{
    HeadingFit& fit = headingFit_;
    const float size = out_.AttGetFontSize();
    const bool bold = out_.AttGetFontBold();
    const bool italic = out_.AttGetFontItalic();
    const QString& face = out_.state().PDFFontName;
    if (fit.room == room && fit.size == size && fit.bold == bold && fit.italic == italic &&
        fit.face == face && fit.text == text)
        return fit.shown;
    fit = {text, room, size, bold, italic, face, text};
    if (out_.AttGetTextWidth(text) > room) {
        const QString dots = QStringLiteral("...");
        const qsizetype cut = LongLineBreak(out_, text, room - out_.AttGetTextWidth(dots));
        QStringView head = QStringView(text).left(cut);
        while (head.endsWith(u' '))
            head.chop(1);
        fit.shown = head.toString() + dots;
    }
    return fit.shown;
}

void PageLayout::pageHeading(qint32 page)
{
    const ReportOptions& o = options_;
    if (o.PageHeadings != 1 || page_.FrontMatterActive || page_.VolumeBreakActive ||
        page_.RunningSectionTitle.isEmpty())
        return;
    auto subject = [&](bool withNickname) { return PageHeadingText(withNickname); };
    const TextState& s = out_.state();
    const float line = float(out_.AttGetScaleWidth()) - s.PageLeftMargin - s.PageRightMargin;
    out_.AttSetFontItalic(true);
    if (o.AlternateHeadings == 1) {
        if (page % 2 == 0 && page > 3) {
            out_.AttSetCurrentX(s.PageLeftMargin);
            out_.AttActionPrintOut(headingToFit(subject(false), line));
        } else {
            PrintRight(page_.RunningSectionTitle, s.PageRightMargin);
        }
    } else {
        // The subject keeps three blanks' room from the section title on the right.
        const float room = line - out_.AttGetTextWidth(prepare(page_.RunningSectionTitle, false) +
                                                       QStringLiteral("   "));
        const float y = out_.AttGetCurrentY();
        out_.AttSetCurrentX(s.PageLeftMargin);
        out_.AttActionPrintOut(headingToFit(subject(true), room));
        out_.AttSetCurrentY(y);
        PrintRight(page_.RunningSectionTitle, s.PageRightMargin);
    }
    out_.AttActionPrintOut(QString());
}

// The part of an open FRAME box on the page that ends: its top line (on the page it began)
// and both sides, and the bottom line where the box ends. On PDF the pen stands on the
// baseline of the next line: the box takes the ascenders of its first line and the descenders
// of its last one in; on the printer it stands at the top of the next line.
void PageLayout::closeFramePart(bool withBottom)
{
    const TextState& s = out_.state();
    const float left = s.PageLeftMargin + page_.FrameLeftIndent;
    const float top = std::fabs(page_.OpenFrameTop);
    const float right = float(out_.AttGetScaleWidth()) - s.PageRightMargin - page_.FrameRightIndent;
    float bottom = out_.AttGetCurrentY();
    if (toPDF())
        bottom -= 0.6f * out_.AttGetTextHeight(QStringLiteral("Gq"));
    // The drawing primitives measure Y up from the bottom of the page.
    const float height = out_.AttGetScaleHeight();
    if (page_.OpenFrameTop > 0)
        out_.AttActionDrawHorLine(left, height - top, right);
    out_.AttActionDrawVertLine(left, height - top, height - bottom);
    out_.AttActionDrawVertLine(right, height - top, height - bottom);
    if (withBottom)
        out_.AttActionDrawHorLine(left, height - bottom, right);
}

// Where a box begun at the pen has its top; negative: the box goes on from a page before.
float PageLayout::frameTopAtPen() const
{
    const float y = out_.AttGetCurrentY();
    return toPDF() ? y - out_.AttGetTextHeight(QStringLiteral("Gq")) : y;
}

void PageLayout::continueFrame()
{
    page_.OpenFrameTop = -frameTopAtPen();
}

void PageLayout::OpenFrame(float leftIndent, float rightIndent)
{
    page_.FrameLeftIndent = leftIndent;
    page_.FrameRightIndent = rightIndent;
    if (toPage())
        page_.OpenFrameTop = std::max(frameTopAtPen(), 1.0f);
}

void PageLayout::CloseFrame()
{
    if (page_.OpenFrameTop != 0 && toPage()) {
        closeFramePart(true);
        // What follows stands clear of the bottom line, below the last line's descenders.
        if (toPDF())
            out_.AttSetCurrentY(out_.AttGetCurrentY() +
                                0.4f * out_.AttGetTextHeight(QStringLiteral("Gq")));
    }
    page_.OpenFrameTop = 0;
}

// Ends the page with its foot and begins the next; false when no page was ended: the text file
// gets two empty lines, and a page on which nothing stands is kept (in the front matter it is
// counted all the same).
bool PageLayout::turnPage(bool blankBreak)
{
    if (toText()) {
        textFileLine(QString());
        textFileLine(QString());
        return false;
    }
    if (out_.AttGetCurrentY() == 0) {
        if (page_.FrontMatterActive)
            ++page_.UnnumberedPages;
        CheckStop(out_.context());
        return false;
    }
    PlainStyle(out_);
    endPageFoot(out_.AttGetPrinterPage(), blankBreak);
    out_.AttActionNewpage();
    out_.state().PictureBottomY = 0;
    resetMargins();
    return true;
}

// The heading of a list section repeated at the top of its new page.
void PageLayout::continuedHeading()
{
    if (page_.ContinuedHeading.isEmpty())
        return;
    out_.AttSetFontItalic(false);
    out_.AttSetFontBold(true);
    out_.AttSetCurrentX(0);
    breakingPage_ = true; // the heading itself never breaks the page again
    PrintWrap(-page_.ContinuedHeadingIndent / 2, page_.ContinuedHeadingIndent / 2,
              page_.ContinuedHeading, 0);
    breakingPage_ = false;
    out_.AttSetCurrentX(0);
}

void PageLayout::DoNewpage()
{
    GuardLayout(
        out_.context(), "DoNewpage", [] { return QStringList(); },
        [&] {
            if (toWord()) {
                // The document heads and numbers its pages itself.
                const FontStyle style = StyleOf(out_);
                out_.AttActionNewpage();
                continuedHeading();
                Restore(out_, style);
                return;
            }
            if (!toText() && !toPage())
                return;
            const FontStyle style = StyleOf(out_);
            if (page_.OpenFrameTop != 0 && toPage())
                closeFramePart();
            const float size = out_.AttGetFontSize();
            if (hooks_.setMainFontSize)
                hooks_.setMainFontSize();

            if (turnPage(false))
                pageHeading(out_.AttGetPrinterPage());
            continuedHeading();
            tellPageCount();
            if (size > 0)
                out_.AttSetFontSize(size);
            page_.BlankPageOpen = false;
            Restore(out_, style);
            if (page_.OpenFrameTop != 0 && toPage())
                continueFrame();
        });
}

void PageLayout::tellPageCount()
{
    if (!hooks_.showPageCount || !(toPage() || toWord()))
        return;
    const qint32 pages = out_.AttGetPrinterPage() + page_.PagesBeforeVolume;
    if (pages != std::exchange(toldPageCount_, pages))
        hooks_.showPageCount(pages);
}

void PageLayout::DoBlankNewpage()
{
    GuardLayout(
        out_.context(), "DoBlankNewpage", [] { return QStringList(); },
        [&] {
            if (options_.BlankLeftPages == 0) {
                DoNewpage();
                return;
            }
            if (!toText() && !toPage())
                return;
            const float size = out_.AttGetFontSize();
            if (hooks_.setMainFontSize)
                hooks_.setMainFontSize();
            TextState& s = out_.state();
            if (s.PictureWrapWidth > 0)
                s.PageLeftMargin -= s.PictureWrapWidth;
            else
                s.PageRightMargin += s.PictureWrapWidth;
            s.PictureWrapWidth = 0;

            const FontStyle style = StyleOf(out_);
            if (turnPage(true))
                Restore(out_, style);
            if (size > 0)
                out_.AttSetFontSize(size);
            page_.BlankPageOpen = true;
        });
}

void PageLayout::PrintLastPageNumber()
{
    GuardLayout(
        out_.context(), "PrintLastPageNumber", [] { return QStringList(); },
        [&] {
            const qint32 page = out_.AttGetPrinterPage();
            if (!toPage() || page <= 2 || out_.AttGetCurrentY() == 0)
                return;
            const FontStyle style = StyleOf(out_);
            PlainStyle(out_);
            endPageFoot(page, false);
            Restore(out_, style);
        });
}

void PageLayout::PrintRight(const QString& text, float rightMargin)
{
    GuardLayout(
        out_.context(), "PrintRight",
        [&] {
            return QStringList{text, QString::number(rightMargin)};
        },
        [&] {
            const QString line = prepare(text, false);
            out_.AttSetCurrentX(float(out_.AttGetScaleWidth()) - rightMargin -
                                out_.AttGetTextWidth(line));
            out_.AttActionPrintOut(line);
        });
}

} // namespace rw
