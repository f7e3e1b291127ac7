// HtmlTreePages: the family trees of an HTML site: "tree0.htm" (the section's page, with the
// list of the trees, which the Family Trees section writes) and one page "tree<n>.htm" per
// report tree, each laid out from the run's tree set into the cells of the page writer.
#pragma once

#include "output/html/TreePage.h"

#include <QtGlobal>

namespace rw {

struct ReportRunState;
class LetterTest;

// The cells of tree n's page: who stands in each box and every text the box shows, as HTML.
TreeCells HTMLPrepareTree(ReportRunState& state, qint32 n);
// The same with the letter classes of the run's locale, made once for all the pages.
TreeCells HTMLPrepareTree(ReportRunState& state, const LetterTest& letters, qint32 n);

// The title of tree n's page (HTML): its number and the couple, or the first child's family.
QString HtmlTreeTitle(ReportRunState& state, qint32 n);

// Ends the section's own page and writes the page of every report tree.
void WriteHtmlTreePages(ReportRunState& state);

} // namespace rw
