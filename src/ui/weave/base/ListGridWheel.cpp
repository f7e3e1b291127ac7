/*
 * Sets up list grids and turns the mouse wheel over them into steps of the selected row or into
 * scrolling. Wheel angles pass through eventFilter(), which gathers them into whole notches;
 * turn() has GridWheelTurn() decide between a row step and a scroll for each notch, and scroll()
 * moves the bar by lines and then, where the settings ask for it, to a page position.
 */
#include "ui/weave/base/ListGridWheel.h"

#include "store/EditorSettings.h"
#include "ui/base/WholeHeads.h"
#include "weave/GridRoutines.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>

namespace rw {

namespace {

constexpr int Notch = 120; // eighths of a degree in one wheel step

} // namespace

QTableView* NewListGrid(QWidget* parent, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    KeepHeadsWhole(*grid);
    return grid;
}

std::vector<int> SelectedRows(const QAbstractItemView& grid)
{
    std::vector<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Qt does not promise the selected rows in grid order, so they are sorted here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The grid becomes the parent and deletes this object, so callers can create it with a bare new.
// The settings are held by reference and must outlive the grid.
ListGridWheel::ListGridWheel(QAbstractItemView& grid, const EditorSettings& settings,
                             std::function<void(int row)> highlightRow)
    : QObject(&grid), grid_(grid), settings_(settings), highlightRow_(std::move(highlightRow))
{
    // Per-item scrolling makes one unit of the scroll bar one row, which scroll() relies on when
    // it adds lines to the bar's value.
    grid_.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_.viewport()->installEventFilter(this);
}

bool ListGridWheel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || watched != grid_.viewport())
        return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Small angles add up: three events of 50 make 150, which gives one turn and leaves 30
    // waiting. A single -240 gives two turns down.
    pending_ += wheel->angleDelta().y();
    const bool shiftOnly = wheel->modifiers() == Qt::ShiftModifier;
    while (pending_ >= Notch || pending_ <= -Notch) {
        const bool down = pending_ < 0; // turned towards the user
        pending_ += down ? Notch : -Notch;
        turn(down, shiftOnly);
    }
    // The event ends here, otherwise the view would scroll by itself as well.
    event->accept();
    return true;
}

void ListGridWheel::turn(bool down, bool shiftOnly)
{
    const QModelIndex current = grid_.currentIndex();
    const int rows = grid_.model() ? grid_.model()->rowCount() : 0;
    const GridWheelStep step = GridWheelTurn(current.isValid() ? current.row() : -1, rows,
                                             shiftOnly, settings_.WheelScrollMode, down);
    if (step.scrolls) {
        scroll(down);
        return;
    }
    // At either end the step gives the current row again, and nothing is selected anew.
    if (step.row == current.row())
        return;
    if (highlightRow_) {
        highlightRow_(step.row);
    } else {
        grid_.setCurrentIndex(grid_.model()->index(step.row, current.column()));
    }
    grid_.scrollTo(grid_.model()->index(step.row, 0));
}

void ListGridWheel::scroll(bool down)
{
    QScrollBar* bar = grid_.verticalScrollBar();
    const int lines = QApplication::wheelScrollLines();
    bar->setValue(bar->value() + (down ? lines : -lines));
    // The rows in view, and whether the last of them is cut by the foot of the grid.
    const int height = grid_.viewport()->height();
    // With no row at the top there is nothing in view and the count is 0. If the foot of the grid
    // lies below the last row, that row is the model's last. Top 4 and last 13 make 10 visible
    // rows.
    const int top = grid_.indexAt(QPoint(0, 0)).row();
    const QModelIndex bottom = grid_.indexAt(QPoint(0, height - 1));
    const int last = bottom.isValid() ? bottom.row() : grid_.model()->rowCount() - 1;
    GridScrollState state;
    state.visibleRows = top < 0 ? 0 : last - top + 1;
    // The lowest visible pixel is height - 1, so a row whose bottom reaches height is cut.
    state.lastRowCut = bottom.isValid() && grid_.visualRect(bottom).bottom() >= height;
    state.value = bar->value();
    state.max = bar->maximum();
    if (const auto page = CheckGridPageScroll(state, settings_.WheelScrollByPage != 0, lines, down))
        bar->setValue(*page);
}

} // namespace rw
