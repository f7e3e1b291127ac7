/*
 * Builds pictures in memory and writes them to files in formats the tests need, each from plain
 * parameters and with no state kept between calls. The PNG is streamed through libpng, the
 * Photoshop file is put together byte by byte, and the GIF goes through FreeImage. The writers
 * return false when the file can't be opened or written, so a test can assert on them.
 */
#include "TestPictures.h"

#include <FreeImage.h>
#include <png.h>

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

namespace rw::test {

QImage SyntheticPhoto(int width, int height, bool grey)
{
    QImage image(width, height, QImage::Format_RGB32);
    // One number is drawn for each pixel, row by row, whether grey or not, so the grey picture has
    // the same noise as the coloured one.
    QRandomGenerator random(20261228);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The ramp runs from 0 at the left edge to 255 at the right; the lower bound of 1
            // keeps a picture one pixel wide from dividing by zero.
            int r = 255 * x / std::max(1, width - 1);
            int g = 255 * y / std::max(1, height - 1);
            int b = ((x / 32 + y / 32) % 2) ? 200 : 40; // a chequer of sharp edges
            // From -10 to 10, and the same for all three channels, so the noise changes brightness
            // more than hue.
            const int noise = int(random.bounded(21)) - 10;
            r = std::clamp(r + noise, 0, 255);
            g = std::clamp(g + noise, 0, 255);
            b = std::clamp(b + noise, 0, 255);
            // The weights add up to 10, which keeps the result within 0 to 255: 100, 50 and 200
            // give 950 / 10 = 95. The format stays RGB32, with three equal channels.
            if (grey)
                r = g = b = (r * 3 + g * 5 + b * 2) / 10;
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

QImage CornerMarked(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    // A quarter of each side, but at least one pixel, so that tiny pictures are marked too. Where
    // blocks overlap the later one wins: a 1 x 1 picture is yellow.
    const int w = std::max(1, width / 4), h = std::max(1, height / 4);
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(width - w, 0, w, h, Qt::green);
    painter.fillRect(0, height - h, w, h, Qt::blue);
    painter.fillRect(width - w, height - h, w, h, Qt::yellow);
    return image;
}

bool Near(QRgb actual, QColor expected, int tolerance)
{
    // The difference may equal the tolerance, and alpha is not compared.
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

bool WriteHalvesPng(const QString& path, int width, int height)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero; a
    // failure in the calls below ends in this cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // The fastest compression level, as the pictures can be very large.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The row starts as zeros, so green needs no writing. With an odd width the middle column is
    // blue: of 5 pixels, 2 are red.
    std::vector<png_byte> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        const bool left = x < width / 2;
        row[size_t(x) * 3] = left ? 255 : 0;
        row[size_t(x) * 3 + 2] = left ? 0 : 255;
    }
    // Every row is the same, so one row's memory serves whatever the height.
    for (int y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show only here.
    return std::fclose(file) == 0;
}

namespace {
void Big16(QByteArray& out, int v)
{
    // High byte first, as Photoshop files store their numbers: 0x1234 becomes 0x12, 0x34.
    out.append(char(v >> 8 & 0xFF)).append(char(v & 0xFF));
}
void Big32(QByteArray& out, int v)
{
    Big16(out, v >> 16 & 0xFFFF);
    Big16(out, v & 0xFFFF);
}
} // namespace

bool WritePsd(const QString& path, const QImage& image)
{
    QByteArray out("8BPS");
    Big16(out, 1);
    // Reserved bytes of the header, which must be zero.
    out.append(6, '\0');
    Big16(out, 3); // channels
    Big32(out, image.height());
    Big32(out, image.width());
    Big16(out, 8); // bits per channel
    Big16(out, 3); // RGB
    Big32(out, 0); // colour mode data
    Big32(out, 0); // image resources
    Big32(out, 0); // layers and masks
    Big16(out, 0); // raw image data, one plane per channel
    // The planes follow one another whole: two pixels side by side are stored as R R G G B B.
    for (int channel = 0; channel < 3; ++channel)
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                out.append(char(channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p)));
            }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

bool WriteGif(const QString& path, const QImage& image)
{
    FIBITMAP* rgb = FreeImage_Allocate(image.width(), image.height(), 24);
    for (int y = 0; y < image.height(); ++y) {
        // FreeImage counts scan lines from the bottom, so the top row of the image goes to the
        // last line.
        BYTE* line = FreeImage_GetScanLine(rgb, image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x, line += 3) {
            const QRgb p = image.pixel(x, y);
            line[FI_RGBA_RED] = BYTE(qRed(p));
            line[FI_RGBA_GREEN] = BYTE(qGreen(p));
            line[FI_RGBA_BLUE] = BYTE(qBlue(p));
        }
    }
    // A GIF holds at most 256 colours, so the picture is reduced to a palette first. The result is
    // a second bitmap, or null on failure, and each is unloaded on its own.
    FIBITMAP* palette = FreeImage_ColorQuantize(rgb, FIQ_WUQUANT);
    const bool ok =
        palette && FreeImage_Save(FIF_GIF, palette, QFile::encodeName(path).constData(), 0);
    if (palette)
        FreeImage_Unload(palette);
    FreeImage_Unload(rgb);
    return ok;
}

} // namespace rw::test
