// What the merge lists share: their grid (whole rows chosen one at a time, read only, a light
// yellow selection), their headings, their small marks (whether a row is confirmed, how a row
// with an alternative comes in, what an effect does to a match) and their columns, set as shares
// of the list's width whenever the list changes size.
#pragma once

#include "ui/base/RowsModel.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QStringList>

#include <vector>

class QTableView;

namespace rw {

enum class MergeMark {
    Confirmed,    // a confirmed row: a tick
    NotConfirmed, // an empty box
    IndiNew,      // an individual that comes in as a new record: a figure with a plus
    IndiUpdate,   // an individual that updates its matched record: a tick in a box
    FamNew,       // a family that comes in as new: two figures with a plus
    NewMatch,     // an effect that makes a match: a link
    RemovedMatch, // an effect that removes a match: a cross
};

QIcon MergeMarkIcon(MergeMark mark);

inline const QColor MergeListSelection{255, 255, 192};

// Sets up grid over model as a merge list.
void SetUpMergeList(QTableView& grid, QAbstractItemModel& model);
// The selected row, -1 for none.
int SelectedRow(const QTableView& grid);
// Selects row and makes it current; a row outside the list clears the selection.
void SelectRow(QTableView& grid, int row);

// A merge list's rows under the columns given, every heading centred over its column (an empty
// heading stands over a column of marks), owned by parent.
template <class T>
RowsModel<T>* NewMergeListModel(const TextLookup& lookup,
                                std::vector<typename RowsModel<T>::Column> columns, QObject* parent)
{
    for (typename RowsModel<T>::Column& column : columns)
        column.headingAlignment = Qt::AlignCenter;
    return new RowsModel<T>(lookup, std::move(columns), parent);
}

// Keeps the columns of grid at shares of its width: column rest takes what the others leave,
// a hidden column counts for nothing, and no column is narrower than its heading or the widest
// text given for it. The grid's minimum width is what these least widths add up to, so its
// window grows to show every column; a new language's headings refit it.
class MergeColumnFitter : public QObject {
    Q_OBJECT
public:
    MergeColumnFitter(QTableView& grid, std::vector<double> shares, int rest,
                      QStringList widest = {});
    void setShares(std::vector<double> shares) { shares_ = std::move(shares), fit(); }
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& grid_;
    std::vector<double> shares_;
    int rest_;
    QStringList widest_;
    int ownMinimumWidth_; // the minimum width the grid had before the fitter took it on
};

} // namespace rw
