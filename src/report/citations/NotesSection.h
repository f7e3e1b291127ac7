// The Notes section: every note the report lists, in number order, each with its number, its
// text, the sources cited in it and the items that refer to it.
//
// ReportNotes runs in both passes of the citation walk. In the numbering pass it prints nothing
// and walks the numbered notes it has not walked yet, so that the sources cited only in notes
// are numbered and the notes recorded as their referrers; in the writing pass it writes the
// section to the page, when any note is listed.
#pragma once

#include "report/layout/SectionHeadings.h"

#include <QtGlobal>

namespace rw {

struct CitationContext;
class CitationPage;
class CitingItemsAhead;

// The numbering pass returns the number of notes it walked; the writing pass 0.
// The writing pass takes the citing items of its entries that ahead made, where they hold,
// and prints the section's introductory text under its heading.
qint32 ReportNotes(CitationContext& context, CitationPage* page, CitingItemsAhead* ahead = nullptr,
                   const SectionIntro& intro = {});

} // namespace rw
