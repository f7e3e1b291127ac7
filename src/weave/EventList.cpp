/*
 * Edits a working copy of an owner's event rows and carries the result back in one step. The
 * constructor copies the row numbers and the event records; adding, removing, moving and sorting
 * then change only the row list. apply() compares the list with those copies, frees the events
 * that dropped out, and writes the list text to the owner. SaveQuickEvents stands beside the
 * class: it makes new event records and returns their rows, which still have to be given to add()
 * to be listed.
 */
#include "weave/EventList.h"

#include "display/DateDisplay.h"
#include "display/DisplayContext.h"
#include "display/EventDescriptions.h"
#include "display/EventOrder.h"
#include "display/PlaceLabels.h"
#include "edit/BackRefUpkeep.h"
#include "edit/EventEdits.h"
#include "store/Libraries.h"
#include "store/RecordEdits.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>
#include <utility>

namespace rw {

namespace {

// An owner row the table does not hold reads as an empty list; none is static because a reference
// to it is returned.
const Text& EventsOf(const SlotTables& t, bool family, Row owner)
{
    static const Text none;
    if (family)
        return t.FamRecords.holds(owner) ? t.FamRecords[owner].EventRows : none;
    return t.IndiRecords.holds(owner) ? t.IndiRecords[owner].EventRows : none;
}

} // namespace

EventList::EventList(DisplayContext& d, bool family, Row owner)
    : d_(d), family_(family), owner_(owner)
{
    const SlotTables& t = std::as_const(d).active();
    ForEachListedRow(EventsOf(t, family, owner).view(), t.EventRecords.count(),
                     [&](Row e) { rows_.push_back(e); });
    // atOpen_ and recordsAtOpen_ run in parallel: index i in both is the same event. The records
    // are copied by value, since the ones in the store may be edited while the list is open.
    atOpen_ = rows_;
    for (Row e : rows_)
        recordsAtOpen_.push_back(t.EventRecords[e]);
}

std::vector<EventGridRow> EventList::grid()
{
    std::vector<EventGridRow> out;
    SlotTables& t = d_.active();
    for (Row e : rows_) {
        EventGridRow row;
        row.event = e;
        row.description = GridEventDesc(d_, e);
        EventRecord& event = t.EventRecords[e];
        row.date = CachedEventDate(d_, event);
        if (t.PlaceDetailRecords.holds(event.PlaceRow))
            row.place = PlaceRecWithCoords(d_, event.PlaceRow);
        row.value = family_ ? QString() : event.Rare->Descriptor.toString();
        row.notes = !event.NoteRows.isEmpty();
        row.cites = !event.CiteRows.isEmpty();
        row.media = !event.MediaRows.isEmpty();
        out.push_back(row);
    }
    return out;
}

QStringList EventList::principalTags() const
{
    return family_ ? QStringList{"ENGA", "MARR", "DIV", "ANUL"}
                   : QStringList{"BIRT", "CHR", "DEAT", "BURI"};
}

bool EventList::addAllEnabled() const
{
    // One listed principal event is enough to turn the offer off: an individual with only a BIRT
    // gets false, an empty list true.
    const SlotTables& t = std::as_const(d_).active();
    const QStringList tags = principalTags();
    return std::none_of(rows_.begin(), rows_.end(),
                        [&](Row e) { return tags.contains(t.EventRecords[e].Tag.toString()); });
}

void EventList::add(Row event)
{
    if (event <= 0)
        return;
    rows_.push_back(event);
    // Remembered apart from rows_, so that apply() can free the event if it is removed again.
    added_.push_back(event);
}

bool EventList::remove(int index)
{
    if (index < 0 || index >= int(rows_.size()))
        return false;
    // Only the list entry goes here; the record stays until apply() frees it.
    rows_.erase(rows_.begin() + index);
    return true;
}

bool EventList::move(int index, int delta)
{
    const int to = index + delta;
    // With three rows, index 2 and delta 1 give 3, which is past the end, so nothing moves.
    if (index < 0 || to < 0 || index >= int(rows_.size()) || to >= int(rows_.size()))
        return false;
    std::swap(rows_[size_t(index)], rows_[size_t(to)]);
    return true;
}

void EventList::sortBy(EventSort column)
{
    if (column == EventSort::Date) {
        // The events' own date order, as the panels sort them: by the day, not by the text.
        const QString sorted = SortRTWVEvents(d_, listText());
        std::vector<Row> rows;
        ForEachListedRow(sorted, std::as_const(d_).active().EventRecords.count(),
                         [&](Row e) { rows.push_back(e); });
        // A result of another length would lose or double events, so it is dropped and the present
        // order stays.
        if (rows.size() == rows_.size())
            rows_ = std::move(rows);
        return;
    }
    if (column == EventSort::Value && family_)
        return;
    const SlotTables& t = std::as_const(d_).active();
    auto key = [&](Row e) -> QString {
        const EventRecord& event = t.EventRecords[e];
        switch (column) {
        case EventSort::Description:
            return GridEventDesc(d_, e);
        case EventSort::Place:
            return t.PlaceDetailRecords.holds(event.PlaceRow)
                       ? t.PlaceDetailRecords[event.PlaceRow].Place.toString()
                       : QString();
        default:
            return event.Rare->Descriptor.toString();
        }
    };
    // Each key is made once here rather than at every comparison, and the rows are written back
    // afterwards in sorted order.
    std::vector<std::pair<QString, Row>> keyed;
    for (Row e : rows_)
        keyed.emplace_back(key(e), e);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        rows_[i] = keyed[i].second;
}

QString EventList::listText() const
{
    QString text;
    for (Row e : rows_)
        AppendListEntry(text, e);
    return text;
}

// An event no longer listed goes with its links: the library no longer counts it as a user of
// its place or media, and the records it pointed to no longer name it.
void EventList::freeEvent(Row event)
{
    // The record is emptied last: its place and media rows are needed to find the library entries
    // to release.
    RecordStore& store = d_.store();
    SlotTables& t = store.active();
    EventRecord& e = t.EventRecords[event];
    if (t.PlaceDetailRecords.holds(e.PlaceRow)) {
        const PlaceDetailRecord& p = t.PlaceDetailRecords[e.PlaceRow];
        if (!p.Place.isEmpty())
            RemoveFromPlaceLibrary(
                store, PlaceKey(store, p.Place.view(), p.Latitude.view(), p.Longitude.view()), u"D",
                event);
    }
    ForEachListedRow(e.MediaRows.view(), t.MediaRecords.count(),
                     [&](Row m) { RemoveFromMediaLibrary(store, m, u"D", event); });
    EmptyRecordWithParts(store, e, event);
}

bool EventList::apply()
{
    SlotTables& t = d_.active();
    auto listed = [&](Row e) { return std::find(rows_.begin(), rows_.end(), e) != rows_.end(); };
    // Any added event counts as a change, even one that was removed again. Opened with 4, 7, 9 and
    // now listing 9, 4: row 7 is freed, and 4 and 9 are compared with their copies.
    bool changed = rows_ != atOpen_ || !added_.empty();
    for (size_t i = 0; i < atOpen_.size(); ++i) {
        const Row e = atOpen_[i];
        if (!listed(e))
            freeEvent(e);
        else if (EventUpdated(recordsAtOpen_[i], std::as_const(t).EventRecords[e]))
            changed = true;
    }
    // An event made here and removed again goes as well, so that no event is left without its
    // owner.
    for (Row e : added_)
        if (!listed(e))
            freeEvent(e);
    Text& list = family_ ? t.FamRecords[owner_].EventRows : t.IndiRecords[owner_].EventRows;
    // An equal list is not assigned, so an unchanged list text is left alone.
    if (list.view() != listText())
        list = listText();
    // The married status follows the marriage events as they are listed now.
    if (family_)
        FollowMarriageEvents(d_.store(), owner_);
    return changed;
}

} // namespace rw

namespace rw {

std::vector<Row> SaveQuickEvents(DisplayContext& d, ProjectState& project, bool family, Row owner,
                                 const std::vector<QuickEventFields>& frames)
{
    const QStringList tags = EventList(d, family, owner).principalTags();
    std::vector<Row> made;
    // Frame i goes with tag i; frames past the fourth are ignored.
    for (size_t i = 0; i < frames.size() && i < size_t(tags.size()); ++i) {
        const QuickEventFields& f = frames[i];
        if (!f.filled())
            continue;
        EventDraft draft;
        draft.family = family;
        draft.owner = owner;
        draft.ownerKey = (family ? FamRecord::Letter : IndiRecord::Letter) + QString::number(owner);
        draft.typeEntries = QStringList{u'(' + tags[int(i)] + u')'};
        // Read again for each frame, because the frame before may have added a row: with 10 events
        // the next is row 11.
        draft.eventRowNo = std::as_const(d).active().EventRecords.count() + 1;
        draft.date = f.date;
        draft.place = f.place;
        draft.cause = (family || tags[int(i)] != u"DEAT") ? QString() : f.cause;
        EventLayoutInput in;
        in.family = family;
        in.typeEntry = draft.typeEntry();
        made.push_back(SaveEventDraft(d, project, draft, LayOutEvent(d, in), nullptr).event);
    }
    return made;
}

} // namespace rw
