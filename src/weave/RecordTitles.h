// RecordTitles: the text by which the editor's lists name a shared record: a source by its title,
// a repository or submitter by its name, a note by its text, a media object by its title.
#pragma once

#include "store/Records.h"

#include <QString>

#include <optional>

namespace rw {

struct SlotTables;

// The record's title by its table letter (SourceRecord::Letter, RepoRecord::Letter,
// NoteRecord::Letter, SubmRecord::Letter, MediaRecord::Letter); nothing when the row is not in
// its table or the letter names another kind.
std::optional<QString> SharedRecordTitle(const SlotTables& t, char16_t tableLetter, Row row);

} // namespace rw
