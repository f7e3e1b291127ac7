#include "platform/Picture.h"

#include "platform/PixelBuffer.h"
#include "platform/TextFile.h"

#include <FreeImage.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace rw {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// the writer, which gives up the file.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void jpegFailed(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->back, 1);
}

} // namespace

QString Picture::libraryVersion()
{
    return QString::fromLatin1(FreeImage_GetVersion());
}

QString Picture::libraryCopyright()
{
    return QString::fromLatin1(FreeImage_GetCopyrightMessage());
}

Picture::~Picture()
{
    reset(nullptr);
}

Picture::Picture(Picture&& other) noexcept : bitmap_(std::exchange(other.bitmap_, nullptr)) {}

Picture& Picture::operator=(Picture&& other) noexcept
{
    if (this != &other)
        reset(std::exchange(other.bitmap_, nullptr));
    return *this;
}

void Picture::reset(FIBITMAP* bitmap)
{
    if (bitmap_)
        FreeImage_Unload(bitmap_);
    bitmap_ = bitmap;
}

namespace {

// The format FreeImage reads the file in; FIF_UNKNOWN when none.
FREE_IMAGE_FORMAT ReadableFormat(const QByteArray& name)
{
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return FIF_UNKNOWN;
    return format;
}

bool WithinLoadable(double width, double height)
{
    return width * height <= LargestLoadablePixels;
}

// The divisor (1, 2, 4 or 8) by which libjpeg decodes a picture of that size within the bound;
// 0 when even an eighth is too large.
int JpegReduction(int width, int height)
{
    for (int divisor = 1; divisor <= 8; divisor *= 2) {
        const double w = std::ceil(double(width) / divisor);
        const double h = std::ceil(double(height) / divisor);
        if (WithinLoadable(w, h))
            return divisor;
    }
    return 0;
}

// What libjpeg may take for its own working arrays while decoding reduced. A progressive file
// keeps all its coefficients at full size, which for a huge picture is more than this: it is
// refused rather than allowed to take gigabytes.
constexpr long JpegWorkingMemory = 512L * 1024 * 1024;

void JpegWarning(j_common_ptr) {}

// Decodes a JPEG file reduced by libjpeg's scaled decoding (from the DCT coefficients, without
// the full picture ever in memory) to the largest size within the bound; null on failure.
FIBITMAP* DecodeJpegReduced(const QByteArray& name)
{
    std::FILE* in = std::fopen(name.constData(), "rb");
    if (!in)
        return nullptr;
    jpeg_decompress_struct info{};
    JpegError failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegFailed;
    failure.manager.output_message = JpegWarning;
    FIBITMAP* volatile bitmap = nullptr;
    if (setjmp(failure.back)) {
        jpeg_destroy_decompress(&info);
        std::fclose(in);
        if (bitmap)
            FreeImage_Unload(bitmap);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = JpegWorkingMemory;
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    const int divisor = JpegReduction(int(info.image_width), int(info.image_height));
    if (divisor == 0)
        std::longjmp(failure.back, 1);
    info.scale_num = 1;
    info.scale_denom = unsigned(divisor);
    info.out_color_space = JCS_RGB; // CMYK files cannot be turned to RGB and fail here
    jpeg_start_decompress(&info);
    const int width = int(info.output_width), height = int(info.output_height);
    bitmap = FreeImage_Allocate(width, height, 24);
    if (!bitmap)
        std::longjmp(failure.back, 1);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               JDIMENSION(width) * 3, 1);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        jpeg_read_scanlines(&info, row, 1);
        BYTE* to = FreeImage_GetScanLine(bitmap, height - 1 - y); // stored bottom up
        const unsigned char* from = row[0];
        for (int x = 0; x < width; ++x, from += 3, to += 3) {
            to[FI_RGBA_RED] = from[0];
            to[FI_RGBA_GREEN] = from[1];
            to[FI_RGBA_BLUE] = from[2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    return bitmap;
}

// The picture as 8-bit samples (grey, palette, RGB or RGBA), which every routine of the suite
// reads: one of 16 bits or more per sample is scaled down to them. Takes over bitmap; null when
// it cannot be converted.
FIBITMAP* WithByteSamples(FIBITMAP* bitmap)
{
    if (!bitmap || FreeImage_GetImageType(bitmap) == FIT_BITMAP)
        return bitmap;
    FIBITMAP* converted = nullptr;
    switch (FreeImage_GetImageType(bitmap)) {
    case FIT_RGB16:
        converted = FreeImage_ConvertTo24Bits(bitmap);
        break;
    case FIT_RGBA16:
        converted = FreeImage_ConvertTo32Bits(bitmap);
        break;
    default:
        converted = FreeImage_ConvertToStandardType(bitmap, TRUE);
        break;
    }
    FreeImage_Unload(bitmap);
    return converted;
}

// The desktop's own picture reader reads every kind first but a metafile, which only FreeImage
// reads; FreeImage takes what it cannot.
bool DesktopReaderFirst(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) != 0;
}

// The picture as the desktop's reader decodes it, in 24 bits or, with transparency, 32; null when
// it cannot be read (or is too large for the reader's allocation limit).
FIBITMAP* DecodeWithDesktopReader(const QString& path)
{
    QImageReader reader(path);
    const QImage read = reader.read();
    if (read.isNull())
        return nullptr;
    // FreeImage keeps its samples blue, green, red (and alpha), as these formats lay them out.
    const bool alpha = read.hasAlphaChannel();
    const QImage image =
        read.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    if (image.isNull())
        return nullptr;
    return FreeImage_ConvertFromRawBits(const_cast<BYTE*>(image.constBits()), image.width(),
                                        image.height(), int(image.bytesPerLine()), alpha ? 32 : 24,
                                        FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK,
                                        TRUE);
}

bool DesktopReaderSize(const QString& path, int& width, int& height)
{
    const QSize size = QImageReader(path).size();
    if (!size.isValid() || size.isEmpty())
        return false;
    width = size.width();
    height = size.height();
    return true;
}

} // namespace

bool Picture::load(const QString& path)
{
    reset(nullptr);
    const QByteArray name = QFile::encodeName(path);
    if (!QFile::exists(path))
        return false;
    const FREE_IMAGE_FORMAT format = ReadableFormat(name);
    int w = 0, h = 0;
    if (format == FIF_JPEG && probeSize(path, w, h) && !WithinLoadable(w, h)) {
        reset(DecodeJpegReduced(name));
        return bitmap_ != nullptr;
    }
    if (DesktopReaderFirst(path))
        reset(DecodeWithDesktopReader(path));
    if (!bitmap_ && format != FIF_UNKNOWN)
        reset(WithByteSamples(FreeImage_Load(format, name.constData(), 0)));
    return bitmap_ != nullptr;
}

bool Picture::canLoad(const QString& path, int width, int height)
{
    if (WithinLoadable(width, height))
        return true;
    return JpegReduction(width, height) > 0 && ReadableFormat(QFile::encodeName(path)) == FIF_JPEG;
}

bool Picture::probeSize(const QString& path, int& width, int& height)
{
    width = height = 0;
    const QByteArray name = QFile::encodeName(path);
    if (!QFile::exists(path))
        return false;
    if (DesktopReaderFirst(path) && DesktopReaderSize(path, width, height))
        return true;
    const FREE_IMAGE_FORMAT format = ReadableFormat(name);
    if (format == FIF_UNKNOWN)
        return false;
    // Formats that cannot read the header alone load the whole picture.
    FIBITMAP* header = FreeImage_Load(format, name.constData(), FIF_LOAD_NOPIXELS);
    if (!header)
        return false;
    width = int(FreeImage_GetWidth(header));
    height = int(FreeImage_GetHeight(header));
    FreeImage_Unload(header);
    return width > 0 && height > 0;
}

int Picture::width() const
{
    return bitmap_ ? int(FreeImage_GetWidth(bitmap_)) : 0;
}

int Picture::height() const
{
    return bitmap_ ? int(FreeImage_GetHeight(bitmap_)) : 0;
}

bool Picture::scale(double factor)
{
    if (!bitmap_ || !(factor > 0))
        return false;
    const int w = std::max(1, int(std::lround(width() * factor)));
    const int h = std::max(1, int(std::lround(height() * factor)));
    FIBITMAP* scaled = FreeImage_Rescale(bitmap_, w, h, FILTER_BILINEAR);
    if (!scaled)
        return false;
    reset(scaled);
    return true;
}

bool Picture::turnQuarterLeft()
{
    FIBITMAP* turned = bitmap_ ? FreeImage_Rotate(bitmap_, 90) : nullptr;
    if (!turned)
        return false;
    reset(turned);
    return true;
}

bool Picture::crop(int left, int top, int w, int h)
{
    if (left < 0 || top < 0 || left >= width() || top >= height())
        return false;
    w = std::clamp(w, 1, width() - left);
    h = std::clamp(h, 1, height() - top);
    FIBITMAP* kept = bitmap_ ? FreeImage_Copy(bitmap_, left, top, left + w, top + h) : nullptr;
    if (!kept)
        return false;
    reset(kept);
    return true;
}

bool Picture::toJpeg(QByteArray& jpeg, int quality, QString* whyNot) const
{
    FIBITMAP* rgb = bitmap_ ? FreeImage_ConvertTo24Bits(bitmap_) : nullptr;
    if (!rgb) {
        if (whyNot)
            *whyNot = bitmap_ ? QStringLiteral("The picture cannot be converted to RGB.")
                              : QStringLiteral("There is no picture to write.");
        return false;
    }
    // FreeImage keeps 24-bit pictures as the buffer does: blue, green, red, the bottom row first.
    PixelBuffer24 pixels;
    const bool made = pixels.create(width(), height());
    for (int y = 0; made && y < height(); ++y)
        std::memcpy(pixels.bits() + size_t(y) * size_t(pixels.bytesPerScanLine()),
                    FreeImage_GetScanLine(rgb, y), size_t(width()) * 3);
    FreeImage_Unload(rgb);
    const JpegWritten encoded = made ? EncodeJpeg(pixels, quality, jpeg)
                                     : JpegWritten{false, QStringLiteral("Out of memory.")};
    if (!encoded && whyNot)
        *whyNot = encoded.error;
    return bool(encoded);
}

bool Picture::saveJpeg(const QString& path, int quality, QString* whyNot) const
{
    QByteArray jpeg;
    if (!toJpeg(jpeg, quality, whyNot))
        return false;
    const WriteResult written = WriteFileAtomically(path, jpeg);
    if (!written && whyNot)
        *whyNot = written.message;
    return bool(written);
}

} // namespace rw
