/*
 * Rates a match by rendering the incoming record from slot 1 and the project record from slot 0
 * and comparing the texts. sameData stops at the whole text, while impactOf goes on to the aligned
 * lines when the texts differ. SetProjectImpact stores the result in the match row's ShownScore
 * and leaves Score alone.
 */
#include "merge/ProjectImpact.h"

#include "display/DisplayContext.h"
#include "store/RecordStore.h"

namespace rw {

// comparison_ is built from equivalence_ and display_, so it has to stay declared after them in
// the class.
ImpactAssessor::ImpactAssessor(RecordStore& store, const MergeData& data)
    : store_(store), data_(const_cast<MergeData&>(data)),
      display_(std::make_unique<DisplayContext>(store)), renderer_(store),
      equivalence_(store.slot(1), store.slot(0), data), comparison_(equivalence_, *display_)
{
}

ImpactAssessor::~ImpactAssessor() = default;

void ImpactAssessor::SetProjectImpact(MergeKind kind, Row incomingRow, Row projectRow)
{
    MatchRow& row = data_.tables.row(kind, incomingRow);
    row.ShownScore = row.Score;
    if (row.Score == 95 && projectRow > 0)
        row.ShownScore = impactOf(kind, incomingRow, projectRow);
}

bool ImpactAssessor::sameData(MergeKind kind, Row incomingRow, Row projectRow)
{
    return comparison_.SameGedData(renderer_.render(1, kind, incomingRow),
                                   renderer_.render(0, kind, projectRow));
}

qint16 ImpactAssessor::impactOf(MergeKind kind, Row incomingRow, Row projectRow)
{
    const QString project = renderer_.render(0, kind, projectRow);
    const QString incoming = renderer_.render(1, kind, incomingRow);
    if (comparison_.SameGedData(incoming, project))
        return 100;
    ComparedLines lines = comparison_.CompareMergeGEDData(incoming, project, kind);
    while (lines.merge.size() < lines.project.size())
        lines.merge << QString();
    while (lines.project.size() < lines.merge.size())
        lines.project << QString();
    for (qsizetype r = 1; r < lines.merge.size(); ++r) {
        const QString& a = lines.merge[r];
        const QString& b = lines.project[r];
        // A line facing an empty one is no contradiction, whichever side lacks it; the padding
        // above relies on this.
        if (a.isEmpty() || b.isEmpty() || a == b)
            continue;
        const LineTokens x = SplitLine(a);
        const LineTokens y = SplitLine(b);
        // Pointers are compared by the record they stand for: the identifiers may differ as long
        // as EquivRef accepts them.
        if (IsPointerValue(x.rest)) {
            const std::optional<MergeKind> target = PointerTagKind(x.tag);
            if (target && !equivalence_.EquivRef(*target, x.rest, y.rest))
                return 95;
        } else if (x.rest != y.rest) {
            return 95;
        }
    }
    return 97;
}

} // namespace rw
