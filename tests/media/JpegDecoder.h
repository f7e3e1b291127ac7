// libjpeg-turbo's decoder for the tests: the pixels, the frame and the markers of a JPEG
// stream, and its quantised coefficients, so our writers are checked by a reader we did not
// write. A libjpeg warning (a damaged stream that still decodes) counts as a failure.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace rw::test {

struct DecodedJpeg {
    bool ok = false;
    QString error;
    QImage image; // RGB32 (greyscale files as grey)
    int components = 0;
    std::vector<int> h, v, ids;
    bool progressive = false;
    bool jfif = false;
    int jfifMajor = 0, jfifMinor = 0, densityUnit = -1, xDensity = 0, yDensity = 0;
    QList<QByteArray> comments;
    std::vector<std::vector<int>> quantTables; // by table number, in zig-zag order
};

DecodedJpeg DecodeJpeg(const QByteArray& jpeg);
// Each component's quantised coefficients, 64 a block in zig-zag order, the blocks of its
// block grid (width in blocks: its own, not padded to whole MCUs) in raster order.
std::vector<std::vector<int>> JpegCoefficients(const QByteArray& jpeg,
                                               std::vector<int>* blocksWide);

// Peak signal-to-noise ratio over the red, green and blue values (or luma alone) of two
// images of one size.
double Psnr(const QImage& a, const QImage& b, bool lumaOnly = false);

} // namespace rw::test
