#include "report/run/PageMetrics.h"

#include "output/Paper.h"
#include "report/run/ReportRunState.h"

#include <cmath>

namespace rw {

namespace {

// The top and bottom margins of a PDF page, whose paper follows the printer's when the options
// say so and a printer could be read: the printer's unprintable strips are kept off the page.
void PdfTopAndBottom(const ReportOptions& o, const MarginInputs& in, float top, float bottom,
                     PageMargins& m)
{
    constexpr float units = 70;
    const PrinterPageMetrics& printer = in.printer;
    if (PaperOfCode(o.PaperSize) != Paper::Printers || !printer.available || printer.height <= 0) {
        m.top = top * units;
        m.bottom = bottom * units;
        return;
    }
    m.bottom =
        bottom * units + (printer.height - printer.scaleHeight) * in.pageHeight / printer.height;
    m.top = (top + printer.topOffset) * units;
}

} // namespace

PageMargins ComputeMargins(const ReportOptions& o, const MarginInputs& in)
{
    PageMargins m;
    if (in.target == MarginInputs::Target::Word)
        return m;
    const bool pdf = in.target == MarginInputs::Target::Pdf;
    const float units = pdf ? 70.0f : 1440.0f;
    const bool binding = o.AlternateBinding == 1;
    const bool odd = in.page % 2 != 0;
    const float top = binding ? o.BindingTop : o.MarginTop;
    const float bottom = binding ? o.BindingBottom : o.MarginBottom;
    if (pdf) {
        PdfTopAndBottom(o, in, top, bottom, m);
    } else {
        m.top = top * units;
        m.bottom = bottom * units;
    }
    if (binding) {
        m.left = (odd ? o.BindingInner : o.BindingOuter) * units;
        m.right = (odd ? o.BindingOuter : o.BindingInner) * units;
    } else {
        m.left = o.MarginLeft * units;
        m.right = o.MarginRight * units;
    }
    // A duplex printer that shifts one side of the sheet: the other side is moved to match.
    if (o.DuplexAdjust == 1) {
        m.top += (odd ? o.DuplexOddTop : o.DuplexEvenTop) * units;
        m.bottom += (odd ? o.DuplexOddBottom : o.DuplexEvenBottom) * units;
    }
    if (pdf) {
        m.top += in.vertAdjust;
        m.bottom -= in.vertAdjust;
    }
    if (!(m.bottom >= 0))
        m.bottom = 0;
    // The footnote stands under the page number, inside the bottom margin: room for both.
    if (!o.PageFootnote.isEmpty())
        m.bottom += 2 * (in.lineHeight > 0 ? in.lineHeight : float(qint32(in.textHeight)));
    return m;
}

void ApplyMargins(const PageMargins& margins, TextState& text, PageState& page)
{
    text.PageLeftMargin = margins.left;
    text.PageRightMargin = margins.right;
    text.PictureWrapWidth = 0;
    page.PageTopMargin = margins.top;
    page.PageBottomMargin = margins.bottom;
}

void SetMargins(ReportRunState& state)
{
    SetMargins(state, *state.out, state.pageState);
}

void SetMargins(const ReportRunState& state, AttPrimitives& out, PageState& page)
{
    MarginInputs in;
    switch (state.request.format) {
    case ReportFormat::Pdf:
        in.target = MarginInputs::Target::Pdf;
        break;
    case ReportFormat::Docx:
        in.target = MarginInputs::Target::Word;
        break;
    default:
        break;
    }
    if (in.target != MarginInputs::Target::Word) {
        in.page = out.AttGetPrinterPage();
        in.pageHeight = out.AttGetScaleHeight();
        in.textHeight = out.AttGetTextHeight(QStringLiteral("P"));
        in.lineHeight = out.state().MainLineHeight;
        in.vertAdjust = out.target().PDF_VertAdjust();
        in.printer = state.request.printer;
    }
    PageMargins margins = ComputeMargins(state.options, in);
    if (state.request.format == ReportFormat::Text) {
        // The text file has no page: its lines start at the left edge.
        margins.left = margins.right = 0;
    }
    ApplyMargins(margins, out.state(), page);
}

} // namespace rw
