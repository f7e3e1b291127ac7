/*
 * Draws the small marks of the merge lists, sets a table up as a merge list, reads and sets its
 * selected row, and keeps its columns fitted to its width. A list is set up over its model first
 * and then given a fitter, which hangs on the grid as a child and watches its viewport. From then
 * on a resize of the viewport or a change of headings runs the fitting again, which sets the
 * column widths and then the grid's minimum width.
 */
#include "ui/weave/merge/MergeLists.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace rw {

namespace {

constexpr int Size = 16;
constexpr int MarkWidth = Size + 6;

void Figure(QPainter& p, qreal x, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(x + 2, 2, 4, 4));
    p.drawRoundedRect(QRectF(x, 7, 8, 7), 2, 2);
}

void Plus(QPainter& p)
{
    p.setPen(QPen(QColor(0, 140, 0), 2));
    p.drawLine(QPointF(12.5, 8), QPointF(12.5, 15));
    p.drawLine(QPointF(9, 11.5), QPointF(16, 11.5));
}

void Tick(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(3.5, 8.5);
    path.lineTo(6.5, 11.5);
    path.lineTo(12.5, 4.5);
    p.drawPath(path);
}

void Box(QPainter& p)
{
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
}

QPixmap Draw(MergeMark mark)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (mark) {
    case MergeMark::Confirmed:
        Tick(p, QColor(0, 130, 0));
        break;
    case MergeMark::NotConfirmed:
        Box(p);
        break;
    case MergeMark::IndiNew:
        Figure(p, 1, QColor(200, 0, 0));
        Plus(p);
        break;
    case MergeMark::IndiUpdate:
        Box(p);
        Tick(p, QColor(0, 0, 160));
        break;
    case MergeMark::FamNew:
        Figure(p, 0, QColor(200, 0, 0));
        Figure(p, 5, QColor(150, 0, 0));
        Plus(p);
        break;
    case MergeMark::NewMatch:
        p.setPen(QPen(QColor(0, 90, 170), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 5.5, 7, 5), 2.5, 2.5);
        p.drawRoundedRect(QRectF(7.5, 5.5, 7, 5), 2.5, 2.5);
        break;
    case MergeMark::RemovedMatch:
        p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    return pixmap;
}

} // namespace

QIcon MergeMarkIcon(MergeMark mark)
{
    return QIcon(Draw(mark));
}

// The fitter is a child of the grid and goes with it. The grid must already have its model, or the
// connection to the headings cannot be made. No fitting happens here: the first comes with a
// resize of the viewport or a call of fit.
MergeColumnFitter::MergeColumnFitter(QTableView& grid, std::vector<double> shares, int rest,
                                     QStringList widest)
    : QObject(&grid), grid_(grid), shares_(std::move(shares)), rest_(rest),
      widest_(std::move(widest)), ownMinimumWidth_(grid.minimumWidth())
{
    grid.horizontalHeader()->setStretchLastSection(false);
    // A column of marks may have an empty heading; this floor leaves it 22 pixels, the 16 of a
    // mark and 6 to spare.
    grid.horizontalHeader()->setMinimumSectionSize(MarkWidth);
    // The columns fill the width; the list is never narrower than its headings need, so its
    // window widens for a language with long headings rather than cut the last column.
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid.viewport()->installEventFilter(this);
    // Headings in another language may need other widths.
    connect(grid.model(), &QAbstractItemModel::headerDataChanged, this, &MergeColumnFitter::fit);
}

// Take a width of 400, shares 0.6 and 0.3 with least widths 100 and 150, and a rest column that
// needs 60. The first column gets 240, the second 150 because its share of 120 is too small. With
// the 60 that is 50 too much. Only the first column is wide, so it gives up 51 and keeps 189, and
// the rest column gets the remaining 61.
void MergeColumnFitter::fit()
{
    const int width = grid_.viewport()->width();
    const QHeaderView& header = *grid_.horizontalHeader();
    // A column with no entry in widest_ gets an empty text here, so its heading decides unless
    // that needs less than 12 pixels.
    auto least = [&](int column) {
        return std::max(header.sectionSizeHint(column),
                        grid_.fontMetrics().horizontalAdvance(widest_.value(column)) + 12);
    };
    // Every column its share, but no less than it needs; on a narrow list the wide columns
    // (the names) give up what the others need.
    std::vector<int> widths(shares_.size(), 0);
    int used = 0, wide = 0;
    for (int column = 0; column < int(shares_.size()); ++column) {
        if (column == rest_ || grid_.isColumnHidden(column))
            continue;
        const int share = int(shares_[size_t(column)] * width);
        widths[size_t(column)] = std::max({share, least(column), MarkWidth});
        used += widths[size_t(column)];
        if (share > least(column))
            wide += widths[size_t(column)];
    }
    const int over = used + least(rest_) - width;
    if (over > 0 && wide > 0)
        for (int column = 0; column < int(shares_.size()); ++column) {
            int& w = widths[size_t(column)];
            // A hidden column still has width 0 and is passed over by the second test.
            if (column == rest_ || w <= least(column) ||
                int(shares_[size_t(column)] * width) <= least(column))
                continue;
            // The cut is in proportion to the column's width. The division rounds down, so 1 is
            // added to keep several cuts from falling short of over together. No column is cut
            // below its least width.
            const int cut = std::min(w - least(column), over * w / wide + 1);
            w -= cut;
            used -= cut;
        }
    for (int column = 0; column < int(shares_.size()); ++column)
        if (column != rest_ && !grid_.isColumnHidden(column))
            grid_.setColumnWidth(column, widths[size_t(column)]);
    grid_.setColumnWidth(rest_, std::max(width - used, least(rest_)));

    int needed = least(rest_);
    for (int column = 0; column < int(shares_.size()); ++column)
        if (column != rest_ && !grid_.isColumnHidden(column))
            needed += std::max(least(column), MarkWidth);
    // Room for the frame and for the scroll bar a long list shows.
    needed += 2 * grid_.frameWidth() + grid_.verticalScrollBar()->sizeHint().width();
    // The sum rests on the least widths and not on the present width, so a resize caused here
    // arrives at the same minimum again.
    grid_.setMinimumWidth(std::max(ownMinimumWidth_, needed));
}

bool MergeColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_.viewport() && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

void SetUpMergeList(QTableView& grid, QAbstractItemModel& model)
{
    // The selection model comes with this call, so connections to the selection have to be made
    // after it.
    grid.setModel(&model);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setWordWrap(false);
    grid.setFocusPolicy(Qt::NoFocus);
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
    QPalette colours = grid.palette();
    colours.setColor(QPalette::Highlight, MergeListSelection);
    colours.setColor(QPalette::HighlightedText, Qt::black);
    grid.setPalette(colours);
}

int SelectedRow(const QTableView& grid)
{
    const QModelIndexList selected = grid.selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void SelectRow(QTableView& grid, int row)
{
    if (row >= 0 && row < grid.model()->rowCount()) {
        grid.selectRow(row);
        grid.setCurrentIndex(grid.model()->index(row, 0));
    } else {
        // This clears the selection but leaves the current index where it was.
        grid.clearSelection();
    }
}

} // namespace rw
