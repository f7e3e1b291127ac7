// Column heads shown whole, whatever the window's size and the interface language; and columns
// whose cells are read whole.
#pragma once

#include <vector>

class QTableView;
class QTreeView;

namespace rw {

// From now on a column of grid laid out narrower than its head is widened to the head's width
// (a grid too narrow for its heads then scrolls sideways), and the columns that stretch over
// the room the others leave are given, while the grid is too narrow for that, the room the
// widest of their heads needs. Heads of another language are measured again. A column laid
// out at no width stays hidden; the last column, when it takes what the others leave, and the
// columns sized to their contents are the header's.
void KeepHeadsWhole(QTableView& grid);
// The same for the heads of a list of columns.
void KeepHeadsWhole(QTreeView& list);

// From now on each of these columns is widened to its widest cell whenever the rows change or
// take another language (never made narrower than laid out): a date or a time cut short reads
// as another one.
void KeepCellsWhole(QTableView& grid, std::vector<int> columns);
void KeepCellsWhole(QTreeView& list, std::vector<int> columns);

} // namespace rw
