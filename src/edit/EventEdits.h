// EventEdits: the event editor's work on the record store, without a window. Loading an event
// (or a new one) into an EventDraft that holds everything the dialog shows, the check of the
// stated numbers of children and marriages, saving the draft into the event's row with its place
// detail, address and place library entry, the change test, and the place completion of the place
// box. The dialog (ui/weave/events/EventEditor.h) mirrors a draft; tests drive the draft directly.
#pragma once

#include "edit/EventLayout.h"
#include "edit/EventTypes.h"
#include "store/Records.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace rw {

struct ProjectState;

class DisplayContext;
class RecordStore;
struct CustomEventTypes;

// The exact birth date (year/month/day, or "BLANK" for none) of the last birth saved while one
// individual's event list is open; the event list owns it, so it never reaches another
// individual's events.
struct PendingBirth {
    Row indi = 0;
    QString date;
};

// What the opener of the editor hands over.
struct EventOpening {
    bool family = false;
    Row owner = 0;       // the individual or family row the event belongs to
    Row event = 0;       // the stored event row; 0 opens a new event
    QString newEventTag; // for a new event: the type to choose ("BIRT"), empty for the first
    const PendingBirth* pendingBirth = nullptr;
};

// Everything the dialog shows and edits, with the working lists of the linked records.
struct EventDraft {
    bool family = false;
    Row owner = 0;
    Row event = 0;      // the stored row, 0 for a new event
    Row eventRowNo = 0; // the row the event has or will have after OK
    QString ownerKey;   // "I12" or "E3", the owner's back reference of the event
    QString frameCaption;

    QStringList typeEntries;
    int typeIndex = 0;
    QString typeEntry() const { return typeEntries.value(typeIndex); }

    QString value;   // Text1(0): the value, or for an adoption the adoptive family's label
    QString type;    // Text1(1)
    QString date;    // Text1(2)
    QString address; // Text1(3): the address, or for a child sealing the sealing family's label
    QString place;   // Text1(4), with "(latitude, longitude)" when it has coordinates
    QString age, wifeAge, agency, cause;
    bool placeHasCoords = false;  // the place box's tag: its text ends with valid coordinates
    bool addressEditable = false; // the address box was unlocked for a simple address
    bool addressComplex = false;  // the address needs the structured dialog (shown as a preview)
    int adoptionIndex = 0;        // "By Both", "By Husband", "By Wife", "Was Not Adopted"
    int happenedIndex = 0;        // "Yes", "No"
    CodedList temples;
    CodedList statuses; // of the ordinance laid out last
    QString storedStatus;

    QString notes, cites, media, placeNotes, placeCites; // row lists of the linked records
    Row addrRow = 0;                                     // the event's address row, 0 for none
    Row placeRow = 0; // the event's place detail row, 0 until it has one
    QString restriction;
    QString ownerBirthDate, wifeBirthDate; // exact days, empty when not known

    bool locked() const { return restriction == u"locked"; }
};

// "New Event/Attribute for NAME", "Edit Event for COUPLE", ... in the language in force.
QString EventFrameCaption(DisplayContext& d, const EventDraft& draft);

// Loads the event (or a new one) of the owner. A stored custom type not yet known is added to the
// custom types so that it can be shown.
EventDraft LoadEventDraft(DisplayContext& d, CustomEventTypes& custom, const EventOpening& opening);

// The event's place detail row, made when it has none yet: the notes and citations of a place
// are linked to it under its own row ("W" and the row) from the first.
Row EnsurePlaceRow(DisplayContext& d, EventDraft& draft);

// The layout of the draft's chosen type; also rebuilds the draft's status list for an ordinance.
EventLayout LayOutDraft(DisplayContext& d, EventDraft& draft);

// The question to ask before a stated number of children or marriages below the recorded count
// is saved, or the message that refuses a number that is not a whole number.
struct CountCheck {
    QString refusal;  // not empty: the value is refused; nothing is saved
    QString question; // not empty: ask (Yes saves, No returns to the value box)
    QString title;
};
CountCheck CheckStatedCount(DisplayContext& d, const EventDraft& draft, const EventLayout& layout);

// The first age of the draft that no GEDCOM reader would take ("999y", "-1y", "<" alone): the
// box (5 the age, 6 the wife's age) and the message; nothing when both are fine or empty. An age
// left as the event stores it is not checked.
struct AgeProblem {
    int box = 5;
    QString message;
};
std::optional<AgeProblem> CheckEventAges(DisplayContext& d, const EventDraft& draft,
                                         const EventLayout& layout);

struct SaveOutcome {
    Row event = 0;        // the saved row
    bool created = false; // a new row
    bool changed = false; // new, or any field differs from the stored one
};
// Writes the draft into the event's row (a new, cleared row for a new event) with its place
// detail, address and place library entry. A new event is not yet in its owner's list of events:
// the opener adds it (AddEventToOwner). A change marks the project changed.
SaveOutcome SaveEventDraft(DisplayContext& d, ProjectState& project, EventDraft& draft,
                           const EventLayout& layout, PendingBirth* pendingBirth);
// Appends the event to the owner's list of events.
void AddEventToOwner(RecordStore& store, bool family, Row owner, Row event);

// True when the two event rows differ in any field that the event editor compares (all but the
// row a held copy belongs to and the display caches that showing the event fills).
bool EventUpdated(const EventRecord& before, const EventRecord& after);

// The place box after a typed change: completed from the place library when the text begins a
// library place (the completed tail selected), else as typed.
struct PlaceBoxState {
    QString text;
    bool hasCoords = false;
    int selectionStart = -1; // -1: no selection
    int selectionLength = 0;
};
PlaceBoxState CompletePlace(DisplayContext& d, const QString& typed);

// The address box of a loaded address: its first lines, or its text without a trailing copy of
// the place; empty when the place begins with it. A complex address's window shows a one-line
// preview of it.
QString AddressBoxText(DisplayContext& d, Row addrRow, const QString& place);

} // namespace rw
