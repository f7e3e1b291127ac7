// ThumbCache: the pictures the editor shows for up to 100 individuals, already cut out and
// scaled, so that moving from person to person in the person panel and the family tree does
// not read and scale picture files again. The least recently used entry goes first. An entry
// remembers the file it was made from and that file's size and modification time: once the
// file changes, the entry no longer answers.
#pragma once

#include "media/PictureWorkspace.h"

#include <QImage>
#include <QString>

#include <vector>

namespace rw {

class ThumbCache {
public:
    static constexpr int Capacity = 100;

    // Empties the cache (a new project, or one read from a file).
    void ResetThumbCache();
    // The picture cached for the key (an individual's row): true and the picture in picture.
    // sourceFile, when given, is the file the caller would show: a picture made from another
    // file, or from an older version of it, is no answer (and its entry is freed).
    bool RestoreThumbCache(qint32 key, QImage& picture, const QString& sourceFile = {});
    // Keeps a copy of the picture under the key, made from sourceFile (may be empty: a blank
    // picture). Callers add only after a failed restore of the same key.
    void AddThumbCache(qint32 key, const QImage& picture, const QString& sourceFile = {});
    // Frees the entry of the key (its media links changed).
    void RemoveThumbCache(qint32 key);

    // For tests: the slot (1 to Capacity) that holds the key, 0 when none.
    int slotOf(qint32 key) const;
    int filledSlots() const { return int(slots_.size()); }

private:
    struct Entry {
        QImage picture;
        qint32 key = 0;      // 0: freed
        quint64 lastUse = 0; // the use counter at the last add or hit; never wraps
        QString source;
        FileStamp sourceStamp;
    };
    int find(qint32 key) const;

    std::vector<Entry> slots_;
    quint64 useCounter_ = 0;
};

} // namespace rw
