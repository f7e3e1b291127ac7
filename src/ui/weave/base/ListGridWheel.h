// The grid of a list dialog, and the mouse wheel over it.
//
// NewListGrid: a grid "Grid" over the model that selects one whole row at a time, is read only,
// and shows neither row numbers nor wrapped text.
//
// SelectedRows: the rows selected in a grid, from the top down.
//
// ListGridWheel: the mouse wheel over the grid of a list dialog, or over a list of the record
// panels: by the preference "SCRM=" it moves the selected row one row a notch (no wrap at either
// end) or scrolls the grid; Shift alone always scrolls, and with no row selected the grid scrolls
// too. A scroll moves the system's lines per notch, or a page when the preference "SCBP=" asks for
// page scrolling.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QTableView;
class QWidget;

namespace rw {

struct EditorSettings;

QTableView* NewListGrid(QWidget* parent, QAbstractItemModel* model);
std::vector<int> SelectedRows(const QAbstractItemView& grid);

class ListGridWheel : public QObject {
    Q_OBJECT
public:
    // Watches grid's wheel. highlightRow selects a row (from 0) the way the dialog does it,
    // enabling its buttons; without one the grid's current row is set.
    ListGridWheel(QAbstractItemView& grid, const EditorSettings& settings,
                  std::function<void(int row)> highlightRow = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turn(bool down, bool shiftOnly);
    void scroll(bool down);

    QAbstractItemView& grid_;
    const EditorSettings& settings_;
    std::function<void(int)> highlightRow_;
    int pending_ = 0; // angle not yet a whole notch (fine-grained wheels and touch pads)
};

} // namespace rw
