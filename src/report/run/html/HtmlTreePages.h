// HtmlTreePages: the family trees of an HTML site: "tree0.htm" (the section's page, with the
// list of the trees, which the Family Trees section writes) and one page "tree<n>.htm" per
// report tree, each laid out from the run's tree set into the cells of the page writer.
#pragma once

namespace rw {

struct ReportRunState;

// Ends the section's own page and writes the page of every report tree: their boxes are filled
// and their pages written beside the report's next sections (in turn when the run makes its
// pages in turn); the site waits for them when it is finished.
void WriteHtmlTreePages(ReportRunState& state);

} // namespace rw
