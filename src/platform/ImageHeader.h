// The size, depth and kind of a PNG, GIF, BMP or JPEG file from its first bytes, without
// decoding the picture; and the size in megapixels that decides whether a picture is large.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace rw {

enum class ImageKind { None = 0, Gif = 1, Jpeg = 2, Png = 3, Bmp = 4 };

struct ImageFileInfo {
    qint64 Width = 0;  // pixels, as the header stores them (PNG fields are 32-bit)
    qint64 Height = 0; // a top-down BMP's negative height is given as its size
    int Depth = 0;     // bits per pixel
    ImageKind ImageType = ImageKind::None;
};

// How much of a file the header read looks at.
inline constexpr qsizetype ImageHeaderBytes = 65536;

// The header of the bytes at the start of a file (at most ImageHeaderBytes are read). A format
// not recognised, a damaged header and too few bytes give ImageType None and zero sizes.
ImageFileInfo ReadImageInfo(QByteArrayView head);
// The same for a file: only regular files are opened, and at most ImageHeaderBytes read.
ImageFileInfo ReadImageInfoFile(const QString& path);

// The size of the picture of a file in megapixels (1 megapixel = 1048576 pixels) to one
// decimal, halves to even (4000 x 3000 gives 11.4); -1 when the file is missing or its header is
// not recognised.
double MegaPix(const QString& path);
double MegaPixOf(qint64 width, qint64 height);

// A picture of more megapixels than this is large: reading it takes a while, so a window
// following a long run tells of it ("Processing large image"), and the editor reads it reduced.
inline constexpr double LargePictureMegaPix = 10.0;

// What a long run tells its window of a large picture: starts before it is read, with its
// megapixels, and ends after it was read.
struct LargePictureHooks {
    std::function<void(double megaPix)> starts;
    std::function<void()> ends;
};

// Tells the hooks (none: nobody) of the file's picture for as long as the notice lives, when it
// is large.
class LargePictureNotice {
public:
    LargePictureNotice(const LargePictureHooks* hooks, const QString& path);
    ~LargePictureNotice();
    LargePictureNotice(const LargePictureNotice&) = delete;
    LargePictureNotice& operator=(const LargePictureNotice&) = delete;

private:
    const LargePictureHooks* hooks_;
    bool told_ = false;
};

} // namespace rw
