// Small edits that windows and the GEDCOM reader make straight on the records of the active
// slot: the sex and married-status lists of the main window's panels, the married status that
// follows a family's marriage event, and the ADOP event that keeps step with an adoptive child
// link.
#pragma once

#include "store/Records.h"

namespace rw {

class RecordStore;

// Positions of the person panel's sex list ("Male", "Female", "Unknown") and of the family
// panel's married-status list ("Yes", "No", "Unspecified").
enum SexChoice { ChoiceMale = 0, ChoiceFemale = 1, ChoiceUnknownSex = 2 };
enum MarriedChoice { ChoiceMarried = 0, ChoiceNotMarried = 1, ChoiceUnspecified = 2 };

// Stores the sex chosen at list position `choice` ("M", "F", or empty for Unknown; any other
// position stores nothing). True when the SEX text changed: the caller then marks the individual
// changed (change record, modified flags).
bool StoreSexChoice(RecordStore& store, Row indi, int choice);
// Stores the married status chosen at `choice` (1 married, -1 not married, 0 unspecified; any
// other position stores nothing). True when it changed: the caller marks the project modified.
// No change record is made for this change.
bool StoreMarriedChoice(RecordStore& store, Row fam, int choice);

// Whether the family has a marriage event: 0 when its events hold no "MARR"; else, by the first
// one, 1 when it happened (its occurred flag, the value "Y", is set) and -1 when it did not.
// While it is not 0 the married status follows the event and the panel's list is not offered.
qint16 CheckFamMarrEvent(const RecordStore& store, Row fam);
// After an edit of the family's events: the married status takes what CheckFamMarrEvent says
// when the family has a marriage event; the result of CheckFamMarrEvent (the caller marks the
// project modified).
qint16 FollowMarriageEvents(RecordStore& store, Row fam);

// The row of the individual's first ADOP event whose adoptive family is empty or familyId (given
// without at signs), 0 for none.
Row FindAdoptionEvent(const RecordStore& store, Row indi, QStringView familyId);
// Keeps an ADOP event for the family in the individual's events: takes the first ADOP event
// whose adoptive family is empty or this family (given with or without at signs), or appends a
// new one, and sets who adopted ("HUSB", "WIFE", or "BOTH" also when neither flag is set) and
// its occurred flag. True when it appended a new event.
bool CheckAddEventADOP(RecordStore& store, Row indi, QStringView familyId, bool byHusband,
                       bool byWife);
// Removes the individual's ADOP event for the family (or one without a family): the event row
// is emptied and taken out of the individual's events. True when it removed one.
bool CheckRemoveEventADOP(RecordStore& store, Row indi, QStringView familyId);

} // namespace rw
