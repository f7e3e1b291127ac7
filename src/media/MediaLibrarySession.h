// MediaLibrarySession: the media library of the open project as the library window lists and
// repairs it. One row per library entry (each file the project uses once), naming its entry
// by row so that a sorted view or an entry that moved still finds its own file. Repairs work on
// the live tables: pointing the records of a missing file at a replacement, reducing a large
// picture to a JPEG copy. Every record changed is journaled first; cancel() puts the library
// and the records back, accept() keeps them and marks the project changed.
//
// Whether a file is present and its size in megapixels are facts of the disk: listing the
// entries costs nothing, and FillFileFacts (which reads each file's header) may run on a worker.
#pragma once

#include "gedcom/MediaPaths.h"
#include "media/PictureReduction.h"
#include "store/Records.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace rw {

class PictureWorkspace;
class RecordStore;
struct ProjectState;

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

class MediaLibrarySession {
public:
    MediaLibrarySession(RecordStore& store, ProjectState& project, MediaFolders folders);

    const std::vector<MediaLibraryRow>& rows() const { return rows_; }
    const MediaLibraryRow& row(int i) const { return rows_[size_t(i)]; }
    int rowCount() const { return int(rows_.size()); }
    // The file path of the entry that row i shows (folder and name joined).
    QString pathOf(int i) const;
    void setFacts(int i, const MediaFileFacts& facts);

    // Another file for the missing file of row i: the records of the old file point at it (or
    // at a file of its name in the project's media folders). The row that shows the entry
    // then; -1 when no file is found.
    int relink(int i, const QString& chosen);
    // The picture of row i reduced to a JPEG copy beside it and its records pointed at the copy
    // (cut-outs scaled). The copy that this one supersedes goes at accept(). The reason when no
    // copy was written.
    QString reduce(int i, PictureWorkspace& workspace);
    // Gives row i's entry the key of path, keeping the table sorted: the same entry in another
    // letter case, a merge with the entry that has the key already, or a move; the rows'
    // entries follow; the row that shows the entry now (a merge takes out the other's row).
    int rekey(int i, const QString& path);

    const std::vector<JournaledMedia>& journal() const { return journal_; }
    // The row that shows the library entry, -1 when none does.
    int rowOfEntry(Row entry) const;

    // OK: everything stays; with any record changed, the project is marked changed.
    void accept();
    // Cancel: the library and every journaled record as they were at opening.
    void cancel();

private:
    MediaLibraryRow readRow(Row entry) const;
    void refresh(int i);

    RecordStore& store_;
    ProjectState& project_;
    MediaFolders folders_;
    std::vector<MediaLibraryRow> rows_;
    std::vector<MediaLibEntry> saved_;
    std::vector<JournaledMedia> journal_;
    QStringList supersededFiles_;
};

// The library rows as a table: Used, File, MPix, Path. Sorting belongs to a proxy in front.
class MediaLibraryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Used, File, MPix, Path, ColumnCount };
    static constexpr int EntryRole = Qt::UserRole + 1;   // the library row
    static constexpr int MissingRole = Qt::UserRole + 2; // true for a missing file
    static constexpr int SortRole = Qt::UserRole + 3;

    MediaLibraryModel(MediaLibrarySession& session, QStringList headings, QColor missingColour,
                      QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column head in another language (after a switch).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override;

    // The session's rows changed (a relink, a reduction, a merge of two entries).
    void reload();
    void rowChanged(int i);

private:
    MediaLibrarySession& session_;
    QStringList headings_;
    QColor missing_;
};

} // namespace rw
