#include "report/run/SectionPages.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/MadeOutput.h"
#include "output/PageTarget.h"
#include "output/TextState.h"
#include "report/layout/PageLayout.h"
#include "report/layout/PageState.h"
#include "report/options/ReportOptions.h"
#include "report/run/PageMetrics.h"
#include "report/run/ReportRunState.h"

#include <QFileInfo>

#include <stdexcept>
#include <tuple>
#include <vector>

namespace rw {

namespace {

// Every field of the layer's state that the layout of an index section reads: all of it but
// the page count and what the charts set before they draw (the fill and width of their boxes).
auto LaidOutBy(const TextState& t)
{
    return std::tie(t.RecordedFontSize, t.HTMLFontSizeText, t.CurrentFontBold, t.CurrentFontItalic,
                    t.CurrentFontUnderline, t.PDFFontName, t.PDFFontSize, t.PDFFontStyle,
                    t.PDFCurrentX, t.PDFCurrentY, t.PDFHyperColourOn, t.ParaIndentText,
                    t.MainLineHeight, t.HalfBlankWidth, t.PageLeftMargin, t.PageRightMargin,
                    t.PDFHyperlinks, t.DashedLineNext, t.PendingInlinePic, t.PictureBottomY,
                    t.PictureWrapWidth, t.NarrativePicWrapOn, t.IndexPicWrapOn, t.LineBufferActive,
                    t.JustifyRightEdge, t.PlateCaptionActive);
}

// What a chart section reads besides: the boxes it draws are filled as the state says.
auto ChartsDrawnBy(const TextState& t)
{
    return std::tie(t.BoxFillColour, t.TreeBoxWidth);
}

// The layer's state after pages made beside: the maker's, on the walk's pages; a section that
// draws no chart leaves the charts' settings as the walk has them.
void TakeLaidOut(TextState& walk, const TextState& made, qint32 page, bool charts)
{
    const QString fill = walk.BoxFillColour;
    const float boxWidth = walk.TreeBoxWidth;
    walk = made;
    walk.PDFPageCount = page;
    if (charts)
        return;
    walk.BoxFillColour = fill;
    walk.TreeBoxWidth = boxWidth;
}

// The page state the layout of a section reads; what only the feet read (the numbering of the
// pages) is the walk's own, and drawn by it.
auto LaidOutBy(const PageState& p)
{
    return std::tie(p.FrontMatterActive, p.ContentsActive, p.VolumeBreakActive, p.SectionNumber,
                    p.BlankPageOpen, p.RunningSectionTitle, p.PageHeadingTemplate, p.SubjectName,
                    p.SubjectNameNoNickname, p.SubjectSurname, p.ContinuedHeading, p.PageTopMargin,
                    p.PageBottomMargin, p.OpenFrameTop, p.FrameLeftIndent, p.FrameRightIndent,
                    p.StyleTokensInText, p.PageBreakHold, p.HangingNumberActive,
                    p.NarrativeSizeReduction, p.PDFRaiseFactor, p.NumberColumnWidth);
}

TakesMadePages* MadePagesOf(const ReportRunState& state)
{
    return dynamic_cast<TakesMadePages*>(state.target.get());
}

// One section laid out on a page maker, drawn on the walk's target at its row.
class PageOutput : public SectionsBeside::Output {
public:
    PageOutput(ReportRunState& state, bool charts)
        : state_(state), maker_(MadePagesOf(state)->pageMaker()), charts_(charts)
    {
        // What the maker keeps beyond the sections' bound waits on disk, beside the output.
        walk().holdAtMost(*maker_, qint64(SectionsBeside::HeldBytes(state)),
                          QFileInfo(state.outputPath).absolutePath());
    }

    OutputTarget& target() override { return *maker_; }

    // Lays out the walk's page break before the section, as the walk will (the page heading
    // drawn under the section's title), and keeps where it leaves the layer and the page as
    // the start the section is made for.
    void attach(PageLayout& layout) override
    {
        layout_ = &layout;
        layout.hooks().setMargins = [this] { SetMargins(state_, layout_->out(), layout_->page()); };
        layout.deferPageFeet([this](bool blankBreak) { deferFoot(blankBreak); });
        PageState& page = layout.page();
        TextState& text = layout.out().state();
        // The body's pages: the front matter has ended by the first index section.
        page.FrontMatterActive = false;
        page.ContentsActive = false;
        page.RomanFooterPending = false;
        if (text.PDFCurrentY == 0)
            text.PDFCurrentY = page.PageTopMargin + 1; // a page with something on it
        // What goes wrong here goes wrong again on the walk's thread, where it is reported.
        const ErrorScope errors(layout.out().context().errorReporter());
        try {
            layout.DoNewpage();
        } catch (...) {
            broken_ = true;
        }
        broken_ = broken_ || errors.errorSince();
        walk().forgetMade(*maker_);
        walk().handOverMaker(*maker_); // the section is made on a helper
        feet_.clear();
        startPage_ = text.PDFPageCount;
        startText_ = text;
        startPageState_ = page;
    }

    // (A continued heading's indent is read only with the heading; the sections that set the
    // heading set it too.)
    bool fits() override
    {
        const PageState& page = state_.pageState;
        const TextState& text = state_.out->state();
        return !broken_ && LaidOutBy(text) == LaidOutBy(startText_) &&
               (!charts_ || ChartsDrawnBy(text) == ChartsDrawnBy(startText_)) &&
               LaidOutBy(page) == LaidOutBy(startPageState_) &&
               (page.ContinuedHeading.isEmpty() ||
                page.ContinuedHeadingIndent == startPageState_.ContinuedHeadingIndent);
    }

    // On the section's helper: the maker's fonts are let go of on the thread that made them;
    // the walk draws only what it kept.
    void end() override
    {
        maker_->endDoc(true);
        if (!walk().keptAll(*maker_))
            throw std::runtime_error("a picture on pages made beside");
    }

    // The pages are drawn whole once the helper is done (finish): nothing comes before.
    void splice(const std::function<bool(MadePiece& piece)>& next) override
    {
        for (MadePiece piece; next(piece);) {
        }
    }

    void finish() override
    {
        AttPrimitives& out = *state_.out;
        const qint32 first = out.state().PDFPageCount;
        const qint32 shift = first - startPage_;
        walk().drawMadePages(*maker_,
                             [&](qsizetype mark) { drawFoot(feet_[size_t(mark)], shift); });
        const TextState& made = layout_->out().state();
        TextState& text = out.state();
        TakeLaidOut(text, made, made.PDFPageCount + shift, charts_);
        // Taken over by the walk as the section leaves it.
        layout_->page().SectionStartPage += shift;
        state_.layout->tellPageCount();
    }

    void undo() override {} // nothing is drawn before finish

private:
    // The foot of a page of the section, as the layer and page stood when the page ended.
    struct Foot {
        bool blankBreak;
        TextState text;
        qint32 sectionNumber;
        qint32 sectionStartPage;
        bool blankPageOpen;
    };

    TakesMadePages& walk() { return *MadePagesOf(state_); }

    void deferFoot(bool blankBreak)
    {
        const PageState& page = layout_->page();
        feet_.push_back({blankBreak, layout_->out().state(), page.SectionNumber,
                         page.SectionStartPage, page.BlankPageOpen});
        walk().markMade(*maker_, qsizetype(feet_.size()) - 1);
    }

    // On the walk's layout, with its page numbers: shift pages after the maker's.
    void drawFoot(const Foot& foot, qint32 shift)
    {
        TextState& text = state_.out->state();
        const qint32 pageNow = text.PDFPageCount;
        TakeLaidOut(text, foot.text, pageNow, false);
        PageState& page = state_.pageState;
        page.SectionNumber = foot.sectionNumber;
        page.SectionStartPage = foot.sectionStartPage + shift;
        page.BlankPageOpen = foot.blankPageOpen;
        state_.layout->PrintPageFoot(pageNow, foot.blankBreak);
    }

    ReportRunState& state_;
    std::unique_ptr<PageTarget> maker_;
    const bool charts_; // a chart section: it draws boxes
    PageLayout* layout_ = nullptr;
    bool broken_ = false; // the page break before the section failed on the maker
    std::vector<Foot> feet_;
    qint32 startPage_ = 0;
    TextState startText_;
    PageState startPageState_;
};

class PageKind : public SectionsBeside::Kind {
public:
    explicit PageKind(ReportRunState& state) : state_(state) {}

    std::unique_ptr<SectionsBeside::Output> make(qsizetype row, PieceSink) override
    {
        return std::make_unique<PageOutput>(state_,
                                            IsChartCode(state_.sections.rows[size_t(row)].DEFAULT));
    }
    float points() override { return state_.out->state().RecordedFontSize; }
    qint64 continues() override { return 0; } // PageOutput::fits compares the whole start

private:
    ReportRunState& state_;
};

} // namespace

bool SectionPagesWanted(const ReportRunState& state)
{
    const ReportOptions& o = state.options;
    // The foot of a page moves the pen by the width of its page number; the page heading of
    // the next page sets it again, and without headings, only pages without feet are alike.
    const bool feet = o.PageNumbers == 1 || !o.PageFootnote.isEmpty();
    return MadePagesOf(state) && o.AlternateHeadings != 1 && o.AlternateBinding != 1 &&
           o.DuplexAdjust != 1 && (o.PageHeadings == 1 || !feet);
}

std::unique_ptr<SectionsBeside::Kind> SectionPagesKind(ReportRunState& state)
{
    return std::make_unique<PageKind>(state);
}

} // namespace rw
