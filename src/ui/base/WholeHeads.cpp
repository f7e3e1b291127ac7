#include "ui/base/WholeHeads.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace rw {

namespace {

class WholeHeads : public QObject {
public:
    explicit WholeHeads(QTableView& grid) : QObject(&grid), grid_(grid)
    {
        QHeaderView& header = *grid.horizontalHeader();
        for (int s = 0; s < header.count(); ++s)
            if (header.sectionResizeMode(s) == QHeaderView::Stretch)
                stretched_.push_back(s);
        connect(&header, &QHeaderView::sectionResized, this,
                [this](int section) { widen(section); });
        grid.viewport()->installEventFilter(this);
        // Tied to the header, which a grid being destroyed may delete before its model.
        if (QAbstractItemModel* model = grid.model()) {
            connect(model, &QAbstractItemModel::headerDataChanged, &header, [this] { fitAll(); });
            connect(model, &QAbstractItemModel::modelReset, &header, [this] { fitAll(); });
        }
        fitAll();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == grid_.viewport() && event->type() == QEvent::Resize)
            fitStretched();
        return QObject::eventFilter(watched, event);
    }

private:
    bool stretches(int section) const
    {
        return std::find(stretched_.begin(), stretched_.end(), section) != stretched_.end();
    }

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
        QHeaderView& header = *grid_.horizontalHeader();
        const QHeaderView::ResizeMode mode = header.sectionResizeMode(section);
        if (stretches(section) || header.isSectionHidden(section) ||
            header.sectionSize(section) == 0 ||
            (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed) ||
            (header.stretchLastSection() && section == lastShown(header)))
            return;
        if (const int need = header.sectionSizeHint(section); header.sectionSize(section) < need)
            header.resizeSection(section, need);
    }

    void fitStretched()
    {
        if (stretched_.empty())
            return;
        QHeaderView& header = *grid_.horizontalHeader();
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
        const bool narrow = others + shown * widest > grid_.viewport()->width();
        for (int s : stretched_) {
            const auto mode = narrow ? QHeaderView::Interactive : QHeaderView::Stretch;
            if (header.sectionResizeMode(s) != mode)
                header.setSectionResizeMode(s, mode);
            if (narrow && header.sectionSize(s) != widest)
                header.resizeSection(s, widest);
        }
    }

    void fitAll()
    {
        for (int s = 0; s < grid_.horizontalHeader()->count(); ++s)
            widen(s);
        fitStretched();
    }

    QTableView& grid_;
    std::vector<int> stretched_; // the columns that stretch when there is room
};

} // namespace

void KeepHeadsWhole(QTableView& grid)
{
    static constexpr char Kept[] = "rwHeadsKeptWhole";
    if (grid.property(Kept).toBool())
        return;
    grid.setProperty(Kept, true);
    new WholeHeads(grid);
}

} // namespace rw
