// TreePictures: the primary pictures of the persons in the tree boxes. A picture is read once
// at the person panel's size and kept in a cache of 100 entries by individual; an entry stands
// only while the picture's full path, size, change time and cut-out are those it was made from,
// so a new file or a changed cut-out is never shown as the old picture.
#pragma once

#include "tree/TreeScene.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

namespace rw {

class RecordStore;

// The row of the individual's primary picture ("Y"), 0 when he has none.
Row PrimaryPicFile(const RecordStore& store, Row person);

// What a cached picture was made from.
struct PictureKey {
    QString path; // full path, resolved
    qint64 size = -1;
    QDateTime modified;
    QRect cut; // in pixels of the full picture; empty for the whole picture
    friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

// The 100 most recently used pictures by individual row.
class ThumbnailCache {
public:
    static constexpr int Slots = 100;
    // The picture cached for the individual when it was made from key; null otherwise.
    QImage restore(Row person, const PictureKey& key);
    void add(Row person, const PictureKey& key, const QImage& picture);
    void remove(Row person);
    void reset();
    int size() const { return int(entries_.size()); }

private:
    struct Entry {
        Row person = 0;
        PictureKey key;
        QImage picture;
        quint64 stamp = 0;
    };
    std::vector<Entry> entries_;
    quint64 clock_ = 0; // 64-bit: never wraps in a session
};

// Box pictures from the individuals' primary media through the cache.
class PrimaryPictureSource : public BoxPictureSource {
public:
    // folders: where a relative or moved media path is looked for (the project's folder first).
    PrimaryPictureSource(const RecordStore& store, ThumbnailCache& cache);
    void setEnabled(bool on) { enabled_ = on; }
    void setSearchFolders(std::vector<QString> folders) { folders_ = std::move(folders); }
    // The picture shown when a file is missing or cannot be read; none: no picture.
    void setPlaceholder(QString path) { placeholder_ = std::move(path); }
    // The file of the thumbnail cache for a picture (cut: the part shown, in pixels of the
    // picture; empty for all of it): read in place of the picture when not empty. Asked only
    // when a picture is not in this object's cache.
    using ThumbnailFile = std::function<QString(const QString& picture, const QRect& cut)>;
    void setThumbnailFile(ThumbnailFile find) { thumbnailFile_ = std::move(find); }
    QImage boxPicture(Row person, QSize maxSize) override;

    // The stored media path as a file on this machine: absolute as stored, else under each
    // search folder with its sub-folders, then by file name alone in each; empty when none exists.
    QString resolve(const QString& stored) const;

private:
    QImage load(const PictureKey& key) const;
    QImage loadThroughThumbnail(const PictureKey& key) const;

    const RecordStore& store_;
    ThumbnailCache& cache_;
    bool enabled_ = true;
    std::vector<QString> folders_;
    QString placeholder_;
    ThumbnailFile thumbnailFile_;
};

} // namespace rw
