// EventList: the event list dialog's work, without a window. It holds the owner's list of event
// rows while the dialog is open: events are added, removed, moved and sorted in the list, and
// only apply() stores it into the owner, freeing the events that were listed at opening and are
// listed no more (their links to places, notes, citations and media released first). The
// records themselves change at once, through the event editor; the dialog's edit scope undoes
// all of it on Cancel.
#pragma once

#include "store/Records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

struct ProjectState;

class DisplayContext;

// One row of the event grid.
struct EventGridRow {
    Row event = 0;
    QString description; // the event as the grids name it
    QString date;        // as the user reads it
    QString place;       // with its coordinates
    QString value;       // the event's value (individuals' lists only)
    bool notes = false, cites = false, media = false;
};

// The sort columns of the grid's headings.
enum class EventSort { Description, Date, Place, Value };

class EventList {
public:
    EventList(DisplayContext& d, bool family, Row owner);

    bool family() const { return family_; }
    Row owner() const { return owner_; }
    const std::vector<Row>& rows() const { return rows_; }

    // The grid, one row per listed event; fills the events' display caches on the way.
    std::vector<EventGridRow> grid();

    // The tags of the four principal-event buttons, in their order.
    QStringList principalTags() const;
    // "Add All" is offered while none of the principal events is listed.
    bool addAllEnabled() const;

    void add(Row event);
    // Takes the entry at index (from 0) out of the list; false when there is none.
    bool remove(int index);
    // Moves the entry at index one place up (delta -1) or down (+1); false when it cannot move.
    bool move(int index, int delta);
    // Sorts by a column; ties keep their order. The date sort is chronological (the events'
    // own date order), the others compare texts.
    void sortBy(EventSort column);

    // Stores the list into the owner; the events listed at opening and no longer listed are
    // freed. True when the owner's events changed: the list, or any listed event's record.
    bool apply();

private:
    QString listText() const;
    void freeEvent(Row event);

    DisplayContext& d_;
    bool family_;
    Row owner_;
    std::vector<Row> rows_;
    std::vector<Row> atOpen_;
    std::vector<EventRecord> recordsAtOpen_;
    std::vector<Row> added_;
};

} // namespace rw

namespace rw {

// Quick entry of the four principal events of an owner: what one frame holds.
struct QuickEventFields {
    QString date;
    QString place; // may end in "(latitude, longitude)"
    QString cause; // the death's frame of an individual only
    bool filled() const { return !date.isEmpty() || !place.isEmpty() || !cause.isEmpty(); }
};
// Makes one event of the owner for each filled frame, in frame order, with the tags of
// EventList::principalTags(): a cleared row with the tag, the date as typed, the place detail
// (coordinates at the end of the place taken into their own fields) and its library use, and
// the death's cause. The new rows, to be added to the owner's list.
std::vector<Row> SaveQuickEvents(DisplayContext& d, ProjectState& project, bool family, Row owner,
                                 const std::vector<QuickEventFields>& frames);

} // namespace rw
