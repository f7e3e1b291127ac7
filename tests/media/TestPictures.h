// Pictures made for the media tests: a synthetic photograph (gradients, edges and seeded
// noise), pictures with marked corners, and files of every format written in a folder.
#pragma once

#include <QImage>
#include <QString>

namespace rw::test {

// Gradients, sharp edges and noise from a fixed seed, so that each run encodes the same image.
QImage SyntheticPhoto(int width, int height, bool grey = false);
// A picture of one colour with a differently coloured pixel block in each corner: top left
// red, top right green, bottom left blue, bottom right yellow.
QImage CornerMarked(int width, int height);
// Whether the colour is within tolerance of the expected one on every channel.
bool Near(QRgb actual, QColor expected, int tolerance = 40);

// Writes a PNG of width x height whose left half is red and right half blue, a row at a time
// (a picture far larger than the loader is allowed to hold).
bool WriteHalvesPng(const QString& path, int width, int height);
// A minimal uncompressed RGB Photoshop file of the image.
bool WritePsd(const QString& path, const QImage& image);
// A GIF through FreeImage (Qt writes none).
bool WriteGif(const QString& path, const QImage& image);

} // namespace rw::test
