// The notes and citations dialogs that the editor registered (RecordDialogOpeners), as a record
// dialog opens them for its record: the list in, the list to keep out (the list given when the
// child was cancelled), their links naming the owner key that ownerKey gives at the time, and
// their changes nested in the edit scope the dialog has at the time. A dialog not registered stays
// empty.
#pragma once

#include "store/RecordTable.h"

#include <QString>

#include <functional>

namespace rw {

class RecordDialog;
struct EditorWindows;

struct ListDialogs {
    std::function<QString(const QString& list)> notes;
    std::function<QString(const QString& list)> citations;
};

// The owner key of a record being edited: its table's letter and its row, or for a new record
// (row 0) the row that its OK will append.
template <class R> QString OwnerKeyFor(const RecordTable<R>& table, Row row)
{
    return QString(R::Letter) + QString::number(row ? row : table.count() + 1);
}

// citationKind is the opener's kind the citation list reads (9 a name, 5 an association, 15 a
// place).
ListDialogs RegisteredListDialogs(const EditorWindows& windows, RecordDialog& dialog,
                                  std::function<QString()> ownerKey, int citationKind);

} // namespace rw
