// Small routines of the editor's grids: what the wheel does over a grid.
#pragma once

#include <optional>

namespace rw {

// A grid as the wheel left it: it has already scrolled by the system's lines per notch.
struct GridScrollState {
    int visibleRows = 0;      // rows in view
    bool lastRowCut = false;  // the last row in view is not shown completely
    int value = 0;            // the vertical scroll bar's value
    int max = 0;              // and its maximum
    bool wheelScrolls = true; // the wheel scrolls the grid (it does not move the selection)
};

// With page scrolling on, a wheel notch scrolls by a page (the rows in view less one, a cut
// last row not counted) from where the grid stood before the notch: the new scroll value, or
// nothing to change.
std::optional<int> CheckGridPageScroll(const GridScrollState& grid, bool pageScroll,
                                       int wheelScrollLines, bool down);

// What one wheel notch over a list dialog's grid does. With the preference to step
// (wheelAction 0) and a row selected, it selects the next row (towards the user) or the previous
// one, and does nothing at either end; with Shift alone held, with no row selected or with the
// preference to scroll, the grid scrolls. Rows count from 0; -1 is no row.
struct GridWheelStep {
    bool scrolls = true;
    int row = -1; // the row to select when the wheel does not scroll
};
GridWheelStep GridWheelTurn(int currentRow, int rowCount, bool shiftOnly, int wheelAction,
                            bool down);

} // namespace rw
