/*
 * Edits string lists whose entries carry their record only as text, so work on a record parses the
 * entry again. The plain overloads change a list alone; those that take a ProjectState call them
 * and mark the project after a real change. After an edit, FollowEditInPinned looks up the record
 * behind each entry and rewrites the part in front of a to-do's text. Positions passed in and out
 * count from 1, with 0 for none.
 */
#include "weave/PinnedLists.h"

#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "edit/EditNotice.h"
#include "store/ChangeMarks.h"
#include "store/CompanionFiles.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <functional>

namespace rw {

QString IndividualEntry(DisplayContext& d, Row indi)
{
    // Row 0 gives an empty entry, which AppendPinned then refuses, so a missing record is never
    // pinned.
    return indi > 0 ? GetName(d, indi, IdMode::Always) : QString();
}

QString FamilyEntry(DisplayContext& d, Row fam)
{
    return fam > 0 ? GetFamName(d, fam, IdMode::Always) : QString();
}

QString ToDoEntry(const QString& recordEntry, const QString& text)
{
    return text.isEmpty() ? recordEntry : recordEntry + QStringLiteral(" - ") + text;
}

bool AppendPinned(QStringList& items, const QString& entry)
{
    if (entry.isEmpty() || items.contains(entry))
        return false;
    items.append(entry);
    return true;
}

bool AppendToDo(QStringList& toDos, ProjectState& project, const QString& entry)
{
    return AppendPinned(toDos, project, entry);
}

int PinnedPosition(const QStringList& items, const QString& text)
{
    // indexOf answers -1 for a miss, which the added 1 turns into 0.
    return int(items.indexOf(text)) + 1;
}

bool RemovePinned(QStringList& items, int position)
{
    if (position < 1 || position > items.size())
        return false;
    items.removeAt(position - 1);
    return true;
}

int MovePinned(QStringList& items, int position, int delta)
{
    // Both ends are checked before the swap: position 1 with delta -1 gives target 0, so the list
    // stays as it is and 0 comes back.
    const int target = position + delta;
    if (position < 1 || position > items.size() || target < 1 || target > items.size())
        return 0;
    items.swapItemsAt(position - 1, target - 1);
    return target;
}

bool AppendPinned(QStringList& items, ProjectState& project, const QString& entry)
{
    if (!AppendPinned(items, entry))
        return false;
    markChanged(project);
    return true;
}

bool RemovePinned(QStringList& items, ProjectState& project, int position)
{
    if (!RemovePinned(items, position))
        return false;
    markChanged(project);
    return true;
}

int MovePinned(QStringList& items, ProjectState& project, int position, int delta)
{
    const int moved = MovePinned(items, position, delta);
    if (moved)
        markChanged(project);
    return moved;
}

PinnedRecord RecordOfEntry(const RecordStore& store, const QString& entry)
{
    const QString id = IDPart(entry);
    if (id.isEmpty())
        return {};
    // A plus sign can also stand in an individual's name, so an entry whose identifier matches no
    // family still goes on to the individuals.
    if (entry.contains(u'+')) {
        if (const Row fam = store.GetFTableInd(id); fam > 0)
            return {true, fam};
    }
    return {false, store.GetITableInd(id)};
}

namespace {

// The part of an entry that names its record: a to-do's text begins after "] - ".
qsizetype RecordPartLength(const QString& entry)
{
    // In "Anna Berg [I12] - see [F3]" the mark is found at 14, so the length is 15 and covers
    // "Anna Berg [I12]". A bare entry has no mark and counts whole.
    const qsizetype text = entry.indexOf(QStringLiteral("] - "));
    return text < 0 ? entry.size() : text + 1;
}

} // namespace

int RemovePinnedOfRecord(QStringList& items, QStringView id)
{
    // With both brackets in the pattern, I1 does not match an entry that ends in "[I12]".
    const QString named = u'[' + id.toString() + u']';
    return int(items.removeIf([&named](const QString& item) {
        return QStringView(item).left(RecordPartLength(item)).endsWith(named);
    }));
}

namespace {

// Each entry of a record that concerned() names takes the record's present entry; a to-do keeps
// its text. The number of entries changed.
int RefreshEntries(DisplayContext& d, QStringList& items,
                   const std::function<bool(const PinnedRecord&)>& concerned)
{
    const SlotTables& t = d.active();
    int changed = 0;
    for (QString& item : items) {
        const qsizetype length = RecordPartLength(item);
        const PinnedRecord record = RecordOfEntry(d.store(), item.left(length));
        if (record.row < 1 || !concerned(record))
            continue;
        // A deleted record's entry keeps its last text instead of taking a new one.
        if (record.family ? t.FamRecords[record.row].Deleted : t.IndiRecords[record.row].Deleted)
            continue;
        const QString entry =
            record.family ? FamilyEntry(d, record.row) : IndividualEntry(d, record.row);
        // An entry that already reads right is not counted, so an edit that leaves the names alone
        // does not mark the project changed.
        if (entry.isEmpty() || QStringView(item).left(length) == entry)
            continue;
        item.replace(0, length, entry);
        ++changed;
    }
    return changed;
}

} // namespace

QString ToDoTip(const QString& entry)
{
    QString tip = entry;
    const qsizetype at = tip.indexOf(QStringLiteral("] - "));
    if (at >= 0)
        tip.replace(at, 4, QStringLiteral("]\r\n"));
    return tip;
}

int FollowEditInPinned(DisplayContext& d, CompanionLists& lists, ProjectState& project,
                       const EditNotice& notice)
{
    if (notice.individuals.empty() && notice.families.empty())
        return 0;
    const SlotTables& t = d.active();
    const RecordStore& store = d.store();
    // A family's entry is built from its partners' names, so an edited partner makes it out of
    // date even when the family record itself was not edited.
    const auto partnerEdited = [&](const Text& id) {
        return !id.isEmpty() && notice.holdsIndividual(store.GetITableInd(id.view()));
    };
    const auto concerned = [&](const PinnedRecord& record) {
        if (!record.family)
            return notice.holdsIndividual(record.row);
        const FamRecord& family = t.FamRecords[record.row];
        return notice.holdsFamily(record.row) || partnerEdited(family.HusbandId) ||
               partnerEdited(family.WifeId);
    };
    const int refreshed = RefreshEntries(d, lists.BookmarkItems, concerned) +
                          RefreshEntries(d, lists.ToDoItems, concerned);
    if (refreshed > 0)
        markChanged(project);
    return refreshed;
}

} // namespace rw
