/*
 * Points a library entry and the media records it lists at another path, and can take that back.
 * relink saves the whole library once and each media record before its first change, then rewrites
 * the records and moves or merges the entry. undoAll writes the saved state back and drops it, so
 * a later relink takes new snapshots.
 */
#include "checks/MediaRelinks.h"

#include "store/Libraries.h"
#include "store/RefLists.h"

namespace rw {

bool MediaRelinks::relink(Row libRow, const QString& path)
{
    SlotTables& t = store_.active();
    LibraryTable<MediaLibEntry>& library = t.MediaLibrary;
    if (libRow < 1 || libRow > library.count() || path.isEmpty())
        return false;
    if (!library_)
        library_ = library;
    MediaLibEntry entry = library[libRow];
    ForEachListedRow(entry.MediaRows.view(), t.MediaRecords.count(), [&](Row m) {
        MediaRecord& media = t.MediaRecords[m];
        // try_emplace keeps the values saved first when a record is relinked twice, and must run
        // before the assignments below.
        media_.try_emplace(m, std::array<Text, 3>{media.File, media.CutFile, media.ThumbFile});
        media.File = path;
        media.CutFile = Text();
        media.ThumbFile = Text();
    });
    const QString key = MediaFileKey(path);
    if (entry.FileSortKey.view() == key.toUpper())
        return true;
    library.remove(libRow);
    // Searched after the removal, so that the position fits the shortened table. A result of -5
    // means no such key, insert at 5.
    const Row place = ChopMediaLibFor(store_, key);
    if (place > 0) { // the chosen file is in the library already: one entry for both
        MediaLibEntry& same = library[place];
        ForEachListedRow(entry.MediaRows.view(), t.MediaRecords.count(), [&](Row m) {
            same.MediaRows = Text(AddIfAbsent(same.MediaRows.view(), QString::number(m)));
        });
        same.Referrers.append(entry.Referrers.view());
        same.UseCount += entry.UseCount;
        return true;
    }
    entry.FileKey = key;
    entry.FileSortKey = key.toUpper();
    library.insert(-place, std::move(entry));
    return true;
}

void MediaRelinks::undoAll()
{
    SlotTables& t = store_.active();
    for (const auto& [m, fields] : media_) {
        MediaRecord& media = t.MediaRecords[m];
        media.File = fields[0];
        media.CutFile = fields[1];
        media.ThumbFile = fields[2];
    }
    if (library_)
        t.MediaLibrary = *library_;
    media_.clear();
    library_.reset();
}

} // namespace rw
