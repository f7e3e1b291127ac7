/*
 * Copies Qt images into bottom-up rows of blue, green and red bytes and compresses those rows to
 * JPEG with libjpeg. An image goes into a PixelBuffer24, EncodeJpeg turns the buffer into bytes in
 * memory, and SaveJPG passes them on to be written, so encoding has succeeded before the disk is
 * touched. An error inside libjpeg jumps back into EncodeJpeg, which returns the library's message
 * in a JpegWritten.
 */
#include "platform/PixelBuffer.h"

#include "platform/TextFile.h"

#include <QImage>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <jpeglib.h>

namespace rw {

bool PixelBuffer24::create(int width, int height)
{
    clear();
    // The width limit keeps 3 * width + 3 within an int, which bytesPerScanLine relies on.
    if (width < 1 || height < 1 || width > 1 << 24)
        return false;
    try {
        // Rows are rounded up to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16.
        // The sum is done in 64 bits, and the sizes are set only once the memory is held.
        bits_.assign(size_t((3 * qint64(width) + 3) & ~qint64(3)) * size_t(height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool PixelBuffer24::createFromImage(const QImage& image)
{
    if (image.isNull() || !create(image.width(), image.height()))
        return false;
    // In this format each pixel is one QRgb, so the rows below can be read as QRgb arrays whatever
    // the image held.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int stride = bytesPerScanLine();
    for (int y = 0; y < height_; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Flips the picture: with a height of 3, image row 0 lands in buffer row 2.
        unsigned char* to = bits_.data() + size_t(height_ - 1 - y) * size_t(stride);
        for (int x = 0; x < width_; ++x, to += 3) {
            to[0] = uchar(qBlue(from[x]));
            to[1] = uchar(qGreen(from[x]));
            to[2] = uchar(qRed(from[x]));
        }
    }
    return true;
}

void PixelBuffer24::clear()
{
    width_ = height_ = 0;
    bits_.clear();
    bits_.shrink_to_fit();
}

namespace {

struct JpegFailure {
    // Must stay the first member, because JpegFailed casts libjpeg's pointer to it back to the
    // whole JpegFailure.
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFailed(j_common_ptr info)
{
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    // libjpeg requires that error_exit does not return, so control goes back to the setjmp in
    // EncodeJpeg.
    std::longjmp(failure->back, 1);
}

} // namespace

JpegWritten EncodeJpeg(const PixelBuffer24& pixels, int quality, QByteArray& jpeg)
{
    if (pixels.isEmpty())
        return {false, QStringLiteral("There is no picture to write.")};
    if (pixels.width() > 65535 || pixels.height() > 65535)
        return {false, QStringLiteral("A JPEG file holds at most 65535 x 65535 pixels.")};
    jpeg_compress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = JpegFailed;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(failure.back)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {false, QString::fromLocal8Bit(failure.message)};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(pixels.width());
    info.image_height = JDIMENSION(pixels.height());
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    // Needs in_color_space and input_components set beforehand, and resets quality and sampling,
    // so those are set after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 2;
    jpeg_start_compress(&info, TRUE);
    const int stride = pixels.bytesPerScanLine();
    while (info.next_scanline < info.image_height) {
        // The buffer holds the bottom row first.
        const size_t row = size_t(pixels.height() - 1 - int(info.next_scanline));
        JSAMPROW line = const_cast<unsigned char*>(pixels.bits()) + row * size_t(stride);
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied here because the buffer is freed below.
    jpeg = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {true, {}};
}

JpegWritten SaveJPG(const PixelBuffer24& pixels, const QString& path, int quality)
{
    QByteArray jpeg;
    JpegWritten encoded = EncodeJpeg(pixels, quality, jpeg);
    if (!encoded)
        return encoded;
    const WriteResult written = WriteFileAtomically(path, jpeg);
    if (!written)
        return {false, written.message};
    return {true, {}};
}

JpegWritten SaveImageAsJpeg(const QImage& image, const QString& path, int quality)
{
    PixelBuffer24 pixels;
    if (!pixels.createFromImage(image))
        return {false, QStringLiteral("There is no picture to write.")};
    return SaveJPG(pixels, path, quality);
}

} // namespace rw
