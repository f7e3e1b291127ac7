// RasterImage: the picture readers of the writer. Each turns the bytes of one file into samples
// an image object can hold, checking every size and offset against the data: a damaged or
// hostile file gives ok = false and a message, never a read outside the data or a huge
// allocation.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace rw::pdf {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct RasterImage {
    bool ok = false;
    QString problem; // why the picture cannot be used, when ok is false
    int width = 0, height = 0;
    int bits = 8;          // bits per sample: 1, 2, 4, 8 indexed; 8 for RGB and JPEG
    bool indexed = false;  // samples are palette indexes
    bool jpeg = false;     // samples are the file's bytes, decoded by the viewer
    bool flate = false;    // samples are compressed already, as zlib data
    bool bottomUp = false; // the first row of the samples is the picture's bottom row
    QByteArray samples;
    QByteArray palette;    // red, green, blue per colour, 2^bits colours
    QByteArray colorSpace; // DeviceGray, DeviceRGB or DeviceCMYK
    QByteArray mask;       // the inside of a colour-key /Mask array, or empty
    QByteArray decode;     // the inside of a /Decode array, or empty
};

// Pictures larger than this many pixels are refused: no report shows them, and the samples
// would not fit the memory of the machines the suite runs on.
inline constexpr qint64 MaxImagePixels = qint64(1) << 26;

RasterImage ReadJpeg(const QByteArray& file);
RasterImage ReadBmp(const QByteArray& file, std::optional<Rgb> transparent);
RasterImage ReadTga(const QByteArray& file);
// frame counts the images of the file from 1.
RasterImage ReadGif(const QByteArray& file, int frame);

} // namespace rw::pdf
