// Reaching the level-0 record that a path entry opened, whatever its kind.
#pragma once

#include "gedcom/Parser_p.h"
#include "store/RecordStore.h"

namespace rw {

// Calls f(record) with the individual, family, note, source, media object, repository or
// submitter that the entry opened, and returns what f returns; false when the entry opened
// none of them (or its row is not in the table).
template <class F> bool VisitRecord(SlotTables& s, const GedPathEntry& entry, F&& f)
{
    auto visit = [&](auto& table) { return table.holds(entry.Row) && f(table[entry.Row]); };
    switch (entry.Context) {
    case CtxIndi:
        return visit(s.IndiRecords);
    case CtxFam:
        return visit(s.FamRecords);
    case CtxNote:
        return visit(s.NoteRecords);
    case CtxSource:
        return visit(s.SourceRecords);
    case CtxMedia:
        return visit(s.MediaRecords);
    case CtxRepo:
        return visit(s.RepoRecords);
    case CtxSubm:
        return visit(s.SubmRecords);
    default:
        return false;
    }
}

} // namespace rw
