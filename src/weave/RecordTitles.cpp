/*
 * Finds the text that names a shared record: the table letter picks one of five tables and its
 * naming field, and a single template does the reading.
 */
#include "weave/RecordTitles.h"

#include "store/RecordStore.h"

namespace rw {

namespace {

// The field comes as a pointer to member, so one body serves Title, Name and Text.
template <class R>
std::optional<QString> FieldOf(const RecordTable<R>& table, Row row, rw::Text R::*field)
{
    // Tested before indexing; a held record with an empty field still gives a title, an empty one.
    if (!table.holds(row))
        return std::nullopt;
    return (table[row].*field).toString();
}

} // namespace

std::optional<QString> SharedRecordTitle(const SlotTables& t, char16_t tableLetter, Row row)
{
    switch (tableLetter) {
    case SourceRecord::Letter:
        return FieldOf(t.SourceRecords, row, &SourceRecord::Title);
    case RepoRecord::Letter:
        return FieldOf(t.RepoRecords, row, &RepoRecord::Name);
    case NoteRecord::Letter:
        return FieldOf(t.NoteRecords, row, &NoteRecord::Text);
    case SubmRecord::Letter:
        return FieldOf(t.SubmRecords, row, &SubmRecord::Name);
    case MediaRecord::Letter:
        return FieldOf(t.MediaRecords, row, &MediaRecord::Title);
    default:
        return std::nullopt;
    }
}

} // namespace rw
