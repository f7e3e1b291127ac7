/*
 * Works out what one wheel notch does to a grid, from plain numbers and without touching a widget:
 * the caller applies the result.
 */
#include "weave/GridRoutines.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

std::optional<int> CheckGridPageScroll(const GridScrollState& grid, bool pageScroll,
                                       int wheelScrollLines, bool down)
{
    const int visible = grid.visibleRows - (grid.lastRowCut ? 1 : 0);
    if (!pageScroll || !grid.wheelScrolls)
        return std::nullopt;
    if (down) {
        // Adding visible - 1 and taking back the notch's own lines gives the page. With 9 whole
        // rows, 3 lines and a start at 20, value is 23, t is 29 and the result 28.
        const int t = grid.value + visible - wheelScrollLines;
        if (t - 1 < grid.max)
            return t - 1;
        if (t != grid.max + 1)
            return grid.max;
        return std::nullopt;
    }
    const int t = grid.value + wheelScrollLines - visible + 1;
    if (t > 0)
        return t;
    if (t < 0)
        return 0;
    return std::nullopt;
}

GridWheelStep GridWheelTurn(int currentRow, int rowCount, bool shiftOnly, int wheelAction,
                            bool down)
{
    if (shiftOnly || currentRow < 0 || wheelAction != 0)
        return {};
    const int next = down ? currentRow + 1 : currentRow - 1;
    return {false, next >= 0 && next < rowCount ? next : currentRow};
}

} // namespace rw
