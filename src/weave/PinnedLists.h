// PinnedLists: the bookmarks and to-dos of the main window, the user's own order of quick links
// to individuals and families (store/CompanionFiles.h keeps them in the project's folder).
//
// An entry names its record by the identifier in its last square brackets: "Anna Berg [I12]",
// a family "Lars Berg + Anna Berg [F3]". A to-do adds " - " and its text after the brackets.
// An entry is never added twice (texts compared exactly).
#pragma once

#include "store/Records.h"

#include <QString>
#include <QStringList>

namespace rw {

class DisplayContext;
class RecordStore;
struct CompanionLists;
struct EditNotice;
struct ProjectState;

// The entry of an individual or a family, identifier always included.
QString IndividualEntry(DisplayContext& d, Row indi);
QString FamilyEntry(DisplayContext& d, Row fam);
// A to-do: the record's entry, then " - " and the text unless the text is empty.
QString ToDoEntry(const QString& recordEntry, const QString& text);

// Appends the entry unless an equal one is there; false when nothing changed.
bool AppendPinned(QStringList& items, const QString& entry);
// A to-do added from any window: appended as AppendPinned does, and the project marked changed,
// so that the list (saved with the project) is never lost to an exit without a question.
bool AppendToDo(QStringList& toDos, ProjectState& project, const QString& entry);
// The 1-based position of the first entry equal to text; 0 for none.
int PinnedPosition(const QStringList& items, const QString& text);
// Removes the entry at the 1-based position; false when there is none.
bool RemovePinned(QStringList& items, int position);
// Moves the entry at the 1-based position one place up (delta -1) or down (+1); its new
// position, or 0 when it cannot move.
int MovePinned(QStringList& items, int position, int delta);

// Removes every entry of the record with the identifier id: its bare entry and its to-dos (read
// from the record part alone, so another record's to-do that mentions id stays). The number
// removed.
int RemovePinnedOfRecord(QStringList& items, QStringView id);

// The edits of the main window's lists: as above, and the project marked changed when the list
// changed (the lists are saved with the project).
bool AppendPinned(QStringList& items, ProjectState& project, const QString& entry);
bool RemovePinned(QStringList& items, ProjectState& project, int position);
int MovePinned(QStringList& items, ProjectState& project, int position, int delta);

// The record an entry names: a family first when the entry holds "+", else an individual.
// Row 0 when the record is gone.
struct PinnedRecord {
    bool family = false;
    Row row = 0;
};
PinnedRecord RecordOfEntry(const RecordStore& store, const QString& entry);

// After an edit: each entry of an individual or family it changed, or of a family of which such
// an individual is a partner, takes the record's present entry; a to-do keeps its text. The
// record an entry names is read from its record part alone (up to "] - "), so a to-do whose text
// mentions an identifier stays as it is. A change marks the project changed. The number of
// entries changed.
int FollowEditInPinned(DisplayContext& d, CompanionLists& lists, ProjectState& project,
                       const EditNotice& notice);

// The to-do's tool tip: the record on the first line, the text on the second.
QString ToDoTip(const QString& entry);

} // namespace rw
