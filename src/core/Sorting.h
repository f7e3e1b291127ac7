// The quicksort family of the programs' sort tables. A table is a vector of TempSortRow whose
// rows are used from index 1 (row 0 stays empty, as every caller expects); the sorts reorder
// whole rows, so the three texts that travel with a key stay with it. The order of rows with
// equal keys is not defined: callers that need one make their keys unique.
#pragma once

#include "core/Strings.h"

#include <QString>

#include <vector>

namespace rw {

struct TempSortRow {
    QString SortKeyText; // the key; the only field compared
    QString SortRef;     // the caller's way back to the item, mostly its row number as text
    QString SortData1;
    QString SortData2;
};

// A temporary sort table. Each user owns its own: size it to n + 1 rows, fill rows 1 to n,
// sort between 1 and n, read the rows back.
using TempSort = std::vector<TempSortRow>;

// Orders rows first to last by SortKeyText in locale order (TextOrder::CompStr). Bounds outside
// the table throw ProgramError; first >= last changes nothing.
void QuickSortTemp(TempSort& rows, int first, int last, const TextOrder& order);
// As QuickSortTemp in natural order (TextOrder::StrCmpLogical): "file9" before "file10".
void QuickSortTempLogical(TempSort& rows, int first, int last, const TextOrder& order);
// The shared sort table of the editor's record lists, by key without regard to letter case in
// the collator's locale: ascending, and descending.
void QuickSortText(TempSort& rows, int first, int last, const Collator& order);
void QuickSortTextRev(TempSort& rows, int first, int last, const Collator& order);

} // namespace rw
