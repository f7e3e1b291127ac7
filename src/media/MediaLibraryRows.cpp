/*
 * Reads the disk facts of a media file and serves a list of library rows to Qt views. The model
 * keeps no copy of the rows: it reads the caller's vector at each call, so whoever changes that
 * vector must then call reload() or rowChanged() for the views to follow.
 */
#include "media/MediaLibraryRows.h"

#include "platform/ImageHeader.h"

#include <QFileInfo>

namespace rw {

// Works from the path alone and touches no shared row, so the result has to be stored in its row
// by the caller.
MediaFileFacts ReadFileFacts(const QString& path)
{
    MediaFileFacts facts;
    facts.missing = !QFileInfo(path).isFile();
    if (!facts.missing)
        facts.megaPix = MegaPix(path);
    return facts;
}

QString MegaPixText(double megaPix)
{
    return megaPix < 0 ? QString() : QString::number(megaPix, 'f', 1);
}

MediaLibraryModel::MediaLibraryModel(const std::vector<MediaLibraryRow>& rows, QStringList headings,
                                     QColor missingColour, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), headings_(std::move(headings)),
      missing_(missingColour)
{
}

int MediaLibraryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int MediaLibraryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MediaLibraryModel::data(const QModelIndex& index, int role) const
{
    // The vector can shrink before reload() is called, so an index made earlier may point past its
    // end.
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const MediaLibraryRow& r = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Used:
            return QString::number(r.used);
        case File:
            return r.file;
        case MPix:
            return MegaPixText(r.megaPix);
        case Path:
            return r.folder.isEmpty() ? QString() : r.folder.chopped(1);
        default:
            return {};
        }
    // Used and MPix stay numbers, so that 9 sorts before 10; the text columns are put in upper
    // case, so that case does not split them.
    case SortRole:
        switch (index.column()) {
        case Used:
            return r.used;
        case MPix:
            return r.megaPix;
        default:
            return data(index, Qt::DisplayRole).toString().toUpper();
        }
    case Qt::TextAlignmentRole:
        return index.column() == Used ? int(Qt::AlignRight | Qt::AlignVCenter)
                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (r.missing && index.column() != Used)
            return missing_;
        return {};
    case EntryRole:
        return r.entry;
    case MissingRole:
        return r.missing;
    default:
        return {};
    }
}

bool MediaLibraryModel::setHeaderData(int section, Qt::Orientation orientation,
                                      const QVariant& value, int role)
{
    // Only DisplayRole is taken. The Qt base class defaults to EditRole, so a call through a base
    // pointer must name the role.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headings_.size())
        return false;
    headings_[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

QVariant MediaLibraryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= headings_.size())
        return {};
    if (role == Qt::DisplayRole)
        return headings_[section];
    if (role == Qt::TextAlignmentRole)
        return section == Used ? int(Qt::AlignRight | Qt::AlignVCenter)
                               : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// The rows have already changed by now; the empty reset just makes views and proxies drop their
// indexes and read everything again.
void MediaLibraryModel::reload()
{
    beginResetModel();
    endResetModel();
}

// For a change inside one row, with the number of rows unchanged; i counts in this model, not in a
// sorted proxy.
void MediaLibraryModel::rowChanged(int i)
{
    Q_EMIT dataChanged(index(i, 0), index(i, ColumnCount - 1));
}

} // namespace rw
