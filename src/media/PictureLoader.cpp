/*
 * Loads a picture file into a QImage reduced to a pixel budget, within a memory limit. Qt's
 * readers are tried first and FreeImage takes over what they cannot read, except a picture already
 * found too large for memory. Where the format gives the size before decoding, it is checked
 * first; ReducedSize works out the target and Scaled brings the image to exactly that size. A PNG
 * too big to decode whole takes its own route, averaged row by row. Failures come back as a text
 * in the result's error, while fileSize keeps the size as stored.
 */
#include "media/PictureLoader.h"

#include <FreeImage.h>
#include <png.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace rw {

namespace {

constexpr qint64 BytesPerPixel = 4;

bool FitsMemory(QSize size, const PictureLimits& limits)
{
    // Widened to 64 bits before multiplying: 50000 x 50000 pixels already exceed a 32-bit int. As
    // an example, 10000 x 5000 pixels need 200,000,000 bytes.
    return qint64(size.width()) * size.height() * BytesPerPixel <= limits.memoryBytes;
}

QString TooLarge(QSize size)
{
    return QStringLiteral("The picture is too large to load (%1 x %2 pixels).")
        .arg(size.width())
        .arg(size.height());
}

// Qt refuses images above its allocation limit; ours is the bound that counts.
void AllowDecoding(const PictureLimits& limits)
{
    // The division drops a part of a megabyte, so one is added to keep Qt's limit from falling
    // below ours. The limit is shared by the whole process, hence it is raised here and not
    // lowered again.
    const int megabytes = int(std::min<qint64>(limits.memoryBytes / (1024 * 1024) + 1, 1 << 30));
    if (QImageReader::allocationLimit() < megabytes)
        QImageReader::setAllocationLimit(megabytes);
}

QImage Scaled(const QImage& image, QSize target)
{
    // A null image passes through, so callers can test for failure after scaling. The aspect ratio
    // is ignored because the target was derived from the same proportions, and the exact size is
    // wanted.
    if (image.isNull() || image.size() == target)
        return image;
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A PNG read a row at a time, each block of step x step pixels averaged into one pixel of the
// reduced image: memory is one row of the file and the reduced image. Interlaced files cannot
// be read by rows and are left to the other readers.
class ReducingPngReader {
public:
    // step must be at least 1. Sides are rounded up, so the result can differ a little from the
    // size the caller wants, who scales it afterwards.
    static QImage read(const QString& path, int step, QString& error)
    {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
            std::fopen(QFile::encodeName(path).constData(), "rb"), std::fclose);
        if (!file) {
            error = QStringLiteral("The file cannot be opened.");
            return {};
        }
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Failed, Warned);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        // Covers both failures, since info stays null when png could not be created; the destroy
        // call accepts either state.
        if (!info) {
            png_destroy_read_struct(&png, nullptr, nullptr);
            error = QStringLiteral("Out of memory.");
            return {};
        }
        QImage out;
        std::vector<png_byte> row;
        std::vector<quint32> sums;
        // libpng reports errors by jumping back here, so this has to stand before the first call
        // that reads the file.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_read_struct(&png, &info, nullptr);
            error = QStringLiteral("The PNG file is damaged.");
            return out.isNull() ? QImage() : out; // what was read before the damage
        }
        png_init_io(png, file.get());
        // libpng by default refuses sides above a million pixels; this raises the limit to the
        // largest side a PNG can have.
        png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
        png_read_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
            png_destroy_read_struct(&png, &info, nullptr);
            error = QStringLiteral("An interlaced PNG of this size cannot be read reduced.");
            return {};
        }
        // These four steps turn palette, grey, 16-bit and alpha-less files alike into four bytes
        // per pixel, red, green, blue, alpha, with 0xFF as alpha where the file has none. The row
        // buffer and the sums rely on that layout. They must be set before png_read_update_info.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        // Rounded up so that a partial block at the right or bottom edge gets its own pixel: width
        // 10 with step 4 gives 3.
        const int outW = int((width + step - 1) / step), outH = int((height + step - 1) / step);
        out = QImage(outW, outH, QImage::Format_ARGB32);
        if (out.isNull()) {
            png_destroy_read_struct(&png, &info, nullptr);
            error = QStringLiteral("Out of memory.");
            return {};
        }
        out.fill(Qt::transparent);
        row.resize(size_t(width) * 4);
        sums.assign(size_t(outW) * 4, 0);
        quint32 rowsIn = 0;
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, row.data(), nullptr);
            for (png_uint_32 x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c)
                    sums[size_t(x / step) * 4 + c] += row[size_t(x) * 4 + c];
            // The last row closes a block that is not full. With height 10 and step 4, blocks are
            // written after rows 3, 7 and 9, the last from two rows.
            if (++rowsIn == quint32(step) || y + 1 == height) {
                flush(out, int(y / step), sums, rowsIn, width, step);
                std::fill(sums.begin(), sums.end(), 0);
                rowsIn = 0;
            }
        }
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        return out;
    }

private:
    static void flush(QImage& out, int y, const std::vector<quint32>& sums, quint32 rows,
                      png_uint_32 width, int step)
    {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The last block may be narrower: for width 10 and step 4, x = 2 covers min(4, 10 - 8)
            // = 2 columns. Dividing by the real count keeps the edge from turning darker.
            const quint32 columns = std::min<quint32>(step, width - quint32(x) * step);
            const quint32 n = columns * rows;
            const quint32* s = &sums[size_t(x) * 4];
            line[x] = qRgba(int(s[0] / n), int(s[1] / n), int(s[2] / n), int(s[3] / n));
        }
    }
    // libpng requires that an error handler does not return; the jump lands at the setjmp in
    // read().
    [[noreturn]] static void Failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void Warned(png_structp, png_const_charp) {}
};

LoadedPicture ReadWithQt(const QString& path, const PictureLimits& limits)
{
    LoadedPicture out;
    QImageReader reader(path);
    // The content decides the format, so a PNG named .jpg is still read.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        out.error = reader.errorString();
        return out;
    }
    const QSize full = reader.size();
    out.fileSize = full;
    if (full.isValid()) {
        const QSize target = ReducedSize(full, limits.maxPixels);
        const QByteArray format = reader.format();
        // This comes before the memory test because the full-size image is not built here; a JPEG
        // larger than the limit can still load reduced.
        if (target != full && reader.supportsOption(QImageIOHandler::ScaledSize) &&
            format == "jpeg") {
            // The JPEG reader decodes straight at a fraction of the size.
            reader.setScaledSize(target);
        } else if (target != full && format == "png" && !FitsMemory(full, limits)) {
            // Rounded up to a whole block: 8000 pixels reduced to 2500 give 3.2, so step 4 and an
            // image 2000 wide, which Scaled brings to 2500.
            const int step = int(std::ceil(double(full.width()) / target.width()));
            out.image = Scaled(ReducingPngReader::read(path, step, out.error), target);
            return out;
        } else if (!FitsMemory(full, limits)) {
            out.error = TooLarge(full);
            return out;
        }
        AllowDecoding(limits);
        // If the read fails, the null image goes through Scaled unchanged and the error is set
        // below.
        out.image = Scaled(reader.read(), target);
    } else {
        // The size is unknown before decoding here, so Qt's allocation limit is the guard and the
        // reduction follows afterwards.
        AllowDecoding(limits);
        out.image = reader.read();
        out.fileSize = out.image.size();
        if (!out.image.isNull())
            out.image = Scaled(out.image, ReducedSize(out.image.size(), limits.maxPixels));
    }
    if (out.image.isNull())
        out.error = reader.errorString();
    return out;
}

// FreeImage's 32-bit pixels are blue, green, red, alpha in memory, the bottom row first: as
// Qt's ARGB32 on a little-endian machine, upside down.
QImage FromFreeImage32(FIBITMAP* bitmap)
{
    const int w = int(FreeImage_GetWidth(bitmap)), h = int(FreeImage_GetHeight(bitmap));
    QImage out(w, h, QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    for (int y = 0; y < h; ++y) {
        const BYTE* from = FreeImage_GetScanLine(bitmap, h - 1 - y);
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x, from += 4)
            to[x] = qRgba(from[FI_RGBA_RED], from[FI_RGBA_GREEN], from[FI_RGBA_BLUE],
                          from[FI_RGBA_ALPHA]);
    }
    return out;
}

LoadedPicture ReadWithFreeImage(const QString& path, const PictureLimits& limits)
{
    LoadedPicture out;
    const QByteArray name = QFile::encodeName(path);
    // The content is asked first, the file name's extension when the signature is not recognised.
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) {
        out.error = QStringLiteral("The file is not a picture of a known format.");
        return out;
    }
    // Formats that can load a header alone are measured first, so an oversized picture is refused
    // before its pixels are decoded.
    if (FreeImage_FIFSupportsNoPixels(format)) {
        if (FIBITMAP* header = FreeImage_Load(format, name.constData(), FIF_LOAD_NOPIXELS)) {
            out.fileSize = QSize(int(FreeImage_GetWidth(header)), int(FreeImage_GetHeight(header)));
            FreeImage_Unload(header);
            if (!FitsMemory(out.fileSize, limits)) {
                out.error = TooLarge(out.fileSize);
                return out;
            }
        }
    }
    FIBITMAP* bitmap = FreeImage_Load(format, name.constData(), 0);
    if (!bitmap) {
        out.error = QStringLiteral("The picture cannot be read: the file may be damaged.");
        return out;
    }
    // The conversion makes a new bitmap, so both have to be unloaded; the first is freed at once
    // to lower the peak memory.
    FIBITMAP* rgba = FreeImage_ConvertTo32Bits(bitmap);
    FreeImage_Unload(bitmap);
    if (!rgba) {
        out.error = QStringLiteral("The picture cannot be converted for display.");
        return out;
    }
    QImage image = FromFreeImage32(rgba);
    FreeImage_Unload(rgba);
    out.fileSize = image.size();
    out.image = Scaled(image, ReducedSize(image.size(), limits.maxPixels));
    if (out.image.isNull())
        out.error = QStringLiteral("Out of memory.");
    return out;
}

} // namespace

QSize ReducedSize(QSize full, qint64 maxPixels)
{
    // A limit of zero or less means no reduction.
    const qint64 pixels = qint64(full.width()) * full.height();
    if (maxPixels <= 0 || pixels <= maxPixels || full.isEmpty())
        return full;
    // The square root spreads the reduction over both sides: 8000 x 6000 held to 3,000,000 pixels
    // gives 0.25, so 2000 x 1500. A side that truncates to 0 becomes 1: 100000 x 2 held to 12500
    // gives 25000 x 1.
    const double factor = std::sqrt(double(maxPixels) / double(pixels));
    return QSize(std::max(1, int(full.width() * factor)), std::max(1, int(full.height() * factor)));
}

LoadedPicture LoadPictureFile(const QString& path, const PictureLimits& limits)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {{}, {}, QStringLiteral("The file does not exist.")};
    if (!file.isFile())
        return {{}, {}, QStringLiteral("This is not a file.")};
    LoadedPicture qt = ReadWithQt(path, limits);
    // A picture refused for its size stops here, since FreeImage would have to decode it whole.
    if (qt || (qt.fileSize.isValid() && !FitsMemory(qt.fileSize, limits) && qt.error.size()))
        return qt;
    LoadedPicture other = ReadWithFreeImage(path, limits);
    if (other)
        return other;
    if (qt.fileSize.isValid()) // Qt knew the format: its reason is the better one
        return qt;
    return other;
}

} // namespace rw
