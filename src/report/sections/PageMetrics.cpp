#include "report/sections/PageMetrics.h"

#include "report/sections/ReportRunState.h"

#include <algorithm>
#include <cmath>

namespace rw {

void SetMargins(ReportRunState& state)
{
    const ReportOptions& o = state.options;
    AttPrimitives& out = *state.out;
    const bool points =
        state.request.format == ReportFormat::Pdf || state.request.format == ReportFormat::Docx;
    const float units = points ? 70.0f : 1440.0f;
    const bool binding = o.AlternateBinding == 1;
    const bool odd = out.AttGetPrinterPage() % 2 != 0;
    float top = (binding ? o.BindingTop : o.MarginTop) * units;
    float bottom = (binding ? o.BindingBottom : o.MarginBottom) * units;
    float left = o.MarginLeft * units;
    float right = o.MarginRight * units;
    if (binding) {
        left = (odd ? o.BindingInner : o.BindingOuter) * units;
        right = (odd ? o.BindingOuter : o.BindingInner) * units;
    }
    if (!(bottom >= 0))
        bottom = 0;
    if (state.request.format == ReportFormat::Text) {
        // The text file has no page: its lines start at the left edge.
        left = right = 0;
    } else if (state.request.format == ReportFormat::Docx) {
        // The Word document keeps the margins itself: positions start at its text area.
        left = right = top = bottom = 0;
    }
    out.state().PageLeftMargin = left;
    out.state().PageRightMargin = right;
    state.pageState.PageTopMargin = top;
    state.pageState.PageBottomMargin = bottom;
}

} // namespace rw
