// RecordEditors: the editor of one record opened from a list of records (References, Change
// History): the event editor for an individual's or a family's event, the media item window and
// the source, note and repository editors. The editor opens over the list dialog and nests what
// it writes in the opener's edit scope when the opener has one; afterwards comes the upkeep the
// record's usual opener does: an event that changed marks its owner changed and brings the
// record list's years (and a family's married status) along, a media item brings the media
// library and its owners' primary marks along and marks its owners changed.
#pragma once

#include "store/Records.h"

namespace rw {

class EditScope;
class StackedDialog;
struct EditorWindows;

enum class EditableRecord {
    IndiEvent,
    FamEvent,
    Media,
    Source,
    Note,
    Repository,
    Submitter,
    Submission
};

// Whether the editor has a dialog for the kind (the submitter dialogs register theirs).
bool CanEditListedRecord(const EditorWindows& windows, EditableRecord kind);

// Opens the editor of the record over parent; true when the record came back changed. A row
// that names no record opens nothing.
bool EditListedRecord(const EditorWindows& windows, StackedDialog& parent, EditScope* scope,
                      EditableRecord kind, Row row);

} // namespace rw
