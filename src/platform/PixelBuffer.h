// A 24-bit picture in the memory layout that JPEG writing takes: rows of blue, green, red
// bytes padded to a multiple of 4, the bottom row first; and the JPEG writer over it.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QImage;

namespace rw {

class PixelBuffer24 {
public:
    PixelBuffer24() = default;
    // False (and an empty buffer) for a width or height below 1 or a size that cannot be held.
    bool create(int width, int height);
    // A copy of the image (alpha dropped); empty for a null image.
    bool createFromImage(const QImage& image);
    void clear();

    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerScanLine() const { return (3 * width_ + 3) & ~3; }
    bool isEmpty() const { return bits_.empty(); }
    // The pixel memory; null when empty.
    const unsigned char* bits() const { return bits_.empty() ? nullptr : bits_.data(); }
    unsigned char* bits() { return bits_.empty() ? nullptr : bits_.data(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> bits_;
};

struct JpegWritten {
    bool ok = false;
    QString error; // empty when ok
    explicit operator bool() const { return ok; }
};

// The buffer as a baseline JPEG of the quality (1-100), chroma sampled 2 x 2.
JpegWritten EncodeJpeg(const PixelBuffer24& pixels, int quality, QByteArray& jpeg);
// Writes the buffer as a JPEG file through a temporary file renamed over an existing one, so a
// failed write leaves the old file as it was. An empty buffer is refused.
JpegWritten SaveJPG(const PixelBuffer24& pixels, const QString& path, int quality);
// An image through a buffer, as the picture operations save their picture.
JpegWritten SaveImageAsJpeg(const QImage& image, const QString& path, int quality = 90);

} // namespace rw
