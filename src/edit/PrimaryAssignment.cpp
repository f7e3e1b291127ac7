#include "edit/PrimaryAssignment.h"

#include "edit/EditScope.h"
#include "edit/RecordEdits.h"
#include "store/RefLists.h"

#include <algorithm>

namespace rw {

PrimaryAssignment::PrimaryAssignment(RecordEditing& edits)
    : edits_(edits), scope_(std::make_unique<EditScope>(edits.store())),
      candidates_(AssignMediaCandidates(edits.store()))
{
}

PrimaryAssignment::~PrimaryAssignment() = default;

bool PrimaryAssignment::hasPrimary(Row indi) const
{
    const SlotTables& t = edits_.store().active();
    bool found = false;
    ForEachListedRow(t.IndiRecords[indi].MediaRows.view(), t.MediaRecords.count(),
                     [&](Row m) { found = found || t.MediaRecords[m].Primary == u"Y"; });
    return found;
}

int PrimaryAssignment::assign(int row)
{
    if (row < 1 || row > count() || !scope_->isOpen())
        return 0;
    const AssignEntry chosen = at(row);
    {
        // Told at once, so that the windows behind show the mark while the list is open.
        const CommandScope step(edits_.store(), scope_.get());
        edits_.store().active().MediaRecords[chosen.media].Primary = QStringLiteral("Y");
    }
    // A media record linked to several individuals serves each of them: none of them may then
    // be given a second primary picture.
    std::vector<AssignEntry> kept;
    for (const AssignEntry& entry : candidates_) {
        if (entry.indi == chosen.indi || hasPrimary(entry.indi)) {
            if (std::find(served_.begin(), served_.end(), entry.indi) == served_.end())
                served_.push_back(entry.indi);
        } else {
            kept.push_back(entry);
        }
    }
    candidates_ = std::move(kept);
    if (candidates_.empty())
        return 0;
    if (row > count())
        return count();
    return row == 1 ? 1 : row - 1;
}

void PrimaryAssignment::accept()
{
    if (!scope_->isOpen())
        return;
    for (Row indi : served_)
        edits_.SetIndiChange(indi);
    scope_->commit();
}

void PrimaryAssignment::cancel()
{
    if (scope_->isOpen())
        scope_->rollback();
    served_.clear();
}

} // namespace rw
