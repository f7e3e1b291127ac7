// TextLinesModel: a list of texts, one a row, for a QListView; a row wider than the list shows
// whole in its tool tip.
#pragma once

#include <QStringListModel>

namespace rw {

class TextLinesModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        return QStringListModel::data(index, role == Qt::ToolTipRole ? Qt::DisplayRole : role);
    }
};

} // namespace rw
