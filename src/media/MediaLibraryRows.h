// The media library as its window lists it: one row per library entry (each file the project
// uses once), naming its entry by row so that a sorted view or an entry that moved still finds
// its own file, and the rows as a table model.
//
// Whether a file is present and its size in megapixels are facts of the disk: listing the
// entries costs nothing, and ReadFileFacts (which reads a file's header) may run on a worker.
#pragma once

#include "store/Records.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

struct MediaLibraryRow {
    Row entry = 0;   // the library row it shows
    qint32 used = 0; // the records that use the file
    QString file;    // the file name
    QString folder;  // its folder with the trailing separator; empty when it has none
    bool factsKnown = false;
    bool missing = false; // no file at the stored path
    double megaPix = -1;  // -1: no picture size (no picture, or missing)
    QString path() const { return folder + file; }
};

// The two facts of one stored path: whether the file is there and its megapixels.
struct MediaFileFacts {
    bool missing = false;
    double megaPix = -1;
};
MediaFileFacts ReadFileFacts(const QString& path);
// The megapixels as the library shows them: one decimal, "" for none.
QString MegaPixText(double megaPix);

// The library rows as a table: Used, File, MPix, Path. Sorting belongs to a proxy in front.
class MediaLibraryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Used, File, MPix, Path, ColumnCount };
    static constexpr int EntryRole = Qt::UserRole + 1;   // the library row
    static constexpr int MissingRole = Qt::UserRole + 2; // true for a missing file
    static constexpr int SortRole = Qt::UserRole + 3;

    // rows: the rows the library's session keeps, for as long as the model lives.
    MediaLibraryModel(const std::vector<MediaLibraryRow>& rows, QStringList headings,
                      QColor missingColour, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column head in another language (after a switch).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override;

    // The rows changed (a relink, a reduction, a merge of two entries).
    void reload();
    void rowChanged(int i);

private:
    const std::vector<MediaLibraryRow>& rows_;
    QStringList headings_;
    QColor missing_;
};

} // namespace rw
