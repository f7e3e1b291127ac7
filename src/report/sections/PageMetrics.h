// PageMetrics: the margins of the current page from the report's options, in the units of the
// output target (1/70 inch on PDF, twips on the printer and the text file). With the binding
// layout the inner and outer margins change sides between odd and even pages, so the margins
// are set afresh for every page.
#pragma once

namespace rw {

struct ReportRunState;

void SetMargins(ReportRunState& state);

} // namespace rw
