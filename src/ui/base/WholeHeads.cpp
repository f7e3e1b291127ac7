/*
 * Attaches helpers to a view and its header that widen columns as sizes, heads or rows change. For
 * heads, ordinary columns go through widen and stretching ones through fitStretched, which also
 * runs on viewport resizes. For cells, the model's signals lead to a fit that never narrows a
 * column. Each helper is a child of the view or the header, so callers own nothing.
 */
#include "ui/base/WholeHeads.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace rw {

namespace {

class WholeHeads : public QObject {
public:
    WholeHeads(QAbstractItemView& view, QHeaderView& header)
        : QObject(&view), view_(view), header_(header)
    {
        // Noted once, as fitStretched changes these modes later: the header's resize modes have to
        // be set before this runs.
        for (int s = 0; s < header.count(); ++s)
            if (header.sectionResizeMode(s) == QHeaderView::Stretch)
                stretched_.push_back(s);
        connect(&header, &QHeaderView::sectionResized, this,
                [this](int section) { widen(section); });
        view.viewport()->installEventFilter(this);
        // Tied to the header, which a grid being destroyed may delete before its model.
        if (QAbstractItemModel* model = view.model()) {
            connect(model, &QAbstractItemModel::headerDataChanged, &header, [this] { fitAll(); });
            connect(model, &QAbstractItemModel::modelReset, &header, [this] { fitAll(); });
        }
        fitAll();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view_.viewport() && event->type() == QEvent::Resize)
            fitStretched();
        return QObject::eventFilter(watched, event);
    }

private:
    bool stretches(int section) const
    {
        return std::find(stretched_.begin(), stretched_.end(), section) != stretched_.end();
    }

    // Walks visual positions from the end, so moved columns count where they stand; the index
    // given is logical, or -1 with all hidden.
    int lastShown(const QHeaderView& header) const
    {
        for (int v = header.count() - 1; v >= 0; --v)
            if (!header.isSectionHidden(header.logicalIndex(v)))
                return header.logicalIndex(v);
        return -1;
    }

    // A column the layout gave too little room for its head.
    void widen(int section)
    {
        QHeaderView& header = header_;
        const QHeaderView::ResizeMode mode = header.sectionResizeMode(section);
        if (stretches(section) || header.isSectionHidden(section) ||
            header.sectionSize(section) == 0 ||
            (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed) ||
            (header.stretchLastSection() && section == lastShown(header)))
            return;
        // The resize emits sectionResized and re-enters widen, which stops here once the width
        // suffices: a head needing 90 goes from 60 to 90.
        if (const int need = header.sectionSizeHint(section); header.sectionSize(section) < need)
            header.resizeSection(section, need);
    }

    void fitStretched()
    {
        if (stretched_.empty())
            return;
        QHeaderView& header = header_;
        int others = 0, widest = 0, shown = 0;
        for (int s = 0; s < header.count(); ++s) {
            if (header.isSectionHidden(s))
                continue;
            if (stretches(s)) {
                widest = std::max(widest, header.sectionSizeHint(s));
                ++shown;
            } else {
                others += header.sectionSize(s);
            }
        }
        // With others at 300 and two stretching columns whose widest head needs 120, a viewport of
        // 500 is narrow (540 > 500) and both get 120; at 540 they stretch again.
        const bool narrow = others + shown * widest > view_.viewport()->width();
        for (int s : stretched_) {
            const auto mode = narrow ? QHeaderView::Interactive : QHeaderView::Stretch;
            // The mode goes first: a section in Stretch mode is sized by the header and would not
            // take the width set below.
            if (header.sectionResizeMode(s) != mode)
                header.setSectionResizeMode(s, mode);
            if (narrow && header.sectionSize(s) != widest)
                header.resizeSection(s, widest);
        }
    }

    // Ordinary columns come first, as fitStretched adds up their widths.
    void fitAll()
    {
        for (int s = 0; s < header_.count(); ++s)
            widen(s);
        fitStretched();
    }

    QAbstractItemView& view_;
    QHeaderView& header_;
    std::vector<int> stretched_; // the columns that stretch when there is room
};

void KeepWhole(QAbstractItemView& view, QHeaderView& header)
{
    static constexpr char Kept[] = "rwHeadsKeptWhole";
    // The mark on the view makes a second call do nothing, so a single helper answers its resizes.
    if (view.property(Kept).toBool())
        return;
    view.setProperty(Kept, true);
    new WholeHeads(view, header);
}

class WholeCells : public QObject {
public:
    WholeCells(QAbstractItemView& view, QHeaderView& header, std::vector<int> columns)
        : QObject(&header), view_(view), header_(header), columns_(std::move(columns))
    {
        // The model is taken once: it has to be on the view before this, and one set later is not
        // followed.
        QAbstractItemModel* model = view.model();
        connect(model, &QAbstractItemModel::modelReset, this, &WholeCells::fit);
        connect(model, &QAbstractItemModel::rowsInserted, this, &WholeCells::fit);
        connect(model, &QAbstractItemModel::dataChanged, this, &WholeCells::fit);
        connect(model, &QAbstractItemModel::layoutChanged, this, &WholeCells::fit);
        fit();
    }

private:
    void fit()
    {
        // A column at 80 with a cell needing 110 goes to 110 and stays there when the cell
        // shrinks; indexes past the header's count are skipped.
        for (const int column : columns_)
            if (column < header_.count() && !header_.isSectionHidden(column))
                header_.resizeSection(
                    column, std::max(header_.sectionSize(column), view_.sizeHintForColumn(column)));
    }

    QAbstractItemView& view_;
    QHeaderView& header_;
    std::vector<int> columns_;
};

} // namespace

void KeepCellsWhole(QTableView& grid, std::vector<int> columns)
{
    new WholeCells(grid, *grid.horizontalHeader(), std::move(columns));
}

void KeepCellsWhole(QTreeView& list, std::vector<int> columns)
{
    new WholeCells(list, *list.header(), std::move(columns));
}

void KeepHeadsWhole(QTableView& grid)
{
    KeepWhole(grid, *grid.horizontalHeader());
}

void KeepHeadsWhole(QTreeView& list)
{
    KeepWhole(list, *list.header());
}

} // namespace rw
