// JpegEncoder: the suite's own baseline JPEG encoder (8-bit samples, floating-point DCT, one
// frame, no restart intervals) writing JFIF 1.01 files with Huffman tables made optimal for each
// file. Sampling factors 1 to 4 per component; scans of at most 10 blocks per MCU.
//
// Use: quality and sampling as wanted, then sample(), then comment as wanted, then saveFile()
// (or encode()), which may be called again for the same picture. Errors that are the caller's
// (a sampling factor or comment out of range, a picture too wide for the frame header, a table
// that is not valid) are thrown as ProgramError.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QImage;

namespace rw {

class JpegEncoder {
public:
    JpegEncoder();

    // 1-100; another value is ignored. Rebuilds both quantisation tables.
    void setQuality(int quality);
    int quality() const { return quality_; }
    // Horizontal and vertical factors of Y, Cb, Cr (1-4 each); all four chroma factors 0 make a
    // greyscale encoder sampled 1 x 1. Drops any sampled picture.
    void setSamplingFrequencies(int h1, int v1, int h2, int v2, int h3, int v3);
    // At most 65533 characters, written in the ANSI code page.
    void setComment(const QString& comment);
    const QString& comment() const { return comment_; }

    // Samples the rectangle of the image (the whole image when rect is empty): 0 done, 1 when
    // there is nothing to sample (a null image or an empty rectangle).
    int sample(const QImage& image, QRect rect = {});

    // The JPEG stream of the picture sampled last.
    QByteArray encode() const;
    // 0 written, 1 empty file name, 2 a file of that name exists (it is not touched).
    int saveFile(const QString& fileName) const;

    // What the tests check against a decoder: the quantisation values (zig-zag order) and each
    // component's quantised coefficients (64 per block in zig-zag order, blocks in raster order).
    const std::array<uint16_t, 64>& quantTable(int index) const { return quant_[index].values; }
    const std::vector<int16_t>& coefficients(int component) const
    {
        return components_[component].coefficients;
    }
    int componentCount() const { return int(components_.size()); }

private:
    struct QuantTable {
        std::array<uint16_t, 64> values{};
        std::array<float, 64> multipliers{};
    };
    struct Component {
        int id = 0;
        int h = 1, v = 1;
        int quantIndex = 0;
        int blocksWide = 0, blocksHigh = 0;
        std::vector<int16_t> coefficients;
    };

    void sampleComponent(const QImage& source, int index, const Component* previous,
                         std::vector<float>& plane, int& planeWidth, int& planeHeight);

    int quality_ = 75;
    QString comment_;
    std::array<QuantTable, 2> quant_;
    std::vector<Component> components_;
    int width_ = 0, height_ = 0;
    int hMax_ = 1, vMax_ = 1;
};

} // namespace rw
