// The margins of a page: single-sided and binding layouts by page side, the duplex adjustment,
// the PDF writer's vertical adjustment, the printer's unprintable strips carried over to a PDF,
// the room for the page footnote, and the end of a picture's narrowing at a new margin.
#include "report/run/PageMetrics.h"
#include "output/TextState.h"
#include "report/layout/PageState.h"
#include "report/options/ReportOptions.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using Target = MarginInputs::Target;

struct MarginCase {
    const char* name;
    void (*options)(ReportOptions&);
    MarginInputs in;
    PageMargins expected;
};

ReportOptions OptionsOf(void (*set)(ReportOptions&))
{
    ReportOptions o;
    o.MarginTop = 0.5f;
    o.MarginBottom = 0;
    o.MarginLeft = 1;
    o.MarginRight = 0.5f;
    o.PaperSize = 1;
    set(o);
    return o;
}

MarginInputs On(Target target, qint32 page, float lineHeight = 0, float vertAdjust = 0,
                float textHeight = 12)
{
    MarginInputs in;
    in.target = target;
    in.page = page;
    in.pageHeight = target == Target::Pdf ? 770 : 15840;
    in.textHeight = textHeight;
    in.lineHeight = lineHeight;
    in.vertAdjust = vertAdjust;
    return in;
}

void Single1Inch(ReportOptions& o)
{
    o.MarginTop = o.MarginBottom = 1;
}

void Binding(ReportOptions& o)
{
    o.AlternateBinding = 1;
    o.BindingTop = 0.5f;
    o.BindingBottom = 0.25f;
    o.BindingInner = 1.25f;
    o.BindingOuter = 0.75f;
}

// "Right Side" 0.1 inch: the odd (right-hand) pages' bottom and the even pages' top.
void DuplexRightSide(ReportOptions& o)
{
    o.DuplexAdjust = 1;
    o.DuplexEvenTop = 0.1f;
    o.DuplexOddBottom = 0.1f;
}

void DuplexOff(ReportOptions& o)
{
    DuplexRightSide(o);
    o.DuplexAdjust = 0;
}

void Footnote(ReportOptions& o)
{
    o.PageFootnote = QStringLiteral("Printed for the family");
}

void FootnoteNegativeBottom(ReportOptions& o)
{
    Footnote(o);
    o.MarginBottom = -1;
}

void Nothing(ReportOptions&) {}

TEST(PageMetrics, MarginsFollowTheOptionsThePageSideAndTheTarget)
{
    const MarginCase cases[] = {
        // The built-in writer's text stands a line from its position: 70 + 12 and 70 - 12.
        {"pdf single-sided, writer offset",
         Single1Inch,
         On(Target::Pdf, 1, 12, 12),
         {82, 70, 35, 58}},
        {"pdf single-sided, painter", Single1Inch, On(Target::Pdf, 1, 12, 0), {70, 70, 35, 70}},
        {"pdf offset never makes the bottom negative",
         Nothing,
         On(Target::Pdf, 2, 12, 12),
         {47, 70, 35, 0}},
        {"printer binding, odd page", Binding, On(Target::Page, 3), {720, 1800, 1080, 360}},
        {"printer binding, even page", Binding, On(Target::Page, 4), {720, 1080, 1800, 360}},
        {"pdf binding, even page", Binding, On(Target::Pdf, 2), {35, 52.5f, 87.5f, 17.5f}},
        {"duplex right side, odd page",
         DuplexRightSide,
         On(Target::Page, 3),
         {720, 1440, 720, 144}},
        {"duplex right side, even page", DuplexRightSide, On(Target::Page, 4), {864, 1440, 720, 0}},
        {"duplex on pdf, even page", DuplexRightSide, On(Target::Pdf, 2), {42, 70, 35, 0}},
        {"duplex adjustment off", DuplexOff, On(Target::Page, 4), {720, 1440, 720, 0}},
        // Two text heights before the line height is measured, two line heights after.
        {"footnote before the line is measured",
         Footnote,
         On(Target::Page, 1, 0, 0, 240.7f),
         {720, 1440, 720, 480}},
        {"footnote after", Footnote, On(Target::Page, 1, 276), {720, 1440, 720, 552}},
        {"footnote on pdf", Footnote, On(Target::Pdf, 1, 12, 12), {47, 70, 35, 24}},
        {"footnote over a negative bottom",
         FootnoteNegativeBottom,
         On(Target::Page, 1, 276),
         {720, 1440, 720, 552}},
        {"word keeps its own margins", Footnote, On(Target::Word, 3, 12), {0, 0, 0, 0}},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PageMargins m = ComputeMargins(OptionsOf(c.options), c.in);
        EXPECT_FLOAT_EQ(m.top, c.expected.top);
        EXPECT_FLOAT_EQ(m.left, c.expected.left);
        EXPECT_FLOAT_EQ(m.right, c.expected.right);
        EXPECT_FLOAT_EQ(m.bottom, c.expected.bottom);
    }
}

// A PDF whose paper is the selected printer's keeps the printer's unprintable strips: the top
// one above the top margin, the whole unprintable height (in the PDF's units) below the text.
TEST(PageMetrics, APdfOnThePrintersPaperKeepsClearOfItsUnprintableStrips)
{
    ReportOptions o = OptionsOf(Single1Inch);
    o.PaperSize = 0;
    MarginInputs in = On(Target::Pdf, 1, 12, 12);
    in.printer = {true, 15840, 15120, 0.25f};
    const PageMargins m = ComputeMargins(o, in);
    EXPECT_FLOAT_EQ(m.top, (1 + 0.25f) * 70 + 12);
    EXPECT_FLOAT_EQ(m.bottom, 70 + 720.0f * 770 / 15840 - 12);

    // Without a printer read, or on a paper of its own, the PDF has no such strips.
    for (bool available : {false, true}) {
        in.printer.available = available;
        o.PaperSize = available ? 2 : 0;
        const PageMargins own = ComputeMargins(o, in);
        EXPECT_FLOAT_EQ(own.top, 82);
        EXPECT_FLOAT_EQ(own.bottom, 58);
    }
}

TEST(PageMetrics, NewMarginsEndAPicturesNarrowingOfTheColumn)
{
    TextState text;
    PageState page;
    text.PageLeftMargin = 70 + 150; // a picture beside the text took 150 on the left
    text.PictureWrapWidth = 150;
    ApplyMargins({47, 70, 35, 24}, text, page);
    EXPECT_FLOAT_EQ(text.PageLeftMargin, 70);
    EXPECT_FLOAT_EQ(text.PageRightMargin, 35);
    EXPECT_FLOAT_EQ(text.PictureWrapWidth, 0);
    EXPECT_FLOAT_EQ(page.PageTopMargin, 47);
    EXPECT_FLOAT_EQ(page.PageBottomMargin, 24);
}

} // namespace
} // namespace rw
