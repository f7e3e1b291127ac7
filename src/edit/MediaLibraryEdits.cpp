/*
 * Lists the media library as rows and moves its entries to other files, either relinked ones or
 * reduced copies. Each row remembers the number of the entry it shows, and since a new key can
 * move or merge entries, the other rows are renumbered with it. Media records are repointed first,
 * while the row still gives the old path; then the entry is rekeyed and the row reread. One edit
 * scope holds it all until accept() or cancel().
 */
#include "edit/MediaLibraryEdits.h"

#include "media/PictureReduction.h"
#include "media/PictureWorkspace.h"
#include "platform/ImageHeader.h"
#include "store/BackRefs.h"
#include "store/ChangeMarks.h"
#include "store/Libraries.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

int RowShowing(const std::vector<MediaLibraryRow>& rows, Row entry)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].entry == entry)
            return int(i);
    return -1;
}

} // namespace

MediaLibrarySession::MediaLibrarySession(RecordStore& store, ProjectState& project,
                                         MediaFolders folders, EditScope* parentScope)
    : store_(store), project_(project), folders_(std::move(folders)), scope_(store, parentScope),
      nested_(parentScope != nullptr)
{
    const LibraryTable<MediaLibEntry>& library = store_.active().MediaLibrary;
    // At first rows_[i] shows entry i + 1, but rekey() breaks that match, so code must go through
    // the row's entry field and not its index.
    rows_.reserve(size_t(library.count()));
    for (Row r = 1; r <= library.count(); ++r)
        rows_.push_back(readRow(r));
}

MediaLibraryRow MediaLibrarySession::readRow(Row entry) const
{
    const MediaLibEntry& e = store_.active().MediaLibrary[entry];
    MediaLibraryRow row;
    row.entry = entry;
    row.used = CountReferences(store_, e.Referrers.view());
    const QString key = e.FileKey.toString();
    const qsizetype sep = key.indexOf(MediaKeySep);
    row.file = sep < 0 ? key : key.left(sep);
    row.folder = sep < 0 ? QString() : key.mid(sep + 1);
    // A bare file name names no place on the disk, a web or e-mail address none either: they
    // are never marked missing.
    row.factsKnown = row.folder.isEmpty() || IsWebAddressEntry(store_.active(), entry);
    return row;
}

QString MediaLibrarySession::pathOf(int i) const
{
    return rows_[size_t(i)].path();
}

void MediaLibrarySession::setFacts(int i, const MediaFileFacts& facts)
{
    MediaLibraryRow& row = rows_[size_t(i)];
    row.factsKnown = true;
    row.missing = facts.missing;
    row.megaPix = facts.megaPix;
}

void MediaLibrarySession::refresh(int i)
{
    MediaLibraryRow& row = rows_[size_t(i)];
    row = readRow(row.entry);
    if (!row.factsKnown)
        setFacts(i, ReadFileFacts(row.path()));
}

int MediaLibrarySession::relink(int i, const QString& chosen)
{
    if (chosen.isEmpty())
        return -1;
    const QString found = GetMediaLocation(chosen, folders_);
    if (found.isEmpty())
        return -1;
    const MediaLibEntry& e = store_.active().MediaLibrary[row(i).entry];
    // Has to come before rekey(): pathOf(i) must still give the old path, and the entry e refers
    // to may move or merge. No factor is passed, so crop rectangles keep their numbers.
    RepointMediaRecords(store_, e.MediaRows.view(), pathOf(i), found, std::nullopt);
    const int shown = rekey(i, found);
    refresh(shown);
    return shown;
}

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
    RepointMediaRecords(store_, e.MediaRows.view(), oldPath, name.path, reduction.factor);
    refresh(rekey(i, name.path));
    // The replaced file is only noted here, because cancel() makes the records name it again;
    // accept() does the deleting.
    if (!name.superseded.isEmpty())
        supersededFiles_ << name.superseded;
    return {};
}

int MediaLibrarySession::rekey(int i, const QString& path)
{
    LibraryTable<MediaLibEntry>& library = store_.active().MediaLibrary;
    const Row o = rows_[size_t(i)].entry;
    const QString key = MediaFileKey(path);
    // A positive result is the entry that has the key; a negative one is the place where the key
    // would be inserted, with its sign turned.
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
        // Both lists are joined before the remove, which shifts the entries. With o = 2 and found
        // = 5, the other entry slides to 4 and the merged one is written there.
        const MediaLibEntry& other = library[found];
        merged.Referrers.append(other.Referrers.view());
        merged.MediaRows.append(other.MediaRows.view());
        merged.UseCount += other.UseCount;
        setKey(merged);
        library.remove(o);
        const Row target = found > o ? found - 1 : found;
        library[target] = merged;
        // Entry numbers start at 1, so 0 marks this row unmistakably and the decrement below
        // passes it by. Erasing the other row can shift positions, hence the fresh search for the
        // result.
        rows_[size_t(i)].entry = 0; // the row that showed E shows the merged entry
        std::erase_if(rows_, [&](const MediaLibraryRow& r) { return r.entry == found; });
        for (MediaLibraryRow& r : rows_)
            if (r.entry > o)
                --r.entry;
        for (MediaLibraryRow& r : rows_)
            if (r.entry == 0)
                r.entry = target;
        return RowShowing(rows_, target);
    } else {
        // The place was found with the old entry still in. For o = 3 and ins = 6 the target is 5,
        // and rows showing 4 and 5 drop to 3 and 4. For o = 5 and ins = 2 the target is 2, and
        // rows showing 2 to 4 rise by one.
        const Row ins = -found;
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
        rows_[size_t(i)].entry = target;
    }
    return i;
}

void MediaLibrarySession::accept()
{
    const EditNotice told = scope_.commitTelling();
    if (!told.of(EditedTable::Media).empty()) {
        store_.changes().flag(ChangeKind::Media) = true;
        markChanged(project_);
    }
    // Under an opening dialog's scope its Cancel may still point the records back at them.
    if (!nested_)
        for (const QString& file : supersededFiles_)
            QFile::remove(file);
    supersededFiles_.clear();
}

void MediaLibrarySession::cancel()
{
    scope_.rollback();
    supersededFiles_.clear(); // the records name them again
}

void RepointMediaRecords(RecordStore& store, QStringView mediaRows, const QString& oldPath,
                         const QString& newPath, std::optional<double> factor)
{
    auto& media = store.active().MediaRecords;
    for (QStringView item : mediaRows.split(ListSep, Qt::SkipEmptyParts)) {
        bool ok = false;
        const Row row = Row(item.toInt(&ok));
        if (!ok || !media.holds(row))
            continue;
        // A listed record that names a different file by now is left alone; the comparison ignores
        // case.
        if (QString(std::as_const(media)[row].File).compare(oldPath, Qt::CaseInsensitive) != 0)
            continue;
        MediaRecord& record = media[row];
        record.File = newPath;
        record.CutFile = Text();
        record.ThumbFile = Text();
        // A smaller picture needs its crop scaled along: at factor 0.5 a left of 300 becomes 150.
        // Sides of zero or less stay as they are.
        if (factor) {
            for (qint32* side :
                 {&record.CropLeft, &record.CropTop, &record.CropWidth, &record.CropHeight})
                if (*side > 0)
                    *side = qint32(std::nearbyint(*side * *factor));
        }
    }
}

} // namespace rw
