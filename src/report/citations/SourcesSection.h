// The Sources section: one numbered entry for every source the report lists, in the order of
// the sources' titles (the order of their numbers), each with the source's description, the
// notes attached to it, a sentence pointing to its pictures and the items that cite it.
//
// ReportSources runs in both passes of the citation walk. In the numbering pass it prints
// nothing and walks the listed sources it has not walked yet, so that the notes attached to
// sources are numbered and placed; in the writing pass it writes the section to the page, when
// any source is listed.
#pragma once

#include "report/layout/SectionHeadings.h"

#include <QtGlobal>

namespace rw {

struct CitationContext;
class CitationPage;
class CitingItemsAhead;

// The numbering pass returns the number of sources it walked; the writing pass 0.
// The writing pass takes the citing items of its entries that ahead made, where they hold,
// and prints the section's introductory text under its heading.
qint32 ReportSources(CitationContext& context, CitationPage* page,
                     CitingItemsAhead* ahead = nullptr, const SectionIntro& intro = {});

} // namespace rw
