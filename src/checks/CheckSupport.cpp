#include "checks/CheckSupport_p.h"

#include "dates/CharClasses.h"
#include "display/RecordLabels.h"

namespace rw::checks {

QString JoinCells(const QStringList& cells)
{
    return cells.join(QStringLiteral(" | "));
}

std::optional<qint64> WholeYear(QStringView text)
{
    if (text.isEmpty() || !IsInteger(text))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool TagIn(QStringView tags, QStringView tag)
{
    if (tag.isEmpty() || tag.contains(u' '))
        return false;
    const qsizetype at = tags.indexOf(tag);
    for (qsizetype i = at; i >= 0; i = tags.indexOf(tag, i + 1)) {
        if (i > 0 && tags[i - 1] == u' ' && i + tag.size() < tags.size() &&
            tags[i + tag.size()] == u' ')
            return true;
    }
    return false;
}

Row EventOwnerRow(DisplayContext& d, const EventRecord& event)
{
    const RecordStore& store = d.store();
    return event.IsFamilyEvent ? store.GetFTableInd(event.OwnerId.view())
                               : store.GetITableInd(event.OwnerId.view());
}

QString EventOwnerLabel(DisplayContext& d, const EventRecord& event)
{
    const Row owner = EventOwnerRow(d, event);
    return event.IsFamilyEvent ? GetFamName(d, owner, IdMode::Always)
                               : GetName(d, owner, IdMode::Always);
}

CheckRow EventRow(DisplayContext& d, Row event, const QStringList& cells)
{
    const EventRecord& e = d.active().EventRecords[event];
    CheckRow row;
    row.table = CheckTable::Event;
    row.record = event;
    row.id = e.OwnerId.toString();
    row.owner = EventOwnerRow(d, e);
    row.familyOwner = e.IsFamilyEvent != 0;
    row.text = JoinCells(cells);
    return row;
}

} // namespace rw::checks
