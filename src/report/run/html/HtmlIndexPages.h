// HtmlIndexPages: the web site's kind of the sections made beside the walk (SectionsBeside.h).
// Each index section is made on a page maker of the site of its own, its page begun and closed
// there; its pieces are added to the site in the walk's turn, so that the site's pages and its
// list of files are those of one thread. The link tables of the site are filled before the first
// helper starts and only read after. (The index pages link to entries, places, paths, charts and
// sections; never to a source or note, whose numbers the narratives give as they cite them.) A
// page begun on the site by a helper that then failed is ended empty, and the section written
// again in turn empties it once more.
#pragma once

#include "report/run/SectionsBeside.h"

#include <memory>

namespace rw {

struct ReportRunState;

// The kind of a site run; fills the site's link tables.
std::unique_ptr<SectionsBeside::Kind> HtmlSectionsKind(ReportRunState& state);

} // namespace rw
