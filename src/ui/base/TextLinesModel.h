// TextLinesModel: a list of texts, one a row, for a QListView; a row wider than the list shows
// whole in its tool tip.
#pragma once

#include <QSize>
#include <QStringListModel>

class QFontMetrics;

namespace rw {

class TextLinesModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::SizeHintRole && rowSize_.isValid())
            return rowSize_;
        return QStringListModel::data(index, role == Qt::ToolTipRole ? Qt::DisplayRole : role);
    }
    // The size of every row, for a list of uniform rows that scrolls to the end of its widest
    // line; none: each row's own.
    void setRowSize(QSize size) { rowSize_ = size; }

private:
    QSize rowSize_;
};

// The size of a row holding the widest of lines in the font: its width and one line's height,
// with the room a list's row keeps about its text.
QSize WidestLine(const QStringList& lines, const QFontMetrics& metrics);

} // namespace rw
