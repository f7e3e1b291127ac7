// HtmlIndexPages: the web site's kind of the sections made beside the walk (SectionsBeside.h).
// Each index section is made on a page maker of the site of its own, its page begun and closed
// there, and written by its helper into an unnamed file of the site's folder; the page is listed
// and given its name in the walk's turn, so that the site's pages and its list of files are those
// of one thread and neither memory nor the walk's thread carries the page's bytes. (Where no
// unnamed file can be made, its pieces go to the walk and are written there.) The link tables of
// the site are filled before the first helper starts and only read after. (The index pages link to
// entries, places, paths, charts and sections; never to a source or note, whose numbers the
// narratives give as they cite them.) A page begun on the site by a helper that then failed is
// ended empty, and the section written again in turn empties it once more.
#pragma once

#include "report/run/SectionsBeside.h"

#include <memory>

namespace rw {

struct ReportRunState;

// The kind of a site run; fills the site's link tables.
std::unique_ptr<SectionsBeside::Kind> HtmlSectionsKind(ReportRunState& state);

} // namespace rw
