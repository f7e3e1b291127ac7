/*
 * Carries an event between the store's tables and an EventDraft, the set of values a dialog edits.
 * LoadEventDraft fills the draft, LayOutDraft works out which boxes its type shows, and
 * CheckStatedCount and CheckEventAges find what to question or refuse. SaveEventDraft writes the
 * draft back, and AddEventToOwner enters a new row in its owner's list. The layout passed to a
 * save must come from the draft as it stands, because a hidden box decides whether a stored field
 * is kept or cleared. Rows are written straight to the active slot with no scope opened here, so
 * undoing them is up to a scope the caller holds.
 */
#include "edit/EventEdits.h"

#include "core/FieldSeparators.h"
#include "display/DisplayContext.h"
#include "display/ExactDates.h"
#include "display/PlaceLabels.h"
#include "display/RecordCounts.h"
#include "display/RecordLabels.h"
#include "display/TextPreviews.h"
#include "display/WebLinks.h"
#include "edit/AgeEntry.h"
#include "edit/BackRefUpkeep.h"
#include "store/ChangeMarks.h"
#include "store/CodedValues.h"
#include "store/Libraries.h"
#include "store/ProjectFiles.h"
#include "store/RecordEdits.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace rw {

namespace {

QStringList EntriesFor(const DisplayContext& d, const CustomEventTypes& custom, bool family)
{
    return family ? FamEventEntries(d, custom) : IndiEventEntries(d, custom);
}

// Looks for the text anywhere in an entry and answers -1 when none holds it. LastEntryHolding
// differs only when several entries match.
int FirstEntryHolding(const QStringList& entries, const QString& text)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].contains(text))
            return i;
    return -1;
}

int LastEntryHolding(const QStringList& entries, const QString& text)
{
    int found = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].contains(text))
            found = i;
    return found;
}

// The entry of a stored event's type; a custom type not known yet is added first.
int StoredTypeIndex(DisplayContext& d, CustomEventTypes& custom, EventDraft& draft,
                    const EventRecord& stored)
{
    const QString tag = stored.Tag;
    // A standard tag is found by its code in parentheses: BIRT is looked for as "(BIRT)". EVEN and
    // ATTR are shared by the custom types, so those need the type name as well.
    if (tag != u"EVEN" && tag != u"ATTR") {
        const QString code = u'(' + tag + u')';
        const int found = FirstEntryHolding(draft.typeEntries, code);
        // An event with an empty tag returns here even when nothing was found, so that no blank
        // entry is added to the list.
        if (found >= 0 || tag.isEmpty())
            return found;
        // A tag the owner's list does not offer (a family's RESI) is offered as it is stored, so
        // that OK keeps it.
        const QStringList other = EntriesFor(d, custom, !draft.family);
        const int there = FirstEntryHolding(other, code);
        // The other kind of owner's entry is borrowed when it has one; failing that, the entry is
        // built from the tag alone, as "RESI (RESI)". Either way it holds the code in parentheses,
        // which a later search relies on.
        draft.typeEntries << (there >= 0 ? other[there] : tag + u' ' + code);
        return int(draft.typeEntries.size()) - 1;
    }
    const QString wanted = stored.Rare->EventType.toString() + QStringLiteral(" (") + tag + u')';
    int found = FirstEntryHolding(draft.typeEntries, wanted);
    if (found < 0) {
        if (draft.family)
            custom.AddFamCustomEvent(stored.Rare->EventType);
        else
            custom.AddIndiCustomEvent(stored.Rare->EventType, tag != u"EVEN");
        // The list is built anew so that the type just added takes its regular place in it; an
        // index found in the old list would no longer hold.
        draft.typeEntries = EntriesFor(d, custom, draft.family);
        found = FirstEntryHolding(draft.typeEntries, wanted);
    }
    return found;
}

} // namespace

QString EventFrameCaption(DisplayContext& d, const EventDraft& draft)
{
    const bool existing = draft.event > 0;
    if (!draft.family)
        return d.GuiStr(existing ? QStringLiteral("Edit Event/Attribute for ")
                                 : QStringLiteral("New Event/Attribute for ")) +
               GetName(d, draft.owner, IdMode::Never);
    return d.GuiStr(existing ? QStringLiteral("Edit Event for ")
                             : QStringLiteral("New Event for ")) +
           GetFamName(d, draft.owner, IdMode::Never);
}

namespace {

void LoadOwner(DisplayContext& d, EventDraft& draft, const EventOpening& opening)
{
    const SlotTables& t = std::as_const(d).active();
    draft.frameCaption = EventFrameCaption(d, draft);
    if (!draft.family) {
        draft.ownerBirthDate = GetDOB(d, draft.owner);
        // A birth date that SaveEventDraft noted goes before the stored one, but only for the same
        // individual. "BLANK" says that the birth now has no exact date, while an empty date says
        // nothing is pending.
        const PendingBirth* pending = opening.pendingBirth;
        if (pending && pending->indi == draft.owner && !pending->date.isEmpty())
            draft.ownerBirthDate = pending->date == u"BLANK" ? QString() : pending->date;
        return;
    }
    if (t.FamRecords.holds(draft.owner)) {
        const FamRecord& fam = t.FamRecords[draft.owner];
        // For a family the owner's birth date is the husband's, and the wife's has a field of its
        // own. Without a family row both stay as they are.
        draft.ownerBirthDate = GetDOB(d, d.store().GetITableInd(fam.HusbandId.view()));
        draft.wifeBirthDate = GetDOB(d, d.store().GetITableInd(fam.WifeId.view()));
    }
}

QString FamilyLabel(DisplayContext& d, const Text& famcId)
{
    if (famcId.isEmpty())
        return {};
    // The id is always part of the label, because SaveEventDraft gets the family back by taking
    // the id out of this text with IDPart.
    return GetFamName(d, d.store().GetFTableInd(famcId.view()), IdMode::Always);
}

// Needs a valid row in draft.event, which LoadEventDraft sees to, and the type entries already
// filled, since the stored type is searched in them.
void LoadStoredEvent(DisplayContext& d, CustomEventTypes& custom, EventDraft& draft)
{
    const SlotTables& t = std::as_const(d).active();
    const EventRecord& s = t.EventRecords[draft.event];
    const int found = StoredTypeIndex(d, custom, draft, s);
    if (found >= 0)
        draft.typeIndex = found;
    draft.type = s.Rare->EventType;
    const QString tag = s.Tag;
    // The two events that name a family borrow a text box for it: a child sealing the address box,
    // an adoption the value box. SaveEventDraft reads them back from the same places.
    if (tag == u"SLGC") {
        draft.address = FamilyLabel(d, s.Rare->FamcId);
    } else if (tag == u"ADOP") {
        draft.value = FamilyLabel(d, s.Rare->FamcId);
        // Index 0 stands for both parents and also for a stored value that is neither HUSB nor
        // WIFE. An adoption that is not asserted becomes 3 whatever the parent, and saving 3 marks
        // it as not happened.
        draft.adoptionIndex = s.Rare->AdoptedBy == u"HUSB"   ? 1
                              : s.Rare->AdoptedBy == u"WIFE" ? 2
                                                             : 0;
        if (!s.Asserted)
            draft.adoptionIndex = 3;
    } else {
        draft.value = s.Rare->Descriptor;
    }
    draft.date = s.Date;
    draft.age = s.Rare->Age;
    draft.wifeAge = draft.family ? s.Rare->WifeAge.toString() : QString();
    if (t.PlaceDetailRecords.holds(s.PlaceRow)) {
        const PlaceDetailRecord& p = t.PlaceDetailRecords[s.PlaceRow];
        draft.place = PlaceRecWithCoords(d, s.PlaceRow);
        draft.placeHasCoords = !(p.Latitude.isEmpty() && p.Longitude.isEmpty());
        draft.placeNotes = p.NoteRows;
        draft.placeCites = p.CiteRows;
        draft.placeRow = s.PlaceRow;
    }
    // The place must be loaded by now, as AddressBoxText leaves out an address that only repeats
    // it. Ordinances are passed over, which also keeps the family label of a sealing in the
    // address field.
    if (!IsLdsTag(SpacedTagOf(draft.typeEntry())) && t.AddrRecords.holds(s.AddrRow)) {
        draft.address = AddressBoxText(d, s.AddrRow, draft.place);
        draft.addressComplex = IsComplexAddress(d, s.AddrRow);
    }
    const bool details = !(draft.date.isEmpty() && draft.address.isEmpty() &&
                           draft.place.isEmpty() && draft.age.isEmpty());
    // An event counts as happened when it is asserted or when any of the four details is filled.
    // An unasserted event with a date loads as 0, one without any of them as 1.
    draft.happenedIndex = s.Asserted || details ? 0 : 1;
    draft.cause = s.Rare->Cause;
    draft.agency = s.Rare->Agency;
    draft.notes = s.NoteRows;
    draft.cites = s.CiteRows;
    draft.media = s.MediaRows;
    draft.addrRow = s.AddrRow;
    draft.restriction = s.Restriction;
    draft.storedStatus = s.Rare->OrdStatus;
}

// A new row of the table, empty whatever an earlier, abandoned use of it left there.
template <class R> Row NewRow(RecordTable<R>& table)
{
    const Row row = table.append();
    table[row] = R{};
    return row;
}

QString PlaceKeyOf(DisplayContext& d, const PlaceDetailRecord& p)
{
    return PlaceKey(d.store(), p.Place.view(), p.Latitude.view(), p.Longitude.view());
}

// The event no longer uses its old place in the library.
void LeaveLibraryPlace(DisplayContext& d, Row place, Row event)
{
    // The library key is made from the text of the place row, so call this before that text is
    // changed or the event lets go of the row.
    SlotTables& t = d.active();
    if (!t.PlaceDetailRecords.holds(place))
        return;
    const PlaceDetailRecord& p = t.PlaceDetailRecords[place];
    if (!p.Place.isEmpty())
        RemoveFromPlaceLibrary(d.store(), PlaceKeyOf(d, p), u"D", event);
}

// The key of the place detail row in the place library, empty while it names no place.
QString LibraryKeyOf(DisplayContext& d, Row place)
{
    const SlotTables& t = std::as_const(d).active();
    if (!t.PlaceDetailRecords.holds(place) || t.PlaceDetailRecords[place].Place.isEmpty())
        return {};
    return PlaceKeyOf(d, t.PlaceDetailRecords[place]);
}

// keep: the event keeps its type, so a part the layout hides is left as it is stored.
void SavePlace(DisplayContext& d, EventDraft& draft, const EventLayout& layout, EventRecord& row,
               Row event, bool keep)
{
    SlotTables& t = d.active();
    if (!layout.shows(EvCtl::PlaceBox) && keep)
        return;
    // A hidden box counts as nothing typed, whatever the draft still holds from an earlier choice
    // of type.
    const bool typed = layout.shows(EvCtl::PlaceBox) && !draft.place.isEmpty();
    if (!t.PlaceDetailRecords.holds(draft.placeRow))
        draft.placeRow = 0;
    // An event that has no place row gets one only for a typed place; with the box empty there is
    // nothing to store.
    if (draft.placeRow == 0 && !typed)
        return;
    if (draft.placeRow == 0)
        EnsurePlaceRow(d, draft);
    const Row p = row.PlaceRow = draft.placeRow;
    // Taken before the row is written, because afterwards the old key could no longer be worked
    // out and the event would stay listed under its old place.
    const QString before = LibraryKeyOf(d, p);
    PlaceDetailRecord& place = t.PlaceDetailRecords[p];
    // Written at each save: EnsurePlaceRow may have made the row for an event that was not yet
    // stored, with the row number it was expected to get.
    place.Owner = EntryText(EventRecord::Letter, event).view();
    if (typed) {
        // The coordinates are taken from the text only when it really ends with them.
        if (IncludesLatLong(d, draft.place)) {
            PlaceRecApply(d, p, draft.place);
        } else {
            place.Place = draft.place;
            place.Latitude = Text();
            place.Longitude = Text();
        }
    } else {
        // The row itself stays, as it may carry notes and citations. With no name LibraryKeyOf
        // answers an empty key, so the event leaves the library below.
        place.Place = Text();
    }
    // The library hears of the event only when its place changed, so that its list of the
    // places' users stays in its order.
    const QString after = LibraryKeyOf(d, p);
    if (before != after) {
        if (!before.isEmpty())
            RemoveFromPlaceLibrary(d.store(), before, u"D", event);
        if (!after.isEmpty())
            AddToPlaceLibrary(d.store(), place.Place, place.Latitude, place.Longitude, u"D", event);
    }
    // Three cases, the same for the citations: a visible control stores the draft's list, a hidden
    // one leaves the stored list while the type is kept, and a hidden one after a change of type
    // empties it.
    if (layout.shows(EvCtl::PlaceNotes) || !keep)
        place.NoteRows = layout.shows(EvCtl::PlaceNotes) ? draft.placeNotes : QString();
    if (layout.shows(EvCtl::PlaceCites) || !keep)
        place.CiteRows = layout.shows(EvCtl::PlaceCites) ? draft.placeCites : QString();
}

void SaveAddress(DisplayContext& d, EventDraft& draft, const EventLayout& layout, EventRecord& row,
                 bool sealing, bool keep)
{
    SlotTables& t = d.active();
    // A child sealing's box holds its family, never an address.
    if (!layout.shows(EvCtl::AddressBox) || sealing) {
        // After a change of type the old address belongs to the old type, so the event lets go of
        // it; otherwise the stored row number is left alone.
        if (!keep)
            row.AddrRow = 0;
        return;
    }
    if (draft.addressEditable) {
        // A row is made only once there is text to put in it, so an empty box on an event without
        // an address adds nothing to the table.
        if (draft.addrRow == 0 || !t.AddrRecords.holds(draft.addrRow)) {
            if (draft.address.isEmpty()) {
                row.AddrRow = 0;
                return;
            }
            draft.addrRow = NewRow(t.AddrRecords);
        }
        t.AddrRecords[draft.addrRow].AddrText = draft.address;
    }
    // An address of elements alone (ADR1 and CITY under an empty ADDR, or only a telephone
    // number) is as much the event's address as one with a text.
    const bool filled = t.AddrRecords.holds(draft.addrRow) &&
                        !FieldsEqual(t.AddrRecords[draft.addrRow], AddrRecord{}, 0);
    // Emptying the text of an address that has no other element leaves a blank row, and the event
    // then names row 0, meaning no address.
    row.AddrRow = filled ? draft.addrRow : 0;
}

// The family an event names (an adoptive or sealing family) lists the event among its referrers.
void MoveFamilyReferrer(RecordStore& store, const Text& from, const Text& to, Row event)
{
    if (from == to)
        return;
    SlotTables& t = store.active();
    const EntryText entry(EventRecord::Letter, event);
    auto family = [&](const Text& id) -> FamRecord* {
        // An empty id, or one that no family has, gives null, and that side of the move is
        // skipped.
        const Row row = id.isEmpty() ? 0 : store.GetFTableInd(id.view());
        if (!t.FamRecords.holds(row))
            return nullptr;
        return &t.FamRecords[row];
    };
    // The old family lets go of the event before the new one lists it. Equal ids returned above,
    // so an unchanged family keeps the order of its referrers.
    if (FamRecord* old = family(from))
        ReleaseBackEntry(*old, entry.view());
    if (FamRecord* now = family(to))
        EnterBackEntry(*now, entry.view());
}

QString CodeOf(const CodedList& list)
{
    // value() answers an empty string for an index outside the list, so a list with nothing
    // selected gives an empty code.
    const QString entry = list.entries.value(list.selected);
    return entry.isEmpty() ? QString() : ExtractGEDCode(entry);
}

} // namespace

Row EnsurePlaceRow(DisplayContext& d, EventDraft& draft)
{
    SlotTables& t = d.active();
    // A row the draft already has is used again, so calling this more than once does not pile up
    // rows. It writes to the store at once and not only when the draft is saved.
    if (t.PlaceDetailRecords.holds(draft.placeRow))
        return draft.placeRow;
    draft.placeRow = NewRow(t.PlaceDetailRecords);
    t.PlaceDetailRecords[draft.placeRow].Owner =
        EntryText(EventRecord::Letter, draft.eventRowNo).view();
    return draft.placeRow;
}

EventDraft LoadEventDraft(DisplayContext& d, CustomEventTypes& custom, const EventOpening& opening)
{
    const SlotTables& t = std::as_const(d).active();
    EventDraft draft;
    draft.family = opening.family;
    draft.owner = opening.owner;
    draft.event = t.EventRecords.holds(opening.event) ? opening.event : 0;
    // A new event is not appended until it is saved, so its row is foretold: with 41 events stored
    // it is 42. That holds only while no other event is appended in between.
    draft.eventRowNo = draft.event > 0 ? draft.event : t.EventRecords.count() + 1;
    draft.ownerKey =
        (draft.family ? FamRecord::Letter : IndiRecord::Letter) + QString::number(draft.owner);
    draft.typeEntries = EntriesFor(d, custom, draft.family);
    LoadOwner(d, draft, opening);
    // A tag that no entry offers falls back to the first entry, 0 instead of -1. For a stored
    // event LoadStoredEvent then replaces the choice with the stored type, if it finds it.
    if (!opening.newEventTag.isEmpty())
        draft.typeIndex =
            std::max(0, LastEntryHolding(draft.typeEntries, u'(' + opening.newEventTag + u')'));
    if (draft.event > 0)
        LoadStoredEvent(d, custom, draft);
    // The stored temple goes along with the request for the list; a new event passes an empty one.
    draft.temples = TempleList(
        d, draft.event > 0 ? t.EventRecords[draft.event].Rare->Temple.toString() : QString());
    return draft;
}

// Lay the draft out again whenever its type, adoption choice, happened choice or attached lists
// change, since the layout follows from them. The call also writes to the draft: the status list
// of an ordinance and the name of a custom type.
EventLayout LayOutDraft(DisplayContext& d, EventDraft& draft)
{
    const SlotTables& t = std::as_const(d).active();
    EventLayoutInput in;
    in.family = draft.family;
    in.typeEntry = draft.typeEntry();
    in.adoptionIndex = draft.adoptionIndex;
    in.happenedIndex = draft.happenedIndex;
    // Asks the stored record and not the draft, so emptying the value box while editing does not
    // change this input.
    in.storedValue = draft.event > 0 && !t.EventRecords[draft.event].Rare->Descriptor.isEmpty();
    in.notes = !draft.notes.isEmpty();
    in.cites = !draft.cites.isEmpty();
    in.media = !draft.media.isEmpty();
    in.placeNotes = !draft.placeNotes.isEmpty();
    in.placeCites = !draft.placeCites.isEmpty();
    in.restricted = !draft.restriction.isEmpty();
    EventLayout layout = LayOutEvent(d, in);
    if (layout.lds)
        draft.statuses = StatusList(d, layout.spacedTag, draft.storedStatus);
    if (!layout.customTypeName.isEmpty())
        draft.type = layout.customTypeName;
    return layout;
}

CountCheck CheckStatedCount(DisplayContext& d, const EventDraft& draft, const EventLayout& layout)
{
    CountCheck check;
    // Spaced tags carry a blank on both sides, so the comparison has to include them.
    const bool children = layout.spacedTag == u" NCHI ";
    if (draft.family || !(children || layout.spacedTag == u" NMR "))
        return check;
    const QString text = draft.value.trimmed();
    // all_of is true for an empty text, so a blank box is let through and counts as 0 below.
    const bool whole = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    // The length is tested before toInt, which keeps the number well within an int. "32767"
    // passes, while "32768" and "000012" are refused.
    if (!whole || text.size() > 5 || text.toInt() > 32767) {
        check.refusal = d.GuiStr(QStringLiteral("Total must be a number"));
        return check;
    }
    const int stated = text.isEmpty() ? 0 : text.toInt();
    const int recorded =
        children ? RecordedChildren(d, draft.owner) : RecordedFamilies(d, draft.owner);
    // A stated total above the recorded one is accepted without a question. Only a lower one is
    // asked about: 2 stated with 3 children recorded brings the question up.
    if (stated >= recorded)
        return check;
    check.title = d.GuiStr(QStringLiteral("Data Integity Check"));
    const QString shown = text.isEmpty() ? QStringLiteral("0") : draft.value;
    check.question =
        (children ? d.GuiStr(QStringLiteral("There are a total of "))
                  : d.GuiStr(QStringLiteral("There are "))) +
        QString::number(recorded) + u' ' +
        (children ? d.GuiStr(QStringLiteral("children recorded for this individual."))
                  : d.GuiStr(QStringLiteral("families recorded for this individual."))) +
        QStringLiteral("\r\n\r\n") + d.GuiStr(QStringLiteral("Is ")) + u'"' + shown + u'"' + u' ' +
        (children ? d.GuiStr(QStringLiteral("the correct number of children?"))
                  : d.GuiStr(QStringLiteral("the correct number of marriages?")));
    return check;
}

std::optional<AgeProblem> CheckEventAges(DisplayContext& d, const EventDraft& draft,
                                         const EventLayout& layout)
{
    const SlotTables& t = std::as_const(d).active();
    const EventRecord* stored =
        t.EventRecords.holds(draft.event) ? &t.EventRecords[draft.event] : nullptr;
    // The numbers 5 and 6 tell the caller which box a problem belongs to. The age is looked at
    // before the wife's age, and the first problem found is the only one reported.
    const std::pair<int, const QString*> ages[] = {{5, &draft.age}, {6, &draft.wifeAge}};
    for (const auto& [box, text] : ages) {
        if (text->trimmed().isEmpty() ||
            !layout.shows(box == 5 ? EvCtl::AgeBox : EvCtl::WifeAgeBox))
            continue;
        // An age kept as it was read is the file's own ("76" without its unit): only what the
        // user typed is checked.
        if (stored && (box == 5 ? stored->Rare->Age : stored->Rare->WifeAge).view() == *text)
            continue;
        // Two kinds of problem: a text that cannot be read as an age at all, and one that can be
        // read but whose fields AgeFieldsProblem objects to.
        const std::optional<AgeFields> fields = ReadAgeFields(*text);
        if (!fields)
            return AgeProblem{
                box,
                UnreadableAgeMessage(*text, d.GuiStr(QStringLiteral("is not a valid Age format")))};
        if (const QString problem = AgeFieldsProblem(*fields); !problem.isEmpty())
            return AgeProblem{box, d.GuiStr(problem)};
    }
    return std::nullopt;
}

SaveOutcome SaveEventDraft(DisplayContext& d, ProjectState& project, EventDraft& draft,
                           const EventLayout& layout, PendingBirth* pendingBirth)
{
    SlotTables& t = d.active();
    SaveOutcome outcome;
    const bool existed = draft.event > 0 && t.EventRecords.holds(draft.event);
    // A copy and not a reference, because the row is overwritten in place while the old values are
    // still needed: for fields kept, for the family referrer and for the comparison at the end. A
    // new event compares with an empty record.
    const EventRecord before = existed ? t.EventRecords[draft.event] : EventRecord{};
    Row n = draft.event;
    if (existed) {
    } else {
        n = NewRow(t.EventRecords);
        EventRecord& fresh = t.EventRecords[n];
        fresh.IsFamilyEvent = draft.family ? FlagTrue : FlagFalse;
        const Text ownerId =
            draft.family
                ? (t.FamRecords.holds(draft.owner) ? t.FamRecords[draft.owner].Id : Text())
                : (t.IndiRecords.holds(draft.owner) ? t.IndiRecords[draft.owner].Id : Text());
        fresh.OwnerId = ownerId;
        // The new row is not entered in its owner's event list here; created tells the caller that
        // AddEventToOwner is still to follow.
        outcome.created = true;
    }
    // The layout of what the dialog shows now: the tag is the chosen entry's, however it was
    // chosen.
    const QString spacedTag = SpacedTagOf(draft.typeEntry());
    const QString tag = spacedTag.trimmed();
    // An adoption says "not happened" with its own fourth choice, index 3, so the happened list is
    // not asked for it.
    const bool adoption = spacedTag == u" ADOP ";
    const bool sealing = spacedTag == u" SLGC ";
    const bool notHappened = adoption
                                 ? draft.adoptionIndex == 3
                                 : layout.shows(EvCtl::HappenedList) && draft.happenedIndex == 1;

    // While the event keeps its type, a field whose box the layout hides keeps what it holds:
    // the dialog does not show it, so the user cannot have meant to clear it. Once another type
    // is chosen the hidden fields belong to the old type and go.
    const bool keep = existed && before.Tag.view() == tag &&
                      (!(tag == u"EVEN" || tag == u"ATTR") ||
                       before.Rare->EventType.view() == CustomTypeName(draft.typeEntry()));
    // A visible box gives what was typed, even if that is empty. A hidden one gives the stored
    // value while the type is kept, and nothing once it has changed.
    const auto shown = [&](EvCtl box, const QString& typed, const Text& stored) {
        return layout.shows(box) ? Text(typed) : keep ? stored : Text();
    };

    // Taken after NewRow, as an append may move the rows of the table and leave an earlier
    // reference dangling.
    EventRecord& row = t.EventRecords[n];
    // Only an adoption and a child sealing show the family they name; the others keep theirs
    // (a birth's FAMC).
    row.Rare.set(&EventRare::FamcId, keep && !adoption && !sealing ? before.Rare->FamcId : Text());
    row.Owner = ListSep + draft.ownerKey;
    row.Tag = tag;
    row.Restriction = draft.restriction;
    if (adoption && !draft.value.isEmpty()) {
        // The family link of an adoption was cleared above and is set again only when the box
        // names a family, so emptying the box removes the link.
        row.Rare.set(&EventRare::FamcId, IDPart(draft.value));
        // In the order of the indices LoadStoredEvent gives out: 0 both, 1 husband, 2 wife. Any
        // other index stores an empty value.
        static const char16_t* const by[] = {u"BOTH", u"HUSB", u"WIFE"};
        row.Rare.set(&EventRare::AdoptedBy, draft.adoptionIndex >= 0 && draft.adoptionIndex < 3
                                                ? Text(by[draft.adoptionIndex])
                                                : Text());
    }
    row.Asserted = notHappened ? FlagFalse : FlagTrue;
    // An adoption's value box shows its family, not a value of the event.
    row.Rare.set(&EventRare::Descriptor,
                 adoption ? (keep ? before.Rare->Descriptor : Text())
                          : shown(EvCtl::ValueBox, draft.value, before.Rare->Descriptor));
    row.Rare.set(&EventRare::EventType,
                 tag == u"EVEN" || tag == u"ATTR"
                     ? Text(CustomTypeName(draft.typeEntry()))
                     : shown(EvCtl::TypeBox, draft.type, before.Rare->EventType));
    row.Rare.set(&EventRare::Cause, shown(EvCtl::CauseBox, draft.cause, before.Rare->Cause));
    row.Rare.set(&EventRare::Agency, shown(EvCtl::AgencyBox, draft.agency, before.Rare->Agency));
    row.NoteRows = draft.notes;
    row.CiteRows = draft.cites;
    row.MediaRows = draft.media;

    if (notHappened) {
        // Nothing of the details stays, also not the event's use of its place in the library.
        if (existed && t.PlaceDetailRecords.holds(row.PlaceRow)) {
            // Has to come before PlaceRow is set to 0 below, since the row leads to the library
            // entry the event must leave. The place row then names no owner.
            LeaveLibraryPlace(d, row.PlaceRow, n);
            t.PlaceDetailRecords[row.PlaceRow].Owner = Text();
        }
        row.Date = row.DisplayDate = Text();
        row.Rare.set(&EventRare::Age, Text());
        row.Rare.set(&EventRare::WifeAge, Text());
        row.AddrRow = row.PlaceRow = 0;
    } else {
        if (!layout.shows(EvCtl::DateBox)) {
            if (!keep)
                row.Date = row.DisplayDate = Text();
        } else if (row.Date.view() != draft.date) {
            // The shown date and the date key belong to the old text, so they go with it. When the
            // text is the same they are left alone, and saving an untouched event changes nothing
            // here.
            row.Date = draft.date;
            row.DisplayDate = Text();
            row.DateKey = Text();
        }
        // The birth is noted for LoadOwner, which gives later drafts of this individual the new
        // date. "BLANK" keeps a birth without an exact date apart from no birth noted at all.
        if (tag == u"BIRT" && pendingBirth && !draft.family) {
            const QString exact = GETDOxFromDate(d, row.Date);
            *pendingBirth = {draft.owner, exact.isEmpty() ? QStringLiteral("BLANK") : exact};
        }
        row.Rare.set(&EventRare::Age, shown(EvCtl::AgeBox, draft.age, before.Rare->Age));
        row.Rare.set(&EventRare::WifeAge,
                     shown(EvCtl::WifeAgeBox, draft.wifeAge, before.Rare->WifeAge));
        // Both can append rows to their own tables but not to the event table, so row stays valid
        // across the two calls.
        SaveAddress(d, draft, layout, row, sealing, keep);
        SavePlace(d, draft, layout, row, n, keep);
    }
    if (layout.lds && IsLdsTag(spacedTag)) {
        // The address box held the sealing's family, which is why SaveAddress was told to leave it
        // alone. An empty box leaves the event without a family.
        if (sealing)
            row.Rare.set(&EventRare::FamcId, IDPart(draft.address));
        // A code chosen again keeps the spelling it is stored in.
        const auto coded = [&](const CodedList& list, const Text& stored) {
            // A stored "Slake" stays as it is when the list gives "SLAKE", so opening and
            // confirming an event does not count as an edit of it.
            const QString code = CodeOf(list);
            return keep && stored.view().compare(code, Qt::CaseInsensitive) == 0 ? stored
                                                                                 : Text(code);
        };
        row.Rare.set(&EventRare::Temple,
                     notHappened ? Text() : coded(draft.temples, before.Rare->Temple));
        row.Rare.set(&EventRare::OrdStatus,
                     notHappened ? Text() : coded(draft.statuses, before.Rare->OrdStatus));
    } else if (!keep) {
        row.Rare.set(&EventRare::Temple, Text());
        row.Rare.set(&EventRare::OrdStatus, Text());
    }
    // Must follow the last write of FamcId, the adoption's and the sealing's included, as it
    // compares the final family with the one in the copy.
    MoveFamilyReferrer(d.store(), before.Rare->FamcId, row.Rare->FamcId, n);
    outcome.event = n;
    outcome.changed = outcome.created || EventUpdated(before, row);
    if (outcome.changed) {
        // A family's married status follows its marriage events, with the edit that changed them.
        if (draft.family)
            FollowMarriageEvents(d.store(), draft.owner);
        markChanged(project);
    }
    return outcome;
}

// An owner row that the table does not hold is passed over silently, and the event is then entered
// nowhere.
void AddEventToOwner(RecordStore& store, bool family, Row owner, Row event)
{
    SlotTables& t = store.active();
    if (family && t.FamRecords.holds(owner)) {
        AppendListEntry(t.FamRecords[owner].EventRows, event);
        // A row that SaveEventDraft has just made enters the family's list only here, after that
        // function's own call, so the married status is followed once more.
        FollowMarriageEvents(store, owner);
    } else if (!family && t.IndiRecords.holds(owner)) {
        AppendListEntry(t.IndiRecords[owner].EventRows, event);
    }
}

bool EventUpdated(const EventRecord& before, const EventRecord& after)
{
    EventRecord compared = after;
    // HoldRow is made equal so that a difference in it alone is no edit. The display caches are
    // left out by the flag, since showing an event may fill them.
    compared.HoldRow = before.HoldRow;
    return !FieldsEqual(before, compared, DisplayCache);
}

PlaceBoxState CompletePlace(DisplayContext& d, const QString& typed)
{
    // The answer for all the early returns: the typed text as it is, with no completion.
    PlaceBoxState state{typed, IncludesLatLong(d, typed)};
    if (typed.isEmpty())
        return state;
    // The sign of the match is dropped and its size used as the library row; 0 means there is no
    // match.
    const Row i = std::abs(GetFirstPlaceMatch(d, typed));
    if (i == 0)
        return state;
    const QString label = PlaceLibWithCoords(d, i);
    const QString upper = d.store().DataUCase(typed);
    // The label has to begin with the typed text, upper and lower case aside, or the completion
    // would replace what the user wrote.
    if (!d.store().DataUCase(label).startsWith(upper))
        return state;
    const PlaceLibEntry& entry = std::as_const(d).active().PlaceLibrary[i];
    state.text = label;
    state.hasCoords = !(entry.Latitude.isEmpty() && entry.Longitude.isEmpty());
    // Only the added part is selected, so that typing on replaces it. Typing "bos" with the label
    // "Boston, Suffolk" of 15 characters selects 12 from position 3, and the box takes the label's
    // capitals.
    state.selectionStart = int(typed.size());
    state.selectionLength = int(label.size() - typed.size());
    return state;
}

QString AddressBoxText(DisplayContext& d, Row addrRow, const QString& place)
{
    const SlotTables& t = std::as_const(d).active();
    if (!t.AddrRecords.holds(addrRow))
        return {};
    const AddrRecord& a = t.AddrRecords[addrRow];
    QString text = a.Adr1;
    if (!a.Adr2.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + a.Adr2.toString();
    // A text with which the place begins is a repeat and is cleared: "Boston" beside the place
    // "Boston, Suffolk" would tell nothing new.
    auto dropPlaceRepeat = [&] {
        if (!text.isEmpty() && place.startsWith(text))
            text.clear();
    };
    dropPlaceRepeat();
    // The free text is used only when the two address lines gave nothing or repeated the place. It
    // can repeat the place as well, hence the second call below.
    if (text.isEmpty())
        text = ExtractAddress(d, a.AddrText, place);
    dropPlaceRepeat();
    // Asks the stored lines and not the text, so an address cleared as a repeat of the place stays
    // empty here. One with only the city Leeds and the telephone number 123 shows "Leeds, 123".
    if (a.Adr1.isEmpty() && a.Adr2.isEmpty() && a.AddrText.isEmpty()) {
        // No address lines: the box shows the elements there are, so that it never looks empty
        // while the event has an address.
        QStringList elements;
        for (const Text* field : {&a.City, &a.State, &a.Post, &a.Country, &a.Phone1, &a.Phone2,
                                  &a.Phone3, &a.Email, &a.Fax, &a.Web})
            if (!field->isEmpty())
                elements << field->toString();
        text = elements.join(QStringLiteral(", "));
    }
    return text;
}

} // namespace rw
