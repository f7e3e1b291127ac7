// The list of the items that cite a source or a note, printed at the end of its entry in the
// Sources or Notes section: persons and families first, then notes, sources, pictures of the
// media, photographs and documents pages, and places of rest, each group in the order of first
// citation, an item cited again marked "(twice)" or "(3 times)".
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

struct CitationContext;

// list: the referrer keys of the source or note (CitationMark::referrers); kind: 'S' for a
// source's list, 'N' for a note's, whose own kind is not listed. The finished list ends with a
// full stop; empty when nothing is listed or the run is cancelled.
QString DescribeRefered(CitationContext& context, const QString& list, QChar kind);

// The entries of the Notes (kind 'N') or Sources ('S') section, rows in order: lists(context,
// row) makes an entry's own lists, write(row, lists, citing items) lays it out. The citing items
// are made ahead on helper threads, each over a copy of the writer's sentence context, and
// meanwhile lists() gets a read-only context (CitationContext::readOnly); an entry whose lists
// would change the run stops the helpers, and the entries from it on are made here in turn.
// False when the run is cancelled.
bool WriteSectionEntries(
    CitationContext& context, const std::vector<qint32>& rows, QChar kind,
    const std::function<QString(CitationContext& context, qint32 row)>& lists,
    const std::function<void(qint32 row, const QString& lists, const QString& citing)>& write);

} // namespace rw
