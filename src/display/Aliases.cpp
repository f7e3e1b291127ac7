/*
 * Keeps alias links mutual when one individual's list changes. Check compares the new list with
 * the old one, adds the current id to the records that came in, takes it out of those that dropped
 * out, and then builds one status message from what was really altered. The records edited are
 * those of the active slot, and the public function runs all this inside Trap.
 */
#include "display/Aliases.h"

#include "display/DisplaySupport_p.h"
#include "display/RecordLabels.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

QStringList Entries(const QString& list)
{
    QStringList entries;
    // The entries are copied into strings of their own because Check blanks them one by one;
    // returning true asks for the next entry.
    ForEachListEntry(list, [&](QStringView entry, int) {
        entries.append(entry.toString());
        return true;
    });
    return entries;
}

bool Lists(QStringView list, QStringView id)
{
    bool found = false;
    // Whole entries are compared, so "I1" is not found in a list that holds just "I12". The walk
    // ends at the first match, which keeps a later entry from overwriting found.
    ForEachListEntry(list, [&](QStringView entry, int) {
        found = entry == id;
        return !found;
    });
    return found;
}

// One row is enough beside the count, since the message names a person only when the count is 1.
struct Counted {
    int count = 0;
    Row last = 0;
};

// One addition and three removals read "added to", the name, then "; 3 complementary associations
// removed". With both counts at zero the text stays empty and Check shows nothing.
QString Message(DisplayContext& d, const Counted& added, const Counted& removed)
{
    const auto name = [&](Row row) { return GetName(d, row, IdMode::Always); };
    QString q;
    if (added.count == 1)
        q = d.GuiStr(QStringLiteral("Complementary association added to ")) + name(added.last);
    else if (added.count > 1)
        q = QString::number(added.count) + u' ' +
            d.GuiStr(QStringLiteral("complementary associations added"));
    if (removed.count > 0 && added.count > 0) {
        if (removed.count == 1)
            q += d.GuiStr(QStringLiteral("; removed from ")) + name(removed.last);
        else
            q += QStringLiteral("; ") + QString::number(removed.count) + u' ' +
                 d.GuiStr(QStringLiteral("complementary associations removed"));
    } else if (removed.count == 1) {
        q = d.GuiStr(QStringLiteral("Complementary association removed from ")) +
            name(removed.last);
    } else if (removed.count > 1) {
        q = QString::number(removed.count) + u' ' +
            d.GuiStr(QStringLiteral("complementary associations removed"));
    }
    return q;
}

void Check(DisplayContext& d, Row current, const QString& newList, const QString& oldList,
           bool report, const AliasHooks& hooks)
{
    SlotTables& t = d.active();
    const QString id = t.IndiRecords[current].Id.toString();
    QStringList added = Entries(newList);
    QStringList removed = Entries(oldList);
    // Ids in both lists cancel out: new B, C against old A, B leaves C to add and A to remove.
    // Blanked entries keep their place and count as row 0 below.
    for (QString& a : added)
        for (QString& r : removed)
            if (a == r)
                a.clear(), r.clear();

    const auto marked = [&](Row row) {
        if (hooks.SetIndiChange)
            hooks.SetIndiChange(row);
    };
    Counted additions;
    for (const QString& entry : added) {
        const Row row = entry.isEmpty() ? 0 : d.store().GetITableInd(entry);
        // A link that is already there is neither written nor counted, so an id entered twice in
        // the new list adds one link and leaves the count right.
        if (row == 0 || Lists(t.IndiRecords[row].Rare->AliasIds.view(), id))
            continue;
        // The separator goes in front of the id even when the list was empty.
        t.IndiRecords[row].Rare.edit().AliasIds.append(ListSep + id);
        marked(row);
        additions.count++, additions.last = row;
    }
    Counted removals;
    for (const QString& entry : removed) {
        const Row row = entry.isEmpty() ? 0 : d.store().GetITableInd(entry);
        // A record that does not list the current individual is left unmarked, so the change hook
        // runs for real edits alone.
        if (row == 0 || !Lists(t.IndiRecords[row].Rare->AliasIds.view(), id))
            continue;
        t.IndiRecords[row].Rare.edit().AliasIds =
            RemoveFromList(t.IndiRecords[row].Rare->AliasIds.view(), id);
        marked(row);
        removals.count++, removals.last = row;
    }
    // Without report the links have still been changed and marked; just the message is dropped.
    if (!report)
        return;
    const QString q = Message(d, additions, removals);
    if (!q.isEmpty() && hooks.StatusConfirm)
        hooks.StatusConfirm(q + u'.');
}

} // namespace

void CheckComplementaryAliases(DisplayContext& d, Row current, const QString& newList,
                               const QString& oldList, bool report, const AliasHooks& hooks)
{
    Trap(
        d.reporter(), "RTWVGUI", "CheckComplementaryAliases",
        [&] {
            return QStringList{newList, oldList, Arg(report)};
        },
        0,
        [&] {
            Check(d, current, newList, oldList, report, hooks);
            // Check has no result; the zero merely gives Trap a value to pass on.
            return 0;
        });
}

} // namespace rw
