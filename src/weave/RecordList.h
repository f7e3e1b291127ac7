// RecordList: the editor's index of the open project, every individual or every family of the
// active slot one line each, as the record list grid of the main window shows it.
//
// The lines live in the store (IndLisRows, FamLisRows: rows from 1, row n of the table is row n
// of the grid, row 0 stays empty) with their lookups from identifier to line; a project file
// keeps them in their order. They are built afresh from the record tables after an import and
// for a project that stored none, and sorted again by a click on a column heading.
//
// Sorting compares names in the locale's order without regard to case and years as years
// (950 before 1850, years before the common era first), never as text.
#pragma once

#include "store/Records.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>

namespace rw {

class Collator;
class DisplayContext;
class RecordStore;
struct EditNotice;

enum class ListKind { Individuals, Families };

// The grid's state that outlives one fill: which list it shows, the current records' lines,
// the column it is sorted by and the widths the user last dragged.
struct RecordListState {
    bool GridShowsFamilies = false;
    bool RecordListShown = true; // the list's panel is on screen
    Row IndiListRow = -1;        // line of the current individual: -1 none current, 0 not listed
    Row FamListRow = -1;
    int ListSortColumn = 1;             // 0: lines were added or changed since the last sort
    int GridSortRequest = 0;            // +n ascending by column n, -n descending, 0 none
    std::array<int, 5> ListColWidths{}; // pixels, columns 1 to 4

    ListKind shown() const
    {
        return GridShowsFamilies ? ListKind::Families : ListKind::Individuals;
    }
};

// Progress of a list build, from 0 to 1; answers false to stop the build (a load cancelled).
using ListProgress = std::function<bool(double fraction)>;

// Rebuilds the individuals' lines and lookup from the active slot (deleted records left out),
// sorted by surname, given names and id; ListSortColumn becomes 1. False, with the list left
// empty, when progress stopped the build.
bool LoadIndiList(DisplayContext& d, RecordListState& state, const ListProgress& progress = {});
// The same for families: husband's name, wife's name, marriage year, id.
bool LoadFamList(DisplayContext& d, RecordListState& state, const ListProgress& progress = {});

// The lines and lookups of one kind.
std::vector<IndLisRow>& ListLines(RecordStore& store, ListKind kind);
const std::vector<IndLisRow>& ListLines(const RecordStore& store, ListKind kind);
Row ListLineOf(const RecordStore& store, ListKind kind, QStringView id);
inline Row ListLineCount(const RecordStore& store, ListKind kind)
{
    return Row(ListLines(store, kind).size()) - 1;
}

// The columns of a kind (individuals 4, families 3) and the text of a line's column (1-based):
// individuals surname, given names, birth, death; families husband, wife, marriage year.
int ListColumnCount(ListKind kind);
QStringView ListCell(const IndLisRow& line, ListKind kind, int column);
// The English heading of a column ("Last Name", "First Name(s)", "Birth", "Death"; "Name",
// "Name", "Date"), to be put through the interface language.
QString ListHeading(ListKind kind, int column);

// The sort request after a click on the heading of column (0 right of the last column): a
// second click on the same column reverses the order.
int SortRequestAfterClick(int request, int column);
// Sorts the lines of kind by the request's column, ascending (> 0) or descending (< 0), and
// rebuilds the lookup; ListSortColumn becomes the column. A request naming no column of the
// kind sorts nothing. threads 0: as many as the machine has.
void SortRecordList(RecordStore& store, RecordListState& state, ListKind kind, int request,
                    const Collator& order, unsigned threads = 0);

// Type-ahead over the list sorted by a name column: the typed text grows while the keys follow
// each other within the delay and starts afresh after a pause.
class TypeAhead {
public:
    // The text typed so far after key c at time now (milliseconds), upper-cased by upper.
    const QString& add(QChar c, qint64 now, int delayMs,
                       const std::function<QString(QStringView)>& upper);
    const QString& text() const { return text_; }

private:
    QString text_;
    qint64 tick_ = 0;
};
// The first line whose sorted name column, cut to the typed length and upper-cased, equals
// typed; 0 when none matches, -1 when the list is not sorted by a name column (1 or 2).
Row FindTypedLine(const RecordStore& store, ListKind kind, int sortColumn, const QString& typed);

// After an edit: the lines of the individuals and families it changed, and of the families in
// which those individuals are partners, take what they show afresh. Only the cells that differ
// are written; a name written in the list shown leaves the list no longer known to be sorted
// (ListSortColumn 0). Calls changed(kind, line, column) for each cell written.
void FollowEditInRecordList(
    DisplayContext& d, RecordListState& state, const EditNotice& notice,
    const std::function<void(ListKind kind, Row line, int column)>& changed = {});

} // namespace rw
