/*
 * Drives libjpeg so that tests can read a JPEG back as pixels and header facts, or as quantised
 * coefficients, and compares two pictures by signal-to-noise ratio. Both readers follow one
 * course: install the error handlers, set the return point, create the decompressor, attach the
 * bytes, read the header, take what is wanted, finish and destroy. An error or warning on the way
 * jumps back to the return point, where the decompressor is destroyed and a failed or empty result
 * returned. Psnr works on images alone.
 */
#include "JpegDecoder.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace rw::test {

namespace {

struct Failure {
    // Must stay the first member: libjpeg hands back only a pointer to the manager, and Failed
    // casts that to the whole Failure.
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect error_exit to return, so this leaves by longjmp. The text is formatted
// first, while the library still holds the error's code and arguments.
[[noreturn]] void Failed(j_common_ptr info)
{
    auto* f = reinterpret_cast<Failure*>(info->err);
    (*info->err->format_message)(info, f->message);
    std::longjmp(f->back, 1);
}

void Warned(j_common_ptr info, int level)
{
    // libjpeg passes -1 for a warning and 0 or more for trace messages, which are dropped here.
    if (level < 0) // warnings, not trace messages, fail
        Failed(info);
}

// The zig-zag position of each natural (row-major) position: T.81 Figure A.6.
int ZigZagOf(int natural)
{
    // Indexed by row * 8 + column, which must lie in 0 to 63. Row 1, column 0 is natural position
    // 8 and gives 2, the third place of the zig-zag.
    static constexpr int Table[64] = {
        0,  1,  5,  6,  14, 15, 27, 28, 2,  4,  7,  13, 16, 26, 29, 42, 3,  8,  12, 17, 25, 30,
        41, 43, 9,  11, 18, 24, 31, 40, 44, 53, 10, 19, 23, 32, 39, 45, 52, 54, 20, 22, 33, 38,
        46, 51, 55, 60, 21, 34, 37, 47, 50, 56, 59, 61, 35, 36, 48, 49, 57, 58, 62, 63};
    return Table[natural];
}

} // namespace

DecodedJpeg DecodeJpeg(const QByteArray& jpeg)
{
    DecodedJpeg out;
    jpeg_decompress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = Failed;
    failure.manager.emit_message = Warned;
    // Returns 0 when first called and 1 when Failed jumps here. It has to precede
    // jpeg_create_decompress, which can itself fail; as info starts zeroed, the destroy call then
    // finds no memory manager and has nothing to free.
    if (setjmp(failure.back)) {
        out.ok = false;
        out.error = QString::fromLocal8Bit(failure.message);
        jpeg_destroy_decompress(&info);
        return out;
    }
    jpeg_create_decompress(&info);
    // The library reads straight from the array's memory, so jpeg must outlive the decoding. Empty
    // input is an error and takes the failure path.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 (unsigned long)jpeg.size());
    // Has to come before the header is read, or the comment markers are skipped and marker_list
    // stays empty.
    jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    out.components = info.num_components;
    for (int c = 0; c < info.num_components; ++c) {
        out.h.push_back(info.comp_info[c].h_samp_factor);
        out.v.push_back(info.comp_info[c].v_samp_factor);
        out.ids.push_back(info.comp_info[c].component_id);
    }
    out.progressive = info.progressive_mode;
    out.jfif = info.saw_JFIF_marker;
    out.jfifMajor = info.JFIF_major_version;
    out.jfifMinor = info.JFIF_minor_version;
    out.densityUnit = info.density_unit;
    out.xDensity = info.X_density;
    out.yDensity = info.Y_density;
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        out.comments.append(
            QByteArray(reinterpret_cast<const char*>(m->data), int(m->data_length)));
    for (int t = 0; t < NUM_QUANT_TBLS; ++t) {
        if (!info.quant_tbl_ptrs[t])
            continue;
        // Table numbers may have gaps: with tables 0 and 2 defined the vector gets three entries,
        // and entry 1 stays empty.
        out.quantTables.resize(size_t(t) + 1);
        std::vector<int> zz(64);
        // libjpeg keeps quantval in natural order, so each value is moved to its zig-zag place: n
        // = 8 lands in zz[2].
        for (int n = 0; n < 64; ++n)
            zz[size_t(ZigZagOf(n))] = info.quant_tbl_ptrs[t]->quantval[n];
        out.quantTables[size_t(t)] = zz;
    }
    // Set between reading the header, which fills in defaults, and starting, which fixes the
    // conversion. A CMYK file fails at the start, as libjpeg has no conversion from it to RGB.
    info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    out.image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    std::vector<unsigned char> row(size_t(info.output_width) * size_t(info.output_components));
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline.
        const int y = int(info.output_scanline);
        unsigned char* p = row.data();
        jpeg_read_scanlines(&info, &p, 1);
        auto* line = reinterpret_cast<QRgb*>(out.image.scanLine(y));
        for (int x = 0; x < out.image.width(); ++x) {
            if (info.output_components == 1)
                line[x] = qRgb(row[size_t(x)], row[size_t(x)], row[size_t(x)]);
            else
                line[x] = qRgb(row[size_t(x) * 3], row[size_t(x) * 3 + 1], row[size_t(x) * 3 + 2]);
        }
    }
    // Reads on to the end of the stream, so a fault behind the last row still counts; ok is set
    // only after it.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    out.ok = true;
    return out;
}

// Returns an empty vector on failure, without the reason. Widths are appended to blocksWide, which
// may be null and is not cleared first.
std::vector<std::vector<int>> JpegCoefficients(const QByteArray& jpeg, std::vector<int>* blocksWide)
{
    std::vector<std::vector<int>> out;
    jpeg_decompress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = Failed;
    failure.manager.emit_message = Warned;
    if (setjmp(failure.back)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 (unsigned long)jpeg.size());
    jpeg_read_header(&info, TRUE);
    // Undoes the entropy coding only, with no dequantising or inverse transform. The arrays belong
    // to info, so they are copied out before it is finished.
    jvirt_barray_ptr* arrays = jpeg_read_coefficients(&info);
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& comp = info.comp_info[c];
        std::vector<int> coefficients;
        // With luma sampled 2 x 2 and a picture 17 pixels wide, luma counts 3 blocks across,
        // although the stored array is padded to 4.
        for (JDIMENSION row = 0; row < comp.height_in_blocks; ++row) {
            JBLOCKARRAY blocks = (*info.mem->access_virt_barray)(
                reinterpret_cast<j_common_ptr>(&info), arrays[c], row, 1, FALSE);
            for (JDIMENSION col = 0; col < comp.width_in_blocks; ++col) {
                std::vector<int> zz(64);
                for (int n = 0; n < 64; ++n)
                    zz[size_t(ZigZagOf(n))] = blocks[0][col][n];
                coefficients.insert(coefficients.end(), zz.begin(), zz.end());
            }
        }
        if (blocksWide)
            blocksWide->push_back(int(comp.width_in_blocks));
        out.push_back(std::move(coefficients));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

// Gives 0 for null images or differing sizes, so a failed decode falls below a test's threshold.
// If every sample is off by 4, the mean square is 16 and the result about 36.1 dB.
double Psnr(const QImage& a, const QImage& b, bool lumaOnly)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    qint64 n = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            // The weighted differences are summed with their signs before squaring, so opposite
            // errors in two channels can cancel; the other branch squares each channel by itself
            // and counts three samples a pixel.
            if (lumaOnly) {
                const double d = 0.299 * (qRed(p[c]) - qRed(q[c])) +
                                 0.587 * (qGreen(p[c]) - qGreen(q[c])) +
                                 0.114 * (qBlue(p[c]) - qBlue(q[c]));
                sum += d * d;
                ++n;
            } else {
                for (int d : {qRed(p[c]) - qRed(q[c]), qGreen(p[c]) - qGreen(q[c]),
                              qBlue(p[c]) - qBlue(q[c])}) {
                    sum += double(d) * d;
                    ++n;
                }
            }
        }
    }
    // Identical pictures would divide by zero below; 99 stands for a perfect match.
    if (sum == 0)
        return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / double(n)));
}

} // namespace rw::test
