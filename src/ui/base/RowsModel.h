// RowsModel: a read-only table over a list of rows of one type, for the grids of the windows.
// Each column is a heading and a getter: the heading is kept in English and given in the
// interface language each time the view asks (ui/base/ColumnHeads.h), the getter makes the cell's
// text from the row. A column may give its cells more (a picture, a colour) by further getters.
// A window keeps its rows here and reads the chosen one back by its index.
#pragma once

#include "ui/base/ColumnHeads.h"

#include <QAbstractTableModel>

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace rw {

template <class T> class RowsModel : public QAbstractTableModel {
public:
    struct Column {
        const char* heading;                       // in English; empty over a column of marks
        std::function<QString(const T& row)> text; // none: the cells show no text
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        Qt::Alignment headingAlignment = {}; // none: the header's own
    };

    RowsModel(const TextLookup& lookup, std::vector<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), heads_(lookup, HeadingsOf(columns)),
          columns_(std::move(columns)), tails_(columns_.size())
    {
    }

    const std::vector<T>& rows() const { return rows_; }
    // The row shown at index, which is one of the rows (a chosen one, or one below rowCount()).
    const T& row(int index) const
    {
        Q_ASSERT(index >= 0 && index < rowCount());
        return rows_[size_t(index)];
    }
    void setRows(std::vector<T> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // What the cells of the column give for a role beyond their text and alignment (a picture,
    // a colour); an invalid value gives nothing.
    void setCellRole(int column, int role, std::function<QVariant(const T& row)> value)
    {
        cellRoles_.push_back({column, role, std::move(value)});
    }
    // The order a heading click puts the rows in by the column, where its texts would not give
    // it (a count, whose "10" comes before "9" as text).
    void setColumnOrder(int column, std::function<bool(const T& a, const T& b)> less)
    {
        columnOrders_.push_back({column, std::move(less)});
    }
    // Changes every row in place, their number and order kept (a text shortened anew to the
    // width of its column); the view shows them again.
    template <class Change> void changeRows(Change change)
    {
        for (T& row : rows_)
            change(row);
        if (!rows_.empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    // Changes one row in place (a mark switched, a cell grown); the view shows it again.
    template <class Change> void changeRow(int index, Change change)
    {
        if (index < 0 || index >= rowCount())
            return;
        change(rows_[size_t(index)]);
        Q_EMIT dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
    }
    // The heading of a column changed (a column that shows one thing or another by a choice of
    // the user); in English, as the columns are given. A column past the last changes nothing.
    void setHeading(int column, const char* heading)
    {
        if (column < 0 || column >= columnCount())
            return;
        columns_[size_t(column)].heading = heading;
        heads_.rename(column, QString::fromLatin1(heading));
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    }
    // What follows a column's heading as it stands in every language (a record's identifier).
    void setHeadingTail(int column, QString tail)
    {
        if (column < 0 || column >= columnCount() || tails_[size_t(column)] == tail)
            return;
        tails_[size_t(column)] = std::move(tail);
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    }
    // Puts the rows in the order of less, rows that compare equal keeping theirs.
    template <class Less> void sortRows(Less less)
    {
        reorderRows(
            [&](std::vector<T>& rows) { std::stable_sort(rows.begin(), rows.end(), less); });
    }
    // Puts the rows in an order that reorder works out over them all (a sort of the engine's
    // own); they stay the same rows.
    template <class Reorder> void reorderRows(Reorder reorder)
    {
        beginResetModel();
        reorder(rows_);
        endResetModel();
    }
    // A heading click, while the view sorts: the rows in the order of the column's texts (or
    // its own order), rows that come alike keeping theirs; the chosen rows stay chosen. Column
    // -1, or a column of marks, changes nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override
    {
        if (column < 0 || column >= columnCount() || !columns_[size_t(column)].text)
            return;
        const Column& by = columns_[size_t(column)];
        std::vector<int> place(rows_.size()); // place[i]: the row now at i
        std::iota(place.begin(), place.end(), 0);
        const auto own =
            std::find_if(columnOrders_.begin(), columnOrders_.end(),
                         [column](const ColumnOrder& o) { return o.column == column; });
        if (own != columnOrders_.end()) {
            std::stable_sort(place.begin(), place.end(), [&](int a, int b) {
                const T& x = rows_[size_t(a)];
                const T& y = rows_[size_t(b)];
                return order == Qt::AscendingOrder ? own->less(x, y) : own->less(y, x);
            });
        } else {
            std::vector<QString> texts;
            texts.reserve(rows_.size());
            for (const T& row : rows_)
                texts.push_back(by.text(row));
            std::stable_sort(place.begin(), place.end(), [&](int a, int b) {
                return order == Qt::AscendingOrder ? texts[size_t(a)] < texts[size_t(b)]
                                                   : texts[size_t(b)] < texts[size_t(a)];
            });
        }
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> moved(rows_.size()); // moved[old]: where the row went
        std::vector<T> sorted;
        sorted.reserve(rows_.size());
        for (size_t i = 0; i < place.size(); ++i) {
            moved[size_t(place[i])] = int(i);
            sorted.push_back(std::move(rows_[size_t(place[i])]));
        }
        rows_ = std::move(sorted);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex& index : from)
            to << this->index(moved[size_t(index.row())], index.column());
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
            return {};
        const Column& column = columns_[size_t(index.column())];
        const T& row = rows_[size_t(index.row())];
        if (role == Qt::DisplayRole)
            return column.text ? column.text(row) : QString();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(column.alignment);
        for (const CellRole& more : cellRoles_)
            if (more.column == index.column() && more.role == role)
                return more.value(row);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return heads_.value(section) + tails_[size_t(section)];
        const Qt::Alignment alignment = columns_[size_t(section)].headingAlignment;
        if (role == Qt::TextAlignmentRole && alignment != Qt::Alignment())
            return QVariant::fromValue(alignment);
        return {};
    }

private:
    static QStringList HeadingsOf(const std::vector<Column>& columns)
    {
        QStringList headings;
        for (const Column& column : columns)
            headings << QString::fromLatin1(column.heading);
        return headings;
    }

    struct CellRole {
        int column;
        int role;
        std::function<QVariant(const T& row)> value;
    };

    struct ColumnOrder {
        int column;
        std::function<bool(const T& a, const T& b)> less;
    };

    ColumnHeads heads_;
    std::vector<Column> columns_;
    std::vector<QString> tails_;
    std::vector<CellRole> cellRoles_;
    std::vector<ColumnOrder> columnOrders_;
    std::vector<T> rows_;
};

} // namespace rw
