// RecordRemovals: the deletions a check window collects. While the window is open the records
// are only marked; OK removes them from the project in one step, Cancel and Stop Cycle forget
// the marks, so nothing has to be put back.
//
// A shared note, source, repository or submitter that a check lists may still be named by other
// records that are themselves unreferenced (a note of an uncited source). Its removal takes
// every such pointer away too, so that a saved project or an exported GEDCOM file never names a
// record that is gone; the records it named itself lose it from their back references. Its row
// stays counted, empty, and its identifier leaves the index.
#pragma once

#include "store/RecordStore.h"

#include <QString>
#include <QStringList>

#include <set>

namespace rw {

struct ProjectState;
class RecordEditing;

enum class RemovedKind { Note, Source, Repository, Submitter, Family };

class RecordRemovals {
public:
    // Marks the record at row for removal; false when it is marked already or the row holds no
    // live record of the kind.
    bool mark(const RecordStore& store, RemovedKind kind, Row row);
    bool marked(RemovedKind kind, Row row) const;
    bool empty() const;

    // What a removal changed, for the change lists and the windows: ListSep lists of the rows
    // emptied, and the identifiers of the families removed (their bookmarks and to-dos go).
    struct Applied {
        QString notes, sources, repositories, submitters;
        QStringList families;
    };
    // Removes every marked record (families through the editor's family deletion), appends
    // the rows to the store's change lists, raises the reload flags and marks the project
    // changed. The marks are spent.
    Applied apply(RecordStore& store, ProjectState& project, RecordEditing& edits);

private:
    std::set<Row>& rows(RemovedKind kind);
    const std::set<Row>& rows(RemovedKind kind) const;

    std::set<Row> notes_, sources_, repositories_, submitters_, families_;
};

} // namespace rw
