// The list of the items that cite a source or a note, printed at the end of its entry in the
// Sources or Notes section: persons and families first, then notes, sources, pictures of the
// media, photographs and documents pages, and places of rest, each group in the order of first
// citation, an item cited again marked "(twice)" or "(3 times)".
#pragma once

#include <QChar>
#include <QString>

namespace rw {

struct CitationContext;

// list: the referrer keys of the source or note (CitationMark::referrers); kind: 'S' for a
// source's list, 'N' for a note's, whose own kind is not listed. The finished list ends with a
// full stop; empty when nothing is listed or the run is cancelled.
QString DescribeRefered(CitationContext& context, const QString& list, QChar kind);

} // namespace rw
