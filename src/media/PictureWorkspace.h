// PictureWorkspace: the editor's working picture and the cache of large pictures read reduced.
// A caller loads a file (FileToStdPic), transforms the picture (resize, cut, rotate), reads its
// size and paints, copies or saves it. Slots 0 and 1 take turns as the working picture: each
// transformation writes into the other one. Slots 2 to 25 keep pictures of over 10 megapixels
// read reduced to about 10, so that showing one again costs no decoding; a cached picture
// survives every transformation made of it.
//
// The operations never fail to their caller: a file that cannot be read gives the placeholder
// picture and its reason in lastError(), a transformation without a picture changes nothing.
#pragma once

#include "media/PictureLoader.h"
#include "platform/ImageHeader.h"
#include "platform/PixelBuffer.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <array>
#include <functional>

namespace rw {

// The editor reads large pictures reduced and keeps them; the report engine reads them at
// full size (within the memory bound) and keeps nothing.
enum class PictureUse { Editor, Report };

// What identifies one version of a file: a changed file never matches an older stamp.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0; // last modification, nanoseconds since the epoch
    bool operator==(const FileStamp&) const = default;
    bool isValid() const { return size >= 0; }
};
FileStamp StampOfFile(const QString& path);

class PictureWorkspace {
public:
    static constexpr int FirstCacheSlot = 2;
    static constexpr int LastCacheSlot = 25;
    static constexpr double LargeMegaPix = LargePictureMegaPix;
    static constexpr qint64 LargePixels = 10LL * 1048576;

    explicit PictureWorkspace(QString noPicFile = {});

    // 1: the file (or its cached copy) is the working picture; 2: the placeholder is.
    int FileToStdPic(const QString& path, PictureUse use = PictureUse::Editor);
    // The cached copy of a large file when there is a valid one, else FileToStdPic.
    int ReuseStdPicFromFile(const QString& path);

    // Transformations of the working picture; false (nothing changed) without one.
    bool ResizeStdPic(double factor);
    // The rectangle of the picture; parts outside it are white.
    bool ExtractStdPic(int left, int top, int width, int height);
    void CopyToStdPicFrom(const QImage& picture);
    QImage CopyFromStdPicTo() const { return picture(); }
    // The working picture as a JPEG file of quality 90.
    JpegWritten StdPicToFile(const QString& path) const;

    const QImage& picture() const { return slots_[size_t(current_)]; }
    int CurrentPicSlot() const { return current_; }
    int PicPixWidth() const { return picture().width(); }
    int PicPixHeight() const { return picture().height(); }
    // The size of the picture as stored in its file; cut-outs are kept in these pixels.
    int PicFileWidth() const { return fileWidth_; }
    int PicFileHeight() const { return fileHeight_; }
    // Why the last load gave the placeholder; empty after a picture was read.
    const QString& lastError() const { return lastError_; }

    // Called before a large picture is read, with its megapixels, so that the window can show
    // "Processing large image (<size> MPix)"; and after it. The report engine's loads call the
    // second after every picture, large or not. Set them only while a long operation runs.
    LargePictureHooks largeImage;
    // While set, large pictures are read at full size and not cached (embedding pictures in an
    // exported file).
    bool fullSizeOnly = false;
    PictureLimits limits;

    // The cache entry of a slot (2 to 25), for tests and the media windows.
    struct CacheEntry {
        QString fileName; // empty: the entry is not valid
        FileStamp stamp;
        int fileWidth = 0, fileHeight = 0;
    };
    const CacheEntry& cacheEntry(int slot) const { return cache_[size_t(slot)]; }

private:
    int nextWorkingSlot() const { return current_ == 0 ? 1 : 0; }
    void becomeCurrent(int slot, QImage picture);
    int cacheLookup(const QString& path) const;
    int loadPlaceholder(const QString& why);

    QString noPicFile_;
    std::array<QImage, LastCacheSlot + 1> slots_;
    std::array<CacheEntry, LastCacheSlot + 1> cache_;
    int current_ = 0;
    int largeCacheSlot_ = 0;
    int largeCacheCycle_ = 0;
    int fileWidth_ = 0, fileHeight_ = 0;
    QString lastError_;
};

// The picture shown for a missing or unreadable file when even the placeholder file is missing.
QImage BuiltInPlaceholder();

} // namespace rw
