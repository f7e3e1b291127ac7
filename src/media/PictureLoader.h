// Reading a picture file into an image: Qt's image readers first (with the image-formats
// plugins: JPEG, PNG, GIF, BMP, TIFF, WebP, ...), then FreeImage for the formats Qt lacks (PSD,
// PICT, PCX, ...). A large picture is read reduced: a JPEG through its scaled decoding, a PNG a
// row at a time into the smaller image, so that neither is ever held at full size. Nothing is
// decoded at a size beyond the memory bound.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace rw {

struct PictureLimits {
    // Read reduced to at most this many pixels (keeping the shape); 0 reads at full size.
    qint64 maxPixels = 0;
    // No picture is decoded whose pixels need more than this at once (4 bytes a pixel).
    qint64 memoryBytes = 1024LL * 1024 * 1024;
};

struct LoadedPicture {
    QImage image;   // null when the file gave no picture
    QSize fileSize; // the picture's size as stored in the file; empty when not known
    QString error;  // why no picture was read, in words; empty when read
    explicit operator bool() const { return !image.isNull(); }
};

LoadedPicture LoadPictureFile(const QString& path, const PictureLimits& limits = {});

// The largest size of the shape of full within maxPixels (full itself when it fits or when
// maxPixels is 0); never below 1 x 1.
QSize ReducedSize(QSize full, qint64 maxPixels);

} // namespace rw
