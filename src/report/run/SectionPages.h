// SectionPages: the PDF's kind of the sections made beside the walk (SectionsBeside.h). Each
// index or chart section is laid out on a page maker of the document's target
// (output/MadeOutput.h TakesMadePages), which measures as the target does and keeps what it
// draws; at the section's row the target draws it, in order, as if the walk had laid the section
// out itself.
//
// What the pages of an index or chart section read of the document: every section begins a
// page (the walk's page break, its page heading drawn), and an index cites entries, places and
// letters by number and by named destination, never by page (a tree its persons and the trees it
// goes on in, likewise), so its content depends on the pages before it only through the page
// numbers of its feet. Those feet are left out by the maker's layout and drawn at the splice by
// the walk's own layout with the document's page numbers, with the layer's state as the maker had
// it at each. A report whose pages differ by their side (headings or margins that alternate,
// duplex shifts), or whose pages have feet and no headings (the pen stays where the page number
// ended), has these sections laid out in turn. The maker begins from the walk's page break as it
// lays it out itself; a section is taken only where the walk stands, at its row, as the maker
// began (every field of the layer's text state but the page count, and the charts' box fill and
// width for a section that draws no chart; the page state that the layout reads), and where the
// maker kept all it drew (no picture, which the target reads once, in order).
#pragma once

#include "report/run/SectionsBeside.h"

#include <memory>

namespace rw {

struct ReportRunState;

// Whether the run's target takes made pages and its pages are alike.
bool SectionPagesWanted(const ReportRunState& state);
std::unique_ptr<SectionsBeside::Kind> SectionPagesKind(ReportRunState& state);

} // namespace rw
