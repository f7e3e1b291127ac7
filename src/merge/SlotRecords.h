// The merge's view of the six record kinds of one slot: counts, identifiers, record numbers,
// lookups by identifier (submitters by a linear search, as they have no index) and the deleted
// flags of individuals and families.
#pragma once

#include "merge/MergeTables.h"

#include <QString>

namespace rw {

struct SlotTables;

Row RecordCount(const SlotTables& slot, MergeKind kind);
QStringView RecordId(const SlotTables& slot, MergeKind kind, Row row);
QStringView RecordNumber(const SlotTables& slot, MergeKind kind, Row row);
// The text by which a note (its text), a source (its title), a repository or a submitter (its
// name) is shown; empty for individuals and families, which are shown by their names.
QString RecordText(const SlotTables& slot, MergeKind kind, Row row);
// The row of an identifier, 0 when absent (and for the empty identifier).
Row FindRecord(const SlotTables& slot, MergeKind kind, QStringView id);
// The first submitter row whose identifier equals id exactly, 0 when none.
Row GetUTableInd(const SlotTables& slot, QStringView id);
bool IsDeleted(const SlotTables& slot, MergeKind kind, Row row);
void SetDeleted(SlotTables& slot, MergeKind kind, Row row, bool deleted);
// A private note or source: its identifier ends with ListSep.
bool IsPrivate(QStringView id);
// The identifier with every occurrence of the merge prefix removed.
QString WithoutPrefix(QStringView id, const QString& prefix);

} // namespace rw
