/*
 * Keeps one current picture in an array of slots and moves an index between them. A load ends in a
 * cache slot, in slot 0 or, when reading fails, in loadPlaceholder. Resizing and cutting read
 * picture() and hand their result to becomeCurrent, which frees the working slot they came from
 * but leaves a cache slot filled. The file's width and height are set by loads alone, so after a
 * transformation they still describe the loaded file.
 */
#include "media/PictureWorkspace.h"

#include "platform/ImageHeader.h"

#include <QFileInfo>
#include <QPainter>

#include <cmath>
#include <sys/stat.h>

namespace rw {

FileStamp StampOfFile(const QString& path)
{
    // A missing file, a folder or anything else that is not a regular file gives the invalid
    // stamp, with size -1.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // Nanoseconds tell apart two versions of equal size written within the same second, where the
    // file system records them.
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

QImage BuiltInPlaceholder()
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(QColor(235, 235, 235));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(160, 160, 160), 2));
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
    painter.drawLine(image.rect().topRight(), image.rect().bottomLeft());
    return image;
}

PictureWorkspace::PictureWorkspace(QString noPicFile) : noPicFile_(std::move(noPicFile)) {}

// Stores the picture and makes its slot current, then frees the previous working slot. From cache
// slot 7 a resize goes to slot 0 and 7 stays; the next one goes to slot 1 and empties 0.
void PictureWorkspace::becomeCurrent(int slot, QImage picture)
{
    const int previous = current_;
    slots_[size_t(slot)] = std::move(picture);
    current_ = slot;
    if (previous < FirstCacheSlot && previous != slot)
        slots_[size_t(previous)] = QImage();
}

// Returns the slot, or 0 for no hit, which is unambiguous because slot 0 is never a cache slot.
// Paths are compared as text, so another spelling of the same file misses.
int PictureWorkspace::cacheLookup(const QString& path) const
{
    const FileStamp stamp = StampOfFile(path);
    if (!stamp.isValid())
        return 0;
    for (int i = FirstCacheSlot; i <= LastCacheSlot; ++i) {
        const CacheEntry& entry = cache_[size_t(i)];
        if (!entry.fileName.isEmpty() && entry.fileName == path && entry.stamp == stamp &&
            !slots_[size_t(i)].isNull())
            return i;
    }
    return 0;
}

int PictureWorkspace::loadPlaceholder(const QString& why)
{
    lastError_ = why;
    if (largeCacheSlot_ >= FirstCacheSlot)
        cache_[size_t(largeCacheSlot_)].fileName.clear();
    LoadedPicture placeholder;
    // The placeholder file is read with the default limits, not with the workspace's own.
    if (!noPicFile_.isEmpty())
        placeholder = LoadPictureFile(noPicFile_);
    slots_[0] = slots_[1] = QImage();
    current_ = 0;
    slots_[0] = placeholder ? placeholder.image : BuiltInPlaceholder();
    // The file size becomes that of the placeholder, so the ratio of picture to file stays 1 and
    // its divisor is not zero.
    fileWidth_ = slots_[0].width();
    fileHeight_ = slots_[0].height();
    return 2;
}

int PictureWorkspace::FileToStdPic(const QString& path, PictureUse use)
{
    // The working pictures are freed before reading, so that the old and the new one need not fit
    // in memory together.
    slots_[0] = slots_[1] = QImage();
    if (current_ < FirstCacheSlot)
        current_ = 0;
    lastError_.clear();
    const double megaPix = MegaPix(path);
    const bool large = megaPix > LargeMegaPix;
    const bool cached = large && use == PictureUse::Editor && !fullSizeOnly;
    if (cached) {
        // A hit returns before any hook is called, since nothing is read.
        if (const int hit = cacheLookup(path)) {
            const CacheEntry& entry = cache_[size_t(hit)];
            fileWidth_ = entry.fileWidth;
            fileHeight_ = entry.fileHeight;
            current_ = largeCacheSlot_ = hit;
            return 1;
        }
        // The cache slots are filled in a ring: from 0 to 2, then up to 25 and back to 2, each
        // time replacing what the slot held.
        largeCacheCycle_ = largeCacheCycle_ < FirstCacheSlot || largeCacheCycle_ >= LastCacheSlot
                               ? FirstCacheSlot
                               : largeCacheCycle_ + 1;
        largeCacheSlot_ = largeCacheCycle_;
        // The entry is emptied before the read, so that a failed read cannot leave the slot's
        // older picture findable.
        cache_[size_t(largeCacheSlot_)] = {};
    }
    // The editor tells of a large picture it reads reduced, the report engine of every large
    // picture (it reads them whole), and empties the line again after each of its loads.
    const bool toldEnd = cached || use == PictureUse::Report;
    if ((cached || (large && use == PictureUse::Report)) && largeImage.starts)
        largeImage.starts(megaPix);
    PictureLimits reading = limits;
    // Pictures whose header is not known are also read reduced in the editor when they are
    // large: the loader finds their size as it reads.
    if (use == PictureUse::Editor && !fullSizeOnly)
        reading.maxPixels = LargePixels;
    LoadedPicture loaded = LoadPictureFile(path, reading);
    // Called before the result is tested, so a failed read also takes the message away.
    if (toldEnd && largeImage.ends)
        largeImage.ends();
    if (!loaded)
        return loadPlaceholder(
            loaded.error.isEmpty() ? QStringLiteral("The picture cannot be read.") : loaded.error);
    // Without a known file size the loaded size stands in, as if the picture had not been reduced.
    fileWidth_ = loaded.fileSize.isValid() ? loaded.fileSize.width() : loaded.image.width();
    fileHeight_ = loaded.fileSize.isValid() ? loaded.fileSize.height() : loaded.image.height();
    if (cached) {
        slots_[size_t(largeCacheSlot_)] = std::move(loaded.image);
        cache_[size_t(largeCacheSlot_)] = {path, StampOfFile(path), fileWidth_, fileHeight_};
        current_ = largeCacheSlot_;
    } else {
        slots_[0] = std::move(loaded.image);
        current_ = 0;
    }
    return 1;
}

int PictureWorkspace::ReuseStdPicFromFile(const QString& path)
{
    // The slot number stays 0 until a large picture has been loaded for the cache, so the search
    // is skipped until then. A hit also spares asking for the file's megapixels.
    if (largeCacheSlot_ >= FirstCacheSlot) {
        if (const int hit = cacheLookup(path)) {
            const CacheEntry& entry = cache_[size_t(hit)];
            fileWidth_ = entry.fileWidth;
            fileHeight_ = entry.fileHeight;
            current_ = hit;
            return 1;
        }
    }
    return FileToStdPic(path);
}

bool PictureWorkspace::ResizeStdPic(double factor)
{
    const QImage& source = picture();
    // Written as a negation so that a factor that is not a number is refused too.
    if (source.isNull() || !(factor > 0))
        return false;
    // A thin picture keeps at least one pixel: 1000 x 1 at 0.1 gives 100 x 1, not 100 x 0.
    const int w = std::max(1, int(std::nearbyint(source.width() * factor)));
    const int h = std::max(1, int(std::nearbyint(source.height() * factor)));
    QImage scaled = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return false;
    // source refers to the slot that this call may empty, so it must not be used afterwards.
    becomeCurrent(nextWorkingSlot(), std::move(scaled));
    return true;
}

// The rectangle is in pixels of the working picture, which may be smaller than the file. A left of
// -10 gives ten white columns at the left edge.
bool PictureWorkspace::ExtractStdPic(int left, int top, int width, int height)
{
    const QImage& source = picture();
    if (source.isNull() || width < 1 || height < 1)
        return false;
    QImage cut(width, height, QImage::Format_RGB32);
    if (cut.isNull())
        return false;
    cut.fill(Qt::white);
    QPainter painter(&cut);
    painter.drawImage(QPoint(0, 0), source, QRect(left, top, width, height));
    // The painter must let go of the image before it is moved into a slot.
    painter.end();
    becomeCurrent(nextWorkingSlot(), std::move(cut));
    return true;
}

void PictureWorkspace::CopyToStdPicFrom(const QImage& picture)
{
    // The old slot is emptied before the new picture is stored, so the argument must not be the
    // reference that picture() returns; the value from CopyFromStdPicTo can be passed.
    if (current_ < FirstCacheSlot)
        slots_[size_t(current_)] = QImage();
    current_ = nextWorkingSlot();
    slots_[size_t(current_)] = picture;
}

JpegWritten PictureWorkspace::StdPicToFile(const QString& path) const
{
    return SaveImageAsJpeg(picture(), path, 90);
}

} // namespace rw
