// PageMetrics: the margins of the current page from the report's options, in the units of the
// output target (1/70 inch on PDF, twips on the printer and the text file). With the binding
// layout the inner and outer margins change sides between odd and even pages, and the duplex
// adjustment shifts odd and even pages apart, so the margins are set afresh for every page.
#pragma once

#include <QtGlobal>

namespace rw {

class AttPrimitives;
struct ReportOptions;
struct ReportRunState;
struct PageState;
struct TextState;

// The page of the selected printer, which a PDF whose paper follows the printer's carries over:
// its height and printable height in twips, and the unprintable strip above the printable area
// in inches.
struct PrinterPageMetrics {
    bool available = false; // a printer's page size could be read
    float height = 0;
    float scaleHeight = 0;
    float topOffset = 0;
};

// What the margins of one page are computed from, besides the options.
struct MarginInputs {
    enum class Target { Pdf, Word, Page }; // Page: the printer, the HTML folder, the text file
    Target target = Target::Page;
    qint32 page = 1;      // the page's number: odd pages are right-hand pages
    float pageHeight = 0; // the page's height, target units
    float textHeight = 0; // the height of a line of the report font ("P"), target units
    float lineHeight = 0; // the advance of one printed line; 0 before it is measured
    float vertAdjust = 0; // the PDF writer's offset of text from its position
    PrinterPageMetrics printer;
};

struct PageMargins {
    float top = 0, left = 0, right = 0, bottom = 0;
};

// The margins of the page; the bottom margin holds the room for the page footnote. Word keeps
// its margins in the document: its margins come out 0.
PageMargins ComputeMargins(const ReportOptions& options, const MarginInputs& in);

// The margins made those of the current page; a picture's narrowing of the text column ends.
void ApplyMargins(const PageMargins& margins, TextState& text, PageState& page);

void SetMargins(ReportRunState& state);
// The same for a layer and page state of the run's other than its own (a section laid out on
// a helper).
void SetMargins(const ReportRunState& state, AttPrimitives& out, PageState& page);

} // namespace rw
