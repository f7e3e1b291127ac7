#include "weave/PinnedLists.h"

#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "store/ChangeMarks.h"
#include "store/CompanionFiles.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

namespace rw {

QString IndividualEntry(DisplayContext& d, Row indi)
{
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
    const qsizetype text = entry.indexOf(QStringLiteral("] - "));
    return text < 0 ? entry.size() : text + 1;
}

} // namespace

int RenamePinnedOf(DisplayContext& d, QStringList& items, Row indi)
{
    const SlotTables& t = d.active();
    if (!t.IndiRecords.holds(indi) || t.IndiRecords[indi].Id.isEmpty())
        return 0;
    const Text& id = t.IndiRecords[indi].Id;
    int changed = 0;
    for (QString& item : items) {
        const qsizetype length = RecordPartLength(item);
        const PinnedRecord record = RecordOfEntry(d.store(), item.left(length));
        QString entry;
        if (record.family &&
            (t.FamRecords[record.row].HusbandId == id || t.FamRecords[record.row].WifeId == id))
            entry = FamilyEntry(d, record.row);
        else if (!record.family && record.row == indi)
            entry = IndividualEntry(d, indi);
        if (entry.isEmpty() || QStringView(item).left(length) == entry)
            continue;
        item.replace(0, length, entry);
        ++changed;
    }
    return changed;
}

QString ToDoTip(const QString& entry)
{
    QString tip = entry;
    const qsizetype at = tip.indexOf(QStringLiteral("] - "));
    if (at >= 0)
        tip.replace(at, 4, QStringLiteral("]\r\n"));
    return tip;
}

int RenamePinnedOf(DisplayContext& d, CompanionLists& lists, ProjectState& project, Row indi)
{
    const int renamed =
        RenamePinnedOf(d, lists.BookmarkItems, indi) + RenamePinnedOf(d, lists.ToDoItems, indi);
    if (renamed > 0)
        markChanged(project);
    return renamed;
}

} // namespace rw
