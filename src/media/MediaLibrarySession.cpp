/*
 * Edits the media library of the active slot while its window is open, and can take the edits
 * back. The constructor copies all entries to saved_ and builds one row for each; relink() and
 * reduce() then point the media records at another file, noting the former records in journal_,
 * and rekey() moves or merges the entry. accept() marks the project changed and deletes the
 * replaced files, while cancel() restores entries and records. The same slot must stay active
 * throughout, as every step asks the store for it afresh. The table model at the end only reads
 * the session's rows.
 */
#include "media/MediaLibrarySession.h"

#include "core/FileRoutines.h"
#include "media/PictureWorkspace.h"
#include "platform/ImageHeader.h"
#include "store/BackRefs.h"
#include "store/ChangeMarks.h"
#include "store/Libraries.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace rw {

namespace {

// A plain search, because rows_ keeps its own order: entries that move in the library get a new
// number but their rows stay where they are. Gives -1 when no row shows the entry.
int RowShowing(const std::vector<MediaLibraryRow>& rows, Row entry)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].entry == entry)
            return int(i);
    return -1;
}

} // namespace

// isFile() is false for a folder too, so a path that names a folder counts as missing. megaPix
// then keeps its -1.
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

MediaLibrarySession::MediaLibrarySession(RecordStore& store, ProjectState& project,
                                         MediaFolders folders)
    : store_(store), project_(project), folders_(std::move(folders))
{
    const LibraryTable<MediaLibEntry>& library = store_.active().MediaLibrary;
    saved_.reserve(size_t(library.count()));
    rows_.reserve(size_t(library.count()));
    // Library rows count from 1, while places in rows_ and saved_ count from 0.
    for (Row r = 1; r <= library.count(); ++r) {
        saved_.push_back(library[r]);
        rows_.push_back(readRow(r));
    }
}

// Builds the row from the store alone, without reading the disk: for a file with a folder the
// facts stay unknown until setFacts() or refresh() supplies them.
MediaLibraryRow MediaLibrarySession::readRow(Row entry) const
{
    const MediaLibEntry& e = store_.active().MediaLibrary[entry];
    MediaLibraryRow row;
    row.entry = entry;
    row.used = CountReferences(store_, e.Referrers.view());
    // The key holds the file name first, then the separator and the folder; a key without a
    // separator is a bare file name.
    const QString key = e.FileKey.toString();
    const qsizetype sep = key.indexOf(MediaKeySep);
    row.file = sep < 0 ? key : key.left(sep);
    row.folder = sep < 0 ? QString() : key.mid(sep + 1);
    // A bare file name names no place on the disk: it is never marked missing.
    row.factsKnown = row.folder.isEmpty();
    return row;
}

int MediaLibrarySession::rowOfEntry(Row entry) const
{
    return RowShowing(rows_, entry);
}

// i is not checked here or in setFacts() and refresh(), so the -1 of rowOfEntry() must not be
// passed on.
QString MediaLibrarySession::pathOf(int i) const
{
    return rows_[size_t(i)].path();
}

// i must be the present place of the row: a merge in rekey() takes one row out and moves those
// after it up by one.
void MediaLibrarySession::setFacts(int i, const MediaFileFacts& facts)
{
    MediaLibraryRow& row = rows_[size_t(i)];
    row.factsKnown = true;
    row.missing = facts.missing;
    row.megaPix = facts.megaPix;
}

// Reads the entry again, which also brings the use count up to date after a merge, and then the
// disk, unless the entry has no folder.
void MediaLibrarySession::refresh(int i)
{
    MediaLibraryRow& row = rows_[size_t(i)];
    row = readRow(row.entry);
    if (!row.folder.isEmpty())
        setFacts(i, ReadFileFacts(row.path()));
}

// Gives the place of the row afterwards, which a merge may have changed, or -1 when nothing was
// done.
int MediaLibrarySession::relink(int i, const QString& chosen)
{
    if (chosen.isEmpty())
        return -1;
    const QString found = GetMediaLocation(chosen, folders_);
    if (found.isEmpty())
        return -1;
    const MediaLibEntry& e = store_.active().MediaLibrary[row(i).entry];
    // Comes before rekey(), which changes the entry's key and may remove or move the entry that e
    // refers to; pathOf(i) must still give the old path here.
    RepointMediaRecords(store_, e.MediaRows.view(), pathOf(i), found, std::nullopt, journal_);
    const int shown = rekey(i, found);
    refresh(shown);
    return shown;
}

// An empty string means success, any other is the message to show. The copy is written before any
// record is touched, so a failure leaves store and rows as they were.
QString MediaLibrarySession::reduce(int i, PictureWorkspace& workspace)
{
    const QString oldPath = pathOf(i);
    const double megaPix = MegaPix(oldPath);
    if (!CanReducePicture(megaPix))
        return QStringLiteral("The picture is not large enough to be reduced.");
    const ReducedCopyName name = ReducedCopyPath(oldPath, ReductionTarget(megaPix));
    const PictureReduction reduction =
        WriteReducedCopy(workspace, oldPath, ReductionTarget(megaPix), name.path);
    if (!reduction.written)
        return reduction.error.isEmpty() ? QStringLiteral("The copy could not be written.")
                                         : reduction.error;
    const MediaLibEntry& e = store_.active().MediaLibrary[row(i).entry];
    RepointMediaRecords(store_, e.MediaRows.view(), oldPath, name.path, reduction.factor, journal_);
    refresh(rekey(i, name.path));
    // The old file is only put on a list here, because cancel() makes the records name it again;
    // accept() deletes it.
    if (!name.superseded.isEmpty())
        supersededFiles_ << name.superseded;
    return {};
}

// Gives the entry its new key and the place in the library that goes with it, keeping the entry
// numbers in rows_ in step. Returns where the row is now, which differs from i only after a merge.
int MediaLibrarySession::rekey(int i, const QString& path)
{
    LibraryTable<MediaLibEntry>& library = store_.active().MediaLibrary;
    const Row o = rows_[size_t(i)].entry;
    const QString key = MediaFileKey(path);
    // Above 0 it is the entry that has the key; otherwise its negative is the place to insert at,
    // counted with entry o still in the table.
    const Row found = ChopMediaLibFor(store_, key);
    auto setKey = [&](MediaLibEntry& e) {
        e.FileKey = key;
        e.FileSortKey = key.toUpper();
    };
    auto shiftEntries = [&](Row from, Row to, int by) {
        for (MediaLibraryRow& r : rows_)
            if (r.entry >= from && r.entry <= to)
                r.entry += by;
    };

    if (found == o) {
        setKey(library[o]);
    } else if (found > 0) {
        // Another entry has the key already: the two become one, at the other's place.
        MediaLibEntry merged = library[o];
        const MediaLibEntry& other = library[found];
        merged.Referrers.append(other.Referrers.view());
        merged.MediaRows.append(other.MediaRows.view());
        merged.UseCount += other.UseCount;
        setKey(merged);
        library.remove(o);
        // Removing o moves all later entries down by one: with o = 2 and found = 5 the merged
        // entry lands at 4.
        const Row target = found > o ? found - 1 : found;
        library[target] = merged;
        // 0 is no library row, so it marks this row while the others are renumbered; i itself may
        // be out of date once the other row is erased.
        rows_[size_t(i)].entry = 0; // the row that showed E shows the merged entry
        std::erase_if(rows_, [&](const MediaLibraryRow& r) { return r.entry == found; });
        // Must follow the erasing, which compares with the old number of the other entry.
        for (MediaLibraryRow& r : rows_)
            if (r.entry > o)
                --r.entry;
        for (MediaLibraryRow& r : rows_)
            if (r.entry == 0)
                r.entry = target;
        return RowShowing(rows_, target);
    } else {
        const Row ins = -found;
        // Taking o out first closes a gap before a later place: o = 3 and ins = 7 give target 6,
        // and entries 4 to 6 become 3 to 5. With ins equal to o or o + 1 the entry stays where it
        // is.
        const Row target = ins > o ? ins - 1 : ins;
        MediaLibEntry moved = library[o];
        setKey(moved);
        if (target == o) {
            library[o] = moved;
        } else {
            library.remove(o);
            library.insert(target, moved);
            if (target > o)
                shiftEntries(o + 1, target, -1);
            else
                shiftEntries(target, o - 1, +1);
        }
        // Set after the shift, since target lies inside the shifted range and this row would
        // otherwise be moved as well.
        rows_[size_t(i)].entry = target;
    }
    return i;
}

void MediaLibrarySession::accept()
{
    // An empty journal means no media record was repointed, and the project is then not marked as
    // changed.
    if (!journal_.empty()) {
        store_.changes().flag(ChangeKind::Media) = true;
        markChanged(project_);
    }
    for (const QString& file : supersededFiles_)
        QFile::remove(file);
    supersededFiles_.clear();
}

void MediaLibrarySession::cancel()
{
    SlotTables& t = store_.active();
    t.MediaLibrary.clear();
    // saved_ was filled from row 1 upwards, so appending in that order gives each entry its former
    // number.
    for (const MediaLibEntry& e : saved_)
        t.MediaLibrary.append(e);
    // Backwards, so that a record changed twice ends with its first state: after A to B to C the
    // journal holds A, B, and A is written last. Records no longer in the table are passed over.
    for (auto it = journal_.rbegin(); it != journal_.rend(); ++it)
        if (t.MediaRecords.holds(it->row))
            t.MediaRecords[it->row] = it->before;
    journal_.clear();
    supersededFiles_.clear(); // the records name them again
}

// --- The table model ---------------------------------------------------------------------------

MediaLibraryModel::MediaLibraryModel(MediaLibrarySession& session, QStringList headings,
                                     QColor missingColour, QObject* parent)
    : QAbstractTableModel(parent), session_(session), headings_(std::move(headings)),
      missing_(missingColour)
{
}

int MediaLibraryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : session_.rowCount();
}

int MediaLibraryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MediaLibraryModel::data(const QModelIndex& index, int role) const
{
    // A merge drops a row from the session before reload() tells the views, so an old index can
    // lie past the end.
    if (!index.isValid() || index.row() >= session_.rowCount())
        return {};
    const MediaLibraryRow& r = session_.row(index.row());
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
    // Rows without a picture size hold -1 and so come before all sizes in ascending order.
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
    // The missing colour covers the file's own columns and leaves the use count plain.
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

// Needed after a merge, when the number of rows has changed and rowChanged() would not be enough.
void MediaLibraryModel::reload()
{
    beginResetModel();
    endResetModel();
}

void MediaLibraryModel::rowChanged(int i)
{
    Q_EMIT dataChanged(index(i, 0), index(i, ColumnCount - 1));
}

} // namespace rw
