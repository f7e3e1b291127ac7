// SourceEdits: what the source and citation dialogs write into the record store: a shared
// source, its DATA part and the events it records, a private source, and one citation. Each save
// writes the fields its dialog edits, keeps the back references of everything the record links to
// exact (the old links released, the new ones entered) and marks the change when the record
// differs from what was stored; a new record always counts as changed. Nothing here asks or shows
// anything. A dialog's Cancel is the rollback of its EditScope, so a save may run while a parent
// dialog is still open.
#pragma once

#include "store/RecordStore.h"

#include <QString>

#include <optional>

namespace rw {

class DisplayContext;
class RecordEditing;

// What a save did: the row, the record's identifier (sources) and whether it changed.
struct SavedRecord {
    Row row = 0;
    QString id;
    bool changed = false;
};

// The fields of a shared source that its editor changes.
struct SourceFields {
    QString title, abbreviation, publication, author, text;
    QString noteRows, mediaRows; // lists of NoteRecords and MediaRecords rows
    qint32 dataRow = 0;          // the DATA part, 0 for none
    qint32 repoCiteRow = 0;      // the repository citation, 0 for none
    friend bool operator==(const SourceFields&, const SourceFields&) = default;
};
SourceFields SourceFieldsOf(const SourceRecord& source);

// An empty row for a new source or private source: the parts its dialog makes meanwhile (notes,
// media, the DATA part, a repository citation) are keyed to it. It takes its identifier when
// saved; until then no list shows it.
Row NewSourceRow(RecordStore& store);

// Saves the shared source of row. A row without an identifier is a new source and takes the next
// "S" number, entered in the source index. changeRow is a change record the change dialog made
// while the source had none: it becomes the source's, so the notes typed there stay reachable.
SavedRecord SaveSource(RecordEditing& edits, Row row, const SourceFields& fields,
                       qint32 changeRow = 0);

// A private source: the source of one citation, a description (kept as its title), a text and
// notes. A row without an identifier takes the next private number followed by ListSep.
struct PrivateSourceFields {
    QString description, text, noteRows;
};
SavedRecord SavePrivateSource(RecordEditing& edits, Row row, const PrivateSourceFields& fields);

// The DATA part of a source: the agency, the notes and the recorded events in their order.
struct SourceDataFields {
    QString agency;
    QString eventRows; // rows of SourceEventRecords
    QString noteRows;
};
SourceDataFields SourceDataFieldsOf(const SourceDataRecord& data);
// Saves the DATA part of the source at row `source`: dataRow is its row, 0 for a new one. Answers
// the row the source's DataRow takes: 0 when agency, events and notes are all empty (nothing is
// written; a stored row stays, no longer linked once the source is saved). A change marks the
// source changed.
SavedRecord SaveSourceData(RecordEditing& edits, Row source, Row dataRow,
                           const SourceDataFields& fields);

// One event recorded by a source: its event types, the period it covers and its place, as the
// place line reads ("London (51.5, -0.12)" for a place with coordinates).
struct RecordedEventFields {
    QString eventTypes, date, placeLine;
    // A place detail made for the place's notes or citations before the event had one.
    qint32 placeRow = 0;
    // The address kept with the event: its row (one the address dialog made counts), and the
    // one-line text typed for it, nothing when the box only showed a structured address.
    qint32 addrRow = 0;
    std::optional<QString> address = std::nullopt;
    friend bool operator==(const RecordedEventFields&, const RecordedEventFields&) = default;
};
RecordedEventFields RecordedEventFieldsOf(DisplayContext& d, const SourceEventRecord& event);
// Saves the recorded event at row (0 for a new one). The place line is split into the place
// detail's place and coordinates; the event gets a place detail of its own when it had none, and
// the place library moves its use from the old place to the new one. An empty place line keeps
// no place detail linked. A typed address goes into the event's address row, made when needed.
SavedRecord SaveRecordedEvent(RecordEditing& edits, DisplayContext& d, Row row,
                              const RecordedEventFields& fields);

// The fields of a citation that its editor changes.
struct CitationFields {
    QString sourceId, page, quality, eventCited, role, dataDate;
    QString noteRows, mediaRows, textRows; // textRows: rows of CiteTextRecords in their order
    friend bool operator==(const CitationFields&, const CitationFields&) = default;
};
CitationFields CitationFieldsOf(const CiteRecord& citation);
// An empty row for a new citation, kept by OK and dropped by the editor's Cancel.
Row NewCitationRow(RecordStore& store);
// Saves the citation of row; the cited sources' back references follow its source.
SavedRecord SaveCitation(RecordEditing& edits, Row row, const CitationFields& fields);
// A data text line of a citation, appended; the row.
Row NewCitationText(RecordStore& store, const QString& text);
// The data text line of row, written anew.
void SetCitationText(RecordStore& store, Row row, const QString& text);

// The quality entries of the citation editor: the stored value of entry k (1 to 4) is k - 1 as
// text; any other stored value is free text, shown with entry 0.
int QualityEntryOf(const QString& quality);

} // namespace rw
