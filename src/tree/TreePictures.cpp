/*
 * Finds, reads and caches the picture shown for a person. boxPicture picks the primary media row,
 * resolves its stored path to an existing file or the placeholder, and builds a key from that
 * file's current state. The cache answers if its entry has the same key; otherwise the picture is
 * read, by way of a thumbnail file if one is offered, and added. The cache is held by reference,
 * so it must outlive the source.
 */
#include "tree/TreePictures.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace rw {

namespace {

// The person panel's picture size: cache entries are fitted into it.
constexpr QSize PanelPictureSize(200, 200);

PictureKey KeyOf(const QString& path, const QRect& cut)
{
    const QFileInfo info(path);
    return {info.absoluteFilePath(), info.size(), info.lastModified(), cut};
}

} // namespace

// Row 0 stands for no picture, also when the person row does not exist. With several media marked
// Y, the first listed wins.
Row PrimaryPicFile(const RecordStore& store, Row person)
{
    const SlotTables& t = store.active();
    if (!t.IndiRecords.holds(person))
        return 0;
    Row found = 0;
    ForEachListedRow(t.IndiRecords[person].MediaRows.view(), t.MediaRecords.count(), [&](Row m) {
        if (!found && t.MediaRecords[m].Primary == u"Y")
            found = m;
    });
    return found;
}

QImage ThumbnailCache::restore(Row person, const PictureKey& key)
{
    for (Entry& e : entries_)
        if (e.person == person) {
            // A stale entry is left in place with its old stamp; the add() that follows a
            // successful read replaces it.
            if (!(e.key == key))
                return {};
            e.stamp = ++clock_;
            return e.picture;
        }
    return {};
}

void ThumbnailCache::add(Row person, const PictureKey& key, const QImage& picture)
{
    // Dropping the person's old entry first keeps one entry per person and means that a
    // replacement in a full cache evicts nobody else.
    remove(person);
    if (int(entries_.size()) >= Slots) {
        auto oldest =
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.stamp < b.stamp; });
        entries_.erase(oldest);
    }
    entries_.push_back({person, key, picture, ++clock_});
}

void ThumbnailCache::remove(Row person)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.person == person; });
}

void ThumbnailCache::reset()
{
    entries_.clear();
}

PrimaryPictureSource::PrimaryPictureSource(const RecordStore& store, ThumbnailCache& cache)
    : store_(store), cache_(cache)
{
}

QString PrimaryPictureSource::resolve(const QString& stored) const
{
    if (stored.isEmpty())
        return {};
    QString path = stored;
    path.replace(u'\\', u'/');
    // Outside Windows, Qt takes C:/Pics/a.jpg for a relative path. This test keeps such a path
    // from being joined to the search folders, leaving the lookup by file name.
    const bool windowsAbsolute = path.size() > 2 && path[1] == u':' && path[2] == u'/';
    if (QDir::isAbsolutePath(path) && !windowsAbsolute) {
        if (QFileInfo(path).isFile())
            return path;
    } else if (!windowsAbsolute) {
        for (const QString& folder : folders_)
            if (const QString p = QDir(folder).filePath(path); QFileInfo(p).isFile())
                return p;
    }
    const QString name = QFileInfo(path).fileName();
    // For tom.jpg this tries the folder itself, then its media sub-folder, before going on to the
    // next folder.
    for (const QString& folder : folders_)
        for (const QString& sub : {QString(), QStringLiteral("media")}) {
            const QString p = QDir(QDir(folder).filePath(sub)).filePath(name);
            if (!name.isEmpty() && QFileInfo(p).isFile())
                return p;
        }
    return {};
}

QImage PrimaryPictureSource::load(const PictureKey& key) const
{
    QImageReader reader(key.path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty())
        return {};
    QRect cut = key.cut;
    if (!cut.isEmpty() && !QRect(QPoint(0, 0), full).contains(cut))
        cut = QRect(); // a cut-out that does not fit the picture: the whole picture
    if (!cut.isEmpty())
        reader.setClipRect(cut);
    const QSize part = cut.isEmpty() ? full : cut.size();
    // Fits the part into 200 x 200 without enlarging: 1000 x 500 becomes 200 x 100, while 80 x 60
    // stays as it is. The last step guards thin pictures: 4000 x 10 would scale to height 0 and is
    // kept at 1.
    reader.setScaledSize(
        part.scaled(PanelPictureSize, Qt::KeepAspectRatio).boundedTo(part).expandedTo(QSize(1, 1)));
    return reader.read();
}

QImage PrimaryPictureSource::loadThroughThumbnail(const PictureKey& key) const
{
    // The thumbnail is read whole, since the cut was already passed to thumbnailFile_. If it
    // cannot be read, the picture itself is.
    if (thumbnailFile_ && key.path != placeholder_) {
        const QString thumbnail = thumbnailFile_(key.path, key.cut);
        if (!thumbnail.isEmpty() && thumbnail != key.path)
            if (QImage picture = load(KeyOf(thumbnail, QRect())); !picture.isNull())
                return picture;
    }
    return load(key);
}

QImage PrimaryPictureSource::boxPicture(Row person, QSize maxSize)
{
    if (!enabled_)
        return {};
    const Row m = PrimaryPicFile(store_, person);
    if (m == 0)
        return {};
    const MediaRecord& media = store_.active().MediaRecords[m];
    QRect cut;
    if (media.CutOut == u"Y" && qint64(media.CropWidth) * media.CropHeight != 0)
        cut = QRect(media.CropLeft, media.CropTop, media.CropWidth, media.CropHeight);
    QString path = resolve(media.File.toString());
    if (path.isEmpty()) {
        path = placeholder_;
        cut = QRect();
    }
    if (path.isEmpty())
        return {};
    // The key describes the resolved file even when a thumbnail or the placeholder supplies the
    // pixels. A damaged file therefore keeps its cached placeholder until that file changes or the
    // entry is dropped.
    const PictureKey key = KeyOf(path, cut);
    QImage picture = cache_.restore(person, key);
    if (picture.isNull()) {
        picture = loadThroughThumbnail(key);
        if (picture.isNull() && path != placeholder_ && !placeholder_.isEmpty())
            picture = load(KeyOf(placeholder_, QRect())); // damaged file
        if (picture.isNull())
            return {};
        cache_.add(person, key, picture);
    }
    // The cached copy keeps its size, so boxes of different sizes can share it.
    if (picture.width() > maxSize.width() || picture.height() > maxSize.height())
        return picture.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

} // namespace rw
