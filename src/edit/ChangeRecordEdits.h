// ChangeRecordEdits: the "Last Changed" and "Restriction" dialogs' edits. A record's change record
// (its date, time and notes) and the restriction (RESN) of an individual, a family or an event.
//
// The restriction is offered as "None", "Locked", "Private" and "Confidential"; a word read from
// a GEDCOM file that is none of these is offered as a fifth choice and kept as it stands.
#pragma once

#include "store/Records.h"

#include <QString>
#include <QStringList>

namespace rw {

class RecordEditing;

// The choices of the restriction list: the English words of the items (ListTag), and the one
// the stored value selects.
struct RestrictionChoices {
    QStringList tags; // "None", "Locked", "Private", "Confidential" and maybe the stored word
    int selected = 0;
};

// The choices for a stored restriction (letter case ignored when matching; "none" is None).
RestrictionChoices RestrictionChoicesFor(QStringView stored);
// What the chosen item stores: "" for None, the word in lower case, the fifth item unchanged.
QString RestrictionOfChoice(const RestrictionChoices& choices, int chosen);

// The records a change record can belong to, by their table letters.
struct ChangeOwner {
    char16_t letter = 0; // I, E (family), T (source), O (repository), N (note), K (submitter)
    Row row = 0;
};

struct SlotTables;

// The owner's change record, 0 when it has none or does not exist.
qint32 ChangeRowOf(SlotTables& t, ChangeOwner owner);

struct ChangeRecordEdit {
    QString notes;                // the change's note rows (a ListSep list)
    bool setsRestriction = false; // individuals and families only
    QString restriction;          // as stored
};

struct ChangeRecordOutcome {
    Row changeRow = 0;               // the record's change record after the edit
    bool changed = false;            // anything was written
    bool restrictionChanged = false; // the report must build its model afresh
};

// Writes the edit into the owner's change record, making and linking exactly one when the owner
// has none and the edit changes something; the record is stamped with the time of the edit whenever
// something changed, and the notes list their new referrer. Nothing happens for an owner that does
// not exist.
ChangeRecordOutcome ApplyChangeRecordEdit(RecordEditing& editing, ChangeOwner owner,
                                          const ChangeRecordEdit& edit);

} // namespace rw
